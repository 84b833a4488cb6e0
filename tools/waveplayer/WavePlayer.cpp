/*
 * Builds and runs the two player windows, wave and MIDI, from one FilePlayer class driven by a
 * table of looks. createControls makes the widgets and wires their signals, then Form_Load puts
 * the multimedia control and the labels in their starting state. Open picks a file, hands it to
 * the control and shows its path and times. From then on the control's Play, Pause, Stop and Prev
 * signals mainly switch its update interval between 1000 and 0, and each status update redraws the
 * times. The control pointers are valid only between createControls and controlsDestroyed.
 */
#include "tools/waveplayer/WavePlayer.h"

#include "platform/FileNames.h"
#include "platform/Numeric.h"
#include "platform/mci/SoundControls.h"
#include "platform/mci/TransportIcons.h"
#include "shell/Gradient.h"
#include "shell/MciError.h"
#include "shell/ShellWindows.h"
#include "shell/frmOpenDlg.h"

#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <cmath>

namespace tools {

namespace waveplayer {

namespace {

const QColor kCyan(0, 255, 255), kBlack(0, 0, 0), kRed(255, 0, 0), kDark(44, 44, 44), kCaptionGrey(64, 64, 64);

const FilePlayerLook kWaveLook{.windowName = "WavePlayer",
                               .caption = " Wave Player 2.4.0",
                               .width = 5025,
                               .height = 1665,
                               .logoCaption = "Wave Play 2.4.0",
                               .logoTop = 0,
                               .logoHeight = 1935,
                               .logoItalic = true,
                               .logoForeColor = shell::kWindowBackground,
                               .volumeButton = "Command3",
                               .openTip = "Open File",
                               .powerTip = "Turn Wave Player Off",
                               .timeColour = kCyan,
                               .timeItalic = true,
                               .timeHeight = 375,
                               .pathColour = kCyan,
                               .pathBack = kBlack,
                               .pathPoints = 9.75,
                               .pathBold = true,
                               .hoverHints = false};

// hoverHints does more here than turn on the hover texts: createControls also goes by it to draw
// the stave of notes instead of the wave trace.
const FilePlayerLook kMidiLook{.windowName = "midi",
                               .caption = " Midi Player 2.4.0",
                               .width = 5070,
                               .height = 1635,
                               .logoCaption = "Midi Play 2.4.0",
                               .logoTop = 60,
                               .logoHeight = 2115,
                               .logoItalic = false,
                               .logoForeColor = shell::kCaptionText,
                               .volumeButton = "Command4",
                               .openTip = "Open A Wave",
                               .powerTip = "Exit Wave Player",
                               .timeColour = kRed,
                               .timeItalic = false,
                               .timeHeight = 405,
                               .pathColour = kRed,
                               .pathBack = kDark,
                               .pathPoints = 9,
                               .pathBold = false,
                               .hoverHints = true};

// Two digits for 1 to 59 and above, "00" for 0 or less.
QString part(std::int32_t v) {
  if (v >= 10) return QString::number(v);
  if (v >= 1) return "0" + QString::number(v);
  return "00";
}

// Image1: a wave's trace, or a stave of notes for the MIDI player.
QPixmap playerPicture(QSize size, bool wave) {
  QPixmap pm(size);
  pm.fill(QColor(16, 16, 20));
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const double w = size.width(), h = size.height();
  if (wave) {
    QPainterPath trace;
    // Runs up to and including x == width, so t reaches exactly 1 and the trace ends at the right
    // edge.
    for (int x = 0; x <= size.width(); ++x) {
      const double t = x / w;
      // Seven sine cycles across the width, shaped by a slower cosine and a decay that leaves
      // about a ninth of the height at the right end (exp(-2.2) is 0.11). The swing never exceeds
      // 0.38 of the height on either side of the middle, so the trace stays inside the picture.
      const double y = h / 2 + h * 0.38 * std::sin(t * 14 * M_PI) * std::exp(-2.2 * t) * std::cos(t * 3 * M_PI);
      if (x == 0) trace.moveTo(x, y);
      else trace.lineTo(x, y);
    }
    p.setPen(QPen(kCyan, 1.5));
    p.drawPath(trace);
  } else {
    p.setPen(QPen(QColor(150, 150, 150), 1));
    for (int i = 0; i < 5; ++i) p.drawLine(QPointF(4, h * (0.25 + 0.12 * i)), QPointF(w - 4, h * (0.25 + 0.12 * i)));
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    // Heights match the stave, whose lines lie at 0.25, 0.37, 0.49, 0.61 and 0.73 of the height:
    // the first three notes sit in spaces, the last two on lines. Changing the line spacing above
    // means changing these too. The stems rise 0.3, so the highest note's stem ends at 0.07, still
    // inside the picture.
    const double noteY[] = {0.67, 0.55, 0.43, 0.61, 0.37};
    for (int i = 0; i < 5; ++i) {
      const double x = w * (0.15 + 0.17 * i), y = h * noteY[i];
      p.drawEllipse(QPointF(x, y), w * 0.045, h * 0.045);
      p.fillRect(QRectF(x + w * 0.038, y - h * 0.3, 1.6, h * 0.3), kRed);
    }
  }
  return pm;
}

// Without a back colour the label keeps showing its parent behind the text. With one, auto-fill
// has to be switched on, since a plain QLabel does not paint its Window colour by itself.
void colour(QLabel* l, const QColor& text, const std::optional<QColor>& back = std::nullopt) {
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, text);
  if (back) {
    pal.setColor(QPalette::Window, *back);
    l->setAutoFillBackground(true);
  }
  l->setPalette(pal);
}

}  // namespace

// Rounds to whole seconds before splitting, so a carry reaches the minutes: 59600 ms becomes 60 s
// and shows "01:00", not "00:60". 3725500 ms becomes 3726 s, the even neighbour, then h = 1, m =
// 2, r = 6 and "1:02:06". For a negative count every piece is zero or less, so the hour is dropped
// and part() gives "00" twice.
QString MsToTime(std::int32_t ms) {
  const auto s = static_cast<std::int32_t>(platform::roundHalfEven(ms / 1000.0));
  const std::int32_t h = static_cast<std::int32_t>(std::floor(s / 3600.0));
  const std::int32_t m = static_cast<std::int32_t>(std::floor((s % 3600) / 60.0));
  const std::int32_t r = (s % 3600) % 60;
  return (h > 0 ? QString::number(h) + ":" : QString()) + part(m) + ":" + part(r);
}

// Keeps a reference to the look, not a copy, so the look must outlive the window; the two
// constants above do.
FilePlayer::FilePlayer(const FilePlayerLook& look) : Form(look.windowName), Timer1(*this), look_(look) {}


// load() has to come first, because mciWave is null until createControls has run.
void FilePlayer::SetDeviceType(const QString& type) {
  load();
  if (mciWave) mciWave->setDeviceType(type);
}

void FilePlayer::createControls(platform::FormWidget* w) {
  w->setWindowTitle(look_.caption);
  w->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  w->setClientSize(platform::twipsToPixels(look_.width), platform::twipsToPixels(look_.height));
  // Freezes the size that setClientSize has just produced, so it must come after it.
  w->setFixedSize(w->size());
  QWidget* c = w->client();

  picLogo = new shell::LogoPictureBox(c);
  picLogo->setObjectName("picLogo");
  picLogo->setFont(shell::SerifFont(8.25, true, look_.logoItalic));
  picLogo->setForeColor(shell::ToQColor(look_.logoForeColor));
  picLogo->setBackColor(shell::ToQColor(shell::kWindowBackground));
  platform::placeTwips(picLogo, 0, look_.logoTop, 255, look_.logoHeight);

  Image1 = new QLabel(c);
  Image1->setObjectName("Image1");
  platform::placeTwips(Image1, 300, 30, 1695, 1140);
  // The picture is drawn at the label's own size, so the label has to be placed first.
  Image1->setPixmap(playerPicture(Image1->size(), !look_.hoverHints));

  auto timeLabel = [&](const char* name, int left) {
    auto* l = new QLabel("00:00", c);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    l->setFont(shell::SerifFont(14.25, true, look_.timeItalic));
    colour(l, look_.timeColour, kDark);
    platform::placeTwips(l, left, 60, 825, look_.timeHeight);
    return l;
  };
  lblWave = timeLabel("lblWave", 2160);
  lblWaveSec = timeLabel("lblWaveSec", 3120);
  auto captionLabel = [&](const char* name, const char* text, int left) {
    auto* l = new QLabel(text, c);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(shell::SerifFont(9, true));
    colour(l, kCaptionGrey);
    // Centred under its time, a little wider so the caption fits.
    platform::placeTwips(l, left - 60, 500, 945, 225);
    return l;
  };
  Label3 = captionLabel("Label3", "Track Time", 2160);
  Label4 = captionLabel("Label4", "Time Pass", 3120);

  Label2 = new QLabel(c);
  Label2->setObjectName("Label2");
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setFrameShape(QFrame::Box);
  Label2->setFont(shell::SerifFont(look_.pathPoints, look_.pathBold));
  colour(Label2, look_.pathColour, look_.pathBack);
  platform::placeTwips(Label2, 2100, 780, 2835, 285);

  // A null tip leaves the button without a tooltip.
  auto button = [&](const char* name, const char* text, const char* tip, int left, int width) {
    auto* b = new QPushButton(text, c);
    b->setObjectName(name);
    if (tip) b->setToolTip(tip);
    platform::placeTwips(b, left, 1230, width, 345);
    return b;
  };
  Command1 = button("Command1", "Power", look_.powerTip, 300, 600);
  Command2 = button("Command2", "Open", look_.openTip, 915, 600);
  VolumeButton = button(look_.volumeButton, "Vol", "Volume", 1530, 480);
  QObject::connect(Command1, &QPushButton::clicked, [this] { handle([this] { Command1_Click(); }); });
  QObject::connect(Command2, &QPushButton::clicked, [this] { handle([this] { Command2_Click(); }); });
  QObject::connect(VolumeButton, &QPushButton::clicked, [this] { handle([this] { Volume_Click(); }); });

  mciWave = new platform::mci::MultimediaControl(c);
  mciWave->setObjectName("mciWave");
  platform::placeTwips(mciWave, 2040, 1230, 1560, 345);
  using MC = platform::mci::MultimediaControl;
  // The control's cancel flag is passed on by reference, so a handler could write to it. The four
  // handlers here leave it unchanged.
  QObject::connect(mciWave, &MC::PlayClick, [this](bool& cancel) { handle([this, &cancel] { mciWave_PlayClick(cancel); }); });
  QObject::connect(mciWave, &MC::PauseClick, [this](bool& cancel) { handle([this, &cancel] { mciWave_PauseClick(cancel); }); });
  QObject::connect(mciWave, &MC::StopClick, [this](bool& cancel) { handle([this, &cancel] { mciWave_StopClick(cancel); }); });
  QObject::connect(mciWave, &MC::PrevClick, [this](bool& cancel) { handle([this, &cancel] { mciWave_PrevClick(cancel); }); });
  QObject::connect(mciWave, &MC::StatusUpdate, [this] { handle([this] { mciWave_StatusUpdate(); }); });

  ucEQPro1 = new QLabel(c);
  ucEQPro1->setObjectName("ucEQPro1");
  // The width takes up what is left of the window beside the transport buttons, less a margin of
  // 75 twips: 1320 for the wave player, 1365 for the MIDI player.
  platform::placeTwips(ucEQPro1, 3630, 1230, look_.width - 3630 - 75, 345);
  ucEQPro1->setPixmap(platform::mci::equaliserPicture(ucEQPro1->size(), 8));
}

void FilePlayer::Form_Load() {
  shell::ApplyGradientRule(*this);
  if (look_.hoverHints) {
    // The rows hold pointers to the buttons, so they can be filled only once createControls has
    // made them.
    Timer1.setRows({{Command1, kBlack, kCyan, " Click Here to Exit"},
                    {Command2, kBlack, kCyan, " Click Here to\r\n  Open File Find"},
                    {VolumeButton, kBlack, kCyan, " Click Here to\r\n  Open Volume Control"}});
    Timer1.start();
  }
  // With Wait on, a command returns after it has finished, so Command2_Click can act on the result
  // of "Open" at once.
  mciWave->setWait(true);
  mciWave->setTimeFormat(0);
  mciWave->setUpdateInterval(0);
  // Replaces the "00:00" from createControls with blanks, which stay until a file has been opened.
  lblWave->clear();
  lblWaveSec->clear();
  if (!logo_) logo_ = std::make_unique<shell::cLogo>();
  logo_->setDrawingObject(picLogo);
  logo_->setCaption(look_.logoCaption);
}

void FilePlayer::Form_Resize() {
  // Without controls there is nothing to fit: picLogo is null before createControls and after
  // controlsDestroyed.
  if (!picLogo) return;
  // The logo strip takes the full client height here, overriding the logoHeight it was placed
  // with.
  picLogo->resize(picLogo->width(), widget()->clientSize().height());
  if (!logo_) logo_ = std::make_unique<shell::cLogo>();
  logo_->Draw();
}

// Closing a player brings the main window back; the cancel argument is ignored.
void FilePlayer::Form_Unload(bool&) { shell::ShowMain(); }

// The null pointers are what Form_Resize and SetDeviceType test for, so a control added to
// createControls should be cleared here too.
void FilePlayer::controlsDestroyed() {
  mciWave = nullptr;
  Command1 = Command2 = VolumeButton = nullptr;
  lblWave = lblWaveSec = Label2 = Label3 = Label4 = Image1 = ucEQPro1 = nullptr;
  picLogo = nullptr;
}

void FilePlayer::Command1_Click() { unload(); }

void FilePlayer::Command2_Click() {
  // Status updates stop before the dialog opens, and nothing in this method restarts them;
  // mciWave_PlayClick does.
  mciWave->setUpdateInterval(0);
  // The dialog belongs to frmOpenDlg, so its settings are written on each use instead of relying
  // on what was left in it.
  shell::CommonDialog& dlg = platform::form<shell::frmOpenDlg>().dlgOpenFile();
  dlg.FilterIndex = 1;
  dlg.Flags = 0;
  dlg.CancelError = true;
  dlg.FileName.clear();
  if (!dlg.ShowOpen()) return;  // cancelled: the open file and the labels stay
  mciWave->Command("Close");    // nothing open yet fails, and does not matter
  mciWave->setFileName(dlg.FileName);
  // Command gives 0 for success. Any other value is shown as an error and closes the player, and
  // the return keeps the code below from using controls that may be gone after unload().
  if (const int error = mciWave->Command("Open")) {
    shell::ShowMciError(error);
    unload();
    return;
  }
  const QString shown = platform::shownFileName(mciWave->FileName());
  widget()->setWindowTitle(shell::CaptionPrefix() + shown);
  Label2->setText(shown);
  // A path wider than the label shows its end, the file's own name, instead of being cut
  // at both ends.
  const bool fits = Label2->fontMetrics().horizontalAdvance(Label2->text()) <= Label2->contentsRect().width();
  // Set for each file, since the label would otherwise keep the alignment chosen for the previous
  // path.
  Label2->setAlignment((fits ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter);
  // Updates are off at this point, so the new file's times have to be filled in directly.
  showTimes();
}

void FilePlayer::Volume_Click() { platform::mci::StartVolumeControl(); }

// The control starts playing by itself; this only prepares the display. Time format 0 is
// milliseconds, the unit MsToTime expects, and one update a second suits labels that show whole
// seconds.
void FilePlayer::mciWave_PlayClick(bool&) {
  mciWave->setTimeFormat(0);
  mciWave->setUpdateInterval(1000);
}

void FilePlayer::mciWave_PauseClick(bool&) { mciWave->setUpdateInterval(0); }

void FilePlayer::mciWave_StopClick(bool&) {
  mciWave->setUpdateInterval(0);
  // "Seek" moves to the position held in To, so To must be set before the command is sent.
  mciWave->setTo(mciWave->Start());
  mciWave->Command("Seek");
}

void FilePlayer::mciWave_PrevClick(bool&) {
  mciWave->setUpdateInterval(0);
  mciWave->Command("Prev");
}

void FilePlayer::mciWave_StatusUpdate() { showTimes(); }

// Length and Position go to MsToTime unconverted, which holds only while the control's time format
// is milliseconds.
void FilePlayer::showTimes() {
  lblWave->setText(MsToTime(mciWave->Length()));
  lblWaveSec->setText(MsToTime(mciWave->Position()));
}

// Hands out references to constants that last as long as the program, as FilePlayer's stored
// reference requires.
const FilePlayerLook& WaveLook() { return kWaveLook; }
const FilePlayerLook& MidiLook() { return kMidiLook; }

}  // namespace waveplayer

WavePlayer::WavePlayer() : FilePlayer(waveplayer::WaveLook()) {}

midi::midi() : FilePlayer(waveplayer::MidiLook()) {}

}  // namespace tools
