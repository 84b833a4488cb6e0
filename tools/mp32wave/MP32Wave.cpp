/*
 * Drives an MP3 decoder from five buttons and a seek bar. The save dialog only keeps a name, which
 * the open step reads together with the MP3 name and hands to the decoder, so the steps have to
 * run in their numbered order. The decoder reports back through two signals, one for the current
 * frame and one for the end of its thread, and these refresh the text boxes and the bar. The bar
 * works in both directions, so quiet_ separates the window's own moves from the user's.
 */
#include "tools/mp32wave/MP32Wave.h"

#include "platform/Fonts.h"
#include "platform/Numeric.h"
#include "shell/Gradient.h"
#include "shell/Windows.h"
#include "tools/common/ToolControls.h"

#include <QFont>
#include <algorithm>
#include <QScrollBar>

namespace tools {

using namespace mp3ui;

namespace {

constexpr int kBarMax = 32767;
const QColor kHintBack(128, 128, 255);
const QColor kHintText(255, 255, 255);

QFont serif(double points, bool bold) { return platform::designFont("Times New Roman", points, bold); }

}  // namespace

MP32Wave::MP32Wave() : Form("MP32Wave"), Timer1(*this) {}

MP32Wave::~MP32Wave() = default;

void MP32Wave::createControls(platform::FormWidget* w) {
  QWidget* c = fixedWindow(w, "MP3 2 Wave 2.4.0", 3990, 1920);

  Command5 = button(c, "Command5", "1. Save as", 30, 120, 825, 345);
  Command5->setFont(serif(9, false));
  Command1 = button(c, "Command1", "2. Open", 885, 120, 735, 345);
  Command2 = button(c, "Command2", "3. Decode", 1650, 120, 810, 345);
  Command4 = button(c, "Command4", "Pause", 2490, 120, 720, 345);
  Command3 = button(c, "Command3", "Stop", 3240, 120, 720, 345);

  Label1 = label(c, "Label1", "Command", 60, 570, 900, 285);
  Label1->setFont(serif(9.75, true));
  Text1 = textBox(c, "Text1", "", 960, 555, 2955, 315);
  Label2 = label(c, "Label2", "Seek", 60, 975, 900, 300);
  HScroll1 = new QScrollBar(Qt::Horizontal, c);
  HScroll1->setObjectName("HScroll1");
  HScroll1->setRange(0, kBarMax);
  // A Tab stop, moved by the arrow and page keys.
  HScroll1->setFocusPolicy(Qt::StrongFocus);
  platform::placeTwips(HScroll1, 960, 990, 2955, 255);
  Label3 = label(c, "Label3", "ActFrame", 60, 1395, 1065, 300);
  Text2 = textBox(c, "Text2", "0", 1125, 1380, 1095, 315);
  Label4 = label(c, "Label4", "ActTime", 2280, 1395, 900, 300);
  Text3 = textBox(c, "Text3", "0", 3180, 1380, 735, 315);
  for (QLabel* l : {Label2, Label3, Label4}) l->setFont(serif(12, true));

  CommonDialog1 = std::make_unique<shell::CommonDialog>();
  CommonDialog2 = std::make_unique<shell::CommonDialog>();
  // The form object outlives its controls, so the count from an earlier load is cleared along with
  // the new bar. At zero, bar positions and frames are taken one to one.
  barFrames_ = 0;

  Mp3Play1 = platform::mp3dec::makeDecoder();
  // The decoder is the context of its own connections, so they end when controlsDestroyed deletes
  // it; a decoder made at the next load has to be connected anew.
  on(*this, Mp3Play1.get(), &platform::mp3dec::Decoder::ActFrame, [this](std::int32_t f) { Mp3Play1_ActFrame(f); });
  on(*this, Mp3Play1.get(), &platform::mp3dec::Decoder::ThreadEnded, [this] { Mp3Play1_ThreadEnded(); });

  on(*this, Command5, &QPushButton::clicked, [this] { Command5_Click(); });
  on(*this, Command1, &QPushButton::clicked, [this] { Command1_Click(); });
  on(*this, Command2, &QPushButton::clicked, [this] { Command2_Click(); });
  on(*this, Command4, &QPushButton::clicked, [this] { Command4_Click(); });
  on(*this, Command3, &QPushButton::clicked, [this] { Command3_Click(); });
  on(*this, HScroll1, &QScrollBar::valueChanged, [this](int) { HScroll1_Change(); });
}

void MP32Wave::controlsDestroyed() {
  // The hover rows point at the buttons, so the timer stops before those pointers lose their
  // meaning.
  Timer1.stop();
  Mp3Play1.reset();
  CommonDialog1.reset();
  CommonDialog2.reset();
  Command5 = Command1 = Command2 = Command4 = Command3 = nullptr;
  Text1 = Text2 = Text3 = nullptr;
  HScroll1 = nullptr;
  Label1 = Label2 = Label3 = Label4 = nullptr;
}

void MP32Wave::Form_Load() {
  Timer1.setRows({
      {Command5, kHintBack, kHintText, " Click Here First\r\n  Enter A Name To Save The File As"},
      {Command1, kHintBack, kHintText, " Click Here Second\r\n  To Open MP3 You Want Decoded"},
      {Command2, kHintBack, kHintText, " Click Here Third to\r\n  Start Encoding Process"},
      {Command4, kHintBack, kHintText, " Click Here to\r\n  Pause Encoding Process"},
      {Command3, kHintBack, kHintText, " Click Here to\r\n  Stop Encoding Process"},
  });
  Timer1.start();
  shell::ApplyGradientRule(*this);
  Text1->setText("");
}

void MP32Wave::Form_Unload(bool&) { shell::ShowMain(); }

void MP32Wave::Command5_Click() {
  shell::CommonDialog& d = *CommonDialog2;
  d.CancelError = true;
  d.Filter = "Wave Files(*.wav)|*.wav";
  d.FilterIndex = 2;
  // Nothing is opened here: the chosen name stays in CommonDialog2 until Command1_Click reads it.
  if (!d.ShowSave()) return;
}

void MP32Wave::Command1_Click() {
  if (!showMp3Open(*CommonDialog1)) return;
  const std::int16_t r = Mp3Play1->open(CommonDialog1->FileName, CommonDialog2->FileName);
  // Kept apart from the dialog, whose name can change through another Save as during a run; a
  // failure message must name the file that was really opened.
  OpenedOutput = CommonDialog2->FileName;
  Text1->setText("Open return: " + QString::number(r));
}

void MP32Wave::Command2_Click() {
  Text1->setText("Play return: " + QString::number(Mp3Play1->decode()));
  // A run starts at the first frame; the bar shows that without asking for a seek.
  setBar(Mp3Play1->frameCount(), 0);
}

// Raises quiet_ around both bar calls, since lowering the maximum can itself push the value down
// and emit valueChanged. The count is stored before positionOf uses it, and the maximum is set
// before the value, which would otherwise be cut to the old range. A negative count becomes 0.
void MP32Wave::setBar(std::int32_t frames, std::int32_t frame) {
  quiet_ = true;
  barFrames_ = std::max<std::int32_t>(0, frames);
  HScroll1->setMaximum(std::min<std::int32_t>(barFrames_, kBarMax));
  HScroll1->setValue(positionOf(frame));
  quiet_ = false;
}

void MP32Wave::Command4_Click() { Text1->setText("Pause return: " + QString::number(Mp3Play1->pause())); }

void MP32Wave::Command3_Click() { Text1->setText("Stop return: " + QString::number(Mp3Play1->stop())); }

// Up to 32767 frames, a position is the frame number itself. Beyond that it is scaled: with 65534
// frames, frame 1000 lands on 1000 * 32767 / 65534 = 500. The product is formed in double because
// it could overflow 32 bits.
int MP32Wave::positionOf(std::int32_t frame) const {
  if (barFrames_ <= kBarMax) return static_cast<int>(std::clamp<std::int32_t>(frame, 0, kBarMax));
  return static_cast<int>(std::clamp<long long>(platform::roundHalfEven(double(frame) * kBarMax / barFrames_), 0, kBarMax));
}

// Inverse of positionOf: with 65534 frames, position 500 gives frame 1000. When scaled, several
// frames share a position, so a seek by the bar reaches only some of them.
std::int32_t MP32Wave::frameAt(int position) const {
  if (barFrames_ <= kBarMax) return position;
  return static_cast<std::int32_t>(platform::roundHalfEven(double(position) * barFrames_ / kBarMax));
}

void MP32Wave::HScroll1_Change() {
  // Only the user's move seeks; the window's own moves of the bar (a new maximum, a
  // decoded frame) must not send the decoder elsewhere.
  if (quiet_) return;
  const std::int32_t frame = frameAt(HScroll1->value());
  Mp3Play1->seek(frame, frame);
}

void MP32Wave::Mp3Play1_ActFrame(std::int32_t frame) {
  Text2->setText(QString::number(frame) + " of " + QString::number(Mp3Play1->frameCount()));
  const double ms = Mp3Play1->msPerFrame();
  // Rounded to whole milliseconds, then cut down to full seconds: at 26 ms a frame, frame 100
  // gives 2600 and shows "2 sec".
  const long long t = platform::roundHalfEven(frame * ms);
  Text3->setText(QString::number(t / 1000) + " sec");
  // The frame count may have been corrected once the decoder measured the file.
  setBar(Mp3Play1->frameCount(), frame);
}

void MP32Wave::Mp3Play1_ThreadEnded() {
  Text1->setText("Thread ended");
  // The decoder kept the old file; without a word the user would take the run for done.
  if (Mp3Play1->outputFailed()) ShowOutputFailure(OpenedOutput);
}

}  // namespace tools
