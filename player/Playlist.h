#pragma once
// The text rules of the player's list files, apart from the window: how an entry of an
// M3U or PLS file becomes a full path, and how a path is written back. Folders end in
// "/"; list files written elsewhere may separate folders with "\", which reads as "/".
#include "platform/TextLines.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace player {

// A list grows by reading list files up to this many entries.
constexpr int kListFileLimit = 32766;

// The entries of a list file's text by its upper-cased extension ("M3U" or "PLS"; any
// other reads nothing), trimmed, in file order. An entry may be a file URL. M3U: every line that is neither empty
// nor a comment ("#..."). PLS: the text after the first "=" of every "File..." line.
QStringList ListFileEntries(const QString& ext, const QString& text);

// The full path of an entry of a list that lies in listFolder (ending in "/"): an entry
// with a drive ("C:...") stands as it is, one rooted at "/" takes the list's drive (none
// on this system), any other lies under the list's folder.
QString ResolveListEntry(const QString& listFolder, const QString& entry);

// The M3U text of the paths for a list in listFolder (ending in "/"): one line per path
// that is not empty and holds no "**"; a path under the list's folder (exact case) is
// written relative to it. A path that a plain line would not give back (a name that
// starts with "#", ends in a blank or holds a "\\") is written as a file URL, which reads
// back as that path; a path holding a line break is not written but added to notWritten.
// Lines end in CR LF.
QByteArray M3uText(const QString& listFolder, const QStringList& paths, QStringList* notWritten = nullptr);

// The alarm list file's text: each line followed by CR LF; a line as it was read keeps
// the bytes it was read with.
QByteArray AutoListText(const QStringList& items, const std::vector<platform::TextLine>& read);
// Where the alarm list is written: "autolist.txt" in the program's folder.
QString AutoListPath();

}  // namespace player
