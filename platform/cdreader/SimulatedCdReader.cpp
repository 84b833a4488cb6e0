/*
 * Answers the reader's calls from scripted fields instead of a drive. ReadTrack writes an empty
 * wave header and enables the timer, whose ticks move the position until it reaches 1000 or a stop
 * is seen. The last tick goes through finish, which writes the silence and emits ReadComplete.
 * Whether a read is running is simply whether the timer is enabled.
 */
#include "platform/cdreader/SimulatedCdReader.h"

#include "platform/cdreader/CdWave.h"

#include <QFile>

namespace platform::cdreader {

SimulatedCdReader::SimulatedCdReader() : readTimer_([this] { tick(); }) {}

std::int16_t SimulatedCdReader::Init() { return initResult; }

std::int16_t SimulatedCdReader::DriveCount() { return static_cast<std::int16_t>(drives.size()); }

QString SimulatedCdReader::DriveName(std::int16_t d) {
  return d >= 1 && d <= DriveCount() ? drives[d - 1].name : QString();
}

void SimulatedCdReader::SelectDrive(std::int16_t d) {
  log << QStringLiteral("select %1").arg(d);
  selected_ = d >= 1 && d <= DriveCount() ? d : 0;
  // Refilled on a selection even when the number is out of range; taking the messages empties them
  // until the next selection.
  pendingMessages_ = discMessages;
}

QStringList SimulatedCdReader::TakeDiscMessages() {
  QStringList out;
  out.swap(pendingMessages_);
  return out;
}

const SimulatedDrive* SimulatedCdReader::drive() const { return selected_ ? &drives[selected_ - 1] : nullptr; }

std::int16_t SimulatedCdReader::TrackCount() {
  const SimulatedDrive* d = drive();
  return d ? static_cast<std::int16_t>(d->trackMs.size()) : 0;
}

std::int32_t SimulatedCdReader::TrackLength(std::int16_t t) {
  return t >= 1 && t <= TrackCount() ? drive()->trackMs[t - 1] : 0;
}

std::int16_t SimulatedCdReader::ReadTrack(std::int16_t t, const QString& wavePath) {
  log << QStringLiteral("read %1 %2").arg(t).arg(wavePath);
  // The scripted refusal wins over the checks below, whose 1, 2 and 4 are CdioReader's Busy,
  // NoSuchTrack and CannotCreate.
  if (readResult != 0) return readResult;
  if (reading()) return 1;
  if (t < 1 || t > TrackCount()) return 2;
  QFile f(wavePath);
  if (!f.open(QIODevice::WriteOnly)) return 4;
  f.write(cdWaveHeader(0));
  readMs_ = TrackLength(t);
  readPath_ = wavePath;
  position_ = 0;
  stopAsked_ = false;
  readTimer_.setInterval(tickMs);
  readTimer_.setEnabled(true);
  return 0;
}

void SimulatedCdReader::tick() {
  // After Stop the next tick skips the advance, so the file is sized by the position already
  // reached.
  if (!stopAsked_) {
    position_ = std::min(1000, position_ + stepPermille);
    emit ActPosition(position_);
    if (position_ < 1000) return;
  }
  finish();
}

void SimulatedCdReader::finish() {
  // Disabled before ReadComplete goes out, so a handler may start the next read at once.
  readTimer_.setEnabled(false);
  // Silence for the part that was read, whole sectors.
  const qint64 sectors = qint64(readMs_) * kSectorsPerSecond / 1000 * position_ / 1000;
  // A 10000 ms track is 750 sectors; stopped at position 500 it gives 375 sectors, 882000 bytes.
  const auto bytes = static_cast<std::uint32_t>(sectors * kSectorBytes);
  lastResult_ = readOutcome;
  QFile f(readPath_);
  if (readOutcome == ReadDone && f.open(QIODevice::WriteOnly)) {
    f.write(cdWaveHeader(bytes));
    f.write(QByteArray(bytes, '\0'));
  }
  emit ReadComplete();
}

void SimulatedCdReader::Stop() {
  log << QStringLiteral("stop");
  if (reading()) stopAsked_ = true;
}

void SimulatedCdReader::Eject() { log << QStringLiteral("eject"); }

void SimulatedCdReader::CloseTray() { log << QStringLiteral("close"); }

void SimulatedCdReader::Play(std::int16_t t, std::int32_t startMs, std::int32_t endMs) {
  log << QStringLiteral("play %1 %2 %3").arg(t).arg(startMs).arg(endMs);
}

void SimulatedCdReader::StopPlaying() { log << QStringLiteral("stopplay"); }

}  // namespace platform::cdreader
