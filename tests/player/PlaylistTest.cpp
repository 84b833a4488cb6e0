// The playlist: list-file rules, reading and writing lists, removing and moving entries,
// the dialogs that fill it and the limit of list files.
#include "PlayerFixture.h"
#include "platform/Text.h"
#include "player/Playlist.h"

#include <QListWidget>

using player::Redaze;
using testing_support::fakes;

namespace player_testing {
namespace {

// Checks the playlist in two layers. Tables of cases feed ResolveListEntry, M3uText and
// ListFileEntries, which need no window; the Playlist cases then work a loaded window through its
// own methods. There PlNames and PlPath hold the shown name and the path of one entry at the same
// index, so many cases compare both after a change. TNum counts entries from one, while ListIndex
// counts from zero. Dialog answers must be queued on the fakes before the call, and a call that
// finds none queued acts as a cancel.
struct ResolveCase {
  const char* folder;
  const char* entry;
  const char* path;
};

class ResolveEntry : public ::testing::TestWithParam<ResolveCase> {};

// A path rooted with "/" or a drive replaces the folder, other entries are appended to it, and "\"
// becomes "/". A single leading "\" takes just the drive of the list: "\Music\b.mp3" read from
// D:/Lists/ gives D:/Music/b.mp3. Nothing is trimmed or tidied at this step, so ".." stays, and a
// blank before "C:" makes the entry relative.
TEST_P(ResolveEntry, GivesTheFullPath) {
  const ResolveCase& c = GetParam();
  EXPECT_EQ(player::ResolveListEntry(c.folder, c.entry), c.path);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ResolveEntry,
    ::testing::Values(ResolveCase{"/lists/", "/music/a.mp3", "/music/a.mp3"},          // rooted
                      ResolveCase{"/lists/", "sub/c.mp3", "/lists/sub/c.mp3"},         // under the list
                      ResolveCase{"/lists/", "c.mp3", "/lists/c.mp3"},                 // bare name
                      ResolveCase{"/lists/", "../up/d.mp3", "/lists/../up/d.mp3"},     // relative, kept
                      ResolveCase{"/lists/", "sub\\win\\e.mp3", "/lists/sub/win/e.mp3"},  // "\" folders
                      ResolveCase{"/lists/", "\\music\\b.mp3", "/music/b.mp3"},        // rooted with "\"
                      ResolveCase{"D:/Lists/", "C:\\Music\\a.mp3", "C:/Music/a.mp3"},  // a drive
                      ResolveCase{"D:/Lists/", "\\Music\\b.mp3", "D:/Music/b.mp3"},    // the list's drive
                      ResolveCase{"D:/Lists/", "sub\\c.mp3", "D:/Lists/sub/c.mp3"},
                      ResolveCase{"/lists/", " C:/y.mp3", "/lists/ C:/y.mp3"}));       // blank first: relative

struct WriteCase {
  const char* folder;
  const char* path;
  const char* line;  // nullptr: not written
};

class WriteEntry : public ::testing::TestWithParam<WriteCase> {};

// The line must be one that reads back as the same path. The folder is stripped as a prefix
// including its final "/", which is why /listsmore/c.mp3 stays whole. Where the short form would
// be misread, the full path is written, as for "#1.mp3"; where that fails too, a file URL is, with
// "\" as %5C and a trailing blank as %20.
TEST_P(WriteEntry, WritesTheLine) {
  const WriteCase& c = GetParam();
  const QByteArray expected = c.line ? QByteArray(c.line) + "\r\n" : QByteArray();
  EXPECT_EQ(player::M3uText(c.folder, {c.path}), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, WriteEntry,
    ::testing::Values(WriteCase{"/lists/", "/lists/a.mp3", "a.mp3"},
                      WriteCase{"/lists/", "/lists/deeper/b.mp3", "deeper/b.mp3"},
                      WriteCase{"/lists/", "/LISTS/b.mp3", "/LISTS/b.mp3"},  // case counts
                      WriteCase{"/lists/", "/listsmore/c.mp3", "/listsmore/c.mp3"},
                      WriteCase{"/lists/", "/elsewhere/c.mp3", "/elsewhere/c.mp3"},
                      WriteCase{"/lists/", "/lists/AC\\DC.mp3", "file:///lists/AC%5CDC.mp3"},  // "\\" of a name kept
                      WriteCase{"/lists/", "/lists/#1.mp3", "/lists/#1.mp3"},  // not a comment line
                      WriteCase{"/lists/", "/lists/ a.mp3", "/lists/ a.mp3"},  // not trimmed
                      WriteCase{"/lists/", "/lists/a.mp3 ", "file:///lists/a.mp3%20"},
                      WriteCase{"/lists/", "", nullptr},                      // not found by playback
                      WriteCase{"/lists/", "/odd/**/e.mp3", nullptr}));

struct LinesCase {
  const char* ext;
  const char* text;
  QStringList entries;
};

class ListLines : public ::testing::TestWithParam<LinesCase> {};

// M3U lines are trimmed, then empty ones and those starting with "#" are dropped. A PLS line is
// trimmed as a whole, must start with "File" in that case, and yields what follows its first "=":
// "File4=a=b.mp3" gives "a=b.mp3". The blank right after "=" is inside the line and so stays. Key
// and "=" must share a line, hence nothing from "File3" and "=x.mp3". Another extension gives no
// entries.
TEST_P(ListLines, GiveTheEntries) {
  const LinesCase& c = GetParam();
  EXPECT_EQ(player::ListFileEntries(c.ext, c.text), c.entries);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ListLines,
    ::testing::Values(
        LinesCase{"M3U", "#EXTM3U\r\n#EXTINF:10,A\r\na.mp3\r\n\r\n   \r\n  b.mp3  \r\n", {"a.mp3", "b.mp3"}},
        LinesCase{"M3U", "a.mp3\nb.mp3", {"a.mp3", "b.mp3"}},  // bare line feeds, no final break
        LinesCase{"PLS", "File1=C:\\x.mp3\r\n", {"C:\\x.mp3"}},
        LinesCase{"PLS", "file1=C:\\x.mp3\r\n", {}},              // lower case is no file line
        LinesCase{"PLS", "File2= C:\\y.mp3\r\n", {" C:\\y.mp3"}},  // the blank stays
        LinesCase{"PLS", "File3\r\n=x.mp3\r\nFile4=a=b.mp3\r\n", {"a=b.mp3"}},
        LinesCase{"PLS", "  File5=/z.mp3  \r\n", {"/z.mp3"}},
        LinesCase{"PLS", "[playlist]\r\nTitle1=X\r\nLength1=3\r\nNumberOfEntries=1\r\nVersion=2\r\n", {}},
        LinesCase{"TXT", "a.mp3\r\n", {}}));

class Playlist : public PlayerTest {
 protected:
  // Adds to both lists in step, since an index into one is used for the other. The paths are text
  // only; no file is made, so cases that play an entry use addSong instead.
  static void entries(Redaze& r, const QStringList& names) {
    for (const QString& n : names) {
      r.PlNames.AddItem(n);
      r.PlPath.AddItem("/music/" + n + ".mp3");
    }
  }
  // The second value is the filter index that the dialog reports back along with the path.
  static platform::FileAnswer chosen(const QString& path) { return {{path}, 0}; }
};

// The rows are saved under the name "t", but a list file holds paths alone, so the names after
// reading are rebuilt from the file names.
TEST_F(Playlist, WrittenListsReadBackWithEveryPath) {
  Redaze& r = loaded();
  const QString f = testing_support::inProgramFolder("lists/");
  const QStringList paths = {f + "a.mp3", f + "deep/er/b c.mp3", "/other/place/ü.wav", f + "x.jpg", "/r.mp3"};
  for (const QString& p : paths) {
    r.PlNames.AddItem("t");
    r.PlPath.AddItem(p);
  }
  makeFile("lists/keep");
  r.WritePL(f + "round.m3u");
  r.PlClear();
  r.PlRead(f + "round.m3u");
  EXPECT_EQ(r.PlPath.items(), paths);
  EXPECT_EQ(r.PlNames.items(), QStringList({"a", "b c", "ü", "x (picture)", "r"}));
}

TEST_F(Playlist, ListFilesStopAtTheLimit) {
  Redaze& r = loaded();
  QByteArray text;
  for (int i = 0; i < 10; ++i) text += "e" + QByteArray::number(i) + ".mp3\r\n";
  const QString list = makeFile("lists/ten.m3u", text);
  // Leaves room for four entries: of the ten in the list e0 to e3 fit, so e3 ends up at the last
  // index and e4 to e9 are dropped without failing the read.
  const QStringList filler(player::kListFileLimit - 4, "/f.mp3");
  r.PlNames.AddItems(filler);
  r.PlPath.AddItems(filler);
  r.PlRead(list);
  EXPECT_EQ(r.PlPath.ListCount(), player::kListFileLimit);
  EXPECT_EQ(r.PlPath.List(player::kListFileLimit - 1), testing_support::inProgramFolder("lists/e3.mp3"));
  r.PlRead(list);  // a full list takes nothing more
  EXPECT_EQ(r.PlPath.ListCount(), player::kListFileLimit);
  EXPECT_EQ(r.caption(16), " 32766");
  // Other additions have no limit of their own.
  addSong("one more.mp3");
  EXPECT_EQ(r.PlPath.ListCount(), player::kListFileLimit + 1);
}

// The steps run on one list, each starting from what the last one left. An index of -1 or one
// equal to the count changes nothing. After a removal the entry that moved into the gap is
// selected; removing "c" at index 1 leaves none there, so the selection falls back to 0, and an
// emptied list has -1.
TEST_F(Playlist, RemovingKeepsTheListsParallelAndSelectsTheNext) {
  Redaze& r = loaded();
  entries(r, {"a", "b", "c"});
  r.TNum = 3;
  struct Step {
    int index;
    QStringList names;
    int selected;
  };
  for (const Step& s : {Step{-1, {"a", "b", "c"}, -1}, Step{3, {"a", "b", "c"}, -1}, Step{0, {"b", "c"}, 0},
                        Step{1, {"b"}, 0}, Step{0, {}, -1}}) {
    r.PlRemove(s.index);
    EXPECT_EQ(r.PlNames.items(), s.names) << s.index;
    EXPECT_EQ(r.PlPath.ListCount(), s.names.size());
    EXPECT_EQ(r.PlNames.ListIndex(), s.selected);
    EXPECT_EQ(r.caption(16), ' ' + QString::number(s.names.size()));
  }
  EXPECT_EQ(r.TNum, 3);  // removal leaves the current number alone
}

TEST_F(Playlist, RemovingTheSelectionNeedsOne) {
  Redaze& r = loaded();
  entries(r, {"a", "b"});
  r.PlRemoveSelected();
  EXPECT_EQ(r.PlNames.ListCount(), 2);
  r.PlNames.setListIndex(1);
  r.PlRemoveSelected();
  EXPECT_EQ(r.PlNames.items(), QStringList({"a"}));
  EXPECT_EQ(r.PlPath.items(), QStringList({"/music/a.mp3"}));
  EXPECT_EQ(r.PlNames.ListIndex(), 0);
}

// The moves build on each other: from "abc", moving row 0 down gives "bac", row 1 down gives
// "bca", and row 2 up gives "bac" again. The selection travels with the moved entry, so repeated
// moves carry the same one along. A move past either end leaves order and selection as they were.
TEST_F(Playlist, MovesStopAtBothEndsAndNeedASelection) {
  Redaze& r = loaded();
  entries(r, {"a", "b", "c"});
  struct Move {
    int selected, d;
    const char* order;
    int after;
  };
  for (const Move& m : {Move{-1, 1, "abc", -1}, Move{-1, -1, "abc", -1}, Move{0, -1, "abc", 0}, Move{2, 1, "abc", 2},
                        Move{0, 1, "bac", 1}, Move{1, 1, "bca", 2}, Move{2, -1, "bac", 1}}) {
    r.PlNames.setListIndex(m.selected);
    r.PlMoveEntry(m.d);
    QString order, paths;
    for (int i = 0; i < r.PlNames.ListCount(); ++i) {
      order += r.PlNames.List(i);
      // Skips the seven characters of "/music/" to get the letter, which must match the name at
      // the same index.
      paths += r.PlPath.List(i).mid(7, 1);
    }
    EXPECT_EQ(order, m.order) << m.selected << " " << m.d;
    EXPECT_EQ(paths, m.order);
    EXPECT_EQ(r.PlNames.ListIndex(), m.after);
  }
}

TEST_F(Playlist, ClearingResetsTheListAndItsLabels) {
  Redaze& r = loaded();
  entries(r, {"a"});
  r.TNum = 5;
  r.PLCover = "/x.jpg";
  r.LastCover = "/y.jpg";
  r.PlClear();
  EXPECT_EQ(r.PlNames.ListCount(), 0);
  EXPECT_EQ(r.PlPath.ListCount(), 0);
  EXPECT_EQ(r.TNum, 1);
  EXPECT_EQ(r.caption(14), "untitled");
  EXPECT_EQ(r.caption(16), " 0");
  EXPECT_TRUE(r.PLCover.isEmpty());
  EXPECT_TRUE(r.LastCover.isEmpty());
}

// Adding songs selects nothing, so the first double click finds no row and must not start
// playback. Row 1 then becomes TNum 2, as the current number counts from one.
TEST_F(Playlist, DoubleClickPlaysTheSelectedEntryOnly) {
  Redaze& r = loaded();
  addSong("a.mp3");
  const QString b = addSong("b.mp3");
  r.PlNames_DblClick();
  EXPECT_FALSE(r.Playing);
  EXPECT_EQ(r.TNum, 1);
  r.PlNames.setListIndex(1);
  r.PlNames_DblClick();
  EXPECT_TRUE(r.Playing);
  EXPECT_EQ(r.TNum, 2);
  EXPECT_EQ(r.SongPath, b);
}

TEST_F(Playlist, TheDeleteKeyRemovesTheSelection) {
  Redaze& r = loaded();
  entries(r, {"a", "b"});
  r.PlNames_KeyDown(46, 0);  // nothing selected: nothing removed
  EXPECT_EQ(r.PlNames.ListCount(), 2);
  r.PlNames.setListIndex(0);
  // Another key code with a row selected shows that the code is checked, not just the selection.
  r.PlNames_KeyDown(45, 0);
  EXPECT_EQ(r.PlNames.ListCount(), 2);
  r.PlNames_KeyDown(46, 0);
  EXPECT_EQ(r.PlNames.items(), QStringList({"b"}));
}

// The pending file keeps its full name in AddName, while AddTitle loses the extension and has "_"
// turned into a blank. The folder goes both into cfg.Path and into the stored settings, so the
// next dialog opens there.
TEST_F(Playlist, OpenMediaFileFillsThePendingFileAndRemembersItsFolder) {
  Redaze& r = loaded();
  r.cfg.Path = "/start/";
  fakes().fileDialog->answers.push_back(platform::FileAnswer{{"/music/Some_Song.mp3"}, 3});
  r.OpenMediaFile();
  ASSERT_EQ(fakes().fileDialog->requests.size(), 1u);
  const platform::FileRequest& q = fakes().fileDialog->requests[0];
  EXPECT_EQ(q.title, "Open Media file");
  EXPECT_EQ(q.initialDir, "/start/");
  EXPECT_FALSE(q.save);
  EXPECT_FALSE(q.mustExist);
  EXPECT_EQ(q.filters.size(), 11);
  EXPECT_TRUE(q.filters[0].startsWith("MPEG Audio Files")) << q.filters[0].toStdString();
  EXPECT_TRUE(q.filters[10].startsWith("All Files"));
  EXPECT_EQ(q.filterIndex, 0);
  EXPECT_EQ(r.AddName, "Some_Song.mp3");
  EXPECT_EQ(r.AddPath, "/music/Some_Song.mp3");
  EXPECT_EQ(r.AddTitle, "Some Song");
  EXPECT_EQ(r.cfg.Path, "/music/");
  EXPECT_EQ(player::PlayerSettings::get("Path", ""), "/music/");

  // The filter chosen last is offered again; a cancel leaves no pending file.
  r.OpenMediaFile();
  // The index 3 came back with the first answer. This second call has no answer queued, which
  // clears the pending name but leaves the remembered folder.
  EXPECT_EQ(fakes().fileDialog->requests.back().filterIndex, 3);
  EXPECT_TRUE(r.AddName.isEmpty());
  EXPECT_EQ(r.cfg.Path, "/music/");
}

TEST_F(Playlist, LoadingClearsFirstOnlyForAReadableList) {
  Redaze& r = loaded();
  r.cfg.ClearPLFirst = 1;
  entries(r, {"old"});
  const QString list = makeFile("lists/new.pls", "[playlist]\r\nFile1=/n.mp3\r\n");
  // This list does not exist. Clearing has to wait until the chosen file proves readable; done
  // earlier, a failed load would cost the user the entries already there.
  fakes().fileDialog->answers.push_back(chosen(testing_support::inProgramFolder("lists/none.m3u")));
  r.PlLoad();
  EXPECT_EQ(r.PlNames.items(), QStringList({"old"}));
  EXPECT_EQ(fakes().fileDialog->requests[0].title, "Load Playlist");
  EXPECT_EQ(fakes().fileDialog->requests[0].filters.size(), 2);

  fakes().fileDialog->answers.push_back(chosen(list));
  r.PlLoad();
  EXPECT_EQ(r.PlPath.items(), QStringList({"/n.mp3"}));
  EXPECT_EQ(r.caption(14), "new");
  EXPECT_EQ(r.cfg.Path, testing_support::inProgramFolder("lists/"));

  r.cfg.ClearPLFirst = 0;  // appends
  fakes().fileDialog->answers.push_back(chosen(list));
  r.PlLoad();
  EXPECT_EQ(r.PlPath.items(), QStringList({"/n.mp3", "/n.mp3"}));

  r.PlLoad();  // cancelled: nothing changes
  EXPECT_EQ(r.PlPath.ListCount(), 2);
}

TEST_F(Playlist, LoadingWithAutoPlayStartsTheFirstEntry) {
  Redaze& r = loaded();
  r.cfg.AutoPlay = 1;
  const QString song = makeFile("lists/s.mp3");
  const QString list = makeFile("lists/auto.m3u", "s.mp3\r\n");
  fakes().fileDialog->answers.push_back(chosen(list));
  // A number past the only entry: playback of s.mp3 shows that loading starts from the first entry
  // and not from the number left over.
  r.TNum = 4;
  r.PlLoad();
  EXPECT_TRUE(r.Playing);
  EXPECT_EQ(r.SongPath, song);
}

TEST_F(Playlist, SavingWritesTheChosenListAndNamesIt) {
  Redaze& r = loaded();
  entries(r, {"a"});
  const QString target = testing_support::inProgramFolder("saved.m3u");
  fakes().fileDialog->answers.push_back(chosen(target));
  r.PlSave();
  const platform::FileRequest& q = fakes().fileDialog->requests[0];
  EXPECT_EQ(q.title, "Save Playlist");
  EXPECT_TRUE(q.save);
  // The filter shows lists only: the box asks before it replaces any file.
  EXPECT_TRUE(q.confirmOverwrite);
  // The entry's folder is not the list's folder, so the full path is written.
  EXPECT_EQ(platform::readTextFile(target).value_or("?"), "/music/a.mp3\r\n");
  EXPECT_EQ(r.caption(14), "saved");
  r.PlSave();  // cancelled
  EXPECT_EQ(fakes().fileDialog->requests.size(), 2u);
  EXPECT_TRUE(fakes().messageBox->calls.empty());
}

TEST_F(Playlist, AddingAFolderTreeTakesItsMediaFiles) {
  Redaze& r = loaded();
  makeFile("tree/one.mp3");
  makeFile("tree/sub/two.wav");
  makeFile("tree/sub/notes.txt");
  r.AddFromDir();  // cancelled
  EXPECT_EQ(r.PlPath.ListCount(), 0);
  // Folder answers have their own queue, apart from the file answers. The walk goes into
  // subfolders and skips notes.txt, which leaves two entries.
  fakes().fileDialog->folders.push_back(testing_support::inProgramFolder("tree"));
  r.AddFromDir();
  EXPECT_EQ(fakes().fileDialog->folderTitles.back(), "Select Directory containing Media Files:");
  EXPECT_EQ(r.PlPath.ListCount(), 2);
  EXPECT_EQ(r.caption(16), " 2");
}

TEST_F(Playlist, DroppedFoldersAddNothingAndPicturesAreMarked) {
  Redaze& r = loaded();
  makeFile("drop/inner/x.mp3");
  const QString pic = makeFile("drop/cover.jpg");
  r.AddName = r.AddPath = testing_support::inProgramFolder("drop/inner");
  r.AddTitle = "inner";
  r.PlAdd();
  EXPECT_EQ(r.PlPath.ListCount(), 0);
  // Set below the first entry to show that adding one brings the number up to 1.
  r.TNum = 0;
  r.AddName = r.AddPath = pic;
  r.AddTitle = "cover";
  r.PlAdd();
  EXPECT_EQ(r.PlNames.items(), QStringList({"cover (picture)"}));
  EXPECT_EQ(r.TNum, 1);
}


// The list box follows the playlist by rows: the rows an operation leaves alone keep
// their items, and each operation sends one notice.
TEST_F(Playlist, TheListBoxFollowsChangesByRows) {
  Redaze& r = loaded();
  auto* box = qobject_cast<QListWidget*>(r.face().playlistBox());
  ASSERT_NE(box, nullptr);
  std::vector<player::ListChange> notices;
  const auto view = r.PlNames.onChange;
  // Takes the place of the window's own handler, so it must pass the change on to it; without that
  // call the list box would no longer follow and the checks on its texts would fail.
  r.PlNames.onChange = [&](const player::ListChange& c) {
    notices.push_back(c);
    view(c);
  };
  auto texts = [box] {
    QStringList t;
    for (int i = 0; i < box->count(); ++i) t << box->item(i)->text();
    return t;
  };

  makeFile("tree/a.mp3");
  makeFile("tree/b.mp3");
  makeFile("tree/sub/c.mp3");
  fakes().fileDialog->folders.push_back(testing_support::inProgramFolder("tree"));
  r.AddFromDir();
  // Three files arrive as one notice with first 0 and count 3, not as one for each file.
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].kind, player::ListChange::Kind::Inserted);
  EXPECT_EQ(notices[0].first, 0);
  EXPECT_EQ(notices[0].count, 3);
  EXPECT_EQ(texts(), r.PlNames.items());

  // The pointers are kept to compare identity, not text. A box that was emptied and refilled would
  // show the same texts with new items, and the checks after the removal would catch it.
  QListWidgetItem* first = box->item(0);
  QListWidgetItem* last = box->item(2);
  r.PlNames.setListIndex(1);
  notices.clear();
  r.PlNames_KeyDown(46, 0);
  ASSERT_FALSE(notices.empty());
  EXPECT_EQ(notices[0].kind, player::ListChange::Kind::Removed);
  EXPECT_EQ(notices[0].first, 1);
  EXPECT_EQ(notices[0].count, 1);
  EXPECT_EQ(texts(), r.PlNames.items());
  EXPECT_EQ(box->item(0), first);
  EXPECT_EQ(box->item(1), last);
  // The selected row 1 was removed and "c" moved up from row 2, so the box marks the entry that
  // now fills the gap.
  EXPECT_EQ(box->currentRow(), 1);

  // A rename changes the text of the existing item, so the pointer taken before still finds it.
  r.PlNames.setList(0, "renamed");
  EXPECT_EQ(box->item(0), first);
  EXPECT_EQ(first->text(), "renamed");
  r.PlClear();
  EXPECT_EQ(box->count(), 0);
}

}  // namespace
}  // namespace player_testing
