// The wave-to-CD writer window over the simulated writer: its set-up of the writer,
// the manual choice, the track list's drop and keys, the checks on Write and a whole
// write that libcdio reads back.
#include "platform/CdReaderFixtures.h"
#include "platform/cdreader/CdioReader.h"
#include "platform/cdwriter/SimulatedCdWriter.h"
#include "shell/Windows.h"
#include "support/FakeServices.h"
#include "tools/wave2cd/Register.h"
#include "tools/wave2cd/TrackListBox.h"
#include "tools/wave2cd/wave2cd.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QUrl>
#include <gtest/gtest.h>

using namespace tools::wave2cd;
using namespace cd_fixtures;
using platform::cdwriter::SimulatedCdWriter;
using testing_support::fakes;
using testing_support::inProgramFolder;

namespace {

const QString kNotValid = " is not a valit wave file ( 44khz,16bit,stereo )";

// The factory gives the writer away and keeps just the raw pointer, so sim points at the writer
// made last and is good only as long as its new owner keeps it. GoogleTest builds a new fixture
// for each test, which is why the counters start at 0 without a reset.
class Wave2cdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tools::RegisterWave2cdWindows();
    // The lambda reads layerPresent and suitedDriver when a writer is asked for, not here, so a
    // test that wants another value must set it before load().
    platform::cdwriter::setWriterFactory([this] {
      auto w = std::make_unique<SimulatedCdWriter>(inProgramFolder("disc.cue"));
      w->layerPresent = layerPresent;
      w->suitedDriver = suitedDriver;
      QObject::connect(w.get(), &SimulatedCdWriter::BurningProcessComplete, [this] { ++completions; });
      sim = w.get();
      return w;
    });
    shell::SetShowMain([this] { ++mainShown; });
  }
  // Both callbacks hold this fixture's address but are kept outside it, so they are taken back
  // before the fixture goes; left in place, a later window would call into a dead object.
  void TearDown() override {
    platform::cdwriter::setWriterFactory({});
    shell::SetShowMain({});
  }

  wave2cd& load() {
    wave2cd& w = platform::form<wave2cd>();
    w.load();
    return w;
  }

  // Tests compare the whole list in order, so one message box too many fails them just as a
  // missing one does.
  QStringList prompts() const {
    QStringList out;
    for (const auto& c : fakes().messageBox->calls) out << c.prompt;
    return out;
  }

  QString wave(const QString& name, const QByteArray& pcm, const WaveFormat& f = {}) {
    const QString path = inProgramFolder(name);
    writeWave(path, pcm, f);
    return path;
  }

  // The events go to the viewport because a Qt scroll area receives its drags there. A drop event
  // does not own its mime data, and sendEvent returns only after the handler has run, so data can
  // be deleted at the end; callers pass it from the heap and must not touch it afterwards.
  void drop(wave2cd& w, QMimeData* data) {
    QWidget* v = w.List2->viewport();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(v, &enter);
    QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(v, &dropped);
    delete data;
  }

  // Sent straight to the list, so the window needs no focus and the effect is complete on return.
  void key(wave2cd& w, int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyPress, k, m);
    QCoreApplication::sendEvent(w.List2, &e);
  }

  QStringList entries(wave2cd& w) {
    QStringList out;
    for (int i = 0; i < w.List2->count(); ++i) out << w.List2->item(i)->text();
    return out;
  }

  bool layerPresent = true;
  std::int16_t suitedDriver = platform::cdwriter::SessionAtOnce;
  SimulatedCdWriter* sim = nullptr;
  int completions = 0;
  int mainShown = 0;
};

TEST_F(Wave2cdTest, LoadSetsUpTheWriterItFinds) {
  // Both logs are put there before the load, as the load itself is what has to remove them.
  writeFile(platform::cdwriter::debugLogPath(), "old run\n");
  writeFile(platform::cdwriter::oldDebugLogPath(), "older version\n");
  wave2cd& w = load();
  EXPECT_EQ(w.widget()->windowTitle(), "Wave 2 CD  2.4.0");
  EXPECT_FALSE(readFile(platform::cdwriter::debugLogPath()).contains("old run")) << "the old log is deleted";
  EXPECT_FALSE(QFile::exists(platform::cdwriter::oldDebugLogPath())) << "so is one beside the program";
  EXPECT_EQ(w.HScroll1->value(), 50);
  EXPECT_EQ(w.cacheFrame->title(), "cache size: 50");
  EXPECT_EQ(sim->DebugLevel(), 120);
  ASSERT_EQ(w.List1->count(), 1);
  EXPECT_FALSE(w.List1->isEnabled());
  EXPECT_EQ(w.Text1->toPlainText(), sim->GetBurnerDescriptionByIndex(0));
  EXPECT_EQ(w.Text2->text(), "1");
  EXPECT_EQ(sim->selectedDriver(), 1);
  EXPECT_TRUE(sim->TestMode());
  EXPECT_FALSE(sim->Finalize());
  EXPECT_TRUE(sim->EjectAfterWrite());
  EXPECT_EQ(sim->BurnSpeed(), 2) << "the speed shown selected";
  // Check2 stands for test mode, Check1 for closing the disc and Check3 for ejecting, so this is
  // the window's side of the three writer settings checked above.
  EXPECT_TRUE(w.Check2->isChecked() && !w.Check1->isChecked() && w.Check3->isChecked());
  for (QLabel* l : {w.Label4, w.Label5, w.Label7, w.Label8, w.Label9, w.Label10}) EXPECT_EQ(l->text(), "-");
  EXPECT_TRUE(prompts().isEmpty());
}

TEST_F(Wave2cdTest, WithoutAKnownDriverTheUserPicksWriterAndType) {
  // Must come before load(), because the writer is made and asked for its driver from there on.
  suitedDriver = platform::cdwriter::NoDriverFound;
  wave2cd& w = load();
  ASSERT_EQ(prompts(), QStringList{"Please select your CD writer in the top list box left with a double click."});
  EXPECT_EQ(fakes().messageBox->calls[0].style, platform::mb::Information);
  EXPECT_TRUE(w.List1->isEnabled());
  EXPECT_TRUE(w.Text1->toPlainText().isEmpty());

  w.List1->setCurrentRow(0);
  emit w.List1->itemDoubleClicked(w.List1->item(0));
  EXPECT_EQ(w.Text1->toPlainText(), w.List1->item(0)->text());
  EXPECT_FALSE(w.List1->isEnabled());
  EXPECT_TRUE(w.Text2->isEnabled() && w.Command1->isEnabled());
  EXPECT_EQ(prompts().last(), "Please insert your writer type and then press \"manual set\".");

  // 0 and 12 are numbers out of range, 12 being the first above the 11 accepted below; the other
  // two are no numbers at all. The button has to stay enabled after each, or the user could not
  // try again.
  for (const char* bad : {"0", "12", "", "abc"}) {
    w.Text2->setText(bad);
    w.Command1->click();
    EXPECT_EQ(prompts().last(), "Please enter valite writer type.") << bad;
    EXPECT_TRUE(w.Command1->isEnabled()) << bad;
  }
  // The refusals above have left their messages in the list, so the count is taken here and an
  // accepted type must leave it unchanged.
  const auto shown = prompts().size();
  w.Text2->setText("11");
  w.Command1->click();
  EXPECT_EQ(sim->selectedDriver(), 11);
  EXPECT_EQ(prompts().size(), shown);
  EXPECT_FALSE(w.Text2->isEnabled() || w.Command1->isEnabled());
}

TEST_F(Wave2cdTest, WriteWithAnEmptyListOnlyAsks) {
  wave2cd& w = load();
  w.Command2->click();
  EXPECT_EQ(prompts(), QStringList{QString::fromUtf8(
                           "Please drag´n´drop some 44Khz/16bit/stereo wave files into the list box left.")});
  EXPECT_FALSE(sim->writing());
}

TEST_F(Wave2cdTest, ARefusedFileIsNamedSelectedAndTheWriterSetUpAgain) {
  WaveFormat half;
  half.rate = 22050;
  WaveFormat mono;
  mono.channels = 1;
  mono.blockAlign = 2;
  // Each pass has one fault in the format: half the sample rate, or one channel, whose 16-bit
  // frame is 2 bytes long. The reset and the cleared calls give the second pass a new window and
  // an empty message list.
  for (const WaveFormat& f : {half, mono}) {
    platform::Forms::reset();
    fakes().messageBox->calls.clear();
    wave2cd& w = load();
    // Each of these three moves a setting away from what a load gives (test mode on, disc left
    // open, speed 2), so a writer set up again from the defaults would fail the checks further
    // down.
    w.Check2->click();  // test mode off
    w.Check1->click();  // close disc
    w.Option3->click();  // x 4
    const QString good = wave("good.wav", tonePcm(10, 0));
    const QString bad = wave("bad.wav", tonePcm(10, 1), f);
    // The refused file stands between two good ones: the first has already passed when the check
    // fails at row 1, and still no track may be left in the writer. The same path twice is
    // allowed.
    w.List2_OLEDragDrop({good, bad, good});
    w.Command2->click();
    ASSERT_EQ(prompts(), QStringList{bad + kNotValid});
    EXPECT_EQ(w.List2->currentRow(), 1);
    EXPECT_TRUE(w.List2->item(1)->isSelected());
    EXPECT_EQ(w.List1->count(), 1) << "the writers are listed once again";
    EXPECT_EQ(w.Text2->text(), "1");
    EXPECT_EQ(sim->trackCount(), 0);
    EXPECT_FALSE(sim->writing()) << "nothing is written";
    // The writer holds what the window shows.
    EXPECT_FALSE(sim->TestMode());
    EXPECT_TRUE(sim->Finalize());
    EXPECT_EQ(sim->BurnSpeed(), 4);
    EXPECT_EQ(sim->DebugLevel(), 120);
    // The Delete key takes the refused file out; the rest is written.
    key(w, Qt::Key_Delete);
    EXPECT_EQ(entries(w), (QStringList{good, good}));
    w.Command2->click();
    EXPECT_TRUE(sim->writing());
    // The write has to end before the next pass resets the windows, and the counter goes back to 0
    // so that the next pass waits for its own write.
    ASSERT_TRUE(waitUntil([&] { return completions > 0; }));
    completions = 0;
  }
}

TEST_F(Wave2cdTest, TheFileThatWouldPassTheDiscLengthIsRefused) {
  wave2cd& w = load();
  const QString a = inProgramFolder("a.wav"), b = inProgramFolder("b.wav"), c = inProgramFolder("c.wav");
  writeWaveClaiming(a, 2000);
  writeWaveClaiming(b, 2000);
  writeWaveClaiming(c, 500);
  // The running total decides, not the single file: a and b claim 4000 together and pass, and c,
  // the shortest of the three, brings the sum to 4500 and is the one named.
  w.List2_OLEDragDrop({a, b, c});
  w.Command2->click();
  EXPECT_EQ(prompts(), QStringList{c + kNotValid});
  EXPECT_EQ(w.List2->currentRow(), 2);
}

TEST_F(Wave2cdTest, AHundredthFileIsRefused) {
  wave2cd& w = load();
  const QString t = wave("t.wav", tonePcm(1, 0));
  const QString last = wave("last.wav", tonePcm(1, 1));
  // An audio CD holds at most 99 tracks. The 99 copies of t fill rows 0 to 98, so last stands at
  // row 99 and is refused for its place, not for its format.
  w.List2_OLEDragDrop(QStringList(99, t) << last);
  w.Command2->click();
  EXPECT_EQ(prompts(), QStringList{last + kNotValid});
  EXPECT_EQ(w.List2->currentRow(), 99);
}

TEST_F(Wave2cdTest, DropAddsTheFirstHundredFilesAndNothingElse) {
  wave2cd& w = load();
  QList<QUrl> urls;
  // 120 paths are offered and rows 0 to 99 are filled in the order given; the surplus is dropped,
  // not the whole drop refused.
  for (int i = 0; i < 120; ++i) urls << QUrl::fromLocalFile(QString("/music/%1.wav").arg(i));
  auto* files = new QMimeData;
  files->setUrls(urls);
  drop(w, files);
  ASSERT_EQ(w.List2->count(), 100);
  EXPECT_EQ(w.List2->item(0)->text(), "/music/0.wav");
  EXPECT_EQ(w.List2->item(99)->text(), "/music/99.wav");
  auto* text = new QMimeData;
  text->setText("/music/x.wav");
  drop(w, text);
  auto* web = new QMimeData;
  web->setUrls({QUrl("https://example.org/a.wav")});
  drop(w, web);
  EXPECT_EQ(w.List2->count(), 100);
}

TEST_F(Wave2cdTest, KeysDeleteAndMoveTheSelectedEntry) {
  // Each case starts from a, b, c with row start selected. In the first, c moves from row 2 to 1
  // and then to 0, which works only if the selection travels with the entry, since the second key
  // press acts on the selected row.
  const struct {
    const char* name;
    int start;
    std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
    QStringList after;
    // -2 means that the row selected afterwards is not checked.
    int selected;
  } cases[] = {
      {"Shift+Up moves up, again and again", 2, {{Qt::Key_Up, Qt::ShiftModifier}, {Qt::Key_Up, Qt::ShiftModifier}},
       {"c", "a", "b"}, 0},
      {"Shift+Up on the first", 0, {{Qt::Key_Up, Qt::ShiftModifier}}, {"a", "b", "c"}, 0},
      {"Shift+Down", 0, {{Qt::Key_Down, Qt::ShiftModifier}}, {"b", "a", "c"}, 1},
      {"Shift+Down on the last", 2, {{Qt::Key_Down, Qt::ShiftModifier}}, {"a", "b", "c"}, 2},
      {"Ctrl+Shift+Up is not a move", 1, {{Qt::Key_Up, Qt::ShiftModifier | Qt::ControlModifier}}, {"a", "b", "c"}, -2},
      {"Delete", 1, {{Qt::Key_Delete, Qt::NoModifier}}, {"a", "c"}, -2},
      {"keypad decimal", 0, {{Qt::Key_Period, Qt::KeypadModifier}}, {"b", "c"}, -2},
      {"plain period", 0, {{Qt::Key_Period, Qt::NoModifier}}, {"a", "b", "c"}, -2},
  };
  for (const auto& c : cases) {
    platform::Forms::reset();
    wave2cd& w = load();
    w.List2_OLEDragDrop({"a", "b", "c"});
    w.List2->setCurrentRow(c.start);
    for (const auto& [k, m] : c.keys) key(w, k, m);
    EXPECT_EQ(entries(w), c.after) << c.name;
    if (c.selected != -2) {
      EXPECT_EQ(w.List2->currentRow(), c.selected) << c.name;
      // Qt keeps the current row and the selection apart, so both are checked.
      EXPECT_TRUE(w.List2->currentItem()->isSelected()) << c.name;
    }
  }
}

TEST_F(Wave2cdTest, OptionsGoToTheWriter) {
  wave2cd& w = load();
  w.Check1->click();
  EXPECT_TRUE(sim->Finalize());
  w.Check2->click();
  EXPECT_FALSE(sim->TestMode());
  w.Check3->click();
  EXPECT_FALSE(sim->EjectAfterWrite());
  // Option2 comes last because speed 2 is already set after a load; reached from speed 4, its
  // click has to change something.
  const std::pair<QRadioButton*, int> speeds[] = {{w.Option1, 1}, {w.Option3, 4}, {w.Option2, 2}};
  for (const auto& [o, s] : speeds) {
    o->click();
    EXPECT_EQ(sim->BurnSpeed(), s);
  }
  // The numbers do not follow the order of the buttons: Option4 gives 3, while Option7 gives 0 and
  // Option6 gives 1.
  const std::pair<QRadioButton*, int> priorities[] = {{w.Option4, 3}, {w.Option5, 2}, {w.Option7, 0}, {w.Option6, 1}};
  for (const auto& [o, p] : priorities) {
    o->click();
    EXPECT_EQ(sim->priorityClass, p);
  }
  w.HScroll1->setValue(80);
  EXPECT_EQ(sim->FifoBufferCount(), 80);
  EXPECT_EQ(w.cacheFrame->title(), "cache size: 80");
}

TEST_F(Wave2cdTest, EventsShowInTheirDisplays) {
  wave2cd& w = load();
  // No write runs here; the signals are emitted by hand. The 7 in "2 of 7" is the number of list
  // entries, the 2 comes from the signal. Failures and messages share Text3, so the later one
  // replaces the earlier.
  w.List2_OLEDragDrop({"1", "2", "3", "4", "5", "6", "7"});
  emit sim->ActTrack(2);
  EXPECT_EQ(w.Label4->text(), "2 of 7");
  emit sim->TrackPercent(40);
  EXPECT_EQ(w.Label5->text(), "40 %");
  emit sim->Fixating();
  EXPECT_EQ(w.Label7->text(), "True");
  emit sim->Failure(5, "no disc");
  EXPECT_EQ(w.Text3->text(), "5: no disc");
  emit sim->InfoMessage(12, "ready");
  EXPECT_EQ(w.Text3->text(), "12: ready");
}

TEST_F(Wave2cdTest, WritesTheListAsAnAudioDisc) {
  wave2cd& w = load();
  w.Check2->click();  // test mode off: the image is written
  const QByteArray a = tonePcm(300, 0), b = tonePcm(450, 1);
  w.List2_OLEDragDrop({wave("a.wav", a), wave("b.wav", b)});
  w.Command2->click();
  ASSERT_TRUE(waitUntil([&] { return completions > 0; }));
  EXPECT_EQ(w.Label4->text(), "2 of 2");
  EXPECT_EQ(w.Label5->text(), "100 %");
  EXPECT_EQ(w.Label7->text(), "True");
  EXPECT_EQ(w.Text3->text(), "0: Write complete");
  EXPECT_TRUE(prompts().isEmpty());

  // The reader is given the cue file as its one drive, and drives count from 1.
  platform::cdreader::CdioReader reader([] { return QStringList{inProgramFolder("disc.cue")}; });
  reader.Init();
  reader.SelectDrive(1);
  ASSERT_EQ(reader.TrackCount(), 2);
  // CD audio runs at 75 sectors a second, so the 450 sectors of the second track last 6 seconds,
  // or 6000 milliseconds.
  EXPECT_EQ(reader.TrackLength(2), 6000);
  // Byte for byte the two tracks and nothing else, so a gap or padding between them would fail
  // here.
  EXPECT_TRUE(readFile(inProgramFolder("disc.bin")) == a + b);
  EXPECT_TRUE(readFile(platform::cdwriter::debugLogPath()).contains("WriteTracks: 0"));
  EXPECT_FALSE(QFile::exists(platform::cdwriter::oldDebugLogPath())) << "no log in the program's folder";

  // The same list written again makes the same disc, not one with the tracks twice.
  w.Command2->click();
  // The counter still stands at 1 from the first write, so the second is over when it passes 1.
  ASSERT_TRUE(waitUntil([&] { return completions > 1; }));
  EXPECT_EQ(readFile(inProgramFolder("disc.bin")).size(), a.size() + b.size());
}

TEST_F(Wave2cdTest, ClosingDuringAWriteLetsItFinish) {
  wave2cd& w = load();
  w.Check2->click();
  w.List2_OLEDragDrop({wave("a.wav", tonePcm(3000, 0))});
  w.Command2->click();
  w.widget()->close();
  EXPECT_FALSE(w.isLoaded());
  EXPECT_EQ(mainShown, 1);
  // The finished image is looked for on disk, not through sim, since the closed window may no
  // longer hold its writer.
  ASSERT_TRUE(waitUntil([] { return QFile::exists(inProgramFolder("disc.cue")); }));
}

}  // namespace
