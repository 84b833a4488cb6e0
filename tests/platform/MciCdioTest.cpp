// The real CD drives on disc images: libcdio reads the image's tracks and GStreamer's CD
// source plays them into a fake sink at the pace of the clock.
#include "platform/CdReaderFixtures.h"
#include "platform/cdreader/CdioReader.h"
#include "platform/mci/CdAudio.h"
#include "platform/mci/CommandStrings.h"
#include "platform/mci/SimulatedCdAudio.h"
#include "support/FakeServices.h"

#include <QElapsedTimer>
#include <sys/stat.h>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::mci;

namespace {

std::string str(const QString& s) { return s.toStdString(); }
using cd_fixtures::noisePcm;

// The two ways the sound of an image may take.
const struct {
  const char* name;
  ImageSound sound;
} kSounds[] = {{"from the image", ImageSound::FromImage}, {"through the CD source", ImageSound::ThroughCdSource}};

class MciCdio : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // Tracks of 2, 1 and 2 seconds.
    cue_ = cd_fixtures::writeImage(dir_.filePath("disc.cue"), {cd_fixtures::tonePcm(150, 1), cd_fixtures::tonePcm(75, 2),
                                                                cd_fixtures::tonePcm(150, 3)});
    // With sync=true the fake sink takes samples at the pace of the clock, so track 2 really lasts
    // a second. Without it the disc would run out before a test could ask where it is.
    qputenv("DOVOZAD_AUDIO_SINK", "fakesink sync=true");
    const QString cue = cue_;
    // The lambda holds its own copy of the path, so the backend can list its drive without
    // reaching into the fixture.
    setCdAudioBackend(makeCdioBackend([cue] { return QStringList{cue}; }));
  }
  void TearDown() override {
    // Setting a new backend also closes the devices still open, which frees the alias cd for the
    // next test. It happens here, before the members are destroyed and the image's folder is
    // removed.
    setCdAudioBackend(std::make_unique<SimulatedCdAudioBackend>());
    qunsetenv("DOVOZAD_AUDIO_SINK");
    // Cleared here as well as in the test that sets it, because a failed ASSERT there returns
    // before its own clean-up.
    qunsetenv("DOVOZAD_CD_DEVICES");
  }

  QString send(const QString& c) { return commandStrings().send(c).text; }
  MciError error(const QString& c) { return commandStrings().send(c).error; }
  void openCd(const QString& cue = {}) {
    ASSERT_EQ(error("open  " + (cue.isEmpty() ? cue_ : cue) + " type cdaudio alias cd wait shareable"), MciError::None);
    ASSERT_EQ(error("set cd time format tmsf"), MciError::None);
  }

  QTemporaryDir dir_;
  QString cue_;
};

TEST_F(MciCdio, ReadsTheImageAsADiscInTheListedDrive) {
  CdAudioBackend& b = cdAudioBackend();
  EXPECT_EQ(b.drives(), QStringList{cue_});
  // A path that the drive list does not name gives a null device.
  EXPECT_EQ(b.open(dir_.filePath("other.cue")), nullptr);
  std::unique_ptr<CdAudioDevice> d = b.open(cue_);
  ASSERT_TRUE(d);
  // Places and lengths are in frames, 75 to a second. The 2 s track takes 150, so the next starts
  // at 150, and its 75 frames put the third at 225.
  const std::vector<DiscTrack> expected = {{0, 150, true}, {150, 75, true}, {225, 150, true}};
  EXPECT_EQ(d->tracks(), expected);
  EXPECT_EQ(d->mode(), CdMode::Stopped);
}

TEST_F(MciCdio, PlaysOnIntoTheNextTrackAndPauses) {
  openCd();
  EXPECT_EQ(str(send("status cd media present")), "true");
  EXPECT_EQ(str(send("status cd number of tracks wait")), "3");
  ASSERT_EQ(error("play cd from 2"), MciError::None);
  EXPECT_EQ(str(send("status cd mode")), "playing");
  EXPECT_EQ(str(send("status cd current track")), "2");
  // Track 2 lasts a second; then the disc goes on with track 3.
  ASSERT_TRUE(cd_fixtures::waitUntil([this] { return send("status cd current track") == "3"; }, 8000));
  EXPECT_EQ(str(send("status cd mode")), "playing");

  ASSERT_EQ(error("pause cd wait"), MciError::None);
  EXPECT_EQ(str(send("status cd mode")), "paused");
  const QString held = send("status cd position");
  // The prefix fixes the track, the minute and the tens of seconds. The exact frame depends on how
  // soon the wait noticed the change of track.
  EXPECT_TRUE(held.startsWith("03:00:0")) << str(held);
  // The condition is never true, so this just lets 300 ms pass. A disc still running would move on
  // by about 22 frames.
  cd_fixtures::waitUntil([] { return false; }, 300);
  EXPECT_EQ(send("status cd position"), held);

  ASSERT_EQ(error("stop cd wait"), MciError::None);
  ASSERT_EQ(error("seek cd to 1 wait"), MciError::None);
  EXPECT_EQ(str(send("status cd position")), "01:00:00:00");
  EXPECT_EQ(str(send("status cd mode")), "stopped");
}

TEST_F(MciCdio, PlaysFromAPlaceInsideATrack) {
  openCd();
  // The place is track, minute, second, frame: 75 + 30 = 105 frames, or 1.4 s into a track of 2 s.
  ASSERT_EQ(error("play cd from 1:0:1:30"), MciError::None);
  const QString at = send("status cd position");
  // 1 s 30 frames in, and on from there.
  EXPECT_GE(str(at), "01:00:01:30");
  // Text comparison works as the fields are padded to a fixed width. The limit is 45 frames past
  // the start, so the position must be read within 0.6 s.
  EXPECT_LT(str(at), "01:00:02:00");
}

TEST_F(MciCdio, StopsAtTheStartAfterTheLastTrack) {
  openCd();
  // The frame field is left out and counts as 0. One second of the last track remains to be
  // played.
  ASSERT_EQ(error("play cd from 3:0:1"), MciError::None);
  ASSERT_TRUE(cd_fixtures::waitUntil([this] { return send("status cd mode") == "stopped"; }, 8000));
  EXPECT_EQ(str(send("status cd position")), "01:00:00:00");
}

TEST_F(MciCdio, ImageDoorCommandsDoNothingAndSucceed) {
  openCd();
  for (const char* door : {"set cd door open wait", "set cd door closed wait"}) {
    EXPECT_EQ(error(door), MciError::None) << door;
    // An image stays in its drive when the door opens, unlike the disc of a simulated drive, which
    // then reads as absent.
    EXPECT_EQ(str(send("status cd media present")), "true") << door;
    EXPECT_EQ(str(send("status cd number of tracks wait")), "3") << door;
  }
}

TEST_F(MciCdio, EnvironmentNamesTheOnlyDrives) {
  const struct {
    const char* value;
    QStringList drives;
  } cases[] = {
      {"/tmp/a.cue::/dev/sr7:", {"/tmp/a.cue", "/dev/sr7"}},
      {"/x/My Disc.CUE", {"/x/My Disc.CUE"}},
      {"", {}},
  };
  // A colon separates the names and empty parts are dropped: the first value splits into four
  // parts, of which two remain. The backend, the system list and the reader must agree on the
  // result.
  for (const auto& c : cases) {
    qputenv("DOVOZAD_CD_DEVICES", c.value);
    EXPECT_EQ(makeCdioBackend()->drives(), c.drives) << c.value;
    EXPECT_EQ(platform::cdreader::systemDrives(), c.drives) << c.value;
    std::unique_ptr<platform::cdreader::CdReader> reader = platform::cdreader::createReader();
    ASSERT_EQ(reader->Init(), 0);
    EXPECT_EQ(reader->DriveCount(), c.drives.size()) << c.value;
  }
  // The image named is read and played as a disc.
  qputenv("DOVOZAD_CD_DEVICES", cue_.toUtf8());
  // Made without a list function, the backend takes its drives from the variable, which therefore
  // has to be set first.
  setCdAudioBackend(makeCdioBackend());
  openCd();
  EXPECT_EQ(str(send("status cd number of tracks wait")), "3");
  std::unique_ptr<platform::cdreader::CdReader> reader = platform::cdreader::createReader();
  ASSERT_EQ(reader->Init(), 0);
  reader->SelectDrive(1);
  EXPECT_EQ(reader->TrackCount(), 3);
  qunsetenv("DOVOZAD_CD_DEVICES");
}

TEST_F(MciCdio, DataTrackIsNotPlayed) {
  // An audio track followed by a data track.
  QByteArray bin = cd_fixtures::tonePcm(150, 1) + QByteArray(150 * cd_fixtures::kSector, '\0');
  ASSERT_TRUE(cd_fixtures::writeFile(dir_.filePath("mixed.bin"), bin));
  // The data track begins at 00:02:00, which is frame 150, just where the 150 audio sectors end in
  // the file.
  ASSERT_TRUE(cd_fixtures::writeFile(dir_.filePath("mixed.cue"), "FILE \"mixed.bin\" BINARY\n"
                                                                 "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                                                                 "  TRACK 02 MODE1/2352\n    INDEX 01 00:02:00\n"));
  const QString mixed = dir_.filePath("mixed.cue");
  setCdAudioBackend(makeCdioBackend([mixed] { return QStringList{mixed}; }));
  // openCd would ask for the fixture's own image, which this backend does not list, so the device
  // is opened by hand.
  ASSERT_EQ(error("open " + mixed + " type cdaudio alias cd"), MciError::None);
  ASSERT_EQ(error("set cd time format tmsf"), MciError::None);
  EXPECT_EQ(str(send("status cd number of tracks")), "2");
  // The data track counts in the number of tracks, but playing from it is refused and the disc
  // stays stopped.
  EXPECT_EQ(error("play cd from 2"), MciError::CannotDo);
  EXPECT_EQ(str(send("status cd mode")), "stopped");
}

// The sound that reaches the output, sector for sector: from the named track's first
// sample on to the end of the disc's audio, the paused stretches neither repeated nor
// skipped, on a disc of audio tracks and on one that starts with a data track.
TEST_F(MciCdio, PlaysTheNamedTrackFromItsFirstSampleAndResumesWhereItPaused) {
  const QByteArray data = noisePcm(75, 7);
  const QByteArray a = noisePcm(60, 8), b = noisePcm(45, 9);
  const char* mixedCue = "FILE \"disc2.bin\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n"
                         "  TRACK 02 AUDIO\n    INDEX 01 00:01:00\n  TRACK 03 AUDIO\n    INDEX 01 00:01:60\n";
  const char* audioCue = "FILE \"disc1.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                         "  TRACK 02 AUDIO\n    INDEX 01 00:01:00\n  TRACK 03 AUDIO\n    INDEX 01 00:01:60\n";
  const struct {
    const char* name;
    const char* cue;
    QByteArray bin;
    const char* from;
    QByteArray heard;
  } cases[] = {
      {"disc1", audioCue, data + a + b, "2", a + b},
      {"disc2", mixedCue, data + a + b, "2", a + b},
      {"disc2", mixedCue, data + a + b, "3", b},
      // Play on the data track goes on to the first audio track.
      {"disc2", mixedCue, data + a + b, "1", a + b},
  };
  for (const auto& way : kSounds)
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " from " + c.from + ", " + way.name);
    const QString cue = dir_.filePath(QString(c.name) + ".cue"), out = dir_.filePath("heard.raw");
    ASSERT_TRUE(cd_fixtures::writeFile(dir_.filePath(QString(c.name) + ".bin"), c.bin));
    ASSERT_TRUE(cd_fixtures::writeFile(cue, c.cue));
    QFile::remove(out);
    qputenv("DOVOZAD_AUDIO_SINK", ("filesink sync=true append=true location=" + out).toUtf8());
    setCdAudioBackend(makeCdioBackend([cue] { return QStringList{cue}; }, way.sound));
    openCd(cue);
    ASSERT_EQ(error(QString("play cd from ") + c.from), MciError::None);
    for (int pause = 0; pause < 2; ++pause) {
      cd_fixtures::waitUntil([] { return false; }, 250);
      ASSERT_EQ(error("pause cd wait"), MciError::None);
      const QString held = send("status cd position");
      cd_fixtures::waitUntil([] { return false; }, 150);
      ASSERT_EQ(error("play cd"), MciError::None);
      EXPECT_EQ(str(send("status cd mode")), "playing");
      EXPECT_GE(str(send("status cd position")), str(held));
    }
    ASSERT_TRUE(cd_fixtures::waitUntil([this] { return send("status cd mode") == "stopped"; }, 10000));
    ASSERT_EQ(error("close cd"), MciError::None);
    const QByteArray heard = cd_fixtures::readFile(out);
    EXPECT_EQ(heard.size(), c.heard.size());
    EXPECT_TRUE(heard == c.heard);
  }
}

// On an output slower than the sound (a busy machine), the track that Next started is
// reported, at a place inside it that only grows, until it has played to its end.
TEST_F(MciCdio, NextTrackPlaysToItsEndOnASlowOutput) {
  const QString cue = cd_fixtures::writeImage(dir_.filePath("slow.cue"),
                                              {noisePcm(75, 1), noisePcm(225, 2), noisePcm(75, 3)});
  qputenv("DOVOZAD_AUDIO_SINK", "identity sleep-time=16000 ! fakesink sync=true");
  for (const auto& way : kSounds) {
  SCOPED_TRACE(way.name);
  setCdAudioBackend(makeCdioBackend([cue] { return QStringList{cue}; }, way.sound));
  openCd(cue);
  ASSERT_EQ(error("play cd from 1"), MciError::None);
  cd_fixtures::waitUntil([] { return false; }, 300);
  ASSERT_EQ(error("play cd from 2"), MciError::None);
  QString last = send("status cd position"), now;
  EXPECT_TRUE(last.startsWith("02:00:00")) << str(last);
  for (;;) {
    // The track is asked before the place: the sound plays on into track 3, and a track
    // told as 3 puts the place asked after it past track 2 as well.
    const QString track = send("status cd current track");
    now = send("status cd position");
    if (!now.startsWith("02:") || send("status cd mode") != "playing") break;
    EXPECT_EQ(str(track), "2");
    ASSERT_GE(str(now), str(last));
    last = now;
    cd_fixtures::waitUntil([] { return false; }, 30);
  }
  // Three seconds long, so the last place seen in it is in its last half second.
  EXPECT_GE(str(last), "02:00:02:37");
  EXPECT_TRUE(now.startsWith("03:00:0")) << str(now);
  ASSERT_EQ(error("close cd"), MciError::None);
  }
}

// An image that cannot be a whole disc is read without waiting on any of its files, and
// what is wrong is told once, naming the sheet; what can be played still is.
TEST_F(MciCdio, ImageThatIsNoWholeDiscIsToldOnceAndNeverWaitedOn) {
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir_.filePath("fifo.bin")).constData(), 0600), 0);
  ASSERT_TRUE(cd_fixtures::writeFile(dir_.filePath("short.bin"), noisePcm(150, 4)));
  const struct {
    const char* cue;
    const char* sheet;
    const char* tracks;
  } cases[] = {
      {"fifo.cue", "FILE \"fifo.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n", nullptr},
      {"gone.cue", "FILE \"gone.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n", nullptr},
      // The second track's index lies past the end of the file.
      {"lying.cue",
       "FILE \"short.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    INDEX 01 00:04:00\n",
       "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cue);
    const QString cue = dir_.filePath(c.cue);
    ASSERT_TRUE(cd_fixtures::writeFile(cue, c.sheet));
    testing_support::fakes().messageBox->calls.clear();
    setCdAudioBackend(makeCdioBackend([cue] { return QStringList{cue}; }));
    openCd(cue);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(str(send("status cd media present")), c.tracks ? "true" : "false");
      EXPECT_EQ(str(send("status cd number of tracks")), c.tracks ? c.tracks : "");
    }
    ASSERT_EQ(testing_support::fakes().messageBox->calls.size(), 1u);
    EXPECT_TRUE(testing_support::fakes().messageBox->calls[0].prompt.startsWith(cue))
        << str(testing_support::fakes().messageBox->calls[0].prompt);
    if (c.tracks) EXPECT_EQ(error("play cd from 1"), MciError::None);
    else EXPECT_EQ(error("play cd"), MciError::MediaNotPresent);
    ASSERT_EQ(error("close cd"), MciError::None);
  }
}

}  // namespace
