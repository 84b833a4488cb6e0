#pragma once
// File names are bytes on this system, and not every name is UTF-8. The suite holds
// names as text: the UTF-8 parts as their characters, and each byte that is not part of
// valid UTF-8 as one of the code points U+DC80..U+DCFF, which valid UTF-8 never gives. So
// every name goes back to the file system as the bytes it came with, and a name that is
// UTF-8 is held and encoded exactly as QFile::decodeName and encodeName do.
//
// Qt's own file classes encode names as UTF-8 and lose such bytes; the places where a
// name of the user's files is opened, listed or written back use these instead.
#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QUrl>

namespace platform {

QString decodeFileName(QByteArrayView bytes);
QByteArray encodeFileName(QStringView name);

// The name as the user reads it: bytes that are not UTF-8 shown as Windows-1252, the
// code page such names most often come from.
QString shownFileName(const QString& name);

// The local path of a file URL, byte for byte as its percent signs give it; an empty
// text for a URL of no local file.
QString localFileOf(const QUrl& url);
// A file URL of a path, fully encoded, that localFileOf turns back into the path.
QString fileUrlOf(const QString& path);

// A path as a lossy source (a dialog, a drop decoded as UTF-8) hands it: each part with
// replacement characters that matches exactly one entry of its folder, as Qt decodes
// names, becomes that entry's real name. Anything else stays as it is.
QString recoverFileName(const QString& path);
// The same for a name the user typed as the suite shows it (shownFileName): a part that
// names nothing and matches exactly one entry's shown form names that entry. Only for
// choosing what exists; a name to be made is taken as typed.
QString findShownFileName(const QString& path);

bool isRegularFile(const QString& path);  // after following links
bool isFolder(const QString& path);       // after following links
qint64 fileSizeOf(const QString& path);   // -1 when it cannot be told

// Opens path into file (ReadOnly or ReadWrite, an existing file only).
bool openExistingFile(QFile& file, const QString& path, QIODevice::OpenMode mode);

enum class FolderEntries { Files, VisibleFiles, VisibleFolders, VisibleFoldersNoLinks };
// The names in a folder of one kind, unsorted: files are regular files and folders are
// folders, links to them included unless "NoLinks"; "Visible" leaves out names that begin
// with ".".
QStringList folderEntries(const QString& folder, FolderEntries kind);

}  // namespace platform
