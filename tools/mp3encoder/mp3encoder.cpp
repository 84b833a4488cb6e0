#include "tools/mp3encoder/mp3encoder.h"

#include "platform/Numeric.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "shell/FileDialog.h"
#include "shell/Gradient.h"
#include "shell/Windows.h"
#include "tools/common/ShapeBox.h"
#include "tools/common/ToolControls.h"

#include <QLocale>
#include <QRadioButton>

namespace tools {

using namespace mp3ui;

namespace {

const std::int32_t kBitRates[7] = {32000, 56000, 64000, 96000, 112000, 128000, 256000};
const QColor kGreen(0, 192, 0);
const QColor kDarkRed(192, 0, 0);
// The length of one frame that the speed figure takes.
constexpr double kFrameSeconds = 0.026;

// Seconds with fractions on a clock that does not restart while the program runs.
double now() { return platform::services().clock->monotonicMs() / 1000.0; }

// A number as the platform shows it in general: up to 15 significant digits, the
// locale's decimal separator, no grouping.
QString generalNumber(double v) {
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  return locale.toString(v, 'g', 15);
}

}  // namespace

mp3encoder::mp3encoder() : Form("mp3encoder") {}

mp3encoder::~mp3encoder() = default;

void mp3encoder::createControls(platform::FormWidget* w) {
  QWidget* c = fixedWindow(w, "MP3 Encoder 2.4.0", 4050, 3525);

  FileOpen = button(c, "FileOpen", "1.  Open File", 120, 120, 1455, 375, "Open To Find Wave");
  Label1 = label(c, "Label1", "Wave Filename Input", 120, 570, 2400, 255);
  Text22 = textBox(c, "Text22", "c:\\File.wav", 120, 825, 3780, 315);
  Text22->setToolTip("Put Actual Address Of Wave File");
  Label2 = label(c, "Label2", "MP3 Filename Output", 120, 1200, 2400, 255);
  Text27 = textBox(c, "Text27", "", 120, 1455, 3780, 315);
  Text27->setToolTip("What Do You Want To Name The Mp3 As");

  Command3 = button(c, "Command3", "Load", 120, 1890, 900, 345, "Load The Wave File");
  Text2 = textBox(c, "Text2", "", 1080, 1905, 615, 315);
  Command1 = button(c, "Command1", "Encode", 120, 2310, 900, 345,
                    "Start The Encodeing If You  Loaded The Wave Already");
  Text3 = textBox(c, "Text3", "", 1080, 2325, 615, 315);
  Command4 = button(c, "Command4", "Stop", 120, 2730, 900, 345, "Stop Encoding");
  Text4 = textBox(c, "Text4", "", 1080, 2745, 615, 315);
  Label3 = label(c, "Label3", "Stop Result", 1080, 3090, 1000, 255);
  Text5 = textBox(c, "Text5", "", 120, 3120, 900, 315);

  Label4 = label(c, "Label4", "kbit/s", 1860, 1830, 700, 255);
  static const char* const kCaptions[7] = {"32", "56", "64", "96", "112", "128", "256"};
  for (int i = 0; i < 7; ++i) {
    auto* o = new QRadioButton(kCaptions[i], c);
    o->setObjectName(QString("Option%1").arg(i + 1));
    platform::placeTwips(o, i < 4 ? 1860 : 2520, 2070 + (i % 4) * 255, 660, 255);
    Option[i] = o;
  }
  Command2 = button(c, "Command2", "set", 2520, 2835, 600, 315, "Set K Bit Rate");

  Label5 = label(c, "Label5", "ActFrame", 3180, 1830, 800, 255);
  Text6 = textBox(c, "Text6", "0", 3180, 2070, 780, 315);
  Label6 = label(c, "Label6", "Total %", 3180, 2430, 800, 255);
  Text19 = textBox(c, "Text19", "0", 3180, 2670, 780, 315);
  Shape1 = new ShapeBox(c);
  Shape1->setObjectName("Shape1");
  platform::placeTwips(Shape1, 3180, 3060, 780, 375);
  // Beyond the client area: the user does not see it.
  Text21 = textBox(c, "Text21", "Text1", 5000, 5000, 1500, 315);
  // It lies outside the window on purpose: Tab would lose the focus in it.
  Text21->setFocusPolicy(Qt::NoFocus);

  Mp3Enc1 = platform::mp3enc::makeEncoder();
  on(*this, Mp3Enc1.get(), &platform::mp3enc::Encoder::ActFrame, [this](std::int32_t f) { Mp3Enc1_ActFrame(f); });
  on(*this, Mp3Enc1.get(), &platform::mp3enc::Encoder::ThreadEnded, [this] { Mp3Enc1_ThreadEnded(); });

  on(*this, FileOpen, &QPushButton::clicked, [this] { FileOpen_Click(); });
  on(*this, Command3, &QPushButton::clicked, [this] { Command3_Click(); });
  on(*this, Command1, &QPushButton::clicked, [this] { Command1_Click(); });
  on(*this, Command4, &QPushButton::clicked, [this] { Command4_Click(); });
  on(*this, Command2, &QPushButton::clicked, [this] { Command2_Click(); });
  for (int i = 0; i < 7; ++i) on(*this, Option[i], &QRadioButton::clicked, [this, i] { Option_Click(i + 1); });
}

void mp3encoder::controlsDestroyed() {
  // The encoder goes with the controls; a running encoding is stopped and kept.
  Mp3Enc1.reset();
  FileOpen = Command3 = Command1 = Command4 = Command2 = nullptr;
  Text22 = Text27 = Text2 = Text3 = Text4 = Text5 = Text6 = Text19 = Text21 = nullptr;
  Option.fill(nullptr);
  Shape1 = nullptr;
  Label1 = Label2 = Label3 = Label4 = Label5 = Label6 = nullptr;
}

void mp3encoder::Form_Load() {
  // What is shown selected is what the encoder is told and what "set" hands it.
  PendingBitRate = 96000;
  Option[3]->setChecked(true);
  guarded([this] { Mp3Enc1->setBitRate(PendingBitRate); });
  shell::ApplyGradientRule(*this);
}

void mp3encoder::Form_Unload(bool&) { shell::ShowMain(); }

void mp3encoder::guarded(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Text21->setText(QString::fromStdString(e.what()));
  }
}

void mp3encoder::FileOpen_Click() {
  platform::FileRequest r;
  r.title = "Get Damn File";
  r.initialDir = platform::programFolder();
  r.filters = shell::ConvertFilter("ALL Files|");
  r.mustExist = true;
  const std::optional<platform::FileAnswer> a = platform::services().fileDialog->ask(r);
  if (a && !a->files.isEmpty() && !a->files.first().isEmpty()) setFileNameText(Text22, a->files.first());
  else Text22->setText("Cancel Was Pressed");
}

void mp3encoder::Option_Click(int index) {
  if (index >= 1 && index <= 7) PendingBitRate = kBitRates[index - 1];
}

void mp3encoder::Command2_Click() {
  guarded([this] { Mp3Enc1->setBitRate(PendingBitRate); });
}

void mp3encoder::Command3_Click() {
  guarded([this] {
    const QString output = fileNameText(Text27);
    Text2->setText(QString::number(Mp3Enc1->open(fileNameText(Text22), output)));
    OpenedOutput = output;
  });
}

void mp3encoder::Command1_Click() {
  Text5->setText("");
  // The exact instant: a start rounded to its second could lie after the first frame.
  StartTime = now();
  guarded([this] { Text3->setText(QString::number(Mp3Enc1->encode())); });
}

void mp3encoder::Command4_Click() {
  guarded([this] { Text4->setText(QString::number(Mp3Enc1->stop())); });
}

void mp3encoder::Mp3Enc1_ActFrame(std::int32_t frame) {
  Text6->setText(QString::number(frame));
  const std::int32_t count = Mp3Enc1->frameCount();
  // Before the encoder knows its input, or before its first frame, the figures show 0.
  const long long percent = count != 0 ? platform::roundHalfEven(frame * 100.0 / count) : 0;
  Text19->setText(QString::number(percent) + " %");
  const double speed = frame != 0 ? (now() - StartTime) / (frame * kFrameSeconds) : 0.0;
  Text19->setText(Text19->text() + " at: " + generalNumber(speed));
  // The box is narrower than the figures: show their start, the percentage.
  Text19->setCursorPosition(0);
}

void mp3encoder::Mp3Enc1_ThreadEnded() {
  Shape1->setFillColor(Shape1->fillColor() == kGreen ? kDarkRed : kGreen);
  const double elapsed = platform::roundHalfEven((now() - StartTime) * 10) / 10.0;
  Text5->setText(generalNumber(elapsed) + " sec");
  // The encoder kept the old file; without a word the user would take the run for done.
  if (Mp3Enc1->outputFailed()) ShowOutputFailure(OpenedOutput);
}

}  // namespace tools
