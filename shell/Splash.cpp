/*
 * Builds the frameless start-up window from plain Qt widgets. Main's load step shows it, raises
 * Progress from 0 to 100 and unloads it again.
 */
#include "shell/Splash.h"

#include "platform/Fonts.h"
#include "shell/Artwork.h"

#include <QFrame>
#include <QLabel>
#include <QPainterPath>
#include <QProgressBar>
#include <QRegion>

namespace shell {

Splash::Splash() : Form("Splash") {}

void Splash::createControls(platform::FormWidget* w) {
  w->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
  w->setWindowTitle("Dovozad");
  w->setClientSize(platform::twipsToPixels(6000), platform::twipsToPixels(3600));
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, QColor(255, 255, 255));
  w->setPalette(pal);
  w->setAutoFillBackground(true);

  auto* picture = new QLabel(w->client());
  picture->setObjectName("Image1");
  platform::placeTwips(picture, 0, 0, 6000, 2700);
  picture->setPixmap(QPixmap::fromImage(SplashPicture(picture->size())));

  auto* line = new QFrame(w->client());
  line->setObjectName("Line");
  line->setFrameShape(QFrame::HLine);
  platform::placeTwips(line, 240, 2760, 5520, 30);

  Label2 = new QLabel("Percent complete:", w->client());
  Label2->setObjectName("Label2");
  Label2->setFont(platform::designFont("Times New Roman", 11.25, true));
  // A label does not paint its background by default; without this the black palette colour set
  // below would not show and the white text would stand on the white window.
  Label2->setAutoFillBackground(true);
  QPalette lp = Label2->palette();
  lp.setColor(QPalette::Window, QColor(0, 0, 0));
  lp.setColor(QPalette::WindowText, QColor(255, 255, 255));
  Label2->setPalette(lp);
  Label2->setAlignment(Qt::AlignCenter);
  platform::placeTwips(Label2, 240, 2880, 2040, 360);

  Progress = new QProgressBar(w->client());
  Progress->setObjectName("Progress");
  Progress->setRange(0, 100);
  Progress->setValue(0);
  Progress->setTextVisible(false);
  platform::placeTwips(Progress, 2400, 2880, 3360, 360);

  // Rounded corners in place of the decorative rounding control.
  QPainterPath shape;
  // The mask is cut from the window's current size, so it must follow setClientSize above. The
  // outline is turned into whole-pixel points because QRegion takes an integer polygon.
  shape.addRoundedRect(QRectF(0, 0, w->width(), w->height()), 18, 18);
  w->setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

// Main tests Progress after each pause, so it must be null once the bar is gone.
void Splash::controlsDestroyed() {
  Progress = nullptr;
  Label2 = nullptr;
}

}  // namespace shell
