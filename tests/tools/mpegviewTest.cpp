// The video viewer: its file box, handing the chosen file to the media window, and its
// close; over simulated players on the virtual clock.
#include "cdplayerFixtures.h"
#include "tools/mpegview/mpegview.h"

#include <QImage>
#include <QPushButton>
#include <QSlider>
#include <gtest/gtest.h>

using namespace platform::mci;
using testing_support::fakes;

namespace {

std::string str(const QString& s) { return s.toStdString(); }

// Adds only the showing of the window and the choosing of a file; the simulated players, the file
// helper and the count of main window calls come from the base.
class VideoViewer : public mci_fixtures::ToolWindowTest {
 protected:
  tools::mpegview& shown() {
    // A cast to a reference throws if the shell returns another window type, so a wrong
    // registration ends the test here.
    auto& w = dynamic_cast<tools::mpegview&>(shell::window(shell::Win::mpegview));
    w.show();
    return w;
  }
  // An empty optional stands for a cancelled box.
  void choose(tools::mpegview& w, const std::optional<QString>& path) {
    answer(path);
    w.Command1->click();
  }
};

TEST_F(VideoViewer, ChosenFileGoesToTheMediaWindow) {
  tools::mpegview& w = shown();
  EXPECT_EQ(str(w.widget()->windowTitle()), "VAZU ZARE 2.4.0");
  const QString a = file("a.mpg");
  choose(w, a);
  ASSERT_EQ(fakes().fileDialog->requests.size(), 1u);
  const platform::FileRequest& r = fakes().fileDialog->requests[0];
  EXPECT_EQ(str(r.filters.join('|')), "Mpeg (*.mpg)");
  EXPECT_EQ(r.filterIndex, 0);  // index 2 of a single entry shows the first
  EXPECT_FALSE(r.mustExist);
  // There is no player until a file has been accepted, and the lines below go through this
  // pointer.
  ASSERT_NE(w.MCIWnd1->player(), nullptr);
  EXPECT_EQ(str(w.MCIWnd1->fileName()), str(a));
  EXPECT_EQ(w.MCIWnd1->player()->mode(), PlayerMode::Stopped);  // the user starts it
}

TEST_F(VideoViewer, CancelLeavesThePlayingFileAndASecondFileTakesItsPlace) {
  tools::mpegview& w = shown();
  const QString a = file("a.mpg"), b = file("b.mpg");
  choose(w, a);
  w.MCIWnd1->controls()->playButton()->click();
  choose(w, std::nullopt);
  EXPECT_EQ(str(w.MCIWnd1->fileName()), str(a));
  EXPECT_EQ(w.MCIWnd1->player()->mode(), PlayerMode::Playing);
  choose(w, b);
  EXPECT_EQ(str(w.MCIWnd1->fileName()), str(b));
  // The full log shows that the cancel caused no call and that the second file was opened but not
  // started, although the first was playing.
  EXPECT_EQ(str(players->calls.join('|')), "open " + str(a) + "|play|open " + str(b));
}

TEST_F(VideoViewer, FileTheWindowCannotTakeSaysNothing) {
  tools::mpegview& w = shown();
  const QString bad = file("bad.mpg");
  // The file must be marked before it is chosen, because the refusal happens while it is being
  // opened.
  players->unplayable << bad;
  choose(w, bad);
  EXPECT_EQ(w.MCIWnd1->player(), nullptr);
  EXPECT_TRUE(fakes().messageBox->calls.empty());
  EXPECT_TRUE(w.isVisible());
}

TEST_F(VideoViewer, ResizingMovesNothingAndClosingShowsMain) {
  tools::mpegview& w = shown();
  const QRect before = w.MCIWnd1->geometry();
  w.widget()->resize(w.widget()->width() + 120, w.widget()->height() + 80);
  EXPECT_EQ(w.MCIWnd1->geometry(), before);
  w.widget()->close();
  EXPECT_FALSE(w.isLoaded());
  EXPECT_EQ(mainShown, 1);
}

}  // namespace

namespace {

// Painting the window over what it showed before gives what a fresh painting gives: the
// control strip keeps no trace of the position bar's earlier handles.
TEST_F(VideoViewer, TheControlStripIsPaintedWhole) {
  tools::mpegview& w = shown();
  const QString a = file("a.mpg");
  players->lengths[a] = 20000;
  choose(w, a);
  MediaWindow& movie = *w.MCIWnd1;
  movie.controls()->playButton()->click();
  QImage shown(movie.size(), QImage::Format_ARGB32);
  shown.fill(Qt::magenta);
  movie.render(&shown);
  for (int step = 0; step < 4; ++step) {
    testing_support::fakes().clock->advance(4000);
    movie.render(&shown);
  }
  ASSERT_GT(movie.controls()->positionBar()->value(), 0);
  QImage fresh(movie.size(), QImage::Format_ARGB32);
  fresh.fill(Qt::green);
  movie.render(&fresh);
  EXPECT_EQ(shown, fresh);
}

}  // namespace
