// The alarm list file "autolist.txt" and the date texts.
#include "platform/BoundedFile.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "platform/TextLines.h"
#include "player/Covers.h"
#include "player/Playlist.h"
#include "player/Redaze.h"
#include "player/modCommon.h"

namespace player {

namespace {
constexpr const char* kAutoList = "autolist.txt";
// An alarm list is a few lines typed by hand; anything far larger is not one.
constexpr qint64 kMaxAutoListBytes = platform::fileLimit::kLines;
}  // namespace

void Redaze::LoadAutoList() {
  AutoListRead.clear();
  // The program's folder's own copy, else the one beside the program.
  const QString path = platform::dataFile(kAutoList);
  if (!FileExists(path)) return;
  // A file that cannot be read gives an empty list, as a missing one does.
  const platform::BoundedRead file = platform::readBoundedFile(path, kMaxAutoListBytes);
  if (!file.bytes) return;
  for (platform::TextLine& line : platform::splitTextLines(*file.bytes)) {
    if (TrimBlanks(line.text).isEmpty()) continue;
    AutoList.AddItem(line.text);
    AutoListRead.push_back(std::move(line));
  }
}

QByteArray AutoListText(const QStringList& items, const std::vector<platform::TextLine>& read) {
  QByteArray out;
  for (qsizetype i = 0; i < items.size(); ++i) {
    const bool asRead = i < static_cast<qsizetype>(read.size()) && read[i].text == items[i];
    out += asRead ? read[i].bytes : items[i].toUtf8();
    out += "\r\n";
  }
  return out;
}

QString AutoListPath() { return platform::joinPath(platform::programFolder(), kAutoList); }

bool Redaze::SaveAutoList() {
  // A failed write keeps the old file; the unload goes on.
  return platform::writeFileAtomically(AutoListPath(), AutoListText(AutoList.items(), AutoListRead));
}

void Redaze::MakeDayStr() {
  const QDate today = platform::services().clock->now().date();
  const int w = today.dayOfWeek() % 7 + 1;  // Sunday 1 .. Saturday 7
  const QString name = QString("SunMonTueWedThuFriSat").mid(3 * w - 3, 3);
  const QString month = QString("JanFebMarAprMayJunJulAugSepOctNovDec").mid(3 * today.month() - 3, 3);
  setCaption(6, name + ' ' + month + ' ' + ' ' + QString::number(today.day()) + ", " + QString::number(today.year()));
  setCaption(7, name);
  DowS = QString("UMTWRFS").mid(w - 1, 1);
}

}  // namespace player
