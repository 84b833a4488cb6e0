// The playback engine on simulated media graphs: what follows the end of an entry in
// every play mode, the transport procedures, pictures, missing and unplayable files,
// and the texts the engine writes.
#include "PlayerFixture.h"
#include "platform/Mp3Fixtures.h"
#include "player/PlaybackText.h"
#include "player/modCommon.h"

#include <QThread>
#include <cmath>

using player::Redaze;

namespace player_testing {
namespace {

class Playback : public PlayerTest {
 protected:
  // A loaded window with n songs of the given lengths named s1.mp3, s2.mp3, ...
  Redaze& withSongs(std::initializer_list<double> lengths) {
    Redaze& r = loaded();
    int i = 0;
    for (double len : lengths) addSong(QStringLiteral("s%1.mp3").arg(++i), len);
    return r;
  }
};

// TNum counts entries from 1, so start and nextTNum do too. Cases that don't shuffle leave random
// at 0. renders() is compared from just after the start, so the first render is not counted.
struct EndCase {
  const char* name;
  int songs;
  int start;
  bool repeat, shuffle, stopAfter;
  double random;  // the next number drawn, for shuffle
  int nextTNum;
  bool playing;
};

class EndOfEntry : public Playback, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndOfEntry, MovesOnByThePlayModes) {
  const EndCase& c = GetParam();
  Redaze& r = loaded();
  for (int i = 1; i <= c.songs; ++i) addSong(QStringLiteral("s%1.mp3").arg(i), 3);
  r.Repeat = c.repeat;
  r.Shuffle = c.shuffle;
  r.STP = c.stopAfter;
  // The draw is set before the song starts so that it is waiting when the end is found. The
  // expected entries fit the whole part of random times songs, plus 1: with 3 songs, 0.0 gives 1,
  // 0.5 gives 1.5 and so 2, and 0.999 gives 2.997 and so 3.
  testing_support::fakes().random->values = {c.random};
  r.TNum = c.start;
  r.PlayIt();
  const int before = renders();
  advance(3000);  // the tick that finds the end

  EXPECT_EQ(r.TNum, c.nextTNum);
  EXPECT_EQ(r.Playing, c.playing);
  // A change of entry that goes on playing must render exactly once more. One that stops must have
  // let go of the graph, emptied the time field and hidden the position thumb, even though TNum
  // has already moved to the entry it stops on.
  if (c.playing) {
    EXPECT_EQ(renders(), before + 1);
    // The list box counts from 0 and TNum from 1, hence the minus 1.
    EXPECT_EQ(r.SongPath, r.PlPath.List(c.nextTNum - 1));
    EXPECT_TRUE(r.face().sliderThumbVisible(1));
  } else {
    EXPECT_FALSE(r.MediaControl);
    EXPECT_EQ(r.caption(1), "");
    EXPECT_FALSE(r.face().sliderThumbVisible(1));
  }
}

// RepeatWinsOverShuffle draws 0.0, which would lead to entry 1 if shuffle decided, so staying on 2
// shows that repeat is looked at first. ShuffleDrawsTheFinishedOne holds that a draw may land on
// the entry that has just ended and is not drawn again.
INSTANTIATE_TEST_SUITE_P(
    Modes, EndOfEntry,
    ::testing::Values(EndCase{"NextEntry", 3, 1, false, false, false, 0, 2, true},
                      EndCase{"LastEntryStopsOnTheFirst", 3, 3, false, false, false, 0, 1, false},
                      EndCase{"RepeatStartsTheSameEntry", 3, 3, true, false, false, 0, 3, true},
                      EndCase{"ShuffleDrawsTheFirst", 3, 2, false, true, false, 0.0, 1, true},
                      EndCase{"ShuffleDrawsTheFinishedOne", 3, 2, false, true, false, 0.5, 2, true},
                      EndCase{"ShuffleDrawsTheLast", 3, 2, false, true, false, 0.999, 3, true},
                      EndCase{"ShuffleWithOneEntryPlaysItAgain", 1, 1, false, true, false, 0.7, 1, true},
                      EndCase{"RepeatWinsOverShuffle", 3, 2, true, true, false, 0.0, 2, true},
                      EndCase{"StopAfterStopsOnTheNext", 3, 1, false, false, true, 0, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A stream whose length is first told wrong, as an MPEG file without a frame count:
// the song plays to the stream's true end, then the list moves on.
class WrongLength : public Playback, public ::testing::WithParamInterface<double> {};

TEST_P(WrongLength, TheSongPlaysToTheEndOfItsStream) {
  const double estimate = GetParam();
  Redaze& r = withSongs({60, 5});
  media().estimates[r.PlPath.List(0)] = estimate;
  r.TNum = 1;
  r.PlayIt();
  EXPECT_EQ(r.SongLen, estimate);
  EXPECT_EQ(r.caption(13), player::LengthText(estimate));
  // At 59.9 s an estimate of 12 is long past and one of 90 is far off, yet the entry must still be
  // playing: the end comes from the stream, not from SongLen. The next 200 ms cross the true end
  // at 60 s, and SongLen then takes the next entry's 5.
  advance(59900);
  EXPECT_EQ(r.TNum, 1);
  EXPECT_NEAR(r.Elapsed, 59.9, 0.03);
  advance(200);
  EXPECT_EQ(r.TNum, 2);
  EXPECT_TRUE(r.Playing);
  EXPECT_EQ(r.SongLen, 5);
}

// One estimate lies below the true 60 seconds and one above, so both cutting a song short and
// waiting beyond its end would show.
INSTANTIATE_TEST_SUITE_P(Estimates, WrongLength, ::testing::Values(12.0, 90.0));

TEST_F(Playback, StopAfterShowsTheNextEntryStopped) {
  Redaze& r = withSongs({3, 3});
  r.STP = true;
  r.PlayIt();
  advance(3000);
  EXPECT_EQ(r.caption(2), r.PlNames.List(1));
  // The entry number is padded to two places, so entry 2 is written with a leading blank.
  EXPECT_EQ(r.caption(4), " 2");
  EXPECT_FALSE(r.Playing);
}

// Going back wraps round and plays, unlike going forward from the last entry, which wraps to the
// first and stops there.
TEST_F(Playback, PrevTrackOnTheFirstEntryPlaysTheLast) {
  Redaze& r = withSongs({60, 60, 60});
  r.PlayIt();
  r.PrevTrack();
  EXPECT_EQ(r.TNum, 3);
  EXPECT_TRUE(r.Playing);
  EXPECT_EQ(media().live->path, r.PlPath.List(2));
}

TEST_F(Playback, NextTrackOnTheLastEntryStopsOnTheFirstWithoutPlayingIt) {
  Redaze& r = withSongs({60, 60});
  r.TNum = 2;
  r.PlayIt();
  advance(1000);
  const int before = renders();
  r.nexttrack();
  EXPECT_EQ(r.TNum, 1);
  EXPECT_FALSE(r.Playing);
  EXPECT_EQ(renders(), before);
  EXPECT_EQ(r.caption(1), "");
  EXPECT_FALSE(r.face().sliderThumbVisible(1));
}

TEST_F(Playback, AnEmptyPlaylistChangesNothing) {
  Redaze& r = loaded();
  // An entry number beyond the list must survive PlayIt untouched: with no entries it is neither
  // clamped nor reset, and no graph is created.
  r.TNum = 5;
  r.PlayIt();
  EXPECT_EQ(r.TNum, 5);
  EXPECT_EQ(media().created, 0);
}

TEST_F(Playback, AMissingFileIsMarkedOnceKeepsItsPathAndStops) {
  Redaze& r = withSongs({60, 60});
  r.PlayIt();
  ASSERT_TRUE(r.Playing);
  const QString gone = r.PlPath.List(1);
  QFile::remove(gone);
  r.nexttrack();
  EXPECT_EQ(r.PlNames.List(1), "s2 [FILE NOT FOUND]");
  // The mark goes into the shown name and the path stays as it was. That is what lets the entry
  // play again once the file is back, and the second PlayIt must not append the mark a second
  // time.
  EXPECT_EQ(r.PlPath.List(1), gone);
  EXPECT_EQ(r.Dev, "");
  EXPECT_FALSE(r.Playing);
  EXPECT_FALSE(r.MediaControl);
  EXPECT_FALSE(r.Timer1.enabled());

  r.PlayIt();
  EXPECT_EQ(r.PlNames.List(1), "s2 [FILE NOT FOUND]");
  // Back on the disc, it plays under its old path.
  makeFile("s2.mp3");
  r.PlayIt();
  EXPECT_TRUE(r.Playing);
}

TEST_F(Playback, AFileThatCannotBeRenderedStopsThereUnderRepeatAndShuffle) {
  Redaze& r = withSongs({60, 60});
  media().unrenderable << r.PlPath.List(0);
  // Both modes choose another entry without stopping at the list's end. If a failed render counted
  // as the end of an entry, they would start the same or another file again without end, so the
  // five seconds afterwards must create no further graph.
  r.Repeat = true;
  r.Shuffle = true;
  r.PlayIt();
  EXPECT_FALSE(r.Playing);
  EXPECT_FALSE(r.Paused);
  EXPECT_EQ(r.TNum, 1);
  EXPECT_FALSE(r.MediaControl);
  const int made = media().created;
  advance(5000);
  EXPECT_EQ(media().created, made);
  EXPECT_EQ(r.TNum, 1);
}

TEST_F(Playback, AnEntryWithoutALengthStopsThereAndClearsTheLength) {
  // A still image renders with a length of 0; a broken stream may give none at all.
  for (const double length : {0.0, -1.0, std::nan("")}) {
    Redaze& r = withSongs({60});
    const QString still = addSong("still.png", length);
    r.Repeat = true;
    r.Intro = true;
    r.PlayIt();
    ASSERT_TRUE(r.Playing);
    // The first entry has to play and show its length first; otherwise the empty field after
    // nexttrack would prove nothing about clearing it.
    EXPECT_EQ(r.caption(13), "1:00");
    r.nexttrack();
    EXPECT_EQ(r.SongPath, still);
    EXPECT_FALSE(r.Playing) << length;
    EXPECT_FALSE(r.MediaControl) << length;
    EXPECT_EQ(r.caption(13), "") << length;
    EXPECT_EQ(r.caption(1), "") << length;
    const int made = media().created;
    advance(30000);
    EXPECT_EQ(media().created, made) << length;
    EXPECT_EQ(r.TNum, 2) << length;
    // Each pass needs a fresh window and playlist, since withSongs adds to whatever is loaded. The
    // reference r must not be used after this reset.
    platform::Forms::reset();
  }
}

TEST_F(Playback, NoGraphAtAllIsReported) {
  Redaze& r = withSongs({60});
  media().failCreate = true;
  r.PlayIt();
  ASSERT_EQ(testing_support::fakes().messageBox->calls.size(), 1u);
  EXPECT_EQ(testing_support::fakes().messageBox->calls[0].prompt, "Cannot create the IMediaControl object");
}

TEST_F(Playback, AGraphIsBuiltAtTheStartWithTheSlidersRate) {
  Redaze& r = withSongs({185.6});
  r.SetSlider(5, 0.25f);
  // Cleared after the slider is set, so the list below holds just what PlayIt does. Its order
  // matters: render comes first, and position and rate are set before run, so nothing is heard at
  // the wrong place or speed. Slider 0.25 gives the rate 0.5 + 0.25 = 0.75.
  media().calls.clear();
  r.PlayIt();
  EXPECT_EQ(media().calls, QStringList({"render " + r.SongPath, "seek 0", "rate 0.75", "run"}));
  EXPECT_DOUBLE_EQ(r.SongLen, 185.6);
  EXPECT_EQ(r.caption(13), "3:06");
  EXPECT_EQ(r.Dev, "DX");
  EXPECT_EQ(r.PlNames.ListIndex(), 0);
}

TEST_F(Playback, APictureShowsForFiveSecondsCountingOnlyWhileNotPaused) {
  Redaze& r = loaded();
  // A real picture, so the cover box can show it.
  QImage img(4, 4, QImage::Format_RGB32);
  img.fill(Qt::red);
  const QString pic = testing_support::inProgramFolder("slide.jpg");
  ASSERT_TRUE(img.save(pic, "JPG"));
  r.AddName = r.AddPath = pic;
  r.AddTitle = "slide";
  r.PlAdd();
  addSong("after.mp3");
  EXPECT_EQ(r.PlNames.List(0), "slide (picture)");

  r.PlayIt();
  EXPECT_EQ(r.Dev, "Delay");
  EXPECT_EQ(r.caption(13), "0:05");
  EXPECT_EQ(r.LastCover, pic);
  // A picture is timed by the tick without any graph, so nothing may be created for it.
  EXPECT_EQ(media().created, 0);
  advance(2000);
  r.PauseIt();
  advance(10000);
  EXPECT_EQ(r.TNum, 1);
  r.PauseIt();
  // With the 2 seconds before the pause this makes 4.95 s; the 10 paused seconds must not count.
  // The following 100 ms take it past 5 s.
  advance(2950);
  EXPECT_EQ(r.TNum, 1);
  advance(100);  // five seconds of ticks, give or take the sum's last bit
  EXPECT_EQ(r.TNum, 2);
  EXPECT_EQ(r.Dev, "DX");
}

TEST_F(Playback, AnEntryThatIsNotPlayedStopsTheListThere) {
  Redaze& r = withSongs({3});
  r.AddName = r.AddPath = makeFile("notes.TXT");
  r.AddTitle = "notes";
  r.PlAdd();
  r.PlayIt();
  advance(3000);
  EXPECT_EQ(r.TNum, 2);
  // Pictures carry this same Dev value, so it does not tell the two apart. Here the tick is off,
  // so no five-second count runs and the list stays on entry 2.
  EXPECT_EQ(r.Dev, "Delay");
  EXPECT_FALSE(r.MediaControl);
  EXPECT_FALSE(r.Timer1.enabled());
  advance(60000);
  EXPECT_EQ(r.TNum, 2);
}

TEST_F(Playback, IntroPlaysTenSecondsOfEachEntryAndDoesNotSkipShortOnes) {
  Redaze& r = withSongs({60, 5, 60});
  r.Intro = true;
  r.PlayIt();
  // The limit has to be passed, not just reached: at exactly 10 s the entry still plays, and the
  // next tick, 25 ms later, moves on. The second entry therefore starts at 10.025 s and ends at
  // 15.025 s.
  advance(10000);
  EXPECT_EQ(r.TNum, 1);
  advance(25);
  EXPECT_EQ(r.TNum, 2);
  EXPECT_TRUE(r.Playing);
  // The five-second entry plays to its end, then the next one starts.
  advance(4975);
  EXPECT_EQ(r.TNum, 2);
  advance(25);
  EXPECT_EQ(r.TNum, 3);
}

TEST_F(Playback, IntroWithRepeatRestartsTheEntryEveryTenSeconds) {
  Redaze& r = withSongs({60, 60});
  r.Intro = true;
  r.Repeat = true;
  r.PlayIt();
  // One round lasts 10.025 s, ten seconds and the tick that passes them. Three rounds give three
  // restarts, which with the first start make 4 renders.
  advance(10025 * 3);
  EXPECT_EQ(r.TNum, 1);
  EXPECT_EQ(renders(), 4);
}

TEST_F(Playback, ABLoopJumpsBackToA) {
  Redaze& r = withSongs({120});
  r.PlayIt();
  // The points are set after PlayIt because PlayIt sets both back to 0.
  r.RptA = 30;
  r.RptB = 45;
  media().calls.clear();
  advance(45000);
  EXPECT_EQ(media().calls, QStringList({"seek 30"}));
  EXPECT_NEAR(r.MediaControl->position(), 30, 1e-9);
  // From A at 30 another 15 s reach B at 45 again, so a second jump is due.
  advance(15000);
  EXPECT_EQ(media().calls.count("seek 30"), 2);
}

TEST_F(Playback, BBeforeASeeksToAOnEveryTick) {
  Redaze& r = withSongs({120});
  r.PlayIt();
  r.RptA = 40;
  r.RptB = 20;
  // Playback reaches B at 20 s and jumps to 40, which is already beyond B, so the condition holds
  // again at the next tick. 100 ms hold four ticks of 25 ms, hence four seeks.
  advance(20000);
  media().calls.clear();
  advance(100);
  EXPECT_EQ(media().calls, QStringList({"seek 40", "seek 40", "seek 40", "seek 40"}));
}

TEST_F(Playback, PlayItClearsTheABPoints) {
  Redaze& r = withSongs({120, 120});
  r.PlayIt();
  r.RptA = 3;
  r.RptB = 9;
  r.nexttrack();
  EXPECT_EQ(r.RptA, 0);
  EXPECT_EQ(r.RptB, 0);
}

// timeFlag 0 shows the elapsed time, -1 the time left with a minus sign.
struct TimeCase {
  int atMs;
  int timeFlag;
  const char* field1;
};

class TimeField : public Playback, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(TimeField, ShowsElapsedOrRemainingTimeRoundedToEven) {
  Redaze& r = withSongs({200});
  r.TimeFlag = GetParam().timeFlag;
  r.PlayIt();
  advance(GetParam().atMs);
  EXPECT_EQ(r.caption(1), GetParam().field1);
}

// Halves go to the even second: 2.5 gives 2 and 3.5 gives 4. At 135 of 200 seconds 65 are left, so
// -1:05. One tick before the end 0.025 s are left, which rounds to 0 and keeps its minus sign.
INSTANTIATE_TEST_SUITE_P(Times, TimeField,
                         ::testing::Values(TimeCase{2500, 0, "0:02"}, TimeCase{3500, 0, "0:04"},
                                           TimeCase{135000, -1, "-1:05"}, TimeCase{61000, 0, "1:01"},
                                           TimeCase{200000 - 25, -1, "-0:00"}));

TEST(PlaybackTexts, TimeRateAndBalance) {
  EXPECT_EQ(player::TimeText(125, true), "-2:05");
  EXPECT_EQ(player::TimeText(7, false), "0:07");
  EXPECT_EQ(player::LengthText(185.6), "3:06");
  EXPECT_EQ(player::LengthText(59.5), "1:00");
  EXPECT_EQ(player::LengthText(58.5), "0:58");
  struct {
    float slider;
    const char* text;
  } rates[] = {{0, "50%"}, {0.5f, "100%"}, {1, "150%"}, {0.123f, "62%"}};
  // The rate is the slider plus 0.5, shown in whole percent: 0.123 gives 0.623 and so 62%.
  for (auto& c : rates) EXPECT_EQ(player::RateText(player::RateOf(c.slider)), c.text) << c.slider;
  struct {
    float balance;
    const char* text;
  } balances[] = {{0.45f, "Centre"}, {0.55f, "Centre"}, {0.5f, "Centre"}, {0.2f, "60% left"},
                  {1, "100% right"}, {0, "100% left"},  {0.44f, "12% left"}, {0.56f, "12% right"}};
  // From 0.45 to 0.55, both ends included, the text is Centre. Outside that, the percentage is the
  // distance from 0.5 as a share of 0.5: for 0.2 it is 0.3 / 0.5, so 60% left.
  for (auto& c : balances) EXPECT_EQ(player::BalanceText(c.balance), c.text) << c.balance;
}

TEST_F(Playback, StoppingAtNoughtLeavesTheTimeEmptyUntilTheFirstSecond) {
  Redaze& r = withSongs({60});
  r.PlayIt();
  advance(100);
  EXPECT_EQ(r.caption(1), "0:00");
  r.StopIt();
  r.PlayIt();
  // The second shown before the stop was 0, and 0.4 s rounds to 0 too, so the field that StopIt
  // emptied stays empty. After one second the rounded value differs and the text is written.
  advance(400);
  EXPECT_EQ(r.caption(1), "");
  advance(600);
  EXPECT_EQ(r.caption(1), "0:01");
}

struct SeekCase {
  long long target;
  const char* seek;
};

class PlayFromClamps : public Playback, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(PlayFromClamps, IntoTheSong) {
  Redaze& r = withSongs({185.6});
  r.PlayIt();
  media().calls.clear();
  r.PlayFrom(GetParam().target);
  EXPECT_EQ(media().calls, QStringList({GetParam().seek}));
}

// The upper limit is the whole seconds of the length, 185 for 185.6, so a target of 186 is pulled
// back although rounding the length would allow it.
INSTANTIATE_TEST_SUITE_P(Targets, PlayFromClamps,
                         ::testing::Values(SeekCase{30, "seek 30"}, SeekCase{-5, "seek 0"}, SeekCase{250, "seek 185"},
                                           SeekCase{185, "seek 185"}, SeekCase{186, "seek 185"}));

TEST_F(Playback, PlayFromReverseAndForwardWithoutAGraphDoNothing) {
  Redaze& r = withSongs({60});
  r.PlayFrom(10);
  r.Forward();
  EXPECT_TRUE(media().calls.isEmpty());
}

TEST_F(Playback, ReverseAndForwardMoveTenSeconds) {
  Redaze& r = withSongs({60});
  r.PlayIt();
  advance(20500);  // the tick at 20.5 s reads the position
  media().calls.clear();
  r.Forward();
  // Both moves start from the position the last tick read, about 20 s. No tick runs between the
  // two calls, so Reverse goes to 10 and not back from 30 to 20.
  r.Reverse();
  EXPECT_EQ(media().calls, QStringList({"seek 30", "seek 10"}));
}

TEST_F(Playback, TheRateChangesAtOnceWhilePlayingAndOtherwiseAtTheNextEntry) {
  Redaze& r = withSongs({60});
  r.SetRate(1);
  EXPECT_EQ(r.caption(24), "150%");
  EXPECT_EQ(media().created, 0);
  // SetRate without a graph just writes the text. The next start reads the rate from slider 5, so
  // the slider has to be moved as well.
  r.SetSlider(5, 1);
  r.PlayIt();
  EXPECT_TRUE(media().calls.contains("rate 1.5"));
  media().calls.clear();
  r.SetRate(0);
  EXPECT_EQ(media().calls, QStringList({"rate 0.5"}));
  EXPECT_EQ(r.caption(24), "50%");
}

TEST_F(Playback, BalanceMovesTheChannelsAtOnce) {
  Redaze& r = loaded();
  r.SetSlider(2, 1);
  r.SetBalance(0.2f);
  EXPECT_EQ(r.caption(25), "60% left");
  EXPECT_EQ(media().waveOutGetVolume(), player::VolumeWord(1, 0.2f));
  // The low word of the wave volume is the left channel. Moving the balance left keeps that side
  // at the full volume of slider 2 and lowers the other.
  EXPECT_EQ(media().waveOutGetVolume() & 0xFFFF, 65535u);
}

TEST_F(Playback, PauseAndPlayPause) {
  Redaze& r = withSongs({60});
  r.PauseIt();
  EXPECT_FALSE(r.Paused);
  EXPECT_EQ(media().created, 0);
  r.PlayPause();
  EXPECT_TRUE(r.Playing);
  media().calls.clear();
  r.PlayPause();
  EXPECT_TRUE(r.Paused);
  advance(5000);
  EXPECT_NEAR(r.Elapsed, 0, 1e-9);
  r.PlayPause();
  EXPECT_FALSE(r.Paused);
  // Resuming continues the same graph: there is no second render and no seek, so the position held
  // during the pause is kept.
  EXPECT_EQ(media().calls, QStringList({"pause", "run"}));
  advance(1000);
  EXPECT_NEAR(r.Elapsed, 1, 1e-9);
}

TEST_F(Playback, CleanUpReleasesTheGraphAndStopsTheTick) {
  Redaze& r = withSongs({60});
  r.PlayIt();
  ASSERT_TRUE(r.Timer1.enabled());
  media().calls.clear();
  r.CleanUP();
  // The graph is stopped before it is released.
  EXPECT_EQ(media().calls, QStringList({"stop", "release"}));
  EXPECT_FALSE(r.Timer1.enabled());
  EXPECT_FALSE(media().live);
}

TEST_F(Playback, ThePositionThumbFollowsInTenThousandths) {
  Redaze& r = withSongs({3});
  r.PlayIt();
  advance(1000);
  // One second of three is 0.33333..., kept to four places. The unrounded fraction would fail this
  // comparison.
  EXPECT_FLOAT_EQ(r.face().sliderValue(1), 0.3333f);
}

// MPEG files made by lame, with the graph telling a wrong length as it does for a stream
// without a frame count.
class MpegLength : public Playback {
 protected:
  // A music-like song of lame's in the playlist; its true length as mpg123 counts it.
  double addLame(const QString& name, const QStringList& options, double seconds, const QString& title) {
    const QString path = testing_support::inProgramFolder(name);
    EXPECT_TRUE(mp3_fixtures::lameMusicMp3(path, options, seconds));
    // An MPEG-1 Layer III frame holds 1152 samples, so at 44100 Hz 498 frames last about 13.01 s.
    // The estimate of 6 fits neither song made here: it is too short for 13 s and too long for 4
    // s.
    const double length = double(mp3_fixtures::mpg123Frames(path)) * 1152 / 44100;
    media().durations[path] = length;
    media().estimates[path] = 6;
    Redaze& r = redaze();
    r.AddName = r.AddPath = path;
    r.AddTitle = title;
    r.PlAdd();
    return length;
  }
};

// The length and the rate counted from the frames replace the first frame's estimate
// once, before the song ends; from then on the length stays and the thumb follows the
// position, never ahead of it.
TEST_F(MpegLength, AVariableRateWithoutFrameCountSettlesOnceAndNeverDrifts) {
  Redaze& r = loaded();
  const double length = addLame("vbr.mp3", {"-V0", "-t"}, 13, "vbr");
  ASSERT_GT(length, 12.9);
  r.PlayIt();
  const double estimate = r.SongLen;
  EXPECT_LT(estimate, length - 1);  // at the first frame's rate, well above the average
  // The count arrives from a worker through the event loop in real time, before advance has moved
  // the song at all.
  ASSERT_TRUE(mp3_fixtures::waitFor([&] { return r.SongLen != estimate; }));
  EXPECT_DOUBLE_EQ(r.SongLen, length);
  EXPECT_EQ(r.caption(13), "0:13");
  // Bytes times 8 over seconds and 1000 gives kbit/s: 416000 bytes in 13 s would be 256.
  const double average = double(QFileInfo(r.SongPath).size()) * 8 / length / 1000;
  EXPECT_NEAR(r.caption(10).toDouble(), average, 1.0);
  const QString rate = r.caption(10);

  for (int ms = 100; r.TNum == 1 && r.Playing && ms < 20000; ms += 100) {
    advance(100);
    // Lets anything still queued be delivered, so a second correction of length or rate would be
    // caught by the checks below.
    QCoreApplication::processEvents();
    if (!r.Playing) break;
    ASSERT_EQ(r.SongLen, length) << ms;
    ASSERT_EQ(r.caption(13), "0:13") << ms;
    ASSERT_EQ(r.caption(10), rate) << ms;
    EXPECT_LE(r.face().sliderValue(1), r.Elapsed / length + 1e-6) << ms;
    EXPECT_GE(r.face().sliderValue(1), r.Elapsed / length - 1e-3) << ms;
  }
  EXPECT_FALSE(r.Playing);  // the one entry ended at the end of its stream
}

// A scan of a song the user has left delivers nothing to the song that plays now, even
// when its result was already on its way.
TEST_F(MpegLength, TheScanOfASongLeftBehindDoesNotReachTheNext) {
  Redaze& r = loaded();
  addLame("vbr.mp3", {"-V0", "-t"}, 13, "vbr");
  const double next = addLame("cbr.mp3", {"-b", "128"}, 4, "cbr");
  r.PlayIt();
  // Sleeping runs no events, so the first song's result stays queued while nexttrack changes the
  // song.
  QThread::msleep(300);  // the worker has long posted its result
  r.nexttrack();
  ASSERT_EQ(r.TNum, 2);
  // The condition is never true; the call just runs events for 300 ms, giving the old result time
  // to arrive. If it got through, the length would be about 13 s instead of 4.
  mp3_fixtures::waitFor([] { return false; }, 300);
  EXPECT_NEAR(r.SongLen, next, 0.03);
  EXPECT_EQ(r.caption(13), "0:04");
  EXPECT_EQ(r.caption(10), "128");
}

}  // namespace
}  // namespace player_testing
