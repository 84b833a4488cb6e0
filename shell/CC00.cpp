/*
 * Builds a window of eighteen clickable gradient previews and carries out the choice made there.
 * createControls draws each preview with the band routines that also paint the windows, so picture
 * and result come from the same calculation. A click runs Image_Click, which repaints the main
 * window if it is loaded and then stores the number in the settings file, where other windows pick
 * it up later. ChangerGradient gives both the preview and the click their colours, so the two
 * cannot drift apart.
 */
#include "shell/CC00.h"

#include "platform/Look.h"

#include "platform/Form.h"
#include "platform/Keyboard.h"
#include "platform/Numeric.h"
#include "shell/Main.h"
#include "shell/Settings.h"
#include "shell/ShellWindows.h"

#include <QLabel>

namespace shell {

const std::array<const char*, 10> kChangerSections = {
    "MainFormGradientSettings",     "TipFormGradientSettings",    "LinksFormGradientSettings",
    "MP3IDFormGradientSettings",    "MidiFormGradientSettings",   "WaveFormGradientSettings",
    "MP32WaveFormGradientSettings", "RipperFormGradientSettings", "Mp3EncoderFormGradientSettings",
    "InfoGradientSettings",
};

namespace {

// Twips, filled row by row, seven to a row. Picture 18 has column 17 % 7 = 3 and row 17 / 7 = 2,
// so it sits at (1950, 1860); the rest of that row is left to the two title labels.
constexpr int kColumnX[7] = {60, 690, 1320, 1950, 2580, 3210, 3840};
constexpr int kRowY[3] = {360, 1110, 1860};
constexpr int kPictureWidth = 555, kPictureHeight = 690;

// A preview shows the preset as a window of the picture's own size in twips would.
QPixmap Preview(QSize pixels, const Gradient& g) {
  QImage img(pixels, QImage::Format_RGB32);
  // The bands need not cover every row: preset 1 has a divisor of 2, so white shows between its
  // bands.
  img.fill(Qt::white);
  const DrawingScale scale = scaleFor(DrawingUnits::Twips, pixels);
  const auto endY = static_cast<std::int16_t>(platform::roundHalfEven(scale.height));
  PaintBands(img, scale, GradientBands(scale, g.r, g.g, g.b, g.target, g.band, 0, endY, g.div));
  return QPixmap::fromImage(img);
}

}  // namespace

Gradient ChangerGradient(int n) {
  if (n == 18) return Gradient{0, 0, 255, 0, 50, 1};
  // The table counts from 0, the pictures from 1. at() throws for a number outside the table, so
  // callers check the range first, as Image_Click does.
  return PresetTable.at(std::size_t(n - 1));
}

CC00::CC00() : Form("CC00") {}

void CC00::createControls(platform::FormWidget* w) {
  // No minimise or maximise button.
  SetUpFixedWindow(w, "Main Gradient Changer 2.4.0", 4455, 2580);

  Label1 = new QLabel("Change BackGround Color on Some Forms!", w->client());
  Label1->setObjectName("Label1");
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setFrameShape(QFrame::Box);
  Label1->setAutoFillBackground(true);
  QPalette pal = Label1->palette();
  pal.setColor(QPalette::Window, QColor(0, 0, 0));
  pal.setColor(QPalette::WindowText, QColor(0, 255, 255));
  Label1->setPalette(pal);
  platform::placeTwips(Label1, 60, 30, 4335, 255);

  const QFont numberFont = SerifFont(9.75, true, true);
  for (int n = 1; n <= 18; ++n) {
    const int x = kColumnX[(n - 1) % 7], y = kRowY[(n - 1) / 7];
    auto* picture = new platform::ClickPicture(w->client());
    // n is captured by value because the loop variable is gone by the time a click arrives.
    QObject::connect(picture, &platform::ClickPicture::clicked, [this, n] { handle([this, n] { Image_Click(n); }); });
    picture->setObjectName(QString("Image%1").arg(n));
    platform::placeTwips(picture, x, y, kPictureWidth, kPictureHeight);
    // The preview is drawn at the picture's pixel size, so the picture must have been placed
    // before this.
    picture->setPixmap(Preview(picture->size(), ChangerGradient(n)));
    Image[std::size_t(n - 1)] = picture;

    auto* number = new QLabel(QString::number(n), w->client());
    number->setObjectName(QString("lblNumber%1").arg(n));
    number->setFont(numberFont);
    number->setAttribute(Qt::WA_TranslucentBackground);
    // The number belongs to its picture: a click on it picks the preset too.
    number->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Light grey for 5, 9 and 18, black for the others from 6 up; 1 to 4 keep the palette they
    // were created with.
    if (n == 5 || n == 9 || n == 18) {
      QPalette np = number->palette();
      np.setColor(QPalette::WindowText, QColor(224, 224, 224));
      number->setPalette(np);
    } else if (n > 4) {
      QPalette np = number->palette();
      np.setColor(QPalette::WindowText, QColor(0, 0, 0));
      number->setPalette(np);
    }
    // The label takes its size from text and font, so the font has to be set by now.
    number->adjustSize();
    number->move(picture->pos() + QPoint(2, 1));
    number->raise();
    // Runs last because it judges the text colour against the pixels under the label's final
    // position.
    platform::keepTextReadableOver(number, picture->pixmap().toImage(), picture->pos());
    NumberLabel[std::size_t(n - 1)] = number;
  }

  auto title = [w](const char* text, const char* name, double points, int x, int y) {
    auto* label = new QLabel(text, w->client());
    label->setObjectName(name);
    label->setFont(SerifFont(points, true, true));
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->adjustSize();
    label->move(platform::twipsToPixels(x), platform::twipsToPixels(y));
    return label;
  };
  lblGradient = title("Gradient", "lblGradient", 15.75, 2610, 1830);
  lblChanger = title("Changer", "lblChanger", 18, 3090, 2130);
}

// The default is found under the name "CC00", which has no settings section, so a preset picked
// here does not change this window's own background.
void CC00::Form_Load() { PaintDefaultGradient(*this); }

void CC00::controlsDestroyed() {
  // The labels die with the window's widgets while this object lives on; null pointers keep later
  // code from reaching deleted labels.
  Label1 = lblGradient = lblChanger = nullptr;
  Image.fill(nullptr);
  NumberLabel.fill(nullptr);
}

void CC00::Image_Click(int n) {
  if (n < 1 || n > 18) return;
  // Painted over the main window's picture as it is; nothing erases it first.
  if (Main* main = platform::Forms::find<Main>(); main && main->isLoaded()) PaintGradient(*main, ChangerGradient(n));
  // The number is stored even when the main window is not loaded; only the painting depends on it.
  const QString value = QString::number(n);
  for (const char* section : kChangerSections) WriteIni(IniPath(), section, "Gradient", value);
}

}  // namespace shell
