/*
 * Burns wave files as audio tracks through libburn, one worker thread per write. The drive scan is
 * shared by the whole process behind one mutex, and openLayer must have succeeded before
 * findWriters scans. startWrite turns an index from that scan into a drive and hands it to the
 * worker, which grabs the drive, builds the disc, sets the options and polls until the drive is
 * idle. Progress and libburn's queued messages are reported from that worker, and the end is
 * reported last.
 */
#include "platform/cdwriter/BurnWriter.h"

#include "platform/FileNames.h"

#include <QDir>
#include <QFile>

#include <libburn/libburn.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace platform::cdwriter {

namespace {

using namespace burn;

// Codes for failures found here; libburn's own messages pass through the same reportFailure with
// their own codes.
enum BurnFailure { CannotGrab = 1, NoWritableDisc = 2, CannotPrepare = 3, Refused = 4, WriteFailed = 5 };

// libburn is one per process: its scan of the drives, which writers it found, and how
// many writes are running (a running write keeps the scan alive).
struct Library {
  // Guards the fields below, which callers and workers of several writers may touch.
  std::mutex m;
  bool tried = false;
  bool ok = false;
  burn_drive_info* infos = nullptr;
  unsigned int count = 0;
  // These pointers belong to infos and die with it. writers, descriptions and drivers run in
  // parallel: one index means the same drive in all three.
  std::vector<burn_drive*> writers;
  QStringList descriptions;
  std::vector<std::int16_t> drivers;
  int busy = 0;
};

Library& library() {
  static Library lib;
  return lib;
}

QString field(const char* text) { return QString::fromLatin1(text).trimmed(); }

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Nice values for the priority classes idle, normal, high and realtime.
constexpr int kNice[] = {19, 0, -10, -20};

class BurnWriter : public CdWriter {
 public:
  // A running write is cancelled and waited for, because the worker uses this object until its
  // last report.
  ~BurnWriter() override {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
  }

 protected:
  bool openLayer() override {
    Library& lib = library();
    std::lock_guard lock(lib.m);
    // Initialization is tried once per process; a failure is remembered and returned again.
    if (!lib.tried) {
      lib.tried = true;
      lib.ok = burn_initialize() != 0;
      // Messages are queued for the Message display and never printed.
      if (lib.ok) burn_msgs_set_severities(const_cast<char*>("NOTE"), const_cast<char*>("NEVER"), const_cast<char*>(""));
    }
    return lib.ok;
  }

  QStringList findWriters() override {
    Library& lib = library();
    std::lock_guard lock(lib.m);
    // A new scan would free the drive a running write holds, so the old list is given instead.
    if (lib.busy > 0) return lib.descriptions;
    if (lib.infos) burn_drive_info_free(lib.infos);
    lib.infos = nullptr;
    lib.count = 0;
    lib.writers.clear();
    lib.descriptions.clear();
    lib.drivers.clear();
    if (burn_drive_scan(&lib.infos, &lib.count) != 1) lib.count = 0;
    for (unsigned int i = 0; i < lib.count; ++i) {
      const burn_drive_info& info = lib.infos[i];
      // Drives that write neither CD-R nor CD-RW are left out, so a writer index counts only the
      // kept ones and can differ from libburn's position.
      if (!info.write_cdr && !info.write_cdrw) continue;
      char adr[BURN_DRIVE_ADR_LEN] = {};
      burn_drive_d_get_adr(info.drive, adr);
      lib.writers.push_back(info.drive);
      lib.descriptions << QStringList{field(info.vendor), field(info.product), field(info.revision),
                                      QFile::decodeName(adr)}
                              .join(QLatin1Char('\t'));
      // Pushed even when neither mode is offered, which keeps the lists aligned. Session-at-once
      // is preferred when both are.
      std::int16_t driver = NoDriverFound;
      if (info.sao_block_types & BURN_BLOCK_SAO)
        driver = SessionAtOnce;
      else if (info.tao_block_types != 0)
        driver = TrackAtOnce;
      lib.drivers.push_back(driver);
    }
    return lib.descriptions;
  }

  std::int16_t driverFor(int index) override {
    Library& lib = library();
    std::lock_guard lock(lib.m);
    return index >= 0 && size_t(index) < lib.drivers.size() ? lib.drivers[index] : std::int16_t(NoDriverFound);
  }

  bool startWrite(WriteJob job) override {
    Library& lib = library();
    burn_drive* drive = nullptr;
    {
      std::lock_guard lock(lib.m);
      if (job.writer < 0 || size_t(job.writer) >= lib.writers.size()) return false;
      drive = lib.writers[job.writer];
      // Counted under the same lock as the lookup, so no rescan can free the drive before the
      // worker starts.
      ++lib.busy;
    }
    // Joined with the lock released: a worker that is just ending needs it to lower busy.
    if (worker_.joinable()) worker_.join();  // the previous write has reported its end
    cancel_ = false;
    worker_ = std::thread(&BurnWriter::run, this, std::move(job), drive);
    return true;
  }

  void applyProcessPriority(int priorityClass) override {
    // Every thread of the program has a nice value of its own on Linux.
    const QStringList tasks = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // priorityClass indexes kNice directly and must be 0 to 3. Negative nice values need
    // privileges; a refused call leaves that thread as it was.
    for (const QString& task : tasks) setpriority(PRIO_PROCESS, task.toUInt(), kNice[priorityClass]);
  }

 private:
  void drainMessages() {
    int code = 0;
    int osErrno = 0;
    char text[BURN_MSGS_MESSAGE_LEN];
    char severity[80];
    // Empties the queue from severity NOTE upward; a WARNING, for example, goes out as
    // information.
    while (burn_msgs_obtain(const_cast<char*>("NOTE"), &code, text, &osErrno, severity) > 0) {
      const QByteArray s(severity);
      const QString message = QString::fromLocal8Bit(text).trimmed();
      if (s == "SORRY" || s == "FAILURE" || s == "FATAL" || s == "ABORT")
        reportFailure(code, message);
      else
        reportInfo(code, message);
    }
  }

  // Builds the disc: one session, one audio track per wave file, each fed from its
  // samples (past the header) through a buffer of the configured size.
  burn_disc* buildDisc(const WriteJob& job) {
    burn_disc* disc = burn_disc_create();
    burn_session* session = burn_session_create();
    burn_disc_add_session(disc, session, BURN_POS_END);
    // fifoBlocks counts 64 KB blocks: 16 of them hold 445 sectors. The floor of 2 still gives a
    // buffer when fifoBlocks is 0.
    const int chunks = std::max(2, int(job.fifoBlocks * 65536LL / kSectorBytes));
    for (const AudioTrack& t : job.tracks) {
      burn_track* track = burn_track_create();
      // The tail of silence covers only whole sectors missing from the 4-second minimum; libburn
      // pads the last partial sector itself. 500000 bytes fill 213 sectors, so 87 more, 204624
      // bytes, are added to reach 300. Longer tracks get 0.
      const std::int64_t padded = trackSectors(t) * kSectorBytes;
      const std::int64_t whole = (t.pcmBytes + kSectorBytes - 1) / kSectorBytes * kSectorBytes;
      burn_track_define_data(track, 0, int(padded - whole), 1, BURN_AUDIO | (t.preEmphasis ? BURN_PREEMPHASIS : 0));
      burn_source* file = burn_file_source_new(encodeFileName(t.path).constData(), nullptr);
      // Limited to pcmBytes, so chunks that follow the samples in the file are not burned as
      // noise.
      burn_source* samples = file ? burn_offst_source_new(file, nullptr, t.pcmOffset, t.pcmBytes, 0) : nullptr;
      burn_source* fifo = samples ? burn_fifo_source_new(samples, kSectorBytes, chunks, 0) : nullptr;
      const bool ok = fifo && burn_track_set_source(track, fifo) == BURN_SOURCE_OK;
      // Each wrapper, and the track, holds its own reference to its source, so these handles are
      // dropped on success and failure alike.
      for (burn_source* s : {fifo, samples, file})
        if (s) burn_source_free(s);
      if (ok) burn_session_add_track(session, track, BURN_POS_END);
      burn_track_free(track);
      if (!ok) {
        reportFailure(CannotPrepare, QStringLiteral("Cannot read ") + t.path);
        burn_session_free(session);
        burn_disc_free(disc);
        return nullptr;
      }
    }
    burn_session_free(session);
    return disc;
  }

  void run(WriteJob job, burn_drive* drive) {
    write(job, drive);
    drainMessages();
    {
      Library& lib = library();
      std::lock_guard lock(lib.m);
      // Lowered before reportEnd, so a findWriters call made in answer to the end is not held back
      // by this write.
      --lib.busy;
    }
    reportEnd();
  }

  void write(const WriteJob& job, burn_drive* drive) {
    if (burn_drive_grab(drive, 1) != 1) {
      reportFailure(CannotGrab, QStringLiteral("The writer cannot be opened"));
      return;
    }
    burn_disc_status status = burn_disc_get_status(drive);
    // A drive that is still loading gets up to 100 waits of 100 ms, about 10 seconds.
    for (int i = 0; i < 100 && status == BURN_DISC_UNREADY && !cancel_; ++i) {
      pause(100);
      status = burn_disc_get_status(drive);
    }
    burn_disc* disc = nullptr;
    burn_write_opts* opts = nullptr;
    if (status != BURN_DISC_BLANK && status != BURN_DISC_APPENDABLE) {
      reportFailure(NoWritableDisc, QStringLiteral("No writable disc in the writer"));
    } else if ((disc = buildDisc(job)) && (opts = burn_write_opts_new(drive))) {
      // Any driver value other than SessionAtOnce is written track at once.
      if (job.driver == SessionAtOnce)
        burn_write_opts_set_write_type(opts, BURN_WRITE_SAO, BURN_BLOCK_SAO);
      else
        burn_write_opts_set_write_type(opts, BURN_WRITE_TAO, BURN_BLOCK_MODE1);
      burn_write_opts_set_simulate(opts, job.testMode ? 1 : 0);
      burn_write_opts_set_underrun_proof(opts, 1);
      // Without finalize the disc stays open for another session.
      burn_write_opts_set_multi(opts, job.finalize ? 0 : 1);
      // libburn takes kB/s, and single speed is 176.4, rounded up here: 1 gives 177, 4 gives 706.
      // Speed 0 stays 0, which libburn takes as the maximum.
      burn_drive_set_speed(drive, 0, (job.speed * 1764 + 9) / 10);
      char reasons[BURN_REASONS_LEN] = {};
      if (burn_precheck_write(opts, disc, reasons, 1) <= 0) {
        reportFailure(Refused, QString::fromLocal8Bit(reasons).trimmed());
      } else {
        follow(job, drive, opts, disc);
      }
    }
    // Reached on success and failure once the drive is grabbed; opts and disc are null where an
    // earlier step stopped.
    if (opts) burn_write_opts_free(opts);
    if (disc) burn_disc_free(disc);
    burn_drive_release(drive, job.eject ? 1 : 0);
  }

  // Starts the write and reports its progress until the drive is idle again.
  void follow(const WriteJob& job, burn_drive* drive, burn_write_opts* opts, burn_disc* disc) {
    // Returns while libburn writes on a thread of its own. The spawning state is waited out first,
    // so the loop below sees the write itself.
    burn_disc_write(opts, disc);
    while (burn_drive_get_status(drive, nullptr) == BURN_DRIVE_SPAWNING) pause(50);
    int lastTrack = -1;
    int lastPercent = -1;
    bool fixating = false;
    bool cancelled = false;
    burn_progress progress{};
    for (burn_drive_status s; (s = burn_drive_get_status(drive, &progress)) != BURN_DRIVE_IDLE;) {
      // Cancel is sent once, and polling goes on until the drive has wound down to idle.
      if (cancel_ && !cancelled) {
        cancelled = true;
        burn_drive_cancel(drive);
      }
      if (s == BURN_DRIVE_WRITING || s == BURN_DRIVE_WRITING_PREGAP) {
        // libburn counts tracks from 0, the report from 1.
        if (progress.track + 1 != lastTrack) reportTrack(lastTrack = progress.track + 1);
        // Percent of the current track, not the disc: sector 5000 of 20000 gives 25.
        const int percent = progress.sectors > 0 ? int(progress.sector * 100LL / progress.sectors) : 0;
        if (percent != lastPercent) reportPercent(lastPercent = percent);
      } else if ((s == BURN_DRIVE_CLOSING_SESSION || s == BURN_DRIVE_WRITING_LEADOUT) && !fixating) {
        // Lead-out and session closing count as one phase, reported once.
        fixating = true;
        reportFixating();
      }
      drainMessages();
      pause(200);
    }
    // Fetches what arrived after the last poll, so the messages precede the verdict.
    drainMessages();
    if (burn_drive_wrote_well(drive))
      reportInfo(0, job.testMode ? QStringLiteral("Simulated write complete") : QStringLiteral("Write complete"));
    else
      reportFailure(WriteFailed, QStringLiteral("The write did not succeed"));
  }

  std::thread worker_;
  // Set by the destructor, polled by the worker while it waits for the disc and while it follows
  // the write.
  std::atomic<bool> cancel_{false};
};

}  // namespace

std::unique_ptr<CdWriter> makeBurnWriter() { return std::make_unique<BurnWriter>(); }

}  // namespace platform::cdwriter
