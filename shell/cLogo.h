#pragma once
// The logo strip: a narrow vertical colour gradient with a caption turned by 90 degrees,
// reading from the bottom up, drawn into a picture box along the edge of a window (the
// CD player and the wave and MIDI players hold one each).
//
// The band layout and the caption's font are plain data (LogoBands, BuildLogFont) so
// they can be checked as numbers; Draw only paints them into the box's persistent image.
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

namespace shell {

// Colours are 32-bit values with red in the low byte, then green, then blue. A value
// with the top bit set names a system colour by its index in the low byte.
using OleColor = std::uint32_t;
constexpr OleColor kSystemColour = 0x80000000u;
constexpr OleColor kWindowBackground = kSystemColour | 5;  // window-background colour
constexpr OleColor kCaptionText = kSystemColour | 9;       // text in title bars
constexpr OleColor kButtonFace = kSystemColour | 15;       // face of buttons

constexpr OleColor RGBColour(int red, int green, int blue) {
  return OleColor(red & 0xFF) | OleColor(green & 0xFF) << 8 | OleColor(blue & 0xFF) << 16;
}

// A colour value as plain red + 256 * green + 65536 * blue: system colours come from the
// application's palette at the moment of the call; a value that cannot be translated
// gives 0 (black).
OleColor TranslateColor(OleColor colour);
// The same as a QColor, for the widgets that show system colours.
QColor ToQColor(OleColor colour);

// The picture box that a strip draws into: it keeps what was drawn as its persistent
// image and shows it. Its font and foreground colour are the caption's.
class LogoPictureBox : public QWidget {
 public:
  explicit LogoPictureBox(QWidget* parent = nullptr);

  void setForeColor(const QColor& colour) { foreColor_ = colour; }
  QColor foreColor() const { return foreColor_; }
  void setBackColor(const QColor& colour);
  QColor backColor() const { return backColor_; }

  // The persistent image, sized to the box; new area shows the back colour. Null while
  // the box has no area.
  QImage& image();

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QImage image_;
  QColor foreColor_ = Qt::black;
  QColor backColor_ = Qt::white;
};

// One band of the strip in the box's pixels: rows top .. bottom - 1, right edge
// excluded too, as the platform's rectangle fill paints them. Rows above 0 are clipped
// when painted.
struct LogoBand {
  int top = 0, bottom = 0, right = 0;
  OleColor colour = 0;  // plain red + 256 * green + 65536 * blue
  friend bool operator==(const LogoBand&, const LogoBand&) = default;
};

struct LogoChannels {
  std::int16_t red = 0, green = 0, blue = 0;
};

// The bands of a strip h pixels high and w wide, bottom first. A strip 0 pixels high
// gives one empty band and no more: its colour step cannot be formed.
std::vector<LogoBand> LogoBands(int h, int w, LogoChannels start, LogoChannels end);

// The logical font the caption is drawn with.
struct LogFont {
  int height = 0;  // negative: the character height in pixels
  int escapement = 0;  // tenths of a degree; 900 runs the text upward
  int weight = 400;
  bool italic = false, underline = false, strikeOut = false;
  QByteArray faceName;  // at most 31 characters, one byte each
};
// The caption's font from a font as the picture box has it, on a surface of dpiY dots
// per inch.
LogFont BuildLogFont(const QFont& font, int dpiY);
// The same font as the painter draws it (turned by the escapement).
QFont ToQFont(const LogFont& logFont);

class cLogo {
 public:
  cLogo();

  void setCaption(const QString& text) { caption_ = text; }
  QString Caption() const { return caption_; }
  // The box is not owned; a box that is destroyed reads as none.
  void setDrawingObject(LogoPictureBox* box) { box_ = box; }
  OleColor StartColor() const { return startColor_; }
  void setStartColor(OleColor colour);
  OleColor EndColor() const { return endColor_; }
  void setEndColor(OleColor colour);

  // Draws the whole strip into the picture box; without one nothing happens.
  void Draw();

  // The vertical dots per inch of the drawing surface: the suite's 15 twips a pixel.
  static constexpr int kDpiY = 96;
  // The caption's reference point is this many pixels above the strip's bottom edge.
  static constexpr int kCaptionLift = 16;

 private:
  LogFont BuildLogFont() const;

  QString caption_;
  QPointer<LogoPictureBox> box_;
  OleColor startColor_ = 0;
  LogoChannels start_;
  OleColor endColor_ = 0;
  LogoChannels end_;
};

}  // namespace shell
