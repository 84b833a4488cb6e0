#pragma once
// Text files as lines that keep their bytes: a line the program does not change is
// written back exactly as it was read, whatever its encoding. CR LF, LF and a lone CR
// each end a line.
#include <QByteArray>
#include <QString>

#include <vector>

namespace platform {

struct TextLine {
  QByteArray bytes;  // the line as stored, without its end
  QByteArray end;    // "\r\n", "\n", "\r", or empty for a last line without one
  QString text;      // decoded: UTF-8 where valid, else Windows-1252

  // The line as the program now wants it: the stored bytes when text is unchanged.
  void setText(const QString& t);
};

std::vector<TextLine> splitTextLines(const QByteArray& bytes);
// The lines with their own ends; a line without one that is followed by another gets
// defaultEnd.
QByteArray joinTextLines(const std::vector<TextLine>& lines, const QByteArray& defaultEnd = "\r\n");

}  // namespace platform
