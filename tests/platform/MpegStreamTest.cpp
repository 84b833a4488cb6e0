// The MPEG stream reader on files made by the lame command, against what lame was told:
// ID3v2 blocks in front, the three MPEG versions, constant and variable rates with and
// without a Xing frame, mono and the stereo modes. Then music-like files of lame and
// GStreamer against mpg123's frame count and lame's own average, the frame walk on cut
// and spoilt files, and its worker.
#include "platform/Mp3Fixtures.h"
#include "platform/mp3info/MpegStream.h"
#include "platform/mp3info/StreamScan.h"
#include "support/FakeServices.h"

#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

#include <random>
#include <sys/stat.h>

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

// An ID3v2 block of one frame; v2.4 sizes are sync-safe and may have a footer.
QByteArray id3v2Block(int version, const QByteArray& id, const QByteArray& body, bool footer = false) {
  auto syncSafe = [](qint64 n) {
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((n >> (7 * (3 - i))) & 0x7F);
    return b;
  };
  QByteArray frameSize(4, 0);
  for (int i = 0; i < 4; ++i) frameSize[i] = static_cast<char>((body.size() >> (8 * (3 - i))) & 0xFF);
  const QByteArray frame = id + (version == 4 ? syncSafe(body.size()) : frameSize) + QByteArray(2, 0) + body;
  const char flags = footer ? 0x10 : 0;
  const QByteArray head = QByteArray("ID3") + char(version) + char(0) + flags + syncSafe(frame.size());
  return head + frame + (footer ? QByteArray("3DI") + char(version) + char(0) + flags + syncSafe(frame.size()) : "");
}

// A cover of seeded noise behind a JPEG start, so it holds stray sync bytes as real
// pictures do.
QByteArray coverFrame(qsizetype bytes) {
  std::mt19937 random(5);
  QByteArray picture("\xFF\xD8\xFF\xE0", 4);
  while (picture.size() < bytes) picture.append(static_cast<char>(random() & 0xFF));
  return QByteArray("\0image/jpeg\0\x03\0", 14) + picture;
}

bool prepend(const QString& path, const QByteArray& front) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray all = front + f.readAll();
  f.close();
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(all) == all.size();
}

enum class Maker { Lame, Gst, GstXingmux };
// ID3v2 blocks put in front of the encoder's file: a 419 KB cover and a small block
// with a footer, in either order.
enum class Front { None, CoverFirst, CoverSecond };

struct RealCase {
  const char* name;
  Maker maker;
  QStringList options;  // lame's
  FrameCountHeader header;
  ChannelMode mode;
  bool crc;
  Front front;
};

class RealFiles : public ::testing::TestWithParam<RealCase> {};

// Rate, sample rate and length as mpg123 counts the frames and as lame reports its
// average: told by the frame-count header, or counted by the frame walk.
TEST_P(RealFiles, GiveTheStreamsOwnFigures) {
  const RealCase& c = GetParam();
  constexpr double kMusicSeconds = 13;
  const QString mp3 = testing_support::inProgramFolder("real.mp3");
  double lameKbps = 0;
  if (c.maker == Maker::Lame) {
    const std::optional<double> kbps = mp3_fixtures::lameMusicMp3(mp3, c.options, kMusicSeconds);
    ASSERT_TRUE(kbps);
    lameKbps = *kbps;
    ASSERT_GT(lameKbps, 0);
  } else {
    ASSERT_TRUE(mp3_fixtures::gstMusicMp3(mp3, c.maker == Maker::GstXingmux, kMusicSeconds));
  }
  const qint64 frames = mp3_fixtures::mpg123Frames(mp3);
  ASSERT_GT(frames, 0);
  QByteArray front;
  if (c.front != Front::None) {
    const QByteArray cover = id3v2Block(3, "APIC", coverFrame(419 * 1024));
    const QByteArray small = id3v2Block(4, "TIT2", "\x03Small block", true);
    front = c.front == Front::CoverFirst ? cover + small : small + cover;
    ASSERT_TRUE(prepend(mp3, front));
    ASSERT_EQ(mp3_fixtures::mpg123Frames(mp3), frames);
  }

  const MpegStream first = readMpegStream(mp3);
  ASSERT_TRUE(first.found);
  EXPECT_EQ(first.countHeader, c.header);
  EXPECT_EQ(first.header.sampleRate, 44100);
  EXPECT_EQ(first.header.mode, c.mode);
  EXPECT_EQ(first.header.crcProtected, c.crc);
  EXPECT_GE(first.firstFrame, front.size());
  EXPECT_EQ(first.needsMeasuring(), c.header == FrameCountHeader::None);
  const std::optional<MpegStream> s = first.needsMeasuring() ? measureMpegStream(mp3, first) : first;
  ASSERT_TRUE(s);

  if (s->measured) {
    EXPECT_EQ(s->frames, frames);
  } else {
    // A count the file tells is its own word: xingmux counts its Xing frame too.
    EXPECT_NEAR(double(s->frames), double(frames), 1.0);
  }
  EXPECT_DOUBLE_EQ(s->seconds, double(s->frames) * 1152 / 44100);
  // lame counts its Xing frame among the frames of its average; the file's own bytes
  // over mpg123's frames tell it for the others.
  const qint64 bytes = QFileInfo(mp3).size() - front.size();
  const double expected = lameKbps > 0 ? lameKbps : double(bytes) * 8 / s->seconds / 1000;
  EXPECT_NEAR(s->bitRateKbps, expected, 1.0);
}

const QStringList kMusicTags{"--tt", "Music", "--ta", "Artist"};

INSTANTIATE_TEST_SUITE_P(
    Music, RealFiles,
    ::testing::Values(
        RealCase{"LameVbrWithCrc", Maker::Lame, {"-V3", "-p", "-m", "m"}, FrameCountHeader::Xing, ChannelMode::Mono,
                 true, Front::None},
        RealCase{"LameVbrWithoutXing", Maker::Lame, {"-V0", "-t"}, FrameCountHeader::None, ChannelMode::JointStereo,
                 false, Front::None},
        RealCase{"GstVbrWithoutXingmux", Maker::Gst, {}, FrameCountHeader::None, ChannelMode::JointStereo, false,
                 Front::None},
        RealCase{"GstVbrWithXingmux", Maker::GstXingmux, {}, FrameCountHeader::Xing, ChannelMode::JointStereo, false,
                 Front::None},
        // lame's own block, padded past the window searched for the first frame, behind.
        RealCase{"CoverBlockFirst", Maker::Lame, QStringList{"-V4", "--pad-id3v2-size", "100000"} + kMusicTags,
                 FrameCountHeader::Xing, ChannelMode::JointStereo, false, Front::CoverFirst},
        RealCase{"CoverBlockSecondWithoutXing", Maker::Lame, QStringList{"-V2", "-t"} + kMusicTags,
                 FrameCountHeader::None, ChannelMode::JointStereo, false, Front::CoverSecond},
        RealCase{"CbrWithCrc", Maker::Lame, {"-b", "128", "-p"}, FrameCountHeader::Info, ChannelMode::JointStereo,
                 true, Front::None},
        RealCase{"CbrWithoutInfo", Maker::Lame, {"-b", "160", "-t"}, FrameCountHeader::None,
                 ChannelMode::JointStereo, false, Front::None}),
    [](const auto& info) { return std::string(info.param.name); });

// The walk on a file that is not what its first frames promise counts the frames mpg123
// decodes: whole frames of the stream, past an ID3v2 block of a joined file, up to the
// first bytes that are none.
TEST(MpegStream, TheFrameWalkCountsWhatADecoderDecodes) {
  const QString mp3 = testing_support::inProgramFolder("walk.mp3");
  ASSERT_TRUE(mp3_fixtures::lameMusicMp3(mp3, {"-V2", "-t"}, 6));
  const qint64 frames = mp3_fixtures::mpg123Frames(mp3);
  ASSERT_GT(frames, 200);
  QFile f(mp3);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray audio = f.readAll();
  f.close();
  std::mt19937 random(9);
  QByteArray garbage;
  while (garbage.size() < 5000) garbage.append(static_cast<char>(random() & 0x7F));  // no sync byte
  const QByteArray tag = QByteArray("TAG") + QByteArray(125, 'x');
  const QByteArray id3 = id3v2Block(3, "TIT2", "\0Joined");

  struct Case {
    const char* name;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"last frame cut off", audio.left(audio.size() - 100)},
      {"garbage behind", audio + garbage},
      {"ID3v1 tag behind", audio + tag},
      {"garbage in the middle", audio.left(audio.size() / 2) + garbage + audio.mid(audio.size() / 2)},
      {"two files joined with their tags", audio + id3 + audio + tag},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = testing_support::inProgramFolder("case.mp3");
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(out.write(c.bytes), c.bytes.size());
    out.close();
    const MpegStream first = readMpegStream(path);
    ASSERT_TRUE(first.needsMeasuring());
    const std::optional<MpegStream> s = measureMpegStream(path, first);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->frames, mp3_fixtures::mpg123Frames(path));
    EXPECT_DOUBLE_EQ(s->seconds, double(s->frames) * 1152 / 44100);
  }

  // A cancelled walk and a FIFO in the file's place give nothing, without waiting.
  const MpegStream first = readMpegStream(mp3);
  const std::atomic<bool> cancelled{true};
  EXPECT_FALSE(measureMpegStream(mp3, first, &cancelled));
  const QString fifo = testing_support::inProgramFolder("fifo.mp3");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  EXPECT_FALSE(measureMpegStream(fifo, first));
  EXPECT_FALSE(readMpegStream(fifo).found);
}

// The worker's result comes as an event on the thread that started it; a scan that is
// replaced or cancelled delivers nothing, even when its result was already posted.
TEST(StreamScan, DeliversOnTheStartingThreadOnlyTheScanStillWanted) {
  const QString a = testing_support::inProgramFolder("a.mp3");
  const QString b = testing_support::inProgramFolder("b.mp3");
  ASSERT_TRUE(mp3_fixtures::lameMusicMp3(a, {"-V0", "-t"}, 4));
  ASSERT_TRUE(mp3_fixtures::lameMusicMp3(b, {"-b", "96", "-t"}, 2));
  const MpegStream firstA = readMpegStream(a), firstB = readMpegStream(b);
  QStringList delivered;
  bool onThisThread = true;
  StreamScan scan;
  auto done = [&](const QString& name) {
    return [&, name](const MpegStream& s) {
      onThisThread = onThisThread && QThread::currentThread() == QCoreApplication::instance()->thread();
      delivered << name + ' ' + QString::number(s.bitRateKbps);
    };
  };

  scan.start(a, firstA, done("a"));
  QThread::msleep(300);  // the worker has long posted its result
  scan.start(b, firstB, done("b"));
  ASSERT_TRUE(mp3_fixtures::waitFor([&] { return !scan.pending(); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(delivered, QStringList{"b 96"});

  scan.start(a, firstA, done("a"));
  QThread::msleep(300);
  scan.cancel();
  QCoreApplication::processEvents();
  EXPECT_EQ(delivered, QStringList{"b 96"});
  EXPECT_TRUE(onThisThread);
}

}  // namespace
