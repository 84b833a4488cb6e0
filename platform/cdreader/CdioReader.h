#pragma once
// The CD reader over libcdio: drives are the system's CD devices, or disc images (a CUE
// sheet over raw 2352-byte audio sectors) handed in by whoever creates the reader.
// Tracks are read with cdparanoia's verification on a worker thread; the preview plays
// through GStreamer's CD source into the sound output.
#include "platform/cdreader/CdReader.h"

#include <QStringList>

#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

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
  const Track* track(std::int16_t n);
  void loadToc();
  void readWorker(QString device, Track t, std::FILE* out);
  void finishRead();
  void post(std::function<void()> f);

  std::function<QStringList()> lister_;
  std::vector<Drive> drives_;
  int selected_ = 0;  // 1-based; 0 for none
  bool tocLoaded_ = false;
  std::vector<Track> toc_;

  std::thread worker_;
  std::atomic<bool> stop_{false};
  GstElement* preview_ = nullptr;
};

}  // namespace platform::cdreader
