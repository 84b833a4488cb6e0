#pragma once
// The CD reader over libcdio: drives are the system's CD devices, or disc images (a CUE
// sheet and the files it names) handed in by whoever creates the reader. A drive's
// tracks are read with cdparanoia's verification on a worker thread, an image's straight
// from its files; the wave file is written whole or not at all. The preview plays a
// drive through GStreamer's CD source and an image from its own samples.
#include "platform/cdimage/DiscImage.h"
#include "platform/cdreader/CdReader.h"

#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace platform {
class AtomicFile;
}

typedef struct _GstElement GstElement;

namespace platform::cdreader {

// The drives DOVOZAD_CD_DEVICES names when it is set, else the system's CD devices as
// libcdio finds them.
QStringList systemDrives();

class CdioReader : public CdReader {
  Q_OBJECT
 public:
  // drives is asked at Init; an entry ending in ".cue" is opened as a disc image.
  explicit CdioReader(std::function<QStringList()> drives = systemDrives);
  ~CdioReader() override;

  std::int16_t Init() override;
  std::int16_t DriveCount() override;
  QString DriveName(std::int16_t drive) override;
  void SelectDrive(std::int16_t drive) override;
  std::int16_t TrackCount() override;
  std::int32_t TrackLength(std::int16_t track) override;
  std::int16_t ReadTrack(std::int16_t track, const QString& wavePath) override;
  void Stop() override;
  void Eject() override;
  void CloseTray() override;
  void Play(std::int16_t track, std::int32_t startMs, std::int32_t endMs) override;
  void StopPlaying() override;
  std::int16_t ReadResult() override { return lastResult_; }
  QStringList TakeDiscMessages() override;

  bool reading() const { return worker_.joinable(); }
  bool previewing() const { return preview_ != nullptr; }

 private:
  struct Track {
    int number = 0;       // as the disc numbers it
    int firstSector = 0;  // logical sector numbers
    int sectors = 0;
    bool audio = false;
  };
  struct Drive {
    QString device;
    QString name;  // empty until first asked
  };

  const Drive* selected() const;
  // The track the disc numbers n.
  const Track* track(std::int16_t n);
  void loadToc();
  void loadDriveToc(const QString& device);
  void readWorker(std::optional<cdimage::DiscImage> image, QString device, Track t);
  void finishRead();
  void post(std::function<void()> f);

  std::function<QStringList()> lister_;
  std::vector<Drive> drives_;
  int selected_ = 0;  // 1-based; 0 for none
  bool tocLoaded_ = false;
  std::vector<Track> toc_;
  QStringList discMessages_;

  std::thread worker_;
  std::atomic<bool> stop_{false};
  // The wave file of the running read: made and let go on this thread, written and
  // committed by the worker.
  std::unique_ptr<AtomicFile> out_;
  std::atomic<std::int16_t> outcome_{ReadDone};
  std::int16_t lastResult_ = ReadDone;
  GstElement* preview_ = nullptr;
};

}  // namespace platform::cdreader
