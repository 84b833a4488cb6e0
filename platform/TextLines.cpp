#include "platform/TextLines.h"

#include "platform/Text.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

FileBytes readFileBytes(const QString& path, qint64 limit) {
  FileBytes out;
  const QByteArray name = QFile::encodeName(path);
  if (name.isEmpty()) return out;
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    out.status = errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Failed;
    return out;
  }
  out.status = FileRead::Failed;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= limit) {
    QByteArray bytes;
    bytes.resize(static_cast<qsizetype>(st.st_size));
    qint64 got = 0;
    bool ok = true;
    while (got < st.st_size) {
      const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(st.st_size - got));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) ok = false;
      if (n <= 0) break;
      got += n;
    }
    if (ok) {
      // A file that shrank while being read gives what was there.
      bytes.truncate(static_cast<qsizetype>(got));
      out.bytes = std::move(bytes);
      out.status = FileRead::Ok;
    }
  }
  ::close(fd);
  return out;
}

void TextLine::setText(const QString& t) {
  if (t == text) return;
  text = t;
  bytes = t.toUtf8();
}

std::vector<TextLine> splitTextLines(const QByteArray& bytes) {
  std::vector<TextLine> lines;
  const qsizetype n = bytes.size();
  qsizetype start = 0;
  for (qsizetype i = 0; i < n; ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    TextLine line;
    line.bytes = bytes.sliced(start, i - start);
    const bool crlf = bytes[i] == '\r' && i + 1 < n && bytes[i + 1] == '\n';
    line.end = crlf ? QByteArray("\r\n") : QByteArray(1, bytes[i]);
    if (crlf) ++i;
    line.text = decodeLine(line.bytes);
    lines.push_back(std::move(line));
    start = i + 1;
  }
  if (start < n) {
    TextLine last;
    last.bytes = bytes.sliced(start);
    last.text = decodeLine(last.bytes);
    lines.push_back(std::move(last));
  }
  if (!lines.empty() && lines.front().text.startsWith(QChar(0xFEFF))) lines.front().text.remove(0, 1);
  return lines;
}

QByteArray joinTextLines(const std::vector<TextLine>& lines, const QByteArray& defaultEnd) {
  QByteArray out;
  qsizetype total = 0;
  for (const TextLine& l : lines) total += l.bytes.size() + 2;
  out.reserve(total);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out += lines[i].bytes;
    out += lines[i].end.isEmpty() && i + 1 < lines.size() ? defaultEnd : lines[i].end;
  }
  return out;
}

}  // namespace platform
