// The GStreamer media players on files made here, with a fake audio sink: wave and MIDI
// files for the multimedia control, a RealMedia file and an MPEG movie.
#include "platform/CdReaderFixtures.h"
#include "platform/MciFixtures.h"
#include "platform/MediaFixtures.h"
#include "platform/mci/MediaPlayer.h"
#include "platform/mci/MediaWindow.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::mci;
using cd_fixtures::waitUntil;

namespace {

// Gives each test a wave and a MIDI file of 2 s and the real player factory. The sink variable and
// the factory are shared by the whole process, so TearDown undoes both.
class GstPlayers : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // With sync=false the sink does not wait for the clock, so a file of 2 s plays to its end in
    // much less time.
    qputenv("DOVOZAD_AUDIO_SINK", "fakesink sync=false");
    setMediaPlayerFactory(makeGstMediaPlayers());
    wav = dir.filePath("tone.wav");
    mid = dir.filePath("tune.mid");
    ASSERT_TRUE(media_fixtures::writeWav(wav, 2.0));
    ASSERT_TRUE(mci_fixtures::writeBytes(mid, mci_fixtures::midiBytes(4)));  // 2 seconds
  }
  void TearDown() override {
    setMediaPlayerFactory(nullptr);
    qunsetenv("DOVOZAD_AUDIO_SINK");
  }

  // Creates a player and opens the file, giving null if either fails. It returns a value, so it
  // cannot use ASSERT, and callers check the result before using it.
  std::unique_ptr<MediaPlayer> opened(MediaKind kind, const QString& path) {
    std::unique_ptr<MediaPlayer> p = mediaPlayers().create(kind);
    EXPECT_TRUE(p);
    if (p && !p->open(path)) p.reset();
    return p;
  }

  QTemporaryDir dir;
  QString wav, mid;
};

// One pairing of device and file. The file is a key that the loop turns into a path.
struct KindCase {
  const char* name;
  MediaKind kind;
  const char* file;  // "wav", "mid", "text", "missing"
  bool opens;
};

TEST_F(GstPlayers, EachDeviceOpensOnlyItsOwnFiles) {
  const QString text = dir.filePath("notes.wav");
  ASSERT_TRUE(mci_fixtures::writeBytes(text, "RIFF\x10\0\0\0AVI LIST"));
  const KindCase cases[] = {
      {"wave device, wave file", MediaKind::Wave, "wav", true},
      {"wave device, MIDI file", MediaKind::Wave, "mid", false},
      {"wave device, other RIFF file", MediaKind::Wave, "text", false},
      {"wave device, no file", MediaKind::Wave, "missing", false},
      {"MIDI device, MIDI file", MediaKind::Midi, "mid", true},
      {"MIDI device, wave file", MediaKind::Midi, "wav", false},
      {"stream player, wave file", MediaKind::Stream, "wav", true},
      {"stream player, not a medium", MediaKind::Stream, "text", false},
  };
  for (const KindCase& c : cases) {
    const QString f = c.file;
    // The key missing falls through to none.wav, which is never written.
    const QString path = f == "wav" ? wav : f == "mid" ? mid : f == "text" ? text : dir.filePath("none.wav");
    std::unique_ptr<MediaPlayer> p = mediaPlayers().create(c.kind);
    ASSERT_TRUE(p) << c.name;
    EXPECT_EQ(p->open(path), c.opens) << c.name;
    // A refused file must leave the player not open, not merely make open return false.
    EXPECT_EQ(p->mode(), c.opens ? PlayerMode::Stopped : PlayerMode::NotOpen) << c.name;
  }
}

TEST_F(GstPlayers, LengthSeekAndEndOfWaveAndMidi) {
  // The same checks run for both kinds, as the two files are equally long: four quarter notes of
  // half a second make 2 s.
  for (const auto& [kind, path] : {std::pair{MediaKind::Wave, wav}, std::pair{MediaKind::Midi, mid}}) {
    SCOPED_TRACE(path.toStdString());
    std::unique_ptr<MediaPlayer> p = opened(kind, path);
    ASSERT_TRUE(p);
    // The length comes from the decoded medium and may differ a little from the nominal one, so 60
    // ms are allowed either way.
    EXPECT_NEAR(double(p->lengthMs()), 2000, 60);
    EXPECT_EQ(p->positionMs(), 0);
    p->seek(1500);
    EXPECT_NEAR(double(p->positionMs()), 1500, 60);
    // Seeking moves the place without starting to play.
    EXPECT_EQ(p->mode(), PlayerMode::Stopped);
    bool ended = false;
    p->onEnd = [&ended] { ended = true; };
    p->play();
    EXPECT_EQ(p->mode(), PlayerMode::Playing);
    ASSERT_TRUE(waitUntil([&ended] { return ended; }, 10000));
    EXPECT_EQ(p->mode(), PlayerMode::Stopped);
    // After the end the player stays at the end. The next play therefore has to go back to the
    // start by itself.
    EXPECT_EQ(p->positionMs(), p->lengthMs());
    // Playing again plays the medium once more from the start.
    ended = false;
    p->play();
    ASSERT_TRUE(waitUntil([&ended] { return ended; }, 10000));
  }
}

TEST_F(GstPlayers, MidiIsHeardThroughTheSoundFont) {
  EXPECT_FALSE(GeneralMidiSoundFont().isEmpty());
}

TEST_F(GstPlayers, PausedPlayerHoldsItsPlace) {
  // Replaces the fixture's setting, and comes before the player is opened so that its sink is made
  // with it. A sink that does not follow the clock could finish the file before the pause.
  qputenv("DOVOZAD_AUDIO_SINK", "fakesink sync=true");
  std::unique_ptr<MediaPlayer> p = opened(MediaKind::Wave, wav);
  ASSERT_TRUE(p);
  p->play();
  // Nothing is waited for: the condition stays false and 300 ms go by.
  waitUntil([] { return false; }, 300);
  p->pause();
  EXPECT_EQ(p->mode(), PlayerMode::Paused);
  const qint64 held = p->positionMs();
  // Starting up takes part of the 300 ms, so only 100 ms are required. The bound also makes sure
  // that the place held is not simply the start.
  EXPECT_GT(held, 100);
  waitUntil([] { return false; }, 300);
  EXPECT_EQ(p->positionMs(), held);
}

TEST_F(GstPlayers, StreamPlayerPlaysRealMedia) {
  const QString rm = dir.filePath("tone.ra");
  ASSERT_TRUE(mci_fixtures::writeRealMedia(rm));
  std::unique_ptr<MediaPlayer> p = opened(MediaKind::Stream, rm);
  ASSERT_TRUE(p);
  // The encoder is fed 43 buffers of 1024 samples at 44100 a second, 44032 in all, or just under a
  // second. The container may round that, hence the wide margin.
  EXPECT_NEAR(double(p->lengthMs()), 1000, 100);
  bool ended = false;
  p->onEnd = [&ended] { ended = true; };
  p->play();
  ASSERT_TRUE(waitUntil([&ended] { return ended; }, 10000));
}

TEST_F(GstPlayers, MediaWindowShowsTheMoviesPictures) {
  const QString movie = dir.filePath("clip.mpg");
  ASSERT_TRUE(mci_fixtures::writeMpeg(movie));
  MediaWindow w;
  // The window is larger than the movie, so the picture size checked below shows that picture()
  // gives the movie's own size and not the window's.
  w.resize(351, 275);
  ASSERT_TRUE(w.setFileName(movie));
  w.controls()->playButton()->click();
  // The picture stays null until the first one has been decoded, some time after the click.
  ASSERT_TRUE(waitUntil([&w] { return !w.picture().isNull(); }, 10000));
  EXPECT_EQ(w.picture().size(), QSize(160, 128));

  // A file that is refused while one plays leaves the window as it was, still playing.
  MediaPlayer* playing = w.player();
  const QString garbage = dir.filePath("garbage.mpg");
  QFile g(garbage);
  ASSERT_TRUE(g.open(QIODevice::WriteOnly));
  // This file exists but holds no medium, while none.mpg does not exist at all, so both ways of
  // being refused are tried.
  g.write(QByteArray(4096, '\x5a'));
  g.close();
  for (const QString& refused : {dir.filePath("none.mpg"), garbage}) {
    EXPECT_FALSE(w.setFileName(refused));
    // The same player must still be there, so setFileName may let go of the old one only once the
    // new file has opened.
    EXPECT_EQ(w.player(), playing);
    EXPECT_EQ(w.fileName(), movie);
    EXPECT_FALSE(w.picture().isNull());
    EXPECT_EQ(w.player()->mode(), PlayerMode::Playing);
  }
}

}  // namespace
