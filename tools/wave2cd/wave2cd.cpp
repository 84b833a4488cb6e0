/*
 * Builds the window and passes its settings and files to a CdWriter, whose signals are shown in
 * labels and a message field. createControls makes the controls first and the writer last;
 * Form_Load then initialises the writer, and InitWriter takes the first drive with a recognised
 * driver type or leaves the choice to the user. Command2_Click hands over the rows of List2 from
 * top to bottom, so the list order is the track order. A refused file resets the writer, after
 * which InitWriter and ApplyShownOptions have to run in that order.
 */
#include "tools/wave2cd/wave2cd.h"

#include "platform/FileNames.h"
#include "platform/Fonts.h"
#include "platform/Numeric.h"
#include "platform/Services.h"
#include "shell/Windows.h"
#include "tools/wave2cd/TrackListBox.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace tools::wave2cd {

namespace {

using platform::placeTwips;

// Limits one drop, not the list: a second drop can add another hundred rows.
constexpr int kMaxDrop = 100;
// Indexed by Option_Click with the button number less 1: button 3 gives kSpeeds[2], which is 4.
constexpr int kSpeeds[] = {1, 2, 4};
// Buttons 4 to 7 in order, realtime down to Idle: button 6, normal, gives kPriorities[2], which is
// 1.
constexpr int kPriorities[] = {3, 2, 1, 0};

// Without a colour group, setColor changes the active, inactive and disabled colours alike, so
// boxes that start disabled look like the others.
void blackCyan(QWidget* w) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, Qt::black);
  p.setColor(QPalette::Text, Qt::cyan);
  w->setPalette(p);
}

QGroupBox* frame(const QString& caption, QWidget* parent, int l, int t, int w, int h) {
  auto* g = new QGroupBox(caption, parent);
  placeTwips(g, l, t, w, h);
  return g;
}

QLabel* label(const QString& text, QWidget* parent, int l, int t, int w, int h, const char* name = nullptr) {
  auto* x = new QLabel(text, parent);
  if (name) x->setObjectName(name);
  placeTwips(x, l, t, w, h);
  return x;
}

// Returns the pointer with its own type, so the result can go straight into the typed member.
template <class T>
T* control(T* c, const char* name, const QString& tip, int l, int t, int w, int h) {
  c->setObjectName(name);
  if (!tip.isEmpty()) c->setToolTip(tip);
  placeTwips(c, l, t, w, h);
  return c;
}

}  // namespace

wave2cd::wave2cd() : Form("wave2cd") {}

void wave2cd::createControls(platform::FormWidget* w) {
  w->setWindowTitle("Wave 2 CD  2.4.0");
  // Fixed single border, no maximise button.
  w->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  w->setClientSize(platform::twipsToPixels(8130), platform::twipsToPixels(4725));
  // Freezes the size just set, so it has to follow setClientSize.
  w->setFixedSize(w->size());
  w->setFont(platform::defaultControlFont());
  QWidget* c = w->client();

  QGroupBox* drop = frame("Drag\u00b4N\u00b4Drop Wave Files Here", c, 120, 60, 3840, 2535);
  List2 = control(new TrackListBox(drop), "List2", "drop wave files into this list box", 120, 240, 3600, 2175);

  QGroupBox* drives = frame("CD Drives Found", c, 120, 2640, 3840, 1485);
  List1 = control(new QListWidget(drives), "List1", "", 120, 240, 3600, 1125);
  List1->setFont(platform::designFont("Small Fonts", 6, true));
  // InitWriter enables the list when no drive is recognised, and List1_DblClick disables it again.
  List1->setEnabled(false);

  QGroupBox* detected = frame("CD Writer Detected", c, 4080, 60, 3810, 1335);
  Text1 = control(new QPlainTextEdit(detected), "Text1", "automatic selected CD writer", 120, 240, 3570, 570);
  Text1->setTabChangesFocus(true);
  Text1->setEnabled(false);
  Label1 = label("Selected Type:", detected, 120, 900, 1200, 255, "Label1");
  Text2 = control(new QLineEdit(detected), "Text2", "", 1380, 870, 735, 315);
  // This field and Command1 open when a drive is double-clicked and close once a type is accepted.
  Text2->setEnabled(false);
  Command1 = control(new QPushButton("Manual set", detected), "Command1", "", 2235, 840, 1455, 375);
  Command1->setEnabled(false);

  QGroupBox* message = frame("Message", c, 4080, 1440, 3810, 615);
  Text3 = control(new QLineEdit(message), "Text3", "", 120, 240, 3570, 285);

  QGroupBox* options = frame("Options", c, 4080, 2100, 3810, 2025);
  QGroupBox* mode = frame("write mode", options, 120, 210, 1500, 1095);
  Check2 = control(new QCheckBox("test mode", mode), "Check2", "no writing", 120, 240, 1320, 255);
  // The initial ticks agree with the values InitWriter sets: test mode on, close disc off, auto
  // eject on. Changing one side alone would make the window show a setting the writer does not
  // have.
  Check2->setChecked(true);
  Check1 = control(new QCheckBox("close disc", mode), "Check1", "after writing track, disc will be closed", 120, 510,
                   1320, 255);
  Check3 = control(new QCheckBox("auto eject", mode), "Check3", "eject disc after writing tracks", 120, 780, 1320, 255);
  Check3->setChecked(true);
  QGroupBox* status = frame("status info", options, 1710, 210, 1980, 1095);
  label("writing track:", status, 120, 240, 1200, 225);
  Label4 = label("-", status, 1350, 240, 570, 225, "Label4");
  label("percent of track:", status, 120, 510, 1200, 225);
  Label5 = label("-", status, 1350, 510, 570, 225, "Label5");
  label("fixating:", status, 120, 780, 1200, 225);
  Label7 = label("-", status, 1350, 780, 570, 225, "Label7");
  Command2 = control(new QPushButton("Write", options), "Command2", "start writing", 120, 1380, 1500, 495);
  Command2->setFont(platform::designFont("Times New Roman", 12, true));
  QGroupBox* speed = frame("write speed", options, 1710, 1335, 1980, 570);
  const QString speedTip = "selct write speed ( if possible )";
  Option1 = control(new QRadioButton("x 1", speed), "Option1", speedTip, 60, 240, 630, 255);
  Option2 = control(new QRadioButton("x 2", speed), "Option2", speedTip, 690, 240, 630, 255);
  Option3 = control(new QRadioButton("x 4", speed), "Option3", speedTip, 1320, 240, 630, 255);
  // Radio buttons exclude each other within one parent, so speed and priority each keep their own
  // choice.
  Option2->setChecked(true);

  // Below the window's bottom edge, out of sight.
  QGroupBox* detail = frame("detail information", c, 120, 4800, 7770, 1800);
  QGroupBox* version = frame("version no.", detail, 120, 240, 2400, 1095);
  const QString aspiTip = "ASPI version >= 4.57";
  Label8 = control(new QLabel("-", version), "Label8", aspiTip, 120, 240, 2160, 225);
  Label9 = control(new QLabel("-", version), "Label9", aspiTip, 120, 510, 2160, 225);
  Label10 = control(new QLabel("-", version), "Label10", aspiTip, 120, 780, 2160, 225);
  QGroupBox* priority = frame("priority", detail, 2640, 240, 2400, 1095);
  const QString priorityTip = "Set system priority";
  Option4 = control(new QRadioButton("realtime", priority), "Option4", priorityTip, 120, 240, 1080, 255);
  Option5 = control(new QRadioButton("high", priority), "Option5", priorityTip, 1200, 240, 1080, 255);
  Option6 = control(new QRadioButton("normal", priority), "Option6", priorityTip, 120, 600, 1080, 255);
  Option7 = control(new QRadioButton("Idle", priority), "Option7", priorityTip, 1200, 600, 1080, 255);
  Option6->setChecked(true);
  cacheFrame = frame("cache size", detail, 5160, 240, 2490, 615);
  HScroll1 = control(new QScrollBar(Qt::Horizontal, cacheFrame), "HScroll1", "", 120, 270, 2250, 255);
  HScroll1->setRange(1, 100);
  // Range and value are set before the signal is connected, because HScroll1_Change uses writer_,
  // which does not exist yet.
  HScroll1->setValue(1);
  frame("message", detail, 5160, 900, 2490, 780);
  // The group lies below the window's edge, out of sight: Tab would lose the focus in it.
  for (QWidget* hidden : detail->findChildren<QWidget*>()) hidden->setFocusPolicy(Qt::NoFocus);

  for (QWidget* box : std::initializer_list<QWidget*>{List2, List1, Text1, Text2, Text3}) blackCyan(box);

  QObject::connect(List1, &QListWidget::itemDoubleClicked, [this] { handle([this] { List1_DblClick(); }); });
  QObject::connect(Command1, &QPushButton::clicked, [this] { handle([this] { Command1_Click(); }); });
  QObject::connect(Command2, &QPushButton::clicked, [this] { handle([this] { Command2_Click(); }); });
  // setChecked does not send clicked, so code can set the boxes and radio buttons without a call
  // to the writer.
  QObject::connect(Check1, &QCheckBox::clicked, [this] { handle([this] { Check1_Click(); }); });
  QObject::connect(Check2, &QCheckBox::clicked, [this] { handle([this] { Check2_Click(); }); });
  QObject::connect(Check3, &QCheckBox::clicked, [this] { handle([this] { Check3_Click(); }); });
  int index = 0;
  for (QRadioButton* o : {Option1, Option2, Option3, Option4, Option5, Option6, Option7}) {
    // Each lambda needs its own copy; a reference to index would outlive this method.
    const int i = ++index;
    QObject::connect(o, &QRadioButton::clicked, [this, i] { handle([this, i] { Option_Click(i); }); });
  }
  QObject::connect(HScroll1, &QScrollBar::valueChanged, [this] { handle([this] { HScroll1_Change(); }); });
  List2->onFilesDropped = [this](const QStringList& files) { handle([&] { List2_OLEDragDrop(files); }); };
  // The result starts as false, so the list gets the key unless List2_KeyDown claims it.
  List2->onKeyDown = [this](int code, int shift) {
    bool handled = false;
    handle([&] { handled = List2_KeyDown(code, shift); });
    return handled;
  };

  using platform::cdwriter::CdWriter;
  // Created after the controls, because the handlers connected here write to them.
  writer_ = platform::cdwriter::createWriter();
  CdWriter* acd = writer_.get();
  QObject::connect(acd, &CdWriter::ActTrack, [this](int t) { handle([&] { ACDWRITE1_ActTrack(t); }); });
  QObject::connect(acd, &CdWriter::TrackPercent, [this](int p) { handle([&] { ACDWRITE1_TrackPercent(p); }); });
  QObject::connect(acd, &CdWriter::Fixating, [this] { handle([this] { ACDWRITE1_Fixating(); }); });
  QObject::connect(acd, &CdWriter::InfoMessage,
                   [this](int code, const QString& text) { handle([&] { ACDWRITE1_InfoMessage(code, text); }); });
  QObject::connect(acd, &CdWriter::Failure,
                   [this](int code, const QString& text) { handle([&] { ACDWRITE1_Failure(code, text); }); });
}

// Ownership of the writer goes to dispose. The control pointers are valid only while the window is
// loaded, and createControls sets them again.
void wave2cd::controlsDestroyed() {
  // A write in progress finishes on its own; the disc is not spoilt by closing the window.
  platform::cdwriter::CdWriter::dispose(std::move(writer_));
  List2 = nullptr;
  List1 = nullptr;
  Text1 = nullptr;
  Label1 = nullptr;
  Text2 = nullptr;
  Command1 = Command2 = nullptr;
  Text3 = nullptr;
  Check1 = Check2 = Check3 = nullptr;
  Label4 = Label5 = Label7 = Label8 = Label9 = Label10 = nullptr;
  Option1 = Option2 = Option3 = Option4 = Option5 = Option6 = Option7 = nullptr;
  HScroll1 = nullptr;
  cacheFrame = nullptr;
}

void wave2cd::Form_Load() {
  // The writer's debug log of the last run, and one an earlier version left beside the
  // program.
  QFile::remove(platform::cdwriter::debugLogPath());
  QFile::remove(platform::cdwriter::oldDebugLogPath());
  // Shows the writer's own buffer count, clamped to 1 to 100. If that changes the bar's value,
  // HScroll1_Change runs, writes it back to the writer and puts it in the frame's title.
  HScroll1->setValue(writer_->FifoBufferCount());
  writer_->setDebugLevel(120);
  // After a failure the window is already closing, so nothing more is set.
  if (!InitWriter()) return;
  // The version labels would name the pass-through layer's files; this writer reaches
  // the drives without one, so they keep "-".
  writer_->setBurnSpeed(shownSpeed());
}

// Runs at load and again after a reset. It appends to List1, so that list must be empty on entry.
// On success the three tick-box options hold fixed values, whatever the window shows; a caller
// that wants the shown ones applies them afterwards.
bool wave2cd::InitWriter() {
  Text1->clear();
  if (writer_->Init() != 0) {
    platform::msgBox("Can\u00b4t initialize ASPI ! Abort.", platform::mb::Information);
    // Without a writer there is nothing to write with; the window closes and the suite
    // runs on.
    shell::CloseFailedTool(*this);
    return false;
  }
  const std::int16_t count = writer_->GetBurnerCount();
  // Filled from index 0 upwards, so a row's number is the burner's index, which List1_DblClick
  // relies on.
  for (std::int16_t i = 1; i <= count; ++i) List1->addItem(writer_->GetBurnerDescriptionByIndex(i - 1));
  for (std::int16_t i = 1; i <= count; ++i) {
    // DetermineDriver takes no index, so the burner has to be selected before it is asked.
    writer_->SelBurnerByIndex(i - 1);
    // Types 1 to 99 count as recognised, and the first such drive ends the search. If three drives
    // answer 0, 5 and 7, the second is taken, Text2 shows 5 and the third is not asked.
    if (writer_->DetermineDriver() > 0 && writer_->DetermineDriver() < 100) {
      writer_->SelectDriver(writer_->DetermineDriver());
      Text1->setPlainText(writer_->GetBurnerDescriptionByIndex(i - 1));
      Text2->setText(QString::number(writer_->DetermineDriver()));
      break;
    }
  }
  // An empty Text1 is the sign that no drive was taken, which is why it is cleared at the top.
  // Finding no drives at all leads here too.
  if (Text1->toPlainText().isEmpty()) {
    List1->setEnabled(true);
    platform::msgBox("Please select your CD writer in the top list box left with a double click.",
                     platform::mb::Information);
  }
  writer_->setEjectAfterWrite(true);
  writer_->setFinalize(false);
  writer_->setTestMode(true);
  return true;
}

std::int16_t wave2cd::shownSpeed() const {
  if (Option1->isChecked()) return 1;
  if (Option3->isChecked()) return 4;
  return 2;
}

// Covers the tick boxes, speed and cache size, but not the process priority or the driver type.
void wave2cd::ApplyShownOptions() {
  writer_->setTestMode(Check2->isChecked());
  writer_->setFinalize(Check1->isChecked());
  writer_->setEjectAfterWrite(Check3->isChecked());
  writer_->setBurnSpeed(shownSpeed());
  writer_->setFifoBufferCount(static_cast<std::int16_t>(HScroll1->value()));
  writer_->setDebugLevel(120);
}

// First half of the manual choice: the burner is selected here, its driver type in Command1_Click.
void wave2cd::List1_DblClick() {
  const int i = List1->currentRow();
  // The current row is -1 when the list has none.
  if (i < 0) return;
  Text1->setPlainText(List1->item(i)->text());
  List1->setEnabled(false);
  writer_->SelBurnerByIndex(static_cast<std::int16_t>(i));
  Text2->setEnabled(true);
  Command1->setEnabled(true);
  platform::msgBox("Please insert your writer type and then press \"manual set\".");
}

// Accepts numbers above 0 and below 12, rounded half to even: 4 and 4.5 both select driver 4.
// After a refusal the field and the button stay enabled for another try.
void wave2cd::Command1_Click() {
  const double type = platform::valOf(Text2->text());
  if (type > 0 && type < 12) {
    writer_->SelectDriver(static_cast<std::int16_t>(platform::roundHalfEven(type)));
    Command1->setEnabled(false);
    Text2->setEnabled(false);
  } else {
    platform::msgBox("Please enter valite writer type.");
  }
}

// Adds all files before writing starts, so one refused file means that nothing is written.
void wave2cd::Command2_Click() {
  if (List2->count() == 0) {
    platform::msgBox("Please drag\u00b4n\u00b4drop some 44Khz/16bit/stereo wave files into the list box left.");
    return;
  }
  for (int i = 0; i < List2->count(); ++i) {
    // The path comes from the row's data, since its text is only the name in readable form.
    const QString path = List2->item(i)->data(Qt::UserRole).toString();
    // Zero means the file was accepted. If the third of five is refused, two have already been
    // added; row 2 becomes current, the writer is reset and the remaining files are not tried.
    if (writer_->AddAudioTrack(path, 0) == 0) continue;
    platform::msgBox(platform::shownFileName(path) + " is not a valit wave file ( 44khz,16bit,stereo )");
    List2->setCurrentRow(i);
    writer_->Reset();
    // InitWriter would otherwise append the drives a second time.
    List1->clear();
    Text1->clear();
    if (!InitWriter()) return;
    // The reset writer takes the options the window still shows, so the next write
    // is the one the user set up.
    ApplyShownOptions();
    return;
  }
  if (writer_->WriteTracks() != 0) platform::msgBox("ERROR - Can\u00b4t write audio track(s) !");
}

void wave2cd::Check1_Click() { writer_->setFinalize(Check1->isChecked()); }

void wave2cd::Check2_Click() { writer_->setTestMode(Check2->isChecked()); }

void wave2cd::Check3_Click() { writer_->setEjectAfterWrite(Check3->isChecked()); }

// An index outside 1 to 7 does nothing, which also keeps both table lookups in range.
void wave2cd::Option_Click(int index) {
  if (index >= 1 && index <= 3)
    writer_->setBurnSpeed(static_cast<std::int16_t>(kSpeeds[index - 1]));
  else if (index >= 4 && index <= 7)
    writer_->SetProcessPriority(static_cast<std::int16_t>(kPriorities[index - 4]));
}

// Runs for changes made by code as well as by the user, as valueChanged reports both.
void wave2cd::HScroll1_Change() {
  writer_->setFifoBufferCount(static_cast<std::int16_t>(HScroll1->value()));
  cacheFrame->setTitle(QStringLiteral("cache size: ") + QString::number(HScroll1->value()));
}

void wave2cd::List2_OLEDragDrop(const QStringList& files) {
  // Each row shows its name as the user reads it and keeps the name's own bytes.
  for (int i = 0; i < files.size() && i < kMaxDrop; ++i) {
    // Naming List2 as the parent appends the row and makes the list its owner, so dropped files
    // keep their order.
    auto* row = new QListWidgetItem(platform::shownFileName(files[i]), List2);
    row->setData(Qt::UserRole, files[i]);
  }
}

// Delete works with any shift state and counts as handled even when no row is selected.
bool wave2cd::List2_KeyDown(int keyCode, int shift) {
  if (keyCode == 46 || keyCode == 110) {
    const QList<QListWidgetItem*> selected = List2->selectedItems();
    // takeItem gives up ownership of the row, so it has to be deleted here.
    if (!selected.isEmpty()) delete List2->takeItem(List2->row(selected.first()));
    return true;
  }
  // Shift must be the only modifier: with Ctrl as well the state is 3, and the list handles the
  // key.
  if ((keyCode == 38 || keyCode == 40) && shift == 1) {
    const int from = List2->currentRow();
    const int to = keyCode == 38 ? from - 1 : from + 1;
    // With rows 0 to 2, Shift and Up on row 2 moves it to row 1. On row 0 the target is -1 and
    // nothing moves, yet the key still counts as handled.
    if (List2->count() > 1 && from >= 0 && to >= 0 && to < List2->count()) {
      QListWidgetItem* moved = List2->takeItem(from);
      List2->insertItem(to, moved);
      // Keeps the moved row current, so pressing the key again carries the same row further.
      List2->setCurrentRow(to);
    }
    return true;
  }
  return false;
}

// The total is the number of rows in List2 at that moment, as in "3 of 12".
void wave2cd::ACDWRITE1_ActTrack(int track) {
  Label4->setText(QString::number(track) + " of " + QString::number(List2->count()));
}

void wave2cd::ACDWRITE1_TrackPercent(int percent) { Label5->setText(QString::number(percent) + " %"); }

void wave2cd::ACDWRITE1_Fixating() { Label7->setText("True"); }

// Information and failures share Text3, so the latest of either replaces the one before.
void wave2cd::ACDWRITE1_InfoMessage(int code, const QString& text) {
  Text3->setText(QString::number(code) + ": " + text);
}

void wave2cd::ACDWRITE1_Failure(int code, const QString& text) {
  Text3->setText(QString::number(code) + ": " + text);
}

// Brings the main window back when this one closes; the cancel flag is left as it was.
void wave2cd::Form_Unload(bool&) { shell::ShowMain(); }

}  // namespace tools::wave2cd
