#include "shell/cLogo.h"

#include "platform/Form.h"
#include "platform/Numeric.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <optional>

namespace shell {

namespace {

// The Windows system colour indexes the suite's colours may name, by the palette role
// that does the same job on this desktop.
std::optional<QPalette::ColorRole> roleOf(int index) {
  using R = QPalette;
  switch (index) {
    case 0: return R::Button;            // scroll bar
    case 1: return R::Dark;              // desktop
    case 2: return R::Highlight;         // active title bar
    case 3: return R::Mid;               // inactive title bar
    case 4: return R::Window;            // menu
    case 5: return R::Base;              // window background
    case 6: return R::Shadow;            // window frame
    case 7: return R::WindowText;        // menu text
    case 8: return R::Text;              // window text
    case 9: return R::HighlightedText;   // title bar text
    case 10: return R::Button;           // active border
    case 11: return R::Button;           // inactive border
    case 12: return R::Dark;             // application workspace
    case 13: return R::Highlight;        // selection
    case 14: return R::HighlightedText;  // selected text
    case 15: return R::Button;           // button face
    case 16: return R::Dark;             // button shadow
    case 17: return R::PlaceholderText;  // grey text
    case 18: return R::ButtonText;       // button text
    case 19: return R::Light;            // inactive title bar text
    case 20: return R::Light;            // button highlight
    case 21: return R::Shadow;           // 3D dark shadow
    case 22: return R::Midlight;         // 3D light
    case 23: return R::ToolTipText;      // tooltip text
    case 24: return R::ToolTipBase;      // tooltip background
    default: return std::nullopt;
  }
}

OleColor fromQColor(const QColor& c) { return RGBColour(c.red(), c.green(), c.blue()); }

}  // namespace

OleColor TranslateColor(OleColor colour) {
  switch (colour >> 24) {
    case 0x00:
    case 0x02:  // a palette-relative value is its plain colour when no palette is given
      return colour & 0xFFFFFF;
    case 0x80: {
      if (colour & 0xFFFF00) return 0;
      const auto role = roleOf(int(colour & 0xFF));
      if (!role) return 0;
      return fromQColor(QGuiApplication::palette().color(QPalette::Active, *role));
    }
    default: return 0;
  }
}

QColor ToQColor(OleColor colour) {
  const OleColor c = TranslateColor(colour);
  return QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF));
}

LogoPictureBox::LogoPictureBox(QWidget* parent) : QWidget(parent) {}

void LogoPictureBox::setBackColor(const QColor& colour) {
  backColor_ = colour;
  update();
}

QImage& LogoPictureBox::image() {
  if (image_.size() != size()) {
    if (size().isEmpty()) {
      image_ = QImage();
    } else {
      QImage grown(size(), QImage::Format_RGB32);
      grown.fill(backColor_);
      if (!image_.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, image_);
      }
      image_ = grown;
    }
  }
  return image_;
}

void LogoPictureBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QImage& img = image();
  if (img.isNull()) return;
  p.drawImage(0, 0, img);
}

std::vector<LogoBand> LogoBands(int h, int w, LogoChannels start, LogoChannels end) {
  std::vector<LogoBand> bands;
  if (h < 0) return bands;
  int step = h / 255;
  if (step == 0) step = 1;  // strips below 510 pixels get one band per row
  const double diff[3] = {double(end.red) - start.red, double(end.green) - start.green,
                          double(end.blue) - start.blue};
  const std::int16_t first[3] = {start.red, start.green, start.blue};
  long long current[3] = {start.red, start.green, start.blue};
  int bottom = h;
  for (int y = h; y >= 0; y -= step) {
    const OleColor colour = OleColor(current[0] + 256 * current[1] + 65536 * current[2]);
    bands.push_back({bottom - step, bottom, w, colour});
    bottom -= step;
    // The colour step needs the height; at 0 it cannot be formed and the strip ends.
    if (h == 0) break;
    for (int c = 0; c < 3; ++c) current[c] = platform::roundHalfEven(double(h - y) * diff[c] / h + first[c]);
  }
  return bands;
}

LogFont BuildLogFont(const QFont& font, int dpiY) {
  LogFont f;
  const QByteArray face = font.family().toLatin1();
  f.faceName = face.left(31);
  const long long size = platform::roundHalfEven(font.pointSizeF() > 0 ? font.pointSizeF() : 0);
  f.height = -int(platform::roundHalfEven(double(size) * dpiY / 72.0));
  f.weight = font.bold() ? 700 : 400;
  f.italic = font.italic();
  f.underline = font.underline();
  f.strikeOut = font.strikeOut();
  return f;
}

QFont ToQFont(const LogFont& logFont) {
  QFont font(QString::fromLatin1(logFont.faceName));
  // A negative height is the character height without the internal leading: the em.
  if (logFont.height != 0) font.setPixelSize(std::abs(logFont.height));
  font.setWeight(logFont.weight >= 700 ? QFont::Bold : QFont::Normal);
  font.setItalic(logFont.italic);
  font.setUnderline(logFont.underline);
  font.setStrikeOut(logFont.strikeOut);
  return font;
}

cLogo::cLogo() {
  setStartColor(0);
  setEndColor(kButtonFace);
}

namespace {
LogoChannels channelsOf(OleColor colour) {
  const OleColor c = TranslateColor(colour);
  return {std::int16_t(c & 0xFF), std::int16_t(c >> 8 & 0xFF), std::int16_t(c >> 16 & 0xFF)};
}
}  // namespace

void cLogo::setStartColor(OleColor colour) {
  if (colour == startColor_) return;
  startColor_ = colour;
  start_ = channelsOf(colour);
  if (box_) Draw();
}

void cLogo::setEndColor(OleColor colour) {
  if (colour == endColor_) return;
  endColor_ = colour;
  end_ = channelsOf(colour);
  if (box_) Draw();
}

LogFont cLogo::BuildLogFont() const {
  LogFont f = shell::BuildLogFont(box_->font(), kDpiY);
  f.escapement = 900;
  return f;
}

void cLogo::Draw() {
  if (!box_) return;
  QImage& image = box_->image();
  if (image.isNull()) return;

  // Twips of the box over the screen's twips per pixel, both as whole numbers.
  const int h = platform::pixelsToTwips(box_->height()) / platform::kTwipsPerPixel;
  const int w = platform::pixelsToTwips(box_->width()) / platform::kTwipsPerPixel;

  QPainter p(&image);
  const std::vector<LogoBand> bands = LogoBands(h, w, start_, end_);
  for (const LogoBand& b : bands) {
    const QColor c(int(b.colour & 0xFF), int(b.colour >> 8 & 0xFF), int(b.colour >> 16 & 0xFF));
    if (b.bottom > b.top && b.right > 0) p.fillRect(QRect(0, b.top, b.right, b.bottom - b.top), c);
  }
  if (h == 0) return;  // the drawing ended after its first band

  const LogFont logFont = BuildLogFont();
  p.setFont(ToQFont(logFont));
  p.setPen(box_->foreColor());
  p.setBackgroundMode(Qt::TransparentMode);
  // The reference point is the top left of the text cell, turned with the text: the
  // line runs up from (0, h - 16) and its cell lies to the right of x = 0.
  p.translate(0, h - kCaptionLift);
  p.rotate(-logFont.escapement / 10.0);
  p.drawText(QPointF(0, p.fontMetrics().ascent()), caption_);
  p.end();
  box_->update();
}

}  // namespace shell
