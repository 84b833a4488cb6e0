/*
 * Cuts the text of a skin control file into fields and lines, and range-checks the numbers taken
 * from it. All reads share one position that only moves forward, so the order in which callers mix
 * field, number and line decides what each one gets. Bad input is reported by throwing
 * SkinFailure.
 */
#include "player/skin/SkinFields.h"

#include "platform/Numeric.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace player {

SkinFieldReader::SkinFieldReader(QString text) : text_(std::move(text)) {}

bool SkinFieldReader::atLineEnd() const {
  return pos_ < text_.size() && (text_[pos_] == '\n' || text_[pos_] == '\r');
}

// Takes at most one line end: CR, LF or the pair CR LF. A blank line after it stays and reads as
// an empty field.
void SkinFieldReader::consumeLineEnd() {
  if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
  if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
}

QString SkinFieldReader::field() {
  if (atEnd()) throw SkinFailure{QStringLiteral("unexpected end of file")};
  const qsizetype n = text_.size();
  while (pos_ < n && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  QString value;
  if (pos_ < n && text_[pos_] == '"') {
    const qsizetype start = ++pos_;
    // A quote left open ends with its line, so it cannot swallow the rest of the file.
    while (pos_ < n && text_[pos_] != '"' && !atLineEnd()) ++pos_;
    value = text_.mid(start, pos_ - start);
    if (pos_ < n && text_[pos_] == '"') ++pos_;
    // Whatever stands between the closing quote and the delimiter is not part of the field.
    while (pos_ < n && text_[pos_] != ',' && !atLineEnd()) ++pos_;
  } else {
    const qsizetype start = pos_;
    while (pos_ < n && text_[pos_] != ',' && !atLineEnd()) ++pos_;
    qsizetype end = pos_;
    while (end > start && (text_[end - 1] == ' ' || text_[end - 1] == '\t')) --end;
    value = text_.mid(start, end - start);
  }
  // Just one delimiter is taken. After "5," at the end of a line the line end remains, and the
  // next field is empty.
  if (pos_ < n && text_[pos_] == ',') ++pos_;
  else consumeLineEnd();
  return value;
}

std::int32_t SkinFieldReader::number() {
  const double v = platform::valOf(field());
  // Checked before it is rounded: a value beyond 64 bits cannot be.
  if (!(std::fabs(v) <= 4e18)) throw SkinFailure{QStringLiteral("number out of range")};
  const long long r = platform::roundHalfEven(v);
  if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
    throw SkinFailure{QStringLiteral("number out of range")};
  return static_cast<std::int32_t>(r);
}

QString SkinFieldReader::line() {
  if (atEnd()) throw SkinFailure{QStringLiteral("unexpected end of file")};
  return lineOrEmpty();
}

// Commas, quotes and blanks are kept as they stand.
QString SkinFieldReader::lineOrEmpty() {
  const qsizetype start = pos_;
  while (pos_ < text_.size() && !atLineEnd()) ++pos_;
  QString value = text_.mid(start, pos_ - start);
  consumeLineEnd();
  return value;
}

std::int16_t checked16(long long value, const char* what) {
  if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
    throw SkinFailure{QStringLiteral("%1 out of range").arg(QLatin1String(what))};
  return static_cast<std::int16_t>(value);
}

// The sides are tested before the product, which therefore cannot overflow. 8192 by 2048 meets the
// area limit exactly and passes; 8192 by 2049 fails.
void checkImageSize(long long w, long long h, const char* what) {
  if (w < 0 || h < 0 || w > kMaxImageSide || h > kMaxImageSide || w * h > kMaxImageArea)
    throw SkinFailure{QStringLiteral("%1 too large").arg(QLatin1String(what))};
}

// x and y are checked before the sums, which keeps the additions small. With x 32000 and w 800
// each value passes, but the right edge 32800 fails.
QRect checkedBox(long long x, long long y, long long w, long long h, const char* what) {
  w = std::max(0LL, w);
  h = std::max(0LL, h);
  checkImageSize(w, h, what);
  checked16(x, what);
  checked16(y, what);
  checked16(x + w, what);
  checked16(y + h, what);
  return QRect(int(x), int(y), int(w), int(h));
}

// 40000 passes the first test and fails in checked16. Negative numbers down to -32768 pass, so the
// caller must still check its own element range.
std::int16_t elementNumber(const QString& rest) {
  const double v = platform::valOf(rest);
  if (!(std::fabs(v) <= 1e9)) throw SkinFailure{QStringLiteral("element number out of range")};
  return checked16(platform::roundHalfEven(v), "element number");
}

}  // namespace player
