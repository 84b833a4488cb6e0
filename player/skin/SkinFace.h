#pragma once
// The player window's skinned face: the skin engine worn by the window Redaze. The window
// is the engine's host; its elements, displays and lights come from the skin.
#include "player/RedazeFace.h"
#include "player/skin/SkinEngine.h"

#include <QPointer>
#include <functional>
#include <memory>

class QLabel;
class QListWidget;

namespace player {

class SkinFace : public RedazeFace, public SkinHost {
 public:
  explicit SkinFace(Redaze& window);
  ~SkinFace() override;

  SkinEngine& engine() { return engine_; }

  // RedazeFace.
  void createElements(platform::FormWidget* w) override;
  void elementsDestroyed() override;
  void LoadSkin(const QString& name, bool startUp) override { engine_.LoadSkin(name, startUp); }
  void ClearInf() override { engine_.ClearInf(); }
  void SetDD(int index, const QVariant& value) override;
  void ShowLights() override { engine_.ShowLights(); }
  void SetSlider(int index, float value) override { engine_.SetSlider(index, value); }
  float sliderValue(int index) const override;
  bool sliderDefined(int index) const override { return engine_.sliderPlaced(index); }
  void setSliderThumbVisible(int index, bool visible) override;
  bool sliderThumbVisible(int index) const override;
  void setCaption(int field, const QString& text) override;
  QString caption(int field) const override;
  bool showCover(const QString& picturePath) override;
  void clearCover() override;
  QWidget* playlistBox() const override;
  void setPlaylistTextColour(const QColor& colour) override;
  void endButtonHover() override;

  // SkinHost.
  QWidget* skinWindow() override;
  QImage& skinCanvas() override;
  void canvasChanged(const QRect& area) override;
  QWidget* playlistWidget() override;
  QWidget* coverWidget() override;
  int twipsPerPixelX() const override;
  int twipsPerPixelY() const override;
  void setPlaybackTimer(bool on) override;
  void resetSizeFlags() override;
  QString skinSetting(SkinSetting key) const override;
  void setSkinSetting(SkinSetting key, const QString& value) override;
  SkinPlayerView playerView() const override;

  // Installs the skinned face as the one every new player window gets.
  static void install();

 private:
  Redaze& r_;
  SkinEngine engine_;
  QPointer<QListWidget> list_;
  QPointer<QLabel> cover_;
  std::unique_ptr<QObject> repaint_;
};

}  // namespace player
