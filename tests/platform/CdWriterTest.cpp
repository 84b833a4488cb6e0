// The CD writer: the checks it makes on wave files, its settings and driver choice, and
// writes through the simulated writer, whose BIN/CUE image libcdio then reads back.
#include "platform/CdReaderFixtures.h"
#include "platform/cdreader/CdioReader.h"
#include "platform/cdwriter/BurnWriter.h"
#include "platform/cdwriter/SimulatedCdWriter.h"
#include "support/FakeServices.h"

#include <QDir>
#include <QPointer>
#include <gtest/gtest.h>

using namespace cd_fixtures;
using namespace platform::cdwriter;
using testing_support::inProgramFolder;

namespace {

// Drives the simulated CD writer through its whole life: Init, choice of writer and driver, adding
// tracks, and a write that reports from the event loop. The fixture turns the signals into short
// strings in the order they arrive, so a test can compare the whole course of a write with one
// list. The images are then checked as bytes and through the CD reader. Reset and the driver codes
// are tried out of order as well, to show what each step needs before it.
class CdWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cue = inProgramFolder("burnt.cue");
    writer = std::make_unique<SimulatedCdWriter>(cue);
    watch(writer.get());
  }

  // Takes the base class, so the writer made by createWriter() can be watched too. Percentages go
  // to their own list, to keep the other events comparable with a fixed one.
  void watch(CdWriter* w) {
    QObject::connect(w, &CdWriter::ActTrack, [this](int t) { events << QString("track %1").arg(t); });
    QObject::connect(w, &CdWriter::TrackPercent, [this](int p) { percents.push_back(p); });
    QObject::connect(w, &CdWriter::Fixating, [this] { events << "fixating"; });
    QObject::connect(w, &CdWriter::InfoMessage, [this](int c, const QString& t) { events << QString("info %1 %2").arg(c).arg(t); });
    QObject::connect(w, &CdWriter::Failure, [this](int c, const QString& t) { events << QString("failure %1 %2").arg(c).arg(t); });
    QObject::connect(w, &CdWriter::BurningProcessComplete, [this] { events << "complete"; });
  }

  // Init, the first writer and its driver, as the window sets them up.
  void setUpWriter() {
    ASSERT_EQ(writer->Init(), 0);
    writer->SelBurnerByIndex(0);
    // The order matters: DetermineDriver answers NotInitialised before Init and NoWriterSelected
    // before a writer is chosen.
    writer->SelectDriver(writer->DetermineDriver());
  }

  QString wave(const QString& name, const QByteArray& pcm, const WaveFormat& f = {}) {
    const QString path = inProgramFolder(name);
    writeWave(path, pcm, f);
    return path;
  }

  // "complete" ends failed writes as well as good ones, so this wait suits both; clear events
  // before a second write, or it returns at once.
  bool finished() { return waitUntil([this] { return events.contains("complete"); }); }

  QString cue;
  std::unique_ptr<SimulatedCdWriter> writer;
  QStringList events;
  std::vector<int> percents;
};

TEST_F(CdWriterTest, AcceptsOnlyCdAudioHeaders) {
  const QByteArray pcm = tonePcm(10, 0);
  WaveFormat half;
  half.rate = 22050;
  WaveFormat mono;
  mono.channels = 1;
  // The block size fits one 16-bit channel, so the header agrees with itself and is refused for
  // not being stereo.
  mono.blockAlign = 2;
  WaveFormat eightBit;
  eightBit.bits = 8;
  WaveFormat oddAlign;
  oddAlign.blockAlign = 2;
  const struct {
    const char* name;
    QByteArray bytes;
    bool accepted;
  } cases[] = {
      {"cd", waveBytes(pcm), true},
      {"22050", waveBytes(pcm, half), false},
      {"mono", waveBytes(pcm, mono), false},
      {"8 bit", waveBytes(pcm, eightBit), false},
      {"block align 2", waveBytes(pcm, oddAlign), false},
      {"shorter than a header", waveBytes(pcm).left(43), false},
      // Only the four fields count: a file without the RIFF marks still passes.
      {"no RIFF marks", QByteArray(4, 'x') + waveBytes(pcm).mid(4, 4) + QByteArray(4, 'y') + waveBytes(pcm).mid(12), true},
  };
  setUpWriter();
  for (const auto& c : cases) {
    const QString path = inProgramFolder(QString(c.name) + ".wav");
    writeFile(path, c.bytes);
    // A return of 0 means the track was taken.
    EXPECT_EQ(writer->AddAudioTrack(path, 0) == 0, c.accepted) << c.name;
  }
  EXPECT_NE(writer->AddAudioTrack(inProgramFolder("missing.wav"), 0), 0);
}

TEST_F(CdWriterTest, RefusesTheTrackThatWouldPassTheDiscLength) {
  // The disc holds 4440 seconds, 74 minutes: 4000 + 440 just fits and one second more does not.
  // The files are bare 44-byte headers, so the length has to come from their RIFF size.
  const struct {
    qint64 first, second;
    bool secondAccepted;
  } cases[] = {{4000, 440, true}, {4000, 441, false}, {4440, 0, true}, {4441, 0, false}};
  for (const auto& c : cases) {
    // Reset empties the track list but also undoes Init, so the set-up has to follow it.
    writer->Reset();
    setUpWriter();
    const QString a = inProgramFolder("a.wav"), b = inProgramFolder("b.wav");
    writeWaveClaiming(a, c.first);
    writeWaveClaiming(b, c.second);
    const bool firstOk = writer->AddAudioTrack(a, 0) == 0;
    EXPECT_EQ(firstOk, c.first <= 4440) << c.first;
    if (firstOk) {
      EXPECT_EQ(writer->AddAudioTrack(b, 0) == 0, c.secondAccepted) << c.first << "+" << c.second;
    }
  }
  // A RIFF size near 4 GB is a long file, not a short one.
  writer->Reset();
  setUpWriter();
  WaveFormat huge;
  // Read as a signed number this would be -1. Unsigned, it stands for about 24348 seconds, far
  // beyond the disc.
  huge.riffSize = 0xFFFFFFFF;
  EXPECT_NE(writer->AddAudioTrack(wave("huge.wav", {}, huge), 0), 0);
}

TEST_F(CdWriterTest, TakesNinetyNineTracksAtMost) {
  setUpWriter();
  const QString path = wave("t.wav", tonePcm(1, 0));
  // The same file may be added again and again, and 99 tracks of one sector stay far below the
  // disc length, so the refusal after them is due to the count.
  for (int i = 0; i < 99; ++i) ASSERT_EQ(writer->AddAudioTrack(path, 0), 0) << i;
  EXPECT_NE(writer->AddAudioTrack(path, 0), 0);
  EXPECT_EQ(writer->trackCount(), 99);
}

TEST_F(CdWriterTest, ResetPutsBackTheInitialSettingsAndNeedsInit) {
  setUpWriter();
  // Each setting is first moved away from its initial value, so that Reset has something to put
  // back.
  writer->setTestMode(false);
  writer->setFinalize(true);
  writer->setBurnSpeed(40);
  writer->setEjectAfterWrite(true);
  writer->setFifoBufferCount(0);
  writer->setDebugLevel(120);
  // Values out of range are brought to the nearest limit: a speed of 40 becomes 15, a buffer count
  // of 0 becomes 1.
  EXPECT_EQ(writer->BurnSpeed(), 15);
  EXPECT_EQ(writer->FifoBufferCount(), 1);
  writer->AddAudioTrack(wave("t.wav", tonePcm(1, 0)), 0);
  writer->Reset();
  EXPECT_TRUE(writer->TestMode());
  EXPECT_FALSE(writer->Finalize());
  EXPECT_EQ(writer->BurnSpeed(), 1);
  EXPECT_FALSE(writer->EjectAfterWrite());
  EXPECT_EQ(writer->FifoBufferCount(), 50);
  EXPECT_EQ(writer->DebugLevel(), 0);
  EXPECT_EQ(writer->trackCount(), 0);
  // Reset forgets the initialisation too, so driver choice and writing are refused until the next
  // Init.
  EXPECT_EQ(writer->DetermineDriver(), NotInitialised);
  EXPECT_NE(writer->WriteTracks(), 0);
}

TEST_F(CdWriterTest, InitAndDriverChoice) {
  writer->layerPresent = false;
  EXPECT_NE(writer->Init(), 0);
  writer->layerPresent = true;
  writer->writerCount = 0;
  EXPECT_NE(writer->Init(), 0) << "no writer found is a failure";
  writer->writerCount = 2;
  ASSERT_EQ(writer->Init(), 0);
  EXPECT_EQ(writer->GetBurnerCount(), 2);
  // A description is four fields parted by tabs.
  EXPECT_EQ(writer->GetBurnerDescriptionByIndex(1).split('\t').size(), 4);
  // Writers count from 0, unlike the reader's drives, so index 2 is past the end of two.
  EXPECT_EQ(writer->GetBurnerDescriptionByIndex(2), QString());
  EXPECT_EQ(writer->DetermineDriver(), NoWriterSelected);
  writer->SelBurnerByIndex(1);
  EXPECT_EQ(writer->DetermineDriver(), SessionAtOnce);
  writer->suitedDriver = NoDriverFound;
  EXPECT_EQ(writer->DetermineDriver(), NoDriverFound);
}

TEST_F(CdWriterTest, WriteRefusesToStartWithoutWriterDriverOrTracks) {
  const QString t = wave("t.wav", tonePcm(1, 0));
  // The last three rows each lack one thing that a write needs; the first lacks both Init and a
  // chosen writer.
  const struct {
    const char* name;
    bool init, select, addTrack;
    std::int16_t driver;
  } cases[] = {
      {"not initialised", false, false, true, SessionAtOnce},
      {"no writer", true, false, true, SessionAtOnce},
      {"unknown driver", true, true, true, 7},
      {"no tracks", true, true, false, SessionAtOnce},
  };
  for (const auto& c : cases) {
    writer->Reset();
    if (c.init) writer->Init();
    if (c.select) writer->SelBurnerByIndex(0);
    writer->SelectDriver(c.driver);
    if (c.addTrack) writer->AddAudioTrack(t, 0);
    EXPECT_NE(writer->WriteTracks(), 0) << c.name;
    // A refused start also drops the tracks already added, so a caller has to add them again
    // before trying once more.
    EXPECT_EQ(writer->trackCount(), 0) << c.name << ": the next write starts from an empty list";
    EXPECT_FALSE(writer->writing()) << c.name;
  }
}

TEST_F(CdWriterTest, WritesAnImageThatReadsBackTrackForTrack) {
  // A one-second track is padded to the four seconds a CD track needs; the second has
  // a part sector and a chunk before its samples, which must not reach the disc.
  const QByteArray shortPcm = tonePcm(75, 1);
  // 410 whole sectors and 1000 bytes more, which take up a 411th sector on the disc.
  const QByteArray longPcm = tonePcm(410, 2) + QByteArray(1000, '\x11');
  const QString a = wave("a.wav", shortPcm);
  QByteArray withList = waveBytes(longPcm);
  // Byte 36 is where the data chunk begins in a plain header. The 14 bytes put there push the
  // samples back, so a writer that skipped a fixed 44 bytes would burn part of the header.
  withList.insert(36, QByteArray("LIST") + QByteArray("\x06\0\0\0", 4) + "abcdef");
  const QString b = inProgramFolder("b.wav");
  writeFile(b, withList);

  setUpWriter();
  writer->setTestMode(false);
  ASSERT_EQ(writer->AddAudioTrack(a, 0), 0);
  // The 1 asks for pre-emphasis, which shows up as FLAGS PRE in the sheet; track 1 passes 0.
  ASSERT_EQ(writer->AddAudioTrack(b, 1), 0);
  ASSERT_EQ(writer->WriteTracks(), 0);
  EXPECT_TRUE(events.isEmpty()) << "events come from the event loop, not the call";
  ASSERT_TRUE(finished());

  EXPECT_EQ(events, (QStringList{"track 1", "track 2", "fixating", "info 0 Write complete", "complete"}));
  EXPECT_EQ(percents.back(), 100);
  const QByteArray sheet = readFile(cue);
  EXPECT_TRUE(sheet.contains("FILE \"burnt.bin\" BINARY")) << sheet.constData();
  // Track 2 starts at four seconds, sector 300, because track 1 was padded from 75 sectors.
  EXPECT_TRUE(sheet.contains("TRACK 02 AUDIO\n    FLAGS PRE\n    INDEX 01 00:04:00")) << sheet.constData();

  platform::cdreader::CdioReader reader([this] { return QStringList{cue}; });
  ASSERT_EQ(reader.Init(), 0);
  reader.SelectDrive(1);
  ASSERT_EQ(reader.TrackCount(), 2);
  EXPECT_EQ(reader.TrackLength(1), 4000);
  EXPECT_EQ(reader.TrackLength(2), 411 * 1000 / 75);
  const QByteArray bin = readFile(inProgramFolder("burnt.bin"));
  // 300 - 75 = 225 sectors of silence fill up track 1, and 2352 - 1000 = 1352 zero bytes complete
  // the last sector of track 2.
  QByteArray expected = shortPcm + QByteArray(225 * kSector, '\0');
  expected += longPcm + QByteArray(kSector - 1000, '\0');
  EXPECT_TRUE(bin == expected) << "image of " << bin.size() << " bytes, expected " << expected.size();
}

TEST_F(CdWriterTest, TestModeReportsAsUsualAndWritesNothing) {
  setUpWriter();
  // Test mode is on from the start, so a write leaves an image only after setTestMode(false).
  ASSERT_TRUE(writer->TestMode());
  writer->AddAudioTrack(wave("a.wav", tonePcm(20, 0)), 0);
  ASSERT_EQ(writer->WriteTracks(), 0);
  ASSERT_TRUE(finished());
  EXPECT_EQ(events, (QStringList{"track 1", "fixating", "info 0 Simulated write complete", "complete"}));
  EXPECT_FALSE(QFile::exists(cue));
  EXPECT_FALSE(QFile::exists(inProgramFolder("burnt.bin")));
}

TEST_F(CdWriterTest, EnvironmentFolderGetsEachDiscUnderTheNextFreeName) {
  const QString folder = inProgramFolder("discs");
  ASSERT_TRUE(QDir().mkpath(folder));
  // Another program's disc2 is not written over.
  writeFile(folder + "/disc2.bin", "not ours");
  qputenv("DOVOZAD_CD_WRITER", folder.toUtf8());
  writer = nullptr;
  std::unique_ptr<CdWriter> w = createWriter();
  // The variable is needed only while createWriter() picks the writer; it is unset at once so that
  // no later test inherits it.
  qunsetenv("DOVOZAD_CD_WRITER");
  watch(w.get());
  ASSERT_EQ(w->Init(), 0);
  EXPECT_TRUE(w->GetBurnerDescriptionByIndex(0).endsWith(folder));
  w->SelBurnerByIndex(0);
  w->SelectDriver(w->DetermineDriver());
  const QString a = wave("a.wav", tonePcm(300, 1));
  // The lone disc2.bin is enough to make that number taken, so the second disc becomes disc3.
  for (const char* image : {"disc1", "disc3"}) {
    events.clear();
    w->setTestMode(false);
    ASSERT_EQ(w->AddAudioTrack(a, 0), 0);
    ASSERT_EQ(w->WriteTracks(), 0);
    ASSERT_TRUE(finished());
    EXPECT_TRUE(events.contains("info 0 Write complete")) << events.join('|').toStdString();
    // 300 sectors are just the four-second minimum, so no silence is added and the BIN equals the
    // samples.
    EXPECT_EQ(readFile(QString("%1/%2.bin").arg(folder, image)), tonePcm(300, 1)) << image;
    EXPECT_TRUE(readFile(QString("%1/%2.cue").arg(folder, image)).contains(QString("FILE \"%1.bin\"").arg(image).toUtf8()));
  }
  EXPECT_EQ(readFile(folder + "/disc2.bin"), "not ours");
  EXPECT_FALSE(QFile::exists(folder + "/disc2.cue"));
}

TEST_F(CdWriterTest, AFileGoneOrCutShortBeforeTheWriteIsAFailureAndNoImage) {
  setUpWriter();
  writer->setTestMode(false);
  // The second fault leaves 16608 bytes: the header, seven whole sectors and 100 bytes of the
  // eighth.
  const std::function<void(const QString&)> faults[] = {
      [](const QString& a) { QFile::remove(a); },
      // Cut inside its samples: burning silence in place of the rest would be no copy.
      [](const QString& a) { QFile::resize(a, 44 + 7 * 2352 + 100); },
  };
  for (const auto& fault : faults) {
    events.clear();
    const QString a = wave("a.wav", tonePcm(20, 0));
    writer->AddAudioTrack(a, 0);
    // The file was fine when it was added, so WriteTracks still starts and the trouble has to come
    // out as an event.
    fault(a);
    ASSERT_EQ(writer->WriteTracks(), 0);
    ASSERT_TRUE(finished());
    ASSERT_GE(events.size(), 2);
    // The failure is the last event before "complete".
    EXPECT_TRUE(events[events.size() - 2].startsWith("failure ")) << events.join("|").toStdString();
    EXPECT_FALSE(QFile::exists(cue));
    EXPECT_FALSE(QFile::exists(inProgramFolder("burnt.bin")));
    EXPECT_TRUE(QDir(QFileInfo(cue).absolutePath()).entryList({".*.tmp"}, QDir::Files | QDir::Hidden).isEmpty());
  }
}

TEST_F(CdWriterTest, DebugLogOnlyAboveLevelZero) {
  for (int level : {0, 120}) {
    // A log from an earlier round or test would make the check for level 0 meaningless.
    QFile::remove(debugLogPath());
    writer->setDebugLevel(static_cast<std::int16_t>(level));
    writer->Init();
    EXPECT_EQ(QFile::exists(debugLogPath()), level > 0) << level;
  }
  // Beside the other state of the run, never in the program's folder.
  EXPECT_EQ(debugLogPath(), qEnvironmentVariable("XDG_STATE_HOME") + "/dovozad/burner.log");
  // No file of any kind may appear in the program's folder, and so no log.
  EXPECT_EQ(QDir(inProgramFolder("")).entryList(QDir::Files), QStringList{});
}

TEST_F(CdWriterTest, ADisposedWriterFinishesItsWriteThenGoesAway) {
  setUpWriter();
  writer->setTestMode(false);
  writer->AddAudioTrack(wave("a.wav", tonePcm(20, 0)), 0);
  ASSERT_EQ(writer->WriteTracks(), 0);
  // A QPointer turns null when its object is destroyed, which shows the writer's end after
  // ownership has passed to dispose().
  QPointer<CdWriter> alive(writer.get());
  CdWriter::dispose(std::move(writer));
  ASSERT_FALSE(alive.isNull());
  ASSERT_TRUE(waitUntil([&] {
    // processEvents() alone does not carry out deleteLater() outside a running event loop, so the
    // deferred deletions are sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return alive.isNull();
  }));
  EXPECT_TRUE(QFile::exists(cue));
  EXPECT_TRUE(events.isEmpty()) << "nobody listens any more";
}

TEST_F(CdWriterTest, LibburnWriterWithoutDrivesFailsInit) {
  auto real = makeBurnWriter();
  EXPECT_EQ(real->DetermineDriver(), NotInitialised);
  EXPECT_NE(real->WriteTracks(), 0);
  // The checks above hold on every machine; from here on the result depends on the hardware, so a
  // real CD writer skips the rest.
  if (real->Init() == 0 && real->GetBurnerCount() > 0) GTEST_SKIP() << "this machine has a CD writer";
  EXPECT_EQ(real->GetBurnerCount(), 0);
}

}  // namespace
