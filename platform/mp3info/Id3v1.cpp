#include "platform/mp3info/Id3v1.h"

#include "platform/AtomicFile.h"
#include "platform/BoundedFile.h"
#include "platform/FileNames.h"
#include "platform/Text.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace platform::mp3info {

namespace {

bool putBytes(int fd, const QByteArray& bytes, qint64 at) { return writeAllAt(fd, bytes.constData(), bytes.size(), at); }

constexpr int kTitleAt = 3;
constexpr int kArtistAt = kTitleAt + kTitleWidth;
constexpr int kAlbumAt = kArtistAt + kArtistWidth;
constexpr int kYearAt = kAlbumAt + kAlbumWidth;
constexpr int kCommentAt = kYearAt + kYearWidth;
constexpr int kTrackAt = kCommentAt + kTrackCommentWidth + 1;
constexpr int kGenreAt = kCommentAt + kCommentWidth;
static_assert(kGenreAt == kTrackAt + 1);
static_assert(kGenreAt == kTagBytes - 1);

// A text field: up to its first zero byte, without trailing blanks.
QString field(const QByteArray& block, int at, int width) {
  QByteArray bytes = block.mid(at, width);
  const qsizetype zero = bytes.indexOf('\0');
  if (zero >= 0) bytes.truncate(zero);
  QString text = decodeCp1252(bytes);
  while (text.endsWith(' ')) text.chop(1);
  return text;
}

void putField(QByteArray& block, int at, int width, const QString& text) {
  const QByteArray bytes = encodeCp1252(text.left(width));
  block.replace(at, bytes.size(), bytes);
}

QByteArray lastBytes(QIODevice& f, qint64 length) {
  if (length < kTagBytes || !f.seek(length - kTagBytes)) return {};
  return f.read(kTagBytes);
}

}  // namespace

bool isId3v1Block(const QByteArray& last) {
  if (last.size() != kTagBytes || !last.startsWith("TAG")) return false;
  // The footer of an APE tag (its mark and version 1000 or 2000), or the end mark of a
  // Lyrics3 block, ends the file.
  const QByteArray footer = last.right(32);
  const quint32 version = qFromLittleEndian<quint32>(footer.constData() + 8);
  const bool ape = footer.startsWith("APETAGEX") && (version == 1000 || version == 2000);
  return !ape && !last.endsWith("LYRICS200") && !last.endsWith("LYRICSEND");
}

std::optional<Id3v1Tag> decodeId3v1(const QByteArray& block) {
  if (!isId3v1Block(block)) return std::nullopt;
  Id3v1Tag t;
  t.title = field(block, kTitleAt, kTitleWidth);
  t.artist = field(block, kArtistAt, kArtistWidth);
  t.album = field(block, kAlbumAt, kAlbumWidth);
  t.year = field(block, kYearAt, kYearWidth);
  // Byte 126 is a track only behind a zero; behind a blank or a letter it is the
  // comment's 30th character.
  const bool v11 = block[kTrackAt - 1] == '\0' && block[kTrackAt] != '\0';
  t.comment = field(block, kCommentAt, v11 ? kTrackCommentWidth : kCommentWidth);
  t.track = v11 ? static_cast<unsigned char>(block[kTrackAt]) : 0;
  t.genre = static_cast<unsigned char>(block[kGenreAt]);
  return t;
}

QByteArray encodeId3v1(const Id3v1Tag& tag) {
  QByteArray block(kTagBytes, ' ');
  block.replace(0, 3, "TAG");
  putField(block, kTitleAt, kTitleWidth, tag.title);
  putField(block, kArtistAt, kArtistWidth, tag.artist);
  putField(block, kAlbumAt, kAlbumWidth, tag.album);
  putField(block, kYearAt, kYearWidth, tag.year);
  const int track = tag.track >= 1 && tag.track <= 255 ? tag.track : 0;
  putField(block, kCommentAt, track != 0 ? kTrackCommentWidth : kCommentWidth, tag.comment);
  // ID3v1.1: the zero before the track byte tells other readers that it is a track.
  // Without a track the comment and its blanks fill byte 126, and the tag stays v1.0.
  if (track != 0) {
    block[kTrackAt - 1] = '\0';
    block[kTrackAt] = static_cast<char>(track);
  }
  block[kGenreAt] = static_cast<char>(tag.genre & 0xFF);
  return block;
}

std::optional<Id3v1Tag> readId3v1(const QString& path) {
  QFile f;
  if (!openRegularFile(f, path)) return std::nullopt;
  return readId3v1(f, f.size());
}

std::optional<Id3v1Tag> readId3v1(QIODevice& file, qint64 length) { return decodeId3v1(lastBytes(file, length)); }

TagWrite writeId3v1(const QString& path, const Id3v1Tag& tag) {
  // Opening for writing would create a missing file; only an existing one is tagged.
  if (!isRegularFile(path)) return TagWrite::Failed;
  QFile f;
  if (!openExistingFile(f, path, QIODevice::ReadWrite)) return TagWrite::Failed;
  const qint64 length = f.size();
  const QByteArray oldTag = lastBytes(f, length);
  const bool update = isId3v1Block(oldTag);
  const qint64 at = update ? length - kTagBytes : length;
  const QByteArray block = encodeId3v1(tag);
  // Unbuffered, so that every byte's fate is known when a write fails part-way.
  const bool written = putBytes(f.handle(), block, at) && syncFd(f.handle());
  if (!written) {
    // A half-appended tag is cut off again, a half-overwritten one put back; the audio
    // before it was never touched.
    if (update) putBytes(f.handle(), oldTag, at);
    else f.resize(length);
    return TagWrite::Failed;
  }
  return update ? TagWrite::Updated : TagWrite::Added;
}

TagDelete deleteId3v1(const QString& path) {
  if (!isRegularFile(path)) return TagDelete::Failed;
  QFile f;
  if (!openExistingFile(f, path, QIODevice::ReadWrite)) return TagDelete::Failed;
  if (!isId3v1Block(lastBytes(f, f.size()))) return TagDelete::NoTag;
  return f.resize(f.size() - kTagBytes) ? TagDelete::Deleted : TagDelete::Failed;
}

}  // namespace platform::mp3info
