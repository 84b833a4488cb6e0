#pragma once
// The ID3v1 tag: the last 128 bytes of an MP3 file, beginning with "TAG"; the one rule
// by which every part of the suite reads and writes it. The layout: title, artist and
// album of 30 bytes, year of 4, comment of 30, genre byte. ID3v1.1 takes the comment's
// last two bytes for a track: only when byte 125 is zero and byte 126 is not does
// byte 126 hold a track, as every other tagger reads it; otherwise the tag is ID3v1.0,
// with no track and a comment of 30 bytes. Texts are read through Windows-1252, one
// character per byte, up to the first zero byte and without trailing blanks; they are
// written padded with blanks. A tag is written as ID3v1.1 only when it has a track
// (1 to 255); a tag without one is written as ID3v1.0, so its comment keeps 30 bytes.
//
// Other tags that end a file (APEv2, Lyrics3) stand before the ID3v1 tag; a file that
// ends with one of them has no ID3v1 tag, whatever letters its last 128 bytes hold.
//
// Writing changes only the tag's own bytes: an existing tag is overwritten where it
// stands, a new one is appended, and deleting cuts the file before it. The audio before
// the tag is never rewritten, so a failed write cannot damage it.
#include <QByteArray>
#include <QString>

#include <optional>

class QIODevice;

namespace platform::mp3info {

constexpr int kTagBytes = 128;
constexpr int kTitleWidth = 30;
constexpr int kArtistWidth = 30;
constexpr int kAlbumWidth = 30;
constexpr int kYearWidth = 4;
// The comment of an ID3v1.0 tag, and of one that carries a track number.
constexpr int kCommentWidth = 30;
constexpr int kTrackCommentWidth = 28;
// The genre byte of a tag without a genre.
constexpr int kNoGenre = 255;

struct Id3v1Tag {
  // The texts without their padding.
  QString title, artist, album, year, comment;
  int track = 0;  // 1 to 255 (ID3v1.1); 0 for none
  int genre = kNoGenre;  // byte 127
  friend bool operator==(const Id3v1Tag&, const Id3v1Tag&) = default;
};

// Whether a file's last 128 bytes are an ID3v1 tag.
bool isId3v1Block(const QByteArray& last);
// The tag in a file's last 128 bytes; nullopt when they are no tag.
std::optional<Id3v1Tag> decodeId3v1(const QByteArray& last);
// The 128 bytes of a tag: each text cut to its width or padded with blanks.
QByteArray encodeId3v1(const Id3v1Tag& tag);

// The tag at the end of a file; nullopt when it has none or cannot be read.
std::optional<Id3v1Tag> readId3v1(const QString& path);
std::optional<Id3v1Tag> readId3v1(QIODevice& file, qint64 length);

enum class TagWrite { Updated, Added, Failed };
// Writes the tag at the end of an existing file: over its tag, or appended.
TagWrite writeId3v1(const QString& path, const Id3v1Tag& tag);

enum class TagDelete { Deleted, NoTag, Failed };
TagDelete deleteId3v1(const QString& path);

}  // namespace platform::mp3info
