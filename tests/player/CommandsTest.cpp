// The player's numbered commands on the shipped skins: what each number does (and that
// the numbers without a command do nothing), the volume steps and mute, the A-B points,
// the window sizes and open-and-play.
#include "PlayerFixture.h"
#include "platform/mci/SoundControls.h"
#include "player/modCommon.h"
#include "player/skin/SkinFace.h"

#include <cmath>

using player::Redaze;
using testing_support::fakes;

namespace player_testing {
namespace {

// Runs the window's numbered commands, mostly through DoIt, and compares the window, the playlist,
// the volume and the calls recorded by the fakes before and after. Commands installs the skin face
// and a program finder that knows one mixer program, and puts the finder back afterwards.
// playing() brings the window to a fixed point, the second of three songs at 20 seconds, from
// which the expected tracks and seek targets are counted. observed() flattens the state into one
// string for the tests that expect no change. File dialogs take queued answers, and one without an
// answer counts as cancelled.
class Commands : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    player::SkinFace::install();
    // A fixed finder makes the result independent of the programs installed on the machine.
    platform::mci::programFinder() = [](const QString& n) { return n == "pavucontrol" ? "/usr/bin/" + n : QString(); };
  }
  void TearDown() override {
    // The finder is shared by the whole process, so the one replaced in SetUp is put back for
    // later tests.
    platform::mci::programFinder() = savedFinder_;
    player::SetFaceFactory({});
  }
  static player::SkinEngine& engine() { return static_cast<player::SkinFace&>(redaze().face()).engine(); }
  // Needs a loaded window, because the engine is reached through its face.
  static void loadCompact() { engine().LoadSkin(QStringLiteral(DOVOZAD_BIN_DIR "/compact.skin"), false); }
  static void setLevel(float v) { player::SetVolume(v); }

  // Everything a command could change that the tests can see.
  static QString observed(Redaze& r) {
    // Each item becomes one section between " | " marks. OpenAndPlayMakesTheFileTheOnlyEntry picks
    // sections by number, so a change of order here must be carried over there.
    QStringList s;
    // The widget is asked only while the window is loaded, as a command may have closed it.
    s << QString("loaded %1 min %2").arg(r.isLoaded()).arg(r.isLoaded() && r.widget()->isMinimized());
    if (r.isLoaded()) s << QString("size %1x%2").arg(r.widget()->width()).arg(r.widget()->height());
    s << QString("play %1 %2 tnum %3 list %4 sel %5")
             .arg(r.Playing)
             .arg(r.Paused)
             .arg(r.TNum)
             .arg(r.PlNames.items().join(','))
             .arg(r.PlNames.ListIndex());
    s << QString("modes %1%2%3%4%5%6 ab %7-%8")
             .arg(r.Intro)
             .arg(r.STP)
             .arg(r.Repeat)
             .arg(r.Shuffle)
             .arg(r.Random)
             .arg(r.Mute)
             .arg(r.RptA)
             .arg(r.RptB);
    s << QString("vol %1 hf %2 sm %3").arg(player::GetVolume(), 0, 'f', 3).arg(r.HFlag).arg(r.Small);
    s << QString("boxes %1 dialogs %2 folders %3 started %4")
             .arg(fakes().messageBox->calls.size())
             .arg(fakes().fileDialog->requests.size())
             .arg(fakes().fileDialog->folderTitles.size())
             .arg(fakes().launcher->programs.size());
    // The whole list of seeks is kept, not just a count, so a changed target shows as well.
    s << "seeks " + media().calls.filter("seek").join(',');
    return s.join(" | ");
  }

  // A loaded window playing the second of three entries at 0:20.
  static Redaze& playing() {
    Redaze& r = loaded();
    addSong("one.mp3", 100);
    addSong("two.mp3", 100);
    addSong("three.mp3", 100);
    // TNum counts from 1 and the list index from 0, so 2 here and 1 below mean the same entry.
    r.TNum = 2;
    r.PlayIt();
    // Twenty seconds into a song of 100 leaves room to seek ten seconds either way without
    // reaching an end.
    advance(20000);
    r.PlNames.setListIndex(1);
    return r;
  }

 private:
  // Initialised when the fixture is constructed, before SetUp replaces the finder, so it holds the
  // previous one.
  std::function<QString(const QString&)> savedFinder_ = platform::mci::programFinder();
};

TEST_F(Commands, NumbersWithoutACommandDoNothing) {
  Redaze& r = playing();
  // Takes in a negative number, zero, gaps between and beyond the commands, and the largest 16-bit
  // value.
  for (int n : {-1, 0, 34, 35, 37, 100, 121, 200, 32767}) {
    const QString before = observed(r);
    r.DoIt(n);
    EXPECT_EQ(observed(r), before) << n;
  }
}

struct CommandCase {
  int number;
  // Asked both before and after the command, so it must be false in the state playing() sets up
  // and must not change anything.
  std::function<bool(Redaze&)> happened;
  const char* what;
};

class CommandNumbers : public Commands, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandNumbers, RunTheirAction) {
  Redaze& r = playing();
  const CommandCase& c = GetParam();
  // A condition that held from the start would prove nothing about the command.
  ASSERT_FALSE(c.happened(r)) << c.what;
  r.DoIt(c.number);
  EXPECT_TRUE(c.happened(r)) << c.number << ": " << c.what;
}

// Looks at the latest request only; the test for an empty list comes first because back() needs an
// element.
bool dialogTitled(const char* title) {
  return !fakes().fileDialog->requests.empty() && fakes().fileDialog->requests.back().title == title;
}

// Expected values follow from playing(): from track 2, previous gives 1 and next gives 3; from 20
// seconds, ten back is "seek 10" and ten on is "seek 30". Moving "two" from index 1 puts it at 2
// or 0. For the B point no A has been set, so only RptB is checked.
INSTANTIATE_TEST_SUITE_P(
    Player, CommandNumbers,
    ::testing::Values(
        CommandCase{1, [](Redaze& r) { return !r.isLoaded(); }, "closes"},
        CommandCase{2, [](Redaze& r) { return r.widget()->isMinimized(); }, "minimises"},
        CommandCase{3, [](Redaze& r) { return r.HFlag == 1 && r.widget()->height() == 184; }, "alternate size"},
        CommandCase{4, [](Redaze& r) { return r.Small == 1 && r.widget()->height() == 24; }, "small size"},
        CommandCase{5,
                    [](Redaze&) {
                      const auto& m = fakes().messageBox->calls;
                      // The size is tested first, because the condition is also asked before the
                      // command, when there is no call to index.
                      return m.size() == 1 && m[0].prompt.startsWith("Redaze, v2.4.0, Sep 21/1999") &&
                             m[0].style == platform::mb::Information;
                    },
                    "information box"},
        CommandCase{6, [](Redaze&) { return dialogTitled("Select Skin"); }, "skin dialog"},
        CommandCase{7, [](Redaze&) { return player::GetVolume() < 0.96f; }, "quieter"},
        CommandCase{9, [](Redaze& r) { return r.Mute && player::GetVolume() == 0; }, "mute"},
        CommandCase{10, [](Redaze& r) { return !r.Playing; }, "stop"},
        CommandCase{11, [](Redaze& r) { return r.Paused; }, "pause"},
        CommandCase{13, [](Redaze&) { return dialogTitled("Open Media file"); }, "open and play"},
        CommandCase{14, [](Redaze& r) { return r.TNum == 1 && r.Playing; }, "previous"},
        CommandCase{15, [](Redaze& r) { return r.TNum == 3 && r.Playing; }, "next"},
        CommandCase{17, [](Redaze& r) { return r.PlNames.ListCount() == 2; }, "remove selected"},
        CommandCase{18, [](Redaze& r) { return r.PlNames.List(2) == "two"; }, "move down"},
        CommandCase{19, [](Redaze& r) { return r.PlNames.List(0) == "two"; }, "move up"},
        CommandCase{20, [](Redaze& r) { return r.PlNames.ListCount() == 0; }, "clear"},
        CommandCase{21, [](Redaze&) { return dialogTitled("Load Playlist"); }, "load list"},
        CommandCase{22, [](Redaze&) { return dialogTitled("Save Playlist"); }, "save list"},
        CommandCase{23, [](Redaze&) { return dialogTitled("Open Media file"); }, "add a file"},
        CommandCase{24, [](Redaze&) { return fakes().fileDialog->folderTitles.size() == 1; }, "add a folder"},
        CommandCase{25, [](Redaze& r) { return r.Intro; }, "intro"},
        CommandCase{26, [](Redaze& r) { return r.STP; }, "stop after"},
        CommandCase{27, [](Redaze& r) { return r.Repeat; }, "repeat"},
        CommandCase{28, [](Redaze& r) { return r.Shuffle && r.Random; }, "shuffle"},
        CommandCase{29,
                    [](Redaze&) {
                      const auto& p = fakes().launcher->programs;
                      // As above, the size test keeps p[0] from being read while nothing has been
                      // started.
                      return p.size() == 1 && p[0].program == "/usr/bin/pavucontrol";
                    },
                    "volume control"},
        CommandCase{30, [](Redaze& r) { return r.RptA == 20 && r.RptB == 0; }, "A point"},
        CommandCase{31, [](Redaze& r) { return r.RptB == 20; }, "B point"},
        CommandCase{32, [](Redaze&) { return testing_support::fakes().media->calls.contains("seek 10"); }, "10 s back"},
        CommandCase{33, [](Redaze&) { return testing_support::fakes().media->calls.contains("seek 30"); }, "10 s on"},
        CommandCase{36, [](Redaze& r) { return r.Paused; }, "play/pause"},
        CommandCase{101, [](Redaze& r) { return r.widget()->size() == QSize(300, 48); }, "link skin"},
        CommandCase{111, [](Redaze& r) { return r.widget()->isMinimized(); }, "web link minimises"}));

TEST_F(Commands, PlayAndPlayPauseStartAStoppedList) {
  for (int n : {12, 36}) {
    Redaze& r = loaded();
    addSong("s.mp3");
    r.DoIt(n);
    EXPECT_TRUE(r.Playing) << n;
    // Closing the window lets the second number start from a newly loaded, stopped player as well.
    r.unload();
  }
}

TEST_F(Commands, AMissingVolumeControlIsNoError) {
  Redaze& r = loaded();
  // Replaces the finder from SetUp with one that finds nothing; TearDown restores the saved one
  // all the same.
  platform::mci::programFinder() = [](const QString&) { return QString(); };
  r.DoIt(29);
  EXPECT_TRUE(fakes().launcher->programs.empty());
  EXPECT_TRUE(fakes().messageBox->calls.empty());
}

TEST_F(Commands, VolumeStepsStopAtTheEnds) {
  Redaze& r = loaded();
  struct Step {
    float from;
    int command;
    float to;
  };
  // A step is 0.05: 0.98 up would be 1.03 and stops at 1, 0.03 down would be -0.02 and stops at 0.
  for (const Step& s : {Step{0.98f, 8, 1.0f}, Step{0.03f, 7, 0.0f}, Step{0.5f, 8, 0.55f}, Step{0.5f, 7, 0.45f}}) {
    setLevel(s.from);
    r.DoIt(s.command);
    EXPECT_NEAR(player::GetVolume(), s.to, 0.001) << s.from << " " << s.command;
    EXPECT_NEAR(engine().state().SliderDefs[2].Value, s.to, 0.001);
    EXPECT_NEAR(engine().state().SliderDefs[4].Value, s.to, 0.001);  // the level bar follows
    // The caption is a space and the percent rounded down. The added 0.001 guards against floats
    // just under a whole percent: 0.45f is slightly less than 0.45 and could otherwise give 44.
    EXPECT_EQ(r.caption(18), ' ' + QString::number(static_cast<int>(std::floor(s.to * 100 + 0.001))));
  }
}

TEST_F(Commands, MuteKeepsTheWholePercentAndAStepUnmutesFirst) {
  Redaze& r = loaded();
  setLevel(0.737f);
  r.ToggleMute();
  EXPECT_TRUE(r.Mute);
  EXPECT_EQ(player::GetVolume(), 0.0f);
  r.ToggleMute();
  EXPECT_FALSE(r.Mute);
  // Muting remembers whole percents: 0.737 is kept as 73 and comes back as 0.73.
  EXPECT_NEAR(player::GetVolume(), 0.73, 0.001);

  r.ToggleMute();
  r.VolumeUp();
  EXPECT_FALSE(r.Mute);
  // The step first restores 0.73 and then adds 0.05. Stepping up from the muted level would give
  // 0.05.
  EXPECT_NEAR(player::GetVolume(), 0.78, 0.001);
}

TEST_F(Commands, WithButtonBEachPointHasItsButton) {
  Redaze& r = playing();  // the full skin has buttons 30 and 31
  // A leftover B shows that setting A clears it.
  r.RptB = 7;
  r.DoIt(30);
  EXPECT_EQ(r.RptA, 20);
  EXPECT_EQ(r.RptB, 0);
  // Indicator 8 stays hidden while only A is set and appears once B is set too.
  EXPECT_TRUE(engine().Ind(8)->isHidden());
  advance(15000);
  r.DoIt(31);
  // 20 seconds from playing() and 15 more make 35.
  EXPECT_EQ(r.RptB, 35);
  EXPECT_FALSE(engine().Ind(8)->isHidden());
  r.DoIt(30);  // every press sets A again
  EXPECT_EQ(r.RptA, 35);
  EXPECT_EQ(r.RptB, 0);
}

TEST_F(Commands, WithoutButtonBOneButtonCyclesThroughAThenBThenOff) {
  Redaze& r = playing();
  loadCompact();
  // The hidden button 31 is what makes button 30 serve both points, so the cycle below depends on
  // it.
  ASSERT_TRUE(engine().Btn(31)->isHidden());
  struct Press {
    int at;  // seconds played when pressed
    int a, b;
  };
  // The first press sets A at 20, the second keeps A and sets B at 35, the third clears both.
  for (const Press& p : {Press{20, 20, 0}, Press{35, 20, 35}, Press{50, 0, 0}}) {
    // Waits only for the time still missing: nothing before the press at 20, 15 seconds before the
    // one at 35.
    advance(static_cast<qint64>((p.at - r.Elapsed) * 1000));
    r.DoIt(30);
    EXPECT_EQ(r.RptA, p.a) << p.at;
    EXPECT_EQ(r.RptB, p.b) << p.at;
  }
}

TEST_F(Commands, APointWithinTheFirstHalfSecondIsNoPoint) {
  Redaze& r = loaded();
  loadCompact();
  addSong("s.mp3", 100);
  r.PlayIt();
  advance(400);
  r.DoIt(30);
  // Points are whole seconds and 0 stands for no point, so 0.4 seconds leaves A unset.
  EXPECT_EQ(r.RptA, 0);
  advance(5000);
  r.DoIt(30);  // A again, not B
  // 5.4 seconds played give 5. Had the first press counted as A, this one would have set B.
  EXPECT_EQ(r.RptA, 5);
  EXPECT_EQ(r.RptB, 0);
}

TEST_F(Commands, SizesToggleBetweenNormalAlternateAndSmall) {
  Redaze& r = loaded();
  const auto height = [&] { return r.widget()->height(); };
  r.ToggleSize();
  // The second toggle brings back the normal height, 310.
  r.ToggleSize();
  EXPECT_EQ(height(), 310);
  r.ToggleSmall();
  EXPECT_EQ(height(), 24);
  // Height stays at 24, but HFlag changes, so leaving the small size below gives the alternate
  // height 184 instead of 310.
  r.ToggleSize();  // while small only the choice changes
  EXPECT_EQ(height(), 24);
  r.ToggleSmall();
  EXPECT_EQ(height(), 184);
  EXPECT_EQ(r.HFlag, 1);
  EXPECT_EQ(r.Small, 0);
}

TEST_F(Commands, ShuffleTwiceIsOffAgainWithItsLights) {
  Redaze& r = loaded();
  // The command flips Shuffle and Random together. Indicator 10 is lit while they are on and
  // indicator 16 while they are off.
  for (bool on : {true, false}) {
    r.DoIt(28);
    EXPECT_EQ(r.Shuffle, on);
    EXPECT_EQ(r.Random, on);
    EXPECT_EQ(!engine().Ind(10)->isHidden(), on);
    EXPECT_EQ(!engine().Ind(16)->isHidden(), !on);
  }
}

TEST_F(Commands, OpenAndPlayMakesTheFileTheOnlyEntry) {
  Redaze& r = playing();
  const QString before = observed(r);
  r.DoIt(13);  // cancelled: list and playback stay
  // Sections 0 to 4 are the load state, size, playback with the list, modes and volume. The next
  // one counts dialogs, which rises even for a cancelled one, so it is left out.
  EXPECT_EQ(observed(r).section(" | ", 0, 4), before.section(" | ", 0, 4));
  const QString song = makeFile("picked.mp3");
  fakes().fileDialog->answers.push_back(platform::FileAnswer{{song}, 0});
  r.DoIt(13);
  EXPECT_EQ(r.PlNames.items(), QStringList({"picked"}));
  EXPECT_EQ(r.TNum, 1);
  EXPECT_TRUE(r.Playing);
  EXPECT_EQ(r.SongPath, song);
}

TEST_F(Commands, AddAFileAppendsIt) {
  Redaze& r = playing();
  fakes().fileDialog->answers.push_back(platform::FileAnswer{{"/else/four.mp3"}, 0});
  r.DoIt(23);
  EXPECT_EQ(r.PlPath.List(3), "/else/four.mp3");
  // The single queued answer was used up by the first call, so this dialog returns nothing.
  r.DoIt(23);  // cancelled: nothing more
  EXPECT_EQ(r.PlPath.ListCount(), 4);
  // Adding a file leaves the current track alone.
  EXPECT_EQ(r.TNum, 2);
}

// The whole road: a new user opens a file with the player's open button, it plays, the
// list moves on at its end, and closing keeps the list for the next start.
TEST_F(Commands, OpenPlayAdvanceAndKeepTheListAcrossARestart) {
  Redaze& r = loaded();
  const QString a = makeFile("music/a.mp3");
  const QString b = makeFile("music/b.mp3");
  // Lengths are looked up by path, so they are set before the files are opened.
  media().durations[a] = 3;
  media().durations[b] = 3;
  fakes().fileDialog->answers.push_back(platform::FileAnswer{{a}, 0});
  r.DoIt(13);
  fakes().fileDialog->answers.push_back(platform::FileAnswer{{b}, 0});
  r.DoIt(23);
  EXPECT_TRUE(r.Playing);
  // Half a second past the end of the three-second song, the second one is already playing.
  advance(3500);
  EXPECT_EQ(r.TNum, 2);
  EXPECT_EQ(r.SongPath, b);
  r.DoIt(1);
  ASSERT_FALSE(r.isLoaded());
  // The setting is saved before loaded() starts the player again, and that start must bring back
  // both paths and the current track.
  r.cfg.StartMd = 1;
  r.cfg.save();
  loaded();
  EXPECT_EQ(r.PlPath.items(), QStringList({a, b}));
  EXPECT_EQ(r.TNum, 2);
}

}  // namespace
}  // namespace player_testing
