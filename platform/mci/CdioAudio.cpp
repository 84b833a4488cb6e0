// The real CD drives: libcdio reads the table of contents and works the door, and a
// GStreamer pipeline with the CD source plays one track at a time, going on to the next
// audio track at each track's end. A disc image is read by the suite's own image reader
// and plays from its samples, one pipeline for each run of audio tracks.
#include "platform/CdDevices.h"
#include "platform/Services.h"
#include "platform/cdimage/DiscImage.h"
#include "platform/mci/CdAudio.h"
#include "platform/mci/CdSound.h"
#include "platform/mci/GstPipe.h"
#include "platform/media/GstSupport.h"

#include <QFile>
#include <QFileInfo>
#include <cdio/cdio.h>

#include <algorithm>
#include <climits>

namespace platform::mci {

namespace {

// The time at which a sector starts, rounded up, so that a source that turns the time
// back into samples lands on the sector's first sample and not on the one before.
gint64 sectorTime(int sectors) { return (gint64(sectors) * GST_SECOND + kSectorsPerSecond - 1) / kSectorsPerSecond; }

class CdioDevice : public CdAudioDevice {
 public:
  CdioDevice(QString path, ImageSound imageSound)
      : path_(std::move(path)), isImage_(isDiscImage(path_)), imageSound_(imageSound) {}
  ~CdioDevice() override {
    pipe_.reset();
    closeHandle();
  }

  std::vector<DiscTrack> tracks() override {
    refreshToc();
    return toc_;
  }

  // tracks() has to run before mode_ is read, because finding a changed disc sets mode_ back to
  // Stopped.
  CdMode mode() override {
    if (doorOpen_) return CdMode::Open;
    if (tracks().empty()) return CdMode::NotReady;
    return mode_;
  }

  int position() override {
    if (!pipe_) return position_;
    // When the pipeline cannot tell, the last place it told stands; never a place left
    // over from before this pipeline, which may lie in another track.
    const qint64 ms = pipe_->positionMs();
    if (ms >= 0) position_ = std::clamp(base_ + int(std::min<qint64>(ms * kSectorsPerSecond / 1000, INT_MAX / 2)),
                                        base_, end_ - 1);
    return position_;
  }

  bool play(int fromSector) override {
    const std::vector<DiscTrack> disc = tracks();
    if (disc.empty()) return false;
    // A paused disc that is to go on from where it stopped goes on in the same pipeline,
    // so no sound is heard twice or left out.
    if (mode_ == CdMode::Paused && pipe_ && fromSector == position()) {
      if (!pipe_->setState(GST_STATE_PLAYING)) return false;
      mode_ = CdMode::Playing;
      return true;
    }
    int index = trackIndexAt(disc, fromSector);
    // A data track has no sound: the disc plays from the next audio track.
    if (!disc[std::size_t(index)].audio || disc[std::size_t(index)].length < 1) {
      index = audioTrackFrom(std::size_t(index) + 1);
      if (index < 0) return false;
      fromSector = disc[std::size_t(index)].start;
    }
    return startTrack(index, std::max(fromSector, disc[std::size_t(index)].start));
  }

  bool pause() override {
    if (mode_ != CdMode::Playing || !pipe_) return mode_ != CdMode::NotReady;
    if (!pipe_->setState(GST_STATE_PAUSED)) return false;
    position();
    mode_ = CdMode::Paused;
    return true;
  }

  bool stop() override {
    position();
    pipe_.reset();
    mode_ = CdMode::Stopped;
    return true;
  }

  bool seek(int sector) override {
    stop();
    // Set after stop(), which stores the old position in position_.
    position_ = std::max(0, sector);
    return true;
  }

  bool setDoor(bool open) override {
    // An image has no door: there is nothing to open or close.
    if (isImage_) return true;
    const QByteArray device = QFile::encodeName(path_);
    if (open) {
      stop();
      closeHandle();
      if (cdio_eject_media_drive(device.constData()) != DRIVER_OP_SUCCESS) return false;
      doorOpen_ = true;
      position_ = 0;
      toc_.clear();
      return true;
    }
    driver_id_t driver = DRIVER_DEVICE;
    if (cdio_close_tray(device.constData(), &driver) != DRIVER_OP_SUCCESS) return false;
    doorOpen_ = false;
    return true;
  }

 private:
  void closeHandle() {
    if (cdio_) cdio_destroy(cdio_);
    cdio_ = nullptr;
  }

  void refreshToc() {
    if (doorOpen_) {
      toc_.clear();
      return;
    }
    if (isImage_) {
      if (!imageRead_) readImage();
      return;
    }
    // A drive whose disc changed is read afresh.
    if (cdio_ && cdio_get_media_changed(cdio_) == 1) {
      pipe_.reset();
      closeHandle();
      mode_ = CdMode::Stopped;
      position_ = 0;
    }
    if (!cdio_) {
      cdio_ = cdio_open(QFile::encodeName(path_).constData(), DRIVER_UNKNOWN);
      toc_.clear();
      if (!cdio_) return;
      // The first answer after opening may report the disc that was there all along.
      cdio_get_media_changed(cdio_);
      const track_t first = cdio_get_first_track_num(cdio_);
      const track_t count = cdio_get_num_tracks(cdio_);
      if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK) {
        // No disc yet: ask again next time.
        closeHandle();
        return;
      }
      for (int t = first; t < first + count; ++t) {
        const lsn_t start = cdio_get_track_lsn(cdio_, track_t(t));
        const lsn_t next = t + 1 < first + count ? cdio_get_track_lsn(cdio_, track_t(t + 1))
                                                 : cdio_get_track_lsn(cdio_, CDIO_CDROM_LEADOUT_TRACK);
        if (start == CDIO_INVALID_LSN || next == CDIO_INVALID_LSN) break;
        toc_.push_back({int(start), int(next - start), cdio_get_track_format(cdio_, track_t(t)) == TRACK_FORMAT_AUDIO});
      }
    }
  }

  // An image is read once, without waiting on any of its files; what keeps it from being
  // a whole disc is told to the user once, as this device first reads it.
  void readImage() {
    QString error;
    QStringList warnings;
    imageRead_ = true;
    image_ = cdimage::DiscImage::open(path_, &error, &warnings);
    toc_.clear();
    int number = 0;
    for (const cdimage::ImageTrack& t : image_ ? image_->tracks() : std::vector<cdimage::ImageTrack>{}) {
      // A track left out keeps its number: it stands as an empty track without sound.
      while (number && ++number < t.number) toc_.push_back({int(t.start), 0, false});
      number = t.number;
      toc_.push_back({int(t.start), int(t.sectors), t.audio});
    }
    const QString notice = error.isEmpty() ? warnings.join('\n') : error;
    if (!notice.isEmpty())
      platform::services().messageBox->show(notice, int(platform::mb::OKOnly) | platform::mb::Exclamation, QString());
  }

  // The first audio track from the index on; -1 when there is none.
  int audioTrackFrom(std::size_t index) const {
    for (std::size_t i = index; i < toc_.size(); ++i)
      if (toc_[i].audio && toc_[i].length > 0) return int(i);
    return -1;
  }

  // The CD source numbers the audio tracks only, so on a disc that starts with a data
  // track its track 1 is the disc's track 2.
  int audioOrdinal(int index) const {
    int n = 0;
    for (int i = 0; i <= index; ++i) n += toc_[std::size_t(i)].audio ? 1 : 0;
    return n;
  }

  bool startTrack(int index, int fromSector) {
    pipe_.reset();
    mode_ = CdMode::Stopped;
    const DiscTrack& t = toc_[std::size_t(index)];
    position_ = fromSector;
    if (!gstReady()) return false;
    GstElement* source = nullptr;
    if (isImage_ && imageSound_ == ImageSound::FromImage) {
      // One pipeline plays on through the audio tracks that follow each other, so a track
      // ends only where its sound does.
      std::size_t last = std::size_t(index);
      while (last + 1 < toc_.size() && toc_[last + 1].audio &&
             toc_[last + 1].start == toc_[last].start + toc_[last].length)
        ++last;
      base_ = fromSector;
      end_ = toc_[last].start + toc_[last].length;
      source = makeImageSource(*image_, base_, end_);
    } else {
      base_ = t.start;
      end_ = t.start + t.length;
      source = makeCdSource(path_, audioOrdinal(index));
    }
    end_ = std::max(end_, base_ + 1);
    GstElement* pipeline = makeCdSoundPipeline(source);
    if (!pipeline) return false;
    auto pipe = std::make_unique<GstPipe>(pipeline);
    if (!pipe->setState(GST_STATE_PAUSED)) return false;
    if (fromSector > base_ && !pipe->seekNs(sectorTime(fromSector - base_))) return false;
    // Only the pipeline that plays may end the track: a message of one already replaced
    // is of no concern any more.
    GstPipe* self = pipe.get();
    pipe->on().endOfStream = [this, self] {
      if (pipe_.get() == self) trackEnded();
    };
    pipe->on().error = [this, self] {
      if (pipe_.get() == self) stop();
    };
    if (!pipe->setState(GST_STATE_PLAYING)) return false;
    pipe_ = std::move(pipe);
    mode_ = CdMode::Playing;
    return true;
  }

  // The disc plays on into the next audio track; after the last one it stops at the start.
  void trackEnded() {
    int next = -1;
    for (std::size_t i = 0; i < toc_.size() && next < 0; ++i)
      if (toc_[i].start >= end_) next = audioTrackFrom(i);
    if (next >= 0 && startTrack(next, toc_[std::size_t(next)].start)) return;
    pipe_.reset();
    mode_ = CdMode::Stopped;
    position_ = toc_.empty() ? 0 : toc_.front().start;
  }

  QString path_;
  bool isImage_;
  ImageSound imageSound_;
  bool imageRead_ = false;
  std::optional<cdimage::DiscImage> image_;
  CdIo_t* cdio_ = nullptr;
  std::vector<DiscTrack> toc_;
  bool doorOpen_ = false;
  CdMode mode_ = CdMode::Stopped;
  int position_ = 0;
  std::unique_ptr<GstPipe> pipe_;
  // The sectors that the pipeline plays: its time 0 is base_, and it ends before end_.
  int base_ = 0, end_ = 1;
};

class CdioBackend : public CdAudioBackend {
 public:
  CdioBackend(std::function<QStringList()> listDrives, ImageSound imageSound)
      : listDrives_(std::move(listDrives)), imageSound_(imageSound) {}

  // A list function given at construction wins over the environment, and libcdio is asked only
  // when neither is there.
  QStringList drives() override {
    if (listDrives_) return listDrives_();
    if (std::optional<QStringList> named = cdDevicesFromEnvironment()) return *named;
    QStringList out, seen;
    char** list = cdio_get_devices(DRIVER_DEVICE);
    for (char** d = list; d && *d; ++d) {
      // A drive may be listed under a link (/dev/cdrom) and its own name; it gets one entry.
      const QString name = QFile::decodeName(*d);
      const QString target = QFileInfo(name).canonicalFilePath();
      if (seen.contains(target.isEmpty() ? name : target)) continue;
      seen << (target.isEmpty() ? name : target);
      out << name;
    }
    if (list) cdio_free_device_list(list);
    return out;
  }

  std::unique_ptr<CdAudioDevice> open(const QString& drive) override {
    if (drive.isEmpty() || !drives().contains(drive)) return nullptr;
    return std::make_unique<CdioDevice>(drive, imageSound_);
  }

 private:
  std::function<QStringList()> listDrives_;
  ImageSound imageSound_;
};

}  // namespace

std::unique_ptr<CdAudioBackend> makeCdioBackend(std::function<QStringList()> listDrives, ImageSound imageSound) {
  return std::make_unique<CdioBackend>(std::move(listDrives), imageSound);
}

}  // namespace platform::mci
