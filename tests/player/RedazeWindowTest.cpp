// The player window: its settings, its load and unload steps, the start list, moving and
// snapping it, keeping it on top and dropping files on it.
#include "PlayerFixture.h"
#include "platform/SettingsStore.h"
#include "platform/Text.h"
#include "player/Register.h"
#include "shell/Windows.h"

#include <QMimeData>
#include <QRegularExpression>
#include <QUrl>

using player::PlayerSettings;
using player::Redaze;

namespace player_testing {
namespace {

QString stored(const QString& key) { return platform::SettingsStore::get("Redaze", "config", key, "<none>"); }
void store(const QString& key, const QString& value) { platform::SettingsStore::save("Redaze", "config", key, value); }

// The keys of the settings file in the order they stand.
QStringList storedKeys() {
  const auto text = platform::readTextFile(platform::SettingsStore::fileOf("Redaze"));
  QStringList keys;
  if (!text) return keys;
  for (const QString& line : text->split('\n')) {
    const int eq = static_cast<int>(line.indexOf('='));
    // Section headers have no "=", so they drop out here, as does a line that begins with "=".
    if (eq > 0) keys << line.left(eq).trimmed();
  }
  return keys;
}

class RedazeWindow : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // The callback holds this fixture's address, so TearDown puts an empty one in its place before
    // the fixture dies.
    shell::SetShowMain([this] { ++mainShown; });
  }
  void TearDown() override { shell::SetShowMain({}); }
  int mainShown = 0;
};

TEST_F(RedazeWindow, AFirstStartTakesEveryDefaultAndPlaysNothing) {
  Redaze& r = loaded();
  EXPECT_EQ(r.cfg.SnoozeTime, "23:59");
  EXPECT_EQ(r.cfg.ValidExt, "mp2 mp3 mpa wav mid rmi");
  EXPECT_EQ(r.cfg.FriendlyNames, 1);
  EXPECT_EQ(r.cfg.Skin, testing_support::inProgramFolder("default.skin"));
  EXPECT_EQ(r.widget()->pos(), QPoint(176, 176));
  EXPECT_EQ(r.widget()->windowTitle(), "Redaze 2.4.0");
  EXPECT_TRUE(r.widget()->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(r.isVisible());
  EXPECT_EQ(r.PlNames.ListCount(), 0);
  EXPECT_EQ(r.TNum, 1);
  EXPECT_FALSE(r.Playing);
  EXPECT_TRUE(r.Timer1.enabled());
  EXPECT_EQ(media().created, 0);
  EXPECT_TRUE(testing_support::fakes().messageBox->calls.empty());

  ASSERT_TRUE(r.unload());
  // The comparison covers the order and the exact set of keys. X and Y are not among them, because
  // WinSavePos is still 0.
  EXPECT_EQ(storedKeys(),
            QStringList({"Skin", "SkinPath", "SkinImport", "WinOnTop", "WinSnap", "WinSavePos", "Auto", "Snooze",
                         "SnoozeMode", "SnoozeTime", "SnoozeHide", "ExitMode", "StartMd", "StartMin", "StartMute",
                         "StartFile", "TimeFmt", "VisPLPath", "ClearPlFirst", "AutoPlay", "ValidExt", "PBOverlap",
                         "ScrollName", "UseTagCover", "FriendlyNames", "LastCover", "LastTrack"}));
  EXPECT_EQ(stored("Skin"), testing_support::inProgramFolder("default.skin"));
  EXPECT_EQ(stored("TimeFmt"), "0");
  EXPECT_EQ(stored("LastTrack"), "1");
  EXPECT_EQ(stored("LastCover"), "");
  EXPECT_EQ(mainShown, 1);
  EXPECT_TRUE(QFileInfo::exists(testing_support::inProgramFolder("playlist.m3u")));
}

TEST_F(RedazeWindow, SettingsComeBackAfterAnUnload) {
  Redaze& r = loaded();
  r.cfg.WinOnTop = 1;
  r.cfg.StartMd = 2;
  r.cfg.StartFile = "/no/such file.mp3";
  r.cfg.ClearPLFirst = 1;
  r.cfg.ValidExt = "mp3 ogg";
  r.cfg.SnoozeTime = "07:30";
  r.cfg.FriendlyNames = 0;
  r.cfg.Path = "/not/written/";
  ASSERT_TRUE(r.unload());
  // The key list of the first test spells this key ClearPlFirst, so the lookup has to disregard
  // case to find it here.
  EXPECT_EQ(stored("ClearPLFirst"), "1");

  // Resetting the settings first means that the values checked below can only have come from the
  // file.
  r.cfg = PlayerSettings();
  r.load();
  EXPECT_EQ(r.cfg.WinOnTop, 1);
  EXPECT_EQ(r.cfg.StartMd, 2);
  EXPECT_EQ(r.cfg.StartFile, "/no/such file.mp3");
  EXPECT_EQ(r.cfg.ClearPLFirst, 1);
  EXPECT_EQ(r.cfg.ValidExt, "mp3 ogg");
  EXPECT_EQ(r.cfg.SnoozeTime, "07:30");
  EXPECT_EQ(r.cfg.FriendlyNames, 0);
  EXPECT_EQ(r.cfg.Path, "");  // the dialogs write it, not the unload step
}

// Text that is no number and empty text both read as 0, blanks around a number are skipped, and a
// fraction is rounded instead of cut, so "1.5" gives 2.
TEST_F(RedazeWindow, NumbersReadAsTheyAreParsed) {
  store("WinSnap", "abc");
  store("StartMin", "");
  store("FriendlyNames", " 2 ");
  store("AutoPlay", "1.5");
  Redaze& r = loaded();
  EXPECT_EQ(r.cfg.WinSnap, 0);
  EXPECT_EQ(r.cfg.StartMin, 0);
  EXPECT_EQ(r.cfg.FriendlyNames, 2);
  EXPECT_EQ(r.cfg.AutoPlay, 2);
}

// The file holds positions in units of 15 to a pixel: 3000 / 15 = 200 and 1500 / 15 = 100 on
// reading, 300 * 15 = 4500 and 60 * 15 = 900 on writing.
TEST_F(RedazeWindow, TheSavedPositionIsAppliedAndWrittenOnlyWhenAsked) {
  store("X", "3000");
  store("Y", "1500");
  Redaze& r = loaded();
  EXPECT_EQ(r.widget()->pos(), QPoint(200, 100));
  r.widget()->move(300, 60);
  ASSERT_TRUE(r.unload());
  // The window has moved, but WinSavePos is 0, so the unload step leaves the old number in the
  // file.
  EXPECT_EQ(stored("X"), "3000");

  r.load();
  r.cfg.WinSavePos = 1;
  // The second load has put the window back at (200, 100), so it must be moved again before the
  // unload step can write a new place.
  r.widget()->move(300, 60);
  ASSERT_TRUE(r.unload());
  EXPECT_EQ(stored("X"), "4500");
  EXPECT_EQ(stored("Y"), "900");
}

TEST_F(RedazeWindow, AMissingSkinIsReportedAndTheDefaultTaken) {
  store("Skin", "/gone/old.skin");
  Redaze& r = loaded();
  ASSERT_EQ(testing_support::fakes().messageBox->calls.size(), 1u);
  EXPECT_EQ(testing_support::fakes().messageBox->calls[0].prompt,
            "Previously selected skin not found (/gone/old.skin)! Using default");
  EXPECT_EQ(r.cfg.Skin, testing_support::inProgramFolder("default.skin"));
  // The unload step writes the replacement, so the missing path is gone from the file and the next
  // start has nothing to report.
  ASSERT_TRUE(r.unload());
  EXPECT_EQ(stored("Skin"), testing_support::inProgramFolder("default.skin"));
}

TEST_F(RedazeWindow, TheCommandLineIsOneEntryTakenWholeAndPlays) {
  // Both the folder and the file name contain a blank; a command line split at blanks would give
  // more than one entry. The name shown loses the folder and the extension.
  const QString song = makeFile("my music/a song.mp3");
  player::CommandLine() = song;
  store("AutoPlay", "1");
  Redaze& r = loaded();
  ASSERT_EQ(r.PlPath.ListCount(), 1);
  EXPECT_EQ(r.PlPath.List(0), song);
  EXPECT_EQ(r.PlNames.List(0), "a song");
  EXPECT_TRUE(r.Playing);
  EXPECT_EQ(media().live->path, song);
}

TEST_F(RedazeWindow, StartModeOneRereadsTheLastListAndItsEntry) {
  makeFile("one.mp3");
  makeFile("sub/two.mp3");
  // The entries are relative and come back as full paths, resolved against the folder of the list.
  makeFile("playlist.m3u", "one.mp3\r\nsub/two.mp3\r\n");
  store("StartMd", "1");
  store("LastTrack", "0");
  store("AutoPlay", "1");
  Redaze& r = loaded();
  EXPECT_EQ(r.PlPath.items(),
            QStringList({testing_support::inProgramFolder("one.mp3"), testing_support::inProgramFolder("sub/two.mp3")}));
  // Entry 0 is the last entry.
  EXPECT_EQ(r.TNum, 2);
  // TNum counts from 1 while the lists count from 0, so TNum 2 plays the second path.
  EXPECT_EQ(r.SongPath, testing_support::inProgramFolder("sub/two.mp3"));
}

TEST_F(RedazeWindow, StartModeOneWithoutAListStillShowsTheLastCover) {
  QImage img(2, 2, QImage::Format_RGB32);
  img.fill(Qt::blue);
  const QString cover = testing_support::inProgramFolder("c.bmp");
  ASSERT_TRUE(img.save(cover, "BMP"));
  store("StartMd", "1");
  // Entry 5 has no list to point into, so TNum falls back to 1, while the cover is restored
  // independently of the list.
  store("LastTrack", "5");
  store("LastCover", cover);
  Redaze& r = loaded();
  EXPECT_EQ(r.TNum, 1);
  EXPECT_EQ(r.LastCover, cover);
  EXPECT_EQ(r.PLCover, cover);
}

TEST_F(RedazeWindow, StartModeTwoAddsTheStartFile) {
  const QString song = makeFile("start.mp3");
  store("StartMd", "2");
  store("StartFile", song);
  Redaze& r = loaded();
  EXPECT_EQ(r.PlPath.items(), QStringList({song}));
  // AutoPlay was not stored, so the start file is listed but not played.
  EXPECT_FALSE(r.Playing);
}

// Hidden and unloaded are different states: the window is not visible, yet its load step has run
// to the end and playback has begun.
TEST_F(RedazeWindow, StartMinimisedHidesTheWindowButStillPlays) {
  player::CommandLine() = makeFile("a.mp3");
  store("StartMin", "1");
  store("AutoPlay", "1");
  Redaze& r = loaded();
  EXPECT_FALSE(r.isVisible());
  EXPECT_TRUE(r.isLoaded());
  EXPECT_TRUE(r.Playing);
}

TEST_F(RedazeWindow, UnloadStopsPlaybackAndWritesTheListBesideTheProgram) {
  Redaze& r = loaded();
  addSong("here.mp3");
  r.AddName = r.AddPath = "/elsewhere/there.mp3";
  r.AddTitle = "there";
  r.PlAdd();
  r.PlayIt();
  // Without this check the test of MediaControl after the unload could pass though nothing had
  // ever been opened.
  ASSERT_TRUE(r.MediaControl);
  // Deleting the file makes the next PlayIt fail on entry 1. The list written at the unload must
  // still hold the plain "here.mp3", without the mark.
  QFile::remove(r.PlPath.List(0));
  r.TNum = 1;
  r.PlayIt();  // marks the missing entry
  r.TNum = 2;
  ASSERT_TRUE(r.unload());
  EXPECT_FALSE(r.MediaControl);
  EXPECT_FALSE(r.Timer1.enabled());
  // A file under the program folder is written relative to it, one elsewhere with its full path.
  // The "?" makes an unreadable list fail as a plain mismatch.
  EXPECT_EQ(platform::readTextFile(testing_support::inProgramFolder("playlist.m3u")).value_or("?"),
            "here.mp3\r\n/elsewhere/there.mp3\r\n");
  EXPECT_EQ(stored("LastTrack"), "2");
  EXPECT_EQ(mainShown, 1);
  // The members outlive the window; a new opening starts with fresh lists.
  EXPECT_EQ(r.SongPath, testing_support::inProgramFolder("here.mp3"));
  // The playlist.m3u just written has two entries, but StartMd was not set, so the load step does
  // not read them back.
  r.load();
  EXPECT_EQ(r.PlNames.ListCount(), 0);
}

TEST_F(RedazeWindow, TheMainWindowOpensThisWindow) {
  player::RegisterPlayerWindows();
  // The addresses must match: the shell has to open the same object that redaze() returns, not a
  // second player with its own lists. The cast makes both sides pointers to the base class.
  EXPECT_EQ(&shell::window(shell::Win::Redaze), static_cast<platform::Form*>(&redaze()));
}

// Closing the widget has to take the same way out as unload(), including the call that shows the
// main window.
TEST_F(RedazeWindow, ClosingTheWindowUnloadsIt) {
  Redaze& r = loaded();
  r.widget()->close();
  EXPECT_FALSE(r.isLoaded());
  EXPECT_EQ(mainShown, 1);
}

// The caller owns the returned object. Only local file URLs are built here, which is the kind that
// OLEDragOver accepts.
QMimeData* filesOffered(const QStringList& paths) {
  auto* data = new QMimeData;
  QList<QUrl> urls;
  for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
  data->setUrls(urls);
  return data;
}

TEST_F(RedazeWindow, DroppedFilesAreAddedInTheirOrder) {
  Redaze& r = loaded();
  const QString a = makeFile("drop/02-First_One.mp3"), b = makeFile("drop/b.wav");
  const QString list = makeFile("drop/more.m3u", "c.mp3\r\n");
  // Of the four items the folder adds nothing, and the list is replaced by its entry, resolved
  // against the list's own folder. That c.mp3 does not exist does not keep it out.
  std::unique_ptr<QMimeData> data(filesOffered({a, b, testing_support::inProgramFolder("drop"), list}));
  EXPECT_TRUE(Redaze::OLEDragOver(data.get()));
  r.OLEDragDrop(data.get());
  EXPECT_EQ(r.PlPath.items(), QStringList({a, b, testing_support::inProgramFolder("drop/c.mp3")}));
  // The shown name loses the leading track number and its dash, and underscores become blanks:
  // "02-First_One" gives "First One".
  EXPECT_EQ(r.PlNames.items(), QStringList({"First One", "b", "c"}));
  // The count is padded to two places, hence the blank before the 3.
  EXPECT_EQ(r.caption(16), " 3");

  QMimeData text;
  text.setText("not a file");
  EXPECT_FALSE(Redaze::OLEDragOver(&text));
  QMimeData web;
  web.setUrls({QUrl("http://example.org/a.mp3")});
  EXPECT_FALSE(Redaze::OLEDragOver(&web));
}

TEST_F(RedazeWindow, DraggingTheFaceMovesTheWindow) {
  Redaze& r = loaded();
  platform::FormWidget* w = r.widget();
  w->move(100, 100);
  r.Form_MouseDown(Qt::RightButton, 10, 10);
  EXPECT_FALSE(r.DragFlag);
  r.Form_MouseDown(Qt::LeftButton, 10, 10);
  EXPECT_TRUE(r.DragFlag);
  // Both numbers are pixels times 15: 10 * 15 = 150 and 100 * 15 = 1500.
  EXPECT_EQ(r.IX, 150);
  EXPECT_EQ(r.FY, 1500);
  r.Form_MouseDown(Qt::LeftButton, 50, 50);  // a second press does not restart the drag
  EXPECT_EQ(r.IX, 150);
  r.Form_MouseMove(30, 25);  // the pointer moved 20 right and 15 down within the window
  EXPECT_EQ(w->pos(), QPoint(120, 115));
  // Pointer positions are relative to the window, which has already moved, so the shift is taken
  // from the press point (10, 10) and not from the last position: 120 + 10 = 130 and 115 + 25 =
  // 140.
  r.Form_MouseMove(20, 35);
  EXPECT_EQ(w->pos(), QPoint(130, 140));
  r.Form_MouseUp();
  EXPECT_FALSE(r.DragFlag);
  EXPECT_EQ(w->pos(), QPoint(130, 140));
}

TEST_F(RedazeWindow, LettingGoNearAnEdgeSnapsWhenAsked) {
  store("WinSnap", "1");
  Redaze& r = loaded();
  r.widget()->move(8, 12);
  r.Form_MouseDown(Qt::LeftButton, 5, 5);
  // Nothing moves between press and release, so the jump from (8, 12) to (0, 0) on both axes is
  // the work of the release step.
  r.Form_MouseUp();
  EXPECT_EQ(r.widget()->pos(), QPoint(0, 0));
}

TEST_F(RedazeWindow, ActivationKeepsTheWindowOnTopWhenAsked) {
  store("WinOnTop", "1");
  Redaze& r = loaded();
  r.Form_Activate();
  EXPECT_TRUE(r.widget()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // The setting is read at each activation, so a change takes effect at the next one, in both
  // directions.
  r.cfg.WinOnTop = 0;
  r.Form_Activate();
  EXPECT_FALSE(r.widget()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// Lines that are empty or hold only blanks are dropped at the load, but the trailing blanks of a
// kept line survive both the load and the unload.
TEST_F(RedazeWindow, TheAlarmListIsKeptWithoutItsBlankLines) {
  makeFile("autolist.txt", "E 07:30 08:00  \r\n\r\n   \r\nD 06:00 06:30\r\n");
  Redaze& r = loaded();
  EXPECT_EQ(r.AutoList.items(), QStringList({"E 07:30 08:00  ", "D 06:00 06:30"}));
  ASSERT_TRUE(r.unload());
  EXPECT_EQ(platform::readTextFile(testing_support::inProgramFolder("autolist.txt")).value_or("?"),
            "E 07:30 08:00  \r\nD 06:00 06:30\r\n");
}

TEST_F(RedazeWindow, TheDateFieldsFollowTheClock) {
  // The clock must be set before the load step, which is what fills the date fields. The day takes
  // two places, so a 3 has two blanks before it.
  testing_support::fakes().clock->setWall(QDateTime(QDate(1999, 1, 3), QTime(12, 0)));
  Redaze& r = loaded();
  EXPECT_EQ(r.caption(6), "Sun Jan  3, 1999");
  EXPECT_EQ(r.caption(7), "Sun");
  EXPECT_EQ(r.DowS, "U");
}

}  // namespace
}  // namespace player_testing
