/*
 * Shows the stream figures of an MP3 file and lets its tag be edited, with the information control
 * as the holder of the tag. Open fills the boxes, and a tag box whose text changes, typed or set
 * by code, sends it straight to the control through its change handler. The write and delete
 * buttons therefore pass no text: they act on what the control has by then. The control and the
 * dialog live from createControls to controlsDestroyed, and the handlers use them without a null
 * test, so none may run outside that span.
 */
#include "tools/mp3info/Mp3info.h"

#include "platform/Numeric.h"
#include "shell/Gradient.h"
#include "shell/Windows.h"
#include "tools/common/ToolControls.h"

#include <cmath>
#include <limits>
#include <optional>

namespace tools {

using namespace mp3ui;

namespace {

QString truthText(bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); }

// Sets a box's text; only a real change fires its change handler.
void setText(QLineEdit* box, const QString& text) {
  // Skipping an equal text also keeps the box's cursor, selection and undo history, which
  // QLineEdit::setText resets.
  if (box->text() != text) box->setText(text);
}

// The year box's text as a 16-bit integer; nullopt for text that is none (empty while
// the user retypes it, letters, a number out of range), which leaves the control's
// year as it was.
std::optional<std::int16_t> yearOf(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  const long long whole = platform::roundHalfEven(v);
  // The range is checked before the cast: 40000 is turned down here, while the bare cast would
  // make it -25536.
  if (whole < std::numeric_limits<std::int16_t>::min() || whole > std::numeric_limits<std::int16_t>::max())
    return std::nullopt;
  return static_cast<std::int16_t>(whole);
}

}  // namespace

Mp3info::Mp3info() : Form("Mp3info") {}

Mp3info::~Mp3info() = default;

void Mp3info::createControls(platform::FormWidget* w) {
  QWidget* c = fixedWindow(w, "RI3 Rev Ov 2.4.0", 5340, 3525);

  // box points to the form's own pointer member, so the loops below can store each new text box in
  // it.
  struct Row {
    QLineEdit** box;
    const char* name;
    const char* caption;
  };
  const Row left[] = {{&Text8, "Text8", "Filename :"}, {&Text9, "Text9", "Artist :"},
                      {&Text10, "Text10", "Title :"},  {&Text11, "Text11", "Album :"},
                      {&Text12, "Text12", "Comment :"}, {&Text13, "Text13", "Genre :"},
                      {&Text14, "Text14", "Year :"}};
  for (int i = 0; i < 7; ++i) {
    const int top = 180 + i * 425;
    label(c, QString("Label%1").arg(i + 1), left[i].caption, 15, top + 30, 825, 255);
    // The file name leaves room for its "File.." button.
    *left[i].box = textBox(c, left[i].name, "", 840, top, i == 0 ? 2055 : 2460, 315);
  }
  const Row right[] = {{&Text1, "Text1", "Layer :"},      {&Text2, "Text2", "Freq :"},
                       {&Text7, "Text7", "BitRate :"},    {&Text3, "Text3", "Original :"},
                       {&Text4, "Text4", "Copyright :"},  {&Text5, "Text5", "ErrProtect :"},
                       {&Text6, "Text6", "Emphasis :"}};
  // Numbering goes on from the left column, so these labels are Label8 to Label14.
  for (int i = 0; i < 7; ++i) {
    const int top = 180 + i * 420;
    label(c, QString("Label%1").arg(i + 8), right[i].caption, 3360, top + 30, 945, 255);
    *right[i].box = textBox(c, right[i].name, "", 4320, top, 975, 315);
  }
  // The limit counts characters. The hint has 11, so it fits uncut, and it stays until an open or
  // an edit replaces it.
  Text13->setMaxLength(15);
  Text13->setText("1-15 ONLY!!");

  FileOpen = button(c, "FileOpen", "File..", 2925, 165, 420, 345);
  Command1 = button(c, "Command1", "Open", 60, 3240, 1230, 285);
  Command2 = button(c, "Command2", "SetTag", 1380, 3240, 1230, 285);
  Command4 = button(c, "Command4", "Del Tag", 2700, 3240, 1230, 285);
  Command3 = button(c, "Command3", "Set For Next", 4020, 3240, 1230, 285);

  CommonDialog1 = std::make_unique<shell::CommonDialog>();
  Mp3Info1 = platform::mp3info::makeInfoControl();
  // A bit rate counted after the open replaces the first frame's.
  Mp3Info1->setOnMeasured([this] { setText(Text7, QString::number(Mp3Info1->bitRate())); });

  on(*this, FileOpen, &QPushButton::clicked, [this] { FileOpen_Click(); });
  on(*this, Command1, &QPushButton::clicked, [this] { Command1_Click(); });
  on(*this, Command2, &QPushButton::clicked, [this] { Command2_Click(); });
  on(*this, Command4, &QPushButton::clicked, [this] { Command4_Click(); });
  on(*this, Command3, &QPushButton::clicked, [this] { Command3_Click(); });
  // Connected after the design texts are in place, which fire nothing.
  on(*this, Text9, &QLineEdit::textChanged, [this] { Text9_Change(); });
  on(*this, Text10, &QLineEdit::textChanged, [this] { Text10_Change(); });
  on(*this, Text11, &QLineEdit::textChanged, [this] { Text11_Change(); });
  on(*this, Text12, &QLineEdit::textChanged, [this] { Text12_Change(); });
  on(*this, Text13, &QLineEdit::textChanged, [this] { Text13_Change(); });
  on(*this, Text14, &QLineEdit::textChanged, [this] { Text14_Change(); });
}

void Mp3info::controlsDestroyed() {
  // The control goes with the window, and with it any edit not yet written.
  Mp3Info1.reset();
  CommonDialog1.reset();
  // The control is already gone here, so its measured callback, which writes into Text7, cannot
  // meet a null pointer.
  Text1 = Text2 = Text3 = Text4 = Text5 = Text6 = Text7 = nullptr;
  Text8 = Text9 = Text10 = Text11 = Text12 = Text13 = Text14 = nullptr;
  FileOpen = Command1 = Command2 = Command4 = Command3 = nullptr;
}

void Mp3info::Form_Load() { shell::ApplyGradientRule(*this); }

// The cancel argument is left untouched, so edits not yet written do not hold the window open.
void Mp3info::Form_Unload(bool&) {
  hide();
  shell::ShowMain();
}

void Mp3info::FileOpen_Click() {
  // A cancelled dialog leaves the name box as it was. A chosen file is only named here; Open reads
  // it.
  if (!showMp3Open(*CommonDialog1)) return;
  setFileNameText(Text8, CommonDialog1->FileName);
}

void Mp3info::Command1_Click() {
  platform::mp3info::Mp3InfoControl& m = *Mp3Info1;
  if (m.open(fileNameText(Text8)) == 0) {
    setText(Text1, m.layer());
    setText(Text2, QString::number(m.frequency()));
    setText(Text3, truthText(m.original()));
    setText(Text4, truthText(m.copyright()));
    setText(Text5, truthText(m.errorProtection()));
    setText(Text6, QString::number(m.emphasis()));
    setText(Text7, QString::number(m.bitRate()));
  } else {
    // The control holds no file now: the last file's figures would pass for this one's.
    for (QLineEdit* box : {Text1, Text2, Text3, Text4, Text5, Text6, Text7}) setText(box, "");
  }
  // Each box that changes writes its text back to the control.
  if (m.tagPresent()) {
    // All six values are read before a box is set, because the first setText can already call a
    // setter on the control. The reads thus do not depend on what the setters do.
    const QString artist = m.artist(), title = m.title(), album = m.album(), comment = m.comment();
    const QString genre = QString::number(m.genre()), year = QString::number(m.year());
    setText(Text9, artist);
    setText(Text10, title);
    setText(Text11, album);
    setText(Text12, comment);
    setText(Text13, genre);
    setText(Text14, year);
  } else {
    // Placeholders for a file without a tag. A box that changes hands its placeholder to the
    // control just like typed text.
    for (QLineEdit* box : {Text9, Text10, Text11, Text12}) setText(box, "unknown");
    setText(Text13, "0");
    setText(Text14, "1998");
  }
}

// With "19x" in the year box, the control still has the last year that could be read, and that is
// the one it works with here.
void Mp3info::Command2_Click() { Mp3Info1->writeTag(); }

// The boxes are not refreshed, so they go on showing the texts of the deleted tag.
void Mp3info::Command4_Click() { Mp3Info1->deleteTag(); }

void Mp3info::Command3_Click() {
  // This comes before the clearing, since emptying Text9 to Text12 fires their handlers, which
  // hand the control empty strings. Genre and year are not cleared and keep their texts.
  Mp3Info1->setForNext();
  for (QLineEdit* box : {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10, Text11, Text12})
    setText(box, "");
}

void Mp3info::Text9_Change() { Mp3Info1->setArtist(Text9->text()); }
void Mp3info::Text10_Change() { Mp3Info1->setTitle(Text10->text()); }
void Mp3info::Text11_Change() { Mp3Info1->setAlbum(Text11->text()); }
void Mp3info::Text12_Change() { Mp3Info1->setComment(Text12->text()); }
void Mp3info::Text13_Change() { Mp3Info1->setGenre(Text13->text()); }

void Mp3info::Text14_Change() {
  // Typing 1998 into an empty box sends 1, 19, 199 and 1998 in turn, as each is a valid number.
  if (const std::optional<std::int16_t> year = yearOf(Text14->text())) Mp3Info1->setYear(*year);
}

}  // namespace tools
