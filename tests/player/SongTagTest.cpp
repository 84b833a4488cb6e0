// The header texts and displays, the tag record and the cover lookup of the current song.
#include "TagFixture.h"
#include "player/modCommon.h"

using player::Redaze;

namespace player_testing {
namespace {

struct HeaderCase {
  const char* name;
  QByteArray head;
  const char* bitRate;
  const char* sampleRate;
  const char* mode;
  int bitRateDisplay;
  int sampleRateDisplay;
};

class HeaderTexts : public TagTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderTexts, ComeFromTheFilesThirdAndFourthBytes) {
  const HeaderCase& c = GetParam();
  Redaze& r = ready();
  r.SongPath = song("a.mp3", c.head, 1000);
  r.GetMP3Info();
  EXPECT_EQ(r.caption(10), c.bitRate);
  EXPECT_EQ(r.caption(11), c.sampleRate);
  EXPECT_EQ(r.caption(12), c.mode);
  EXPECT_EQ(face().dd[4].toDouble(), c.bitRateDisplay);
  EXPECT_EQ(face().dd[5].toDouble(), c.sampleRateDisplay);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, HeaderTexts,
    ::testing::Values(HeaderCase{"Mpeg1Layer3", QByteArray("\xFF\xFB\x90\x44", 4), "128", "44", "stereo", 128, 44},
                      HeaderCase{"IndexFifteen", QByteArray("\xFF\xFB\xFC\x80", 4), "", "??", "dualch", 0, 0},
                      HeaderCase{"IndexZero", QByteArray("\xFF\xFB\x04\xC0", 4), "144", "48", "mono", 144, 48},
                      HeaderCase{"IndexOne", QByteArray("\xFF\xFB\x18\x00", 4), "16", "32", "stereo", 16, 32},
                      // A leading ID3v2 block is not skipped: its version bytes are read.
                      HeaderCase{"Id3v2Block", QByteArray("ID3\x03", 4), "48", "44", "stereo", 48, 44}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TagTest, AShortFileIsNotReadAndAFileOfTheTailsSizeIs) {
  Redaze& r = ready();
  const QByteArray head("\xFF\xFB\x90\x44", 4);
  r.SongPath = song("short.mp3", head, 255);
  r.GetMP3Info();
  EXPECT_EQ(r.caption(10), "");
  EXPECT_EQ(r.SongTag.Genre, QString(QChar(80)));
  EXPECT_EQ(r.SongTag.Track, " ");
  EXPECT_EQ(r.SongTag.Title, QString(30, ' '));

  r.SongPath = song("full.mp3", head, 256, tagBlock("T", "A", "B"));
  r.GetMP3Info();
  EXPECT_EQ(r.caption(10), "128");
  EXPECT_EQ(r.SongTag.Title, QString("T").leftJustified(30));
}

TEST_F(TagTest, AMissingSongLeavesTheRecordReset) {
  Redaze& r = ready();
  r.SongTag.Title = "stale";
  r.SongPath = testing_support::inProgramFolder("gone.mp3");
  r.GetMP3Info();
  EXPECT_EQ(r.SongTag.Title, QString(30, ' '));
  EXPECT_EQ(r.SongTag.Genre, QString(QChar(80)));
}

TEST_F(TagTest, TheStandardTagFillsEveryFieldAtItsWidth) {
  Redaze& r = ready();
  r.SongPath = song("t.mp3", "\xFF\xFB\x90\x44", 4000,
                    tagBlock("Song title", "Some Artist", "An Album", "2001", "comment text", 7, 79));
  r.GetMP3Info();
  EXPECT_EQ(r.SongTag.Title, QString("Song title").leftJustified(30));
  EXPECT_EQ(r.SongTag.Artist, QString("Some Artist").leftJustified(30));
  EXPECT_EQ(r.SongTag.Album, QString("An Album").leftJustified(30));
  EXPECT_EQ(r.SongTag.Year, "2001");
  EXPECT_EQ(r.SongTag.Comment, QString("comment text").leftJustified(29));
  EXPECT_EQ(r.SongTag.Track, QString(QChar(7)));
  EXPECT_EQ(r.SongTag.Genre, QString(QChar(79)));
}

TEST_F(TagTest, TheFirstTagLettersInTheTailPlaceTheFields) {
  Redaze& r = ready();
  // "tAg" in the audio before the real tag moves every field to it.
  QByteArray tail = "tAg" + QByteArray(10, 'z') + tagBlock("Real", "Artist", "Album");
  r.SongPath = song("stray.mp3", "\xFF\xFB\x90\x44", 2000, tail);
  r.GetMP3Info();
  EXPECT_EQ(r.SongTag.Title, (QString(10, 'z') + "TAGReal").leftJustified(30, ' ').left(30));

  // A title that itself holds the letters is still read from the real header.
  r.SongPath = song("title.mp3", "\xFF\xFB\x90\x44", 2000, tagBlock("tag line", "X", "Y"));
  r.GetMP3Info();
  EXPECT_EQ(r.SongTag.Title, QString("tag line").leftJustified(30));
  EXPECT_EQ(r.SongTag.Artist, QString("X").leftJustified(30));
}

TEST_F(TagTest, NoTagKeepsTheResetRecordButShowsTheHeader) {
  Redaze& r = ready();
  r.SongPath = song("plain.mp3", "\xFF\xFB\x90\x44", 2000);
  r.GetMP3Info();
  EXPECT_EQ(r.caption(10), "128");
  EXPECT_EQ(r.SongTag.Title, QString(30, ' '));
  EXPECT_EQ(r.SongTag.Genre, QString(QChar(80)));
}

// The cover lookup, by the pictures beside the song.
struct CoverCase {
  const char* name;
  QStringList pictures;  // beside the song
  QString plCover;       // the list's cover, a file made in the program folder
  bool placeholder;      // "nocover.bmp" in the program folder
  QString expected;      // file name shown, empty: the box is cleared
};

class TagCover : public TagTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(TagCover, PicksByArtistAndAlbumThenTheFallBacks) {
  const CoverCase& c = GetParam();
  Redaze& r = ready();
  for (const QString& p : c.pictures) makeFile("songs/" + p);
  if (!c.plCover.isEmpty()) r.PLCover = makeFile(c.plCover);
  if (c.placeholder) makeFile("nocover.bmp");
  r.LastCover = "something else";
  r.LoadTagCover(testing_support::inProgramFolder("songs"), "Abc" + QString(27, ' '), "Xyz" + QString(27, ' '));
  if (c.expected.isEmpty()) {
    EXPECT_TRUE(face().shown.isEmpty());
    EXPECT_EQ(face().clears, 1);
    EXPECT_EQ(r.LastCover, "");
  } else {
    ASSERT_EQ(face().shown.size(), 1);
    EXPECT_EQ(QFileInfo(face().shown[0]).fileName(), c.expected);
    EXPECT_EQ(r.LastCover, face().shown[0]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, TagCover,
    ::testing::Values(CoverCase{"SpacedDashFirst", {"Abc - Xyz.jpg", "Abc-Xyz.bmp", "Xyz.bmp"}, "", false,
                                "Abc - Xyz.jpg"},
                      CoverCase{"DashBeforeAlbum", {"Abc-Xyz.gif", "Xyz.bmp"}, "", false, "Abc-Xyz.gif"},
                      CoverCase{"LastExtensionWins", {"Xyz.bmp", "Xyz.jpg"}, "", false, "Xyz.jpg"},
                      CoverCase{"ListCover", {}, "list.jpg", true, "list.jpg"},
                      CoverCase{"Placeholder", {"Other.bmp"}, "", true, "nocover.bmp"},
                      CoverCase{"Nothing", {}, "", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TagTest, LoadCoverCachesOnePathAndKeepsTheBoxForUnusableFiles) {
  Redaze& r = ready();
  const QString pic = makeFile("c.jpg");
  r.LoadCover(pic);
  r.LoadCover(pic);
  EXPECT_EQ(face().shown.size(), 1);
  EXPECT_EQ(r.LastCover, pic);

  // No picture extension, or a picture that cannot be read: nothing changes.
  r.LoadCover(makeFile("notes.txt"));
  face().unreadable << makeFile("broken.bmp");
  r.LoadCover(testing_support::inProgramFolder("broken.bmp"));
  EXPECT_EQ(r.LastCover, pic);
  EXPECT_EQ(face().clears, 0);

  // A base name finds its picture; a dot in a folder name makes the path taken as it is.
  makeFile("base.gif");
  r.LoadCover(testing_support::inProgramFolder("base"));
  EXPECT_EQ(r.LastCover, testing_support::inProgramFolder("base.gif"));
  makeFile("dir.v2/cover.bmp");
  r.LoadCover(testing_support::inProgramFolder("dir.v2/cover"));
  EXPECT_EQ(face().clears, 1);
  EXPECT_EQ(r.LastCover, "");
}

TEST_F(TagTest, SelectCoverLoadsTheChosenPictureAndACancelChangesNothing) {
  Redaze& r = ready();
  const QString pic = makeFile("chosen.bmp");
  auto& dialog = *testing_support::fakes().fileDialog;
  dialog.answers.push_back(platform::FileAnswer{{pic}, 0});
  r.SelectCover();
  ASSERT_EQ(dialog.requests.size(), 1u);
  EXPECT_EQ(dialog.requests[0].title, "Select Cover");
  EXPECT_FALSE(dialog.requests[0].save);
  EXPECT_EQ(r.LastCover, pic);

  dialog.answers.push_back(std::nullopt);
  r.SelectCover();
  EXPECT_EQ(r.LastCover, pic);
  EXPECT_EQ(face().clears, 0);
  EXPECT_EQ(r.PLCover, "");
}

}  // namespace
}  // namespace player_testing
