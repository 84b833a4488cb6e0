#pragma once
// The player's shared state: the members of the player window that its engine, skin,
// playlist, tag, clock and track-info code read and write. It belongs to the window
// object, not to its widgets, so it keeps its values while the window is unloaded.
#include "platform/TextLines.h"
#include "platform/media/MediaGraph.h"
#include "player/ListItems.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace player {

// The per-user settings, kept under application "Redaze", section "config". Numbers
// are stored as decimal text and read back with the numeric reading of settings.
struct PlayerSettings {
  static constexpr const char* kApp = "Redaze";
  static constexpr const char* kSection = "config";

  QString Path;
  int WinOnTop = 0;
  int WinSnap = 0;
  int WinSavePos = 0;
  int Auto = 0;
  int Snooze = 0;
  int SnoozeMode = 0;
  QString SnoozeTime = "23:59";
  int SnoozeHide = 0;
  int ExitMode = 0;
  int StartMd = 0;
  int StartMin = 0;
  int StartMute = 0;
  QString StartFile;
  QString Skin;
  QString SkinPath;
  QString SkinImport;
  int TimeFmt = 0;
  QString VisPLPath;
  int ClearPLFirst = 0;
  int AutoPlay = 0;
  QString ValidExt = "mp2 mp3 mpa wav mid rmi";
  int PBOverlap = 0;
  int ScrollName = 0;
  int UseTagCover = 0;
  int FriendlyNames = 1;

  // Reads "Path" to "FriendlyNames" in this order.
  void load();
  using Values = std::vector<std::pair<QString, QString>>;
  // Every key the window's unload step writes, in its order ("Path" is written by the
  // dialogs that change it, "X", "Y", "LastTrack" and "LastCover" by the unload step).
  Values values() const;
  // Writes values() and then extra in one write of the store; false when it failed.
  bool save(const Values& extra = {}) const;

  static QString get(const QString& key, const QString& fallback);
  static bool put(const QString& key, const QString& value);
};

// The ID3v1 tag of the current song: fixed-width texts; Track and Genre are one
// character whose code is the byte, and Track is empty when the tag has no track.
struct SongTagRecord {
  QString Title, Artist, Album, Year, Comment, Track, Genre;
  // Every text field blank-filled, no track and Genre the character with code 80.
  void reset();
  // Cuts or pads value to a field's width.
  static QString fit(const QString& value, int width);
};

struct PlayerState {
  QString Prg = PlayerSettings::kApp;
  QString Sect = PlayerSettings::kSection;
  PlayerSettings cfg;

  // The media graph of the current song, empty when none. The one object answers for
  // control, position and audio.
  std::unique_ptr<platform::MediaGraph> MediaControl;

  // The playlist: display titles and full paths, entry for entry; TNum is 1-based.
  ListItems PlNames;
  ListItems PlPath;
  int TNum = 1;
  // The alarm list lines, and the lines as the file held them, so that a line written
  // back unchanged keeps its bytes.
  ListItems AutoList;
  std::vector<platform::TextLine> AutoListRead;

  QString SongPath, SongName;
  QString Dev;  // "DX" media graph, "Delay" picture or not played, empty for a missing file
  double SongLen = 0, Elapsed = 0, Remain = 0;
  int TimeDisp = 0;
  int TimeFlag = 0;  // 0 shows the elapsed time, any other value the time left
  bool Playing = false, Paused = false;
  bool Intro = false, STP = false, Repeat = false, Shuffle = false, Random = false, Mute = false;
  int RptA = 0, RptB = 0;  // A-B repeat points in whole seconds, 0 for unset
  bool Stereo = false;
  int HFlag = 0, Small = 0;
  QString AddName, AddPath, AddTitle;  // the pending entry that PlAdd appends
  QString LastCover, PLCover;
  QString DowS;
  int TwipX = 15, TwipY = 15;
  bool DragFlag = false;
  int IX = 0, IY = 0, FX = 0, FY = 0;
  int LastIndex = 0;
  int SlideFlag = 0;
  int CoolFlag = 0;
  int ScrollStart = 1;
  // Stereo balance 0 (full left) .. 1 (full right), 0.5 the centre.
  float Balance = 0.5f;
  SongTagRecord SongTag;

  // The last time text the playback tick wrote to text field 1.
  QString LastTimeText;
};

// The player's state; it lives with the player window object.
PlayerState& state();

}  // namespace player
