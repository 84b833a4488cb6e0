// The CD reader's preview on disc images made here: the sound that reaches the output is
// the named track's, sample for sample, also on a disc that starts with a data track,
// and an image that cannot be read plays nothing without waiting on it.
#include "platform/CdReaderFixtures.h"
#include "platform/cdreader/CdioReader.h"
#include "support/FakeServices.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace cd_fixtures;
using platform::cdreader::CdioReader;

namespace {

class CdPreview : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  void TearDown() override { qunsetenv("DOVOZAD_AUDIO_SINK"); }
  QTemporaryDir dir_;
};

TEST_F(CdPreview, PlaysTheDiscsOwnTrackFromItsFirstSample) {
  const QByteArray data = noisePcm(75, 11), a = noisePcm(60, 12), b = noisePcm(45, 13);
  const QString cue = dir_.filePath("mixed.cue"), heard = dir_.filePath("heard.raw");
  ASSERT_TRUE(writeFile(dir_.filePath("mixed.bin"), data + a + b));
  ASSERT_TRUE(writeFile(cue, "FILE \"mixed.bin\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n"
                             "  TRACK 02 AUDIO\n    INDEX 01 00:01:00\n  TRACK 03 AUDIO\n    INDEX 01 00:01:60\n"));
  qputenv("DOVOZAD_AUDIO_SINK", ("filesink location=" + heard).toUtf8());
  CdioReader r([cue] { return QStringList{cue}; });
  ASSERT_EQ(r.Init(), 0);
  r.SelectDrive(1);
  ASSERT_EQ(r.TrackCount(), 3);
  r.Play(1, 0, -1);
  EXPECT_FALSE(r.previewing()) << "a data track has no sound";
  for (const auto& [track, sound] : {std::pair{2, a}, std::pair{3, b}}) {
    SCOPED_TRACE(track);
    QFile::remove(heard);
    r.Play(std::int16_t(track), 0, -1);
    ASSERT_TRUE(r.previewing());
    waitUntil([&] { return QFileInfo(heard).size() >= sound.size(); }, 10000);
    r.StopPlaying();
    EXPECT_TRUE(readFile(heard) == sound) << readFile(heard).size() << " bytes";
  }
}

TEST_F(CdPreview, AnImageOverAFifoPlaysNothing) {
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir_.filePath("fifo.bin")).constData(), 0600), 0);
  // Named like its BIN, so even a reader that opens "<cue name>.bin" finds the FIFO.
  const QString cue = dir_.filePath("fifo.cue");
  ASSERT_TRUE(writeFile(cue, "FILE \"fifo.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"));
  qputenv("DOVOZAD_AUDIO_SINK", "fakesink sync=false");
  CdioReader r([cue] { return QStringList{cue}; });
  ASSERT_EQ(r.Init(), 0);
  r.SelectDrive(1);
  r.Play(1, 0, -1);
  EXPECT_FALSE(r.previewing());
}

}  // namespace
