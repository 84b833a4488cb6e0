#include "platform/cdreader/CdioReader.h"

#include "platform/AtomicFile.h"
#include "platform/CdDevices.h"
#include "platform/cdreader/CdWave.h"
#include "platform/cdreader/ParanoiaRead.h"
#include "platform/media/GstSupport.h"

#include <QFile>
#include <QtEndian>

#include <cdio/cdio.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>
#include <gst/gst.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::cdreader {

namespace {

// The reader's refusals; the windows only test for 0.
enum Refusal : std::int16_t { Busy = 1, NoSuchTrack = 2, NotAudio = 3, CannotCreate = 4 };

// Lead-out, lead-in and pre-gap between a disc's first and second session, in sectors.
constexpr int kSessionGap = 11400;
// Sectors an image read takes at a time: about 64 KB.
constexpr int kImageChunk = 27;

bool isImage(const QString& device) { return isDiscImage(device); }

// A drive entry that libcdio may open: a block device. Anything else (a FIFO, a file)
// would be opened blocking, or read as something it is not.
bool isBlockDevice(const QString& device) {
  const int fd = ::open(QFile::encodeName(device).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  struct stat st {};
  const bool block = ::fstat(fd, &st) == 0 && S_ISBLK(st.st_mode);
  ::close(fd);
  return block;
}

CdIo_t* openDrive(const QString& device) {
  if (isImage(device) || !isBlockDevice(device)) return nullptr;
  return cdio_open(QFile::encodeName(device).constData(), DRIVER_DEVICE);
}

}  // namespace

bool paranoiaRead(CdIo_t* p, long first, long sectors, const std::function<bool(const char*)>& sink,
                  const std::atomic<bool>& stop, QString* error) {
  cdrom_drive_t* drive = p ? cdio_cddap_identify_cdio(p, CDDA_MESSAGE_FORGETIT, nullptr) : nullptr;
  cdrom_paranoia_t* paranoia = nullptr;
  if (drive && cdio_cddap_open(drive) == 0) {
    // MMC drives deliver little-endian samples. Left unknown, cdparanoia guesses the
    // order from the first sectors' music and swaps noise-like discs.
    drive->bigendianp = 0;
    paranoia = cdio_paranoia_init(drive);
  }
  bool ok = paranoia != nullptr;
  if (!ok && error) *error = QStringLiteral("the drive cannot be read");
  if (ok) {
    // Verify every sector, but give up on one that cannot be read rather than hang.
    cdio_paranoia_modeset(paranoia, PARANOIA_MODE_FULL ^ PARANOIA_MODE_NEVERSKIP);
    cdio_paranoia_seek(paranoia, first, SEEK_SET);
    char le[kSectorBytes];
    for (long i = 0; i < sectors && !stop; ++i) {
      const std::int16_t* samples = cdio_paranoia_read_limited(paranoia, nullptr, 20);
      if (!samples) {
        ok = false;
        if (error) *error = QStringLiteral("sector %1 cannot be read").arg(first + i);
        break;
      }
      qToLittleEndian<std::int16_t>(samples, kSectorBytes / 2, le);
      if (!sink(le)) break;
    }
  }
  if (paranoia) cdio_paranoia_free(paranoia);
  if (drive) cdio_cddap_close_no_free_cdio(drive);
  return ok;
}

QStringList systemDrives() {
  // A list from the environment is taken even when it is empty; the system is not asked then.
  if (std::optional<QStringList> named = cdDevicesFromEnvironment()) return *named;
  QStringList out;
  char** devices = cdio_get_devices(DRIVER_DEVICE);
  if (!devices) return out;
  // The list ends with a null pointer and goes back through libcdio's own free function.
  for (char** d = devices; *d; ++d) out << QFile::decodeName(*d);
  cdio_free_device_list(devices);
  return out;
}

CdioReader::CdioReader(std::function<QStringList()> drives) : lister_(std::move(drives)) {}

CdioReader::~CdioReader() {
  stop_ = true;
  if (worker_.joinable()) worker_.join();
  out_.reset();
  StopPlaying();
}

std::int16_t CdioReader::Init() {
  // libcdio sets itself up on first use; the reader needs its driver for the system's
  // drives.
  if (!cdio_have_driver(DRIVER_LINUX)) return 1;
  drives_.clear();
  const QStringList found = lister_ ? lister_() : QStringList();
  for (const QString& d : found) drives_.push_back({d, {}});
  selected_ = 0;
  tocLoaded_ = false;
  return 0;
}

// Capped so that the count cannot turn negative in 16 bits.
std::int16_t CdioReader::DriveCount() { return static_cast<std::int16_t>(std::min<size_t>(drives_.size(), 32767)); }

QString CdioReader::DriveName(std::int16_t drive) {
  if (drive < 1 || drive > DriveCount()) return {};
  Drive& d = drives_[drive - 1];
  if (d.name.isEmpty()) {
    d.name = d.device;
    if (CdIo_t* p = openDrive(d.device)) {
      cdio_hwinfo_t hw{};
      if (cdio_get_hwinfo(p, &hw)) {
        const QString model =
            QStringLiteral("%1 %2").arg(QString::fromLatin1(hw.psz_vendor).trimmed(),
                                        QString::fromLatin1(hw.psz_model).trimmed()).trimmed();
        if (!model.isEmpty()) d.name = model + QStringLiteral(" (") + d.device + QLatin1Char(')');
      }
      cdio_destroy(p);
    }
  }
  return d.name;
}

void CdioReader::SelectDrive(std::int16_t drive) {
  selected_ = (drive >= 1 && drive <= DriveCount()) ? drive : 0;
  // The disc may have changed: the next track call reads the table of contents again.
  tocLoaded_ = false;
  toc_.clear();
  discMessages_.clear();
}

const CdioReader::Drive* CdioReader::selected() const {
  return selected_ > 0 ? &drives_[selected_ - 1] : nullptr;
}

void CdioReader::loadToc() {
  if (tocLoaded_) return;
  tocLoaded_ = true;
  toc_.clear();
  const Drive* d = selected();
  if (!d) return;
  if (!isImage(d->device)) return loadDriveToc(d->device);
  QString error;
  QStringList warnings;
  const std::optional<cdimage::DiscImage> image = cdimage::DiscImage::open(d->device, &error, &warnings);
  if (!image) {
    discMessages_ << error;
    return;
  }
  discMessages_ << warnings;
  for (const cdimage::ImageTrack& t : image->tracks())
    toc_.push_back({t.number, static_cast<int>(t.start), static_cast<int>(t.sectors), t.audio});
}

void CdioReader::loadDriveToc(const QString& device) {
  CdIo_t* p = openDrive(device);
  if (!p) return;
  const track_t first = cdio_get_first_track_num(p);
  const track_t count = cdio_get_num_tracks(p);
  lsn_t lastSession = 0;
  if (cdio_get_last_session(p, &lastSession) != DRIVER_OP_SUCCESS) lastSession = 0;
  if (first != CDIO_INVALID_TRACK && count != CDIO_INVALID_TRACK) {
    for (int i = 0; i < count; ++i) {
      const auto n = static_cast<track_t>(first + i);
      const bool hasNext = i + 1 < count;
      const lsn_t start = cdio_get_track_lsn(p, n);
      lsn_t end = cdio_get_track_lsn(p, hasNext ? static_cast<track_t>(n + 1) : static_cast<track_t>(CDIO_CDROM_LEADOUT_TRACK));
      if (start == CDIO_INVALID_LSN || end == CDIO_INVALID_LSN || end < start) break;
      const bool audio = cdio_get_track_format(p, n) == TRACK_FORMAT_AUDIO;
      // On a disc with a data session after the music, the gap between the sessions
      // belongs to no track.
      if (audio && hasNext && lastSession > 0 && end >= lastSession &&
          cdio_get_track_format(p, static_cast<track_t>(n + 1)) != TRACK_FORMAT_AUDIO && end - start > kSessionGap)
        end -= kSessionGap;
      toc_.push_back({n, start, end - start, audio});
    }
  }
  cdio_destroy(p);
}

QStringList CdioReader::TakeDiscMessages() {
  loadToc();
  QStringList out;
  out.swap(discMessages_);
  return out;
}

const CdioReader::Track* CdioReader::track(std::int16_t n) {
  loadToc();
  for (const Track& t : toc_)
    if (t.number == n) return &t;
  return nullptr;
}

std::int16_t CdioReader::TrackCount() {
  loadToc();
  // Tracks keep the disc's numbers: a disc whose track 3 was left out still has a track 4.
  return toc_.empty() ? 0 : static_cast<std::int16_t>(toc_.back().number);
}

std::int32_t CdioReader::TrackLength(std::int16_t n) {
  const Track* t = track(n);
  // 20000 sectors at 75 a second give 266666 ms.
  return t ? sectorsToMs(t->sectors) : 0;
}

std::int16_t CdioReader::ReadTrack(std::int16_t n, const QString& wavePath) {
  if (worker_.joinable()) return Busy;
  const Track* t = track(n);
  if (!t) return NoSuchTrack;
  if (!t->audio) return NotAudio;
  std::optional<cdimage::DiscImage> image;
  if (isImage(selected()->device)) {
    // The image is looked at again: it may have gone since it was listed. The track is
    // read as it was listed; an image cut short since then fails the read.
    QString error;
    image = cdimage::DiscImage::open(selected()->device, &error);
    const cdimage::ImageTrack* now = image ? image->track(n) : nullptr;
    if (!now || !now->audio) return NoSuchTrack;
  }
  auto out = std::make_unique<AtomicFile>(wavePath);
  if (!out->open(QIODevice::WriteOnly)) return CannotCreate;
  out_ = std::move(out);
  stop_ = false;
  outcome_ = ReadDone;
  worker_ = std::thread(&CdioReader::readWorker, this, std::move(image), selected()->device, *t);
  return 0;
}

void CdioReader::readWorker(std::optional<cdimage::DiscImage> image, QString device, Track t) {
  AtomicFile& out = *out_;
  std::uint32_t written = 0;
  int lastPosition = -1;
  bool writeOk = out.reserve(kWaveHeaderBytes + qint64(t.sectors) * kSectorBytes) &&
                 out.write(cdWaveHeader(0)) == kWaveHeaderBytes;
  auto progress = [&](int done) {
    const int position = static_cast<int>(done * 1000LL / t.sectors);
    if (position != lastPosition) {
      lastPosition = position;
      post([this, position] { emit ActPosition(position); });
    }
  };
  auto sink = [&](const char* bytes, int sectors) {
    const qint64 len = qint64(sectors) * kSectorBytes;
    writeOk = out.write(bytes, len) == len;
    if (!writeOk) return false;
    written += static_cast<std::uint32_t>(len);
    progress(static_cast<int>(written / kSectorBytes));
    return true;
  };
  bool readOk = true;
  if (!writeOk) {
    // Nothing to read into.
  } else if (image) {
    // An image holds exactly its samples: no verification, no order to guess.
    std::vector<char> chunk(std::size_t(kImageChunk) * kSectorBytes);
    for (int done = 0; done < t.sectors && !stop_ && writeOk;) {
      const int n = std::min(kImageChunk, t.sectors - done);
      readOk = image->readAudio(t.firstSector + done, n, chunk.data());
      if (!readOk) break;
      sink(chunk.data(), n);
      done += n;
    }
  } else {
    CdIo_t* p = openDrive(device);
    readOk = paranoiaRead(p, t.firstSector, t.sectors, [&](const char* s) { return sink(s, 1); }, stop_, nullptr);
    if (p) cdio_destroy(p);
  }

  // A read that was stopped keeps what it has, with a header that tells so; one that
  // failed keeps nothing, and any old file stays.
  std::int16_t outcome = !readOk ? ReadFailed : !writeOk ? WriteFailed : ReadDone;
  if (outcome == ReadDone) {
    const QByteArray header = cdWaveHeader(written);
    if (!out.seek(0) || out.write(header) != header.size() || !out.commit()) outcome = WriteFailed;
  }
  if (outcome != ReadDone) out.cancelWriting();
  outcome_ = outcome;
  post([this] { finishRead(); });
}

void CdioReader::finishRead() {
  if (worker_.joinable()) worker_.join();
  out_.reset();
  lastResult_ = outcome_;
  emit ReadComplete();
}

void CdioReader::post(std::function<void()> f) { QMetaObject::invokeMethod(this, std::move(f), Qt::QueuedConnection); }

// Only raises the flag; ReadComplete comes later from the worker's normal end.
void CdioReader::Stop() { stop_ = true; }

void CdioReader::Eject() {
  const Drive* d = selected();
  if (!d || isImage(d->device) || !isBlockDevice(d->device)) return;
  cdio_eject_media_drive(QFile::encodeName(d->device).constData());
}

void CdioReader::CloseTray() {
  const Drive* d = selected();
  if (!d || isImage(d->device) || !isBlockDevice(d->device)) return;
  driver_id_t driver = DRIVER_DEVICE;
  cdio_close_tray(QFile::encodeName(d->device).constData(), &driver);
}

}  // namespace platform::cdreader
