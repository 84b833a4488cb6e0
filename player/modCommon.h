#pragma once
// The player's small shared procedures: text rules on "/" paths, the file test, the
// picture beside a file, display titles, bit fields of header bytes, the wave-out volume
// with its balance, the folder walk that fills the playlist, the folder picker and the
// window placement (always on top, snapping to the screen edges).
#include <QString>
#include <QWidget>
#include <cstdint>

namespace player {

class ListItems;

// The path unchanged when it ends in "/", empty when empty, else the path and "/".
QString AddSlash(const QString& path);
// The text after the last "/"; the whole text without one; empty when it ends in "/".
QString GetFileName(const QString& path);
// The text after the last "." anywhere (folders included), case unchanged; the whole
// text without a "."; empty when it ends in ".".
QString GetExt(const QString& name);
// The text before the last "."; a text without any "." comes back unchanged.
QString StripExt(const QString& name);
// The text up to and including the last "/"; empty without one.
QString GetDir(const QString& path);
// True when the last four characters are ".BMP", ".GIF" or ".JPG" in any case.
bool IsPicture(const QString& name);
bool IsPicture(QStringView name);
// True only for an existing regular file at exactly this path (no pattern matching).
bool FileExists(const QString& path);
// The last of base & ".BMP", ".GIF", ".JPG" that exists (blanks around base dropped),
// or empty.
QString FindPicture(const QString& base);
// The display title of a path, by the title rules when friendlyNames > 0.
QString FriendlyName(const QString& text, int friendlyNames);
// The same with the player's "FriendlyNames" setting.
QString FriendlyName(const QString& text);
// The entry of a table of width-character entries chosen by bits first..last of the
// byte, blanks dropped; empty beyond the table.
QString BitText(int byte, int first, int last, int width, const QString& table);

// The louder channel of the wave-out volume, 0..1.
float GetVolume();
// Both wave-out channels from the level and a balance.
std::uint32_t VolumeWord(float level, float balance);
// Sets the wave-out volume from the level and the player's Balance.
void SetVolume(float level);

// Appends every file of the folder tree (breadth-first: all folders first, then each
// folder's files in that order) whose extension is one of the blank-separated words of
// validExt, compared without regard to case: its title to names, its path to paths.
// Hidden entries are passed over and folder links are not followed.
void AddDirFiles(const QString& folder, ListItems& names, ListItems& paths, const QString& validExt);

// The folder picker; the chosen folder with a trailing "/", or empty on cancel.
QString BrowseFolder(QWidget* owner, const QString& title);

// Makes the window topmost or not.
void SetOnTop(QWidget* form, bool on);

struct WorkArea {
  int left = 0, top = 0, right = 0, bottom = 0;  // twips
};
// The desktop work area (the screen less its panels) in twips.
WorkArea GetWorkArea();

struct TwipsPoint {
  int left = 0, top = 0;
};
// Where a window at left, top of width x height twips goes when snapped to the area's
// edges: within 240 twips of the top or left it goes to 0, of the bottom to 15 twips
// above it, of the right onto it.
TwipsPoint SnapPosition(int left, int top, int width, int height, const WorkArea& area);
// Moves a window that lies near a screen edge onto it when "WinSnap" is on.
void SnapToEdges(QWidget* form);

}  // namespace player
