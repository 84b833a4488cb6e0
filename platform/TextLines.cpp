/*
 * Cuts a byte buffer into lines and puts them together again. joinTextLines writes only bytes and
 * end and never looks at text, so an edit reaches the output only through setText.
 */
#include "platform/TextLines.h"

#include "platform/Text.h"

namespace platform {

void TextLine::setText(const QString& t) {
  // Equal text keeps the stored bytes; a Windows-1252 line turns into UTF-8 only when it really
  // changes.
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
  // Input that ends with a line end gets no extra empty line: "a\n" gives one line, empty input
  // none.
  if (start < n) {
    TextLine last;
    last.bytes = bytes.sliced(start);
    last.text = decodeLine(last.bytes);
    lines.push_back(std::move(last));
  }
  // bytes keep the mark, so an unchanged first line is written back with it.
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
