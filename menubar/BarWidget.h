#pragma once
// The side menu bar as a Qt widget: the control interface over the engine, and child widgets
// that show the engine's elements after every call, click, scroll and resize.
//
// By keyboard the bar is one Tab stop: the arrow keys go through the page headers and the
// open page's items in the order they show, Space or Enter clicks the one chosen (raising
// PageClick or ItemClick as a click of the mouse does), and the chosen one is named in the
// property "dovozadFocusMarkPart" for the host's focus mark.
#include "menubar/BarEngine.h"
#include "menubar/Dovivur.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

class QScrollBar;

namespace dovivur {

class BoxView;
class CaptionView;
class ElementView;
class PictureView;

class BarWidget final : public QWidget, public oBar {
 public:
  explicit BarWidget(QWidget* hostWindow);
  // Surface is only declared in this header, so the destructor has to be defined where that class
  // is complete; unique_ptr cannot delete an incomplete type.
  ~BarWidget() override;

  // QWidget and oBar are unrelated bases at different addresses, so a host holding an oBar* needs
  // this conversion and must not cast the pointer itself.
  QWidget* widget() override { return this; }

  Label_Orientation LabelOrientation() const override { return engine_->LabelOrientation(); }
  void LabelOrientation(Label_Orientation value) override;
  void ForeColor(OleColor value) override;
  OleColor ForeColor() const override { return engine_->ForeColor(); }
  void LabelFont(const StdFont& font) override;
  // The reference is mutable, and a change made through it passes through no setter of this class.
  StdFont& LabelFont() override;
  void CurrentPage(std::int16_t value) override;
  void CurrentItem(std::int16_t value) override;
  std::int16_t CurrentPage() const override { return engine_->CurrentPage(); }
  std::int16_t CurrentItem() const override { return engine_->CurrentItem(); }
  void ImageSource(const QString& value) override { engine_->ImageSource(value); }
  QString ImageSource() const override { return engine_->ImageSource(); }
  std::int16_t Pagecount() const override { return engine_->Pagecount(); }
  std::int16_t ItemCount() const override { return engine_->ItemCount(); }
  void RemoveItem(std::int16_t selItem, std::int16_t ipage) override;
  int RemovePage(std::int16_t pn) override;
  OleColor backgroundcolor() const override { return engine_->backgroundcolor(); }
  void backgroundcolor(OleColor value) override;
  // Default arguments follow the static type of the call, so this one must stay equal to the one
  // in oBar.
  std::int16_t AddItem(const QString& itemname, std::int16_t pagenum, const QString& itemtooltip,
                       std::int16_t itemicon, bool Updatenow = false) override;
  std::int16_t AddPage(const QString& pagename, const QString& pagetip) override;
  void onPageClick(PageClickHandler handler) override { engine_->onPageClick(std::move(handler)); }
  void onItemClick(ItemClickHandler handler) override { engine_->onItemClick(std::move(handler)); }
  void ReadProperties(const PropertyBag& bag) override;
  void WriteProperties(PropertyBag& bag) const override { engine_->WriteProperties(bag); }

  const BarEngine& engine() const { return *engine_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // A place the arrow keys stop at: a page header or an item of the open page.
  struct Stop {
    bool header = true;
    int index = 0;  // page number, or item number on the open page
    bool operator==(const Stop&) const = default;
  };
  std::vector<Stop> stops() const;
  void choose(const Stop& stop);
  void activate(const Stop& stop);
  // Scrolls the open page so that item k shows.
  void scrollToItem(int k);
  void markChosen();
  class Surface;
  void apply();
  void applyHeaders();
  void applyItems();
  void applyStacking();
  template <typename View>
  View* makeView(QWidget* parent, const char* name, int index, void (BarEngine::*click)(std::int16_t));
  void setMousePointer(MousePointer pointer);
  // Presses, moves and releases on the control or any of its parts, in the control's
  // pixels, go to its right-edge resize.
  void handEdgeMouse(ElementView* view);
  void edgeMouse(QWidget* from, QEvent::Type type, QMouseEvent* event);

  std::unique_ptr<Surface> surface_;
  BoxView* scrollbox_ = nullptr;
  BoxView* folderbox_ = nullptr;
  QScrollBar* VScroll1_ = nullptr;
  std::map<int, PictureView*> headerImages_;
  std::map<int, CaptionView*> headerCaptions_;
  std::vector<PictureView*> icons_;
  std::vector<CaptionView*> captions_;
  std::unique_ptr<BarEngine> engine_;
  int appliedStacking_ = -1;
  bool applying_ = false;
  bool pointerOverridden_ = false;
  bool edgeDragged_ = false;  // the last press dragged the right edge
  Stop chosen_;
};

}  // namespace dovivur
