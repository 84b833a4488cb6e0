/*
 * Stands in for a drive by copying the tracks' samples into a BIN file and writing a CUE sheet for
 * it. startWrite fixes the image name and starts run on the worker thread; run works from its own
 * WriteJob and speaks to the rest through the report functions. Each way out of run ends in
 * reportEnd, after a Failure report when something went wrong. cancel_ is the one signal in the
 * other direction: the destructor sets it and waits for the thread.
 */
#include "platform/cdwriter/SimulatedCdWriter.h"

#include "platform/AtomicFile.h"
#include "platform/FileNames.h"
#include "platform/Text.h"
#include "platform/cdwriter/CueImage.h"

#include <QFile>
#include <QFileInfo>

namespace platform::cdwriter {

namespace {
// One second of sound, 75 * 2352 = 176400 bytes; cancelling is noticed between such chunks.
constexpr int kChunkSectors = 75;
// How far the next free image name is looked for.
constexpr int kMaxImages = 9999;
enum SimFailure { CannotCreateImage = 1, CannotReadTrack = 2, WriteFailed = 3 };
}  // namespace

SimulatedCdWriter::SimulatedCdWriter(QString cuePath) : cuePath_(std::move(cuePath)) {}

std::unique_ptr<SimulatedCdWriter> SimulatedCdWriter::inFolder(const QString& folder) {
  auto w = std::make_unique<SimulatedCdWriter>(QString());
  // Made absolute at once, so a later change of the working directory does not move the images. A
  // non-empty folder_ is also what makes nextImage number its discs.
  w->folder_ = QFileInfo(folder).absoluteFilePath();
  return w;
}

// If disc1.bin exists without its sheet, the answer is disc2.cue. An empty result makes run report
// CannotCreateImage, except in test mode.
QString SimulatedCdWriter::nextImage() const {
  if (folder_.isEmpty()) return cuePath_;
  for (int n = 1; n <= kMaxImages; ++n) {
    const QString base = joinPath(folder_, QStringLiteral("disc%1").arg(n));
    // A name is free only when no part of an image, finished or not, holds it.
    if (!QFileInfo::exists(base + QStringLiteral(".cue")) && !QFileInfo::exists(base + QStringLiteral(".bin")) &&
        !QFileInfo::exists(base + QStringLiteral(".bin.part")))
      return base + QStringLiteral(".cue");
  }
  return {};
}

SimulatedCdWriter::~SimulatedCdWriter() {
  // The flag goes first, else the join would wait for the whole write. Joining here keeps the
  // members alive while run still uses them, and destroying a joinable std::thread would end the
  // program.
  cancel_ = true;
  if (worker_.joinable()) worker_.join();
}

QStringList SimulatedCdWriter::findWriters() {
  QStringList out;
  for (int i = 0; i < writerCount; ++i)
    out << QStringLiteral("Dovozad\tImage Writer %1\t1.0\t%2").arg(i + 1).arg(folder_.isEmpty() ? cuePath_ : folder_);
  return out;
}

std::int16_t SimulatedCdWriter::driverFor(int) { return suitedDriver; }

bool SimulatedCdWriter::startWrite(WriteJob job) {
  // Assigning over a joinable std::thread would end the program as well.
  if (worker_.joinable()) worker_.join();  // the previous write has reported its end
  cancel_ = false;
  // The name is chosen after the join, when the previous write's files are already in place.
  worker_ = std::thread(&SimulatedCdWriter::run, this, std::move(job), nextImage());
  return true;
}

void SimulatedCdWriter::run(WriteJob job, QString cuePath) {
  if (!job.testMode && cuePath.isEmpty()) {
    reportFailure(CannotCreateImage, QStringLiteral("No free image name in ") + folder_);
    return reportEnd();
  }
  const QFileInfo cue(cuePath);
  const QString binName = cue.completeBaseName() + QStringLiteral(".bin");
  const QString binPath = joinPath(cue.absolutePath(), binName);
  // The image appears only when the write succeeded: its samples go to a temporary file
  // that is renamed once every byte is on the disk, and the sheet follows it.
  AtomicFile bin(binPath);
  // The shared way out once bin exists; reportEnd comes last because it lets the next write begin.
  auto end = [&] {
    bin.cancelWriting();
    reportEnd();
  };
  long long total = 0;
  for (const AudioTrack& t : job.tracks) total += trackSectors(t) * kSectorBytes;
  // The full size is asked for up front, so a refusal ends the write before the first track is
  // reported.
  if (!job.testMode && (!bin.open(QIODevice::WriteOnly) || !bin.reserve(total))) {
    reportFailure(CannotCreateImage, QStringLiteral("Cannot create the image ") + binPath);
    return end();
  }

  std::vector<CueTrack> cueTracks;
  long long sector = 0;
  for (size_t i = 0; i < job.tracks.size() && !cancel_; ++i) {
    const AudioTrack& t = job.tracks[i];
    reportTrack(static_cast<int>(i + 1));
    // Tracks of 300 and 450 sectors get the starts 0 and 300.
    cueTracks.push_back({sector, t.preEmphasis});
    QFile wave;
    if (!openExistingFile(wave, t.path, QIODevice::ReadOnly) || !wave.seek(t.pcmOffset)) {
      reportFailure(CannotReadTrack, QStringLiteral("Cannot read ") + t.path);
      return end();
    }
    const long long sectors = trackSectors(t);
    std::int64_t left = t.pcmBytes;
    int lastPercent = -1;
    for (long long done = 0; done < sectors && !cancel_;) {
      const long long n = std::min<long long>(kChunkSectors, sectors - done);
      const std::int64_t want = std::min<std::int64_t>(left, n * kSectorBytes);
      QByteArray chunk = wave.read(want);
      // A wave file cut short since it was added is no reason to burn silence.
      if (chunk.size() != want) {
        reportFailure(CannotReadTrack, QStringLiteral("Cannot read ") + t.path);
        return end();
      }
      left -= want;
      // Fills the last sector with silence, as a track takes whole sectors: 5000 bytes in 3
      // sectors (7056 bytes) get 2056 zero bytes.
      chunk.append(QByteArray(n * kSectorBytes - chunk.size(), '\0'));
      if (!job.testMode && bin.write(chunk) != chunk.size()) {
        reportFailure(WriteFailed, QStringLiteral("Cannot write the image ") + binPath);
        return end();
      }
      done += n;
      // For 18000 sectors, 240 chunks yield only the 101 values 0 to 100; starting lastPercent at
      // -1 lets the 0 through.
      const int percent = static_cast<int>(done * 100 / sectors);
      if (percent != lastPercent) reportPercent(lastPercent = percent);
    }
    sector += sectors;
  }
  // A cancelled write ends without a Failure and before anything is committed.
  if (cancel_) return end();

  reportFixating();
  if (!job.testMode) {
    // The samples go first, so a new sheet names a BIN file that is already complete.
    if (!bin.commit()) {
      reportFailure(WriteFailed, QStringLiteral("Cannot write the image ") + binPath);
      return end();
    }
    // Samples without their sheet are no disc.
    if (!writeFileAtomically(cuePath, cueSheet(binName, cueTracks))) {
      QFile::remove(binPath);
      reportFailure(WriteFailed, QStringLiteral("Cannot write the image ") + cuePath);
      return end();
    }
  }
  reportInfo(0, job.testMode ? QStringLiteral("Simulated write complete") : QStringLiteral("Write complete"));
  // Counts test writes too; failed and cancelled ones have returned earlier.
  if (job.eject) ++ejects;
  end();
}

}  // namespace platform::cdwriter
