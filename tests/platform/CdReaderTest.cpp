// The CD reader over libcdio, on disc images made here: the table of contents, reading
// tracks into wave files (an image straight from its files, a drive with cdparanoia),
// refusals, failures, stopping, and the preview.
#include "platform/CdReaderFixtures.h"
#include "platform/cdreader/CdWave.h"
#include "platform/cdreader/CdioReader.h"
#include "platform/cdreader/ParanoiaRead.h"
#include "support/FakeServices.h"
#include "support/FileSizeLimit.h"
#include "support/SpecialFiles.h"

#include <QDir>

#include <cdio/cdio.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace cd_fixtures;
using platform::cdreader::CdioReader;

namespace {

// Three tracks of 300, 151 and 75 sectors.
const std::vector<int> kSectors{300, 151, 75};

// Reads tracks from images made on the spot and compares the resulting wave files byte for byte.
// The fixture's reader reports through signals that arrive only while Qt's events are handled, so
// a test starts a read, waits with waitUntil and then looks at the positions and completions
// gathered here. The later tests go through rip(), which folds a refused start and a finished read
// into one number, and they build their own images of noise in a folder they share.
class CdReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (size_t i = 0; i < kSectors.size(); ++i) tracks.push_back(tonePcm(kSectors[i], int(i)));
    cue = writeImage(testing_support::inProgramFolder("disc.cue"), tracks);
  }

  // The slots write into the fixture, which outlives the reader because each test holds the reader
  // in a local variable.
  std::unique_ptr<CdioReader> readerOf(QStringList drives) {
    auto r = std::make_unique<CdioReader>([drives] { return drives; });
    QObject::connect(r.get(), &CdioReader::ActPosition, [this](int p) { positions.push_back(p); });
    QObject::connect(r.get(), &CdioReader::ReadComplete, [this] { ++completions; });
    return r;
  }

  std::vector<QByteArray> tracks;
  QString cue;
  std::vector<int> positions;
  int completions = 0;
};

TEST_F(CdReaderTest, ListsTheImageAndItsTracks) {
  auto r = readerOf({cue});
  ASSERT_EQ(r->Init(), 0);
  ASSERT_EQ(r->DriveCount(), 1);
  EXPECT_EQ(r->DriveName(1), cue);
  // Drives count from 1; a number past the last gives an empty name.
  EXPECT_EQ(r->DriveName(2), QString());
  r->SelectDrive(1);
  ASSERT_EQ(r->TrackCount(), 3);
  // Lengths are milliseconds at 75 sectors a second, rounded down: 151 sectors give 151000 / 75 =
  // 2013.
  for (int t = 1; t <= 3; ++t) EXPECT_EQ(r->TrackLength(t), kSectors[t - 1] * 1000 / 75) << "track " << t;
  EXPECT_EQ(r->TrackLength(0), 0);
  EXPECT_EQ(r->TrackLength(4), 0);
}

TEST_F(CdReaderTest, WithoutDrivesOrDiscNothingCanBeRead) {
  const QString missing = testing_support::inProgramFolder("none.cue");
  // First no drive at all, then a drive whose image does not exist; both must look like an empty
  // disc.
  for (const QStringList& drives : {QStringList{}, QStringList{missing}}) {
    auto r = readerOf(drives);
    ASSERT_EQ(r->Init(), 0);  // no drive or no disc is no failure of the reader
    r->SelectDrive(1);
    EXPECT_EQ(r->TrackCount(), 0);
    EXPECT_NE(r->ReadTrack(1, testing_support::inProgramFolder("x.wav")), 0);
  }
}

TEST_F(CdReaderTest, ReadsATrackIntoAWaveFileWithProgress) {
  auto r = readerOf({cue});
  r->Init();
  r->SelectDrive(1);
  const QString wav = testing_support::inProgramFolder("Track2.wav");
  ASSERT_EQ(r->ReadTrack(2, wav), 0);
  EXPECT_TRUE(positions.empty() && completions == 0) << "events come from the event loop, not the call";
  ASSERT_TRUE(waitUntil([&] { return completions > 0; }));

  // Track 2 is tracks[1]: its 151 sectors are 355152 bytes, and the header must name just that
  // many.
  EXPECT_EQ(readFile(wav), platform::cdreader::cdWaveHeader(quint32(tracks[1].size())) + tracks[1]);
  ASSERT_FALSE(positions.empty());
  EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
  // Positions run in thousandths of the track, so a full read ends at 1000.
  EXPECT_EQ(positions.back(), 1000);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(r->reading());
}

TEST_F(CdReaderTest, RefusesWhatItCannotReadWithoutAnEvent) {
  // A second track on the image is a data track.
  QByteArray sheet = readFile(cue);
  // Only the sheet changes; the BIN keeps its sound, so the refusal must come from the track's
  // declared mode.
  sheet.replace("TRACK 02 AUDIO", "TRACK 02 MODE1/2352");
  writeFile(cue, sheet);
  auto r = readerOf({cue});
  r->Init();
  r->SelectDrive(1);
  const QString ok = testing_support::inProgramFolder("ok.wav");
  const struct {
    int track;
    QString path;
  } cases[] = {
      {0, ok},
      {4, ok},
      {2, ok},                                                      // data, not audio
      {1, testing_support::inProgramFolder("no/such/folder/x.wav")},  // cannot be created
  };
  for (const auto& c : cases) EXPECT_NE(r->ReadTrack(c.track, c.path), 0) << c.track << " " << c.path.toStdString();
  ASSERT_EQ(r->ReadTrack(1, ok), 0);
  // The read of track 1 has just started and its completion cannot be handled before events run,
  // so the reader still counts as busy.
  EXPECT_NE(r->ReadTrack(3, testing_support::inProgramFolder("busy.wav")), 0) << "one read at a time";
  ASSERT_TRUE(waitUntil([&] { return completions > 0; }));
  // One more round of events lets a completion wrongly posted by a refused call arrive and be
  // counted.
  QCoreApplication::processEvents();
  EXPECT_EQ(completions, 1);
}

TEST_F(CdReaderTest, StopEndsTheReadWithACompleteEventAndASoundFile) {
  tracks = {tonePcm(75 * 60, 3)};  // a minute, long enough to stop in the middle
  writeImage(cue, tracks);
  auto r = readerOf({cue});
  r->Init();
  r->SelectDrive(1);
  const QString wav = testing_support::inProgramFolder("stopped.wav");
  ASSERT_EQ(r->ReadTrack(1, wav), 0);
  // Stop may take effect at any sector, even before the first, so the checks below compare the
  // file with its own header and not with a fixed length.
  r->Stop();
  ASSERT_TRUE(waitUntil([&] { return completions > 0; }));
  const QByteArray bytes = readFile(wav);
  ASSERT_GE(bytes.size(), 44);
  // Bytes 40 to 43 of the 44-byte header hold the length of the samples. Ten sectors read would
  // give 23520 here and a file of 23564 bytes.
  const quint32 data = qFromLittleEndian<quint32>(bytes.constData() + 40);
  EXPECT_EQ(qint64(data), bytes.size() - 44) << "the header tells what was read";
  EXPECT_EQ(data % kSector, 0u);
  EXPECT_EQ(bytes.mid(44), tracks[0].left(data));
  // The next read starts afresh.
  ASSERT_EQ(r->ReadTrack(1, wav), 0);
  // The counter still holds the stopped read's completion, so the second read is over only when it
  // passes 1.
  ASSERT_TRUE(waitUntil([&] { return completions > 1; }));
  EXPECT_EQ(readFile(wav).size(), 44 + tracks[0].size());
}

TEST_F(CdReaderTest, GoingAwayDuringAReadStopsIt) {
  tracks = {tonePcm(75 * 60, 4)};
  writeImage(cue, tracks);
  auto r = readerOf({cue});
  r->Init();
  r->SelectDrive(1);
  ASSERT_EQ(r->ReadTrack(1, testing_support::inProgramFolder("gone.wav")), 0);
  // Destroying the reader must end its worker as well; the events handled next would deliver a
  // completion that was still on its way.
  r.reset();
  QCoreApplication::processEvents();
  EXPECT_EQ(completions, 0);
}

TEST_F(CdReaderTest, PreviewPlaysATrackUntilStopped) {
  // fakesink throws the sound away, and sync=false keeps it from waiting on the clock, so no sound
  // device is needed.
  qputenv("DOVOZAD_AUDIO_SINK", "fakesink sync=false");
  auto r = readerOf({cue});
  r->Init();
  r->SelectDrive(1);
  r->Play(0, 0, -1);
  EXPECT_FALSE(r->previewing()) << "no track 0";
  r->Play(2, 0, -1);
  EXPECT_TRUE(r->previewing());
  r->StopPlaying();
  EXPECT_FALSE(r->previewing());
  // Tray calls on an image do nothing and do not fail.
  r->Eject();
  r->CloseTray();
  // The variable belongs to the whole process and would otherwise steer the previews of later
  // tests.
  qunsetenv("DOVOZAD_AUDIO_SINK");
}

}  // namespace

namespace {

using platform::cdreader::cdWaveHeader;

// Reads one track with a reader already on its drive; the outcome, once it completed.
std::int16_t rip(CdioReader& r, int track, const QString& wav) {
  int done = 0;
  // Connected before the read starts, so no completion can be missed. The slot refers to a local
  // variable, so it has to be disconnected before the return.
  const auto c = QObject::connect(&r, &CdioReader::ReadComplete, [&] { ++done; });
  const std::int16_t started = r.ReadTrack(std::int16_t(track), wav);
  // A refused read sends no ReadComplete; waiting for one would use up the whole 20 seconds.
  if (started == 0) {
    EXPECT_TRUE(waitUntil([&] { return done > 0; }));
  }
  QObject::disconnect(c);
  // A start code is negated to keep it apart from a read's result: a start that returns 2 comes
  // out as -2.
  return started == 0 ? r.ReadResult() : std::int16_t(-started);
}

// Hidden is needed because names that begin with a dot are not listed otherwise.
QStringList leftBehind(const QString& folder) { return QDir(folder).entryList({".*.tmp"}, QDir::Files | QDir::Hidden); }

// Creates the folder whenever it is missing, so a test may remove it whole and simply call this
// again.
QString imageFolder() {
  const QString f = testing_support::inProgramFolder("images");
  QDir().mkpath(f);
  return f;
}

// A drive's read, over libcdio's own BIN/CUE driver (the sheet named as its BIN): noise
// of ten seeds comes out exactly as the BIN holds it, never byte-swapped.
TEST(CdReaderParanoia, NoiseReadsInTheDrivesOwnByteOrder) {
  for (unsigned seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE(seed);
    // Seeds 7 and 8, then 14 and 15, up to 70 and 71: no two tracks hold the same noise, so a
    // mix-up shows.
    const std::vector<QByteArray> tracks{noisePcm(40, seed * 7), noisePcm(30, seed * 7 + 1)};
    const QString cue = writeImage(imageFolder() + "/noise.cue", tracks);
    CdIo_t* p = cdio_open(QFile::encodeName(cue).constData(), DRIVER_BINCUE);
    ASSERT_NE(p, nullptr);
    for (int t = 0; t < 2; ++t) {
      const lsn_t first = cdio_get_track_lsn(p, track_t(t + 1));
      QByteArray got;
      std::atomic<bool> stop{false};
      QString error;
      // The callback gets one raw sector without an end mark, so the size is passed to append; the
      // true after the comma tells the read to go on.
      ASSERT_TRUE(platform::cdreader::paranoiaRead(
          p, first, tracks[t].size() / kSector, [&](const char* s) { return got.append(s, kSector), true; }, stop,
          &error))
          << error.toStdString();
      // The comparison with the swapped bytes only words the message; either difference fails.
      EXPECT_TRUE(got == tracks[t]) << "track " << t + 1 << (got == swapped16(tracks[t]) ? " byte-swapped" : " differs");
    }
    cdio_destroy(p);
  }
}

// One way to lay out a disc: the files beside the sheet by name, the sheet's text, and the sound
// expected from each track.
struct RipForm {
  const char* what;
  std::map<QString, QByteArray> files;
  QByteArray cue;
  std::vector<QByteArray> tracks;  // what each track rips as; empty: a data track, refused
};

TEST(CdReaderImages, NoiseImagesOfEveryFormRipExactly) {
  const QByteArray a = noisePcm(120, 11), b = noisePcm(90, 12), data = noisePcm(100, 13);
  // Times are minutes, seconds and 75ths. Track a has 120 sectors, so b starts at 00:01:45 (75 +
  // 45); the INDEX 00 at sector 105 does not shorten a, whose rip still has all 120. In mixed
  // mode, 100 data sectors put a at 00:01:25 and b at sector 220, 00:02:70; the PREGAP is not
  // stored in the file and moves neither.
  const RipForm forms[] = {
      {"a BIN named unlike its sheet",
       {{"Album (Track 1).bin", a + b}},
       "REM DISCID 1A2B3C4D\r\nREM COMMENT \"ExactAudioCopy v1.0\"\r\nFILE \"Album (Track 1).bin\" BINARY\r\n"
       "  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n  TRACK 02 AUDIO\r\n    INDEX 00 00:01:30\r\n"
       "    INDEX 01 00:01:45\r\n",
       {a, b}},
      {"a MOTOROLA file", {{"big.bin", swapped16(a + b)}},
       "FILE \"big.bin\" MOTOROLA\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    INDEX 01 00:01:45\n",
       {a, b}},
      {"one WAVE file per track",
       {{"1.wav", platform::wave::waveHeader(2, 44100, 16, quint32(a.size())) + a},
        {"2.wav", platform::wave::waveHeader(2, 44100, 16, quint32(b.size())) + b}},
       "FILE \"1.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\nFILE \"2.wav\" WAVE\n  TRACK 02 AUDIO\n"
       "    INDEX 01 00:00:00\n",
       {a, b}},
      {"mixed mode: data track 1, then audio",
       {{"game.bin", data + a + b}},
       "FILE \"game.bin\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n"
       "    PREGAP 00:02:00\n    INDEX 01 00:01:25\n  TRACK 03 AUDIO\n    INDEX 01 00:02:70\n",
       {{}, a, b}},
  };
  for (const RipForm& f : forms) {
    SCOPED_TRACE(f.what);
    // Files of the form before must not be there to be found; the next imageFolder() call makes
    // the folder again.
    QDir(imageFolder()).removeRecursively();
    for (const auto& [name, bytes] : f.files) ASSERT_TRUE(writeFile(imageFolder() + "/" + name, bytes));
    const QString cue = imageFolder() + "/Album.cue";
    writeFile(cue, f.cue);
    CdioReader r([cue] { return QStringList{cue}; });
    r.Init();
    r.SelectDrive(1);
    EXPECT_TRUE(r.TakeDiscMessages().isEmpty());
    // A data track keeps its place in the count, so the audio tracks after it keep their numbers.
    ASSERT_EQ(r.TrackCount(), int(f.tracks.size()));
    for (size_t t = 0; t < f.tracks.size(); ++t) {
      const QString wav = imageFolder() + QStringLiteral("/Track%1.wav").arg(t + 1);
      if (f.tracks[t].isEmpty()) {
        EXPECT_LT(rip(r, int(t + 1), wav), 0) << "a data track is refused";
        EXPECT_FALSE(QFile::exists(wav));
        continue;
      }
      // 120 sectors last 1600 ms and 90 last 1200.
      EXPECT_EQ(r.TrackLength(std::int16_t(t + 1)), f.tracks[t].size() / kSector * 1000 / 75);
      ASSERT_EQ(rip(r, int(t + 1), wav), platform::cdreader::ReadDone);
      EXPECT_TRUE(readFile(wav) == cdWaveHeader(quint32(f.tracks[t].size())) + f.tracks[t]) << "track " << t + 1;
    }
    EXPECT_TRUE(leftBehind(imageFolder()).isEmpty());
  }
}

TEST(CdReaderImages, WhatCannotBeServedIsSaidOnceAndLeftOut) {
  const QString folder = imageFolder();
  writeFile(folder + "/1.bin", noisePcm(75, 21));
  // Opening a FIFO to read waits until someone writes, so the reader has to notice the kind of
  // file beforehand or it would hang here.
  ASSERT_TRUE(testing_support::makeSpecialFile(folder + "/2.bin", testing_support::SpecialFile::Fifo));
  writeFile(folder + "/3.bin", noisePcm(75, 22));
  const QString cue = folder + "/left.cue";
  // Track 4 starts at 40 minutes, sector 180000, while "3.bin" has 75.
  writeFile(cue, "FILE \"1.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\nFILE \"2.bin\" BINARY\n"
                 "  TRACK 02 AUDIO\n    INDEX 01 00:00:00\nFILE \"3.bin\" BINARY\n  TRACK 03 AUDIO\n"
                 "    INDEX 01 00:00:00\n  TRACK 04 AUDIO\n    INDEX 01 40:00:00\n");
  const QString bad = folder + "/bad.cue";
  writeFile(bad, "FILE \"1.bin\" BINARY\n  INDEX 01 00:00:00\n");
  CdioReader r([=] { return QStringList{cue, bad}; });
  r.Init();
  r.SelectDrive(1);
  EXPECT_EQ(r.TakeDiscMessages(), (QStringList{cue + ": track 2 left out: \"2.bin\" is not a regular file",
                                               cue + ": track 4 left out: its INDEX 01 lies past the end of \"3.bin\""}));
  EXPECT_TRUE(r.TakeDiscMessages().isEmpty()) << "said once";
  // Track 2 is left out but keeps its number because track 3 follows; track 4 was the last, so the
  // count ends before it.
  ASSERT_EQ(r.TrackCount(), 3) << "the disc's own numbers";
  EXPECT_EQ(r.TrackLength(1), 1000);
  EXPECT_EQ(r.TrackLength(2), 0);
  EXPECT_EQ(r.TrackLength(3), 1000);
  EXPECT_LT(rip(r, 2, folder + "/Track2.wav"), 0);
  EXPECT_EQ(rip(r, 3, folder + "/Track3.wav"), platform::cdreader::ReadDone);

  // A sheet that cannot be parsed gives a drive with a name, no tracks and one message.
  r.SelectDrive(2);
  EXPECT_EQ(r.TrackCount(), 0);
  EXPECT_EQ(r.TakeDiscMessages(), QStringList{bad + ": line 2: INDEX before any TRACK"});
  EXPECT_FALSE(r.DriveName(2).isEmpty());
}

TEST(CdReaderImages, AFailedRipKeepsTheOldFileAndSaysSo) {
  const QString folder = imageFolder();
  const QByteArray pcm = noisePcm(300, 31);
  const QString cue = writeImage(folder + "/disc.cue", {pcm});
  const QString wav = folder + "/Track1.wav";
  const QByteArray old = "RIFF an old rip, kept";
  // The fault strikes after the disc was listed; the size limit holds only during the rip.
  struct Case {
    const char* what;
    std::function<void()> fault;
    qint64 sizeLimit;  // -1: no limit
    std::int16_t outcome;  // negative: refused at the start
  };
  // The limits fall before the end of the 44-byte header, halfway through the 300 sectors, and one
  // byte short of the full 705644. With the image gone, the read does not even start, so the
  // outcome is rip()'s negated start code.
  const Case cases[] = {
      {"the image cut short after it was listed", [&] { QFile::resize(folder + "/disc.bin", 100 * kSector); },
       -1, platform::cdreader::ReadFailed},
      {"the image gone", [&] { QFile::remove(folder + "/disc.bin"); }, -1, -2},
      {"a full disk before the header", [] {}, 20, platform::cdreader::WriteFailed},
      {"a full disk in the samples", [] {}, 44 + 150 * kSector, platform::cdreader::WriteFailed},
      {"a full disk at the last byte", [] {}, 44 + pcm.size() - 1, platform::cdreader::WriteFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeImage(cue, {pcm});
    writeFile(wav, old);
    // Made anew after the image is restored, so the track list comes from a whole image each time.
    CdioReader r([cue] { return QStringList{cue}; });
    r.Init();
    r.SelectDrive(1);
    ASSERT_EQ(r.TrackCount(), 1);
    c.fault();
    std::int16_t outcome;
    {
      testing_support::FileSizeLimit full(c.sizeLimit < 0 ? RLIM_INFINITY : rlim_t(c.sizeLimit));
      outcome = rip(r, 1, wav);
    }
    EXPECT_EQ(outcome, c.outcome);
    // The old file must survive each outcome whole, which means the new samples may not go into it
    // before the read has succeeded.
    EXPECT_EQ(readFile(wav), old);
    EXPECT_TRUE(leftBehind(folder).isEmpty()) << leftBehind(folder).join(' ').toStdString();
  }
}

}  // namespace
