#pragma once
// What the skin engine needs of the player window that wears the skin.
#include "player/skin/SkinDisplay.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>

class QWidget;

namespace player {

// The per-user settings the skin loader reads and keeps current.
enum class SkinSetting { Skin, SkinPath, SkinImport };

// The player's values that the displays and lights show.
struct SkinPlayerView : LightFlags {
  double Elapsed = 0;  // seconds played
  std::int16_t TNum = 1;
  QString SongName;
  std::int16_t TimeFmt = 0;     // 0: 12-hour clock
  std::int16_t ScrollName = 0;  // 1: display 6 scrolls the song name
};

class SkinHost {
 public:
  virtual ~SkinHost() = default;

  // The borderless window: the skin's elements are created on it, and it is sized,
  // placed and shaped by the skin.
  virtual QWidget* skinWindow() = 0;
  // The window's backing image, sized to the window; its paint events only show it.
  virtual QImage& skinCanvas() = 0;
  // Shows what was drawn into the backing image within area.
  virtual void canvasChanged(const QRect& area) = 0;
  // The playlist box and the cover box the skin places; either may be missing.
  virtual QWidget* playlistWidget() { return nullptr; }
  virtual QWidget* coverWidget() { return nullptr; }

  // The window's twips per pixel (TwipX, TwipY).
  virtual int twipsPerPixelX() const;
  virtual int twipsPerPixelY() const;
  // The screen's size in pixels.
  virtual QSize screenPixels() const;

  // The 25 ms playback timer (Timer1), off while a skin rebuilds the window.
  virtual void setPlaybackTimer(bool on) = 0;
  // The window shows its normal size again (HFlag = 0, Small = 0).
  virtual void resetSizeFlags() = 0;

  virtual QString skinSetting(SkinSetting key) const = 0;
  virtual void setSkinSetting(SkinSetting key, const QString& value) = 0;
  virtual SkinPlayerView playerView() const = 0;
};

}  // namespace player
