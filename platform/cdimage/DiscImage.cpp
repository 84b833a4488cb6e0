/*
 * Opens a cue sheet's files once, has the sheet laid out as segments, and answers audio reads from
 * them. open fills an Impl and hands it on as a shared pointer to const, so copies of a DiscImage
 * use the same tables and descriptors, which stay open until the last copy is gone. readAudio
 * looks up the segment that holds a sector and reads with pread, which moves no shared file
 * position; that is what lets several threads read at once.
 */
#include "platform/cdimage/DiscImage.h"

#include "platform/BoundedFile.h"
#include "platform/FileNames.h"
#include "platform/cdimage/CueSheet.h"
#include "platform/wave/WaveFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::cdimage {

// fds, swapped and names run parallel to CueSheet::files, so Segment::file indexes all three; each
// file adds an entry, served or not. The destructor owns the descriptors, also when open fails
// after filling them, so an Impl must not be copied or they would be closed twice.
struct DiscImage::Impl {
  std::vector<ImageTrack> tracks;
  std::vector<Segment> segments;
  std::vector<int> fds;  // one per file of the sheet; -1 for one not served
  std::vector<bool> swapped;
  std::vector<QString> names;
  ~Impl() {
    for (int fd : fds)
      if (fd >= 0) ::close(fd);
  }
};

namespace {

QString quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

// Opens a file the sheet names without waiting on a FIFO or a device; -1 and *why when
// it cannot serve as a disc's file.
int openNamed(const QByteArray& path, const QString& shown, QString* why, qint64* size) {
  ReadFailure failure = ReadFailure::Missing;
  const int fd = openRegularFd(path, &failure, size);
  if (fd >= 0) return fd;
  if (failure == ReadFailure::Missing) *why = QStringLiteral("%1 is missing").arg(quoted(shown));
  else if (failure == ReadFailure::NotRegular) *why = QStringLiteral("%1 is not a regular file").arg(quoted(shown));
  else *why = QStringLiteral("%1 cannot be opened: %2").arg(quoted(shown), QString::fromLocal8Bit(std::strerror(errno)));
  return -1;
}

// Where a name of the sheet points, seen from the sheet's folder. A sheet made on Windows
// may name its file with backslashes or a whole Windows path; then the file beside the
// sheet under the last part of that name is the one meant.
// Names are looked up by their bytes: neither the folder's nor the sheet's need be UTF-8.
bool existsNamed(const QByteArray& path) {
  struct stat st {};
  return ::stat(path.constData(), &st) == 0;
}

QByteArray resolve(const QString& folder, const QByteArray& name) {
  const QByteArray base = encodeFileName(folder) + '/';
  const QByteArray direct = name.startsWith('/') ? name : base + name;
  // A backslash is an ordinary character in a Unix file name, so a file with exactly this name
  // wins.
  if (!name.contains('\\') || existsNamed(direct)) return direct;
  const QByteArray slashed = QByteArray(name).replace('\\', '/');
  // A colon suggests a drive letter, as in D:\rips\disc.bin, so that name goes straight to its
  // last part.
  if (!slashed.contains(':') && existsNamed(base + slashed)) return base + slashed;
  return base + name.mid(name.lastIndexOf('\\') + 1);
}

// 0 when every byte was read; else the error number, or -1 where the file ends too soon.
int preadAll(int fd, char* out, long long len, long long at) {
  // pread may return fewer bytes than asked, so the loop goes on from where it stopped. A len of 0
  // succeeds without touching fd.
  while (len > 0) {
    const ssize_t n = ::pread(fd, out, static_cast<size_t>(std::min<long long>(len, 1 << 30)), at);
    // A signal interrupted the call before it read anything; the same read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return -1;
    out += n;
    len -= n;
    at += n;
  }
  return 0;
}

}  // namespace

std::optional<DiscImage> DiscImage::open(const QString& cuePath, QString* error, QStringList* warnings) {
  auto fail = [&](const QString& why) {
    if (error) *error = cuePath + QStringLiteral(": ") + why;
    return std::nullopt;
  };
  const BoundedRead read = readBoundedFile(cuePath, fileLimit::kCue);
  if (!read.bytes) {
    switch (read.why) {
      case ReadFailure::Missing: return fail(QStringLiteral("there is no such file"));
      case ReadFailure::NotRegular: return fail(QStringLiteral("it is not a regular file"));
      case ReadFailure::TooLarge: return fail(QStringLiteral("it is too large for a cue sheet"));
      case ReadFailure::ReadError: return fail(QStringLiteral("it cannot be read"));
    }
  }
  QString why;
  const std::optional<CueSheet> sheet = parseCueSheet(*read.bytes, &why);
  if (!sheet) return fail(why);

  auto impl = std::make_shared<Impl>();
  const QString folder = QFileInfo(cuePath).absolutePath();
  std::vector<FileContent> contents;
  for (const CueFile& f : sheet->files) {
    const QString shown = shownFileName(decodeFileName(f.name));
    FileContent c;
    int fd = -1;
    if (f.type == CueFile::Type::Other) {
      c.why = QStringLiteral("%1 is a file of type %2, which is not read").arg(quoted(shown), QString::fromLatin1(f.typeName));
    } else {
      fd = openNamed(resolve(folder, f.name), shown, &c.why, &c.bytes);
    }
    if (fd >= 0) {
      c.served = true;
      if (f.type == CueFile::Type::Wave) {
        QFile q;
        std::optional<wave::WaveFormat> w;
        // q borrows fd just to read the header. Without DontCloseHandle its destructor would close
        // the descriptor that readAudio uses later.
        if (q.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) w = wave::readWaveFormat(q);
        if (!w || w->channels != 2 || w->sampleRate != 44100 || w->bitsPerSample != 16) {
          // served and bytes are already set here; left so, layoutDisc would lay sectors from a
          // file that has no descriptor.
          c = FileContent{};
          c.why = QStringLiteral("%1 is no 44.1 kHz 16-bit stereo PCM wave file").arg(quoted(shown));
          ::close(fd);
          fd = -1;
        } else {
          c.offset = w->dataOffset;
          // A wave frame is two 16-bit samples, 4 bytes, so 588 frames fill one sector of 2352.
          c.bytes = w->frames * 4;
        }
      }
    }
    impl->fds.push_back(fd);
    impl->swapped.push_back(f.type == CueFile::Type::Motorola);
    impl->names.push_back(shown);
    contents.push_back(c);
  }

  DiscLayout layout = layoutDisc(*sheet, contents);
  impl->tracks = std::move(layout.tracks);
  impl->segments = std::move(layout.segments);
  if (warnings)
    for (const QString& w : layout.warnings) *warnings << cuePath + QStringLiteral(": ") + w;
  if (impl->tracks.empty()) {
    QString reason = QStringLiteral("no track can be read");
    if (!layout.warnings.isEmpty()) reason += QStringLiteral(" (") + layout.warnings.first() + QLatin1Char(')');
    return fail(reason);
  }
  DiscImage image;
  image.d_ = std::move(impl);
  return image;
}

// The reference, like the pointer track returns, points into the shared Impl and holds as long as
// some copy of this image lives.
const std::vector<ImageTrack>& DiscImage::tracks() const { return d_->tracks; }

const ImageTrack* DiscImage::track(int number) const {
  for (const ImageTrack& t : d_->tracks)
    if (t.number == number) return &t;
  return nullptr;
}

// Works run by run, so one call may cross from a file into a gap and on into another file. out
// must have room for count * 2352 bytes; a count of 0 succeeds and writes nothing.
bool DiscImage::readAudio(long long sector, int count, char* out, QString* error) const {
  auto fail = [&](const QString& why) {
    if (error) *error = why;
    return false;
  };
  const std::vector<Segment>& segs = d_->segments;
  while (count > 0) {
    // Finds the first segment that starts after sector; the one before it is the candidate. With
    // starts 0 and 150, sector 149 belongs to the first. The test against begin must come before
    // std::prev is used.
    auto s = std::upper_bound(segs.begin(), segs.end(), sector,
                              [](long long v, const Segment& seg) { return v < seg.discStart; });
    if (sector < 0 || s == segs.begin() || sector >= std::prev(s)->discStart + std::prev(s)->sectors)
      return fail(QStringLiteral("sector %1 is not on the disc").arg(sector));
    const Segment& seg = *std::prev(s);
    const long long into = sector - seg.discStart;
    const int run = static_cast<int>(std::min<long long>(count, seg.sectors - into));
    const long long bytes = static_cast<long long>(run) * kRawSector;
    // Comes before fds is indexed, because a data track's gap has no file and its index is -1.
    if (seg.kind == Segment::Kind::Data) return fail(QStringLiteral("sector %1 holds data, not audio").arg(sector));
    if (seg.kind == Segment::Kind::Silence) {
      std::memset(out, 0, static_cast<size_t>(bytes));
    } else {
      const int fd = d_->fds[seg.file];
      int err = 0;
      // Bare sectors lie end to end and take one read. With a stride of 2448, 96 bytes must be
      // skipped after each, so they are read one by one and packed in out.
      if (seg.stride == kRawSector) {
        const long long at = seg.fileOffset + into * kRawSector;
        // The bytes of this run that the file holds. If 5000 bytes make three wave sectors, the
        // third starts at 4704: 296 bytes are read and 2056 zeroed.
        const long long there = std::clamp<long long>(seg.fileEnd - at, 0, bytes);
        err = preadAll(fd, out, there, at);
        std::memset(out + there, 0, static_cast<size_t>(bytes - there));  // a wave's last part sector
      } else {
        // Sectors with more than their sound (CD+G): the sound is each sector's first part.
        for (int i = 0; i < run && !err; ++i)
          err = preadAll(fd, out + i * kRawSector, kRawSector, seg.fileOffset + (into + i) * seg.stride);
      }
      if (err)
        return fail(QStringLiteral("%1 could not be read at sector %2: %3")
                        .arg(quoted(d_->names[seg.file]))
                        .arg(sector)
                        .arg(err > 0 ? QString::fromLocal8Bit(std::strerror(err)) : QStringLiteral("it ends too soon")));
      // MOTOROLA files store the high byte first, while callers get little-endian samples.
      if (d_->swapped[seg.file])
        for (long long i = 0; i + 1 < bytes; i += 2) std::swap(out[i], out[i + 1]);
    }
    // Reached after a full run. If a later run fails, the sectors before it are already in out
    // although the call gives false.
    out += bytes;
    sector += run;
    count -= run;
  }
  return true;
}

}  // namespace platform::cdimage
