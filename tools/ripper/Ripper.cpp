#include "tools/ripper/Ripper.h"

#include "platform/Fonts.h"
#include "platform/Numeric.h"
#include "platform/Services.h"
#include "shell/Gradient.h"
#include "shell/Windows.h"
#include "tools/ripper/FolderPickers.h"
#include "tools/ripper/TrackLines.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tools::ripper {

namespace {

// Both help texts are joined with a space by InitReader and shown in Text1 until a drive is
// double-clicked, when the drive's name replaces them.
const char* const kHelp1 =
    "Please select your audio CD drive from above by Double Clicking the CD drive listed above. If There is no "
    "drive listed then unfortunately your drive isn't supported.";
const char* const kHelp2 =
    "After you double click on the drive that is listed, the track list will appear on your left. check the "
    "tracks (click the box before the track number you wish to rip)then press start once and only once. cheers. "
    "tarrik";

// Where the wave files go when the window opens: the user's own folder, which is theirs
// to write, as the system drive's root was.
QString startFolder() { return QDir::homePath(); }

void blackCyan(QWidget* w) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, Qt::black);
  p.setColor(QPalette::Text, Qt::cyan);
  w->setPalette(p);
}

QLabel* label(const QString& text, QWidget* parent, const char* name) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

QPushButton* button(const QString& text, const QString& tip, QWidget* parent, const char* name) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setToolTip(tip);
  return b;
}

}  // namespace

ProgressShape::ProgressShape(const QColor& fill, QWidget* parent) : QFrame(parent), fill_(fill) {}

// The exact width is kept in width_, and rounding happens just for the pixels, so widthTwips()
// gives back what was set. The height is left as it was placed.
void ProgressShape::setWidthTwips(float twips) {
  width_ = twips;
  resize(platform::twipsToPixels(static_cast<int>(platform::roundHalfEven(twips))), height());
}

void ProgressShape::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), fill_);
  p.setPen(QPen(Qt::black, 2));
  // The pen is two pixels wide and centred on its path; pulling the rectangle in by one keeps the
  // outline inside the widget.
  p.drawRect(rect().adjusted(1, 1, -1, -1));
}

// A right press returns before the base class sees it, so the current line stays where it was.
// That matters to List1_RightMouseDown, which plays the current line and not the one under the
// pointer.
void TrackList::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::RightButton) {
    if (onRightDown) onRightDown();
    return;
  }
  QListWidget::mousePressEvent(e);
}

void TrackList::mouseReleaseEvent(QMouseEvent* e) {
  // Called for whichever button is released, so a left click that checks a line also ends up in
  // StopPlaying.
  if (onButtonUp) onButtonUp();
  QListWidget::mouseReleaseEvent(e);
}

// The beep is a replaceable function; endRun tests it first, so it may also be empty.
Ripper::Ripper() : Form("Ripper"), beep([] { QApplication::beep(); }) {}

void Ripper::createControls(platform::FormWidget* w) {
  w->setWindowTitle("CD Ripper 2.4.0");
  // Fixed single border, no maximise button.
  w->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  w->setClientSize(platform::twipsToPixels(6675), platform::twipsToPixels(5160));
  w->setFixedSize(w->size());
  w->setFont(platform::defaultControlFont());
  QWidget* c = w->client();

  Label2 = label("Audio CD drives ( select first with double click )", c, "Label2");
  platform::placeTwips(Label2, 120, 60, 6315, 255);
  List2 = new QListWidget(c);
  List2->setObjectName("List2");
  List2->setFont(platform::designFont("Small Fonts", 6));
  List2->setToolTip("Double Click on Your CD Rom");
  platform::placeTwips(List2, 120, 300, 3135, 780);

  Text1 = new QPlainTextEdit(c);
  Text1->setObjectName("Text1");
  Text1->setToolTip("Scroll Down For Help");
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1->setTabChangesFocus(true);
  platform::placeTwips(Text1, 3360, 300, 3075, 780);

  Label1 = label("CD Tracks", c, "Label1");
  platform::placeTwips(Label1, 120, 1140, 2880, 255);
  List1 = new TrackList(c);
  List1->setObjectName("List1");
  List1->setToolTip("Choose Tracks you Want Ripped");
  platform::placeTwips(List1, 120, 1380, 3135, 2175);

  Label3 = label("Write wave file on ...      Wave file name start.. .", c, "Label3");
  // Wider than the column below it: the text runs from above the drive list to the
  // window's edge.
  platform::placeTwips(Label3, 3105, 1140, 3450, 255);
  Drive1 = new DriveList(c);
  Drive1->setObjectName("Drive1");
  platform::placeTwips(Drive1, 3360, 1380, 1695, 315);
  Text2 = new QLineEdit("Track", c);
  Text2->setObjectName("Text2");
  Text2->setToolTip("The Name You Want It Called");
  platform::placeTwips(Text2, 5160, 1380, 1275, 315);
  Dir1 = new FolderList(c);
  Dir1->setObjectName("Dir1");
  platform::placeTwips(Dir1, 3360, 1755, 3075, 1800);

  Label4 = label("this track", c, "Label4");
  platform::placeTwips(Label4, 120, 3660, 960, 225);
  Shape2 = new ProgressShape(QColor(0, 0, 128), c);
  Shape2->setObjectName("Shape2");
  platform::placeTwips(Shape2, 1140, 3660, 5295, 225);
  Label5 = label("all tracks", c, "Label5");
  platform::placeTwips(Label5, 120, 3960, 960, 225);
  Shape1 = new ProgressShape(QColor(128, 0, 0), c);
  Shape1->setObjectName("Shape1");
  platform::placeTwips(Shape1, 1140, 3960, 5295, 225);
  Shape1->setWidthTwips(5295);
  Shape2->setWidthTwips(5295);

  Command1 = button("Start", "Start To Encode", c, "Command1");
  platform::placeTwips(Command1, 120, 4260, 1200, 375);
  Command2 = button("Stop", "Stop Encoding", c, "Command2");
  platform::placeTwips(Command2, 1380, 4260, 1200, 375);
  eject = button("Eject", "Eject Disk", c, "eject");
  platform::placeTwips(eject, 2640, 4260, 1200, 375);
  Close = button("Close Tray", "Close CD Tray", c, "Close");
  platform::placeTwips(Close, 3900, 4260, 1200, 375);
  Command3 = button("Power", "Exit CD Ripper", c, "Command3");
  platform::placeTwips(Command3, 5235, 4260, 1200, 375);

  for (QWidget* box : std::initializer_list<QWidget*>{List2, Text1, Text2, List1, Drive1, Dir1}) blackCyan(box);

  QObject::connect(List2, &QListWidget::itemDoubleClicked, [this] { handle([this] { List2_DblClick(); }); });
  QObject::connect(Command1, &QPushButton::clicked, [this] { handle([this] { Command1_Click(); }); });
  QObject::connect(Command2, &QPushButton::clicked, [this] { handle([this] { Command2_Click(); }); });
  QObject::connect(Command3, &QPushButton::clicked, [this] { handle([this] { Command3_Click(); }); });
  QObject::connect(eject, &QPushButton::clicked, [this] { handle([this] { eject_Click(); }); });
  QObject::connect(Close, &QPushButton::clicked, [this] { handle([this] { Close_Click(); }); });
  QObject::connect(Drive1, &DriveList::driveChanged, [this] { handle([this] { Drive1_Change(); }); });
  List1->onRightDown = [this] { handle([this] { List1_RightMouseDown(); }); };
  List1->onButtonUp = [this] { handle([this] { List1_MouseUp(); }); };

  acd_ = platform::cdreader::createReader();
  QObject::connect(acd_.get(), &platform::cdreader::CdReader::ActPosition,
                   [this](int position) { handle([&] { ACD1_ActPosition(position); }); });
  QObject::connect(acd_.get(), &platform::cdreader::CdReader::ReadComplete,
                   [this] { handle([this] { ACD1_ReadComplete(); }); });
}

void Ripper::controlsDestroyed() {
  // The reader goes with the window; a read still running is stopped.
  acd_.reset();
  // The widgets are children of the window and are not deleted here; the pointers are cleared so
  // that none outlives its control.
  List2 = nullptr;
  Text1 = nullptr;
  Drive1 = nullptr;
  Dir1 = nullptr;
  Text2 = nullptr;
  List1 = nullptr;
  Shape2 = Shape1 = nullptr;
  Label1 = Label2 = Label3 = Label4 = Label5 = nullptr;
  Command3 = Command1 = Command2 = eject = Close = nullptr;
}

void Ripper::Form_Load() {
  // After a failed setup the window is already closing, so it gets no gradient.
  if (!InitReader()) return;
  shell::ApplyGradientRule(*this);
}

bool Ripper::InitReader() {
  // Init returns 0 on success.
  if (acd_->Init() != 0) {
    platform::msgBox("Can\u00b4t initialize ASPI ! Please use a newer version of ASPI. Program abort!");
    // Without a reader there is nothing to rip; the window closes and the suite runs on.
    shell::CloseFailedTool(*this);
    return false;
  }
  // setDrive emits no driveChanged, so the folder list is set separately. It opens the start
  // folder itself, whereas a drive picked by the user opens that volume's root.
  Drive1->setDrive(startFolder());
  Dir1->setPath(startFolder());
  Text1->setPlainText(QString::fromUtf8(kHelp1) + QLatin1Char(' ') + QString::fromUtf8(kHelp2));
  List2->clear();
  // The full width must be read before the two lines below shrink the bars to nothing.
  fullBarWidth = Shape1->widthTwips();
  Shape1->setWidthTwips(0);
  Shape2->setWidthTwips(0);
  const std::int16_t drives = acd_->DriveCount();
  // The reader counts drives from 1 and the list counts rows from 0, so drive 1 sits in row 0;
  // ListTracks adds the 1 back.
  for (std::int16_t i = 1; i <= drives; ++i) List2->addItem(acd_->DriveName(i));
  acd_->SelectDrive(1);
  return true;
}

void Ripper::ListTracks() {
  const auto d = static_cast<std::int16_t>(List2->currentRow() + 1);
  acd_->SelectDrive(d);
  Text1->setPlainText(acd_->DriveName(d));
  List1->clear();
  const std::int16_t tracks = acd_->TrackCount();
  for (std::int16_t i = 1; i <= tracks; ++i) {
    auto* item = new QListWidgetItem(TrackLine(i, acd_->TrackLength(i)), List1);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  // A disc image that makes no disc, or tracks of it left out, are said once, so an
  // empty or short list is never left unexplained.
  const QStringList messages = acd_->TakeDiscMessages();
  if (!messages.isEmpty()) platform::msgBox(messages.join(QLatin1Char('\n')));
}

void Ripper::List2_DblClick() { ListTracks(); }

void Ripper::Command1_Click() {
  // The reader reads one track at a time: a press during a run, or while a stopped
  // track is still ending, does nothing.
  if (running_ || !completed) return;
  int checked = 0;
  for (int i = 0; i < List1->count(); ++i)
    if (List1->item(i)->checkState() == Qt::Checked) ++checked;
  // With no line checked there is no run at all: no beep, and trackTotal keeps its old value.
  if (checked == 0) return;
  trackTotal = static_cast<std::int16_t>(checked);
  // The counters are reset and running_ is set before startNextTrack, whose loop does nothing
  // while running_ is false.
  tracksStarted = 0;
  nextLine_ = 0;
  lineCount_ = List1->count();
  running_ = true;
  startNextTrack();
}

void Ripper::startNextTrack() {
  while (running_) {
    // Lines are looked at when the run reaches them, so a line checked meanwhile is
    // read too.
    int line = nextLine_;
    while (line < lineCount_ && line < List1->count() && List1->item(line)->checkState() != Qt::Checked) ++line;
    if (line >= lineCount_ || line >= List1->count()) return endRun();
    nextLine_ = line + 1;
    const QString file = WaveFileName(Dir1->path(), Text2->text(), line + 1);
    readingFile_ = file;
    ++tracksStarted;
    completed = false;
    if (acd_->ReadTrack(static_cast<std::int16_t>(line + 1), file) == 0) return;  // ReadComplete goes on
    // A refused track raises no event: the run goes on with the next one.
    completed = true;
    platform::msgBox("Error: can't seem to read track!");
  }
}

// Reached both when the lines run out and from Stop. It leaves completed alone, since a stopped
// track may still be ending.
void Ripper::endRun() {
  running_ = false;
  Shape1->setWidthTwips(0);
  Shape2->setWidthTwips(0);
  if (beep) beep();
}

void Ripper::ACD1_ActPosition(int position) {
  // Outside a run (a preview, a run that was stopped) the bars stay as they are.
  if (!running_ || trackTotal == 0) return;
  // position runs to 1000 for a whole track. With a full width of 5295 twips, 500 gives 2647.5.
  const float thisTrack = float(position) * fullBarWidth / 1000;
  Shape2->setWidthTwips(thisTrack);
  // The share of the current track plus the full shares of those before it. Halfway through the
  // second of two tracks this is 1323.75 + 2647.5 = 3971.25 of 5295 twips.
  Shape1->setWidthTwips(thisTrack / float(trackTotal) + float(tracksStarted - 1) * fullBarWidth / float(trackTotal));
}

void Ripper::ACD1_ReadComplete() {
  completed = true;
  // A read that failed wrote no file (an old one is kept); the user hears why.
  switch (acd_->ReadResult()) {
    case platform::cdreader::ReadDone: break;
    case platform::cdreader::WriteFailed: platform::msgBox("Error: can't write " + readingFile_ + "!"); break;
    default: platform::msgBox("Error: can't seem to read track!"); break;
  }
  if (running_) startNextTrack();
}

void Ripper::Command2_Click() {
  acd_->Stop();
  // Stop ends the whole run; the stopped track's ReadComplete then finds none.
  if (running_) endRun();
}

void Ripper::Command3_Click() { unload(); }

void Ripper::eject_Click() { acd_->Eject(); }

void Ripper::Close_Click() { acd_->CloseTray(); }

// Opens the root of the chosen volume; the folder that was open before is dropped.
void Ripper::Drive1_Change() { Dir1->setPath(Drive1->drive()); }

void Ripper::List1_RightMouseDown() { acd_->Play(static_cast<std::int16_t>(List1->currentRow() + 1), 0, -1); }

void Ripper::List1_MouseUp() { acd_->StopPlaying(); }

void Ripper::Form_Unload(bool&) {
  // The reader goes with the window, and no read of it is awaited any more.
  running_ = false;
  completed = true;
  shell::ShowMain();
}

}  // namespace tools::ripper
