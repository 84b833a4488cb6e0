// The track-info window: showing the player's tag, following the player, and writing
// the tag into the file, also while the file plays.
#include "TagFixture.h"
#include "platform/Mp3Fixtures.h"
#include "platform/TagFiles.h"
#include "platform/mp3info/Id3v1.h"
#include "player/PlaybackText.h"
#include "player/frmInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using player::frmInfo;
using player::Redaze;

namespace player_testing {
namespace {

// The four header bytes that start every song built in these tests; mpegFrames returns nothing for
// a header of any other length.
const QByteArray kHead("\xFF\xFB\x90\x44", 4);

class TrackInfo : public TagTest {
 protected:
  static frmInfo& info() { return platform::form<frmInfo>(); }
  // The player's song set to path, its header and tag read, and the window open.
  static frmInfo& openOn(const QString& path) {
    // GetMP3Info reads the file named by SongPath, and the window shows the player's record rather
    // than reading the file itself, so the path and the record must both be set before
    // ShowTrackInfo.
    Redaze& r = ready();
    r.SongPath = path;
    r.GetMP3Info();
    r.ShowTrackInfo();
    return info();
  }
  // A reference to the live list, which grows as the test runs, so index 0 is the first message
  // box of the test and not the latest one.
  static std::vector<testing_support::MessageCall>& messages() { return testing_support::fakes().messageBox->calls; }
  // Checking the box enables Save and stops the window from following the player, so tests call
  // this before they change a box or save.
  static void edit(frmInfo& f) { f.cbEdit->setChecked(true); }
  // A tagged song of 5000 bytes, the only entry of the list, played for ten seconds.
  static QString playedSong(const QString& name) {
    // ready() also clears what the face recorded. The song goes through PlAdd, so PlayIt starts it
    // from the list; advance counts milliseconds, which puts the position near 10 seconds at the
    // normal rate.
    Redaze& r = ready();
    const QString path = song(name, kHead, 5000, tagBlock("Old", "", ""));
    r.AddName = r.AddPath = path;
    r.AddTitle = name;
    r.PlAdd();
    r.PlayIt();
    advance(10000);
    return path;
  }
};

TEST_F(TrackInfo, ShowsThePlayersTagWithoutPadding) {
  const QString path = song("s.mp3", kHead, 1000, tagBlock("Title", "Artist", "Album", "1998", "Note", 5, 0));
  frmInfo& f = openOn(path);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.widget()->windowTitle(), "Track Info 2.4.0");
  EXPECT_EQ(f.txtFileName->text(), path);
  EXPECT_TRUE(f.txtFileName->isReadOnly());
  EXPECT_EQ(f.txtTitle->text(), "Title");
  EXPECT_EQ(f.txtArtist->text(), "Artist");
  EXPECT_EQ(f.txtAlbum->text(), "Album");
  EXPECT_EQ(f.txtYear->text(), "1998");
  EXPECT_EQ(f.txtComment->text(), "Note");
  EXPECT_EQ(f.txtTrack->text(), "05");
  EXPECT_EQ(f.cboGenre->currentText(), "Blues");
  EXPECT_FALSE(f.cmdSave->isEnabled());
  // The list is "Unknown" followed by genres 0 to 79, 81 items in all, so a genre's item is its
  // byte plus one: byte 0 is item 1, Blues, and byte 79 is item 80, Hard Rock.
  EXPECT_EQ(f.cboGenre->count(), 81);
  EXPECT_EQ(f.cboGenre->itemText(80), "Hard Rock");
}

TEST_F(TrackInfo, ATaglessSongShowsNoTrackAndUnknown) {
  frmInfo& f = openOn(song("plain.mp3", kHead, 1000));
  EXPECT_EQ(f.txtTitle->text(), "");
  EXPECT_EQ(f.txtTrack->text(), "");
  EXPECT_EQ(f.cboGenre->currentText(), "Unknown");
}

TEST_F(TrackInfo, FollowsThePlayerUntilEditIsChecked) {
  const QString a = song("a.mp3", kHead, 1000, tagBlock("First", "", ""));
  const QString b = song("b.mp3", kHead, 1000, tagBlock("Second", "", ""));
  frmInfo& f = openOn(a);
  Redaze& r = redaze();
  edit(f);
  EXPECT_TRUE(f.cmdSave->isEnabled());
  f.txtTitle->setText("edited");
  r.SongPath = b;
  r.GetMP3Info();
  // Two seconds are enough for the window's timer to tick: the same wait below, with Edit
  // unchecked, brings in the second song.
  advance(2000);
  EXPECT_EQ(f.txtTitle->text(), "edited");

  // Unchecked, the edits stay until the next tick sees another song.
  f.cbEdit->setChecked(false);
  EXPECT_FALSE(f.cmdSave->isEnabled());
  EXPECT_EQ(f.txtTitle->text(), "edited");
  advance(2000);
  EXPECT_EQ(f.txtFileName->text(), b);
  EXPECT_EQ(f.txtTitle->text(), "Second");

  f.txtTitle->setText("again");
  // The song has not changed since the last tick, so the timer would leave "again" in place. The
  // button reads the player's record at once, without the clock moving.
  f.cmdCurrent->click();
  EXPECT_EQ(f.txtTitle->text(), "Second");
}

TEST_F(TrackInfo, SaveOverwritesAStandardTagInPlace) {
  const QString path = song("s.mp3", kHead, 3000, tagBlock("Old", "Old artist", "Old album"));
  // Everything before the tag, 2872 bytes, kept to show that the save touches only the last 128.
  const QByteArray audio = readAll(path).left(3000 - 128);
  frmInfo& f = openOn(path);
  edit(f);
  f.txtTitle->setText("New title");
  // The song has track 5: the comment box takes the 28 characters an ID3v1.1 comment holds.
  f.txtComment->setText(QString(29, 'c'));
  EXPECT_EQ(f.txtComment->text(), QString(28, 'c'));
  f.cmdSave->click();

  const QByteArray bytes = readAll(path);
  ASSERT_EQ(bytes.size(), 3000);
  EXPECT_EQ(bytes.left(3000 - 128), audio);
  const QByteArray tag = bytes.right(128);
  EXPECT_EQ(tag.left(3), "TAG");
  EXPECT_EQ(tag.mid(3, 30), QByteArray("New title").leftJustified(30, ' '));
  // The comment starts at byte 97 of the tag, so 28 characters end at byte 124. That leaves byte
  // 125 for the zero that marks ID3v1.1 and byte 126 for the track.
  EXPECT_EQ(tag.mid(97, 30), QByteArray(28, 'c') + '\0' + '\5');
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].prompt, "Tag Updated!");
  // The player's record now holds the written tag.
  EXPECT_EQ(redaze().SongTag.Title, QString("New title").leftJustified(30));
}

TEST_F(TrackInfo, SaveAppendsATagToATaglessFile) {
  const QString path = song("plain.mp3", kHead, 1000);
  frmInfo& f = openOn(path);
  edit(f);
  f.txtTitle->setText("Fresh");
  f.cmdSave->click();
  const QByteArray bytes = readAll(path);
  // The 1000 bytes of the song stay and a whole 128-byte tag follows them, so the letters TAG
  // start at offset 1000 and the title at 1003.
  ASSERT_EQ(bytes.size(), 1128);
  EXPECT_EQ(bytes.mid(1000, 3), "TAG");
  EXPECT_EQ(bytes.mid(1003, 30), QByteArray("Fresh").leftJustified(30, ' '));
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].prompt, "Tag Added!");
}

TEST_F(TrackInfo, ANulPaddedTagOfLameIsEditedLikeAnyOther) {
  const QString path = testing_support::inProgramFolder("songs/lame.mp3");
  QDir().mkpath(QFileInfo(path).absolutePath());
  ASSERT_TRUE(mp3_fixtures::lameMp3(
      path, {"-b", "64", "--tt", "Song", "--ta", "Band", "--tl", "Record", "--tc", "Note", "--tn", "4"}, 1));
  // Named "artist - album" beside the song. Zero bytes left in either name would make a different
  // file name, and SetCover would not find it.
  const QString cover = makeFile("songs/Band - Record.jpg");
  frmInfo& f = openOn(path);
  EXPECT_EQ(f.txtTitle->text(), "Song");
  EXPECT_EQ(f.txtComment->text(), "Note");
  EXPECT_EQ(f.txtTrack->text(), "04");
  // The cover is found by the names without their zero bytes.
  EXPECT_EQ(f.SetCover(), cover);

  // The boxes take typing up to the field's width.
  edit(f);
  // end(false) puts the cursor behind the text without selecting it. insert obeys the box's
  // maximum length, so padding left in the box would use up the room and " two" would be cut.
  f.txtTitle->end(false);
  f.txtTitle->insert(" two");
  EXPECT_EQ(f.txtTitle->text(), "Song two");
  f.txtComment->setText(QString(29, 'n'));
  EXPECT_EQ(f.txtComment->text().size(), 28);
  // An empty track turns the tag into ID3v1.0, whose comment may use all 30 bytes, so the limit of
  // the comment box moves from 28 to 30.
  f.txtTrack->setText("");
  f.txtComment->setText(QString(31, 'n'));
  EXPECT_EQ(f.txtComment->text().size(), 30);
  // The track comes back while the comment box holds 30 characters. The zero and the track byte
  // need the last two places, so the file ends up with 28.
  f.txtTrack->setText("4");
  f.cmdSave->click();
  EXPECT_EQ(messages().at(0).prompt, "Tag Updated!");
  const std::optional<platform::mp3info::Id3v1Tag> tag = platform::mp3info::readId3v1(path);
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->title, "Song two");
  EXPECT_EQ(tag->artist, "Band");
  EXPECT_EQ(tag->comment, QString(28, 'n'));
  EXPECT_EQ(tag->track, 4);
  EXPECT_EQ(readAll(path).right(128)[125], '\0');
}

TEST_F(TrackInfo, AnApeTagBeforeTheTagIsNeitherReadNorWrittenOver) {
  // The length 16 is needed because the literal contains zero bytes; without it the array would
  // end at the first one. The block is 8 + 16 + 8 = 32 bytes and sits directly before the tag.
  const QByteArray ape = "APETAGEX" + QByteArray("\xD0\x07\0\0\x20\0\0\0\0\0\0\0\0\0\0\x80", 16) +
                         QByteArray(8, '\0');
  const QString path = song("ape.mp3", mpegFrames(kHead, 3), 2000, ape + tagBlock("Title", "Artist", "Album", "2004"));
  const QByteArray before = readAll(path);
  frmInfo& f = openOn(path);
  EXPECT_EQ(f.txtArtist->text(), "Artist");
  edit(f);
  f.txtTitle->setText("Changed");
  f.cmdSave->click();
  const QByteArray after = readAll(path);
  ASSERT_EQ(after.size(), before.size());
  // The first 1872 bytes take in both the audio and the 32-byte APE block, so this comparison
  // covers the two together.
  EXPECT_EQ(after.left(2000 - 128), before.left(2000 - 128));
  const auto tag = platform::mp3info::readId3v1(path);
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->title, "Changed");
  EXPECT_EQ(tag->artist, "Artist");
  EXPECT_EQ(tag->album, "Album");
  EXPECT_EQ(tag->year, "2004");
}

TEST_F(TrackInfo, StrayTagLettersInTheAudioAreNotWrittenOver) {
  // The tail is 55 bytes long, so the letters "tag" start at offset 1946. A real tag in a file of
  // 2000 bytes would start at 1872, in capitals, so the save has to append one.
  const QString path = song("stray.mp3", kHead, 2000, "xtagx" + QByteArray(50, 'a'));
  const QByteArray before = readAll(path);
  frmInfo& f = openOn(path);
  edit(f);
  f.cmdSave->click();
  const QByteArray bytes = readAll(path);
  ASSERT_EQ(bytes.size(), 2128);
  EXPECT_EQ(bytes.left(2000), before);
  EXPECT_EQ(messages().at(0).prompt, "Tag Added!");
}

// One save and read back: the text typed as the track and the genre item chosen, then the bytes
// expected in the file, then what the window shows after reading them again.
struct ByteCase {
  const char* name;
  const char* track;
  int genreItem;  // -1: nothing selected
  int trackByte;  // 0: none written
  int genreByte;
  const char* trackShown;
  const char* genreShown;
};

class TagBytes : public TrackInfo, public ::testing::WithParamInterface<ByteCase> {};

TEST_P(TagBytes, TrackAndGenreRoundTrip) {
  const ByteCase& c = GetParam();
  const QString path = song("s.mp3", kHead, 1000, tagBlock("T", "A", "B"));
  frmInfo& f = openOn(path);
  edit(f);
  f.txtTrack->setText(c.track);
  // An index of -1 clears the selection, which is saved as byte 254, just as item 0 is.
  f.cboGenre->setCurrentIndex(c.genreItem);
  f.cmdSave->click();
  const QByteArray bytes = readAll(path);
  // The tag starts at 872, so these three offsets are its bytes 125, 126 and 127. The casts matter
  // because a plain char may be signed, and 254 would then compare as -2.
  EXPECT_EQ(static_cast<unsigned char>(bytes[1000 - 3]), c.trackByte ? 0 : ' ');
  EXPECT_EQ(static_cast<unsigned char>(bytes[1000 - 2]), c.trackByte ? c.trackByte : ' ');
  EXPECT_EQ(static_cast<unsigned char>(bytes[1000 - 1]), c.genreByte);

  // Read back through the player as the next song start would.
  redaze().GetMP3Info();
  // Called directly because Edit is still checked, and a timer tick would leave the boxes as they
  // are.
  f.GetInfo();
  EXPECT_EQ(f.txtTrack->text(), c.trackShown);
  EXPECT_EQ(f.cboGenre->currentText(), c.genreShown);
}

// Genre items from 1 up are stored as the index less one, so item 5 gives byte 4, Disco. A track
// above 255 is held at 255, "3x" counts as 3, and zero, a negative number or an empty box writes
// no track.
INSTANTIATE_TEST_SUITE_P(
    Values, TagBytes,
    ::testing::Values(ByteCase{"Unknown", "7", 0, 7, 254, "07", "Unknown"},
                      ByteCase{"Blues", "12", 1, 12, 0, "12", "Blues"},
                      ByteCase{"HardRock", "99", 80, 99, 79, "99", "Hard Rock"},
                      ByteCase{"ThreeDigits", "255", 80, 255, 79, "255", "Hard Rock"},
                      ByteCase{"Beyond255", "300", 80, 255, 79, "255", "Hard Rock"},
                      // No track: ID3v1.0, the comment's blanks fill bytes 125 and 126.
                      ByteCase{"NothingSelected", "", -1, 0, 254, "", "Unknown"},
                      ByteCase{"Zero", "0", 1, 0, 0, "", "Blues"},
                      ByteCase{"LeadingNumber", "3x", 5, 3, 4, "03", "Disco"},
                      ByteCase{"Negative", "-5", 2, 0, 1, "", "Classic Rock"}),
    [](const auto& info) { return std::string(info.param.name); });

// Tags as other programs write them: shown as they read them, saved unchanged and with a
// new title only, and read back by GStreamer.
TEST_F(TrackInfo, TagsOfOtherWritersSurviveASave) {
  const QString folder = testing_support::inProgramFolder("writers");
  ASSERT_TRUE(QDir().mkpath(folder));
  for (const tag_files::TagFile& c : tag_files::cases()) {
    SCOPED_TRACE(c.name);
    const QString path = tag_files::make(c, folder);
    ASSERT_FALSE(path.isEmpty());
    // Checks the file before the window touches it, so that a later mismatch can be put down to
    // the save.
    ASSERT_EQ(tag_files::text(tag_files::gstreamerTags(path)), tag_files::text(c.read));
    const QByteArray before = readAll(path);
    frmInfo& f = openOn(path);
    EXPECT_EQ(f.txtTrack->text().toStdString(),
              c.track != 0 ? QString::number(c.track).rightJustified(2, '0').toStdString() : "");
    EXPECT_EQ(f.txtComment->text().toStdString(), c.read.count("comment") ? c.read.at("comment").toStdString() : "");
    edit(f);
    // Saving without a change can leave the bytes alone only if there is a tag to overwrite; on a
    // tagless file the save would append one.
    if (!c.read.empty()) {
      f.cmdSave->click();
      tag_files::expectUnchanged(c, before, path);
    }
    f.txtTitle->setText("New title");
    f.cmdSave->click();
    tag_files::expectNewTitleOnly(c, "New title", path);
    f.cmdOk->click();
  }
}

TEST_F(TrackInfo, NothingIsWrittenToAShortMissingOrUnnamedFile) {
  const QString shortFile = song("short.mp3", kHead, 255);
  frmInfo& f = openOn(shortFile);
  edit(f);
  f.cmdSave->click();
  EXPECT_EQ(readAll(shortFile).size(), 255);

  const QString gone = testing_support::inProgramFolder("gone.mp3");
  // The box is read-only to the user, but setText still works on it, so the test can name a file
  // that does not exist.
  f.txtFileName->setText(gone);
  f.cmdSave->click();
  EXPECT_FALSE(QFileInfo::exists(gone));
  f.txtFileName->setText("");
  f.cmdSave->click();
  // None of the three saves reports success, so a message here would mean that one of them claimed
  // to have written a tag.
  EXPECT_TRUE(messages().empty());
}

TEST_F(TrackInfo, SavingThePlayingSongResumesAtItsPlaceAndRate) {
  Redaze& r = ready();
  const QString path = song("playing.mp3", kHead, 5000, tagBlock("Old", "", ""));
  media().durations[path] = 200;
  r.AddName = r.AddPath = path;
  r.AddTitle = "playing";
  r.PlAdd();
  r.SetSlider(5, 0.75f);  // rate 125%
  r.PlayIt();
  // 66.4 seconds of clock time at a rate of 1.25 make 83 seconds of the song, well inside its
  // length of 200.
  advance(66400);  // 83 s of the song at 125%
  r.ShowTrackInfo();
  frmInfo& f = info();
  edit(f);
  f.txtTitle->setText("Live edit");
  // Both values are taken directly before the save. The clock stands still until the later
  // advance, so the position afterwards must match almost exactly.
  const int graphs = media().created;
  const double position = r.MediaControl->position();
  f.cmdSave->click();

  EXPECT_EQ(readAll(path).mid(5000 - 125, 9), "Live edit");
  // Exactly one new graph: the save gives up the one that was playing and builds another to carry
  // on with.
  EXPECT_EQ(media().created, graphs + 1);
  ASSERT_TRUE(r.MediaControl);
  EXPECT_NEAR(r.MediaControl->position(), position, 0.01);
  EXPECT_DOUBLE_EQ(r.MediaControl->rate(), player::RateOf(0.75f));
  EXPECT_TRUE(media().live && media().live->running);
  EXPECT_TRUE(r.Timer1.enabled());
  EXPECT_TRUE(f.Timer1.enabled());
  // The time display keeps running.
  const QString before = r.caption(1);
  advance(2000);
  EXPECT_NE(r.caption(1), before);
}

TEST_F(TrackInfo, SavingThePausedSongKeepsItPaused) {
  playedSong("paused.mp3");
  Redaze& r = redaze();
  r.PauseIt();
  r.ShowTrackInfo();
  edit(info());
  info().cmdSave->click();
  ASSERT_TRUE(r.MediaControl);
  EXPECT_TRUE(r.Paused);
  // The graph may be rebuilt at the old position, but it must not run, or the song would start to
  // sound while the player says it is paused.
  EXPECT_FALSE(media().live->running);
  EXPECT_NEAR(r.MediaControl->position(), 10, 0.2);
}

TEST_F(TrackInfo, SavingWithThePlayerClosedOnlyWritesTheTag) {
  const QString path = playedSong("closed.mp3");
  Redaze& r = redaze();
  r.ShowTrackInfo();
  frmInfo& f = info();
  // Unloading the player ends playback and drops its media control, while the track-info window
  // stays open with the song's path in its box.
  r.unload();
  ASSERT_FALSE(r.isLoaded());
  EXPECT_FALSE(r.Playing);
  EXPECT_FALSE(r.MediaControl);
  const int graphs = media().created;

  edit(f);
  f.txtTitle->setText("Written only");
  f.cmdSave->click();
  EXPECT_EQ(readAll(path).mid(5000 - 125, 12), "Written only");
  EXPECT_EQ(messages().at(0).prompt, "Tag Updated!");
  // No graph is created, since nothing was playing when the tag was written and so there is
  // nothing to resume.
  EXPECT_EQ(media().created, graphs);
  EXPECT_FALSE(r.MediaControl);
  EXPECT_FALSE(r.Timer1.enabled());
  EXPECT_FALSE(r.isLoaded());
  // Gives a late restart time to show itself. Having no live graph and having one that does not
  // run are both accepted.
  advance(5000);
  EXPECT_FALSE(media().live && media().live->running);

  // Opened again, the player is stopped on its song until told to play.
  r.load();
  EXPECT_FALSE(r.Playing);
  EXPECT_FALSE(r.MediaControl);
}

TEST_F(TrackInfo, OkUnloadsTheWindow) {
  frmInfo& f = openOn(song("s.mp3", kHead, 1000));
  f.cmdOk->click();
  EXPECT_FALSE(f.isLoaded());
  // A timer left running would go on ticking for a window that is no longer loaded.
  EXPECT_FALSE(f.Timer1.enabled());
}

}  // namespace
}  // namespace player_testing
