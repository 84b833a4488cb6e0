#pragma once
// Reads a skin control file as a stream of fields.
//
// A field ends at a comma or at the end of a line; blanks before it are skipped; a field
// that begins with a double quote runs to the closing quote, so commas inside belong to
// it. A line end that closes a field is consumed with it. A whole-line read takes the rest
// of the current line, or the next line when the last field ended its line.
#include <QRect>
#include <QString>
#include <cstdint>

namespace player {

// A skin that cannot be read on: the load ends at once.
struct SkinFailure {
  QString why;
};

class SkinFieldReader {
 public:
  explicit SkinFieldReader(QString text);

  bool atEnd() const { return pos_ >= text_.size(); }
  // The next field as text; the end of the file fails.
  QString field();
  // The next field as a whole number (no number reads 0, fractions round to even).
  std::int32_t number();
  // The rest of the line; the end of the file fails.
  QString line();
  // The rest of the line; the end of the file gives empty text.
  QString lineOrEmpty();

 private:
  bool atLineEnd() const;
  void consumeLineEnd();
  QString text_;
  qsizetype pos_ = 0;
};

// A field's number as the element number and 16-bit values take it.
std::int16_t checked16(long long value, const char* what);
// Bounds of every image a skin makes: the window's canvas, the work bitmaps, a pressed
// button, a slider thumb, a display and the pictures it reads. 8192 pixels a side and
// 16 M pixels in area (64 MB at four bytes a pixel) is far beyond any skin a screen can
// show, and the handful of images a skin makes stays within a few hundred MB.
inline constexpr int kMaxImageSide = 8192;
inline constexpr long long kMaxImageArea = 16LL << 20;
// Fails the load for an image size beyond those bounds.
void checkImageSize(long long w, long long h, const char* what);
// An element's rectangle, checked before it is used: x and y in 16 bits, w and h (below
// 0 they count as 0) within the image bounds, right and bottom edges in 16 bits.
QRect checkedBox(long long x, long long y, long long w, long long h, const char* what);

// The element number of a token: the text after its letter, read as a number and
// rounded to even; beyond the 16-bit range it fails.
std::int16_t elementNumber(const QString& rest);

}  // namespace player
