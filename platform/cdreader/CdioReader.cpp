#include "platform/cdreader/CdioReader.h"

#include "platform/CdDevices.h"
#include "platform/cdreader/CdWave.h"
#include "platform/media/GstSupport.h"

#include <QFile>
#include <QtEndian>

#include <cdio/cdio.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>
#include <gst/gst.h>

#include <mutex>

namespace platform::cdreader {

namespace {

// The reader's refusals; the windows only test for 0.
enum Refusal : std::int16_t { Busy = 1, NoSuchTrack = 2, NotAudio = 3, CannotCreate = 4 };

// Lead-out, lead-in and pre-gap between a disc's first and second session, in sectors.
constexpr int kSessionGap = 11400;

bool isImage(const QString& device) { return isDiscImage(device); }

CdIo_t* openDrive(const QString& device) {
  const QByteArray path = QFile::encodeName(device);
  return cdio_open(path.constData(), isImage(device) ? DRIVER_BINCUE : DRIVER_DEVICE);
}

}  // namespace

QStringList systemDrives() {
  if (std::optional<QStringList> named = cdDevicesFromEnvironment()) return *named;
  QStringList out;
  char** devices = cdio_get_devices(DRIVER_DEVICE);
  if (!devices) return out;
  for (char** d = devices; *d; ++d) out << QFile::decodeName(*d);
  cdio_free_device_list(devices);
  return out;
}

CdioReader::CdioReader(std::function<QStringList()> drives) : lister_(std::move(drives)) {}

CdioReader::~CdioReader() {
  stop_ = true;
  if (worker_.joinable()) worker_.join();
  StopPlaying();
}

std::int16_t CdioReader::Init() {
  // libcdio sets itself up on first use; the reader needs its drivers for the
  // system's drives and for disc images.
  if (!cdio_have_driver(DRIVER_LINUX) || !cdio_have_driver(DRIVER_BINCUE)) return 1;
  drives_.clear();
  const QStringList found = lister_ ? lister_() : QStringList();
  for (const QString& d : found) drives_.push_back({d, {}});
  selected_ = 0;
  tocLoaded_ = false;
  return 0;
}

std::int16_t CdioReader::DriveCount() { return static_cast<std::int16_t>(std::min<size_t>(drives_.size(), 32767)); }

QString CdioReader::DriveName(std::int16_t drive) {
  if (drive < 1 || drive > DriveCount()) return {};
  Drive& d = drives_[drive - 1];
  if (d.name.isEmpty()) {
    d.name = d.device;
    if (!isImage(d.device)) {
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
  }
  return d.name;
}

void CdioReader::SelectDrive(std::int16_t drive) {
  selected_ = (drive >= 1 && drive <= DriveCount()) ? drive : 0;
  // The disc may have changed: the next track call reads the table of contents again.
  tocLoaded_ = false;
  toc_.clear();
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
  CdIo_t* p = openDrive(d->device);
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

const CdioReader::Track* CdioReader::track(std::int16_t n) {
  loadToc();
  if (n < 1 || n > static_cast<int>(toc_.size())) return nullptr;
  return &toc_[n - 1];
}

std::int16_t CdioReader::TrackCount() {
  loadToc();
  return static_cast<std::int16_t>(toc_.size());
}

std::int32_t CdioReader::TrackLength(std::int16_t n) {
  const Track* t = track(n);
  return t ? sectorsToMs(t->sectors) : 0;
}

std::int16_t CdioReader::ReadTrack(std::int16_t n, const QString& wavePath) {
  if (worker_.joinable()) return Busy;
  const Track* t = track(n);
  if (!t) return NoSuchTrack;
  if (!t->audio) return NotAudio;
  std::FILE* out = std::fopen(QFile::encodeName(wavePath).constData(), "wb");
  if (!out) return CannotCreate;
  const QByteArray header = cdWaveHeader(0);
  if (std::fwrite(header.constData(), 1, header.size(), out) != size_t(header.size())) {
    std::fclose(out);
    return CannotCreate;
  }
  stop_ = false;
  worker_ = std::thread(&CdioReader::readWorker, this, selected()->device, *t, out);
  return 0;
}

void CdioReader::readWorker(QString device, Track t, std::FILE* out) {
  std::uint32_t written = 0;
  int lastPosition = -1;
  CdIo_t* p = openDrive(device);
  cdrom_drive_t* drive = p ? cdio_cddap_identify_cdio(p, CDDA_MESSAGE_FORGETIT, nullptr) : nullptr;
  cdrom_paranoia_t* paranoia = nullptr;
  if (drive && cdio_cddap_open(drive) == 0) paranoia = cdio_paranoia_init(drive);
  if (paranoia) {
    // Verify every sector, but give up on one that cannot be read rather than hang.
    cdio_paranoia_modeset(paranoia, PARANOIA_MODE_FULL ^ PARANOIA_MODE_NEVERSKIP);
    cdio_paranoia_seek(paranoia, t.firstSector, SEEK_SET);
    char le[kSectorBytes];
    for (int i = 0; i < t.sectors && !stop_; ++i) {
      const std::int16_t* samples = cdio_paranoia_read_limited(paranoia, nullptr, 20);
      if (!samples) break;
      qToLittleEndian<std::int16_t>(samples, kSectorBytes / 2, le);
      if (std::fwrite(le, 1, kSectorBytes, out) != size_t(kSectorBytes)) break;
      written += kSectorBytes;
      const int position = static_cast<int>((i + 1) * 1000LL / t.sectors);
      if (position != lastPosition) {
        lastPosition = position;
        post([this, position] { emit ActPosition(position); });
      }
    }
  }
  if (paranoia) cdio_paranoia_free(paranoia);
  if (drive) cdio_cddap_close_no_free_cdio(drive);
  if (p) cdio_destroy(p);

  // The header tells what was read, so a stopped or failed read leaves a sound file.
  const QByteArray header = cdWaveHeader(written);
  if (std::fseek(out, 0, SEEK_SET) == 0) std::fwrite(header.constData(), 1, header.size(), out);
  std::fclose(out);
  post([this] { finishRead(); });
}

void CdioReader::finishRead() {
  if (worker_.joinable()) worker_.join();
  emit ReadComplete();
}

void CdioReader::post(std::function<void()> f) { QMetaObject::invokeMethod(this, std::move(f), Qt::QueuedConnection); }

void CdioReader::Stop() { stop_ = true; }

void CdioReader::Eject() {
  const Drive* d = selected();
  if (!d || isImage(d->device)) return;
  cdio_eject_media_drive(QFile::encodeName(d->device).constData());
}

void CdioReader::CloseTray() {
  const Drive* d = selected();
  if (!d || isImage(d->device)) return;
  driver_id_t driver = DRIVER_DEVICE;
  cdio_close_tray(QFile::encodeName(d->device).constData(), &driver);
}

}  // namespace platform::cdreader
