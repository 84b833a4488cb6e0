/*
 * Works out file names, display titles, header-bit texts, volume words and window places, with no
 * state of its own. The path helpers near the top carry the rest: FindPicture and AddDirFiles
 * split and join names with them, and AddDirFiles sends each file name through StripExt and
 * FriendlyName to get its playlist title. The media graph, the folder picker and the player's
 * settings are looked up at each call, so a changed setting counts from the next call on. Window
 * places are reckoned in twips and turned into pixels just before the move.
 */
#include "player/modCommon.h"

#include "platform/FileNames.h"
#include "platform/Form.h"
#include "platform/Numeric.h"
#include "platform/Services.h"
#include "player/ListItems.h"
#include "player/PlayerState.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace player {

namespace {

// Blanks only, as the player's titles and table entries are trimmed.
QString trimBlanks(const QString& s) {
  // On a text of blanks alone b runs up to e and the result is empty. Tabs and line breaks count
  // as text and stay.
  int b = 0, e = static_cast<int>(s.size());
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  return s.mid(b, e - b);
}

// Can be null, so the volume functions test it before use.
platform::MediaGraphFactory* media() { return platform::services().media.get(); }

}  // namespace

QString AddSlash(const QString& path) {
  if (path.isEmpty()) return {};
  return path.endsWith('/') ? path : path + '/';
}

QString GetFileName(const QString& path) {
  const int i = static_cast<int>(path.lastIndexOf('/'));
  return i < 0 ? path : path.mid(i + 1);
}

QString GetExt(const QString& name) {
  const int i = static_cast<int>(name.lastIndexOf('.'));
  return i < 0 ? name : name.mid(i + 1);
}

QString StripExt(const QString& name) {
  const int i = static_cast<int>(name.lastIndexOf('.'));
  return i < 0 ? name : name.left(i);
}

QString GetDir(const QString& path) {
  const int i = static_cast<int>(path.lastIndexOf('/'));
  return i < 0 ? QString() : path.left(i + 1);
}

bool IsPicture(QStringView name) {
  for (const char* ext : {".BMP", ".GIF", ".JPG"})
    if (name.endsWith(QLatin1String(ext), Qt::CaseInsensitive)) return true;
  return false;
}

bool IsPicture(const QString& name) { return IsPicture(QStringView(name)); }

bool FileExists(const QString& path) { return platform::isRegularFile(path); }

namespace {
// base & ext, where the extension matches without regard to case as picture names are
// written either way; empty when there is none.
QString pictureFile(const QString& base, const QString& ext) {
  // Two direct tests settle the usual spellings without reading the folder. For "/m/Song" and
  // ".JPG" they try "Song.JPG" and "Song.jpg"; the folder walk below is what finds "Song.Jpg".
  for (const QString& candidate : {base + ext, base + ext.toLower()})
    if (FileExists(candidate)) return candidate;
  const QString wanted = GetFileName(base) + ext;
  const QString dir = GetDir(base);
  // startsWith holds the base to its exact case while the compare lets the extension vary, so
  // "song.Jpg" does not match "Song". Without a folder in base "." is listed, but dir stays empty
  // and the result is a bare name.
  for (const QString& entry : platform::folderEntries(dir.isEmpty() ? QStringLiteral(".") : dir,
                                                     platform::FolderEntries::Files))
    if (entry.startsWith(GetFileName(base)) && entry.compare(wanted, Qt::CaseInsensitive) == 0)
      return dir + entry;
  return {};
}
}  // namespace

QString FindPicture(const QString& base) {
  const QString b = trimBlanks(base);
  QString result;
  // A base that is blank or ends in "/" names no file; without this test a file called just ".JPG"
  // could pass as its picture.
  if (b.isEmpty() || GetFileName(b).isEmpty()) return result;
  for (const char* ext : {".BMP", ".GIF", ".JPG"}) {
    const QString found = pictureFile(b, QString::fromLatin1(ext));
    if (!found.isEmpty()) result = found;
  }
  return result;
}

namespace {
// Only a text whose first character past the blanks can start a number reads as one
// above 0; most titles are words, and reading them as numbers is slow.
bool mayBePositiveNumber(const QString& t) {
  for (QChar c : t) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    // A leading "-" is turned down as well, since such a number cannot be above 0.
    return c.isDigit() || c == '.' || c == '+' || c == '&';
  }
  return false;
}
}  // namespace

QString FriendlyName(const QString& text, int friendlyNames) {
  QString t = platform::shownFileName(text);
  const int n = static_cast<int>(t.size());
  int start = 1, end = n + 1;  // 1-based, end exclusive
  // One pass narrows the title between the last "/" and the extension's dot. With friendly names
  // on, "/m/a.b.mp3" (n = 10) gets start 4, the dot at 5 becomes a blank, the dot at 7 sets end,
  // and the title is "a b". With them off, underscores, dots and the extension all stay.
  for (int i = 1; i <= n; ++i) {
    const QChar c = t[i - 1];
    if (friendlyNames > 0) {
      if (c == '_') {
        t[i - 1] = ' ';
      } else if (c == '.') {
        // A dot among the last five characters ends the title; when several lie there, the last
        // one wins.
        if (i > n - 5) end = i;
        else t[i - 1] = ' ';
      }
    }
    if (c == '/') start = i + 1;
  }
  // A dot near the end that lies in a folder name: the title is the whole file name.
  if (end < start) end = n + 1;
  QString title = t.mid(start - 1, end - start);
  // Drops a two-character track number: "03-Song" and "03 - Song" both become "Song", while
  // "00-Song" stays whole because its number is not above 0. The second test sees what the first
  // left, so "03-04 - Song" loses both numbers.
  if (friendlyNames > 0 && mayBePositiveNumber(title) && platform::valOf(title) > 0) {
    if (title.mid(2, 1) == "-") title = title.mid(3);
    if (title.mid(2, 2) == " -") title = title.mid(4);
  }
  return trimBlanks(title);
}

QString FriendlyName(const QString& text) { return FriendlyName(text, state().cfg.FriendlyNames); }

QString BitText(int byte, int first, int last, int width, const QString& table) {
  if (first < 0 || last < first || width <= 0) return {};
  const int bits = last - first + 1;
  // Bit 0 is the lowest. For byte 0xB4 and bits 2..3 the shift gives 0x2D and the mask 1, so the
  // second entry of the table is taken. An entry past the end comes out empty from mid.
  const int v = ((byte & 0xFF) >> first) & ((1 << bits) - 1);
  return trimBlanks(table.mid(v * width, width));
}

float GetVolume() {
  // Without a media graph both halves read as full, so the volume is 1.
  const std::uint32_t word = media() ? media()->waveOutGetVolume() : 0xFFFFFFFFu;
  return std::max(word & 0xFFFFu, word >> 16) / 65535.0f;
}

std::uint32_t VolumeWord(float level, float balance) {
  // At most one channel is turned down, so the louder half of the word carries the level itself,
  // which is what GetVolume reads. Between 0.45 and 0.55 both stay full. Level 1 with balance 0.25
  // gives the right channel 0.5, hence 32768 in the high half and 65535 in the low half.
  float rightFactor = 1, leftFactor = 1;
  if (balance < 0.45f) rightFactor = 1 - (0.5f - balance) * 2;
  if (balance > 0.55f) leftFactor = 1 - (balance - 0.5f) * 2;
  auto channel = [level](float factor) {
    const long long v = platform::roundHalfEven(double(level) * 65535.0 * double(factor));
    // Keeps a level outside 0..1 from spilling into the other channel's half of the word.
    return static_cast<std::uint32_t>(std::clamp(v, 0LL, 65535LL));
  };
  return channel(rightFactor) << 16 | channel(leftFactor);
}

void SetVolume(float level) {
  if (media()) media()->waveOutSetVolume(VolumeWord(level, state().Balance));
}

void AddDirFiles(const QString& folder, ListItems& names, ListItems& paths, const QString& validExt) {
  const QString root = AddSlash(folder);
  // An empty folder ends here rather than being walked as some other place.
  if (root.isEmpty()) return;
  // Listed by the names' bytes, so that a name that is not UTF-8 is found and kept.
  const auto sorted = [](QStringList names) {
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
      // Names equal but for case are ordered by their exact characters, so the order does not
      // depend on how the folder was read.
      const int c = a.compare(b, Qt::CaseInsensitive);
      return c != 0 ? c < 0 : a < b;
    });
    return names;
  };
  QStringList folders{root};
  // The list grows while it is walked, hence the index and the fresh size() on each turn: an
  // append may move the items and would upset an iterator.
  for (int i = 0; i < folders.size(); ++i) {
    for (const QString& sub : sorted(platform::folderEntries(folders[i], platform::FolderEntries::VisibleFoldersNoLinks)))
      folders.append(folders[i] + sub + '/');
  }
  const QStringList exts = validExt.split(' ', Qt::SkipEmptyParts);
  // The whole tree goes in as one change, so a view of the list follows it in one step.
  QStringList titles, files;
  for (const QString& f : folders) {
    for (const QString& d : sorted(platform::folderEntries(f, platform::FolderEntries::VisibleFiles))) {
      if (!exts.contains(GetExt(d), Qt::CaseInsensitive)) continue;
      titles << FriendlyName(StripExt(d));
      files << f + d;
    }
  }
  // Titles and paths were gathered in pairs, so both lists grow by the same number of items in the
  // same order.
  names.AddItems(titles);
  paths.AddItems(files);
}

QString BrowseFolder(QWidget* owner, const QString& title) {
  (void)owner;  // the folder picker service places its own box
  const auto chosen = platform::services().fileDialog->browseFolder(title, QDir::homePath());
  return chosen ? AddSlash(*chosen) : QString();
}

void SetOnTop(QWidget* form, bool on) {
  if (!form) return;
  // Leaves early when nothing changes, which spares the window being hidden and shown again.
  if (form->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) return;
  // Changing a window's flags hides it; it comes back where it was.
  const bool visible = form->isVisible();
  const QRect where = form->geometry();
  form->setWindowFlag(Qt::WindowStaysOnTopHint, on);
  form->setGeometry(where);
  if (visible) form->show();
}

WorkArea GetWorkArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  const QRect a = screen->availableGeometry();
  const int t = platform::kTwipsPerPixel;
  // Adds the width to x because QRect::right() is one pixel short of the true edge. Without a
  // screen the area is all zeros.
  return {a.x() * t, a.y() * t, (a.x() + a.width()) * t, (a.y() + a.height()) * t};
}

TwipsPoint SnapPosition(int left, int top, int width, int height, const WorkArea& r) {
  constexpr int kNear = 240;
  // The limits are strict: 239 twips snaps, 240 does not. The bottom and right tests come later,
  // use the changed top and left, and win when both edges are near. With bottom 15000, a window
  // 14900 high at top 100 first goes to 0 and then to 85.
  if (-kNear < top && top < kNear) top = 0;
  if (-kNear < left && left < kNear) left = 0;
  if (r.bottom - kNear < top + height && top + height < r.bottom + kNear) top = r.bottom - height - 15;
  if (r.right - kNear < left + width && left + width < r.right + kNear) left = r.right - width;
  return {left, top};
}

void SnapToEdges(QWidget* form) {
  if (!form) return;
  const WorkArea r = GetWorkArea();
  if (state().cfg.WinSnap == 0) return;
  // x(), y() and move() all count from the window's frame, so a window that does not snap is put
  // back where it stood.
  const int t = platform::kTwipsPerPixel;
  const TwipsPoint p = SnapPosition(form->x() * t, form->y() * t, form->width() * t, form->height() * t, r);
  form->move(platform::twipsToPixels(p.left), platform::twipsToPixels(p.top));
}

}  // namespace player
