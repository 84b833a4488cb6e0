// The CD ripper: its texts, its load, and runs over the simulated reader (driven by the
// virtual clock) and over the real reader on a disc image made here.
#include "platform/CdReaderFixtures.h"
#include "platform/cdreader/CdWave.h"
#include "platform/cdreader/CdioReader.h"
#include "platform/cdreader/SimulatedCdReader.h"
#include "shell/Settings.h"
#include "shell/Windows.h"
#include "support/FakeServices.h"
#include "support/FileSizeLimit.h"
#include "tools/ripper/FolderPickers.h"
#include "tools/ripper/Register.h"
#include "tools/ripper/Ripper.h"
#include "tools/ripper/TrackLines.h"

#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace tools::ripper;
using platform::cdreader::SimulatedCdReader;
using testing_support::fakes;

namespace {

// Checks the CD ripper on three levels: the text helpers alone, the window over a simulated
// reader, and the window over the real reader with disc images written by the tests. The fixture's
// members are the script for the simulated reader: the factory copies them when the window creates
// its reader, so a test sets them before load(). A run then needs listTracks(), check() and a
// click on Command1, in that order. Simulated reads move only with the virtual clock, while tests
// over the real reader wait for the beep that ends a run.
TEST(RipperTexts, TrackLinesReadTheLengthAsTheLocaleReadsANumber) {
  const QLocale comma(QLocale::German, QLocale::Germany);
  const QLocale point(QLocale::English, QLocale::UnitedStates);
  const struct {
    int track;
    std::int32_t ms;
    QLocale locale;
    const char* line;
  } cases[] = {
      {1, 185000, comma, "Track 01    03,50    350  KB"},   // 3,5 is three point five
      {1, 185000, point, "Track 01    35.00    3500  KB"},  // and thirty-five
      {7, 225000, comma, "Track 07    03,45    345  KB"},
      {12, 225000, point, "Track 12    345.00    34500  KB"},
      {3, 59999, comma, "Track 03    00,59    59  KB"},
      {99, 3600000, point, "Track 99    600.00    60000  KB"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TrackLine(c.track, c.ms, c.locale).toStdString(), c.line) << c.ms << " " << c.locale.name().toStdString();
}

TEST(RipperTexts, WaveFileNames) {
  // A slash is added only where the folder does not end in one, so "/" gives "/Track1.wav" and not
  // "//Track1.wav". The number gets no leading zero, unlike in the track lines.
  const struct {
    const char *folder, *prefix;
    int track;
    const char* name;
  } cases[] = {
      {"/", "Track", 1, "/Track1.wav"},
      {"/home/u/music", "Track", 12, "/home/u/music/Track12.wav"},
      {"/home/u/music", "", 1, "/home/u/music/1.wav"},
      {"/home/u/music/", "a b", 3, "/home/u/music/a b3.wav"},
  };
  for (const auto& c : cases) EXPECT_EQ(WaveFileName(c.folder, c.prefix, c.track).toStdString(), c.name);
}

class RipperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The default locale is shared by the whole process and decides how track lines read, so it is
    // fixed for each test and put back afterwards.
    savedLocale = QLocale();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    tools::RegisterRipperWindows();
    // Reads the members at the moment a reader is made; changing them later does not reach a
    // reader that already exists. The window owns the reader, and sim merely points to it.
    platform::cdreader::setReaderFactory([this]() -> std::unique_ptr<platform::cdreader::CdReader> {
      if (realDrives) return std::make_unique<platform::cdreader::CdioReader>([this] { return *realDrives; });
      auto r = std::make_unique<SimulatedCdReader>();
      r->drives = drives;
      r->initResult = initResult;
      r->readResult = readResult;
      r->readOutcome = readOutcome;
      r->discMessages = discMessages;
      sim = r.get();
      return r;
    });
    shell::SetShowMain([this] { ++mainShown; });
  }
  void TearDown() override {
    // Both callbacks capture the fixture and must not outlive it.
    platform::cdreader::setReaderFactory({});
    shell::SetShowMain({});
    QLocale::setDefault(savedLocale);
  }

  Ripper& load() {
    Ripper& r = platform::form<Ripper>();
    // Replaced before load() so that beeps are counted from the start.
    r.beep = [this] { ++beeps; };
    r.load();
    // Wave files land in the program folder of the test, where the checks look for them.
    r.Dir1->setPath(fakes().programFolder);
    return r;
  }

  // Double-clicks the first drive.
  void listTracks(Ripper& r) {
    // The row has to be set as well: List2_DblClick takes no item, so it depends on the list's own
    // state, and the emitted signal alone does not select anything.
    r.List2->setCurrentRow(0);
    emit r.List2->itemDoubleClicked(r.List2->item(0));
  }

  // Takes track numbers from 1, while list rows count from 0. The tracks must be listed first, or
  // item() returns null.
  void check(Ripper& r, std::initializer_list<int> tracks) {
    for (int t : tracks) r.List1->item(t - 1)->setCheckState(Qt::Checked);
  }

  QStringList reads() const { return sim->log.filter("read "); }

  QLocale savedLocale;
  // Track lengths in milliseconds: three tracks of 2 s on the first drive, one of 3 min 5 s on the
  // second.
  std::vector<platform::cdreader::SimulatedDrive> drives{{"Drive A", {2000, 2000, 2000}}, {"Drive B", {185000}}};
  std::int16_t initResult = 0;
  std::int16_t readResult = 0;
  std::int16_t readOutcome = platform::cdreader::ReadDone;
  QStringList discMessages;
  // When set, the factory makes the real reader over these images and sim is not assigned.
  std::optional<QStringList> realDrives;
  SimulatedCdReader* sim = nullptr;
  int beeps = 0;
  int mainShown = 0;
};

TEST_F(RipperTest, LoadListsTheDrivesAndEmptiesTheBars) {
  Ripper& r = load();
  EXPECT_EQ(r.widget()->windowTitle(), "CD Ripper 2.4.0");
  ASSERT_EQ(r.List2->count(), 2);
  EXPECT_EQ(r.List2->item(1)->text(), "Drive B");
  EXPECT_TRUE(r.Text1->toPlainText().startsWith("Please select your audio CD drive"));
  EXPECT_TRUE(r.Text1->toPlainText().contains("supported. After you double click"));
  EXPECT_EQ(r.List1->count(), 0) << "tracks are listed only on a double click";
  EXPECT_EQ(r.Shape1->widthTwips(), 0);
  EXPECT_EQ(r.Shape2->widthTwips(), 0);
  // The full width is kept apart from the bars, which are already at 0 here; progress is a
  // fraction of it.
  EXPECT_GT(r.fullBarWidth, 0);
  // Loading selects the first drive, which leaves one log entry that later tests skip with mid().
  EXPECT_EQ(sim->log, QStringList{"select 1"});
  EXPECT_EQ(r.Text2->text(), "Track");
}

TEST_F(RipperTest, DoubleClickListsTheChosenDrivesTracks) {
  Ripper& r = load();
  r.List2->setCurrentRow(1);
  emit r.List2->itemDoubleClicked(r.List2->item(1));
  // The reader counts drives from 1, so row 1 is drive 2.
  EXPECT_EQ(sim->selectedDrive(), 2);
  EXPECT_EQ(r.Text1->toPlainText(), "Drive B");
  ASSERT_EQ(r.List1->count(), 1);
  EXPECT_EQ(r.List1->item(0)->text(), "Track 01    35.00    3500  KB");
  EXPECT_TRUE(r.List1->item(0)->flags() & Qt::ItemIsUserCheckable);
}

TEST_F(RipperTest, NoDrivesLeaveBothListsEmpty) {
  drives.clear();
  Ripper& r = load();
  EXPECT_EQ(r.List2->count(), 0);
  // Called directly because an empty list has no item to double-click.
  r.List2_DblClick();
  EXPECT_EQ(r.List1->count(), 0);
  r.Command1->click();
  EXPECT_TRUE(reads().isEmpty());
}

TEST_F(RipperTest, StartWithNothingCheckedDoesNothing) {
  Ripper& r = load();
  listTracks(r);
  r.Command1->click();
  EXPECT_TRUE(reads().isEmpty());
  // The beep marks the end of a run, and here none began.
  EXPECT_EQ(beeps, 0);
  EXPECT_FALSE(r.running());
}

TEST_F(RipperTest, ReadsTheCheckedTracksInOrderThenBeeps) {
  drives[0].trackMs.assign(12, 1000);
  Ripper& r = load();
  listTracks(r);
  // Checked in the order 12, 1 but read as 1, 12: the run follows the list, not the order of the
  // clicks.
  check(r, {12, 1});
  r.Command1->click();
  EXPECT_EQ(r.trackTotal, 2);
  const QString folder = fakes().programFolder;
  // One read at a time: track 12 is asked for only when track 1 has ended.
  EXPECT_EQ(reads(), QStringList{"read 1 " + folder + "/Track1.wav"});
  fakes().clock->advance(400);  // four steps of 250 per mille: the first track is done
  EXPECT_EQ(reads(), (QStringList{"read 1 " + folder + "/Track1.wav", "read 12 " + folder + "/Track12.wav"}));
  EXPECT_EQ(beeps, 0);
  fakes().clock->advance(400);
  EXPECT_EQ(reads().size(), 2);
  EXPECT_EQ(beeps, 1);
  EXPECT_FALSE(r.running());
  EXPECT_EQ(r.Shape1->widthTwips(), 0);
  EXPECT_EQ(r.Shape2->widthTwips(), 0);
  // One second is 75 sectors of 2352 bytes, 176400 in all, after a header of 44 bytes.
  EXPECT_EQ(QFileInfo(folder + "/Track12.wav").size(), 44 + 75 * 2352);
}

TEST_F(RipperTest, BarsShowTheTrackAndTheWholeRun) {
  Ripper& r = load();
  listTracks(r);
  check(r, {1, 3});
  r.Command1->click();
  fakes().clock->advance(100);
  EXPECT_FLOAT_EQ(r.Shape2->widthTwips(), r.fullBarWidth * 0.25f);
  // Shape2 shows the current track and Shape1 the whole run. A quarter of the first of two tracks
  // is (0 + 0.25) / 2 = 0.125 of the run.
  EXPECT_FLOAT_EQ(r.Shape1->widthTwips(), r.fullBarWidth * 0.125f);
  fakes().clock->advance(300 + 200);  // the first track done, the second at 500 per mille
  EXPECT_FLOAT_EQ(r.Shape2->widthTwips(), r.fullBarWidth * 0.5f);
  // One track done and half of the second: (1 + 0.5) / 2 = 0.75. Checked tracks are counted, not
  // track numbers, so track 3 is the second here.
  EXPECT_FLOAT_EQ(r.Shape1->widthTwips(), r.fullBarWidth * 0.75f);
}

TEST_F(RipperTest, ARefusedTrackShowsItsMessageAndTheRunGoesOn) {
  readResult = 1;
  Ripper& r = load();
  listTracks(r);
  check(r, {1, 2});
  r.Command1->click();
  // The reader turns each read down at once, so both tracks are over within the click and the
  // clock need not move.
  EXPECT_EQ(reads().size(), 2);
  ASSERT_EQ(fakes().messageBox->calls.size(), 2u);
  EXPECT_EQ(fakes().messageBox->calls[0].prompt, "Error: can't seem to read track!");
  // One beep for the run, not one for each refused track.
  EXPECT_EQ(beeps, 1);
  EXPECT_FALSE(r.running());
}

TEST_F(RipperTest, AReadThatFailsIsReportedAndTheRunGoesOn) {
  const QString folder = fakes().programFolder;
  const struct {
    std::int16_t outcome;
    QString message;
  } cases[] = {
      {platform::cdreader::ReadFailed, "Error: can't seem to read track!"},
      {platform::cdreader::WriteFailed, "Error: can't write " + folder + "/Track1.wav!"},
  };
  for (const auto& c : cases) {
    readOutcome = c.outcome;
    fakes().messageBox->calls.clear();
    Ripper& r = load();
    listTracks(r);
    check(r, {1, 2});
    r.Command1->click();
    // Here the reads do start and fail only at their end, so the clock has to cover two tracks of
    // 400 ms.
    fakes().clock->advance(800);
    EXPECT_EQ(reads().size(), 2);
    ASSERT_EQ(fakes().messageBox->calls.size(), 2u);
    EXPECT_EQ(fakes().messageBox->calls[0].prompt, c.message);
    EXPECT_FALSE(r.running());
    // Unloading makes the next load() create a new reader, which is how the second outcome takes
    // effect.
    r.unload();
  }
}

TEST_F(RipperTest, WhatTheReaderSaysOfTheDiscIsShownOnceOnTheDoubleClick) {
  discMessages = {"/discs/a.cue: track 3 left out: \"a.bin\" is missing", "/discs/a.cue: track 4 left out"};
  Ripper& r = load();
  EXPECT_TRUE(fakes().messageBox->calls.empty()) << "nothing before the drive is chosen";
  listTracks(r);
  // Both messages share one box, joined by a line break.
  ASSERT_EQ(fakes().messageBox->calls.size(), 1u);
  EXPECT_EQ(fakes().messageBox->calls[0].prompt, discMessages.join('\n'));
  EXPECT_EQ(r.List1->count(), 3) << "the tracks that can be read are listed";
  check(r, {1});
  r.Command1->click();
  fakes().clock->advance(400);
  // The run does not repeat what the double click already showed.
  EXPECT_EQ(fakes().messageBox->calls.size(), 1u);
}

TEST_F(RipperTest, StopEndsTheRun) {
  Ripper& r = load();
  listTracks(r);
  check(r, {1, 2});
  r.Command1->click();
  fakes().clock->advance(100);
  r.Command2->click();
  EXPECT_TRUE(sim->log.contains("stop"));
  EXPECT_FALSE(r.running());
  // Stop ends the run with the same beep as a finished one, without waiting for the reader.
  EXPECT_EQ(beeps, 1);
  r.Command1->click();  // the stopped track has not ended yet
  fakes().clock->advance(1000);
  EXPECT_EQ(reads().size(), 1) << "no track after the stopped one";
  EXPECT_EQ(r.Shape1->widthTwips(), 0);
  // Once the stopped track has ended, Start runs again.
  r.Command1->click();
  EXPECT_EQ(reads().size(), 2);
}

TEST_F(RipperTest, SecondStartDuringARunIsIgnored) {
  Ripper& r = load();
  listTracks(r);
  check(r, {1});
  r.Command1->click();
  r.Command1->click();
  // Had the second click been taken, the log would have another read.
  EXPECT_EQ(reads().size(), 1);
  fakes().clock->advance(400);
  EXPECT_EQ(beeps, 1);
}

TEST_F(RipperTest, ClosingDuringARunStopsItAndShowsTheMainWindow) {
  Ripper& r = load();
  listTracks(r);
  check(r, {1, 2});
  r.Command1->click();
  r.Command3->click();
  EXPECT_FALSE(r.isLoaded());
  EXPECT_EQ(mainShown, 1);
  // Longer than both tracks would take: whatever the clock still had due ends no run and causes no
  // beep.
  fakes().clock->advance(2000);
  EXPECT_EQ(beeps, 0);
  // Opened again, it starts afresh.
  Ripper& again = load();
  listTracks(again);
  check(again, {2});
  again.Command1->click();
  // The new load made a new reader with an empty log, so the read of the first run is not counted.
  EXPECT_EQ(reads().size(), 1);
}

TEST_F(RipperTest, ProgressOutsideARunChangesNothing) {
  Ripper& r = load();
  // Sent without a run, as a late report of the reader would be; the bars must stay empty.
  emit sim->ActPosition(500);
  EXPECT_EQ(r.Shape1->widthTwips(), 0);
  EXPECT_EQ(r.Shape2->widthTwips(), 0);
}

TEST_F(RipperTest, RightButtonPreviewsTheCurrentTrackUntilReleased) {
  Ripper& r = load();
  listTracks(r);
  QWidget* v = r.List1->viewport();
  const QPointF atFirst = r.List1->visualItemRect(r.List1->item(0)).center();
  auto mouse = [&](QEvent::Type type, Qt::MouseButton b) {
    // The buttons argument is the state after the event: the button is held at a press and no
    // longer held at a release.
    QMouseEvent e(type, atFirst, v->mapToGlobal(atFirst), b, type == QEvent::MouseButtonPress ? b : Qt::NoButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(v, &e);
  };
  mouse(QEvent::MouseButtonPress, Qt::RightButton);
  mouse(QEvent::MouseButtonRelease, Qt::RightButton);
  // The mouse events stay on the first line while the current line is the third, which tells apart
  // the line under the pointer and the current one.
  r.List1->setCurrentRow(2);
  mouse(QEvent::MouseButtonPress, Qt::RightButton);
  EXPECT_EQ(r.List1->currentRow(), 2) << "the right button does not move the current line";
  mouse(QEvent::MouseButtonRelease, Qt::RightButton);
  // The first press finds no current line, row -1, and plays 0; row 2 plays track 3. mid(2) skips
  // what the load and the double click logged.
  EXPECT_EQ(sim->log.mid(2), (QStringList{"play 0 0 -1", "stopplay", "play 3 0 -1", "stopplay"}));
}

TEST_F(RipperTest, TrayButtonsAndDriveChoice) {
  Ripper& r = load();
  r.eject->click();
  r.Close->click();
  EXPECT_EQ(sim->log.mid(1), (QStringList{"eject", "close"}));
  r.Drive1->setDrive("/");
  // Emitted by hand, so the test does not depend on setDrive sending the signal itself.
  emit r.Drive1->driveChanged("/");
  EXPECT_EQ(r.Dir1->path(), "/");
}

TEST_F(RipperTest, StoredGradientPresetIsPainted) {
  // Written before load(), as the preset has to be there when the window is loaded.
  shell::WriteIni(shell::IniPath(), "RipperFormGradientSettings", "Gradient", "15");
  Ripper& r = load();
  EXPECT_EQ(r.canvas().pixelColor(5, 2), QColor(255, 0, 0));
}

TEST_F(RipperTest, RipsAnImageWithTheRealReader) {
  // Lengths are in sectors, 75 to the second: 160 sectors are 2.133 s, which the second track's
  // line below shows.
  const std::vector<QByteArray> tracks{cd_fixtures::tonePcm(150, 0), cd_fixtures::tonePcm(160, 1),
                                       cd_fixtures::tonePcm(120, 2)};
  realDrives = QStringList{cd_fixtures::writeImage(testing_support::inProgramFolder("disc.cue"), tracks)};
  Ripper& r = load();
  listTracks(r);
  ASSERT_EQ(r.List1->count(), 3);
  EXPECT_EQ(r.List1->item(1)->text().toStdString(), "Track 02    02.00    200  KB");  // 0,2: 2 s 133 ms
  check(r, {1, 3});
  r.Text2->setText("Song ");
  r.Command1->click();
  // The real reader does not follow the virtual clock, so the test waits for the beep instead of
  // advancing time.
  ASSERT_TRUE(cd_fixtures::waitUntil([&] { return beeps > 0; }));
  const QString folder = fakes().programFolder;
  using cd_fixtures::readFile;
  using platform::cdreader::cdWaveHeader;
  // Compared inside EXPECT_TRUE so that a failure does not print the whole sound data.
  EXPECT_TRUE(readFile(folder + "/Song 1.wav") == cdWaveHeader(tracks[0].size()) + tracks[0]);
  EXPECT_TRUE(readFile(folder + "/Song 3.wav") == cdWaveHeader(tracks[2].size()) + tracks[2]);
  EXPECT_FALSE(QFile::exists(folder + "/Song 2.wav"));
}

TEST_F(RipperTest, RipsTheAudioTracksOfAMixedModeImageAndRefusesItsDataTrack) {
  const QString folder = fakes().programFolder;
  const QByteArray data = cd_fixtures::noisePcm(100, 41), a = cd_fixtures::noisePcm(150, 42),
                   b = cd_fixtures::noisePcm(90, 43);
  cd_fixtures::writeFile(folder + "/game.bin", data + a + b);
  // Cue times are minutes, seconds and frames of 1/75 s: 00:01:25 is sector 75 + 25 = 100, right
  // after the data, and 00:03:25 is 225 + 25 = 250, after the 150 sectors of the first audio
  // track.
  cd_fixtures::writeFile(folder + "/game.cue",
                         "FILE \"game.bin\" BINARY\r\n  TRACK 01 MODE1/2352\r\n    INDEX 01 00:00:00\r\n"
                         "  TRACK 02 AUDIO\r\n    INDEX 00 00:01:25\r\n    INDEX 01 00:01:25\r\n"
                         "  TRACK 03 AUDIO\r\n    INDEX 01 00:03:25\r\n");
  realDrives = QStringList{folder + "/game.cue"};
  Ripper& r = load();
  listTracks(r);
  EXPECT_TRUE(fakes().messageBox->calls.empty());
  // The data track is listed like the others; it is refused only when the run comes to read it.
  ASSERT_EQ(r.List1->count(), 3);
  check(r, {1, 2, 3});
  r.Command1->click();
  ASSERT_TRUE(cd_fixtures::waitUntil([&] { return beeps > 0; }));
  ASSERT_EQ(fakes().messageBox->calls.size(), 1u);
  EXPECT_EQ(fakes().messageBox->calls[0].prompt, "Error: can't seem to read track!");
  using platform::cdreader::cdWaveHeader;
  EXPECT_FALSE(QFile::exists(folder + "/Track1.wav"));
  EXPECT_TRUE(cd_fixtures::readFile(folder + "/Track2.wav") == cdWaveHeader(a.size()) + a);
  // The last track has no successor to mark its end and runs to the end of the image.
  EXPECT_TRUE(cd_fixtures::readFile(folder + "/Track3.wav") == cdWaveHeader(b.size()) + b);
}

TEST_F(RipperTest, ACueThatMakesNoDiscIsNamedWithItsReason) {
  const QString cue = fakes().programFolder + "/Album.cue";
  // Only the cue is written; the image it names does not exist.
  cd_fixtures::writeFile(cue, "FILE \"Album.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
  realDrives = QStringList{cue};
  Ripper& r = load();
  listTracks(r);
  EXPECT_EQ(r.List1->count(), 0);
  ASSERT_EQ(fakes().messageBox->calls.size(), 1u);
  EXPECT_EQ(fakes().messageBox->calls[0].prompt,
            cue + ": no track can be read (track 1 left out: \"Album.bin\" is missing)");
}

TEST_F(RipperTest, AFailedRipKeepsTheOldWaveFileAndSaysSo) {
  const QString folder = fakes().programFolder;
  const QByteArray pcm = cd_fixtures::noisePcm(200, 51);
  const QString wav = folder + "/Track1.wav";
  const struct {
    const char* what;
    bool cut;          // the image cut short after it was listed
    rlim_t sizeLimit;  // a full disk
    QString message;
  } cases[] = {
      {"read failure", true, RLIM_INFINITY, "Error: can't seem to read track!"},
      {"full disk", false, 44 + 100 * 2352, "Error: can't write " + wav + "!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Written anew for each case, since the first one cuts the image short.
    realDrives = QStringList{cd_fixtures::writeImage(folder + "/disc.cue", {pcm})};
    cd_fixtures::writeFile(wav, "an old rip");
    fakes().messageBox->calls.clear();
    // Without the reset, the beep of the first case would end the second wait at once.
    beeps = 0;
    Ripper& r = load();
    listTracks(r);
    check(r, {1});
    // Cut only after the track was listed with its full 200 sectors, so the read itself runs out
    // of data at sector 50.
    if (c.cut) QFile::resize(folder + "/disc.bin", 50 * 2352);
    {
      // Covers the wait as well as the click, because the writing goes on after the click returns.
      // It ends with the block, before the results are checked.
      testing_support::FileSizeLimit full(c.sizeLimit);
      r.Command1->click();
      ASSERT_TRUE(cd_fixtures::waitUntil([&] { return beeps > 0; }));
    }
    ASSERT_EQ(fakes().messageBox->calls.size(), 1u);
    EXPECT_EQ(fakes().messageBox->calls[0].prompt, c.message);
    EXPECT_EQ(cd_fixtures::readFile(wav), "an old rip");
    // No partial file may remain. Names that begin with a dot are hidden, so without QDir::Hidden
    // the list would be empty in any case.
    EXPECT_TRUE(QDir(folder).entryList({".*.tmp"}, QDir::Files | QDir::Hidden).isEmpty());
    r.unload();
  }
}

}  // namespace
