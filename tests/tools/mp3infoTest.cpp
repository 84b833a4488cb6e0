// The MP3 tag editor over the information control, on MP3 files encoded for each test.
#include "platform/Mp3Fixtures.h"
#include "platform/TagFiles.h"
#include "platform/mp3info/Id3v1.h"
#include "shell/Windows.h"
#include "support/FakeServices.h"
#include "tools/common/RegisterMp3Windows.h"
#include "tools/mp3info/Mp3info.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace platform::mp3info;
using testing_support::fakes;
using testing_support::inProgramFolder;
using tools::Mp3info;

namespace {

// Drives the tag editor window through its boxes and buttons and checks the outcome in three
// places: the box texts, the values held by the control Mp3Info1, and the bytes of the file.
// Command1 opens the path in Text8 and fills the boxes, an edit in a tag box goes to the control
// at once, and Command2 writes the control's values into the open file. Command3 empties boxes for
// the next tag and Command4 takes the tag off the file. One tone is encoded for the whole suite
// and copied afresh for each test, so a test may rewrite its files freely.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class TagEditor : public ::testing::Test {
 protected:
  // Runs once, before any fixture object exists, so the folder has to be static. Encoding is done
  // here and not in SetUp, which merely copies the result.
  static void SetUpTestSuite() {
    folder_ = new QTemporaryDir;
    ASSERT_TRUE(mp3_fixtures::writeToneMp3(folder_->filePath("tone.mp3"), 44100));
  }
  static void TearDownTestSuite() {
    // Deleting the QTemporaryDir also removes the folder and the tone in it.
    delete folder_;
    folder_ = nullptr;
  }
  void SetUp() override {
    tools::RegisterMp3Windows();
    shell::SetShowMain([this] { ++mainShown; });
    untagged = inProgramFolder("untagged.mp3");
    untagged2 = inProgramFolder("untagged2.mp3");
    tagged = inProgramFolder("tagged.mp3");
    // QFile::copy refuses to overwrite, so the assertion also demands that none of the three names
    // exists when a test begins.
    for (const QString& p : {untagged, untagged2, tagged}) ASSERT_TRUE(QFile::copy(folder_->filePath("tone.mp3"), p));
    // The bytes before any tag is written: the measure for the file's size with a tag and for its
    // content once the tag is removed.
    audio = readAll(untagged);
    Id3v1Tag t;
    t.artist = "An Artist";
    t.title = "A Title";
    t.album = "An Album";
    t.comment = "A Comment";
    t.year = "2003";
    t.genre = 17;
    // Added, as opposed to a replaced tag, also proves that the encoded tone carries no ID3v1 tag,
    // on which the two untagged copies rely.
    ASSERT_EQ(writeId3v1(tagged, t), TagWrite::Added);
  }
  // The callback captures the fixture, so it must be gone before the fixture is.
  void TearDown() override { shell::SetShowMain({}); }

  Mp3info& window() {
    auto& w = static_cast<Mp3info&>(shell::window(shell::Win::Mp3info));
    w.show();
    return w;
  }
  void open(Mp3info& w, const QString& path) {
    w.Text8->setText(path);
    w.Command1->click();
  }
  // Artist, title, album, comment, genre, year: pending() and kDefaults keep the same order, so
  // the three lists can be compared directly.
  QStringList tagBoxes(Mp3info& w) {
    return {w.Text9->text(), w.Text10->text(), w.Text11->text(), w.Text12->text(), w.Text13->text(), w.Text14->text()};
  }
  // What the control holds, whether or not the file has it yet; numbers are turned into text to
  // match the boxes.
  QStringList pending(Mp3info& w) {
    Mp3InfoControl& m = *w.Mp3Info1;
    return {m.artist(), m.title(), m.album(), m.comment(), QString::number(m.genre()), QString::number(m.year())};
  }

  static QTemporaryDir* folder_;
  QString untagged, untagged2, tagged;
  QByteArray audio;
  int mainShown = 0;
};
QTemporaryDir* TagEditor::folder_ = nullptr;

const QStringList kDefaults{"unknown", "unknown", "unknown", "unknown", "0", "1998"};

}  // namespace

TEST_F(TagEditor, LoadsWithItsDesignState) {
  Mp3info& w = window();
  EXPECT_EQ(w.widget()->windowTitle(), "RI3 Rev Ov 2.4.0");
  // The genre box alone starts with a text, and one that is no number.
  EXPECT_EQ(w.Text13->text(), "1-15 ONLY!!");
  for (QLineEdit* box : {w.Text1, w.Text2, w.Text3, w.Text4, w.Text5, w.Text6, w.Text7, w.Text8, w.Text9, w.Text10,
                         w.Text11, w.Text12, w.Text14})
    EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
  // The design text reached nothing.
  EXPECT_EQ(w.Mp3Info1->genre(), 0);
}

TEST_F(TagEditor, FileBoxFillsTheNameOnly) {
  Mp3info& w = window();
  fakes().fileDialog->answers.push_back(platform::FileAnswer{{tagged}, 0});
  w.FileOpen->click();
  EXPECT_EQ(w.Text8->text(), tagged);
  // Choosing a file does not open it: the artist box stays empty until Command1 is clicked.
  EXPECT_EQ(w.Text9->text(), "");
  const platform::FileRequest& r = fakes().fileDialog->requests.at(0);
  EXPECT_EQ(r.filters, QStringList{"Mp3 (*.mp3)"});
  EXPECT_FALSE(r.save);
  w.FileOpen->click();  // cancelled
  EXPECT_EQ(w.Text8->text(), tagged);
}

TEST_F(TagEditor, OpenShowsStreamAndTag) {
  Mp3info& w = window();
  open(w, tagged);
  EXPECT_EQ((QStringList{w.Text1->text(), w.Text2->text(), w.Text7->text(), w.Text4->text(), w.Text5->text(),
                         w.Text6->text()}),
            (QStringList{"III", "44100", "128", "False", "False", "0"}));
  // Compared with the control instead of a fixed text, so the test holds whichever way the encoder
  // set the flag.
  EXPECT_EQ(w.Text3->text(), w.Mp3Info1->original() ? "True" : "False");
  EXPECT_EQ(tagBoxes(w), (QStringList{"An Artist", "A Title", "An Album", "A Comment", "17", "2003"}));
}

TEST_F(TagEditor, LameFilesShowTheirTrueStreamAndTag) {
  struct Case {
    QStringList options;
    QStringList stream;  // layer, frequency, bit rate
    QStringList tag;
  };
  // The first case has a tag without genre or year: genre shows as 255, ID3v1's mark for none, and
  // the empty year as 0. The other two have no tag and show the defaults, at the lower sampling
  // rates of MPEG-2 and MPEG-2.5.
  const Case cases[] = {
      {{"-b", "128", "--tt", "Title", "--ta", "Artist", "--tn", "3"}, {"III", "44100", "128"},
       {"Artist", "Title", "", "", "255", "0"}},
      {{"--resample", "22.05", "-b", "64"}, {"III", "22050", "64"}, kDefaults},
      {{"--resample", "11.025", "-b", "32"}, {"III", "11025", "32"}, kDefaults},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.join(' ').toStdString());
    const QString mp3 = inProgramFolder("lame.mp3");
    ASSERT_TRUE(mp3_fixtures::lameMp3(mp3, c.options, 2));
    Mp3info& w = window();
    open(w, mp3);
    EXPECT_EQ((QStringList{w.Text1->text(), w.Text2->text(), w.Text7->text()}), c.stream);
    EXPECT_EQ(tagBoxes(w), c.tag);
    w.unload();
  }
  // A variable rate shows its average, not the rate of its first frame.
  const QString vbr = inProgramFolder("vbr.mp3");
  ASSERT_TRUE(mp3_fixtures::lameMp3(vbr, {"-V", "4"}, 4));
  Mp3info& w = window();
  open(w, vbr);
  // Bytes times 8 over 4 seconds over 1000 gives kbit/s: 80000 bytes would give 160. The margin of
  // 4 absorbs rounding and a length that is not exactly four seconds.
  EXPECT_NEAR(w.Text7->text().toDouble(), QFileInfo(vbr).size() * 8 / 4.0 / 1000, 4);
}

TEST_F(TagEditor, AFileWithoutTagShowsTheDefaultsAndHandsThemOn) {
  Mp3info& w = window();
  // The tagged file goes first so that the boxes hold other texts; going over to the defaults then
  // changes each box, and each change is passed to the control.
  open(w, tagged);
  open(w, untagged);
  EXPECT_EQ(tagBoxes(w), kDefaults);
  EXPECT_EQ(pending(w), kDefaults);
  w.Command2->click();
  const auto tag = readId3v1(untagged);
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->artist, "unknown");
  EXPECT_EQ(tag->genre, 0);
  EXPECT_EQ(tag->year, "1998");
}

TEST_F(TagEditor, TwoFilesWithoutTagInARowFireNoChange) {
  Mp3info& w = window();
  // This open changes the empty boxes to the defaults. The next one sets equal texts, for which
  // QLineEdit emits no textChanged, so box and control may differ: "unknown" is shown while "" is
  // pending.
  open(w, untagged);
  open(w, untagged2);
  EXPECT_EQ(tagBoxes(w), kDefaults);
  // The boxes did not change, so the control keeps what it read for the second file.
  EXPECT_EQ(pending(w), (QStringList{"", "", "", "", QString::number(kNoGenre), "0"}));
}

// The control holds no file after a failed open: the boxes show none of the last one's.
TEST_F(TagEditor, AFailedOpenClearsTheStreamBoxes) {
  QFile text(inProgramFolder("text.mp3"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  // Plain ASCII has no 0xFF byte, with which an MPEG frame header begins, so these 7000 bytes
  // contain no frame.
  text.write(QByteArray("no sound here ").repeated(500));
  text.close();
  for (const QString& path : {inProgramFolder("missing.mp3"), text.fileName()}) {
    SCOPED_TRACE(path.toStdString());
    Mp3info& w = window();
    open(w, tagged);
    // Makes sure the boxes had something to lose; otherwise the empty texts below would prove
    // nothing.
    ASSERT_EQ(w.Text1->text(), "III");
    open(w, path);
    for (QLineEdit* box : {w.Text1, w.Text2, w.Text3, w.Text4, w.Text5, w.Text6, w.Text7})
      EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
    // The tag boxes are not emptied like the stream boxes but get the defaults.
    EXPECT_EQ(tagBoxes(w), kDefaults);
  }
}

// A variable rate without a frame count first shows its first frame's rate, then the
// average its frames were counted to.
TEST_F(TagEditor, AVariableRateWithoutFrameCountShowsItsCountedAverage) {
  const QString vbr = inProgramFolder("vbr.mp3");
  // The LAME option -t leaves out the info frame, which would hold the frame count.
  ASSERT_TRUE(mp3_fixtures::lameMusicMp3(vbr, {"-V0", "-t"}, 6));
  // An MPEG-1 layer III frame has 1152 samples: 230 frames at 44100 Hz last about 6.01 s.
  const double seconds = double(mp3_fixtures::mpg123Frames(vbr)) * 1152 / 44100;
  Mp3info& w = window();
  open(w, vbr);
  EXPECT_EQ(w.Text7->text(), "320");
  const QString average = QString::number(std::lround(double(QFileInfo(vbr).size()) * 8 / seconds / 1000));
  EXPECT_TRUE(mp3_fixtures::waitFor([&] { return w.Text7->text() == average; })) << w.Text7->text().toStdString();
}

TEST_F(TagEditor, EditsReachTheControlAtOnceAndTheFileOnSetTag) {
  Mp3info& w = window();
  open(w, tagged);
  w.Text9->setText("New Artist");
  w.Text13->setText("42");
  w.Text14->setText("1977");
  EXPECT_EQ(w.Mp3Info1->artist(), "New Artist");
  EXPECT_EQ(w.Mp3Info1->genre(), 42);
  EXPECT_EQ(w.Mp3Info1->year(), 1977);
  // Only the control has the edits so far; the file changes with Command2.
  EXPECT_EQ(readId3v1(tagged)->artist, "An Artist");
  w.Command2->click();
  const auto tag = readId3v1(tagged);
  EXPECT_EQ(tag->artist, "New Artist");
  EXPECT_EQ(tag->title, "A Title");
  EXPECT_EQ(tag->genre, 42);
  EXPECT_EQ(tag->year, "1977");
  // The new tag takes the place of the old one. A second tag appended to it would make the file
  // another kTagBytes longer.
  EXPECT_EQ(readAll(tagged).size(), audio.size() + kTagBytes);
  w.Command4->click();
  EXPECT_EQ(readAll(tagged), audio);
}

// Tags as other programs write them, through SetTag unchanged and with a new title only,
// read back by GStreamer.
TEST_F(TagEditor, TagsOfOtherWritersSurviveSetTag) {
  const QString folder = inProgramFolder("writers");
  ASSERT_TRUE(QDir().mkpath(folder));
  for (const tag_files::TagFile& c : tag_files::cases()) {
    SCOPED_TRACE(c.name);
    const QString path = tag_files::make(c, folder);
    ASSERT_FALSE(path.isEmpty());
    const QByteArray before = readAll(path);
    Mp3info& w = window();
    open(w, path);
    // A case with nothing in its read map skips the unchanged round trip but still gets the new
    // title below.
    if (!c.read.empty()) {
      EXPECT_EQ(w.Text12->text().toStdString(), c.read.count("comment") ? c.read.at("comment").toStdString() : "");
      w.Command2->click();
      tag_files::expectUnchanged(c, before, path);
    }
    // Opened again so that boxes and control start from the file as the first SetTag left it.
    open(w, path);
    w.Text10->setText("New title");
    w.Command2->click();
    tag_files::expectNewTitleOnly(c, "New title", path);
  }
}

TEST_F(TagEditor, YearTextsThatAreNoNumberLeaveTheYear) {
  Mp3info& w = window();
  open(w, tagged);
  struct Case {
    const char* text;
    std::int16_t year;
  };
  // The cases build on each other in one window: a refused text leaves the last accepted year.
  // 40000 exceeds the 32767 of an int16, so 19 stays, and "abc" leaves 1999.
  const Case cases[] = {{"", 2003}, {"19", 19}, {"19x8", 19}, {"40000", 19}, {"1999", 1999}, {"abc", 1999}};
  for (const Case& c : cases) {
    w.Text14->setText(c.text);
    EXPECT_EQ(w.Mp3Info1->year(), c.year) << c.text;
  }
}

TEST_F(TagEditor, GenreBoxTakesAtMostFifteenCharacters) {
  Mp3info& w = window();
  // Without clearing, the 11 characters of the design text would leave room for only 4 more.
  w.Text13->clear();
  w.Text13->insert(QString(20, '7'));
  EXPECT_EQ(w.Text13->text(), QString(15, '7'));
}

TEST_F(TagEditor, SetForNextThenSetTagWritesEmptyTextsAndTheShownGenreAndYear) {
  Mp3info& w = window();
  open(w, tagged);
  w.Command3->click();
  for (QLineEdit* box : {w.Text1, w.Text2, w.Text3, w.Text4, w.Text5, w.Text6, w.Text7, w.Text8, w.Text9, w.Text10,
                         w.Text11, w.Text12})
    EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
  EXPECT_EQ(w.Text13->text(), "17");
  EXPECT_EQ(w.Text14->text(), "2003");
  // The file name box is empty by now, so the tag goes to the file the control still has open.
  w.Command2->click();
  const auto tag = readId3v1(tagged);
  ASSERT_TRUE(tag);
  EXPECT_EQ((QStringList{tag->artist, tag->title, tag->album, tag->comment}), (QStringList{"", "", "", ""}));
  EXPECT_EQ(tag->genre, 17);
  EXPECT_EQ(tag->year, "2003");
}

TEST_F(TagEditor, ClosingHidesAndShowsTheMainWindowAndDropsUnwrittenEdits) {
  Mp3info& w = window();
  open(w, tagged);
  w.Text9->setText("Never Written");
  w.widget()->close();
  EXPECT_FALSE(w.isLoaded());
  EXPECT_EQ(mainShown, 1);
  EXPECT_EQ(readId3v1(tagged)->artist, "An Artist");
  window();
  // The genre box is back at its design text instead of the 17 read from the file: showing the
  // window again loaded it anew.
  EXPECT_EQ(w.Text13->text(), "1-15 ONLY!!");
}
