#pragma once
// The player's face before any skin is drawn: the song's title, time, number and length
// as plain text fields, a position bar, the playlist box, the cover box and a row of
// buttons for the transport and for closing the window.
#include "player/RedazeFace.h"

#include <QPointer>
#include <array>
#include <map>

class QLabel;
class QListWidget;
class QProgressBar;

namespace player {

class PlainFace : public RedazeFace {
 public:
  explicit PlainFace(Redaze& window) : r_(window) {}

  void createElements(platform::FormWidget* w) override;
  void elementsDestroyed() override;
  void LoadSkin(const QString& name, bool startUp) override;
  void ClearInf() override;
  void SetDD(int, const QVariant&) override {}
  void ShowLights() override;
  void SetSlider(int index, float value) override;
  float sliderValue(int index) const override;
  bool sliderDefined(int index) const override { return index == 1; }
  void setSliderThumbVisible(int index, bool visible) override;
  bool sliderThumbVisible(int index) const override;
  void setCaption(int field, const QString& text) override;
  QString caption(int field) const override;
  bool showCover(const QString& picturePath) override;
  void clearCover() override;
  QWidget* playlistBox() const override;
  void endButtonHover() override {}

 private:
  Redaze& r_;
  std::array<float, 6> values_{};
  bool positionShown_ = false;
  std::map<int, QString> captions_;  // every field's caption, shown or not
  std::map<int, QPointer<QLabel>> fields_;
  QPointer<QLabel> state_;
  QPointer<QProgressBar> position_;
  QPointer<QListWidget> list_;
  QPointer<QLabel> cover_;
};

}  // namespace player
