// The mpg123 decoder layer: what it writes, its results, pausing, stopping and seeking.
#include "platform/Mp3Fixtures.h"
#include "platform/mp3dec/Mpg123Decoder.h"
#include "support/FakeServices.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace platform::mp3dec;
using mp3_fixtures::waitFor;
using testing_support::inProgramFolder;

namespace {

// Decodes a real tone MP3 with Mpg123Decoder and checks the wave it writes, the frames it reports
// and the result of each call. open() names the two files, decode() starts a run or resumes a
// paused one, and the run goes on in a worker while the test waits. ActFrame and ThreadEnded fill
// frames and ends, which the tests read afterwards. The constant counts samples per channel,
// 1323000 for 30 s, not MP3 frames, of which there are 1150.
constexpr qint64 kToneFrames = 44100 * 30;

// One 30-second tone MP3 for every test here: encoding it is the slow part.
class Mpg123Layer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new QTemporaryDir;
    ASSERT_TRUE(mp3_fixtures::writeToneMp3(folder_->filePath("tone.mp3"), kToneFrames));
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  void SetUp() override {
    mp3 = inProgramFolder("tone.mp3");
    wave = inProgramFolder("tone.wav");
    // Each test works on its own copy in the program folder, so the shared file stays as encoded
    // and the folder's listing can be checked.
    ASSERT_TRUE(QFile::copy(folder_->filePath("tone.mp3"), mp3));
    QObject::connect(&d, &Decoder::ActFrame, [this](std::int32_t f) {
      frames.push_back(f);
      // Calls back into the decoder from its own report, as a window does whose seek bar follows
      // the decoding.
      if (echoSeeks) d.seek(f, f);
    });
    QObject::connect(&d, &Decoder::ThreadEnded, [this] { ++ends; });
  }
  // Holds at once if a run has already ended, so a test with a second run must wait for ends == 2
  // instead.
  bool runToEnd() { return waitFor([this] { return ends > 0; }); }

  static QTemporaryDir* folder_;
  QString mp3, wave;
  Mpg123Decoder d;
  std::vector<std::int32_t> frames;
  int ends = 0;
  bool echoSeeks = false;
};
QTemporaryDir* Mpg123Layer::folder_ = nullptr;

}  // namespace

TEST_F(Mpg123Layer, DecodesEveryFrameIntoAWaveOfTheSameLength) {
  ASSERT_EQ(d.open(mp3, wave), dec::Ok);
  EXPECT_EQ(d.frameCount(), 1150);  // 30 s of 1152-sample frames, with the encoder's delay
  // 1152 samples at 44100 Hz last 1152 / 44.1 = 26.122 ms.
  EXPECT_NEAR(d.msPerFrame(), 26.122f, 0.001f);
  ASSERT_EQ(d.decode(), dec::Ok);
  ASSERT_TRUE(runToEnd());
  EXPECT_EQ(ends, 1);
  ASSERT_FALSE(frames.empty());
  // Equal neighbours pass: a frame may be reported twice, but the reports must not go back.
  EXPECT_TRUE(std::is_sorted(frames.begin(), frames.end()));
  EXPECT_EQ(frames.back(), d.frameCount());
  const mp3_fixtures::WaveFacts w = mp3_fixtures::readWaveFacts(wave);
  EXPECT_EQ(w.channels, 2);
  EXPECT_EQ(w.rate, 44100);
  // 1150 frames hold 1324800 samples; the 1800 beyond the tone are encoder delay and padding,
  // which must not reach the wave.
  EXPECT_EQ(w.frames, kToneFrames);
}

TEST_F(Mpg123Layer, SeekingToTheReportedFrameDoesNotDecodeAnythingTwice) {
  // The decoder window moves its seek bar to each reported frame, which seeks there.
  echoSeeks = true;
  ASSERT_EQ(d.open(mp3, wave), dec::Ok);
  ASSERT_EQ(d.decode(), dec::Ok);
  ASSERT_TRUE(runToEnd());
  // Each frame decoded a second time would add 1152 samples, so the exact count shows that none
  // was.
  EXPECT_EQ(mp3_fixtures::readWaveFacts(wave).frames, kToneFrames);
}

TEST_F(Mpg123Layer, EveryRunDecodesTheWholeFileFromItsStart) {
  ASSERT_EQ(d.open(mp3, wave), dec::Ok);
  d.seek(1000, 1000);  // while nothing runs: forgotten
  ASSERT_EQ(d.decode(), dec::Ok);
  ASSERT_TRUE(runToEnd());
  const QByteArray first = mp3_fixtures::wavePcm(wave);
  // Four bytes per sample frame: two channels of 16 bits.
  EXPECT_EQ(first.size(), kToneFrames * 4);

  // The next run of the same files gives the same samples.
  frames.clear();
  ASSERT_EQ(d.decode(), dec::Ok);
  ASSERT_TRUE(waitFor([this] { return ends == 2; }));
  // Compared inside EXPECT_TRUE, so a mismatch does not print five megabytes of samples.
  EXPECT_TRUE(mp3_fixtures::wavePcm(wave) == first);
}

TEST_F(Mpg123Layer, ASeekWhileDecodingSkipsAhead) {
  ASSERT_EQ(d.open(mp3, wave), dec::Ok);
  ASSERT_EQ(d.decode(), dec::Ok);
  ASSERT_EQ(d.pause(), dec::Ok);
  waitFor([] { return false; }, 200);  // the worker settles and reports where it holds
  const std::int32_t held = frames.empty() ? 0 : frames.back();
  // The sum below holds only if the pause came before the target; otherwise the seek would go
  // back.
  ASSERT_LT(held, 1000);
  d.seek(1000, 1000);
  ASSERT_EQ(d.decode(), dec::Ok);  // resumes
  ASSERT_TRUE(runToEnd());
  // What came before the pause, then the frames after frame 1000.
  const qint64 got = mp3_fixtures::readWaveFacts(wave).frames;
  // If it held at frame 100, 100 + 1150 - 1000 = 250 frames are due, or 288000 samples. Three
  // frames either way are allowed for where the pause and the seek fall.
  EXPECT_NEAR(double(got), double(held + d.frameCount() - 1000) * 1152, 3 * 1152);
}

// A file without a frame-count header is measured on the worker, not while opening.
TEST_F(Mpg123Layer, AFileWithoutAFrameCountIsCountedWhileItDecodes) {
  const QString vbr = inProgramFolder("vbr.mp3");
  // -V 2 asks LAME for a variable bit rate and -t leaves out the header that would give the frame
  // count.
  ASSERT_TRUE(mp3_fixtures::lameMp3(vbr, {"-V", "2", "-t"}, 5));
  ASSERT_EQ(d.open(vbr, wave), dec::Ok);
  ASSERT_EQ(d.decode(), dec::Ok);
  ASSERT_TRUE(runToEnd());
  EXPECT_EQ(d.frameCount(), frames.back());
  EXPECT_TRUE(mp3_fixtures::wavePcm(wave) == mp3_fixtures::mpg123Pcm(vbr));
}

TEST_F(Mpg123Layer, PauseHoldsTheDecodingAndStopKeepsWhatWasDecoded) {
  ASSERT_EQ(d.open(mp3, wave), dec::Ok);
  ASSERT_EQ(d.decode(), dec::Ok);
  ASSERT_EQ(d.pause(), dec::Ok);
  // The condition is never true, so this just lets 100 ms pass for reports already under way. Only
  // the 200 ms after it must bring none.
  waitFor([] { return false; }, 100);
  const size_t heard = frames.size();
  waitFor([] { return false; }, 200);
  EXPECT_EQ(frames.size(), heard);
  EXPECT_EQ(ends, 0);
  // The wave does not appear under its own name while the run is unfinished.
  EXPECT_FALSE(QFile::exists(wave));
  EXPECT_EQ(d.decode(), dec::Ok);  // resumes
  EXPECT_EQ(d.decode(), dec::Busy);
  EXPECT_EQ(d.pause(), dec::Ok);
  EXPECT_EQ(d.stop(), dec::Ok);
  ASSERT_TRUE(runToEnd());
  const mp3_fixtures::WaveFacts w = mp3_fixtures::readWaveFacts(wave);
  // Zero is allowed, since the stop may come before any sample was written.
  EXPECT_GE(w.frames, 0);
  EXPECT_LT(w.frames, kToneFrames);
  EXPECT_EQ(d.pause(), dec::NotDecoding);
  EXPECT_EQ(d.stop(), dec::NotDecoding);
}

TEST_F(Mpg123Layer, ResultsOfEachCall) {
  const QString text = inProgramFolder("text.mp3");
  {
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("no sound in here\n").repeated(200));
  }
  EXPECT_EQ(d.decode(), dec::NotOpened);
  EXPECT_EQ(d.frameCount(), 0);
  EXPECT_EQ(d.msPerFrame(), 0);
  struct Case {
    QString mp3, wave;
    std::int16_t result;
  };
  // The MP3 must be readable and the wave writable. Naming the MP3 as its own output is refused,
  // which keeps the source from being overwritten.
  const Case cases[] = {
      {inProgramFolder("missing.mp3"), wave, dec::CannotReadMp3},
      {"", wave, dec::CannotReadMp3},
      {text, wave, dec::CannotReadMp3},
      {mp3, "", dec::CannotWriteWave},
      {mp3, mp3, dec::CannotWriteWave},
      {mp3, inProgramFolder("no/such/folder/a.wav"), dec::CannotWriteWave},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(d.open(c.mp3, c.wave), c.result) << c.mp3.toStdString() << " -> " << c.wave.toStdString();
    // A refused open leaves nothing loaded, so decoding cannot start and the frame count stays 0.
    EXPECT_EQ(d.decode(), dec::NotOpened);
    EXPECT_EQ(d.frameCount(), 0);
  }
  ASSERT_EQ(d.open(mp3, wave), dec::Ok);
  ASSERT_EQ(d.decode(), dec::Ok);
  EXPECT_EQ(d.open(mp3, wave), dec::Busy);
  ASSERT_TRUE(runToEnd());
  // Neither the refused opens nor the finished run may leave other files behind.
  EXPECT_EQ(QDir(testing_support::fakes().programFolder).entryList(QDir::Files),
            QStringList({"text.mp3", "tone.mp3", "tone.wav"}));
}
