#pragma once
// ID3v1 tags in the forms other programs write them, at the end of MP3 files made by lame
// at test time, and what GStreamer's ID3 reader (an independent reader) makes of them:
// the checks of an unchanged save and of a save with a new title only.
#include "platform/Mp3Fixtures.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <map>

namespace tag_files {

using Tags = std::map<QString, QString>;

struct TagFile {
  const char* name;
  // How the tag gets there: 128 bytes appended to a plain lame file, lame's own tag
  // options, or GStreamer's tag writer; none of them for a file without a tag.
  QByteArray tail;
  QStringList lame;
  QString gstTags;
  Tags read;      // what GStreamer reads
  int track;      // 0: none
  bool sameBytes; // an unchanged save writes the 128 bytes back as they were
};

// A blank-padded tag as plain ID3v1.0 writers leave it, the comment up to 30 bytes; with
// a track, ID3v1.1: a zero at byte 125 and the track at 126.
inline QByteArray blankTag(const QByteArray& title, const QByteArray& artist, const QByteArray& comment, int genre,
                           int track = 0) {
  QByteArray b(128, ' ');
  b.replace(0, 3, "TAG");
  b.replace(3, title.size(), title);
  b.replace(33, artist.size(), artist);
  b.replace(63, 5, "Album");
  b.replace(93, 4, "2001");
  b.replace(97, comment.size(), comment);
  if (track != 0) {
    b[125] = '\0';
    b[126] = static_cast<char>(track);
  }
  b[127] = static_cast<char>(genre);
  return b;
}

inline const std::vector<TagFile>& cases() {
  static const std::vector<TagFile> all{
      {"v10FullComment",
       blankTag("Title", "Artist", "abcdefghijklmnopqrstuvwXYZ1234", 17),
       {},
       {},
       {{"title", "Title"},
        {"artist", "Artist"},
        {"album", "Album"},
        {"datetime", "2001"},
        {"comment", "abcdefghijklmnopqrstuvwXYZ1234"},
        {"genre", "Rock"}},
       0,
       true},
      {"v10BlankPadded",
       blankTag("Blank padded", "Band", "Note", 255),
       {},
       {},
       {{"title", "Blank padded"}, {"artist", "Band"}, {"album", "Album"}, {"datetime", "2001"}, {"comment", "Note"}},
       0,
       true},
      // Genre 147 lies beyond the track-info window's list and must survive all the same.
      {"v11Track150",
       blankTag("Hundred fifty", "Artist", "Note", 147, 150),
       {},
       {},
       {{"title", "Hundred fifty"},
        {"artist", "Artist"},
        {"album", "Album"},
        {"datetime", "2001"},
        {"comment", "Note"},
        {"track number", "150"},
        {"genre", "Synthpop"}},
       150,
       true},
      {"lameV11",
       {},
       {"--tt", "LameTitle", "--ta", "LameArtist", "--tc", "LameNote", "--tn", "5", "--tg", "Rock"},
       {},
       {{"title", "LameTitle"}, {"artist", "LameArtist"}, {"comment", "LameNote"}, {"track number", "5"},
        {"genre", "Rock"}},
       5,
       false},
      {"lameV10Comment30",
       {},
       {"--tt", "LameTitle", "--tc", "abcdefghijklmnopqrstuvwXYZ1234"},
       {},
       {{"title", "LameTitle"}, {"comment", "abcdefghijklmnopqrstuvwXYZ1234"}},
       0,
       false},
      {"gstreamerV11",
       {},
       {},
       "title=GstTitle,artist=GStreamer,comment=GstNote,track-number=(uint)7",
       {{"title", "GstTitle"}, {"artist", "GStreamer"}, {"comment", "GstNote"}, {"track number", "7"}},
       7,
       false},
      {"noTag", {}, {}, {}, {}, 0, false},
  };
  return all;
}

inline QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The tags GStreamer's ID3 demuxer finds in the file (its ID3v1 tag: the files carry no
// other), by the names gst-launch prints; nullopt when it could not run.
inline std::optional<Tags> gstreamerTags(const QString& path) {
  QProcess p;
  p.start("gst-launch-1.0", {"-t", "filesrc", "location=" + path, "!", "id3demux", "!", "fakesink"});
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return std::nullopt;
  Tags tags;
  static const QRegularExpression line(R"(^\s+([a-z ]+): (.*)$)");
  for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
    const QRegularExpressionMatch m = line.match(l);
    if (m.hasMatch() && m.captured(1) != "container format") tags[m.captured(1)] = m.captured(2).trimmed();
  }
  return tags;
}

// The case's file in folder: made by lame (plain or with its tags) and, where the case
// says so, given its tag by GStreamer or by the bytes appended.
inline QString make(const TagFile& c, const QString& folder) {
  const QString path = QDir(folder).filePath(QString(c.name) + ".mp3");
  const QStringList lameTags = c.lame.isEmpty() ? QStringList{} : QStringList{"--id3v1-only"} + c.lame;
  if (!mp3_fixtures::lameMp3(path, QStringList{"-b", "96"} + lameTags, 1.5)) return {};
  if (!c.gstTags.isEmpty()) {
    const QString plain = path + ".plain.mp3";
    if (!QFile::rename(path, plain)) return {};
    const bool ok = mp3_fixtures::runProgram(
        "gst-launch-1.0", {"-q", "filesrc", "location=" + plain, "!", "mpegaudioparse", "!", "taginject",
                           "tags=" + c.gstTags, "!", "id3mux", "write-v1=true", "write-v2=false", "!", "filesink",
                           "location=" + path});
    QFile::remove(plain);
    if (!ok) return {};
  }
  if (!c.tail.isEmpty()) {
    QFile f(path);
    if (!f.open(QIODevice::Append) || f.write(c.tail) != c.tail.size()) return {};
  }
  return path;
}

// The tags as one text, "name=value" by name, for readable comparisons.
inline std::string text(const std::optional<Tags>& tags) {
  if (!tags) return "(no reader)";
  QStringList parts;
  for (const auto& [name, value] : *tags) parts << name + "=" + value;
  return parts.join("; ").toStdString();
}

// An unchanged save: the audio and the length stay, every other reader reads what it read
// before, and a tag in the suite's own blank-padded form comes back byte for byte.
inline void expectUnchanged(const TagFile& c, const QByteArray& before, const QString& path) {
  const QByteArray after = readAll(path);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.left(after.size() - 128), before.left(before.size() - 128));
  if (c.sameBytes) {
    EXPECT_EQ(after.right(128).toHex(' ').toStdString(), before.right(128).toHex(' ').toStdString());
  }
  EXPECT_EQ(text(gstreamerTags(path)), text(c.read));
  // A tag without a track stays ID3v1.0 by the bytes other readers look at.
  if (c.track == 0) {
    EXPECT_FALSE(after[after.size() - 3] == '\0' && after[after.size() - 2] != '\0');
  }
}

// A save with a new title: only the title changed for other readers (a file without a
// tag gets one with no track).
inline void expectNewTitleOnly(const TagFile& c, const QString& title, const QString& path) {
  const std::optional<Tags> after = gstreamerTags(path);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->count("track number"), c.track != 0 ? 1u : 0u);
  if (c.read.empty()) {
    EXPECT_EQ(after->count("title") ? after->at("title").toStdString() : "", title.toStdString());
    return;
  }
  Tags expected = c.read;
  expected["title"] = title;
  EXPECT_EQ(text(after), text(expected));
}

}  // namespace tag_files
