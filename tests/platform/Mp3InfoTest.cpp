// The MPEG frame header, the ID3v1 tag at a file's end, and the information control
// that the tag editor drives.
#include "platform/Mp3Fixtures.h"
#include "platform/mp3info/Id3v1.h"
#include "platform/mp3info/Mp3Info.h"
#include "platform/mp3info/MpegHeader.h"
#include "support/FakeServices.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace platform::mp3info;
using testing_support::inProgramFolder;

namespace {

QByteArray bytes(std::initializer_list<int> list) {
  QByteArray b;
  for (int v : list) b.append(static_cast<char>(v));
  return b;
}

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& data) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// n frames of silence-like filler behind a valid MPEG-1 layer III 128 kbit/s header.
QByteArray frames(int n, bool padding = false) {
  QByteArray one = bytes({0xFF, 0xFB, padding ? 0x92 : 0x90, 0x64});
  one.append(QByteArray((padding ? 418 : 417) - 4, '\x11'));
  return one.repeated(n);
}

}  // namespace

TEST(MpegHeader, FieldsOfValidHeaders) {
  struct Case {
    QByteArray header;
    MpegVersion version;
    int layer, kbps, rate, frameBytes, samples;
    bool crc, copyright, original;
    ChannelMode mode;
    int emphasis;
  };
  const Case cases[] = {
      // The common CD-rate stream: no checksum, joint stereo, original.
      {bytes({0xFF, 0xFB, 0x90, 0x44}), MpegVersion::Mpeg1, 3, 128, 44100, 417, 1152, false, false, true,
       ChannelMode::JointStereo, 0},
      // Padding adds a byte; a checksum, copyright, mono and emphasis bits are read.
      {bytes({0xFF, 0xFA, 0x92, 0xC9}), MpegVersion::Mpeg1, 3, 128, 44100, 418, 1152, true, true, false,
       ChannelMode::Mono, 1},
      {bytes({0xFF, 0xF3, 0x80, 0x00}), MpegVersion::Mpeg2, 3, 64, 22050, 208, 576, false, false, false,
       ChannelMode::Stereo, 0},
      {bytes({0xFF, 0xE3, 0x48, 0x80}), MpegVersion::Mpeg25, 3, 32, 8000, 288, 576, false, false, false,
       ChannelMode::DualChannel, 0},
      {bytes({0xFF, 0xFF, 0xD4, 0x00}), MpegVersion::Mpeg1, 1, 416, 48000, 416, 384, false, false, false,
       ChannelMode::Stereo, 0},
      {bytes({0xFF, 0xFD, 0xA0, 0x00}), MpegVersion::Mpeg1, 2, 192, 44100, 626, 1152, false, false, false,
       ChannelMode::Stereo, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header.toHex().toStdString());
    const auto h = parseFrameHeader(reinterpret_cast<const unsigned char*>(c.header.constData()));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->version, c.version);
    EXPECT_EQ(h->layer, c.layer);
    EXPECT_EQ(h->bitRateKbps, c.kbps);
    EXPECT_EQ(h->sampleRate, c.rate);
    EXPECT_EQ(h->frameBytes(), c.frameBytes);
    EXPECT_EQ(h->samplesPerFrame(), c.samples);
    EXPECT_EQ(h->crcProtected, c.crc);
    EXPECT_EQ(h->copyright, c.copyright);
    EXPECT_EQ(h->original, c.original);
    EXPECT_EQ(h->mode, c.mode);
    EXPECT_EQ(h->emphasis, c.emphasis);
  }
}

TEST(MpegHeader, InvalidHeadersAreRefused) {
  const QByteArray cases[] = {
      bytes({0xFE, 0xFB, 0x90, 0x44}),  // no sync
      bytes({0xFF, 0xEB, 0x90, 0x44}),  // reserved version
      bytes({0xFF, 0xF9, 0x90, 0x44}),  // reserved layer
      bytes({0xFF, 0xFB, 0xF0, 0x44}),  // bit-rate index 15
      bytes({0xFF, 0xFB, 0x9C, 0x44}),  // reserved sample rate
      QByteArray("ID3\x03"),            // the start of an ID3v2 block
  };
  for (const QByteArray& c : cases) {
    EXPECT_FALSE(parseFrameHeader(reinterpret_cast<const unsigned char*>(c.constData()))) << c.toHex().toStdString();
  }
}

TEST(MpegHeader, FirstFrameIsFoundPastTagsAndJunk) {
  // An ID3v2 block of 20 bytes whose body holds a sync pattern of its own.
  const QByteArray id3 = QByteArray("ID3\x03\x00\x00\x00\x00\x00\x14", 10) + bytes({0xFF, 0xFB, 0x90, 0x44}) +
                         QByteArray(16, '\0');
  // Sync bits followed by something that is not a second frame are passed over.
  const QByteArray junk = bytes({0xFF, 0xFB, 0x90, 0x44}) + QByteArray(500, '\x22');
  const QByteArray tag = "TAG" + QByteArray(125, ' ');
  struct Case {
    const char* what;
    QByteArray data;
    qint64 expected;  // -1: no frame
  };
  const Case cases[] = {
      {"frames from the start", frames(3), 0},
      {"behind an ID3v2 block", id3 + frames(3), 30},
      {"behind junk with false sync", junk + frames(3), 504},
      {"one frame before an ID3v1 tag", frames(1) + tag, 0},
      {"one frame that ends the file", frames(1), 0},
      {"padded frames", frames(2, true), 0},
      {"junk only", junk, -1},
      {"text", QByteArray("just some text, no audio at all").repeated(40), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto f = findFirstFrame(c.data, c.data.size());
    if (c.expected < 0) {
      EXPECT_FALSE(f);
    } else {
      ASSERT_TRUE(f);
      EXPECT_EQ(f->offset, c.expected);
    }
  }
  EXPECT_EQ(id3v2Size(id3), 30);
}

TEST(Id3v1, FieldsKeepTheirWidthsAndBytes) {
  Id3v1Tag t;
  t.title = "A title that is longer than thirty characters";
  t.artist = "Caf\u00e9 \u20ac";  // Windows-1252: e9 and 80
  t.album = "Album";
  t.year = "1998";
  t.comment = QString(29, 'c') + "d";
  t.track = 7;
  t.genre = 79;
  const QByteArray b = encodeId3v1(t);
  ASSERT_EQ(b.size(), kTagBytes);
  EXPECT_TRUE(b.startsWith("TAG"));
  EXPECT_EQ(b.mid(3, 30), t.title.left(30).toLatin1());
  EXPECT_EQ(b.mid(33, 30), QByteArray("Caf\xe9 \x80") + QByteArray(24, ' '));
  EXPECT_EQ(b.mid(63, 30), QByteArray("Album") + QByteArray(25, ' '));
  EXPECT_EQ(b.mid(93, 4), "1998");
  // With a track number the tag is ID3v1.1: 28 comment bytes and a zero before the track.
  EXPECT_EQ(b.mid(97, 29), QByteArray(28, 'c') + '\0');
  EXPECT_EQ(static_cast<unsigned char>(b[126]), 7);
  EXPECT_EQ(static_cast<unsigned char>(b[127]), 79);

  const auto back = decodeId3v1(b);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->title, t.title.left(30));
  EXPECT_EQ(back->artist, t.artist);
  EXPECT_EQ(back->album, "Album");
  EXPECT_EQ(back->comment, QString(28, 'c'));
  EXPECT_EQ(back->track, 7);
  EXPECT_EQ(back->genre, 79);

  // Without a track the tag is ID3v1.0: the comment keeps all 30 bytes.
  t.track = 0;
  EXPECT_EQ(encodeId3v1(t).mid(97, 30), QByteArray(29, 'c') + 'd');
  EXPECT_EQ(decodeId3v1(encodeId3v1(t))->comment, QString(29, 'c') + 'd');
  EXPECT_EQ(decodeId3v1(encodeId3v1(t))->track, 0);

  // Tags written by others pad with zero bytes; the texts end at the first one.
  QByteArray zeroPadded = "TAG" + QByteArray("Song\0\0junk", 10) + QByteArray(115, '\0');
  EXPECT_EQ(decodeId3v1(zeroPadded)->title, "Song");
  EXPECT_FALSE(decodeId3v1("tag" + QByteArray(125, ' ')));
  EXPECT_FALSE(decodeId3v1("TAG"));
}

TEST(Id3v1, WritingAndDeletingTouchOnlyTheTag) {
  const QString path = inProgramFolder("song.mp3");
  const QByteArray audio = frames(5);
  ASSERT_TRUE(writeAll(path, audio));
  Id3v1Tag t;
  t.title = "First";

  EXPECT_FALSE(readId3v1(path));
  EXPECT_EQ(writeId3v1(path, t), TagWrite::Added);
  EXPECT_EQ(readAll(path), audio + encodeId3v1(t));

  t.title = "Second";
  EXPECT_EQ(writeId3v1(path, t), TagWrite::Updated);
  EXPECT_EQ(readAll(path), audio + encodeId3v1(t));
  EXPECT_EQ(readId3v1(path)->title, "Second");

  EXPECT_EQ(deleteId3v1(path), TagDelete::Deleted);
  EXPECT_EQ(readAll(path), audio);
  EXPECT_EQ(deleteId3v1(path), TagDelete::NoTag);
  EXPECT_EQ(readAll(path), audio);

  // A missing file is not created by a write.
  const QString missing = inProgramFolder("missing.mp3");
  EXPECT_EQ(writeId3v1(missing, t), TagWrite::Failed);
  EXPECT_EQ(deleteId3v1(missing), TagDelete::Failed);
  EXPECT_FALSE(QFile::exists(missing));
}

// Tags as other programs leave them, read and rewritten by the one rule.
TEST(Id3v1, TagsOfOtherProgramsAreReadAndRewrittenInPlace) {
  const QByteArray audio = frames(5);
  // lame pads its fields with zero bytes and writes the track as ID3v1.1.
  const QString lame = inProgramFolder("lame.mp3");
  ASSERT_TRUE(mp3_fixtures::lameMp3(lame, {"-b", "128", "--tt", "Title", "--ta", "Artist", "--tl", "Album", "--ty",
                                           "2003", "--tc", "Note", "--tn", "5", "--tg", "17"},
                                    1));
  // An APEv2 tag (header, one item, footer) between the audio and the ID3v1 tag.
  auto apeBlock = [](bool header) {
    QByteArray b = "APETAGEX" + QByteArray("\xD0\x07\0\0", 4);  // version 2000
    b += QByteArray("\x2E\0\0\0\x01\0\0\0", 8);                    // size, one item
    b += header ? QByteArray("\0\0\0\xA0", 4) : QByteArray("\0\0\0\x80", 4);
    return b + QByteArray(8, '\0');
  };
  const QByteArray apeItem = QByteArray("\x05\0\0\0\0\0\0\0", 8) + "Title" + '\0' + "TAGgy";
  const QByteArray ape = apeBlock(true) + apeItem + apeBlock(false);
  Id3v1Tag v11;
  v11.title = "Song";
  v11.artist = "Band";
  v11.album = "Record";
  v11.comment = "Words";
  v11.track = 9;
  v11.genre = 2;
  const QString apeSong = inProgramFolder("ape.mp3");
  ASSERT_TRUE(writeAll(apeSong, audio + ape + encodeId3v1(v11)));

  struct Case {
    QString path;
    QString title, artist, album, year, comment;
    int track, genre;
  };
  const Case cases[] = {{lame, "Title", "Artist", "Album", "2003", "Note", 5, 17},
                        {apeSong, "Song", "Band", "Record", "", "Words", 9, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    const QByteArray before = readAll(c.path);
    std::optional<Id3v1Tag> t = readId3v1(c.path);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->title, c.title);
    EXPECT_EQ(t->artist, c.artist);
    EXPECT_EQ(t->album, c.album);
    EXPECT_EQ(t->year, c.year);
    EXPECT_EQ(t->comment, c.comment);
    EXPECT_EQ(t->track, c.track);
    EXPECT_EQ(t->genre, c.genre);

    // A changed title goes into the last 128 bytes and nowhere else; the track stays a
    // track for other readers.
    t->title = "Changed";
    ASSERT_EQ(writeId3v1(c.path, *t), TagWrite::Updated);
    const QByteArray after = readAll(c.path);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.left(after.size() - kTagBytes), before.left(before.size() - kTagBytes));
    const QByteArray tag = after.right(kTagBytes);
    EXPECT_EQ(tag[125], '\0');
    EXPECT_EQ(static_cast<unsigned char>(tag[126]), c.track);
    EXPECT_EQ(readId3v1(c.path)->title, "Changed");
    EXPECT_EQ(readId3v1(c.path)->artist, c.artist);
  }

  // A file that ends with an APEv2 tag or a Lyrics3 block has no ID3v1 tag, even where
  // its last 128 bytes begin with the letters; a new tag goes after it.
  const QByteArray apeEnd = audio + "TAG" + QByteArray(93, 'x') + apeBlock(false);
  const QByteArray lyricsEnd = audio + "TAG" + QByteArray(116, 'x') + "LYRICS200";
  // Texts that only look like an APE footer leave a tag a tag.
  Id3v1Tag lookalike;
  lookalike.year = "199A";
  lookalike.comment = "PETAGEX and more";
  EXPECT_EQ(decodeId3v1(encodeId3v1(lookalike)), lookalike);
  for (const QByteArray& bytes : {apeEnd, lyricsEnd}) {
    const QString path = inProgramFolder("other.mp3");
    ASSERT_TRUE(writeAll(path, bytes));
    EXPECT_FALSE(readId3v1(path));
    ASSERT_EQ(writeId3v1(path, v11), TagWrite::Added);
    EXPECT_EQ(readAll(path), bytes + encodeId3v1(v11));
  }
}

class InfoControl : public ::testing::Test {
 protected:
  void SetUp() override {
    mp3 = inProgramFolder("tone.mp3");
    ASSERT_TRUE(mp3_fixtures::writeToneMp3(mp3, 44100));
    original = readAll(mp3);
  }
  QString mp3;
  QByteArray original;
  Mp3InfoFile info;
};

TEST_F(InfoControl, StreamPropertiesOfAnEncodedFile) {
  ASSERT_EQ(info.open(mp3), info::Ok);
  EXPECT_EQ(info.layer(), "III");
  EXPECT_EQ(info.frequency(), 44100);
  EXPECT_EQ(info.bitRate(), 128);
  EXPECT_FALSE(info.errorProtection());
  EXPECT_FALSE(info.copyright());
  EXPECT_EQ(info.emphasis(), 0);
  EXPECT_FALSE(info.tagPresent());
  EXPECT_EQ(info.artist(), "");
  EXPECT_EQ(info.genre(), kNoGenre);
  EXPECT_EQ(info.year(), 0);
}

TEST_F(InfoControl, FailedOpensHoldNoFile) {
  const QString text = inProgramFolder("notes.mp3");
  ASSERT_TRUE(writeAll(text, QByteArray("plain words, no sound\n").repeated(100)));
  const QByteArray textBytes = readAll(text);
  ASSERT_EQ(info.open(mp3), info::Ok);

  struct Case {
    QString path;
    std::int16_t result;
  };
  for (const Case& c : {Case{inProgramFolder("none.mp3"), info::CannotRead}, Case{"", info::CannotRead},
                        Case{testing_support::fakes().programFolder, info::CannotRead}, Case{text, info::NotMpeg}}) {
    SCOPED_TRACE(c.path.toStdString());
    EXPECT_EQ(info.open(c.path), c.result);
    EXPECT_EQ(info.layer(), "");
    EXPECT_EQ(info.frequency(), 0);
    EXPECT_FALSE(info.tagPresent());
    info.setTitle("Nowhere");
    EXPECT_EQ(info.writeTag(), info::NoFile);
    EXPECT_EQ(info.deleteTag(), info::NoFile);
  }
  EXPECT_EQ(readAll(text), textBytes);
  EXPECT_EQ(readAll(mp3), original);
}

TEST_F(InfoControl, TagRoundTripThroughTheFile) {
  ASSERT_EQ(info.open(mp3), info::Ok);
  info.setArtist("Artist");
  info.setTitle("Title");
  info.setAlbum("Album");
  info.setComment("Comment");
  info.setGenre("17");
  info.setYear(1998);
  EXPECT_EQ(info.writeTag(), info::Ok);
  EXPECT_TRUE(info.tagPresent());
  EXPECT_EQ(readAll(mp3).left(original.size()), original);
  EXPECT_EQ(readAll(mp3).size(), original.size() + kTagBytes);

  Mp3InfoFile again;
  ASSERT_EQ(again.open(mp3), info::Ok);
  EXPECT_TRUE(again.tagPresent());
  EXPECT_EQ(again.artist(), "Artist");
  EXPECT_EQ(again.title(), "Title");
  EXPECT_EQ(again.album(), "Album");
  EXPECT_EQ(again.comment(), "Comment");
  EXPECT_EQ(again.genre(), 17);
  EXPECT_EQ(again.year(), 1998);

  // A second write replaces the tag; deleting gives back the file as encoded.
  again.setTitle("Other");
  EXPECT_EQ(again.writeTag(), info::Ok);
  EXPECT_EQ(readAll(mp3).size(), original.size() + kTagBytes);
  EXPECT_EQ(readId3v1(mp3)->title, "Other");
  EXPECT_EQ(again.deleteTag(), info::Ok);
  EXPECT_FALSE(again.tagPresent());
  EXPECT_EQ(readAll(mp3), original);
  EXPECT_EQ(again.deleteTag(), info::NoTag);
}

TEST_F(InfoControl, GenreAndYearTexts) {
  ASSERT_EQ(info.open(mp3), info::Ok);
  struct Case {
    const char* text;
    std::int16_t genre;
  };
  // Each text is applied after the one before; texts that are no genre byte change nothing.
  const Case cases[] = {{"5", 5}, {"", 5}, {"abc", 5}, {"256", 5}, {"-1", 5}, {" 12 ", 12}, {"0", 0}, {"1.5", 0}};
  for (const Case& c : cases) {
    info.setGenre(c.text);
    EXPECT_EQ(info.genre(), c.genre) << c.text;
  }
  struct YearCase {
    std::int16_t year;
    QByteArray written;
  };
  for (const YearCase& c : {YearCase{2001, "2001"}, YearCase{7, "7   "}, YearCase{0, "    "}, YearCase{-5, "    "},
                            YearCase{12345, "    "}}) {
    info.setYear(c.year);
    ASSERT_EQ(info.writeTag(), info::Ok);
    EXPECT_EQ(readAll(mp3).right(kTagBytes).mid(93, 4), c.written) << c.year;
  }
}

TEST_F(InfoControl, SetForNextKeepsGenreYearAndTheFile) {
  ASSERT_EQ(info.open(mp3), info::Ok);
  info.setArtist("Artist");
  info.setTitle("Title");
  info.setGenre("3");
  info.setYear(1990);
  EXPECT_EQ(info.setForNext(), info::Ok);
  EXPECT_EQ(info.layer(), "");
  EXPECT_EQ(info.bitRate(), 0);
  EXPECT_EQ(info.artist(), "");
  EXPECT_EQ(info.title(), "");
  EXPECT_EQ(info.genre(), 3);
  EXPECT_EQ(info.year(), 1990);
  EXPECT_EQ(info.writeTag(), info::Ok);
  const auto tag = readId3v1(mp3);
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->artist, "");
  EXPECT_EQ(tag->genre, 3);
  EXPECT_EQ(tag->year, "1990");
}

TEST_F(InfoControl, TrackByteOfAForeignTagSurvivesAnEdit) {
  Id3v1Tag foreign;
  foreign.title = "Old";
  foreign.track = 9;
  ASSERT_EQ(writeId3v1(mp3, foreign), TagWrite::Added);
  ASSERT_EQ(info.open(mp3), info::Ok);
  info.setTitle("New");
  ASSERT_EQ(info.writeTag(), info::Ok);
  EXPECT_EQ(readId3v1(mp3)->track, 9);
  EXPECT_EQ(readId3v1(mp3)->title, "New");
}
