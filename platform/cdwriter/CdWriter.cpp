/*
 * Collects the settings, the chosen writer, the driver and the tracks, then hands them to the
 * backend as one WriteJob. Init has to succeed first; a writer and a driver are selected and
 * tracks added, and WriteTracks checks all of that before it calls startWrite. A backend's threads
 * come back through the report functions, which queue their work onto the object's own thread, so
 * the members here go without a lock. writing_ holds from WriteTracks until the queued end report
 * and keeps a second write out.
 */
#include "platform/cdwriter/CdWriter.h"

#include "platform/CdDevices.h"
#include "platform/ProgramFolder.h"
#include "platform/Text.h"
#include "platform/cdwriter/BurnWriter.h"
#include "platform/cdwriter/SimulatedCdWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform::cdwriter {

namespace {

// 74 minutes. A list of exactly this length is still accepted.
constexpr std::int64_t kMaxDiscSeconds = 4440;
constexpr int kMaxTracks = 99;

// Why a track or a write was refused; the windows only test for 0.
enum TrackRefusal : std::int16_t { CannotRead = 1, NotCdAudio = 2, DiscFull = 3, TooManyTracks = 4 };
enum WriteRefusal : std::int16_t {
  WriteNotInitialised = 1,
  WriteNoWriter = 2,
  WriteNoDriver = 3,
  WriteNoTracks = 4,
  WriteBusy = 5,
  WriteCannotStart = 6,
};

// Built on first use, so a factory can be installed before this file's own statics would have been
// set up.
WriterFactory& factory() {
  static WriterFactory f;
  return f;
}

}  // namespace

QString debugLogPath() {
  // A log is state, not data the user keeps: the per-user state folder of the XDG base
  // directories, never the program's folder.
  QString state = qEnvironmentVariable("XDG_STATE_HOME");
  // A relative value is ignored, since the log's place would then change with the working
  // directory.
  if (state.isEmpty() || !QDir::isAbsolutePath(state)) state = QDir::homePath() + QStringLiteral("/.local/state");
  return joinPath(joinPath(state, QStringLiteral("dovozad")), QStringLiteral("burner.log"));
}

QString oldDebugLogPath() { return joinPath(programFolder(), QStringLiteral("burner.log")); }

void setWriterFactory(WriterFactory f) { factory() = std::move(f); }

// An installed factory wins over the folder from the environment, and that folder over the
// system's drives.
std::unique_ptr<CdWriter> createWriter() {
  if (factory()) return factory()();
  const QString folder = cdWriterFolderFromEnvironment();
  if (!folder.isEmpty()) return SimulatedCdWriter::inFolder(folder);
  return makeBurnWriter();
}

CdWriter::CdWriter() = default;
CdWriter::~CdWriter() = default;

void CdWriter::setBurnSpeed(std::int16_t factor) { speed_ = std::clamp<std::int16_t>(factor, 1, 15); }

void CdWriter::setFifoBufferCount(std::int16_t blocks) { fifo_ = std::clamp<std::int16_t>(blocks, 1, 1023); }

// Answers 1 when the layer cannot be opened and 2 when it opens but lists no writer. Either
// failure leaves the writer list empty, so no index is valid afterwards.
std::int16_t CdWriter::Init() {
  std::int16_t result = 0;
  if (!openLayer()) {
    result = 1;
  } else {
    writers_ = findWriters();
    if (writers_.isEmpty()) result = 2;
  }
  initialised_ = result == 0;
  if (!initialised_) writers_.clear();
  debugLog(QStringLiteral("Init: %1, %2 writer(s)").arg(result).arg(writers_.size()));
  return result;
}

std::int16_t CdWriter::GetBurnerCount() { return static_cast<std::int16_t>(writers_.size()); }

QString CdWriter::GetBurnerDescriptionByIndex(std::int16_t index) {
  return index >= 0 && index < writers_.size() ? writers_[index] : QString();
}

// An index outside the list deselects: -1 is what DetermineDriver and WriteTracks take for no
// writer.
void CdWriter::SelBurnerByIndex(std::int16_t index) {
  selected_ = index >= 0 && index < writers_.size() ? index : -1;
  debugLog(QStringLiteral("SelBurnerByIndex %1").arg(index));
}

// The failures start at 100, so they share the result with driver numbers. The answer is not
// stored; the caller passes it to SelectDriver.
std::int16_t CdWriter::DetermineDriver() {
  if (!initialised_) return NotInitialised;
  if (selected_ < 0) return NoWriterSelected;
  return driverFor(selected_);
}

// Takes any number; WriteTracks is where one other than SessionAtOnce or TrackAtOnce is refused.
void CdWriter::SelectDriver(std::int16_t driver) {
  driver_ = driver;
  debugLog(QStringLiteral("SelectDriver %1").arg(driver));
}

void CdWriter::SetProcessPriority(std::int16_t priorityClass) {
  if (priorityClass >= 0 && priorityClass <= 3) applyProcessPriority(priorityClass);
}

std::int16_t CdWriter::AddAudioTrack(const QString& path, std::int16_t preAmped) {
  AudioTrack track;
  std::int16_t result = 0;
  switch (readAudioTrack(path, track)) {
    case WaveCheck::CannotRead: result = CannotRead; break;
    case WaveCheck::NotCdAudio: result = NotCdAudio; break;
    case WaveCheck::Accepted:
      // With 4400 seconds listed, a track of 40 makes 4440 and fits, while one of 41 is refused as
      // DiscFull.
      if (seconds_ + track.seconds > kMaxDiscSeconds)
        result = DiscFull;
      else if (tracks_.size() >= size_t(kMaxTracks))
        result = TooManyTracks;
      break;
  }
  // Only an accepted track changes the list and its running total, so after a refusal the caller
  // can go on with other files.
  if (result == 0) {
    track.preEmphasis = preAmped != 0;
    seconds_ += track.seconds;
    tracks_.push_back(std::move(track));
  }
  debugLog(QStringLiteral("AddAudioTrack %1: %2").arg(path).arg(result));
  return result;
}

std::int16_t CdWriter::WriteTracks() {
  WriteJob job;
  job.tracks = std::move(tracks_);
  // A moved-from vector has no promised content, so it is emptied explicitly; seconds_ has to drop
  // to 0 along with it.
  tracks_.clear();
  seconds_ = 0;
  std::int16_t result = 0;
  // The first reason that applies is the one returned. The track test looks at job.tracks because
  // tracks_ is already empty here.
  if (!initialised_)
    result = WriteNotInitialised;
  else if (selected_ < 0)
    result = WriteNoWriter;
  else if (driver_ != SessionAtOnce && driver_ != TrackAtOnce)
    result = WriteNoDriver;
  else if (job.tracks.empty())
    result = WriteNoTracks;
  else if (writing_)
    result = WriteBusy;
  if (result == 0) {
    // The job carries copies, so setters or Reset called during the write do not reach it.
    job.writer = selected_;
    job.driver = driver_;
    job.testMode = testMode_;
    job.finalize = finalize_;
    job.eject = eject_;
    job.speed = speed_;
    job.fifoBlocks = fifo_;
    // Set before the backend's threads can start; from then on the queued end report clears it, or
    // the branch below when nothing started.
    writing_ = true;
    if (!startWrite(std::move(job))) {
      writing_ = false;
      result = WriteCannotStart;
    }
  }
  debugLog(QStringLiteral("WriteTracks: %1").arg(result));
  return result;
}

// Leaves writing_ and orphaned_ alone, so a write still running goes on answering WriteBusy to a
// new one. The values must match the member initialisers in the class.
void CdWriter::Reset() {
  testMode_ = true;
  finalize_ = false;
  speed_ = 1;
  eject_ = false;
  fifo_ = 50;
  debugLevel_ = 0;
  initialised_ = false;
  writers_.clear();
  selected_ = -1;
  driver_ = 0;
  tracks_.clear();
  seconds_ = 0;
}

// An idle writer is destroyed when the parameter goes out of scope. A busy one loses its signal
// connections and its owner, and the handler queued by reportEnd deletes it.
void CdWriter::dispose(std::unique_ptr<CdWriter> writer) {
  if (!writer || !writer->writing_) return;
  writer->disconnect();
  writer->orphaned_ = true;
  writer.release();
}

// Runs f from the event loop of the thread this object lives in, in the order posted. Calls still
// queued when the object is destroyed are dropped, so the captured this is not used after its end.
void CdWriter::post(std::function<void()> f) { QMetaObject::invokeMethod(this, std::move(f), Qt::QueuedConnection); }

void CdWriter::reportTrack(int track) {
  post([this, track] {
    debugLog(QStringLiteral("ActTrack %1").arg(track));
    emit ActTrack(track);
  });
}

void CdWriter::reportPercent(int percent) {
  post([this, percent] { emit TrackPercent(percent); });
}

void CdWriter::reportFixating() {
  post([this] {
    debugLog(QStringLiteral("Fixating"));
    emit Fixating();
  });
}

void CdWriter::reportInfo(int code, const QString& text) {
  post([this, code, text] {
    debugLog(QStringLiteral("InfoMessage %1: %2").arg(code).arg(text));
    emit InfoMessage(code, text);
  });
}

void CdWriter::reportFailure(int code, const QString& text) {
  post([this, code, text] {
    debugLog(QStringLiteral("Failure %1: %2").arg(code).arg(text));
    emit Failure(code, text);
  });
}

void CdWriter::reportEnd() {
  post([this] {
    // Cleared before the signal, so a slot can already start the next write.
    writing_ = false;
    debugLog(QStringLiteral("BurningProcessComplete"));
    emit BurningProcessComplete();
    if (orphaned_) deleteLater();
  });
}

void CdWriter::debugLog(const QString& line) {
  if (debugLevel_ <= 0) return;
  const QString path = debugLogPath();
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  // Asked before opening, because opening for append creates the file.
  const bool existed = f.exists();
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return;
  const QByteArray bytes =
      (QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz ")) + line + '\n').toUtf8();
  // A log that this line would have begun but that took none of it is not left behind.
  if (f.write(bytes) != bytes.size() && !existed && f.size() == 0) f.remove();
}

}  // namespace platform::cdwriter
