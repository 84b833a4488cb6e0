// The alarm list file "autolist.txt" and the date texts.
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "player/Covers.h"
#include "player/Redaze.h"
#include "player/modCommon.h"
#include "shell/ShellWindows.h"

namespace player {

namespace {
QString autoListPath() { return platform::joinPath(platform::programFolder(), "autolist.txt"); }
}  // namespace

void Redaze::LoadAutoList() {
  const QString path = autoListPath();
  if (!FileExists(path)) return;
  // A file that cannot be read gives an empty list, as a missing one does.
  const auto lines = shell::ReadTextLines(path);
  if (!lines) return;
  for (const QString& line : *lines)
    if (!TrimBlanks(line).isEmpty()) AutoList.AddItem(line);
}

void Redaze::SaveAutoList() {
  QByteArray out;
  for (const QString& line : AutoList.items()) out += line.toUtf8() + "\r\n";
  // A folder without write access keeps the old file; the unload goes on.
  platform::writeFileAtomically(autoListPath(), out);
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
