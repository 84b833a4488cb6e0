// The player's path, title, bit-field, volume, folder-walk and snapping helpers.
#include "PlayerFixture.h"
#include "player/ListItems.h"
#include "player/modCommon.h"

using namespace player;

namespace player_testing {
namespace {

struct TextCase {
  const char* in;
  const char* out;
};

TEST(PathTexts, AddSlashFileNameExtDirAndStripExt) {
  // An empty text stays empty, since adding a slash would turn "no folder" into the root folder.
  const TextCase addSlash[] = {{"", ""}, {"/music", "/music/"}, {"/", "/"}, {"/a/", "/a/"}};
  for (const auto& c : addSlash) EXPECT_EQ(AddSlash(c.in), c.out) << c.in;
  const TextCase fileName[] = {{"/music/", ""}, {"song.mp3", "song.mp3"}, {"/a/b.mp3", "b.mp3"}, {"", ""}};
  for (const auto& c : fileName) EXPECT_EQ(GetFileName(c.in), c.out) << c.in;
  // The result is whatever follows the last dot, folders included, and a text without a dot comes
  // back whole. A non-empty result is therefore no proof that the file has an extension.
  const TextCase ext[] = {{"README", "README"}, {"/my.dir/file", "dir/file"}, {"name.", ""},
                          {"a.b.Mp3", "Mp3"}, {"", ""}};
  for (const auto& c : ext) EXPECT_EQ(GetExt(c.in), c.out) << c.in;
  // The closing slash stays with the folder, so "/a/" and the "b.mp3" of GetFileName join back
  // into the path with nothing added between them.
  const TextCase dir[] = {{"song.mp3", ""}, {"/a/b.mp3", "/a/"}, {"/", "/"}};
  for (const auto& c : dir) EXPECT_EQ(GetDir(c.in), c.out) << c.in;
  const TextCase strip[] = {{"/a/list.m3u", "/a/list"}, {"x.tar.gz", "x.tar"}, {"plain", "plain"}};
  for (const auto& c : strip) EXPECT_EQ(StripExt(c.in), c.out) << c.in;
}

// The last case, ".jp", is three characters long with its dot, but has only two letters of
// extension, so it must not pass.
TEST(PathTexts, IsPictureTakesThreeLetterExtensionsInAnyCase) {
  EXPECT_TRUE(IsPicture("x.jpg"));
  EXPECT_TRUE(IsPicture("/a/B.GiF"));
  EXPECT_TRUE(IsPicture("c.bmp"));
  EXPECT_FALSE(IsPicture("x.jpeg"));
  EXPECT_FALSE(IsPicture("x.png"));
  EXPECT_FALSE(IsPicture(".jp"));
}

struct TitleCase {
  const char* path;
  int friendlyNames;
  const char* title;
};

// With friendlyNames at 0 the title is the plain file name, extension included; with 1 it is
// tidied for display.
class FriendlyNames : public ::testing::TestWithParam<TitleCase> {};

TEST_P(FriendlyNames, MakeTheDisplayTitle) {
  EXPECT_EQ(FriendlyName(GetParam().path, GetParam().friendlyNames), GetParam().title);
}

// "/Music/01-My_Song.mp3" loses its folder, its extension and the "01-", and its underscore
// becomes a blank. "1-Song" and "00-Song" keep their prefixes: one digit is too few, and 00 does
// not count as a track number. "a.b.c" keeps its inner dot, although "x.tar.gz" becomes "x tar".
INSTANTIATE_TEST_SUITE_P(
    Titles, FriendlyNames,
    ::testing::Values(TitleCase{"/Music/01-My_Song.mp3", 1, "My Song"},
                      TitleCase{"/a/07 - Track.Name.mp3", 1, "Track Name"},
                      TitleCase{"x.tar.gz", 1, "x tar"},
                      TitleCase{"/Music/01-My_Song.mp3", 0, "01-My_Song.mp3"},
                      TitleCase{"/x/1-Song.mp3", 1, "1-Song"},
                      TitleCase{"/x/00-Song.mp3", 1, "00-Song"},
                      TitleCase{"/x/a.b.c", 1, "a.b"},
                      TitleCase{"  /x/ padded .mp3", 1, "padded"},
                      // A dot near the end that lies in a folder name: the file name stays whole.
                      TitleCase{"/a.b/c", 1, "c"},
                      TitleCase{"/Music/", 1, ""}));

TEST(BitTexts, PickTheEntryOfABitField) {
  // The table holds thirteen entries of four characters, 52 in all. Entry 10 starts at character
  // 40 and gives "AAAA". The upper bits of FF ask for entry 15, at character 60, which must give
  // an empty text and not read past the end. Bits 0..1 of A5 are 01, hence "1111".
  const QString table = "0000111122223333444455556666777788889999AAAABBBBCCCC";
  EXPECT_EQ(BitText(0xA5, 4, 7, 4, table), "AAAA");  // bits 4..7 of A5 are 10
  EXPECT_EQ(BitText(0xA5, 0, 1, 4, table), "1111");
  EXPECT_EQ(BitText(0xFF, 4, 7, 4, table), "");  // beyond the table
  // Entries are padded with blanks to the common width of four, and the padding is trimmed from
  // the result: entry 1 is "16  " in the table but comes back as "16". The upper bits of 0x90 are
  // 9, which starts at character 36, "128 ".
  const QString rates = "144 16  32  48  56  64  80  96  112 128 160 192 224 256 320 ";
  EXPECT_EQ(BitText(0x90, 4, 7, 4, rates), "128");
  EXPECT_EQ(BitText(0x10, 4, 7, 4, rates), "16");
}

class Files : public PlayerTest {};

TEST_F(Files, FileExistsOnlyForARegularFileAtThatVeryPath) {
  const QString song = makeFile("music/song.mp3");
  // A link to a regular file counts as a file, while the folder below does not, with or without
  // its slash. The "*" is taken literally: song.mp3 would match the pattern, yet the answer is
  // false.
  QFile::link(song, testing_support::inProgramFolder("music/link.mp3"));
  EXPECT_TRUE(FileExists(song));
  EXPECT_TRUE(FileExists(testing_support::inProgramFolder("music/link.mp3")));
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FileExists(testing_support::inProgramFolder("music")));
  EXPECT_FALSE(FileExists(testing_support::inProgramFolder("music/")));
  EXPECT_FALSE(FileExists(testing_support::inProgramFolder("music/*.mp3")));
  EXPECT_FALSE(FileExists(testing_support::inProgramFolder("music/missing.mp3")));
}

// The order of preference is bmp, gif, jpg, with the later kind winning. All three files exist at
// first, so the jpg is found; once it is removed the gif still beats the bmp. The result carries
// the extension in the letter case used on the disc.
TEST_F(Files, FindPictureTakesTheLastKindThatExistsInAnyLetterCase) {
  makeFile("a/cover.bmp");
  const QString jpg = makeFile("a/cover.JPG");
  makeFile("a/cover.Gif");
  // The blanks around the base name are there to be trimmed; the path that comes back has none.
  EXPECT_EQ(FindPicture("  " + testing_support::inProgramFolder("a/cover") + " "), jpg);
  const QString gif = testing_support::inProgramFolder("a/cover.Gif");
  QFile::remove(jpg);
  EXPECT_EQ(FindPicture(testing_support::inProgramFolder("a/cover")), gif);
  EXPECT_EQ(FindPicture(testing_support::inProgramFolder("a/none")), "");
  // The base name itself must match exactly.
  EXPECT_EQ(FindPicture(testing_support::inProgramFolder("a/COVER")), "");
}

// The expected order goes level by level: the files of tree itself, then those of alpha and zeta,
// and only then those of alpha/deep. Within a folder the files are sorted by name.
TEST_F(Files, AddDirFilesWalksFoldersFirstThenTheirFiles) {
  makeFile("tree/b.mp3");
  makeFile("tree/A.MP3");
  makeFile("tree/x.P3");  // a piece of an extension word is no extension
  makeFile("tree/notes.txt");
  makeFile("tree/.hidden.mp3");
  makeFile("tree/zeta/c.wav");
  makeFile("tree/alpha/d.MiD");
  makeFile("tree/alpha/deep/01-e_f.mp3");
  // Neither link to a folder may be followed. Through "loop" the file c.wav would be listed twice,
  // and "up" leads back to the root of the walk, which would then never end.
  QFile::link(testing_support::inProgramFolder("tree/zeta"), testing_support::inProgramFolder("tree/loop"));
  QFile::link(testing_support::inProgramFolder("tree"), testing_support::inProgramFolder("tree/alpha/up"));

  ListItems names, paths;
  // Both lists start with an entry, which shows that the walk appends. Names and paths must grow
  // together, because an entry's title and file are found under the same index.
  names.AddItem("kept");
  paths.AddItem("/kept.mp3");
  AddDirFiles(testing_support::inProgramFolder("tree"), names, paths, "mp2 mp3 mpa wav mid rmi");
  const QString root = testing_support::inProgramFolder("tree/");
  EXPECT_EQ(paths.items(), QStringList({"/kept.mp3", root + "A.MP3", root + "b.mp3", root + "alpha/d.MiD",
                                        root + "zeta/c.wav", root + "alpha/deep/01-e_f.mp3"}));
  EXPECT_EQ(names.items(), QStringList({"kept", "A", "b", "d", "c", "e f"}));

  ListItems n2, p2;
  // An empty folder text adds nothing; it must not be read as the root or the current folder.
  AddDirFiles("", n2, p2, "mp3");
  EXPECT_EQ(p2.ListCount(), 0);
}

TEST_F(Files, BrowseFolderAddsTheSlashOrGivesEmptyOnCancel) {
  auto& dialog = *testing_support::fakes().fileDialog;
  // The fake dialog hands out these answers one per call; the nullopt stands for a cancelled
  // dialog.
  dialog.folders = {QString("/media/music"), std::nullopt};
  EXPECT_EQ(BrowseFolder(nullptr, "Select Directory containing Media Files:"), "/media/music/");
  EXPECT_EQ(BrowseFolder(nullptr, "again"), "");
  EXPECT_EQ(dialog.folderTitles.front(), "Select Directory containing Media Files:");
}

struct VolumeCase {
  float balance;
  float level;
  unsigned left, right;
};

// PlayerTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class Volume : public PlayerTest, public ::testing::WithParamInterface<VolumeCase> {};

// The volume word holds the left channel in its low 16 bits and the right one in its high 16 bits.
// GetVolume reads the louder of the two, so a balance off the middle does not lower the level it
// reports.
TEST_P(Volume, TheBalanceTurnsTheQuieterChannelDown) {
  const VolumeCase& c = GetParam();
  state().Balance = c.balance;
  SetVolume(c.level);
  const std::uint32_t word = media().waveOutGetVolume();
  EXPECT_EQ(word & 0xFFFF, c.left);
  EXPECT_EQ(word >> 16, c.right);
  EXPECT_FLOAT_EQ(GetVolume(), std::max(c.left, c.right) / 65535.0f);
}

// From 0.45 to 0.55 both channels stay full. Outside that range the quieter one gets twice the
// distance from its own end: at 0.2 the right channel is 0.2 * 2 * 65535 = 26214, and at 0.56 the
// left is 0.88 * 65535, rounded to 57671.
INSTANTIATE_TEST_SUITE_P(Balances, Volume,
                         ::testing::Values(VolumeCase{0.5f, 1, 65535, 65535}, VolumeCase{0.45f, 1, 65535, 65535},
                                           VolumeCase{0.55f, 1, 65535, 65535}, VolumeCase{0.44f, 1, 65535, 57671},
                                           VolumeCase{0.2f, 1, 65535, 26214}, VolumeCase{0.56f, 1, 57671, 65535},
                                           VolumeCase{0, 1, 65535, 0}, VolumeCase{1, 1, 0, 65535},
                                           VolumeCase{0.5f, 0.5f, 32768, 32768}, VolumeCase{0.5f, 0, 0, 0}));

// The louder channel is the left one in the first word and the right one in the second, so reading
// a fixed half would fail one of the checks.
TEST_F(Files, GetVolumeReadsTheLouderChannel) {
  media().waveOutSetVolume(0x4000FFFFu);
  EXPECT_FLOAT_EQ(GetVolume(), 1.0f);
  media().waveOutSetVolume(0x80001000u);
  EXPECT_FLOAT_EQ(GetVolume(), 0x8000 / 65535.0f);
}

struct SnapCase {
  int left, top, width, height;
  int newLeft, newTop;
};

class Snapping : public ::testing::TestWithParam<SnapCase> {};

TEST_P(Snapping, PullsWindowsWithin240TwipsOntoTheEdges) {
  const WorkArea area{0, 0, 12000, 9000};
  const SnapCase& c = GetParam();
  const TwipsPoint p = SnapPosition(c.left, c.top, c.width, c.height, area);
  EXPECT_EQ(p.left, c.newLeft);
  EXPECT_EQ(p.top, c.newTop);
}

// The pull needs a distance below 240 on either side of the edge: 239 snaps and 240 stays. A
// window at top 7100 ends at 8855, 145 short of the bottom, and moves to 9000 - 1755 - 15 = 7230.
// In the last case the top alone would give 0, but the bottom rule gives 9000 - 8900 - 15 = 85.
INSTANTIATE_TEST_SUITE_P(Edges, Snapping,
                         ::testing::Values(SnapCase{3000, 239, 4470, 1755, 3000, 0},
                                           SnapCase{3000, 240, 4470, 1755, 3000, 240},
                                           SnapCase{3000, -239, 4470, 1755, 3000, 0},
                                           SnapCase{239, 3000, 4470, 1755, 0, 3000},
                                           SnapCase{-240, 3000, 4470, 1755, -240, 3000},
                                           // bottom: 15 twips above the area's bottom
                                           SnapCase{3000, 7100, 4470, 1755, 3000, 7230},
                                           SnapCase{3000, 9000 - 1755 - 240, 4470, 1755, 3000, 7005},
                                           // right: onto the edge
                                           SnapCase{12000 - 4470 + 239, 3000, 4470, 1755, 7530, 3000},
                                           SnapCase{12000 - 4470 - 240, 3000, 4470, 1755, 7290, 3000},
                                           // top and bottom both: the bottom wins
                                           SnapCase{3000, 100, 4470, 8900, 3000, 85}));

// The widget is placed in pixels while the snapping distance is in twips. At 96 dots per inch a
// pixel is 15 twips, so a left of 10 is 150 and snaps, while a top of 300 is 4500 and stays.
TEST_F(Files, SnapToEdgesOnlyWhenTheSettingIsOn) {
  QWidget w;
  w.setGeometry(10, 300, 100, 50);
  state().cfg.WinSnap = 0;
  SnapToEdges(&w);
  EXPECT_EQ(w.pos(), QPoint(10, 300));
  state().cfg.WinSnap = 1;
  SnapToEdges(&w);
  EXPECT_EQ(w.pos(), QPoint(0, 300));
}

// Qt hides a widget when its window flags change, so SetOnTop has to show it again and keep its
// geometry. Both directions are checked because each one changes the flags.
TEST_F(Files, SetOnTopKeepsTheWindowWhereItWas) {
  QWidget w;
  w.setGeometry(40, 50, 100, 60);
  w.show();
  SetOnTop(&w, true);
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.geometry(), QRect(40, 50, 100, 60));
  SetOnTop(&w, false);
  EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(w.isVisible());
}

}  // namespace
}  // namespace player_testing
