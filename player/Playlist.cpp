// The playlist: display titles in PlNames and full paths in PlPath, entry for entry, the
// M3U and PLS list files, the file and folder dialogs that fill it, and the playlist
// box's double-click and Delete key.
#include "player/Playlist.h"

#include "platform/BoundedFile.h"
#include "platform/FileNames.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "player/Redaze.h"
#include "player/modCommon.h"
#include "shell/FileDialog.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <optional>
#include <type_traits>

namespace player {

namespace {

// The "X:" a path starts with, or empty.
QString driveOf(const QString& path) {
  return path.size() >= 2 && path[1] == ':' ? path.left(2) : QString();
}

// The dialogs open where the last one left off and remember the chosen folder at once.
void rememberFolder(PlayerSettings& cfg, const QString& folder) {
  cfg.Path = folder;
  PlayerSettings::put("Path", folder);
}

const char* const kMediaFilter =
    "MPEG Audio Files *.mp?; *.mp3|*.MP?;*.mp3|"
    "Audio Files *.wav; *.snd; *.au; *.aif; *.aifc|*.WAV; *.AU; *.snd; *.au; *.aif; *.aifc|"
    "Midi Files *.mid; *.rmi; *.midi |*.mid; *.rmi; *.midi|"
    "Media PlayList *.asx; *.wax; *.m3u|*.asx; *.wax; *.m3u|"
    "ActiveMovie Files *.mpeg; *.Dat|*.MP?;*.MPEG;*.DAT|"
    "QuickTime Files *.Mov; *.Qt|*.MOV;*.QT;|"
    "Video Files *.Avi|*.AVI;*.M1V;|"
    "Music Modules *.Mod|*.MOD;*.MTM;*FAR;*.669;*.OKT;*.STM;*.S3M;*.NST;*.WOW;*.XM|"
    "Windows Media audio/video file *.asf; *.wm |*.asf; *.wm|"
    "Bitmaps|*.BMP;*.GIF;*.JPG|"
    "All Files|*.*";

// The player's file dialogs: cancel ends the command; they open in the remembered folder
// without a read-only box and propose no name.
void setUpDialog(shell::CommonDialog& dlg, const QString& folder, const char* title, const char* filter, int index) {
  dlg.CancelError = true;
  dlg.InitDir = folder;
  dlg.DialogTitle = title;
  dlg.Flags = shell::dlgflags::HideReadOnly;
  dlg.Filter = filter;
  dlg.FilterIndex = static_cast<std::int16_t>(index);
  dlg.FileName.clear();
}

constexpr int kDeleteKey = 46;
// A message lists at most this many names.
constexpr int kNamesShown = 10;
const QColor kRemovedColour(0, 0, 255);

// The entry of one line of a list file, or nothing for a line that holds none.
// Header and extended-information lines of an M3U describe entries; they are not entries.
template <typename Line>
std::optional<Line> entryOfLine(bool m3u, Line line) {
  if (m3u) {
    if (line.isEmpty() || line.startsWith('#')) return std::nullopt;
    return line;
  }
  const qsizetype eq = line.indexOf('=');
  bool file;
  if constexpr (std::is_same_v<Line, QStringView>) file = line.startsWith(QLatin1String("File"));
  else file = line.startsWith("File");
  if (!file || eq < 1) return std::nullopt;
  return line.sliced(eq + 1);
}

bool isListExt(const QString& ext) { return ext == QLatin1String("M3U") || ext == QLatin1String("PLS"); }

// Calls take(entry) for each entry of a list file's text, in file order; false for an
// extension that is no list.
template <typename Take>
bool forEachEntry(const QString& ext, const QString& text, Take take) {
  if (!isListExt(ext)) return false;
  for (const QString& whole : platform::splitTextLines(text))
    if (const auto e = entryOfLine(ext == QLatin1String("M3U"), QStringView(whole).trimmed())) take(*e);
  return true;
}

// The same over a list file's bytes: take(entry, bytes) gets each entry as its line
// reads as text and as the bytes it holds.
template <typename Take>
bool forEachEntryBytes(const QString& ext, const QByteArray& bytes, Take take) {
  if (!isListExt(ext)) return false;
  const bool m3u = ext == QLatin1String("M3U");
  bool first = true;
  for (const platform::TextLine& l : platform::splitTextLines(bytes)) {
    QByteArrayView raw(l.bytes);
    if (first && raw.startsWith("\xEF\xBB\xBF")) raw = raw.sliced(3);
    first = false;
    const auto e = entryOfLine(m3u, QStringView(l.text).trimmed());
    const auto r = entryOfLine(m3u, raw.trimmed());
    if (e) take(*e, r.value_or(QByteArrayView()));
  }
  return true;
}

// Where the folder part of an entry ends: just past its last "/" or "\\", 0 for none.
qsizetype nameStart(QStringView entry) {
  for (qsizetype i = entry.size(); i > 0; --i)
    if (entry[i - 1] == '/' || entry[i - 1] == '\\') return i;
  return 0;
}

// The local path of an entry written as a file URL (names a plain line cannot hold).
// "file://localhost/..." names this machine as "file:///..." does; any other host keeps
// its "//host/..." form.
std::optional<QString> fileUrlPath(QStringView entry) {
  if (!entry.startsWith(QLatin1String("file://"), Qt::CaseInsensitive)) return std::nullopt;
  QUrl url(entry.toString(), QUrl::StrictMode);
  if (!url.isValid() || !url.isLocalFile()) return std::nullopt;
  if (url.host() == QLatin1String("localhost")) url.setHost(QString());
  return platform::localFileOf(url);
}

QString resolve(const QString& listFolder, QStringView entry, qsizetype nameAt) {
  if (const auto local = fileUrlPath(entry)) return *local;
  // The entry's folder part and file name together are the entry itself; only the
  // folder part decides where it lies.
  QString e = entry.toString();
  if (nameAt == 0) return listFolder + e;
  if (e.contains('\\')) e.replace('\\', '/');
  if (nameAt >= 2 && e[1] == ':') return e;
  if (e.startsWith('/')) return driveOf(listFolder) + e;
  return listFolder + e;
}

}  // namespace

QStringList ListFileEntries(const QString& ext, const QString& text) {
  QStringList entries;
  forEachEntry(ext, text, [&](QStringView e) { entries << e.toString(); });
  return entries;
}

QString ResolveListEntry(const QString& listFolder, const QString& entry) {
  return resolve(listFolder, entry, nameStart(entry));
}

QByteArray M3uText(const QString& listFolder, const QStringList& paths, QStringList* notWritten) {
  QByteArray out;
  out.reserve(static_cast<qsizetype>(paths.size()) * 48);
  // A line reads back as the path when the reader, which trims lines, passes over "#"
  // lines and turns "\\" into "/", leaves it as it is.
  const auto readsBack = [&](const QString& line, const QString& path) {
    return !line.isEmpty() && line.trimmed() == line && !line.startsWith('#') &&
           !fileUrlPath(line) && ResolveListEntry(listFolder, line) == path;
  };
  for (const QString& p : paths) {
    if (p.isEmpty() || p.contains(QLatin1String("**"))) continue;
    if (p.contains('\n') || p.contains('\r')) {
      if (notWritten) *notWritten << p;
      continue;
    }
    QString line;
    if (p.startsWith(listFolder) && readsBack(p.mid(listFolder.size()), p)) line = p.mid(listFolder.size());
    else if (readsBack(p, p) || !QDir::isAbsolutePath(p)) line = p;
    else line = platform::fileUrlOf(p);
    // The name's own bytes, whatever they are.
    out += platform::encodeFileName(line);
    out += "\r\n";
  }
  return out;
}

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

void Redaze::PlRead(const QString& f) { PlRead(f, platform::readBoundedFile(f, platform::fileLimit::kList).bytes); }

void Redaze::PlRead(const QString& f, const std::optional<QByteArray>& text) {
  const QString base = StripExt(f);
  const QString folder = AddSlash(GetDir(f));
  setCaption(14, FriendlyName(f));
  PLCover = FindPicture(base);
  LoadCover(f);

  if (!text) return;
  const int friendlyNames = cfg.FriendlyNames;
  qsizetype count = PlPath.ListCount();
  QStringList titles, paths;
  forEachEntryBytes(GetExt(f).toUpper(), *text, [&](QStringView read, QByteArrayView bytes) {
    // Lines beyond the limit are read and passed over.
    if (count >= kListFileLimit) return;
    // A line whose bytes name a file names that file, whatever its encoding; one that
    // names none keeps its bytes unless its text, as read, names a file.
    const QString asBytes = platform::decodeFileName(bytes);
    QStringView e = asBytes;
    if (asBytes != read && !FileExists(resolve(folder, asBytes, nameStart(asBytes))) &&
        FileExists(resolve(folder, read, nameStart(read))))
      e = read;
    const std::optional<QString> local = fileUrlPath(e);
    const QStringView entry = local ? QStringView(*local) : e;
    const qsizetype nameAt = local ? local->lastIndexOf('/') + 1 : nameStart(e);
    const QStringView name = entry.mid(nameAt);
    QString title = FriendlyName(name.toString(), friendlyNames);
    if (IsPicture(name)) title += " (picture)";
    titles << title;
    paths << (local ? *local : resolve(folder, e, nameAt));
    ++count;
  });
  PlNames.AddItems(titles);
  PlPath.AddItems(paths);
  ShowPlCount();
}

void Redaze::WritePL(const QString& f) {
  QStringList notWritten;
  if (!platform::writeFileAtomically(f, M3uText(GetDir(f), PlPath.items(), &notWritten))) {
    platform::msgBox("Unable to write Playlist! Is the file read-only?", platform::mb::OKOnly);
    return;
  }
  if (notWritten.isEmpty()) return;
  QStringList shown;
  for (QString name : notWritten.mid(0, kNamesShown)) shown << name.replace('\r', ' ').replace('\n', ' ');
  if (notWritten.size() > kNamesShown) shown << "...";
  platform::msgBox("A playlist line cannot hold a file name with a line break. Not written to the playlist:\r" +
                       shown.join('\r'),
                   platform::mb::OKOnly);
}

void Redaze::PlRemove(int i) {
  if (i >= 0 && i < PlNames.ListCount()) {
    PlNames.RemoveItem(i);
    PlPath.RemoveItem(i);
    if (i >= PlNames.ListCount()) i = PlNames.ListCount() - 1;
    PlNames.setListIndex(i);
  }
  ShowPlCount();
  face_->setPlaylistTextColour(kRemovedColour);
}

void Redaze::PlRemoveSelected() {
  // Without a selection there is nothing to remove; the list keeps its colour too.
  if (PlNames.ListIndex() < 0) return;
  PlRemove(PlNames.ListIndex());
}

void Redaze::PlMoveEntry(int d) {
  const int a = PlNames.ListIndex();
  const int b = a + d;
  if (a < 0 || b < 0 || b >= PlNames.ListCount()) return;
  const QString title = PlNames.List(a), path = PlPath.List(a);
  PlNames.setList(a, PlNames.List(b));
  PlNames.setList(b, title);
  PlPath.setList(a, PlPath.List(b));
  PlPath.setList(b, path);
  PlNames.setListIndex(b);
}

void Redaze::PlClear() {
  PlNames.Clear();
  PlPath.Clear();
  TNum = 1;
  face_->clearCover();
  LastCover.clear();
  setCaption(14, "untitled");
  ShowPlCount();
  PLCover.clear();
}

void Redaze::ShowPlCount() { setCaption(16, ' ' + QString::number(PlNames.ListCount())); }

void Redaze::OpenMediaFile() {
  AddName.clear();
  shell::CommonDialog dlg;
  setUpDialog(dlg, cfg.Path, "Open Media file", kMediaFilter, mediaFilter_);
  if (!dlg.ShowOpen()) return;
  platform::services().pump->pumpOnce();
  mediaFilter_ = dlg.FilterIndex;
  AddName = dlg.FileTitle;
  AddTitle = FriendlyName(AddName);
  AddPath = dlg.FileName;
  rememberFolder(cfg, AddPath.left(AddPath.size() - AddName.size()));
}

void Redaze::PlLoad() {
  shell::CommonDialog dlg;
  setUpDialog(dlg, cfg.Path, "Load Playlist", "MP3 Playlists (*.M3U)|*.M3U|Playlists (*.PLS)|*.PLS", 1);
  if (!dlg.ShowOpen()) return;
  platform::services().pump->pumpOnce();
  const QString& chosen = dlg.FileName;
  rememberFolder(cfg, GetDir(chosen));
  // Read once: the current list goes only for a list that can be read.
  const std::optional<QByteArray> text = platform::readBoundedFile(chosen, platform::fileLimit::kList).bytes;
  if (cfg.ClearPLFirst == 1) {
    if (!text) return;
    PlClear();
  }
  PlRead(chosen, text);
  if (cfg.AutoPlay == 1) {
    TNum = 1;
    PlayIt();
  }
}

void Redaze::PlSave() {
  shell::CommonDialog dlg;
  setUpDialog(dlg, cfg.Path, "Save Playlist", "MP3 Playlists (*.M3U)|*.M3U", 1);
  // The filter hides every file but lists, so the box asks before it replaces one.
  dlg.Flags |= shell::dlgflags::OverwritePrompt;
  if (!dlg.ShowSave()) return;
  const QString& chosen = dlg.FileName;
  rememberFolder(cfg, GetDir(chosen));
  WritePL(chosen);
  setCaption(14, FriendlyName(chosen));
}

void Redaze::AddFromDir() {
  const QString folder = BrowseFolder(widgetIfLoaded(), "Select Directory containing Media Files:");
  if (folder.isEmpty()) return;
  AddDirFiles(folder, PlNames, PlPath, cfg.ValidExt);
  ShowPlCount();
}

void Redaze::PlNames_DblClick() {
  // A double-click beside every entry selects none and plays none.
  if (PlNames.ListIndex() < 0) return;
  TNum = PlNames.ListIndex() + 1;
  PlayIt();
}

void Redaze::PlNames_KeyDown(int KeyCode, int /*Shift*/) {
  if (KeyCode == kDeleteKey) PlRemove(PlNames.ListIndex());
}

}  // namespace player
