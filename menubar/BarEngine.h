#pragma once
// The side menu bar's logic in plain C++: its state, the members of the control interface, the
// page and item clicks with their events, the layout of headers and item area, the building of
// the open page's items, scrolling and the right-edge resize grip. It computes the elements'
// geometry; whatever shows them reaches the engine only through BarSurface.
#include "menubar/BarElements.h"
#include "menubar/BarModel.h"
#include "menubar/Dovivur.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace dovivur {

// The design's twips per pixel; the Windows screens the control was made for had 15.
constexpr double ScreenTwipsPerPixelX = 15.0;

// Mouse buttons as the handlers receive them: a bit each.
enum MouseButton : int { LeftButton = 1, RightButton = 2, MiddleButton = 4 };

enum class MousePointer { Default, SizeWE };

struct TextSize {
  double width = 0;
  double height = 0;
};

// The host's image list as the bar sees it.
class ImageListAccess {
 public:
  virtual ~ImageListAccess() = default;
  // The picture at a 1-based index, or nothing when the list lacks it.
  virtual std::optional<QImage> ListImage(int index) const = 0;
};

// What the engine needs from the world around it.
class BarSurface {
 public:
  virtual ~BarSurface() = default;
  // The control's inner size in pixels.
  virtual double ScaleWidth() const = 0;
  virtual double ScaleHeight() const = 0;
  // The size of a self-sizing label showing text in font.
  virtual TextSize captionSize(const QString& text, const StdFont& font) const = 0;
  // The height of text in font, in pixels.
  virtual double TextHeight(const QString& text, const StdFont& font) const = 0;
  // The platform's standard font, for new font objects.
  virtual StdFont standardFont() const = 0;
  // The control of the parent window whose name is name; nothing when there is none.
  virtual std::unique_ptr<ImageListAccess> findImageList(const QString& name) const = 0;
  // The control asks to become this many pixels wide; the surface answers with a resize.
  virtual void setControlWidth(double pixels) = 0;
  // The application-wide mouse pointer.
  virtual void setMousePointer(MousePointer pointer) = 0;
};

double roundHalfEven(double value);

class BarEngine {
 public:
  // The design elements, then the control's creation.
  explicit BarEngine(BarSurface& surface);

  // The control interface.
  Label_Orientation LabelOrientation() const { return labelOrientation_; }
  void LabelOrientation(Label_Orientation value) { labelOrientation_ = value; }
  void ForeColor(OleColor value);
  OleColor ForeColor() const { return foreColor_; }
  void LabelFont(const StdFont& font);
  StdFont& LabelFont();
  void CurrentPage(std::int16_t value);
  void CurrentItem(std::int16_t value);
  std::int16_t CurrentPage() const { return openPage_; }
  std::int16_t CurrentItem() const { return currentItem_; }
  void ImageSource(const QString& value) { imageSource_ = value; }
  QString ImageSource() const { return imageSource_; }
  std::int16_t Pagecount() const { return static_cast<std::int16_t>(pages_.Count()); }
  std::int16_t ItemCount() const { return static_cast<std::int16_t>(items_.Count()); }
  void RemoveItem(std::int16_t selItem, std::int16_t ipage);
  int RemovePage(std::int16_t pn);
  OleColor backgroundcolor() const { return backgroundColor_; }
  void backgroundcolor(OleColor value);
  std::int16_t AddItem(const QString& itemname, std::int16_t pagenum, const QString& itemtooltip,
                       std::int16_t itemicon, bool Updatenow = false);
  std::int16_t AddPage(const QString& pagename, const QString& pagetip);

  void onPageClick(PageClickHandler handler) { pageClick_ = std::move(handler); }
  void onItemClick(ItemClickHandler handler) { itemClick_ = std::move(handler); }

  void ReadProperties(const PropertyBag& bag);
  void WriteProperties(PropertyBag& bag) const;

  // Layout and building.
  void LayoutPages();
  void RenderItems();
  std::int16_t LabelTextHeight();

  // Handlers of the constituent elements. Coordinates in pixels of the receiving element.
  void imgPage_Click(std::int16_t Index) { headerClick(Index); }
  void lblPage_Click(std::int16_t Index) { headerClick(Index); }
  void imgIcon_click(std::int16_t Index) { itemClick(Index); }
  void lblIcon_Click(std::int16_t Index) { itemClick(Index); }
  void UserControl_MouseDown(int Button, int Shift, double X, double Y);
  void UserControl_MouseMove(int Button, int Shift, double X, double Y);
  void UserControl_MouseUp(int Button, int Shift, double X, double Y);
  void scrollbox_MouseDown(int Button, int Shift, double X, double Y) { UserControl_MouseDown(Button, Shift, X, Y); }
  void scrollbox_MouseMove(int Button, int Shift, double X, double Y) { UserControl_MouseMove(Button, Shift, X, Y); }
  void scrollbox_MouseUp(int Button, int Shift, double X, double Y) { UserControl_MouseUp(Button, Shift, X, Y); }
  void UserControl_Resize();
  void VScroll1_Change();
  // The scroll bar's value as the user moves it; a change runs VScroll1_Change.
  void setScrollValue(int value);

  // State, for whoever shows the bar and for tests.
  const BarElements& elements() const { return elements_; }
  const Pages& pages() const { return pages_; }
  const Items& items() const { return items_; }
  std::int16_t PageCounter() const { return pageCounter_; }
  std::int16_t ItemCounter() const { return itemCounter_; }
  std::int16_t OldPage() const { return oldPage_; }
  std::int16_t OldItem() const { return oldItem_; }
  std::int16_t OldScrollValue() const { return oldScrollValue_; }
  bool ResizeMode() const { return resizeMode_; }
  std::int16_t PixelTwips() const { return pixelTwips_; }
  // Grows whenever an element is brought to the front, so a viewer restacks only then.
  int stackingGeneration() const { return zCounter_; }

 private:
  void designElements();
  void UserControl_Initialize();
  void headerClick(std::int16_t p);
  void itemClick(std::int16_t k);
  void placeHeaderCaption(int i, double W);
  void setCaptionText(CaptionElement& caption, const QString& text);
  void setCaptionFont(CaptionElement& caption, const StdFont& font);
  void autoSize(CaptionElement& caption);
  void setScrollMax(int value);
  int bringToFront() { return ++zCounter_; }
  double controlWidthTwips() const { return surface_.ScaleWidth() * ScreenTwipsPerPixelX; }
  CaptionElement* iconCaption(int k);

  BarSurface& surface_;
  BarElements elements_;
  Pages pages_;
  Items items_;
  std::int16_t openPage_ = 0;
  std::int16_t currentItem_ = 0;
  Label_Orientation labelOrientation_ = BesideIcon;
  QString imageSource_;
  OleColor backgroundColor_ = 0;
  OleColor foreColor_ = 0;
  StdFont labelFont_;
  StdFont controlFont_;  // the control's own font, which LabelTextHeight measures with
  std::int16_t pageCounter_ = 0;
  std::int16_t itemCounter_ = 0;
  std::int16_t oldPage_ = 0;
  std::int16_t oldItem_ = 0;
  std::int16_t oldScrollValue_ = 0;
  bool resizeMode_ = false;
  std::int16_t pixelTwips_ = 0;
  int zCounter_ = 0;
  PageClickHandler pageClick_;
  ItemClickHandler itemClick_;
};

}  // namespace dovivur
