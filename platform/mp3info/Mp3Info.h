#pragma once
// The MP3 information control of the tag editor: it opens one file, offers its stream
// properties and its ID3v1 tag (read as the player reads them, MpegStream.h and
// Id3v1.h), holds the tag being edited, and writes or deletes the tag in the file on
// request. Nothing reaches the file before a write.
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace platform::mp3info {

class StreamScan;

// Results of the control's members; 0 is success.
namespace info {
enum Result : std::int16_t {
  Ok = 0,
  CannotRead = 1,  // open: the file cannot be opened or read
  NotMpeg = 2,     // open: no MPEG audio frame in the file
  NoFile = 3,      // write, delete: no file was opened successfully
  WriteFailed = 4,
  NoTag = 5,  // delete: the file has no tag
};
}

class Mp3InfoControl {
 public:
  virtual ~Mp3InfoControl() = default;

  // Opens the file: reads its stream's first frame and its tag into the pending tag
  // (a file without a tag gives empty texts, no genre and year 0). On a failure the
  // control holds no file and the stream properties are cleared.
  virtual std::int16_t open(const QString& path) = 0;

  // The stream properties of the opened file.
  virtual QString layer() const = 0;  // "I", "II" or "III"; empty when none
  virtual std::int32_t frequency() const = 0;  // sample rate in Hz
  // kbit/s: the average of a variable rate whose frame count the file tells, else the
  // first frame's rate until the frames are counted (see setOnMeasured).
  virtual std::int32_t bitRate() const = 0;
  virtual bool original() const = 0;
  virtual bool copyright() const = 0;
  virtual bool errorProtection() const = 0;  // frames carry a checksum
  virtual std::int16_t emphasis() const = 0;

  virtual bool tagPresent() const = 0;

  // f runs on the user-interface thread once the frames of an opened stream that tells
  // no frame count are counted; bitRate() then gives its true average. It does not run
  // for a file that another open or set-for-next has left.
  virtual void setOnMeasured(std::function<void()> f) { (void)f; }

  // The pending tag.
  virtual QString artist() const = 0;
  virtual void setArtist(const QString& text) = 0;
  virtual QString title() const = 0;
  virtual void setTitle(const QString& text) = 0;
  virtual QString album() const = 0;
  virtual void setAlbum(const QString& text) = 0;
  virtual QString comment() const = 0;
  virtual void setComment(const QString& text) = 0;
  virtual std::int16_t genre() const = 0;
  // A whole number 0 to 255 sets the genre byte; any other text leaves it as it is.
  virtual void setGenre(const QString& text) = 0;
  virtual std::int16_t year() const = 0;
  // Years 1 to 9999 are written as their digits; any other year writes a blank year.
  virtual void setYear(std::int16_t year) = 0;

  // Writes the pending tag into the opened file: over its tag, or appended.
  virtual std::int16_t writeTag() = 0;
  // Cuts the tag off the opened file.
  virtual std::int16_t deleteTag() = 0;
  // Ready for the next song: clears the stream properties and the four texts of the
  // pending tag; genre and year stay, and so does the file to write to.
  virtual std::int16_t setForNext() = 0;
};

// The control over the project's own header and tag code.
class Mp3InfoFile : public Mp3InfoControl {
 public:
  Mp3InfoFile();
  ~Mp3InfoFile() override;
  std::int16_t open(const QString& path) override;
  QString layer() const override;
  std::int32_t frequency() const override { return frequency_; }
  std::int32_t bitRate() const override { return bitRate_; }
  bool original() const override { return original_; }
  bool copyright() const override { return copyright_; }
  bool errorProtection() const override { return errorProtection_; }
  std::int16_t emphasis() const override { return emphasis_; }
  bool tagPresent() const override { return tagPresent_; }
  void setOnMeasured(std::function<void()> f) override { onMeasured_ = std::move(f); }
  QString artist() const override { return artist_; }
  void setArtist(const QString& text) override { artist_ = text; }
  QString title() const override { return title_; }
  void setTitle(const QString& text) override { title_ = text; }
  QString album() const override { return album_; }
  void setAlbum(const QString& text) override { album_ = text; }
  QString comment() const override { return comment_; }
  void setComment(const QString& text) override { comment_ = text; }
  std::int16_t genre() const override { return genre_; }
  void setGenre(const QString& text) override;
  std::int16_t year() const override { return year_; }
  void setYear(std::int16_t year) override { year_ = year; }
  std::int16_t writeTag() override;
  std::int16_t deleteTag() override;
  std::int16_t setForNext() override;

  // The file that writes go to; empty when none.
  const QString& fileName() const { return path_; }

 private:
  void clearStream();

  QString path_;
  int layer_ = 0;
  std::int32_t frequency_ = 0, bitRate_ = 0;
  bool original_ = false, copyright_ = false, errorProtection_ = false;
  std::int16_t emphasis_ = 0;
  bool tagPresent_ = false;
  QString artist_, title_, album_, comment_;
  std::int16_t genre_ = 0, year_ = 0;
  int track_ = 0;  // kept from the file's tag, written back unchanged
  std::unique_ptr<StreamScan> scan_;
  std::function<void()> onMeasured_;
};

using InfoFactory = std::function<std::unique_ptr<Mp3InfoControl>()>;
// The control a window gets; the file-based one unless a factory was installed.
std::unique_ptr<Mp3InfoControl> makeInfoControl();
void setInfoFactory(InfoFactory factory);  // an empty factory puts the default back

}  // namespace platform::mp3info
