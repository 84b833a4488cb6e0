#pragma once
// The constituent elements of the bar as plain data: where each one is, what it shows. The
// engine computes them; the widget only applies them.
#include "menubar/Dovivur.h"

#include <QImage>
#include <QString>
#include <map>
#include <vector>

namespace dovivur {

// Positions and sizes in pixels of the element's parent.
struct Rect {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  double bottom() const { return top + height; }
  bool operator==(const Rect&) const = default;
};

// An image element: a header image (stretched to its size) or an item icon (sized to its picture).
struct PictureElement {
  Rect rect;
  bool visible = true;
  bool stretch = false;
  QImage picture;
  QString tooltip;
  int z = 0;  // stacking order among its siblings; larger is in front
};

enum class CaptionAlignment { Left, Center };

// A text label that sizes itself to its caption.
struct CaptionElement {
  Rect rect;
  bool visible = true;
  QString text;
  StdFont font;
  OleColor foreColor = 0;
  OleColor backColor = SystemButtonFace;
  bool opaque = false;  // shows its background behind the text: the item highlight
  CaptionAlignment alignment = CaptionAlignment::Left;
  QString tooltip;
  int z = 0;
};

struct BoxElement {
  Rect rect;
  bool visible = true;
  OleColor backColor = 0;
};

struct ScrollBarElement {
  Rect rect;
  bool visible = true;
  int Min = 0;
  int Max = 32767;
  int Value = 0;
  int SmallChange = 1;
  int LargeChange = 10;
};

struct BarElements {
  OleColor surfaceColor = SystemDesktop;  // the control surface itself
  std::map<int, PictureElement> imgPage;  // header image of page n, on the control
  std::map<int, CaptionElement> lblPage;  // header caption of page n, on the control
  BoxElement scrollbox;                   // the clip area, on the control
  BoxElement folderbox;                   // the item container, in the clip area
  ScrollBarElement VScroll1;              // in the clip area, behind the container
  std::vector<PictureElement> imgIcon;    // item icon k at [k - 1], in the container
  std::vector<CaptionElement> lblIcon;    // item caption k at [k - 1], in the container
  int scrollboxZ = 0;                     // the clip area's place among the control's children
};

}  // namespace dovivur
