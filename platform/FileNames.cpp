/*
 * Converts file names between the bytes on disk and text without losing any byte, and opens,
 * checks and lists files by such names. Text is encoded just before a system call, and
 * folderEntries decodes what the folder gives, so its results can be passed straight back in.
 * recoverFileName and findShownFileName share matchParts, which walks a path from its start and
 * looks in each folder for the entry that a damaged or displayed part stands for.
 */
#include "platform/FileNames.h"

#include "platform/Text.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Byte 0xE9 is held as U+DCE9. Bytes below 0x80 are valid UTF-8 by themselves and need no escape.
constexpr char16_t kEscapeBase = 0xDC00;  // + the byte, 0x80..0xFF

bool isEscape(char16_t c) { return c >= 0xDC80 && c <= 0xDCFF; }

// An escape is a low surrogate standing alone, never the second half of a pair.
bool isEscapeAt(QStringView name, qsizetype i) {
  // The look back matters: U+1F480 is the pair D83D DC80, whose second half lies in the escape
  // range.
  return isEscape(name[i].unicode()) && !(i > 0 && QChar::isHighSurrogate(name[i - 1].unicode()));
}

// The length of the valid UTF-8 sequence at p (at most n bytes there) and its code
// point; 0 when the bytes there are not one.
int utf8Sequence(const unsigned char* p, qsizetype n, char32_t* cp) {
  // Read before n is looked at, so n must be at least 1.
  const unsigned char b = p[0];
  if (b < 0x80) {
    *cp = b;
    return 1;
  }
  int len;
  char32_t v, min;
  // C0 and C1 could only start overlong forms, so they are left out. min is the smallest code
  // point that needs this length: E0 80 AF gives 0x2F, below 0x800, and is refused.
  if (b >= 0xC2 && b <= 0xDF) len = 2, v = b & 0x1F, min = 0x80;
  else if (b >= 0xE0 && b <= 0xEF) len = 3, v = b & 0x0F, min = 0x800;
  else if (b >= 0xF0 && b <= 0xF4) len = 4, v = b & 0x07, min = 0x10000;
  else return 0;
  if (n < len) return 0;
  for (int i = 1; i < len; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    v = (v << 6) | (p[i] & 0x3F);
  }
  // Overlong forms, surrogates and code points beyond Unicode are not UTF-8.
  if (v < min || (v >= 0xD800 && v <= 0xDFFF) || v > 0x10FFFF) return 0;
  *cp = v;
  return len;
}

bool statOf(const QString& path, struct stat* st) {
  return !path.isEmpty() && ::stat(encodeFileName(path).constData(), st) == 0;
}

}  // namespace

QString decodeFileName(QByteArrayView bytes) {
  QString out;
  out.reserve(bytes.size());
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const qsizetype n = bytes.size();
  for (qsizetype i = 0; i < n;) {
    char32_t cp = 0;
    const int len = utf8Sequence(p + i, n - i, &cp);
    // Only one byte is consumed, so a valid sequence right after it is still found: E2 41 becomes
    // U+DCE2 and "A".
    if (len == 0) {
      out += QChar(char16_t(kEscapeBase + p[i]));
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      out += QChar(QChar::highSurrogate(cp));
      out += QChar(QChar::lowSurrogate(cp));
    } else {
      out += QChar(char16_t(cp));
    }
    i += len;
  }
  return out;
}

QByteArray encodeFileName(QStringView name) {
  QByteArray out;
  out.reserve(name.size());
  qsizetype plainFrom = 0;
  // Runs between escapes are converted whole, which keeps surrogate pairs together for toUtf8.
  const auto flushPlain = [&](qsizetype to) {
    if (to > plainFrom) out += name.sliced(plainFrom, to - plainFrom).toUtf8();
  };
  for (qsizetype i = 0; i < name.size(); ++i) {
    if (!isEscapeAt(name, i)) continue;
    flushPlain(i);
    out += char(name[i].unicode() - kEscapeBase);
    plainFrom = i + 1;
  }
  flushPlain(name.size());
  return out;
}

QString shownFileName(const QString& name) {
  QString out;
  out.reserve(name.size());
  for (qsizetype i = 0; i < name.size(); ++i) {
    if (isEscapeAt(name, i))
      out += decodeCp1252(QByteArray(1, char(name[i].unicode() - kEscapeBase)));
    else
      out += name[i];
  }
  return out;
}

QString localFileOf(const QUrl& url) {
  if (!url.isLocalFile()) return {};
  // The path as its percent signs have it: bytes QUrl would decode as UTF-8 and lose.
  const QString path = decodeFileName(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
  const QString host = url.host();
  return host.isEmpty() ? path : QStringLiteral("//") + host + path;
}

QString fileUrlOf(const QString& path) {
  // The bytes are percent-encoded, not the text, so U+DCE9 goes out as %E9; "/" stays as the
  // separator.
  const QByteArray encoded = "file://" + encodeFileName(path).toPercentEncoding("/");
  return QUrl::fromEncoded(encoded).toString(QUrl::FullyEncoded);
}

namespace {

bool existsNamed(const QString& path) {
  struct stat st {};
  // lstat, so a link whose target is gone still counts as a name that exists.
  return ::lstat(encodeFileName(path).constData(), &st) == 0;
}

// The path with each part that names nothing replaced by the one entry of its folder
// that matches it; alsoShown lets an entry match by its shown form too.
QString matchParts(const QString& path, bool alsoShown) {
  const QStringList parts = path.split('/');
  // The first part is taken as it is; for an absolute path it is empty, and each later part adds
  // its own "/".
  QString done = parts.value(0);
  for (qsizetype i = 1; i < parts.size(); ++i) {
    const QString& part = parts[i];
    QString found = part;
    const bool lossy = part.contains(QChar::ReplacementCharacter);
    // A part that exists as written is kept, even when it holds a replacement character.
    if ((lossy || alsoShown) && !part.isEmpty() && !existsNamed(done + '/' + part)) {
      const QString folder = done.isEmpty() ? QStringLiteral("/") : done;
      int matches = 0;
      // The two lists cannot share an entry, so none is counted twice. Hidden folders and links to
      // folders are not candidates.
      for (const QString& entry : folderEntries(folder, FolderEntries::Files) +
                                      folderEntries(folder, FolderEntries::VisibleFoldersNoLinks)) {
        // A lossy part is compared with the entry's bytes put through the same lossy decoding.
        const bool same = (lossy && QString::fromUtf8(encodeFileName(entry)) == part) ||
                          (alsoShown && entry != part && shownFileName(entry) == part);
        if (!same) continue;
        found = entry;
        ++matches;
      }
      // With two or more matches the choice would be a guess, so the part stays as given.
      if (matches != 1) found = part;
    }
    done += '/' + found;
  }
  return done;
}

}  // namespace

QString recoverFileName(const QString& path) {
  // Without a replacement character nothing was lost, so no folder is listed.
  if (!path.contains(QChar::ReplacementCharacter) || QFileInfo::exists(path)) return path;
  return matchParts(path, false);
}

QString findShownFileName(const QString& path) {
  if (path.isEmpty() || existsNamed(path)) return path;
  return matchParts(path, true);
}

bool isRegularFile(const QString& path) {
  struct stat st {};
  return statOf(path, &st) && S_ISREG(st.st_mode);
}

bool isFolder(const QString& path) {
  struct stat st {};
  return statOf(path, &st) && S_ISDIR(st.st_mode);
}

qint64 fileSizeOf(const QString& path) {
  struct stat st {};
  return statOf(path, &st) ? qint64(st.st_size) : -1;
}

bool openExistingFile(QFile& file, const QString& path, QIODevice::OpenMode mode) {
  if (path.isEmpty()) return false;
  // ReadWrite includes the WriteOnly bit. Without O_CREAT a missing file fails instead of being
  // made.
  const int flags = (mode & QIODevice::WriteOnly) ? O_RDWR : O_RDONLY;
  int fd;
  do {
    fd = ::open(encodeFileName(path).constData(), flags | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  if (file.open(fd, mode, QFileDevice::AutoCloseHandle)) return true;
  ::close(fd);
  return false;
}

QStringList folderEntries(const QString& folder, FolderEntries kind) {
  QStringList out;
  const int dfd = ::open(encodeFileName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return out;
  // On success the stream owns dfd, and closedir closes it; fstatat can use it until then.
  DIR* dir = ::fdopendir(dfd);
  if (!dir) {
    ::close(dfd);
    return out;
  }
  const bool folders = kind == FolderEntries::VisibleFolders || kind == FolderEntries::VisibleFoldersNoLinks;
  const bool noLinks = kind == FolderEntries::VisibleFoldersNoLinks;
  while (const dirent* e = ::readdir(dir)) {
    const char* name = e->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    if (kind != FolderEntries::Files && name[0] == '.') continue;
    struct stat st {};
    // Entries that cannot be examined are skipped, such as one removed meanwhile or, when links
    // are followed, a link to nothing.
    if (::fstatat(dfd, name, &st, noLinks ? AT_SYMLINK_NOFOLLOW : 0) != 0) continue;
    if (folders ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode)) out << decodeFileName(name);
  }
  ::closedir(dir);
  return out;
}

}  // namespace platform
