// Disc images read as discs: the cue forms other tools write, over BINARY, MOTOROLA and
// WAVE files of noise, checked sample for sample; tracks left out with a warning; cues
// that make no disc; reads that fail.
#include "platform/CdReaderFixtures.h"
#include "platform/cdimage/DiscImage.h"
#include "support/FakeServices.h"
#include "support/SpecialFiles.h"

#include <QDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <map>

using namespace cd_fixtures;
using platform::cdimage::DiscImage;
using platform::cdimage::ImageTrack;

namespace {

// Builds cue sheets and the files they name in a scratch folder, opens them with DiscImage::open
// and checks the track list, the warnings, the error text and the samples read back. The noise
// buffers below are shared by the tests: they serve both as file contents and as the expected
// result of a read, so a track served from the wrong offset or in the wrong byte order does not
// compare equal. The tests also share the folder on disk, so what one case leaves there can be
// seen by the next. Positions and lengths are counted in sectors, 75 to the second.
const QByteArray kA = noisePcm(300, 1);
// An odd length, so the track after it starts off a whole second: 300 + 151 = 451, which a cue
// writes as 00:06:01.
const QByteArray kB = noisePcm(151, 2);
const QByteArray kC = noisePcm(75, 3);
// Stands in for data sectors. Its samples are never compared; it only has to take up the right
// number of bytes ahead of the audio.
const QByteArray kData = noisePcm(200, 4);

// A wave file as recorders write it: a LIST chunk ahead of the samples, and optionally a
// data size that says more than the file holds.
QByteArray waveWithList(const QByteArray& pcm, bool lyingSize = false) {
  // The list goes in at byte 36, where the data chunk's id stands in a 44-byte header, so a reader
  // that takes samples from byte 44 without walking the chunks gets the wrong bytes.
  QByteArray h = platform::wave::waveHeader(2, 44100, 16, quint32(pcm.size()));
  // The length is given because the literal holds zero bytes, at which a plain C string would end.
  // 20 bytes are an 8-byte chunk header and the 12 (0x0c) bytes it announces.
  const QByteArray list("LIST\x0c\x00\x00\x00INFOISFT\x00\x00\x00\x00", 20);
  h.insert(36, list);
  // The data chunk now starts at 36 + 20 = 56 and its size field follows the 4-byte id, at 60. The
  // size written is close to 4 GiB, so the track's length has to come from what the file really
  // holds.
  if (lyingSize) qToLittleEndian<quint32>(0xFFFFFFF0u, h.data() + 36 + list.size() + 4);
  return h + pcm;
}

// Takes its argument by value because replace() edits in place. The text must hold bare LF: an
// existing CR LF would become CR CR LF.
QByteArray crlf(QByteArray text) { return text.replace("\n", "\r\n"); }

struct Expect {
  int number;
  bool audio;
  // In sectors from the start of the disc, not of the file; the two differ after a PREGAP or
  // POSTGAP, or once a second file begins.
  long long start;
  long long sectors;
  QByteArray pcm;  // what the track reads as; empty for data
};

struct Form {
  const char* what;
  std::map<QString, QByteArray> files;
  QByteArray cue;
  std::vector<Expect> tracks;
};

// Makes the folder on each call, so a caller may delete it and go on: the next path asked for
// brings it back.
QString folder() {
  const QString f = testing_support::inProgramFolder("image");
  QDir().mkpath(f);
  return f;
}

// Returns void because ASSERT_TRUE needs that. A failed write ends this function only, and the
// calling test runs on with a failure recorded.
void writeFiles(const std::map<QString, QByteArray>& files) {
  for (const auto& [name, bytes] : files) ASSERT_TRUE(writeFile(folder() + "/" + name, bytes)) << name.toStdString();
}

// The buffer starts as 0x55 rather than zero, so silence that readAudio reports but does not
// write, as in a POSTGAP, shows up as a mismatch. A failed read gives an empty array.
QByteArray readTrack(const DiscImage& image, const ImageTrack& t, QString* error = nullptr) {
  QByteArray out(qsizetype(t.sectors) * kSector, '\x55');
  return image.readAudio(t.start, int(t.sectors), out.data(), error) ? out : QByteArray();
}

TEST(DiscImageTest, ReadsTheCueFormsOtherToolsWrite) {
  const std::vector<Expect> threeTracks{{1, true, 0, 300, kA}, {2, true, 300, 151, kB}, {3, true, 451, 75, kC}};
  // INDEX times are mm:ss:ff within the file. In the mixed-mode form track 2 has INDEX 00:02:50,
  // file sector 2 * 75 + 50 = 200; the 150 sectors of PREGAP put it at 350 on the disc and count
  // towards track 1. A POSTGAP likewise lengthens its own track, 300 + 10 = 310, with silence. An
  // INDEX 00 leaves the pregap with the track before, so track 1 keeps all 300. In the cut file
  // the last, partial sector is dropped without a warning, leaving 74.
  const Form forms[] = {
      {"one BIN named unlike the sheet, byte order mark, CR LF, REM and CD-TEXT lines",
       {{"Album (Track 1).bin", kA + kB + kC}},
       "\xEF\xBB\xBF" + crlf("REM GENRE Rock\nREM DATE 1999\nCATALOG 0000000000000\nPERFORMER \"Someone\"\n"
                             "TITLE \"Album\"\nFILE \"Album (Track 1).bin\" BINARY\n  TRACK 01 AUDIO\n"
                             "    TITLE \"One\"\n    PERFORMER \"Someone\"\n    INDEX 01 00:00:00\n"
                             "  TRACK 02 AUDIO\n    FLAGS DCP\n    ISRC ABCDE1234567\n    SONGWRITER \"X\"\n"
                             "    INDEX 00 00:03:50\n    INDEX 01 00:04:00\n  TRACK 03 AUDIO\n    INDEX 01 00:06:01\n"),
       threeTracks},
      {"one FILE per track, the pregap at the end of the file before",
       {{"01 One.bin", kA}, {"02 Two.bin", kB}, {"03 Three.bin", kC}},
       "FILE \"01 One.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n"
       "    INDEX 00 00:03:50\nFILE \"02 Two.bin\" BINARY\n    INDEX 01 00:00:00\n"
       "FILE \"03 Three.bin\" BINARY\n  TRACK 03 AUDIO\n    INDEX 01 00:00:00\n",
       threeTracks},
      {"WAVE files, one with a LIST chunk and one whose data size lies",
       {{"x.wav", waveWithList(kA + kB)}, {"y.wav", waveWithList(kC, true)}},
       "FILE \"x.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    INDEX 01 00:04:00\n"
       "FILE \"y.wav\" WAVE\n  TRACK 03 AUDIO\n    INDEX 01 00:00:00\n",
       threeTracks},
      {"a MOTOROLA file, big-endian samples",
       {{"m.bin", swapped16(kA + kB)}},
       "FILE \"m.bin\" MOTOROLA\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    INDEX 01 00:04:00\n",
       {{1, true, 0, 300, kA}, {2, true, 300, 151, kB}}},
      {"mixed mode: a MODE1/2352 data track, then audio after a PREGAP in no file",
       {{"game.bin", kData + kB + kC}},
       "FILE \"game.bin\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n"
       "    PREGAP 00:02:00\n    INDEX 01 00:02:50\n  TRACK 03 AUDIO\n    INDEX 01 00:04:51\n",
       {{1, false, 0, 350, {}}, {2, true, 350, 151, kB}, {3, true, 501, 75, kC}}},
      {"MODE1/2048 data sectors: the audio starts after 2048-byte sectors",
       {{"f.bin", kData.left(100 * 2048) + kB}},
       "FILE \"f.bin\" BINARY\n  TRACK 01 MODE1/2048\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    INDEX 01 00:01:25\n",
       {{1, false, 0, 100, {}}, {2, true, 100, 151, kB}}},
      {"lower-case keywords, an unquoted name, tabs, LF, a POSTGAP",
       {{"plain.bin", kA + kC}},
       "file plain.bin binary\n\ttrack 01 audio\n\t\tindex 01 00:00:00\n\t\tpostgap 00:00:10\n"
       "\ttrack 02 audio\n\t\tindex 01 00:04:00\n",
       {{1, true, 0, 310, kA + QByteArray(10 * kSector, '\0')}, {2, true, 310, 75, kC}}},
      {"a BIN cut inside its last sector",
       {{"cut.bin", kA + kC.left(kC.size() - 1000)}},
       "FILE \"cut.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    INDEX 01 00:04:00\n",
       {{1, true, 0, 300, kA}, {2, true, 300, 74, kC.left(74 * kSector)}}},
      {"a sheet written on Windows, the BIN named by a whole Windows path",
       {{"win.bin", kB}},
       crlf("FILE \"C:\\Rips\\win.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"),
       {{1, true, 0, 151, kB}}},
  };
  for (const Form& f : forms) {
    SCOPED_TRACE(f.what);
    // Clears the files of the form before, so a sheet can only find its own; writeFiles recreates
    // the folder through folder().
    QDir(folder()).removeRecursively();
    writeFiles(f.files);
    const QString cue = folder() + "/Album.cue";
    writeFile(cue, f.cue);
    QString error;
    QStringList warnings;
    const auto image = DiscImage::open(cue, &error, &warnings);
    ASSERT_TRUE(image) << error.toStdString();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    // Must stop the test on a mismatch, since the loop indexes both lists by the same i.
    ASSERT_EQ(image->tracks().size(), f.tracks.size());
    for (size_t i = 0; i < f.tracks.size(); ++i) {
      const Expect& e = f.tracks[i];
      const ImageTrack& t = image->tracks()[i];
      SCOPED_TRACE(e.number);
      EXPECT_EQ(t.number, e.number);
      EXPECT_EQ(t.audio, e.audio);
      EXPECT_EQ(t.start, e.start);
      EXPECT_EQ(t.sectors, e.sectors);
      if (e.audio) {
        // Compared inside EXPECT_TRUE so that a mismatch does not print both buffers, which run to
        // hundreds of kilobytes.
        EXPECT_TRUE(readTrack(*image, t) == e.pcm) << "the track's samples, exactly";
      }
    }
  }
}

TEST(DiscImageTest, TracksThatCannotBeServedAreLeftOutWithAWarning) {
  using testing_support::SpecialFile;
  struct Case {
    const char* what;
    std::function<void(const QString&)> secondFile;  // makes "2.bin" (or another file)
    // Put unquoted after the file name in the FILE line. The AIFF case writes plain noise, so
    // there the type named in the sheet is enough to refuse the file.
    QByteArray secondType;
    QString warning;
    QByteArray more = {};  // tracks after the second
  };
  // In the last case "2.bin" itself is good and track 2 stays; track 3 asks for 99 * 60 * 75 =
  // 445500 sectors into a file of 151.
  const Case cases[] = {
      {"missing", [](const QString&) {}, "BINARY", "\"2.bin\" is missing"},
      {"a FIFO", [](const QString& p) { testing_support::makeSpecialFile(p, SpecialFile::Fifo); }, "BINARY",
       "\"2.bin\" is not a regular file"},
      {"a link to a device", [](const QString& p) { testing_support::makeSpecialFile(p, SpecialFile::LinkToZero); },
       "BINARY", "\"2.bin\" is not a regular file"},
      {"a mono wave", [](const QString& p) { writeFile(p, platform::wave::waveHeader(1, 44100, 16, 0) + kB); }, "WAVE",
       "\"2.bin\" is no 44.1 kHz 16-bit stereo PCM wave file"},
      {"an AIFF file", [](const QString& p) { writeFile(p, kB); }, "AIFF", "\"2.bin\" is a file of type AIFF"},
      {"an INDEX past the end of its file",
       [](const QString& p) { writeFile(p, kB); }, "BINARY", "track 3 left out: its INDEX 01 lies past the end of \"2.bin\"",
       "  TRACK 03 AUDIO\n    INDEX 01 99:00:00\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(folder() + "/1.bin", kA);
    c.secondFile(folder() + "/2.bin");
    const QString cue = folder() + "/left.cue";
    writeFile(cue, "FILE \"1.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\nFILE \"2.bin\" " + c.secondType +
                       "\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n" + c.more);
    QString error;
    QStringList warnings;
    const auto image = DiscImage::open(cue, &error, &warnings);
    ASSERT_TRUE(image) << error.toStdString();
    ASSERT_FALSE(warnings.isEmpty());
    // A substring of the joined list, so the check holds wherever in the list the warning stands;
    // the next line pins how the first one begins, with the sheet's path and the track.
    EXPECT_TRUE(warnings.join('\n').contains(c.warning)) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings.first().startsWith(cue + ": track ")) << warnings.first().toStdString();
    ASSERT_FALSE(image->tracks().empty());
    EXPECT_EQ(image->tracks()[0].number, 1);
    EXPECT_EQ(image->tracks()[0].sectors, 300);
    for (const ImageTrack& t : image->tracks()) {
      EXPECT_NE(t.number, 3) << "no track past the end of its file";
      // Whatever is listed reads in full: its length is held to what the files hold.
      EXPECT_FALSE(readTrack(*image, t).isEmpty()) << "track " << t.number;
    }
    // The next case makes its own file at this path and must not meet the FIFO or link left there.
    // Removing a link leaves its target alone.
    QFile::remove(folder() + "/2.bin");
  }
}

TEST(DiscImageTest, ACueThatMakesNoDiscSaysWhy) {
  writeFile(folder() + "/a.bin", kA);
  const QByteArray head = "FILE \"a.bin\" BINARY\n";
  struct Case {
    QByteArray cue;  // empty: see special
    QString why;
  };
  const Case cases[] = {
      {"Hello, this is no cue sheet.\n", "the sheet names no TRACK"},
      {"  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n", "line 1: TRACK before any FILE"},
      {head + "  TRACK 01 AUDIO\n    INDEX 01 00:60:00\n", "line 3: INDEX time is not mm:ss:ff"},
      {head + "  TRACK 01 AUDIO\n    INDEX 00 00:00:00\n", "line 2: TRACK 1 has no INDEX 01"},
      {head + "  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n  TRACK 01 AUDIO\n    INDEX 01 00:01:00\n",
       "line 4: TRACK 1 comes after track 2"},
      {head + "  TRACK 01 AUDIO\n    INDEX 01 00:02:00\n  TRACK 02 AUDIO\n    INDEX 01 00:01:00\n",
       "line 4: TRACK 2 starts before the track ahead of it"},
      {head + "  TRACK 01 MODE9/1234\n", "line 2: TRACK 1 has the unknown mode \"MODE9/1234\""},
      {"FILE \"gone.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n",
       "no track can be read (track 1 left out: \"gone.bin\" is missing)"},
  };
  const QString cue = folder() + "/bad.cue";
  for (const Case& c : cases) {
    writeFile(cue, c.cue);
    QString error;
    // No warnings list is passed, so the reason has to arrive through error alone.
    EXPECT_FALSE(DiscImage::open(cue, &error));
    EXPECT_EQ(error, cue + ": " + c.why);
  }
  for (testing_support::SpecialFile kind : testing_support::kSpecialFiles) {
    // The path already holds the last bad sheet, or the special file of the round before, and has
    // to be taken over each time.
    ASSERT_TRUE(testing_support::makeSpecialFile(cue, kind));
    QString error;
    EXPECT_FALSE(DiscImage::open(cue, &error)) << "never waits on a FIFO";
    EXPECT_EQ(error, cue + ": it is not a regular file");
  }
  QString error;
  EXPECT_FALSE(DiscImage::open(folder() + "/none.cue", &error));
  EXPECT_EQ(error, folder() + "/none.cue: there is no such file");
}

TEST(DiscImageTest, AReadThatCannotBeServedFails) {
  writeFile(folder() + "/game.bin", kData + kB);
  const QString cue = folder() + "/game.cue";
  writeFile(cue, "FILE \"game.bin\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n"
                 "    INDEX 01 00:02:50\n");
  QString error;
  std::optional<DiscImage> opened = DiscImage::open(cue, &error);
  ASSERT_TRUE(opened);
  const DiscImage image = *opened;  // a copy serves as the original did
  // Destroys the original before the first read, so the copy may not lean on anything the original
  // alone owned.
  opened.reset();
  QByteArray sector(kSector, '\0');
  EXPECT_FALSE(image.readAudio(0, 1, sector.data(), &error));
  EXPECT_EQ(error, "sector 0 holds data, not audio");
  // The disc has 200 + 151 = 351 sectors, numbered 0 to 350, so 351 is the first one past the end.
  EXPECT_FALSE(image.readAudio(351, 1, sector.data(), &error));
  EXPECT_EQ(error, "sector 351 is not on the disc");
  EXPECT_FALSE(image.readAudio(-1, 1, sector.data(), &error));

  // The image cut short while it is in use.
  ASSERT_TRUE(QFile::resize(folder() + "/game.bin", qint64(250) * kSector));
  QByteArray track(151 * kSector, '\0');
  // Asks for sectors 200 to 350 when the file now ends after 249. The message names the sector
  // where the read began, not the first one lacking.
  EXPECT_FALSE(image.readAudio(200, 151, track.data(), &error));
  EXPECT_EQ(error, "\"game.bin\" could not be read at sector 200: it ends too soon");
  // Sectors 200 to 249 are the 50 left of the audio, and they still read after the failure before.
  // Only that part of the buffer is compared, as the rest is not covered by this read.
  EXPECT_TRUE(image.readAudio(200, 50, track.data(), &error)) << "what is still there reads";
  EXPECT_EQ(track.left(50 * kSector), kB.left(50 * kSector));
}

}  // namespace
