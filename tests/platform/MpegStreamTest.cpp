// The MPEG stream reader on files made by the lame command, against what lame was told:
// ID3v2 blocks in front, the three MPEG versions, constant and variable rates with and
// without a Xing frame, mono and the stereo modes.
#include "platform/Mp3Fixtures.h"
#include "platform/mp3info/MpegStream.h"
#include "support/FakeServices.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace platform::mp3info;

namespace {

constexpr double kSeconds = 6;

struct LameCase {
  const char* name;
  QStringList options;
  int sourceRate, channels;
  MpegVersion version;
  int sampleRate;
  ChannelMode mode;
  FrameCountHeader header;
  int kbps;  // what lame was told; 0 for a variable rate, checked against the file's size
  bool id3v2;
};

class LameFiles : public ::testing::TestWithParam<LameCase> {};

TEST_P(LameFiles, ShowWhatTheEncoderWasTold) {
  const LameCase& c = GetParam();
  const QString mp3 = testing_support::inProgramFolder("lame.mp3");
  ASSERT_TRUE(mp3_fixtures::lameMp3(mp3, c.options, kSeconds, c.sourceRate, c.channels));
  const MpegStream s = readMpegStream(mp3);
  ASSERT_TRUE(s.found);
  EXPECT_EQ(s.firstFrame > 0, c.id3v2);
  EXPECT_EQ(s.header.version, c.version);
  EXPECT_EQ(s.header.layer, 3);
  EXPECT_EQ(s.header.sampleRate, c.sampleRate);
  EXPECT_EQ(s.header.mode, c.mode);
  EXPECT_EQ(s.countHeader, c.header);
  if (c.header == FrameCountHeader::None) return;  // its length is an estimate

  // The encoder's delay and padding make the stream up to two frames longer.
  EXPECT_NEAR(s.seconds, kSeconds, 2.0 * s.header.samplesPerFrame() / c.sampleRate + 0.03);
  EXPECT_NEAR(double(s.frames), kSeconds * c.sampleRate / s.header.samplesPerFrame(), 3);
  if (c.kbps > 0) {
    EXPECT_EQ(s.bitRateKbps, c.kbps);
  } else {
    const double average = double(QFileInfo(mp3).size() - s.firstFrame) * 8 / s.seconds / 1000;
    EXPECT_NEAR(s.bitRateKbps, average, 1.0);
    EXPECT_NE(s.bitRateKbps, s.header.bitRateKbps);  // not the first frame's rate
  }
}

const QStringList kTagged{"--tt", "Title", "--ta", "Artist"};

INSTANTIATE_TEST_SUITE_P(
    Lame, LameFiles,
    ::testing::Values(
        LameCase{"Id3v2Cbr128", QStringList{"-b", "128"} + kTagged, 44100, 2, MpegVersion::Mpeg1, 44100,
                 ChannelMode::JointStereo, FrameCountHeader::Info, 128, true},
        LameCase{"Mpeg2", {"--resample", "22.05", "-b", "64"}, 44100, 2, MpegVersion::Mpeg2, 22050,
                 ChannelMode::JointStereo, FrameCountHeader::Info, 64, false},
        LameCase{"Mpeg25", {"--resample", "11.025", "-b", "32"}, 44100, 2, MpegVersion::Mpeg25, 11025,
                 ChannelMode::JointStereo, FrameCountHeader::Info, 32, false},
        LameCase{"VbrXing", {"-V", "4"}, 44100, 2, MpegVersion::Mpeg1, 44100, ChannelMode::JointStereo,
                 FrameCountHeader::Xing, 0, false},
        LameCase{"VbrXingMpeg2Id3v2", QStringList{"--resample", "16", "-V", "6"} + kTagged, 44100, 2,
                 MpegVersion::Mpeg2, 16000, ChannelMode::JointStereo, FrameCountHeader::Xing, 0, true},
        LameCase{"VbrWithoutXing", {"-V", "0", "-t"}, 44100, 2, MpegVersion::Mpeg1, 44100,
                 ChannelMode::JointStereo, FrameCountHeader::None, 0, false},
        LameCase{"CbrWithoutInfo", {"-b", "160", "-t", "--tt", "T"}, 44100, 2, MpegVersion::Mpeg1, 44100,
                 ChannelMode::JointStereo, FrameCountHeader::None, 160, true},
        LameCase{"MonoId3v2", QStringList{"-m", "m", "-b", "96"} + kTagged, 44100, 1, MpegVersion::Mpeg1,
                 44100, ChannelMode::Mono, FrameCountHeader::Info, 96, true},
        LameCase{"MonoVbr", {"-m", "m", "-V", "5"}, 48000, 1, MpegVersion::Mpeg1, 48000, ChannelMode::Mono,
                 FrameCountHeader::Xing, 0, false},
        LameCase{"SimpleStereo", {"-m", "s", "-b", "192"}, 32000, 2, MpegVersion::Mpeg1, 32000,
                 ChannelMode::Stereo, FrameCountHeader::Info, 192, false},
        // An ID3v2 block larger than the window searched for the first frame.
        LameCase{"LargeId3v2", {"-b", "128", "--tt", "T", "--pad-id3v2-size", "100000"}, 44100, 2,
                 MpegVersion::Mpeg1, 44100, ChannelMode::JointStereo, FrameCountHeader::Info, 128, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MpegStream, ConstantRateWithoutAHeaderIsMeasuredByItsSize) {
  const QString mp3 = testing_support::inProgramFolder("cbr.mp3");
  ASSERT_TRUE(mp3_fixtures::lameMp3(mp3, {"-b", "160", "-t", "--id3v1-only", "--tt", "T"}, kSeconds));
  const MpegStream s = readMpegStream(mp3);
  ASSERT_TRUE(s.found);
  EXPECT_EQ(s.countHeader, FrameCountHeader::None);
  EXPECT_EQ(s.bitRateKbps, 160);
  // The ID3v1 tag at the end is not audio.
  EXPECT_NEAR(s.seconds, kSeconds, 0.1);
}

TEST(MpegStream, NothingIsFoundInFilesThatHoldNoStream) {
  const QString folder = testing_support::fakes().programFolder;
  auto write = [](const QString& name, const QByteArray& bytes) {
    const QString path = testing_support::inProgramFolder(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  };
  // An ID3v2 block whose size points past the file, one of junk, and a header that counts
  // frames in a frame whose neighbour is no frame.
  const QByteArray hugeId3 = QByteArray("ID3\x03\x00\x00\x7F\x7F\x7F\x7F", 10) + QByteArray(500, '\xFF');
  const QString cases[] = {write("empty.mp3", {}), write("id3.mp3", hugeId3),
                           write("text.mp3", QByteArray("no sound here ").repeated(500)), folder,
                           testing_support::inProgramFolder("missing.mp3"), "/dev/zero"};
  for (const QString& path : cases) {
    SCOPED_TRACE(path.toStdString());
    const MpegStream s = readMpegStream(path);
    EXPECT_FALSE(s.found);
    EXPECT_EQ(s.bitRateKbps, 0);
    EXPECT_EQ(s.seconds, 0);
  }
}

TEST(MpegStream, AFrameCountBeyondReasonIsNotBelievedForTheRate) {
  const QString mp3 = testing_support::inProgramFolder("xing.mp3");
  ASSERT_TRUE(mp3_fixtures::lameMp3(mp3, {"-V", "4"}, kSeconds));
  QFile f(mp3);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  QByteArray bytes = f.readAll();
  const qsizetype xing = bytes.indexOf("Xing");
  ASSERT_GT(xing, 0);
  // A byte count of 4 GB: the file's own size gives the average instead.
  bytes.replace(xing + 12, 4, QByteArray("\xFF\xFF\xFF\xFF", 4));
  ASSERT_TRUE(f.seek(0));
  ASSERT_EQ(f.write(bytes), bytes.size());
  f.close();
  const MpegStream s = readMpegStream(mp3);
  const double average = double(bytes.size() - s.firstFrame) * 8 / s.seconds / 1000;
  EXPECT_NEAR(s.bitRateKbps, average, 1.0);
}

}  // namespace
