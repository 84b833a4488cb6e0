#include "platform/AtomicFile.h"

#include "platform/FileNames.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Small files written in place keep a copy of their old bytes to put back on failure.
constexpr qint64 kRestoreLimit = 4 << 20;

QByteArray folderOf(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0) return ".";
  return slash == 0 ? QByteArray("/") : path.left(slash);
}

// The rename is only durable once the folder is synced; a folder that cannot be synced
// (some file systems refuse) still holds the renamed file.
void syncFolder(const QByteArray& folder) {
  const int dfd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return;
  syncFd(dfd);
  ::close(dfd);
}

// A temporary file's name: a fixed prefix, eight letters drawn from the target's name,
// a dash, eight random letters and ".tmp", 24 bytes whatever the target's length, so
// that any name the folder takes leaves room for it. The letters of the target tell a
// writer which leftovers are its own.
constexpr char kTempPrefix[] = ".dz";
constexpr qsizetype kTagLetters = 8, kRandomLetters = 8;
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz234567";  // 32 of them, 5 bits each
constexpr qsizetype kTempNameLength = sizeof kTempPrefix - 1 + kTagLetters + 1 + kRandomLetters + 4;

// FNV-1a: the same letters for the same name in every run.
QByteArray targetTag(const QByteArray& base) {
  quint64 h = 14695981039346656037ULL;
  for (char c : base) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ULL;
  }
  QByteArray tag(kTagLetters, Qt::Uninitialized);
  for (char& c : tag) {
    c = kLetters[h & 31];
    h >>= 5;
  }
  return tag;
}

QByteArray baseOf(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

// A new temporary name beside target.
QByteArray tempName(const QByteArray& target) {
  QByteArray random(kRandomLetters, Qt::Uninitialized);
  for (char& c : random) c = kLetters[QRandomGenerator::global()->bounded(32)];
  return folderOf(target) + '/' + kTempPrefix + targetTag(baseOf(target)) + '-' + random + ".tmp";
}

bool isLetter(char c) { return std::strchr(kLetters, c) != nullptr && c != '\0'; }

// Whether a name in the folder is a temporary file of a writer of base.
bool isTempNameOf(const char* name, const QByteArray& tagged) {
  const qsizetype len = static_cast<qsizetype>(std::strlen(name));
  if (len != kTempNameLength || std::strncmp(name, tagged.constData(), size_t(tagged.size())) != 0) return false;
  if (std::strcmp(name + len - 4, ".tmp") != 0) return false;
  for (qsizetype i = tagged.size(); i < len - 4; ++i)
    if (!isLetter(name[i])) return false;
  return true;
}

std::atomic<bool> g_unnamed{true};

// An unnamed file is given its name through its /proc/self/fd link, which needs no
// privilege; without /proc the named temporary file is used.
bool procFdsVisible() {
  static const bool visible = ::access("/proc/self/fd", X_OK) == 0;
  return visible;
}

}  // namespace

void useUnnamedTemporaryFiles(bool on) { g_unnamed = on; }

namespace {

void removeStale(const QByteArray& path) {
  const QByteArray folder = folderOf(path);
  const QByteArray tagged = kTempPrefix + targetTag(baseOf(path)) + '-';
  const int dfd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return;
  DIR* dir = ::fdopendir(dfd);
  if (!dir) {
    ::close(dfd);
    return;
  }
  const uid_t me = ::geteuid();
  while (const dirent* e = ::readdir(dir)) {
    if (!isTempNameOf(e->d_name, tagged)) continue;
    // Only a regular file of this user's that no live writer holds: every writer keeps
    // its temporary file locked until it is renamed or removed, and a lock goes with the
    // process that held it.
    int fd = ::openat(dfd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) fd = ::openat(dfd, e->d_name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == me && st.st_nlink == 1 &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      struct stat named {};
      // Still the file that was checked, not one put in its place meanwhile.
      if (::fstatat(dfd, e->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == st.st_ino &&
          named.st_dev == st.st_dev)
        ::unlinkat(dfd, e->d_name, 0);
    }
    ::close(fd);
  }
  ::closedir(dir);
}

}  // namespace

bool writeAllAt(int fd, const char* data, qint64 len, qint64 at) {
  while (len > 0) {
    const ssize_t n = ::pwrite(fd, data, static_cast<size_t>(len), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    len -= n;
    at += n;
  }
  return true;
}

bool syncFd(int fd) {
  while (::fsync(fd) != 0)
    if (errno != EINTR) return false;
  return true;
}

AtomicFile::AtomicFile(QString target) : target_(std::move(target)) {}

AtomicFile::~AtomicFile() { cancelWriting(); }

bool AtomicFile::open(OpenMode mode) {
  if (isOpen() || (mode & ReadOnly) || !(mode & WriteOnly)) return false;
  failed_ = false;
  size_ = 0;
  // A link is followed, so the file it names is replaced and the link stays.
  targetPath_ = encodeFileName(target_);
  if (targetPath_.isEmpty()) return false;
  struct stat link {};
  if (::lstat(targetPath_.constData(), &link) == 0 && S_ISLNK(link.st_mode)) {
    if (char* real = ::realpath(targetPath_.constData(), nullptr)) {
      targetPath_ = real;
      std::free(real);
    }
  }

  struct stat old {};
  const bool exists = ::stat(targetPath_.constData(), &old) == 0;
  // A folder, a FIFO or a device in the target's place is never replaced, nor is a file
  // made read-only.
  if (exists && (!S_ISREG(old.st_mode) || ::access(targetPath_.constData(), W_OK) != 0)) return false;

  const QByteArray folder = folderOf(targetPath_);
  // What writers of this target left behind when they were killed.
  removeStale(targetPath_);
  int err = 0;
  // A file without a name until the commit: a write killed on its way leaves nothing.
  anonymous_ = false;
  if (g_unnamed && procFdsVisible()) {
    do {
      fd_ = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ >= 0) {
      anonymous_ = true;
      // Locked as a named one is: between its link and its rename it has a name.
      (void)::flock(fd_, LOCK_EX | LOCK_NB);
    } else {
      err = errno;
    }
  }
  // File systems without unnamed files get a hidden temporary name.
  if (fd_ < 0 && err != EACCES && err != EPERM && err != EROFS) fd_ = openNamedTemp(&err);
  if (fd_ < 0) {
    if ((err == EACCES || err == EPERM) && exists && openDirect(targetPath_)) {
      oldSize_ = old.st_size;
      return QIODevice::open(WriteOnly | Unbuffered);
    }
    return false;
  }
  // The new file keeps the old one's permissions.
  if (exists) (void)::fchmod(fd_, old.st_mode & 07777);
  direct_ = false;
  return QIODevice::open(WriteOnly | Unbuffered);
}

int AtomicFile::openNamedTemp(int* err) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QByteArray name = tempName(targetPath_);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      // Held until the file is renamed or removed: a writer that finds it unlocked knows
      // that its writer is gone.
      (void)::flock(fd, LOCK_EX | LOCK_NB);
      tempPath_ = name;
      return fd;
    }
    *err = errno;
    if (*err != EEXIST && *err != EINTR) break;
  }
  return -1;
}

bool AtomicFile::linkAnonymous() {
  const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_);
  // No file of that name yet: the finished file takes it in one step.
  if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, targetPath_.constData(), AT_SYMLINK_FOLLOW) == 0) return true;
  if (errno != EEXIST) return false;
  // An old file is replaced by a rename right after the link, so readers see the old or
  // the new one whole.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QByteArray name = tempName(targetPath_);
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
      if (::rename(name.constData(), targetPath_.constData()) == 0) return true;
      ::unlink(name.constData());
      return false;
    }
    if (errno != EEXIST && errno != EINTR) return false;
  }
  return false;
}

bool AtomicFile::openDirect(const QByteArray& target) {
  fd_ = ::open(target.constData(), O_RDWR | O_CLOEXEC);
  if (fd_ < 0) return false;
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    closeFd();
    return false;
  }
  direct_ = true;
  tempPath_.clear();
  canRestore_ = false;
  oldBytes_.clear();
  if (st.st_size <= kRestoreLimit) {
    oldBytes_.resize(static_cast<qsizetype>(st.st_size));
    qint64 got = 0;
    while (got < st.st_size) {
      const ssize_t n = ::pread(fd_, oldBytes_.data() + got, static_cast<size_t>(st.st_size - got), got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += n;
    }
    canRestore_ = got == st.st_size;
  }
  return true;
}

bool AtomicFile::reserve(qint64 bytes) {
  if (fd_ < 0 || failed_) return false;
  if (bytes <= 0) return true;
  const int r = ::posix_fallocate(fd_, 0, bytes);
  // File systems without preallocation still get every write checked.
  if (r == 0 || r == EOPNOTSUPP || r == EINVAL) return true;
  fail();
  return false;
}

qint64 AtomicFile::writeData(const char* data, qint64 len) {
  if (fd_ < 0 || failed_) return -1;
  const qint64 at = pos();
  // Small writes go out together: the converters write a frame at a time, and a system
  // call each costs more than the copy. A failure shows at the next flush, at the
  // latest in commit().
  if (!pending_.isEmpty() && at != pendingAt_ + pending_.size() && !flushPending()) return -1;
  if (pending_.isEmpty()) pendingAt_ = at;
  if (pending_.isEmpty() && len >= kWriteChunk) {
    if (!writeAllAt(fd_, data, len, at)) {
      fail();
      return -1;
    }
  } else {
    pending_.append(data, len);
    if (pending_.size() >= kWriteChunk && !flushPending()) return -1;
  }
  size_ = std::max(size_, at + len);
  return len;
}

bool AtomicFile::flushPending() {
  if (pending_.isEmpty()) return true;
  const bool ok = writeAllAt(fd_, pending_.constData(), pending_.size(), pendingAt_);
  pending_.resize(0);
  if (!ok) fail();
  return ok;
}

bool AtomicFile::seek(qint64 pos) {
  if (fd_ < 0 || failed_ || pos < 0) return false;
  return QIODevice::seek(pos);
}

void AtomicFile::fail() {
  failed_ = true;
  setErrorString(QString::fromLocal8Bit(strerror(errno)));
}

void AtomicFile::closeFd() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool AtomicFile::commit() {
  if (!isOpen() || fd_ < 0) return false;
  bool ok = !failed_ && flushPending();
  // Bytes reserved beyond what was written are cut off again.
  if (ok) ok = ::ftruncate(fd_, size_) == 0;
  if (ok) ok = syncFd(fd_);
  if (!ok) {
    cancelWriting();
    return false;
  }
  if (direct_) {
    ok = ::close(fd_) == 0;
    fd_ = -1;
    QIODevice::close();
    return ok;
  }
  // An unnamed file is named only once it is whole; a named one is renamed while still
  // open, and so still locked: no other writer takes it for a leftover. The bytes are
  // synced, so the close cannot lose them.
  const bool named = anonymous_ ? linkAnonymous() : ::rename(tempPath_.constData(), targetPath_.constData()) == 0;
  if (!named) {
    cancelWriting();
    return false;
  }
  tempPath_.clear();
  anonymous_ = false;
  closeFd();
  QIODevice::close();
  syncFolder(folderOf(targetPath_));
  return true;
}

void AtomicFile::cancelWriting() {
  pending_.clear();
  if (direct_ && fd_ >= 0 && size_ > 0 && canRestore_) {
    // Best effort: the old bytes back in place, the file at its old length.
    if (writeAllAt(fd_, oldBytes_.constData(), oldBytes_.size(), 0)) (void)::ftruncate(fd_, oldSize_);
    syncFd(fd_);
  } else if (direct_ && fd_ >= 0 && size_ == 0) {
    (void)::ftruncate(fd_, oldSize_);
  }
  closeFd();
  if (!tempPath_.isEmpty()) ::unlink(tempPath_.constData());
  tempPath_.clear();
  direct_ = false;
  anonymous_ = false;
  oldBytes_.clear();
  if (isOpen()) QIODevice::close();
}

}  // namespace platform
