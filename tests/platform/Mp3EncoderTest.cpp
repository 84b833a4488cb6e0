// The LAME encoder layer: what it takes, what it writes, its results and its events.
#include "platform/Mp3Fixtures.h"
#include "platform/mp3dec/Mpg123Decoder.h"
#include "platform/mp3enc/LameEncoder.h"
#include "support/FakeServices.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace platform::mp3enc;
using mp3_fixtures::waitFor;
using testing_support::inProgramFolder;

namespace {

// What an encoder reported, in order.
struct Events {
  std::vector<std::int32_t> frames;
  int ends = 0;
  // Cleared by a frame report that comes after an end, and never set again. It therefore says
  // something only about a single run, as a second run's reports would clear it too.
  bool endAfterLastFrame = true;
  // Both connections hold this object's address, so it must stay where it was built while the
  // encoder can still report; a copy would receive nothing.
  explicit Events(Encoder& e) {
    QObject::connect(&e, &Encoder::ActFrame, [this](std::int32_t f) {
      frames.push_back(f);
      if (ends > 0) endAfterLastFrame = false;
    });
    QObject::connect(&e, &Encoder::ThreadEnded, [this] { ++ends; });
  }
  bool ended() const { return ends > 0; }
};

// Decodes an MP3 file to a wave file with the mpg123 layer.
mp3_fixtures::WaveFacts decoded(const QString& mp3) {
  platform::mp3dec::Mpg123Decoder d;
  bool ended = false;
  QObject::connect(&d, &platform::mp3dec::Decoder::ThreadEnded, [&ended] { ended = true; });
  const QString wave = mp3 + ".decoded.wav";
  // Both calls answer 0 on success. A refusal, or a wait that runs out, gives an empty WaveFacts,
  // so the failure shows in the caller's checks.
  if (d.open(mp3, wave) != 0 || d.decode() != 0 || !waitFor([&ended] { return ended; })) return {};
  return mp3_fixtures::readWaveFacts(wave);
}

}  // namespace

TEST(LameEncoder, EncodesTheWavesItTakes) {
  struct Case {
    int rate, channels, bits;
    qint64 frames;
    int bitRate;
    int outRate;    // the rate LAME chooses for the MP3
    int tolerance;  // samples; resampling blurs the stream's length figures
  };
  // A tolerance of 0 asks for the exact input length. In the last row 44100 samples at 44100 Hz
  // become 44100 * 16000 / 44100 = 16000, give or take 3 * 576 = 1728.
  const Case cases[] = {
      {44100, 2, 16, 44100, 128000, 44100, 0}, {22050, 1, 16, 30000, 64000, 22050, 0},
      {48000, 2, 24, 20000, 256000, 48000, 0}, {32000, 1, 8, 10000, 96000, 32000, 0},
      {44100, 2, 32, 5000, 320000, 44100, 0},
      // At a low bit rate LAME lowers the sample rate; the length stays within a few frames.
      {44100, 2, 16, 44100, 32000, 16000, 3 * 576},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " ch, " << c.bits << " bit, "
                                    << c.bitRate << " bit/s");
    const QString wave = inProgramFolder(QString("in%1.wav").arg(n));
    // The number moves on only here, after the wave's name has used it, so in0.wav goes with
    // out0.mp3.
    const QString mp3 = inProgramFolder(QString("out%1.mp3").arg(n++));
    ASSERT_TRUE(mp3_fixtures::writeToneWave(wave, c.frames, c.rate, c.channels, c.bits));
    // A new encoder and a new record each round, so the counts start at zero and no setting
    // carries over.
    LameEncoder e;
    Events ev(e);
    e.setBitRate(c.bitRate);
    ASSERT_EQ(e.open(wave, mp3), enc::Ok);
    ASSERT_EQ(e.encode(), enc::Ok);
    ASSERT_TRUE(waitFor([&ev] { return ev.ended(); }));

    EXPECT_EQ(ev.ends, 1);
    EXPECT_TRUE(ev.endAfterLastFrame);
    ASSERT_FALSE(ev.frames.empty());
    EXPECT_TRUE(std::is_sorted(ev.frames.begin(), ev.frames.end()));
    // The total given by frameCount() must match the last frame reported, also where LAME lowers
    // the sample rate.
    EXPECT_EQ(ev.frames.back(), e.frameCount());

    const mp3_fixtures::WaveFacts out = decoded(mp3);
    EXPECT_EQ(out.channels, c.channels);
    EXPECT_EQ(out.rate, c.outRate);
    // The encoder's stream-length figures let the decoder give back exactly the input.
    EXPECT_NEAR(double(out.frames), double(c.frames * c.outRate / c.rate), c.tolerance);
  }
}

TEST(LameEncoder, ResultsOfEachCall) {
  const QString wave = inProgramFolder("in.wav");
  const QString mp3 = inProgramFolder("out.mp3");
  const QString text = inProgramFolder("text.wav");
  // Long enough for the encoding to be still running when the Busy answers are asked for below.
  ASSERT_TRUE(mp3_fixtures::writeToneWave(wave, 441000));
  {
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Begins with the RIFF mark but has no wave structure after it, so the refusal must come from
    // reading further than the first four bytes.
    f.write("RIFF but not really a wave file");
  }
  LameEncoder e;
  Events ev(e);
  EXPECT_EQ(e.frameCount(), 0);
  EXPECT_EQ(e.encode(), enc::NotLoaded);
  EXPECT_EQ(e.stop(), enc::NotEncoding);

  struct OpenCase {
    QString wave, mp3;
    std::int16_t result;
  };
  // The first three have a source that cannot be read, one of them a phrase that is taken as a
  // plain file name. The others have a good wave and a target that cannot be written: no name, the
  // wave itself, a folder, and a path through a folder that does not exist.
  const OpenCase opens[] = {
      {"Cancel Was Pressed", mp3, enc::CannotReadWave},
      {inProgramFolder("missing.wav"), mp3, enc::CannotReadWave},
      {text, mp3, enc::CannotReadWave},
      {wave, "", enc::CannotWriteMp3},
      {wave, wave, enc::CannotWriteMp3},
      {wave, testing_support::fakes().programFolder, enc::CannotWriteMp3},
      {wave, inProgramFolder("no/such/folder/out.mp3"), enc::CannotWriteMp3},
  };
  for (const OpenCase& c : opens) {
    EXPECT_EQ(e.open(c.wave, c.mp3), c.result) << c.wave.toStdString() << " -> " << c.mp3.toStdString();
    // A refused open leaves nothing loaded, so there is nothing to encode.
    EXPECT_EQ(e.encode(), enc::NotLoaded);
  }
  // Only in.wav and text.wav: no refused open has created an output.
  EXPECT_EQ(QDir(testing_support::fakes().programFolder).entryList(QDir::Files).size(), 2);

  ASSERT_EQ(e.open(wave, mp3), enc::Ok);
  // The total is known once the files are open, before any encoding, so a progress bar can be
  // given its range.
  EXPECT_GT(e.frameCount(), 0);
  ASSERT_EQ(e.encode(), enc::Ok);
  EXPECT_EQ(e.encode(), enc::Busy);
  EXPECT_EQ(e.open(wave, mp3), enc::Busy);
  // Stop answers at once, but the run is over only when ThreadEnded arrives; after that a second
  // stop finds nothing to do.
  EXPECT_EQ(e.stop(), enc::Ok);
  ASSERT_TRUE(waitFor([&ev] { return ev.ended(); }));
  EXPECT_EQ(e.stop(), enc::NotEncoding);
  // The files stay open for another encoding.
  EXPECT_EQ(e.encode(), enc::Ok);
  // The count goes on from the stopped run, so the second end is the one to wait for.
  ASSERT_TRUE(waitFor([&ev] { return ev.ends == 2; }));
}

TEST(LameEncoder, BitRates) {
  LameEncoder e;
  EXPECT_EQ(e.bitRate(), 128000);
  // Rates are given in bits per second, so 128 kbit/s is 128000.
  for (int kbps : {8, 32, 56, 64, 96, 112, 128, 256, 320}) {
    e.setBitRate(kbps * 1000);
    EXPECT_EQ(e.bitRate(), kbps * 1000);
  }
  // 128 is a rate in kbit/s and far too low as bits per second; 100000 lies between two MP3 rates;
  // 320001 and 384000 are above the highest.
  for (int bad : {0, -1, 128, 100000, 320001, 384000}) {
    EXPECT_THROW(e.setBitRate(bad), ControlError) << bad;
    // A refused rate leaves the setting alone: 320000 is the last one set by the loop above.
    EXPECT_EQ(e.bitRate(), 320000);
  }
}

TEST(LameEncoder, StopKeepsWhatWasEncodedAndTheOldFileStaysUntilTheEnd) {
  const QString wave = inProgramFolder("long.wav");
  const QString mp3 = inProgramFolder("long.mp3");
  const qint64 frames = 44100 * 20;
  ASSERT_TRUE(mp3_fixtures::writeToneWave(wave, frames));
  {
    QFile f(mp3);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("an older file");
  }
  LameEncoder e;
  Events ev(e);
  ASSERT_EQ(e.open(wave, mp3), enc::Ok);
  ASSERT_EQ(e.encode(), enc::Ok);
  {
    QFile f(mp3);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The encoding has begun, yet the old content is still there, so the new MP3 cannot be written
    // straight into this file.
    EXPECT_EQ(f.readAll(), "an older file");
  }
  // Waits for a first report so that the stop comes after something was encoded and leaves sound
  // to decode.
  ASSERT_TRUE(waitFor([&ev] { return !ev.frames.empty(); }));
  ASSERT_EQ(e.stop(), enc::Ok);
  ASSERT_TRUE(waitFor([&ev] { return ev.ended(); }));
  // Below the total, the last report shows that the stop cut the run short and did not just meet
  // its end.
  EXPECT_LT(ev.frames.back(), e.frameCount());

  // That this decodes at all shows that the older text was replaced by a playable MP3. Its length
  // must lie between nothing and the full 882000 samples.
  const mp3_fixtures::WaveFacts out = decoded(mp3);
  EXPECT_GT(out.frames, 0);
  EXPECT_LT(out.frames, frames);
}

TEST(LameEncoder, DestroyedWhileEncodingLeavesNoStrayFiles) {
  const QString wave = inProgramFolder("long.wav");
  ASSERT_TRUE(mp3_fixtures::writeToneWave(wave, 44100 * 10));
  {
    LameEncoder e;
    ASSERT_EQ(e.open(wave, inProgramFolder("long.mp3")), enc::Ok);
    // The encoder goes out of scope right after this, with no stop and no wait, so its destructor
    // has to end the run by itself.
    ASSERT_EQ(e.encode(), enc::Ok);
  }
  // Delivers events still queued by the run, so that one touching the destroyed encoder or the
  // files would do so before the check.
  QCoreApplication::processEvents();
  // The target and the source may stay, but no working file.
  EXPECT_EQ(QDir(testing_support::fakes().programFolder).entryList(QDir::Files),
            QStringList({"long.mp3", "long.wav"}));
}
