#pragma once
// The CD writer: finds the CD writers, picks a driver for the chosen one, takes wave files
// of 44.1 kHz 16-bit stereo samples as audio tracks and writes them to a blank disc.
//
// WriteTracks returns at once; the write runs on threads of the writer's own, and its
// events (ActTrack, TrackPercent, Fixating, InfoMessage, Failure, then
// BurningProcessComplete) arrive on the user-interface thread. Results are 16-bit: 0 is
// success. This class holds what every backend shares (settings, the track checks, the
// driver numbers, the debug log); a backend finds writers and writes.
#include "platform/cdwriter/AudioTrack.h"

#include <QObject>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform::cdwriter {

// The drivers a writer may be driven with.
enum Driver : std::int16_t { SessionAtOnce = 1, TrackAtOnce = 2 };
// What DetermineDriver answers when it finds none.
enum DriverFailure : std::int16_t { NoDriverFound = 100, NoWriterSelected = 101, NotInitialised = 102 };

// The writer's debug log: "burner.log" in the per-user state folder ($XDG_STATE_HOME,
// else ~/.local/state, then "dovozad"), begun by the first line logged.
QString debugLogPath();
// Where earlier versions kept it: the program's folder.
QString oldDebugLogPath();

class CdWriter : public QObject {
  Q_OBJECT
 public:
  CdWriter();
  ~CdWriter() override;

  // Settings; Reset puts back these initial values.
  bool TestMode() const { return testMode_; }
  void setTestMode(bool on) { testMode_ = on; }
  bool Finalize() const { return finalize_; }
  void setFinalize(bool on) { finalize_ = on; }
  std::int16_t BurnSpeed() const { return speed_; }
  void setBurnSpeed(std::int16_t factor);  // 1 to 15
  bool EjectAfterWrite() const { return eject_; }
  void setEjectAfterWrite(bool on) { eject_ = on; }
  std::int16_t FifoBufferCount() const { return fifo_; }
  void setFifoBufferCount(std::int16_t blocks);  // 64 KB blocks, 1 to 1023
  std::int16_t DebugLevel() const { return debugLevel_; }
  // Above 0 the writer appends what it is asked and what it reports to the debug log.
  void setDebugLevel(std::int16_t level) { debugLevel_ = level; }

  // 0 when the writing layer was set up and at least one writer was found.
  std::int16_t Init();
  std::int16_t GetBurnerCount();
  // One line about writer index (0-based), its fields separated by tabs.
  QString GetBurnerDescriptionByIndex(std::int16_t index);
  void SelBurnerByIndex(std::int16_t index);
  // 1 to 99: the driver that suits the selected writer; DriverFailure otherwise.
  std::int16_t DetermineDriver();
  void SelectDriver(std::int16_t driver);
  // 3 realtime, 2 high, 1 normal, 0 idle: for the whole program's process.
  void SetProcessPriority(std::int16_t priorityClass);
  // 0 when the wave file was added as the next track.
  std::int16_t AddAudioTrack(const QString& path, std::int16_t preAmped);
  // 0 when the write has started. Either way the added tracks are handed over, so the
  // next write starts from an empty list.
  std::int16_t WriteTracks();
  // Forgets the writer, the driver and the tracks and puts back the initial settings;
  // Init is needed again. A write in progress goes on.
  void Reset();

  bool writing() const { return writing_; }
  std::int16_t selectedDriver() const { return driver_; }
  int trackCount() const { return static_cast<int>(tracks_.size()); }

  // Lets a writer go with the window that held it: a write in progress finishes on its
  // own, then the writer deletes itself; no window hears from it again.
  static void dispose(std::unique_ptr<CdWriter> writer);

 signals:
  void ActTrack(int track);
  void TrackPercent(int percent);
  void Fixating();
  void InfoMessage(int code, const QString& text);
  void Failure(int code, const QString& text);
  void BurningProcessComplete();

 protected:
  // Everything a write needs, taken when it starts.
  struct WriteJob {
    int writer = 0;
    std::int16_t driver = 0;
    std::vector<AudioTrack> tracks;
    bool testMode = true;
    bool finalize = false;
    bool eject = false;
    int speed = 1;
    int fifoBlocks = 50;
  };

  // Sets up the writing layer; false when it is missing.
  virtual bool openLayer() = 0;
  // The writers found, as description lines.
  virtual QStringList findWriters() = 0;
  // The driver that suits writer index, or NoDriverFound.
  virtual std::int16_t driverFor(int index) = 0;
  // Starts the write on threads of its own; false when it cannot start.
  virtual bool startWrite(WriteJob job) = 0;
  virtual void applyProcessPriority(int priorityClass) = 0;

  // Reports from any thread; each arrives on the user-interface thread.
  void reportTrack(int track);
  void reportPercent(int percent);
  void reportFixating();
  void reportInfo(int code, const QString& text);
  void reportFailure(int code, const QString& text);
  // The last report of a write.
  void reportEnd();

 private:
  void debugLog(const QString& line);
  void post(std::function<void()> f);

  bool testMode_ = true;
  bool finalize_ = false;
  std::int16_t speed_ = 1;
  bool eject_ = false;
  std::int16_t fifo_ = 50;
  std::int16_t debugLevel_ = 0;

  bool initialised_ = false;
  QStringList writers_;
  int selected_ = -1;
  std::int16_t driver_ = 0;
  std::vector<AudioTrack> tracks_;
  std::int64_t seconds_ = 0;
  bool writing_ = false;
  bool orphaned_ = false;
};

// The writer a window gets when it is created. Tests install their own; an empty
// factory puts back the writer over the system's drives, or the image writer in the
// folder DOVOZAD_CD_WRITER names.
using WriterFactory = std::function<std::unique_ptr<CdWriter>()>;
void setWriterFactory(WriterFactory factory);
std::unique_ptr<CdWriter> createWriter();

}  // namespace platform::cdwriter
