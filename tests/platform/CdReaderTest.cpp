// The CD reader over libcdio, on disc images made here: the table of contents, reading
// tracks with cdparanoia into wave files, refusals, stopping, and the preview.
#include "platform/CdReaderFixtures.h"
#include "platform/cdreader/CdWave.h"
#include "platform/cdreader/CdioReader.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

#include <memory>

using namespace cd_fixtures;
using platform::cdreader::CdioReader;

namespace {

// Three tracks of 300, 151 and 75 sectors.
const std::vector<int> kSectors{300, 151, 75};

// Every test starts with a new fixture object, so the lists and the completion count are empty and
// the image is freshly written. Tests that change the image do so before they make their reader.
class CdReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The index is also the tone's seed: 220, 330 and 440 Hz. The image's tracks therefore start
    // at sectors 0, 300 and 451, and a read from a wrong start gives other samples.
    for (size_t i = 0; i < kSectors.size(); ++i) tracks.push_back(tonePcm(kSectors[i], int(i)));
    cue = writeImage(testing_support::inProgramFolder("disc.cue"), tracks);
  }

  // The drive list is captured by copy, so the reader can ask for it at any later time. The signal
  // handlers hold the fixture, which outlives the reader because each test keeps the reader in a
  // local variable.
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
  EXPECT_EQ(r->DriveName(2), QString());
  r->SelectDrive(1);
  ASSERT_EQ(r->TrackCount(), 3);
  // Lengths are milliseconds at 75 sectors a second, cut to whole numbers: 300 sectors give 4000,
  // 151 give 2013 and 75 give 1000.
  for (int t = 1; t <= 3; ++t) EXPECT_EQ(r->TrackLength(t), kSectors[t - 1] * 1000 / 75) << "track " << t;
  EXPECT_EQ(r->TrackLength(0), 0);
  EXPECT_EQ(r->TrackLength(4), 0);
}

TEST_F(CdReaderTest, WithoutDrivesOrDiscNothingCanBeRead) {
  const QString missing = testing_support::inProgramFolder("none.cue");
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

  // The whole file is compared, so a missing, repeated or shifted sector fails as surely as a
  // wrong size in the header.
  EXPECT_EQ(readFile(wav), platform::cdreader::cdWaveHeader(quint32(tracks[1].size())) + tracks[1]);
  ASSERT_FALSE(positions.empty());
  EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
  // The last position is 1000 for a track of 151 sectors, so positions are not sector numbers.
  EXPECT_EQ(positions.back(), 1000);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(r->reading());
}

TEST_F(CdReaderTest, RefusesWhatItCannotReadWithoutAnEvent) {
  // A second track on the image is a data track.
  QByteArray sheet = readFile(cue);
  // Only the sheet changes; the BIN file still holds the tone, so the refusal has to come from the
  // track's type and not from its samples.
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
  // The refusals above must leave the reader usable: this read starts on the same object and on a
  // path that was refused with other tracks.
  ASSERT_EQ(r->ReadTrack(1, ok), 0);
  EXPECT_NE(r->ReadTrack(3, testing_support::inProgramFolder("busy.wav")), 0) << "one read at a time";
  ASSERT_TRUE(waitUntil([&] { return completions > 0; }));
  // One more round of events would deliver a late completion from a refused call; the count has to
  // stay at the one real read.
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
  r->Stop();
  ASSERT_TRUE(waitUntil([&] { return completions > 0; }));
  const QByteArray bytes = readFile(wav);
  ASSERT_GE(bytes.size(), 44);
  // Bytes 40 to 43 of the 44-byte header hold the size of the samples in bytes.
  const quint32 data = qFromLittleEndian<quint32>(bytes.constData() + 40);
  EXPECT_EQ(qint64(data), bytes.size() - 44) << "the header tells what was read";
  EXPECT_EQ(data % kSector, 0u);
  EXPECT_EQ(bytes.mid(44), tracks[0].left(data));
  // The next read starts afresh.
  ASSERT_EQ(r->ReadTrack(1, wav), 0);
  // The counter still holds the stopped read's completion, so the second one is awaited as a count
  // above 1.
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
  // Destroys the reader in the middle of the read. The events handled next must not bring a
  // completion, though the fixture is still there to count it.
  r.reset();
  QCoreApplication::processEvents();
  EXPECT_EQ(completions, 0);
}

TEST_F(CdReaderTest, PreviewPlaysATrackUntilStopped) {
  // GStreamer's fakesink discards the sound, and sync=false keeps it from waiting for the clock,
  // so no sound device is needed. The checks below are all EXPECT, which lets the test reach the
  // line that unsets the variable.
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
  qunsetenv("DOVOZAD_AUDIO_SINK");
}

}  // namespace
