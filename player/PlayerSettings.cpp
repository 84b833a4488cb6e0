/*
 * Carries the player's settings between the PlayerSettings fields and the settings store, and
 * blanks the song tag record. load() fills the fields key by key through get(), while save()
 * gathers them with values() and hands them over as one batch. The key names are spelled out once
 * for reading and once for writing, so both places must change together.
 */
#include "platform/Numeric.h"
#include "platform/SettingsStore.h"
#include "player/PlayerState.h"

namespace player {

QString PlayerSettings::get(const QString& key, const QString& fallback) {
  return platform::SettingsStore::get(kApp, kSection, key, fallback);
}

bool PlayerSettings::put(const QString& key, const QString& value) {
  return platform::SettingsStore::save(kApp, kSection, key, value);
}

namespace {
// The fallback is text too and goes through the same conversion as a stored value.
int number(const QString& key, const QString& fallback) { return platform::intOf(PlayerSettings::get(key, fallback)); }
}  // namespace

// Overwrites every field, so changes not yet saved are lost. The fallbacks repeat the defaults of
// the member initialisers; change both together.
void PlayerSettings::load() {
  Path = get("Path", "");
  WinOnTop = number("WinOnTop", "0");
  WinSnap = number("WinSnap", "0");
  WinSavePos = number("WinSavePos", "0");
  Auto = number("Auto", "0");
  Snooze = number("Snooze", "0");
  SnoozeMode = number("SnoozeMode", "0");
  SnoozeTime = get("SnoozeTime", "23:59");
  SnoozeHide = number("SnoozeHide", "0");
  ExitMode = number("ExitMode", "0");
  StartMd = number("StartMd", "0");
  StartMin = number("StartMin", "0");
  StartMute = number("StartMute", "0");
  StartFile = get("StartFile", "");
  Skin = get("Skin", "");
  SkinPath = get("SkinPath", "");
  SkinImport = get("SkinImport", "");
  TimeFmt = number("TimeFmt", "");
  VisPLPath = get("VisPLPath", "");
  ClearPLFirst = number("ClearPLFirst", "");
  AutoPlay = number("AutoPlay", "");
  ValidExt = get("ValidExt", "mp2 mp3 mpa wav mid rmi");
  PBOverlap = number("PBOverlap", "0");
  ScrollName = number("ScrollName", "0");
  UseTagCover = number("UseTagCover", "0");
  FriendlyNames = number("FriendlyNames", "1");
}

PlayerSettings::Values PlayerSettings::values() const {
  Values v;
  // This local put hides the static one: it only appends to v, and nothing reaches the store here.
  const auto put = [&v](const char* key, const QString& value) { v.emplace_back(key, value); };
  const auto putNumber = [&v](const char* key, int n) { v.emplace_back(key, QString::number(n)); };
  put("Skin", Skin);
  put("SkinPath", SkinPath);
  put("SkinImport", SkinImport);
  putNumber("WinOnTop", WinOnTop);
  putNumber("WinSnap", WinSnap);
  putNumber("WinSavePos", WinSavePos);
  putNumber("Auto", Auto);
  putNumber("Snooze", Snooze);
  putNumber("SnoozeMode", SnoozeMode);
  put("SnoozeTime", SnoozeTime);
  putNumber("SnoozeHide", SnoozeHide);
  putNumber("ExitMode", ExitMode);
  putNumber("StartMd", StartMd);
  putNumber("StartMin", StartMin);
  putNumber("StartMute", StartMute);
  put("StartFile", StartFile);
  putNumber("TimeFmt", TimeFmt);
  put("VisPLPath", VisPLPath);
  // Written under this spelling; the store, blind to case, reads it back as "ClearPLFirst".
  putNumber("ClearPlFirst", ClearPLFirst);
  putNumber("AutoPlay", AutoPlay);
  put("ValidExt", ValidExt);
  putNumber("PBOverlap", PBOverlap);
  putNumber("ScrollName", ScrollName);
  putNumber("UseTagCover", UseTagCover);
  putNumber("FriendlyNames", FriendlyNames);
  return v;
}

bool PlayerSettings::save(const Values& extra) const {
  Values all = values();
  // A key that is in both lists stays in twice, since nothing merges them here.
  all.insert(all.end(), extra.begin(), extra.end());
  // One write of the store for all of them: a full disk cannot leave it half-written.
  return platform::SettingsStore::saveAll(kApp, kSection, all);
}

// left() does the cutting, because leftJustified() alone leaves longer text whole. At width 4,
// "20012" becomes "2001" and "99" gains two blanks.
QString SongTagRecord::fit(const QString& value, int width) { return value.left(width).leftJustified(width, ' '); }

void SongTagRecord::reset() {
  Title = fit({}, 30);
  Artist = fit({}, 30);
  Album = fit({}, 30);
  Year = fit({}, 4);
  Comment = fit({}, 30);
  // Not padded like the others: a blank would read as track 32, its character code.
  Track.clear();
  // One character with code 80, not the two digits "80".
  Genre = QString(QChar(80));
}

}  // namespace player
