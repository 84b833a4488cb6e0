/*
 * Hosts the RealAudio control in a window of fixed size, with a Load button and a picture button
 * laid over the control's right end. Command1_Click passes a chosen file to the control as its
 * source, and Picture1_Click opens a web page through the launcher service. Unloading brings the
 * main window back.
 */
#include "tools/raplay/RAPlay.h"

#include "platform/Services.h"
#include "shell/Windows.h"

#include <QPainter>
#include <QPushButton>

namespace tools {

namespace {

// The maker's badge: a disc with the player's initials.
QPixmap badgePicture(QSize size) {
  QPixmap pm(size);
  pm.fill(QColor(24, 24, 40));
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // Only the picture's left end lies inside the window.
  const int d = std::min(size.width(), size.height()) - 10;
  // Centred vertically: for a picture 110 by 49 pixels, d is 39 and the disc starts at 4, 5, with
  // a margin of 5 above and below.
  const QRect disc(4, (size.height() - d) / 2, d, d);
  p.setPen(QPen(QColor(255, 200, 64), 2));
  p.setBrush(QColor(120, 20, 30));
  p.drawEllipse(disc);
  QFont f("Liberation Sans");
  f.setBold(true);
  f.setPixelSize(d / 2);
  p.setFont(f);
  p.drawText(disc, Qt::AlignCenter, "ZR");
  return pm;
}

}  // namespace

RAPlay::RAPlay() : Form("RAPlay") {}

void RAPlay::createControls(platform::FormWidget* w) {
  w->setWindowTitle("Zu Vizi 2.4.0");
  w->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  w->setClientSize(platform::twipsToPixels(4245), platform::twipsToPixels(2145));
  // Read after setClientSize, so the size that gets locked is the one just set.
  w->setFixedSize(w->size());
  QWidget* c = w->client();

  RealAudio1 = new platform::realaudio::RealAudioControl(c);
  RealAudio1->setObjectName("RealAudio1");
  RealAudio1->setToolTip("ZR Real Audio");
  // Wider than the client area by 90 twips on each side, so the control's left and right edges are
  // cut off.
  platform::placeTwips(RealAudio1, -90, -60, 4425, 1965);

  // Created after RealAudio1 under the same parent, so it is stacked above the control where the
  // two overlap.
  Picture1 = new QPushButton(c);
  Picture1->setObjectName("Picture1");
  Picture1->setFlat(true);
  Picture1->setCursor(Qt::PointingHandCursor);
  platform::placeTwips(Picture1, 3450, -60, 1650, 735);
  // The button must have its place first, because both the icon size and the drawn picture are
  // taken from its size.
  Picture1->setIconSize(Picture1->size());
  Picture1->setIcon(badgePicture(Picture1->size()));
  QObject::connect(Picture1, &QPushButton::clicked, [this] { handle([this] { Picture1_Click(); }); });

  Command1 = new QPushButton("Load", c);
  Command1->setObjectName("Command1");
  platform::placeTwips(Command1, 30, 1890, 795, 255);
  QObject::connect(Command1, &QPushButton::clicked, [this] { handle([this] { Command1_Click(); }); });
}

void RAPlay::Command1_Click() {
  CommonDialog1.CancelError = true;
  CommonDialog1.Flags = 4;
  CommonDialog1.Filter = "Real AUdio *.ra; *.ram |*.ra; *.ram";
  CommonDialog1.FilterIndex = 2;
  // A cancelled dialog leaves the current source in place.
  if (!CommonDialog1.ShowOpen()) return;
  // A file the control cannot take leaves it as it was; nothing is said.
  RealAudio1->setSource(CommonDialog1.FileName);
}

void RAPlay::Picture1_Click() {
  // Whether the browser could be started is not looked at.
  platform::services().launcher->openUrl(kMakerPage);
}

void RAPlay::Form_Unload(bool&) { shell::ShowMain(); }

void RAPlay::controlsDestroyed() {
  RealAudio1 = nullptr;
  Command1 = nullptr;
  Picture1 = nullptr;
}

}  // namespace tools
