// The ways the suite ends with the player open: a signal or the session's end saves the
// player's work and the use time; a tool whose load step ends the program comes only
// after the tray switch has unloaded the player.
#include "PlayerFixture.h"
#include "platform/SettingsStore.h"
#include "platform/Text.h"
#include "player/Register.h"
#include "shell/Main.h"
#include "shell/Usage.h"
#include "shell/Windows.h"

using player::Redaze;
using testing_support::fakes;

namespace player_testing {
namespace {

// A tool window whose load step ends the program, as a missing drive once did.
class EndingTool : public platform::Form {
 public:
  EndingTool() : Form("CDPlayer") {}

 protected:
  void createControls(platform::FormWidget*) override {}
  void Form_Load() override { platform::endProgram(0); }
};

class SessionEnd : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    player::RegisterPlayerWindows();
    makeFile("dovozad.INI", "[Settings]\r\nUserName=Ann\r\nCompany=Acme\r\n");
    ASSERT_TRUE(shell::WriteUsageTotal(3600));
  }

  // Main started, then the player opened with one edited entry and a changed setting.
  static shell::Main& playerOpen() {
    shell::Main& main = platform::form<shell::Main>();
    main.load();
    main.OpenWindow(shell::Win::Redaze);
    Redaze& r = redaze();
    r.PlNames.AddItem("song");
    r.PlPath.AddItem(testing_support::inProgramFolder("music/song.mp3"));
    r.cfg.ScrollName = 1;
    fakes().clock->advance(90 * 1000);
    return main;
  }

  static void expectPlayerSaved() {
    EXPECT_EQ(platform::readTextFile(testing_support::inProgramFolder("playlist.m3u")).value_or("?"),
              "music/song.mp3\r\n");
    EXPECT_EQ(platform::SettingsStore::get("Redaze", "config", "ScrollName"), "1");
    EXPECT_TRUE(QFileInfo::exists(testing_support::inProgramFolder("autolist.txt")));
  }
};

TEST_F(SessionEnd, EndingInsideAPlayerHandlerSavesThePlayerAndTheUseTime) {
  playerOpen();
  // The request arrives while one of the player's handlers pumps messages.
  EXPECT_THROW(redaze().handle([] { shell::EndSession(); }), platform::ProgramEnded);
  expectPlayerSaved();
  EXPECT_GE(shell::ReadUsageTotal(), 3600 + 90);
  EXPECT_FALSE(redaze().isLoaded());
}

TEST_F(SessionEnd, ASecondRequestEndsAtOnce) {
  shell::Main& main = playerOpen();
  main.Ending = true;
  EXPECT_THROW(shell::EndSession(), platform::ProgramEnded);
  EXPECT_TRUE(redaze().isLoaded());
  EXPECT_EQ(shell::ReadUsageTotal(), 3600);
}

TEST_F(SessionEnd, TheTraySwitchSavesThePlayerBeforeTheToolLoads) {
  shell::registerWindow<EndingTool>(shell::Win::CDPlayer);
  shell::Main& main = playerOpen();
  EXPECT_THROW(main.TraySwitch(shell::Win::CDPlayer), platform::ProgramEnded);
  expectPlayerSaved();
}

}  // namespace
}  // namespace player_testing
