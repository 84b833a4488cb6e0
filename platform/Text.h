#pragma once
// Reading and writing the suite's text files.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace platform {

// Text files beside the program may be UTF-8 or Windows-1252, even line by line: each
// line is decoded on its own, valid UTF-8 winning. A leading byte-order mark is dropped.
QString decodeText(const QByteArray& bytes);
// One line's bytes (without its line end): UTF-8 where valid, else Windows-1252.
QString decodeLine(QByteArrayView bytes);

// Windows-1252, one character per byte, for fixed-width byte fields such as tags.
QString decodeCp1252(const QByteArray& bytes);
// The reverse; a character the code page lacks becomes '?'.
QByteArray encodeCp1252(const QString& text);

// Reads a whole file as text; nullopt when it cannot be opened, is no regular file or
// holds more than the settings-file limit (BoundedFile.h).
std::optional<QString> readTextFile(const QString& path);
// The same with the limit of another kind of file.
std::optional<QString> readTextFile(const QString& path, qint64 limit);

// Writes a whole file through a temporary file that is synced and renamed over the old
// one (AtomicFile), so a failed write keeps the old file intact. False on any failure.
bool writeFileAtomically(const QString& path, const QByteArray& bytes);

// Joins a folder and a name with one separator.
QString joinPath(const QString& folder, const QString& name);

}  // namespace platform
