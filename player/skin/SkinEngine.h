#pragma once
// The player's skin engine: reads skin control files, places the skin's elements on the
// host window, shapes it, and draws the bitmap-font displays and the lights.
//
// The host (the player window) creates the engine once, with its window variables, and
// calls createControls() whenever its window is created and controlsDestroyed() when it
// is gone. The skin state survives between the two; the elements and pictures do not.
#include "player/skin/SkinDisplay.h"
#include "player/skin/SkinHost.h"
#include "player/skin/SkinRegion.h"
#include "player/skin/SkinState.h"
#include "player/skin/SkinWidgets.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <array>
#include <utility>
#include <vector>

class QPainter;

namespace player {

class SkinFieldReader;

class SkinEngine {
 public:
  explicit SkinEngine(SkinHost& host);
  SkinEngine(const SkinEngine&) = delete;
  SkinEngine& operator=(const SkinEngine&) = delete;

  // Creates Btn 1..120, Lbl 1..50 (Lbl 1 right-aligned), Ind 1..16, Dig 1..6,
  // iSlider 1..5, Img 1 and TmpBtn on the host window, all hidden; ScrollStart = 1.
  void createControls();
  void controlsDestroyed();

  // Reads a skin file and rebuilds the window from it. startUp is true only for the
  // window's load step.
  void LoadSkin(const QString& name, bool startUp);
  // Command 6: lets the user pick a skin file.
  void SelectSkin();

  // Draws display index (1..6) with value.
  void SetDD(int index, const DisplayValue& value);
  // The window's repaint: the background picture, the six displays and the clock field.
  void Form_Paint();
  // Clears the song information text fields and hides the position thumb.
  void ClearInf();
  // Shows the lights that the player's flags call for.
  void ShowLights();
  // Stores value as slider index's value and places its thumb or level bar.
  void SetSlider(int index, double value);
  // Whether the skin in force places slider index.
  bool sliderPlaced(int index) const;

  // Lays the pressed image of button index over its hot area, or takes it away.
  void showPressed(int index);
  void hidePressed();

  SkinState& state() { return state_; }
  const SkinState& state() const { return state_; }

  // The skin's elements; nullptr when the window has no controls.
  HotArea* Btn(int index) const;
  TextField* Lbl(int index) const;
  Light* Ind(int index) const;
  QWidget* Dig(int index) const;
  PictureBox* iSlider(int index) const;
  PictureBox* Img1() const { return img1_; }
  // The pressed image of one button at a time, laid over its hot area.
  PictureBox* TmpBtn() const { return tmpBtn_; }

  const QImage& background() const { return background_; }
  const QImage& resourceBitmap() const { return resBmp_; }
  // The part of the resource bitmap that shows button index pressed, the hot area's size.
  QImage pressedImage(int index) const;

 private:
  // Failed: before the window was reset, so it keeps its skin; Broken: after.
  enum class LoadResult { Loaded, NotFound, Refused, Failed, Broken, Cancelled };
  struct Load;
  LoadResult loadOnce(const QString& name, bool startUp, QString& path);
  void loadSteps(Load& load);
  void startImport(Load& load, const QString& folder, bool startUp);
  void loadBitmaps(Load& load, const QString& main, const QString& resource);
  void resetWindow();
  void placeWindow(int mode);
  void readElements(Load& load);
  void processElement(Load& load, QChar token, const QString& rest, const QString& raw);
  void applyRegion();
  void paintBackground();
  void setBackground(const QImage& picture);
  // The window's colour and background picture over area, as the face shows them bare.
  void restoreBackground(QPainter& p, const QRect& area) const;

  // What a display drew last: its cells, each the place on the window and the source in
  // the resource bitmap, the area they cover and when it was drawn. The next drawing
  // clears all of that, and gives back what other displays drew there.
  struct DisplayDrawing {
    std::vector<std::pair<QPoint, QRect>> cells;
    QRect area;
    quint64 order = 0;
  };
  std::array<DisplayDrawing, kDisplayCount + 1> drawn_;
  quint64 drawings_ = 0;

  SkinHost& host_;
  SkinState state_;
  SkinRegion region_;
  QImage background_;
  QImage resBmp_;
  std::array<QImage, kWorkBitmaps> pics_;
  std::array<bool, kSliderCount + 1> sliderPlaced_{};

  std::array<QPointer<HotArea>, kButtonCount + 1> btn_;
  std::array<QPointer<TextField>, kTextFieldCount + 1> lbl_;
  std::array<QPointer<Light>, kLightCount + 1> ind_;
  std::array<QPointer<QWidget>, kDisplayCount + 1> dig_;
  std::array<QPointer<PictureBox>, kSliderCount + 1> slider_;
  QPointer<PictureBox> img1_;
  QPointer<PictureBox> tmpBtn_;
};

}  // namespace player
