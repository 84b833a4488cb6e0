// The playlist: display titles in PlNames and full paths in PlPath, entry for entry, and
// the M3U and PLS list files.
#include "platform/Services.h"
#include "platform/Text.h"
#include "player/Redaze.h"
#include "player/modCommon.h"

#include <QFileInfo>

namespace player {

namespace {
QString resolveEntry(const QString& listFolder, const QString& entry) {
  const QString dir = AddSlash(GetDir(entry));
  const QString name = GetFileName(entry);
  return dir.startsWith('/') ? dir + name : listFolder + dir + name;
}
}  // namespace

void Redaze::PlAdd() {
  if (AddName.isEmpty()) {
    ShowPlCount();
    return;
  }
  const QString ext = GetExt(AddPath).toUpper();
  if (ext == "M3U" || ext == "PLS") {
    PlRead(AddPath);
  } else if (!QFileInfo(AddPath).isDir()) {
    // A path that does not exist is added too; playing it marks it as not found.
    if (IsPicture(AddPath)) AddTitle += " (picture)";
    PlNames.AddItem(AddTitle);
    PlPath.AddItem(AddPath);
    if (TNum == 0) TNum = 1;
  }
  ShowPlCount();
}

void Redaze::PlRead(const QString& f) {
  const QString base = StripExt(f);
  const QString folder = AddSlash(GetDir(f));
  setCaption(14, FriendlyName(f));
  PLCover = FindPicture(base);
  LoadCover(f);

  const auto text = platform::readTextFile(f);
  if (!text) return;
  const QString ext = GetExt(f).toUpper();
  if (ext != "M3U" && ext != "PLS") return;
  QStringList lines = text->split('\n');
  // A final line break ends the last line; it starts no entry of its own.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  for (QString line : lines) {
    line = line.trimmed();
    QString entry;
    if (ext == "M3U") {
      entry = line;
    } else {
      const int eq = static_cast<int>(line.indexOf('='));
      if (!line.startsWith("File") || eq < 1) continue;
      entry = line.mid(eq + 1);
    }
    QString title = FriendlyName(GetFileName(entry));
    if (IsPicture(entry)) title += " (picture)";
    PlNames.AddItem(title);
    PlPath.AddItem(resolveEntry(folder, entry));
  }
  ShowPlCount();
}

void Redaze::WritePL(const QString& f) {
  const QString folder = GetDir(f);
  QByteArray out;
  for (const QString& p : PlPath.items()) {
    if (p.isEmpty() || p.contains("**")) continue;
    const QString line = !folder.isEmpty() && p.startsWith(folder) ? p.mid(folder.size()) : p;
    out += line.toUtf8() + "\r\n";
  }
  if (!platform::writeFileAtomically(f, out))
    platform::msgBox("Unable to write Playlist! Is the file read-only?", platform::mb::OKOnly);
}

void Redaze::ShowPlCount() { setCaption(16, ' ' + QString::number(PlNames.ListCount())); }

void Redaze::PlNames_DblClick() {
  TNum = PlNames.ListIndex() + 1;
  PlayIt();
}

}  // namespace player
