/*
 * Converts between bytes and text, reads and writes whole files and joins paths. readTextFile
 * takes bounded bytes through decodeText, which hands each line to decodeLine; that tries UTF-8
 * and turns to decodeCp1252 when the bytes are not valid.
 */
#include "platform/Text.h"

#include "platform/AtomicFile.h"
#include "platform/BoundedFile.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace platform {

namespace {
// Windows-1252 in the range 0x80..0x9F; the rest of the code page is Latin-1.
const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}  // namespace

QString decodeLine(QByteArrayView bytes) {
  // Stateless makes a sequence cut off at the end of the line count as an error instead of being
  // kept for a next call. A lone byte E9 thus fails as UTF-8 and reads as é in Windows-1252.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (!utf8.hasError()) return text;
  return decodeCp1252(bytes.toByteArray());
}

QString decodeText(const QByteArray& bytes) {
  // Line ends are plain ASCII and never inside a UTF-8 sequence, so each line is decoded
  // on its own: one Windows-1252 line does not change how its neighbours read.
  QString text;
  text.reserve(bytes.size());
  qsizetype start = 0;
  const qsizetype n = bytes.size();
  // Runs one step past the last byte so that a final line without a line end is decoded too. In CR
  // LF the LF closes an empty piece, and both characters are kept.
  for (qsizetype i = 0; i <= n; ++i) {
    if (i < n && bytes[i] != '\n' && bytes[i] != '\r') continue;
    text += decodeLine(QByteArrayView(bytes).sliced(start, i - start));
    if (i < n) text += QChar(bytes[i]);
    start = i + 1;
  }
  // A byte order mark is no part of the text and would otherwise stick to the first line.
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  return text;
}

QString decodeCp1252(const QByteArray& bytes) {
  QString text;
  text.reserve(bytes.size());
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    text.append(b >= 0x80 && b < 0xA0 ? QChar(kCp1252High[b - 0x80]) : QChar(b));
  }
  return text;
}

QByteArray encodeCp1252(const QString& text) {
  QByteArray bytes;
  bytes.reserve(text.size());
  for (QChar c : text) {
    const char16_t u = c.unicode();
    // Stays a question mark when the code page lacks the character. One outside the basic plane
    // takes two UTF-16 units and so becomes two question marks.
    char out = '?';
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      out = static_cast<char>(u);
    } else {
      for (int i = 0; i < 32; ++i) {
        // The index is the offset from 0x80: the euro sign, at index 0, gives byte 0x80.
        if (kCp1252High[i] == u) {
          out = static_cast<char>(0x80 + i);
          break;
        }
      }
    }
    bytes.append(out);
  }
  return bytes;
}

std::optional<QString> readTextFile(const QString& path) { return readTextFile(path, fileLimit::kSettings); }

std::optional<QString> readTextFile(const QString& path, qint64 limit) {
  const BoundedRead read = readBoundedFile(path, limit);
  if (!read.bytes) return std::nullopt;
  return decodeText(*read.bytes);
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes) {
  AtomicFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  // A short write counts as a failure, so commit is reached only with all bytes written.
  if (!f.reserve(bytes.size()) || f.write(bytes) != bytes.size()) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

QString joinPath(const QString& folder, const QString& name) {
  // With no folder the name is returned untouched, leading separators included; otherwise they are
  // dropped, so /a and /b.txt give /a/b.txt.
  if (folder.isEmpty()) return name;
  QString n = name;
  while (n.startsWith('/') || n.startsWith('\\')) n.remove(0, 1);
  if (folder.endsWith('/')) return folder + n;
  return folder + '/' + n;
}

}  // namespace platform
