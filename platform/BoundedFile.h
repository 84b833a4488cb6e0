#pragma once
// Reading outside files whole, with a bound on what one file may cost.
//
// Only regular files are read: a FIFO, a device, a folder or a socket is a file that
// cannot be read, as a missing one is. The file is opened without blocking, so a FIFO
// that nobody writes into cannot hold the user-interface thread.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace platform {

// The most a file of each kind may hold. Each is far beyond what real use makes, and
// small enough that a link to /dev/zero or a runaway file costs a bounded amount of
// memory and time.
namespace fileLimit {
// Settings, state and usage files: a few kilobytes in real use.
inline constexpr qint64 kSettings = 16LL << 20;
// M3U and PLS lists: the player takes 32767 entries; at 1 KB per path that is 32 MB.
inline constexpr qint64 kList = 32LL << 20;
// Tips, links and the alarm list: one line each; a million long lines fit.
inline constexpr qint64 kLines = 64LL << 20;
// Skin control files: a few hundred lines in real use.
inline constexpr qint64 kSkin = 4LL << 20;
// Pictures of a skin: a 4096 x 4096 bitmap at 32 bits is 64 MB.
inline constexpr qint64 kPicture = 80LL << 20;
// CUE sheets: a few lines per track, 99 tracks at most.
inline constexpr qint64 kCue = 1LL << 20;
// RealAudio .ram lists: one address a line.
inline constexpr qint64 kRam = 1LL << 20;
}  // namespace fileLimit

enum class ReadFailure { Missing, NotRegular, TooLarge, ReadError };

struct BoundedRead {
  std::optional<QByteArray> bytes;  // nullopt: the file cannot be read
  ReadFailure why = ReadFailure::Missing;
};

// Reads a whole regular file of at most limit bytes.
BoundedRead readBoundedFile(const QString& path, qint64 limit);

// Opens a regular file (its encoded path) for reading without blocking on a FIFO: the
// descriptor, blocking again, and its size; -1 and *why for anything else (missing, a
// FIFO, a device, a folder) and for a file that cannot be opened, errno then telling why.
int openRegularFd(const QByteArray& encodedPath, ReadFailure* why, qint64* size = nullptr);

// The same into file; false for anything that is not a regular file that can be opened.
bool openRegularFile(QFile& file, const QString& path);

// Splits text into lines at CR LF, LF or a lone CR, in one pass. The line end of the
// last line ends it; it does not open another, so empty text gives no line.
QStringList splitTextLines(QStringView text);

}  // namespace platform
