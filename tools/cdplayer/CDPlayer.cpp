/*
 * Builds and runs a small CD player window that drives the disc with MCI command strings. Every
 * command goes to one alias, cd: UpDate_Cds opens it on currentDrive, the transport buttons and
 * Timer1 use it, and chooseDrive and Form_Unload close it, so a drive must be closed before
 * another is opened. Form_Load finds the drives and opens the first, and Timer1 then shows the
 * position once a second. The level bars are moved by a ring of ten timers that hand on to one
 * another and have no link to the sound. Handlers rely on the pointers set in createControls,
 * which controlsDestroyed sets back to null.
 */
#include "tools/cdplayer/CDPlayer.h"

#include "platform/CdDevices.h"
#include "platform/FileNames.h"
#include "platform/Numeric.h"
#include "platform/Services.h"
#include "platform/mci/CdAudio.h"
#include "platform/mci/CommandStrings.h"
#include "platform/mci/SoundControls.h"
#include "platform/mci/TransportIcons.h"
#include "shell/ShellWindows.h"
#include "shell/Windows.h"

#include <QFileInfo>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>

namespace tools {

namespace {

using platform::mci::mciSendString;

constexpr int kReplyLength = 255;
const QColor kCyan(0, 255, 255), kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kYellow(255, 255, 0),
    kBlack(0, 0, 0), kWhite(255, 255, 255), kLightBlue(128, 128, 255);

// The step each timer of the chain adds to its bar: Timer4 adds 80 to ebar2, and so on.
constexpr std::array<int, 10> kChainStep = {40, 80, 120, 180, 240, 280, 320, 390, 480, 540};

QString send(const QString& command) { return mciSendString(command, kReplyLength); }

// The leading number of a reply, as a 16-bit integer.
std::int16_t number16(const QString& text) { return platform::wrap16(platform::intOf(text)); }

// The sign is taken off before padding and put back in front, so 7 gives 07 and -5 gives -05.
// Longer numbers are not cut: 123 stays 123.
QString twoDigits(int n) {
  const QString digits = QString::number(std::abs(n)).rightJustified(2, '0');
  return n < 0 ? "-" + digits : digits;
}

// A button caption shows an ampersand as itself.
QString buttonText(const QString& text) { return QString(text).replace('&', "&&"); }

// A drive by its path, a disc image by its file name: the folders of an image's path
// would leave no room for the name that tells the images apart.
QString driveName(const QString& root) {
  return platform::shownFileName(platform::isDiscImage(root) ? QFileInfo(root).fileName() : root);
}

// The text cut at its end where it does not fit the room, so its start still reads.
QString fitted(const QFont& font, const QString& text, int room) {
  // The room can come out negative, when a caller's own text is already wider than its label, and
  // then counts as 0.
  const QFontMetrics fm(font);
  return fm.horizontalAdvance(text) <= room ? text : fm.elidedText(text, Qt::ElideRight, std::max(0, room));
}

// The drive button's caption; a raised button's bevel takes two pixels on each side.
QString driveCaption(const QPushButton* b, const QString& root) {
  return buttonText(fitted(b->font(), driveName(root), b->width() - 4));
}

QImage backgroundPicture(QSize size) {
  QImage img(size, QImage::Format_RGB32);
  QPainter p(&img);
  QLinearGradient g(0, 0, 0, size.height());
  g.setColorAt(0, QColor(46, 52, 64));
  g.setColorAt(1, QColor(14, 16, 22));
  p.fillRect(img.rect(), g);
  // The display window behind the position and drive texts.
  p.setPen(QColor(90, 100, 120));
  p.setBrush(QColor(6, 18, 24));
  // In twips the window reaches from 300 to 5100 across and from 150 to 1050 down, which takes in
  // the text labels that createControls lays over it. Whoever moves those labels has to move this
  // as well.
  p.drawRoundedRect(QRectF(platform::twipsToPixels(300), platform::twipsToPixels(150), platform::twipsToPixels(4800),
                           platform::twipsToPixels(900)),
                    6, 6);
  return img;
}

QPixmap speakerPicture(QSize size) {
  QPixmap pm(size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const double w = size.width(), h = size.height();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(220, 220, 200));
  QPolygonF body;
  body << QPointF(w * 0.15, h * 0.38) << QPointF(w * 0.32, h * 0.38) << QPointF(w * 0.52, h * 0.18)
       << QPointF(w * 0.52, h * 0.82) << QPointF(w * 0.32, h * 0.62) << QPointF(w * 0.15, h * 0.62);
  p.drawPolygon(body);
  p.setPen(QPen(QColor(220, 220, 200), std::max(1.5, w / 16)));
  p.setBrush(Qt::NoBrush);
  for (int i = 1; i <= 2; ++i) {
    // The sizes follow the width: for a picture 32 pixels wide the two arcs have radii of about
    // 4.5 and 9 pixels around a centre at 17.6.
    const double r = w * 0.14 * i;
    // Qt counts arc angles in sixteenths of a degree from three o'clock, so each arc runs from -50
    // to +50 degrees and opens to the right.
    p.drawArc(QRectF(w * 0.55 - r, h / 2 - r, 2 * r, 2 * r), -50 * 16, 100 * 16);
  }
  return pm;
}

QColor buttonFace() { return shell::ToQColor(shell::kButtonFace); }

}  // namespace

namespace cdplayer {

// The left and top are kept because setHeightTwips places the whole bar anew each time. With the
// top fixed, a bar grows downwards.
LevelBar::LevelBar(int left, int top, QWidget* parent) : QLabel(parent), left_(left), top_(top) {
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0, 220, 90));
  setPalette(pal);
  setHeightTwips(540);
}

// height_ keeps the value asked for in twips, so ChainTimer can add to it without losing what
// rounding to pixels takes away: setBars(1) asks for a fifteenth of a pixel. The width of 15 twips
// is one pixel.
void LevelBar::setHeightTwips(int twips) {
  height_ = twips;
  platform::placeTwips(this, left_, top_, 15, std::max(0, twips));
}

}  // namespace cdplayer

using platform::ClickPicture;
using cdplayer::LevelBar;

CDPlayer::CDPlayer() : Form("CDPlayer"), Timer2(*this) {
  Timer1.onTimer = [this] { handle([this] { Timer1_Timer(); }); };
  // The timers are numbered 3 to 12 and stored at 0 to 9, hence the n - 3 here and in ChainTimer.
  // n is captured by value, as the loop variable is gone when a timer fires.
  for (int n = 3; n <= 12; ++n) chain[std::size_t(n - 3)].onTimer = [this, n] { handle([this, n] { ChainTimer(n); }); };
  for (platform::Timer& t : chain) t.setInterval(100);
}

void CDPlayer::createControls(platform::FormWidget* w) {
  w->setWindowTitle(kCaption);
  w->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  // 30 twips wider than the design's 7245: the logo strip stands at 7020 and is 255 wide,
  // so at 7245 its last two pixel columns would be cut off.
  w->setClientSize(platform::twipsToPixels(7275), platform::twipsToPixels(1815));
  w->setFixedSize(w->size());
  w->setFont(shell::SerifFont(12, true));
  QWidget* c = w->client();

  QPainter(&canvas()).drawImage(0, 0, backgroundPicture(canvas().size()));

  // Made before the bars because Qt stacks later siblings on top; made after them, this dark panel
  // would hide them.
  Image3 = new QLabel(c);
  Image3->setObjectName("Image3");
  Image3->setToolTip("Spectrum anilizer");
  Image3->setAutoFillBackground(true);
  QPalette dark = Image3->palette();
  dark.setColor(QPalette::Window, QColor(8, 10, 14));
  Image3->setPalette(dark);
  platform::placeTwips(Image3, 30, 1110, 1290, 615);
  for (int i = 0; i < 10; ++i) {
    ebar[std::size_t(i)] = new LevelBar(120 * (i + 1), 1140, c);
    ebar[std::size_t(i)]->setObjectName(QString("ebar%1").arg(i + 1));
  }

  // Stays hidden until Detect_CDs gives it a drive. It is also the pattern for the others, which
  // take their size, font and place from the button before them.
  auto* first = new QPushButton(c);
  first->setObjectName("CD");
  first->setFont(shell::SerifFont(8.25, true));
  platform::placeTwips(first, 2010, 1110, 615, 255);
  first->hide();
  QObject::connect(first, &QPushButton::clicked, [this] { handle([this] { CD_Click(0); }); });
  CD = {first};

  Command1 = new QPushButton("Power", c);
  Command1->setObjectName("Command1");
  Command1->setFont(first->font());
  platform::placeTwips(Command1, 1350, 1110, 615, 255);
  QObject::connect(Command1, &QPushButton::clicked, [this] { handle([this] { Command1_Click(); }); });

  // button is a reference to the member pointer, so the loop below fills in back, play and the
  // rest themselves.
  struct Picture {
    QPushButton*& button;
    const char* name;
    platform::mci::Glyph glyph;
    int left;
    void (CDPlayer::*click)();
  };
  using platform::mci::Glyph;
  const Picture pictures[] = {{back, "back", Glyph::Previous, 1380, &CDPlayer::back_Click},
                              {play, "play", Glyph::Play, 1830, &CDPlayer::play_Click},
                              {nexttrack, "nexttrack", Glyph::Next, 2280, &CDPlayer::nexttrack_Click},
                              {pause, "pause", Glyph::Pause, 2730, &CDPlayer::pause_Click},
                              {stopPlay, "stopPlay", Glyph::Stop, 3180, &CDPlayer::stopPlay_Click},
                              {eject, "eject", Glyph::Eject, 3630, &CDPlayer::eject_Click}};
  for (const Picture& pic : pictures) {
    pic.button = new QPushButton(c);
    pic.button->setObjectName(pic.name);
    pic.button->setIcon(platform::mci::transportIcon(pic.glyph, QSize(14, 12), QColor(230, 230, 230)));
    pic.button->setFlat(true);
    pic.button->setAutoFillBackground(true);
    QPalette pal = pic.button->palette();
    pal.setColor(QPalette::Button, QColor(40, 44, 56));
    pic.button->setPalette(pal);
    platform::placeTwips(pic.button, pic.left, 1440, 465, 285);
    // Copied because the table ends with this method, while the connected lambda lives as long as
    // the button.
    const auto click = pic.click;
    QObject::connect(pic.button, &QPushButton::clicked, [this, click] { handle([this, click] { (this->*click)(); }); });
  }

  Label1 = new QPushButton(QString::fromUtf8("\u00bf"), c);
  Label1->setObjectName("Label1");
  platform::placeTwips(Label1, 6060, 1260, 225, 375);
  QObject::connect(Label1, &QPushButton::clicked, [this] { handle([this] { Label1_Click(); }); });

  Image1 = new ClickPicture(c);
  Image1->setObjectName("Image1");
  Image1->setToolTip("Show Volume Control");
  Image1->setCursor(Qt::PointingHandCursor);
  // Placed before the picture is drawn, since the picture is made to the label's size.
  platform::placeTwips(Image1, 6450, 1200, 480, 480);
  Image1->setPixmap(speakerPicture(Image1->size()));
  QObject::connect(Image1, &ClickPicture::clicked, [this] { handle([this] { Image1_Click(); }); });

  ucEQPro1 = new QLabel(c);
  ucEQPro1->setObjectName("ucEQPro1");
  ucEQPro1->setToolTip("Adjust Sound");
  platform::placeTwips(ucEQPro1, 4110, 1080, 1695, 450);
  ucEQPro1->setPixmap(platform::mci::equaliserPicture(ucEQPro1->size(), 10));

  lblIndicator = new QLabel(c);
  lblIndicator->setObjectName("lblIndicator");
  lblIndicator->setAutoFillBackground(true);
  platform::placeTwips(lblIndicator, 4140, 1650, 615, 135);
  setLamp(buttonFace());

  Label2 = new QLabel("Current CD Drive = ", c);
  Label2->setObjectName("Label2");
  QPalette olive = Label2->palette();
  olive.setColor(QPalette::WindowText, QColor(192, 192, 0));
  Label2->setPalette(olive);
  platform::placeTwips(Label2, 360, 510, 4425, 255);

  struct Display {
    QLabel*& label;
    const char* name;
    const char* tip;
    int left, top, width;
  };
  const Display displays[] = {{Label3, "Label3", "Total Tracks", 1080, 210, 3915},
                              {lblTrack, "lblTrack", "Current Track", 2850, 210, 255},
                              {tt, "tt", "Time OF Track", 4470, 210, 495},
                              {tracktime, "tracktime", "Track Time Left", 1950, 690, 2505},
                              {timeWindow, "timeWindow", "CD'S TOTAL TIME", 390, 720, 1605}};
  for (const Display& d : displays) {
    d.label = new QLabel(c);
    d.label->setObjectName(d.name);
    d.label->setToolTip(d.tip);
    d.label->setFont(shell::SerifFont(9.75, true));
    QPalette pal = d.label->palette();
    pal.setColor(QPalette::WindowText, kCyan);
    d.label->setPalette(pal);
    platform::placeTwips(d.label, d.left, d.top, d.width, 255);
  }

  // Designed 2325 twips high, more than the window's 1815; Form_Resize brings it to the height of
  // the client area.
  picLogo = new shell::LogoPictureBox(c);
  picLogo->setObjectName("picLogo");
  picLogo->setFont(shell::SerifFont(9.75, true));
  picLogo->setForeColor(shell::ToQColor(shell::kCaptionText));
  picLogo->setBackColor(shell::ToQColor(shell::kWindowBackground));
  platform::placeTwips(picLogo, 7020, 0, 255, 2325);

  // Designed enabled: the position display runs from the load on.
  Timer1.setInterval(1000);
  Timer1.setEnabled(true);
}

void CDPlayer::Form_Load() {
  setBars(100);
  Timer2.setRows({{Command1, kBlack, kRed, " Click To\r\n  Turn CDPlayer OFF"},
                  {play, kGreen, kBlue, " Click To Play Or To Resume from Pause!"},
                  {back, kWhite, kBlue, " Click(s) To Back Up Tracks"},
                  {nexttrack, kLightBlue, kBlack, " Click(s) To Advance Tracks"},
                  {pause, kYellow, kBlack, " Click To Pause Play"},
                  {stopPlay, kRed, kWhite, " Click To Stop Play"},
                  {eject, kBlack, kCyan, " Click To Eject CD"},
                  {CD[0], kBlue, kYellow, " Click Your Desired Drive"},
                  {Label1, kLightBlue, kWhite, " Click For CD Settings"}});
  Timer2.start();
  Detect_CDs();
  if (!logo_) logo_ = std::make_unique<shell::cLogo>();
  logo_->setDrawingObject(picLogo);
  logo_->setCaption(kCaption);
}

void CDPlayer::Form_Resize() {
  // Setting the client size in createControls can raise a resize before the logo strip exists.
  if (!picLogo) return;
  picLogo->resize(picLogo->width(), widget()->clientSize().height());
  if (!logo_) logo_ = std::make_unique<shell::cLogo>();
  logo_->Draw();
}

void CDPlayer::Detect_CDs() {
  // The drives come from the CD layer, which lists only CD drives, so no list is too
  // long to hold and every drive found gets its button.
  QStringList roots = platform::mci::cdAudioBackend().drives();
  // An empty root would be taken for no drive at all, because the tests on CD[0] read an empty
  // root property as a button still free.
  roots.removeAll(QString());
  // Buttons go on to the right as far as the logo strip; when there are more drives than
  // places, the last place holds a button with a menu of the drives left over.
  const int places = std::max(1, (picLogo->x() - CD[0]->x()) / CD[0]->width());
  // Counts the buttons added at run time; the first button and the menu button are not in it.
  driveButtons = 0;
  for (const QString& root : roots) {
    // The first root found takes the designed button and becomes the current drive, which is
    // opened after the loop. The others only get their buttons.
    if (CD[0]->property("root").toString().isEmpty()) {
      CD[0]->setProperty("root", root);
      CD[0]->setText(driveCaption(CD[0], root));
      CD[0]->show();
      currentDrive = root;
      continue;
    }
    QPushButton* previous = CD.back();
    const QRect place(previous->x() + previous->width(), previous->y(), previous->width(), previous->height());
    if (roots.size() > places && int(CD.size()) >= places - 1) {
      addToMoreDrives(root, place);
      continue;
    }
    driveButtons = platform::wrap16(driveButtons + 1);
    auto* b = new QPushButton(previous->parentWidget());
    b->setObjectName("CD");
    b->setFont(previous->font());
    b->setProperty("root", root);
    b->setGeometry(place);
    b->setText(driveCaption(b, root));
    // Taken before the push_back, so it is the position the new button is about to get in CD,
    // where CD_Click looks up its root.
    const int index = int(CD.size());
    QObject::connect(b, &QPushButton::clicked, [this, index] { handle([this, index] { CD_Click(index); }); });
    b->show();
    // Drive buttons made at run time follow the ones before them, not the window's end.
    QWidget::setTabOrder(previous, b);
    CD.push_back(b);
  }
  if (!CD[0]->property("root").toString().isEmpty()) {
    UpDate_Cds();
    return;
  }
  platform::services().messageBox->show("No Audio CDs were detected", int(platform::mb::OKOnly) | platform::mb::Information,
                                        QString());
  // Without a drive there is nothing to play; the window closes and the suite runs on.
  shell::CloseFailedTool(*this);
}

// The first call makes the button and its menu, later calls only add an entry. The button is kept
// out of CD, so CD stops growing and Detect_CDs goes on sending the remaining drives here.
void CDPlayer::addToMoreDrives(const QString& root, const QRect& place) {
  if (!moreDrives) {
    moreDrives = new QPushButton(kMoreDrives, CD[0]->parentWidget());
    moreDrives->setObjectName("moreDrives");
    moreDrives->setFont(CD[0]->font());
    moreDrives->setGeometry(place);
    auto* menu = new QMenu(moreDrives);
    menu->setFont(CD[0]->font());
    QObject::connect(moreDrives, &QPushButton::clicked, [this, menu] {
      menu->popup(moreDrives->mapToGlobal(QPoint(0, moreDrives->height())));
    });
    moreDrives->show();
    QWidget::setTabOrder(CD.back(), moreDrives);
  }
  auto* menu = moreDrives->findChild<QMenu*>();
  QAction* a = menu->addAction(buttonText(driveName(root)));
  // root is captured by value because the entry is chosen long after the list in Detect_CDs is
  // gone.
  QObject::connect(a, &QAction::triggered, [this, root] { handle([this, root] { chooseDrive(root); }); });
}

void CDPlayer::UpDate_Cds() {
  // A drive or image path with a blank in it would read as several words of the command.
  const bool blanks = currentDrive.contains(QRegularExpression("\\s"));
  send("open  " + (blanks ? '"' + currentDrive + '"' : currentDrive) + " type cdaudio alias cd wait shareable");
  // With tmsf a plain number in a play or seek command is a track, as stepTrack and the stop
  // button need, and positions read track:minute:second:frame, as Timer1_Timer needs. MCI holds
  // the format for the opened device, so it is set again after each open.
  send("set cd time format tmsf");
  const QString prefix = "Current CD Drive = ";
  // Only the name is shortened: its room is the label's width less that of the prefix, so the
  // prefix stays whole however long the path.
  const int room = Label2->contentsRect().width() - QFontMetrics(Label2->font()).horizontalAdvance(prefix);
  Label2->setText(prefix + fitted(Label2->font(), driveName(currentDrive), room));
}

void CDPlayer::CD_Click(int index) {
  if (index < 0 || index >= int(CD.size())) return;
  chooseDrive(CD[std::size_t(index)]->property("root").toString());
}

// The alias can stand for one open device at a time, so the old drive is closed before UpDate_Cds
// opens the new one under the same name. currentDrive must be set by then, as UpDate_Cds reads the
// drive from it.
void CDPlayer::chooseDrive(const QString& root) {
  send("stop cd");
  send("close cd");
  currentDrive = root;
  UpDate_Cds();
}

void CDPlayer::Command1_Click() {
  // Only hidden: the disc plays on.
  hide();
  shell::ShowMain();
}

void CDPlayer::play_Click() {
  if (!chain[0].enabled()) chain[0].setEnabled(true);
  // Without a start position MCI plays on from where the disc stands, so the same command starts a
  // stopped disc and resumes a paused one.
  send("play cd");
  setLamp(kRed);
  emptyTrackLabels();
}

void CDPlayer::pause_Click() {
  // The timers have to stop as well; with one still enabled, its next tick would go on moving the
  // bars just set level.
  stopChain();
  setBars(10);
  send("pause cd wait");
  setLamp(kYellow);
}

void CDPlayer::stopPlay_Click() {
  stopChain();
  setBars(1);
  send("stop cd wait");
  // Back to track 1, so the next play starts at the beginning; this is what sets stop apart from
  // pause. The wait makes each command finish before the next is sent.
  send("seek cd to 1 wait");
  setLamp(kBlue);
}

void CDPlayer::eject_Click() {
  stopChain();
  setBars(10);
  // doorOpen records what this button did last, starting the opposite move on the next click; the
  // drive itself is not asked.
  if (!doorOpen) {
    send("set cd door open wait");
    doorOpen = true;
    setLamp(kGreen);
  } else {
    send("set cd door closed wait");
    doorOpen = false;
    setLamp(kBlack);
  }
}

void CDPlayer::nexttrack_Click() { stepTrack(+1); }

void CDPlayer::back_Click() { stepTrack(-1); }

// Steps round the disc: with 12 tracks, next goes from 12 to 1 and back goes from 1 to 12. On a
// disc with one track both lead to track 1.
void CDPlayer::stepTrack(int direction) {
  const std::int16_t n = number16(send("status cd current track"));
  const std::int16_t count = number16(send("status cd number of tracks wait"));
  const bool playing = send("status cd mode").left(7) == "playing";
  // Without a disc (or a drive that is not ready) the replies are no track numbers.
  if (count < 1 || n < 1 || n > count) return;
  int target = 0;
  if (direction > 0) target = n == count ? 1 : n + 1;
  else target = n == 1 ? count : n - 1;
  // A playing disc plays on from the new track, while a stopped or paused one is only moved there
  // and stays silent.
  send((playing ? "play cd from " : "seek cd to ") + QString::number(target));
  if (direction > 0) emptyTrackLabels();
}

void CDPlayer::Image1_Click() { platform::mci::StartVolumeControl(); }

void CDPlayer::Label1_Click() { platform::mci::StartSoundSettings(); }

void CDPlayer::Timer1_Timer() {
  // The timer belongs to the player, not to the window's controls, so a tick is ignored while
  // there is no label.
  if (!Label3) return;
  if (send("status cd media present").left(4) != "true") {
    Label3->setText(QString());
    return;
  }
  const QString reply = send("status cd position");
  // The reply has two digits at 0, 3 and 6, with a separator between them: 05:03:27:10 gives track
  // 5, 3 minutes and 27 seconds, shown as [05] 03:27. The frames at the end are left out.
  const std::int16_t track = number16(reply.mid(0, 2));
  const std::int16_t minutes = number16(reply.mid(3, 2));
  const std::int16_t seconds = number16(reply.mid(6, 2));
  Label3->setText("[" + twoDigits(track) + "] " + twoDigits(minutes) + ":" + twoDigits(seconds));
}

// One step of the ring. The first timer sets all bars to 15 twips and each then adds its own step
// to one bar, so a round ends with the first at 15 + 40 = 55 and the last at 15 + 540 = 555. From
// the top at 1140 that reaches 1695, still inside the dark panel, which ends at 1725.
void CDPlayer::ChainTimer(int n) {
  if (n < 3 || n > 12 || !ebar[0]) return;
  const std::size_t k = std::size_t(n - 3);
  if (n == 3) setBars(15);
  ebar[k]->setHeightTwips(ebar[k]->heightTwips() + kChainStep[k]);
  // Each timer turns itself off and the next one on, so it fires once a round; the remainder leads
  // from the last, index 9, back to index 0.
  chain[k].setEnabled(false);
  chain[(k + 1) % chain.size()].setEnabled(true);
}

void CDPlayer::Form_Unload(bool&) {
  // The order matters: the disc is stopped and wound back while the alias is still open, as
  // nothing can be sent to cd after the close.
  send("stop cd wait");
  send("seek cd to 1 wait");
  // Freed here, so the next load opens the first drive found afresh rather than finding
  // the alias still held by the drive chosen before.
  send("close cd");
  stopChain();
  setBars(1);
  widget()->hide();
  shell::ShowMain();
}

void CDPlayer::controlsDestroyed() {
  // The timers outlive the controls, so they are stopped before the pointers are cleared. The null
  // values are what Form_Resize, Timer1_Timer, ChainTimer, setBars and indicatorColour test for,
  // and a null moreDrives makes the next load build a new menu button.
  Timer1.setEnabled(false);
  stopChain();
  CD.clear();
  moreDrives = nullptr;
  Command1 = back = play = nexttrack = pause = stopPlay = eject = Label1 = nullptr;
  Image1 = nullptr;
  lblIndicator = Label2 = Label3 = lblTrack = tt = tracktime = timeWindow = Image3 = ucEQPro1 = nullptr;
  ebar.fill(nullptr);
  picLogo = nullptr;
}

QColor CDPlayer::indicatorColour() const {
  // Without a window the result is an invalid QColor, not some default colour of the lamp.
  return lblIndicator ? lblIndicator->palette().color(QPalette::Window) : QColor();
}

void CDPlayer::stopChain() {
  // Which timer has its turn is not recorded, so all ten are turned off.
  for (platform::Timer& t : chain) t.setEnabled(false);
}

void CDPlayer::setBars(int twips) {
  for (LevelBar* b : ebar)
    if (b) b->setHeightTwips(twips);
}

// The lamp tells which command was sent last: red for play, yellow for pause, blue for stop, green
// for door open and black for door closed. Track steps leave it as it is. Unlike setBars it needs
// its control to exist, so it may be called only while the window does.
void CDPlayer::setLamp(const QColor& colour) {
  QPalette pal = lblIndicator->palette();
  pal.setColor(QPalette::Window, colour);
  lblIndicator->setPalette(pal);
}

void CDPlayer::emptyTrackLabels() {
  lblTrack->clear();
  tracktime->clear();
  tt->clear();
}

}  // namespace tools
