// The RealAudio player: its file box, handing the chosen file or playlist to the
// RealAudio control, its picture's web page and its close; over simulated players.
#include "cdplayerFixtures.h"
#include "tools/raplay/RAPlay.h"

#include <QPushButton>
#include <gtest/gtest.h>

using namespace platform::mci;
using testing_support::fakes;

namespace {

std::string str(const QString& s) { return s.toStdString(); }

class RealAudioPlayer : public mci_fixtures::ToolWindowTest {
 protected:
  // The window comes from the shell's own lookup, so the reference cast also checks its type: any
  // other class there throws std::bad_cast and fails the test.
  tools::RAPlay& shown() {
    auto& w = dynamic_cast<tools::RAPlay&>(shell::window(shell::Win::RAPlay));
    w.show();
    return w;
  }
  // Answers the file box and then presses the button that opens it. The answer has to be set first
  // because the box is asked during the click; std::nullopt plays the user who cancels.
  void choose(tools::RAPlay& w, const std::optional<QString>& path) {
    answer(path);
    w.Command1->click();
  }
};

TEST_F(RealAudioPlayer, ChosenFileOrPlaylistGoesToTheControl) {
  tools::RAPlay& w = shown();
  EXPECT_EQ(str(w.widget()->windowTitle()), "Zu Vizi 2.4.0");
  const QString song = file("song.ra");
  choose(w, song);
  ASSERT_EQ(fakes().fileDialog->requests.size(), 1u);
  const platform::FileRequest& r = fakes().fileDialog->requests[0];
  EXPECT_EQ(str(r.filters.join('|')), "Real AUdio *.ra; *.ram (*.ra *.ram)");
  EXPECT_EQ(r.filterIndex, 0);
  EXPECT_FALSE(r.mustExist);
  EXPECT_EQ(str(w.RealAudio1->current()), str(song));

  const QString other = file("other.ra");
  // The playlist names its entry without a folder. After it is chosen, source() stays the list
  // itself while current() is other.ra with its full path, found beside the list.
  const QString list = file("set.ram", "other.ra\n");
  choose(w, list);
  EXPECT_EQ(str(w.RealAudio1->source()), str(list));
  EXPECT_EQ(str(w.RealAudio1->current()), str(other));
}

TEST_F(RealAudioPlayer, CancelKeepsWhatPlays) {
  tools::RAPlay& w = shown();
  const QString song = file("song.ra");
  choose(w, song);
  // Playback is started first, so a cancel that stopped or reloaded the song would show in the
  // mode.
  w.RealAudio1->controls()->playButton()->click();
  choose(w, std::nullopt);
  EXPECT_EQ(str(w.RealAudio1->current()), str(song));
  EXPECT_EQ(w.RealAudio1->player()->mode(), PlayerMode::Playing);
  EXPECT_TRUE(fakes().messageBox->calls.empty());
}

TEST_F(RealAudioPlayer, PictureOpensTheMakersPageAndClosingShowsMain) {
  tools::RAPlay& w = shown();
  w.Picture1->click();
  EXPECT_EQ(str(fakes().launcher->urls.join('|')), tools::RAPlay::kMakerPage);
  fakes().launcher->succeed = false;
  w.Picture1->click();  // a browser that does not start is not reported
  EXPECT_TRUE(fakes().messageBox->calls.empty());
  // Closing by the window's own frame both unloads the form and brings the main window back, once.
  w.widget()->close();
  EXPECT_FALSE(w.isLoaded());
  EXPECT_EQ(mainShown, 1);
}

}  // namespace
