/*
 * Opening a file resets every field, then fills them from the first MPEG frame and the ID3v1 tag;
 * a stream without a frame count also starts a background scan that later replaces the bit rate.
 * The setters change the fields alone, and writeTag and deleteTag work on path_, which a
 * successful open sets and setForNext keeps.
 */
#include "platform/mp3info/Mp3Info.h"

#include "platform/BoundedFile.h"
#include "platform/Numeric.h"
#include "platform/mp3info/Id3v1.h"
#include "platform/mp3info/MpegStream.h"
#include "platform/mp3info/StreamScan.h"

#include <QFile>

namespace platform::mp3info {

namespace {

// The static is built on the first call, so a factory can be installed even while other globals
// are still being initialized.
InfoFactory& factory() {
  static InfoFactory f;
  return f;
}

// A whole number written as text, or nullopt for anything else ("12", " 7 ", but not
// "7a", "1.5" or "").
std::optional<long long> wholeNumber(const QString& text) {
  bool ok = false;
  const long long v = text.trimmed().toLongLong(&ok);
  return ok ? std::optional<long long>(v) : std::nullopt;
}

}  // namespace

Mp3InfoFile::Mp3InfoFile() : scan_(std::make_unique<StreamScan>()) {}

Mp3InfoFile::~Mp3InfoFile() = default;

// Cancelling comes first, because a scan still pending for the previous file would otherwise put
// its bit rate into the fields zeroed here.
void Mp3InfoFile::clearStream() {
  scan_->cancel();
  layer_ = 0;
  frequency_ = bitRate_ = 0;
  original_ = copyright_ = errorProtection_ = false;
  emphasis_ = 0;
}

std::int16_t Mp3InfoFile::open(const QString& path) {
  // Emptied before anything can fail, so after a failed open writeTag and deleteTag answer NoFile
  // instead of touching the previous file.
  path_.clear();
  clearStream();
  tagPresent_ = false;
  artist_.clear(), title_.clear(), album_.clear(), comment_.clear();
  genre_ = kNoGenre;
  year_ = 0;
  track_ = 0;

  QFile f;
  // Only a regular file is opened: a FIFO or a device would block or never end.
  if (!openRegularFile(f, path)) return info::CannotRead;
  const qint64 size = f.size();
  const MpegStream stream = readMpegStream(f, size);
  if (!stream.found) return info::NotMpeg;

  const MpegFrameHeader& h = stream.header;
  layer_ = h.layer;
  frequency_ = h.sampleRate;
  bitRate_ = stream.bitRateKbps;
  original_ = h.original;
  copyright_ = h.copyright;
  errorProtection_ = h.crcProtected;
  emphasis_ = static_cast<std::int16_t>(h.emphasis);
  path_ = path;
  if (stream.needsMeasuring())
    scan_->start(path, stream, [this](const MpegStream& measured) {
      // Capturing this holds because scan_ is a member: its destructor cancels, which drops a
      // result already queued.
      bitRate_ = measured.bitRateKbps;
      if (onMeasured_) onMeasured_();
    });

  if (const std::optional<Id3v1Tag> tag = readId3v1(f, size)) {
    tagPresent_ = true;
    artist_ = tag->artist;
    title_ = tag->title;
    album_ = tag->album;
    comment_ = tag->comment;
    genre_ = static_cast<std::int16_t>(tag->genre);
    year_ = wrap16(intOf(tag->year));
    track_ = tag->track;
  }
  return info::Ok;
}

// layer_ is the index: 0 after clearStream gives the empty text, and the parser yields 1 to 3.
QString Mp3InfoFile::layer() const {
  static const char* const kNames[] = {"", "I", "II", "III"};
  return QString::fromLatin1(kNames[layer_]);
}

void Mp3InfoFile::setGenre(const QString& text) {
  const std::optional<long long> v = wholeNumber(text);
  if (v && *v >= 0 && *v <= 255) genre_ = static_cast<std::int16_t>(*v);
}

std::int16_t Mp3InfoFile::writeTag() {
  if (path_.isEmpty()) return info::NoFile;
  Id3v1Tag t;
  t.title = title_;
  t.artist = artist_;
  t.album = album_;
  t.comment = comment_;
  t.year = year_ >= 1 && year_ <= 9999 ? QString::number(year_) : QString();
  t.genre = genre_;
  t.track = track_;
  if (writeId3v1(path_, t) == TagWrite::Failed) return info::WriteFailed;
  tagPresent_ = true;
  return info::Ok;
}

std::int16_t Mp3InfoFile::deleteTag() {
  if (path_.isEmpty()) return info::NoFile;
  // The pending texts survive a deletion, so a later writeTag can put the same tag back.
  switch (deleteId3v1(path_)) {
    case TagDelete::Deleted: tagPresent_ = false; return info::Ok;
    case TagDelete::NoTag: return info::NoTag;
    case TagDelete::Failed: break;
  }
  return info::WriteFailed;
}

std::int16_t Mp3InfoFile::setForNext() {
  clearStream();
  artist_.clear(), title_.clear(), album_.clear(), comment_.clear();
  return info::Ok;
}

std::unique_ptr<Mp3InfoControl> makeInfoControl() {
  // The first call fetches the stored function, the second pair of parentheses runs it.
  if (factory()) return factory()();
  return std::make_unique<Mp3InfoFile>();
}

void setInfoFactory(InfoFactory f) { factory() = std::move(f); }

}  // namespace platform::mp3info
