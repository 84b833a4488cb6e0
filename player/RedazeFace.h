#pragma once
// The face of the player window: the elements its skin places (text fields, digit
// displays, lights, sliders, the playlist box and the cover box) and the procedures that
// draw them. The window's shell and engine reach the face only through this interface,
// so the skin engine replaces the plain face without touching them. A face lives as
// long as the window object; its elements exist only while the window is loaded, and
// every call must be harmless while they do not.
#include <QColor>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class QWidget;

namespace platform {
class FormWidget;
}

namespace player {

class Redaze;

class RedazeFace {
 public:
  virtual ~RedazeFace() = default;

  // Creates the elements on the freshly loaded window.
  virtual void createElements(platform::FormWidget* w) = 0;
  // The window's controls are gone: drop every pointer to them.
  virtual void elementsDestroyed() = 0;

  // Reads a skin file and rebuilds the window from it.
  virtual void LoadSkin(const QString& name, bool startUp) = 0;
  // Clears the song information fields and hides the position thumb.
  virtual void ClearInf() = 0;
  // Draws digit display index (1..6) with a number or a text.
  virtual void SetDD(int index, const QVariant& value) = 0;
  // Shows or hides the lights from the player's flags.
  virtual void ShowLights() = 0;

  // Slider index (1..5): stores the value (0..1) and places its thumb when it is shown.
  virtual void SetSlider(int index, float value) = 0;
  virtual float sliderValue(int index) const = 0;
  // True when the skin defines the slider.
  virtual bool sliderDefined(int index) const = 0;
  virtual void setSliderThumbVisible(int index, bool visible) = 0;
  virtual bool sliderThumbVisible(int index) const = 0;

  // The caption of text field n.
  virtual void setCaption(int field, const QString& text) = 0;
  virtual QString caption(int field) const = 0;

  // The cover box: shows the picture of a file (false when it cannot be read), or none.
  virtual bool showCover(const QString& picturePath) = 0;
  virtual void clearCover() = 0;

  // The visible playlist box, which accepts dropped files; nullptr while unloaded.
  virtual QWidget* playlistBox() const = 0;

  // The pointer reached the window's face: the hover look of button LastIndex ends.
  virtual void endButtonHover() = 0;

  // The text colour of the playlist box.
  virtual void setPlaylistTextColour(const QColor& colour) { (void)colour; }
};

// The face the player window gets when it is first created. The skin engine installs its
// own; without one the window has the plain face.
using FaceFactory = std::function<std::unique_ptr<RedazeFace>(Redaze&)>;
void SetFaceFactory(FaceFactory factory);
std::unique_ptr<RedazeFace> makeFace(Redaze& window);

}  // namespace player
