/*
 * Reads files from outside whole under a byte limit, and splits text into lines. Both ways of
 * opening a file go through openRegularFd, which hands back a plain descriptor that its caller
 * then owns. The reason for a failure travels from there to the caller of readBoundedFile, while
 * openRegularFile reduces it to false.
 */
#include "platform/BoundedFile.h"

#include "platform/FileNames.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

BoundedRead failed(ReadFailure why) { return BoundedRead{std::nullopt, why}; }

}  // namespace

BoundedRead readBoundedFile(const QString& path, qint64 limit) {
  if (path.isEmpty()) return failed(ReadFailure::Missing);
  ReadFailure why = ReadFailure::Missing;
  qint64 size = 0;
  Fd fd(openRegularFd(encodeFileName(path), &why, &size));
  if (fd.get() < 0) return failed(why);
  // An early way out on the reported size; the loop below still counts what really arrives.
  if (size > limit) return failed(ReadFailure::TooLarge);

  QByteArray bytes;
  // The size can change while the file is read; the limit holds whatever it says.
  bytes.reserve(static_cast<qsizetype>(size) + 1);
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return failed(ReadFailure::ReadError);
    }
    if (n == 0) break;
    // Checked before the append, so bytes never holds more than limit: with a limit of 100 and 90
    // held, 10 more are kept and 11 fail.
    if (bytes.size() + n > limit) return failed(ReadFailure::TooLarge);
    bytes.append(chunk, static_cast<qsizetype>(n));
  }
  // Missing is only a filler here, since why counts when bytes is nullopt; an empty file gives an
  // empty array, not nullopt.
  return BoundedRead{std::move(bytes), ReadFailure::Missing};
}

int openRegularFd(const QByteArray& name, ReadFailure* why, qint64* size) {
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; the type is then
  // checked on what was opened, so a file swapped in between cannot slip through.
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    *why = errno == ENOENT || errno == ENOTDIR ? ReadFailure::Missing : ReadFailure::ReadError;
    return -1;
  }
  struct stat st {};
  const bool known = ::fstat(fd, &st) == 0;
  if (!known || !S_ISREG(st.st_mode)) {
    *why = known ? ReadFailure::NotRegular : ReadFailure::ReadError;
    ::close(fd);
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  if (size) *size = st.st_size;
  return fd;
}

bool openRegularFile(QFile& file, const QString& path) {
  if (path.isEmpty()) return false;
  ReadFailure why = ReadFailure::Missing;
  const int fd = openRegularFd(encodeFileName(path), &why);
  if (fd < 0) return false;
  // Once open succeeds, file owns the descriptor and closes it; until then it must be closed here.
  if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return true;
  ::close(fd);
  return false;
}

QStringList splitTextLines(QStringView text) {
  QStringList lines;
  const qsizetype n = text.size();
  qsizetype start = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c != '\r' && c != '\n') continue;
    lines << text.mid(start, i - start).toString();
    // CR LF is one line end: in "a\r\nb" the LF is skipped, or it would add an empty line.
    if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // "a\n" gives only "a", while "a\n\n" gives "a" and an empty line.
  if (start < n) lines << text.mid(start).toString();
  return lines;
}

}  // namespace platform
