// The header texts and displays, the tag record and the cover lookup of the current song.
#include "TagFixture.h"
#include "platform/Mp3Fixtures.h"
#include "player/Covers.h"
#include "player/modCommon.h"

using player::Redaze;

namespace player_testing {
namespace {

// Four MPEG-1 layer III frames of 128 kbit/s at 44.1 kHz.
const QByteArray kAudio = mpegFrames(QByteArray("\xFF\xFB\x90\x44", 4), 4);

struct HeaderCase {
  const char* name;
  QByteArray head;  // what stands before the frames
  QByteArray frame; // the header of every frame; empty: no frames at all
  const char* bitRate;
  const char* sampleRate;
  const char* mode;
  double bitRateDisplay;
  double sampleRateDisplay;
  bool stereo;
};

class HeaderTexts : public TagTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderTexts, ComeFromTheFirstRealFrameByItsVersionsTables) {
  const HeaderCase& c = GetParam();
  Redaze& r = ready();
  r.SongPath = song("a.mp3", c.head + mpegFrames(c.frame, 4), 2000);
  r.GetMP3Info();
  EXPECT_EQ(r.caption(10), c.bitRate);
  EXPECT_EQ(r.caption(11), c.sampleRate);
  EXPECT_EQ(r.caption(12), c.mode);
  EXPECT_EQ(face().dd[4].toDouble(), c.bitRateDisplay);
  EXPECT_EQ(face().dd[5].toDouble(), c.sampleRateDisplay);
  EXPECT_EQ(r.Stereo, c.stereo);
}

const QByteArray kId3v2 = QByteArray("ID3\x03\x00\x00\x00\x00\x01\x00", 10) + QByteArray(128, '\0');

INSTANTIATE_TEST_SUITE_P(
    Frames, HeaderTexts,
    ::testing::Values(
        HeaderCase{"Mpeg1JointStereo", {}, QByteArray("\xFF\xFB\x90\x44", 4), "128", "44.1", "stereo", 128, 44.1,
                   true},
        HeaderCase{"Mpeg1Mono", {}, QByteArray("\xFF\xFB\x14\xC0", 4), "32", "48", "mono", 32, 48, false},
        HeaderCase{"Mpeg2", {}, QByteArray("\xFF\xF3\x80\x00", 4), "64", "22.05", "stereo", 64, 22.05, true},
        HeaderCase{"Mpeg25Dual", {}, QByteArray("\xFF\xE3\x48\x80", 4), "32", "8", "dualch", 32, 8, true},
        HeaderCase{"Layer2", {}, QByteArray("\xFF\xFD\xA0\x00", 4), "192", "44.1", "stereo", 192, 44.1, true},
        // An ID3v2 block is passed over by its size; its version bytes are not a header.
        HeaderCase{"Id3v2Block", kId3v2, QByteArray("\xFF\xFB\x90\x44", 4), "128", "44.1", "stereo", 128, 44.1,
                   true},
        HeaderCase{"NoFrame", kId3v2, {}, "", "", "", 0, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TagTest, AShortFileIsNotReadAndAFileOfTheTailsSizeIs) {
  Redaze& r = ready();
  const QByteArray audio = mpegFrames(QByteArray("\xFF\xFB\x10\x44", 4), 2);  // 32 kbit/s, 104 bytes a frame
  r.SongPath = song("short.mp3", audio, 255);
  r.GetMP3Info();
  EXPECT_EQ(r.caption(10), "");
  EXPECT_EQ(r.SongTag.Genre, QString(QChar(80)));
  EXPECT_EQ(r.SongTag.Track, "");
  EXPECT_EQ(r.SongTag.Title, QString(30, ' '));

  r.SongPath = song("full.mp3", audio, 256, tagBlock("T", "A", "B"));
  r.GetMP3Info();
  EXPECT_EQ(r.caption(10), "32");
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
  r.SongPath =
      song("t.mp3", kAudio, 4000, tagBlock("Song title", "Some Artist", "An Album", "2001", "comment text", 7, 79));
  r.GetMP3Info();
  EXPECT_EQ(r.SongTag.Title, QString("Song title").leftJustified(30));
  EXPECT_EQ(r.SongTag.Artist, QString("Some Artist").leftJustified(30));
  EXPECT_EQ(r.SongTag.Album, QString("An Album").leftJustified(30));
  EXPECT_EQ(r.SongTag.Year, "2001");
  EXPECT_EQ(r.SongTag.Comment, QString("comment text").leftJustified(30));
  EXPECT_EQ(r.SongTag.Track, QString(QChar(7)));
  EXPECT_EQ(r.SongTag.Genre, QString(QChar(79)));
}

TEST_F(TagTest, OnlyTheLast128BytesAreTheTagAndItsTextsEndAtTheFirstZero) {
  Redaze& r = ready();
  // "tAg" in the audio before the real tag, and "TAG" inside an APEv2 footer before
  // it, change nothing.
  const QByteArray tail =
      "tAg" + QByteArray(10, 'z') + "APETAGEX" + QByteArray(24, '\0') + tagBlock("Real", "Artist", "Album");
  r.SongPath = song("stray.mp3", kAudio, 2000, tail);
  r.GetMP3Info();
  EXPECT_EQ(r.SongTag.Title, QString("Real").leftJustified(30));
  EXPECT_EQ(r.SongTag.Artist, QString("Artist").leftJustified(30));

  // Fields padded with zero bytes, as most taggers write them, hold their text only.
  QByteArray zeros = tagBlock("Song", "Band", "Record", "1990", "Note", 3, 17);
  for (int at : {3 + 4, 33 + 4, 63 + 6, 97 + 4}) zeros.replace(at, 1, QByteArray(1, '\0'));
  zeros.replace(97 + 5, 5, QByteArray(5, '\0'));
  r.SongPath = song("zeros.mp3", kAudio, 2000, zeros);
  r.GetMP3Info();
  EXPECT_EQ(r.SongTag.Title, QString("Song").leftJustified(30));
  EXPECT_EQ(r.SongTag.Album, QString("Record").leftJustified(30));
  EXPECT_EQ(r.SongTag.Comment, QString("Note").leftJustified(30));
  EXPECT_FALSE(r.SongTag.Title.contains(QChar(0)));

  // Letters "tag" anywhere but at the start of the last 128 bytes are no tag.
  r.SongPath = song("none.mp3", kAudio, 2000, "TAG" + QByteArray(200, 'q'));
  r.GetMP3Info();
  EXPECT_EQ(r.SongTag.Title, QString(30, ' '));
  EXPECT_EQ(r.SongTag.Genre, QString(QChar(80)));
}

TEST_F(TagTest, NoTagKeepsTheResetRecordButShowsTheHeader) {
  Redaze& r = ready();
  r.SongPath = song("plain.mp3", kAudio, 2000);
  r.GetMP3Info();
  EXPECT_EQ(r.caption(10), "128");
  EXPECT_EQ(r.SongTag.Title, QString(30, ' '));
  EXPECT_EQ(r.SongTag.Genre, QString(QChar(80)));
}

// Files as the lame command makes them, against what it was told.
struct LameCase {
  const char* name;
  QStringList options;
  int channels;
  const char* bitRate;  // nullptr: a variable rate, checked against the file's size
  const char* sampleRate;
  const char* mode;
  bool stereo;
};

class LameSongs : public TagTest, public ::testing::WithParamInterface<LameCase> {};

TEST_P(LameSongs, ShowTheirTrueRatesModeAndLength) {
  const LameCase& c = GetParam();
  constexpr double kSeconds = 8;
  const QString mp3 = testing_support::inProgramFolder("lame.mp3");
  ASSERT_TRUE(mp3_fixtures::lameMp3(mp3, c.options, kSeconds, 44100, c.channels));
  Redaze& r = ready();
  r.AddName = r.AddPath = mp3;
  r.AddTitle = "lame";
  r.PlAdd();
  media().durations[mp3] = kSeconds;
  r.TNum = 1;
  r.PlayIt();
  ASSERT_TRUE(r.Playing);
  if (c.bitRate) {
    EXPECT_EQ(r.caption(10), c.bitRate);
  } else {
    const double average = QFileInfo(mp3).size() * 8 / kSeconds / 1000;
    EXPECT_NEAR(r.caption(10).toDouble(), average, 0.05 * average);
  }
  EXPECT_EQ(r.caption(11), c.sampleRate);
  EXPECT_EQ(r.caption(12), c.mode);
  EXPECT_EQ(r.Stereo, c.stereo);
  EXPECT_EQ(r.caption(13), "0:08");
  if (c.options.contains("--tt")) {
    EXPECT_EQ(player::TrimBlanks(r.SongTag.Title), "Title");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lame, LameSongs,
    ::testing::Values(LameCase{"TaggedCbr", {"-b", "128", "--tt", "Title"}, 2, "128", "44.1", "stereo", true},
                      LameCase{"Mpeg2", {"--resample", "22.05", "-b", "64"}, 2, "64", "22.05", "stereo", true},
                      LameCase{"Mpeg25", {"--resample", "11.025", "-b", "32"}, 2, "32", "11.025", "stereo", true},
                      LameCase{"Vbr", {"-V", "4"}, 2, nullptr, "44.1", "stereo", true},
                      LameCase{"TaggedMono", {"-m", "m", "-b", "96", "--tt", "Title"}, 1, "96", "44.1", "mono", false},
                      LameCase{"DualChannel", {"-m", "d", "-b", "192"}, 2, "192", "44.1", "dualch", true}),
    [](const auto& info) { return std::string(info.param.name); });

// lame pads its tag's fields with zero bytes; the cover is found by the texts alone.
TEST_F(TagTest, TheCoverOfALameTaggedSongIsFoundByItsArtistAndAlbum) {
  const QString mp3 = testing_support::inProgramFolder("songs/song.mp3");
  QDir().mkpath(QFileInfo(mp3).absolutePath());
  ASSERT_TRUE(mp3_fixtures::lameMp3(mp3, {"-b", "64", "--ta", "Abc", "--tl", "Xyz"}, 1));
  const QString cover = makeFile("songs/Abc - Xyz.jpg");
  Redaze& r = ready();
  r.cfg.UseTagCover = 1;
  r.AddName = r.AddPath = mp3;
  r.AddTitle = "song";
  r.PlAdd();
  r.TNum = 1;
  r.PlayIt();
  EXPECT_EQ(player::TrimBlanks(r.SongTag.Artist), "Abc");
  EXPECT_EQ(face().shown, QStringList{cover});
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
