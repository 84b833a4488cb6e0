// The playlist's list files and the header and tag reading that starts an MPEG entry.
#include "PlayerFixture.h"
#include "TagFixture.h"
#include "platform/Text.h"
#include "support/FileSizeLimit.h"
#include "support/SpecialFiles.h"

#include <QDir>
#include <QUrl>

using testing_support::FileSizeLimit;

using player::Redaze;

namespace player_testing {
namespace {

// Adds nothing to PlayerTest but the suite's name. Within a case both the playlist and the
// recorded message box calls grow from step to step, so the order of the checks matters: a count
// of calls holds for everything done before it.
class PlaylistFiles : public PlayerTest {};

TEST_F(PlaylistFiles, ListEntriesResolveAgainstTheListsFolder) {
  Redaze& r = loaded();
  // The entries cover a full path, a relative one in a subfolder, one with blanks around it, a
  // header that is not on the first line, an empty line and a picture.
  const QString m3u = makeFile("lists/mix.m3u", "/music/a.mp3\r\nsub/c_d.mp3\r\n  e.wav  \r\n#EXTM3U\r\n\r\nx.jpg\r\n");
  r.PlRead(m3u);
  const QString f = testing_support::inProgramFolder("lists/");
  // The header and the empty line are no entries.
  EXPECT_EQ(r.PlPath.items(), QStringList({"/music/a.mp3", f + "sub/c_d.mp3", f + "e.wav", f + "x.jpg"}));
  // Names come from the file name without folder and suffix: the underscore of "c_d" turns into a
  // blank, and a picture is marked as such.
  EXPECT_EQ(r.PlNames.items(), QStringList({"a", "c d", "e", "x (picture)"}));
  EXPECT_EQ(r.caption(14), "mix");
  // The count is shown with a blank in front of the number.
  EXPECT_EQ(r.caption(16), " 4");
}

TEST_F(PlaylistFiles, AListThatIsAFifoADeviceOrAFolderAddsNothing) {
  Redaze& r = loaded();
  // Opening a fifo that has no writer blocks, and a device of endless zeros has no end to read to,
  // so a reader that treats these as plain files would hang here instead of failing an
  // expectation.
  const QString fifo = testing_support::inProgramFolder("fifo.m3u");
  ASSERT_TRUE(testing_support::makeSpecialFile(fifo, testing_support::SpecialFile::Fifo));
  const QString zero = testing_support::inProgramFolder("zero.m3u");
  ASSERT_TRUE(testing_support::makeSpecialFile(zero, testing_support::SpecialFile::LinkToZero));
  const QString folder = testing_support::inProgramFolder("folder.pls");
  ASSERT_TRUE(QDir().mkpath(folder));
  for (const QString& list : {fifo, zero, folder}) {
    r.PlRead(list);
    // The list is not cleared between the three reads, so an entry added by one of them would also
    // show in the next checks.
    EXPECT_EQ(r.PlPath.ListCount(), 0) << list.toStdString();
  }
  // Lists with lone CR line ends hold one entry a line.
  r.PlRead(makeFile("cr.m3u", "/a.mp3\r/b.mp3\r"));
  EXPECT_EQ(r.PlPath.items(), QStringList({"/a.mp3", "/b.mp3"}));
}

TEST_F(PlaylistFiles, PlsTakesTheFileLinesOnly) {
  Redaze& r = loaded();
  const QString pls =
      makeFile("lists/radio.pls", "[playlist]\r\nFile1=/x.mp3\r\nTitle1=X\r\nfile2=/y.mp3\r\nFile3= /z.mp3\r\nNumberOfEntries=3\r\n");
  r.PlRead(pls);
  // The key is matched without regard to case ("file2"). The blank after "File3=" is kept, so that
  // entry does not start with a slash and is resolved as a relative path: the list's folder
  // followed by " /z.mp3".
  EXPECT_EQ(r.PlPath.items(), QStringList({"/x.mp3", testing_support::inProgramFolder("lists/") + " /z.mp3"}));
}

TEST_F(PlaylistFiles, WritingMakesPathsUnderTheListsFolderRelative) {
  Redaze& r = loaded();
  const QString f = testing_support::inProgramFolder("lists/");
  // Six paths go in and four lines come out: the empty path and the one with "**" are left out.
  // The folder prefix is compared with case, so the upper-case path is not under the list's folder
  // and stays whole.
  for (const QString& p : {f + "a.mp3", f + "deeper/b.mp3", QString("/elsewhere/c.mp3"), QString(""),
                           f.toUpper() + "d.mp3", QString("/odd/**/e.mp3")}) {
    // PlNames and PlPath run in parallel, one name for each path, so both get an entry.
    r.PlNames.AddItem("t");
    r.PlPath.AddItem(p);
  }
  // This file's content is of no interest; making it creates the "lists" folder that WritePL
  // writes into.
  makeFile("lists/keep");
  r.WritePL(f + "new.m3u");
  EXPECT_EQ(platform::readTextFile(f + "new.m3u").value_or("?"),
            "a.mp3\r\ndeeper/b.mp3\r\n/elsewhere/c.mp3\r\n" + f.toUpper() + "d.mp3\r\n");
  // Checked before the failing write below, since calls add up: leaving out the two paths raised
  // no message.
  EXPECT_TRUE(testing_support::fakes().messageBox->calls.empty());

  // New files cannot be made under /proc, not even by root, so this write fails whoever runs the
  // tests.
  r.WritePL("/proc/no/such/list.m3u");
  ASSERT_EQ(testing_support::fakes().messageBox->calls.size(), 1u);
  EXPECT_EQ(testing_support::fakes().messageBox->calls[0].prompt, "Unable to write Playlist! Is the file read-only?");
}

// Names a plain list line cannot hold come back as the same files after a save and a read.
TEST_F(PlaylistFiles, AwkwardNamesReadBackAsTheSameFiles) {
  Redaze& r = loaded();
  const QString f = testing_support::inProgramFolder("lists/");
  // Each name would be lost or changed as a plain relative line: "#" starts a comment, blanks at
  // the ends are trimmed, "file:" looks like a URL, and "%20" must stay three characters and not
  // become a blank. A full path hides a leading "#" or blank behind the folder, but a blank at the
  // end needs a file URL.
  const QStringList kept = {f + "#1 Hit.mp3",        f + " lead blank.mp3", f + "trail blank.mp3 ",
                            f + "AC\\DC.mp3",       "/music/#x/ y.mp3 ", f + "sub/plain.mp3",
                            f + "file:odd.mp3",      "/a%20b/c.mp3",        f + "\xc3\xa9t\xc3\xa9.mp3"};
  for (const QString& p : kept) {
    r.PlNames.AddItem("t");
    r.PlPath.AddItem(p);
  }
  // Added after the loop and not part of kept, because this entry is expected to be missing when
  // the list is read back.
  r.PlNames.AddItem("t");
  r.PlPath.AddItem(f + "two\nlines.mp3");
  makeFile("lists/keep");
  r.WritePL(f + "awkward.m3u");
  const QString text = platform::readTextFile(f + "awkward.m3u").value_or("?");
  // Full paths where those read back, file URLs where not even they do.
  EXPECT_TRUE(text.startsWith(f + "#1 Hit.mp3\r\n" + f + " lead blank.mp3\r\nfile://")) << text.toStdString();
  EXPECT_TRUE(text.contains("\r\nsub/plain.mp3\r\n")) << text.toStdString();

  ASSERT_EQ(testing_support::fakes().messageBox->calls.size(), 1u);
  // The message shows the name with a blank in place of its line break. The other entries are
  // still written, as the read below proves.
  EXPECT_EQ(testing_support::fakes().messageBox->calls[0].prompt,
            "A playlist line cannot hold a file name with a line break. Not written to the playlist:\r" + f +
                "two lines.mp3");

  // PlRead appends to the playlist, so without this the old entries would stand before the ones
  // read back.
  r.PlClear();
  r.PlRead(f + "awkward.m3u");
  EXPECT_EQ(r.PlPath.items(), kept);
  EXPECT_EQ(r.PlNames.items()[0], "#1 Hit");
}

// A file URL with the host "localhost" names a file of this machine, as one with no host
// does; the list written back holds the plain paths.
TEST_F(PlaylistFiles, LocalhostFileUrlsNameLocalFiles) {
  Redaze& r = loaded();
  const QString song = makeFile("music/my song.mp3", "x");
  const QString f = testing_support::inProgramFolder("lists/");
  // Full encoding turns the blank in "my song.mp3" into %20, so each case also proves that the
  // entry is decoded.
  const QString url = QUrl::fromLocalFile(song).toString(QUrl::FullyEncoded);
  ASSERT_TRUE(url.startsWith("file:///"));
  const QString tail = url.mid(7);  // "/...": the path after the empty host
  // One list entry and the path it must give, both in the playlist and in the list saved
  // afterwards.
  struct Case {
    const char* what;
    QString entry, path;
  };
  const Case cases[] = {{"no host", url, song},
                        {"localhost", "file://localhost" + tail, song},
                        {"upper-case host", "FILE://LocalHost" + tail, song},
                        {"other host", "file://nas" + tail, "//nas" + song}};
  for (const char* ext : {"m3u", "pls"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(ext) + ": " + c.what);
      r.PlClear();
      const QString list = f + "urls." + ext;
      const QString line = QString(ext) == QLatin1String("pls") ? "[playlist]\r\nFile1=" + c.entry : c.entry;
      makeFile("lists/urls." + QString(ext), (line + "\r\n").toUtf8());
      r.PlRead(list);
      EXPECT_EQ(r.PlPath.items(), QStringList{c.path});
      r.WritePL(f + "saved.m3u");
      // The song lies in "music" and the list in "lists", so no path can be made relative and the
      // line holds it in full.
      EXPECT_EQ(platform::readTextFile(f + "saved.m3u").value_or("?"), c.path + "\r\n");
    }
  }
}

TEST_F(PlaylistFiles, AFullDiskKeepsTheOldListAndSaysSo) {
  Redaze& r = loaded();
  const QString list = makeFile("lists/old.m3u", "keep.mp3\r\n");
  // A hundred lines of 19 or 20 bytes make nearly 2000 bytes, far over the limit of 64 set below,
  // so the write breaks off partway.
  for (int i = 0; i < 100; ++i) {
    r.PlNames.AddItem("t");
    r.PlPath.AddItem("/music/song " + QString::number(i) + ".mp3");
  }
  {
    // The limit lives in a block of its own, so that it is lifted before the checks read the
    // files.
    FileSizeLimit full(64);
    r.WritePL(list);
  }
  EXPECT_EQ(platform::readTextFile(list).value_or("?"), "keep.mp3\r\n");
  ASSERT_EQ(testing_support::fakes().messageBox->calls.size(), 1u);
  EXPECT_EQ(testing_support::fakes().messageBox->calls[0].prompt, "Unable to write Playlist! Is the file read-only?");
  // Hidden files are listed too: a half-written file left beside the list under another name would
  // fail here.
  EXPECT_EQ(QDir(QFileInfo(list).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.m3u"});
}

// The arguments are first joined with blanks and then resolved once as a single path. So {"my",
// "song.mp3"} gives "/w/my song.mp3" without a doubled slash, and a joined text that starts with
// "/" is left as it is. No arguments give an empty text, not the folder.
TEST(CommandLine, ARelativePathMeansTheStartFolder) {
  EXPECT_EQ(player::CommandLineOf({"music/e1.mp3"}, "/home/ann"), "/home/ann/music/e1.mp3");
  EXPECT_EQ(player::CommandLineOf({"/abs/a", "b.mp3"}, "/home/ann"), "/abs/a b.mp3");
  EXPECT_EQ(player::CommandLineOf({"my", "song.mp3"}, "/w/"), "/w/my song.mp3");
  EXPECT_EQ(player::CommandLineOf({}, "/w"), "");
}

// One file to read and the three texts it must give. The size is a minimum: a head shorter than it
// is filled up with zero bytes, a longer one stays whole.
struct HeaderCase {
  const char* name;
  QByteArray head;
  int size;
  const char* bitRate;
  const char* sampleRate;
  const char* mode;
};

class Mp3Header : public PlayerTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(Mp3Header, FillsTheRateAndModeFields) {
  const HeaderCase& c = GetParam();
  Redaze& r = loaded();
  QByteArray bytes = c.head;
  bytes.append(QByteArray(std::max<qsizetype>(0, c.size - bytes.size()), '\0'));
  r.SongPath = makeFile("h.mp3", bytes);
  // "old" tells two outcomes apart: a caption that was emptied from one that was never touched.
  for (int f : {10, 11, 12}) r.setCaption(f, "old");
  r.GetMP3Info();
  EXPECT_EQ(r.caption(10), c.bitRate);
  EXPECT_EQ(r.caption(11), c.sampleRate);
  EXPECT_EQ(r.caption(12), c.mode);
}

// Id3v2First puts a 10-byte tag header and 32 bytes of tag before the frames, so the first one
// starts at offset 42. NoFrame has the same four bytes as Plain with nothing but zeros after them,
// which does not count as a frame. TooShort, at 255 bytes, leaves the captions alone.
INSTANTIATE_TEST_SUITE_P(
    Headers, Mp3Header,
    ::testing::Values(
        HeaderCase{"Plain", mpegFrames(QByteArray::fromHex("FFFB9044"), 2), 256, "128", "44.1", "stereo"},
        HeaderCase{"Mono48", mpegFrames(QByteArray::fromHex("FFFB14C0"), 4), 300, "32", "48", "mono"},
        HeaderCase{"Dual", mpegFrames(QByteArray::fromHex("FFFBE080"), 2), 300, "320", "44.1", "dualch"},
        HeaderCase{"Id3v2First",
                   QByteArray("ID3\x03\x00\x00\x00\x00\x00\x20", 10) + QByteArray(32, 'i') +
                       mpegFrames(QByteArray::fromHex("FFF38000"), 2),
                   400, "64", "22.05", "stereo"},
        // No frame at all: the texts are emptied.
        HeaderCase{"NoFrame", QByteArray::fromHex("FFFB9044"), 400, "", "", ""},
        HeaderCase{"TooShort", QByteArray::fromHex("FFFB9044"), 255, "old", "old", "old"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlaylistFiles, TheTagIsReadFromTheLast128Bytes) {
  Redaze& r = loaded();
  QByteArray bytes(400, '\0');
  QByteArray tag = "TAG";
  // The pieces add up to the 128 bytes of the tag: 3 + 3 * 30 + 4 + 28 + 1 + 1 + 1.
  tag += QByteArray("Title").leftJustified(30, ' ');
  tag += QByteArray("Artist").leftJustified(30, ' ');
  tag += QByteArray("Album").leftJustified(30, ' ');
  tag += "1999";
  tag += QByteArray("Comment").leftJustified(28, ' ');
  // In this tag layout a zero byte after a 28-byte comment says that the next byte is the track
  // number.
  tag += '\0';
  tag += char(7);
  tag += char(17);
  bytes.replace(400 - 128, 128, tag);
  r.SongPath = makeFile("t.mp3", bytes);
  r.GetMP3Info();
  // The fields keep their padding, so whoever shows or compares them has to trim. Track and genre
  // arrive as one character whose code is the number.
  EXPECT_EQ(r.SongTag.Title, QString("Title").leftJustified(30));
  EXPECT_EQ(r.SongTag.Artist.trimmed(), "Artist");
  EXPECT_EQ(r.SongTag.Year, "1999");
  EXPECT_EQ(r.SongTag.Track, QString(QChar(7)));
  EXPECT_EQ(r.SongTag.Genre, QString(QChar(17)));

  // Sound data that happens to hold the letters moves nothing.
  bytes.replace(400 - 200, 3, "tAg");
  // The letters stand at offset 200 and the tag at 272, so a search from the front that ignores
  // case would take the wrong place.
  r.SongPath = makeFile("t2.mp3", bytes);
  r.GetMP3Info();
  EXPECT_EQ(r.SongTag.Title, QString("Title").leftJustified(30));

  // A file of 100 bytes cannot hold a tag. The fields must then go back to blanks and the default
  // genre instead of keeping the previous song's values.
  r.SongPath = makeFile("short.mp3", QByteArray(100, 'x'));
  r.GetMP3Info();
  EXPECT_EQ(r.SongTag.Title, QString(30, ' '));
  EXPECT_EQ(r.SongTag.Genre, QString(QChar(80)));
}

TEST_F(PlaylistFiles, TheTagCoverPrefersArtistAndAlbumThenTheListsCoverThenThePlaceholder) {
  Redaze& r = loaded();
  QImage img(2, 2, QImage::Format_RGB32);
  img.fill(Qt::green);
  const QString dir = testing_support::inProgramFolder("songs/");
  QDir().mkpath(dir);
  for (const char* name : {"Abc - Xyz.jpg", "Xyz.bmp", "Abc-Xyz.gif"}) ASSERT_TRUE(img.save(dir + name, "BMP"));  // the reader goes by content
  // The names arrive as the tag holds them, padded to 30 characters, and must be trimmed before
  // file names are built from them.
  r.LoadTagCover(dir, QString("Abc").leftJustified(30), QString("Xyz").leftJustified(30));
  EXPECT_EQ(r.LastCover, dir + "Abc - Xyz.jpg");

  QFile::remove(dir + "Abc - Xyz.jpg");
  r.LoadTagCover(dir, "Abc", "Xyz");
  // With the first file gone, "Abc-Xyz.gif" wins over "Xyz.bmp", which is also there: artist and
  // album together, in either spelling, go before the album alone.
  EXPECT_EQ(r.LastCover, dir + "Abc-Xyz.gif");

  const QString listCover = testing_support::inProgramFolder("list.bmp");
  ASSERT_TRUE(img.save(listCover));
  r.PLCover = listCover;
  r.LoadTagCover(dir, "Nobody", "Nothing");
  EXPECT_EQ(r.LastCover, listCover);

  r.PLCover.clear();
  r.LoadTagCover(dir, "Nobody", "Nothing");  // no placeholder beside the program
  // LastCover is emptied, so the cover of the earlier call does not stay.
  EXPECT_EQ(r.LastCover, "");
}

}  // namespace
}  // namespace player_testing
