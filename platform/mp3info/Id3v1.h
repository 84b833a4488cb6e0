#pragma once
// The ID3v1 tag: the last 128 bytes of an MP3 file, beginning with "TAG". The layout is
// the one the suite writes: title, artist and album of 30 bytes, year of 4, comment of
// 29, then the track byte and the genre byte; texts are padded with blanks and read
// through Windows-1252, one character per byte.
//
// Writing changes only the tag's own bytes: an existing tag is overwritten where it
// stands, a new one is appended, and deleting cuts the file before it. The audio before
// the tag is never rewritten, so a failed write cannot damage it.
#include <QByteArray>
#include <QString>

#include <optional>

namespace platform::mp3info {

constexpr int kTagBytes = 128;
constexpr int kTitleWidth = 30;
constexpr int kArtistWidth = 30;
constexpr int kAlbumWidth = 30;
constexpr int kYearWidth = 4;
constexpr int kCommentWidth = 29;
// The genre byte of a tag without a genre.
constexpr int kNoGenre = 255;

struct Id3v1Tag {
  // The texts without their padding.
  QString title, artist, album, year, comment;
  int track = 0;  // byte 126
  int genre = kNoGenre;  // byte 127
  friend bool operator==(const Id3v1Tag&, const Id3v1Tag&) = default;
};

// The tag in a 128-byte block that begins with "TAG"; nullopt for any other block.
std::optional<Id3v1Tag> decodeId3v1(const QByteArray& block);
// The 128 bytes of a tag: each text cut to its width or padded with blanks.
QByteArray encodeId3v1(const Id3v1Tag& tag);

// The tag at the end of a file; nullopt when it has none or cannot be read.
std::optional<Id3v1Tag> readId3v1(const QString& path);

enum class TagWrite { Updated, Added, Failed };
// Writes the tag at the end of an existing file: over its tag, or appended.
TagWrite writeId3v1(const QString& path, const Id3v1Tag& tag);

enum class TagDelete { Deleted, NoTag, Failed };
TagDelete deleteId3v1(const QString& path);

}  // namespace platform::mp3info
