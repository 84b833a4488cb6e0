/*
 * Computes a bar of stacked page headers with the open page's items between them, as plain element
 * data in pixels. Calls and clicks change the page and item collections or the open page;
 * LayoutPages then places the headers and the clip area, and RenderItems rebuilds the item icons
 * and captions. When both run, LayoutPages must come first, because it resets the container to the
 * clip area's size and RenderItems grows it again to fit the items. The scroll and mouse handlers
 * work on the state these two leave behind.
 */
#include "menubar/BarEngine.h"

#include "menubar/BarPictures.h"

#include <algorithm>
#include <cmath>

namespace dovivur {

namespace {

// The width of the scroll bar, and how far it keeps the container from the right edge.
constexpr int ScrollBarWidth = 13;
// The resize grip: the rightmost pixels of the control.
constexpr double GripWidth = 15;

// At 15 twips per pixel, for example, 2175 twips is 145 pixels.
constexpr double fromTwips(double twips) { return twips / ScreenTwipsPerPixelX; }

// A font size kept as the property set stores it: four decimal places.
double currency(double value) { return roundHalfEven(value * 10000.0) / 10000.0; }

// Keeps counters in 16 bits: 32767 + 1 becomes -32768.
std::int16_t wrap16(int value) { return static_cast<std::int16_t>(value); }

}  // namespace

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Taking the floor
// first keeps the fraction between 0 and 1 for negative values too.
double roundHalfEven(double value) {
  const double down = std::floor(value);
  const double fraction = value - down;
  if (fraction > 0.5) return down + 1;
  if (fraction < 0.5) return down;
  return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

// The elements must exist first: UserControl_Initialize counts the headers and lays them out.
BarEngine::BarEngine(BarSurface& surface) : surface_(surface) {
  designElements();
  UserControl_Initialize();
}

// Builds the starting elements. Header 1 is the pattern AddPage can copy, and entry 0 of imgIcon
// and lblIcon is both the template for later items and the element that shows item 1. Successive
// bringToFront calls set the stacking, so each caption lies in front of its picture.
void BarEngine::designElements() {
  BarElements& e = elements_;
  e.surfaceColor = SystemDesktop;
  controlFont_ = surface_.standardFont();

  const Rect client{0, 0, fromTwips(2175), fromTwips(5100)};
  e.scrollbox = BoxElement{client, true, rgb(255, 192, 192)};
  e.folderbox = BoxElement{client, true, rgb(224, 224, 224)};
  e.scrollboxZ = bringToFront();
  e.VScroll1.rect = Rect{fromTwips(1920), fromTwips(480), fromTwips(195), fromTwips(3855)};

  PictureElement header;
  header.rect = Rect{0, 0, fromTwips(2115), fromTwips(300)};
  header.stretch = true;
  header.picture = headerBitmap();
  header.tooltip = QStringLiteral("Text");
  header.z = bringToFront();
  e.imgPage[1] = header;

  CaptionElement headerCaption;
  headerCaption.font = StdFont{QStringLiteral("Arial"), 8.25};
  headerCaption.foreColor = SystemButtonText;
  headerCaption.alignment = CaptionAlignment::Center;
  headerCaption.tooltip = QStringLiteral("Text Text");
  headerCaption.z = bringToFront();
  // The text goes in before the caption is centred, because the centring needs the measured width.
  setCaptionText(headerCaption, QStringLiteral("Tarrik"));
  headerCaption.rect.left = (header.rect.width - headerCaption.rect.width) / 2;
  headerCaption.rect.top = header.rect.top + 2;
  e.lblPage[1] = headerCaption;

  PictureElement icon;
  icon.picture = placeholderIcon();
  icon.rect = Rect{0, fromTwips(240), 16, 16};
  icon.z = bringToFront();
  e.imgIcon = {icon};

  CaptionElement caption;
  caption.font = StdFont{QStringLiteral("Arial"), 10.5};
  caption.foreColor = rgb(255, 255, 255);
  caption.backColor = SystemButtonFace;
  caption.z = bringToFront();
  setCaptionText(caption, QStringLiteral("Attached Tables"));
  caption.rect.left = 30;  // beside the template icon
  caption.rect.top = icon.rect.top + 1;
  e.lblIcon = {caption};
}

void BarEngine::UserControl_Initialize() {
  // With the single built-in header this is 0, so the first layout has no open page and no lower
  // stack.
  openPage_ = wrap16(static_cast<int>(elements_.imgPage.size()) - 1);
  LayoutPages();
  labelFont_ = surface_.standardFont();
  pages_ = Pages();
  items_ = Items();
  pageCounter_ = 1;
  // Key 1 ties this page to the built-in header in imgPage[1]; the first AddPage therefore makes
  // page 2.
  pages_.Add(QStringLiteral("Text"), QStringLiteral("Text Items"), Pages::keyOf(1));
  pixelTwips_ = wrap16(static_cast<int>(roundHalfEven(ScreenTwipsPerPixelX)));
  resizeMode_ = false;
  surface_.setMousePointer(MousePointer::Default);
}

// ---- captions ----

void BarEngine::autoSize(CaptionElement& caption) {
  const TextSize size = surface_.captionSize(caption.text, caption.font);
  caption.rect.width = size.width;
  caption.rect.height = size.height;
}

void BarEngine::setCaptionText(CaptionElement& caption, const QString& text) {
  caption.text = text;
  autoSize(caption);
}

void BarEngine::setCaptionFont(CaptionElement& caption, const StdFont& font) {
  caption.font = font;
  autoSize(caption);
}

// Takes a position counted from 1 and gives null outside the list. The pointer holds only until
// lblIcon is next resized, so it should not be kept across RenderItems.
CaptionElement* BarEngine::iconCaption(int k) {
  if (k < 1 || k > static_cast<int>(elements_.lblIcon.size())) return nullptr;
  return &elements_.lblIcon[k - 1];
}

// ---- the control interface ----

void BarEngine::ForeColor(OleColor value) {
  foreColor_ = value;
  elements_.lblIcon[0].foreColor = value;
}

// Copies the font and applies it to the template. Captions of items after the first are cloned
// from the template, so they get the font at the next RenderItems.
void BarEngine::LabelFont(const StdFont& font) {
  labelFont_.Bold = font.Bold;
  labelFont_.Italic = font.Italic;
  labelFont_.Underline = font.Underline;
  labelFont_.Strikethrough = font.Strikethrough;
  labelFont_.Size = font.Size;
  labelFont_.Name = font.Name;
  setCaptionFont(elements_.lblIcon[0], labelFont_);
}

// Reading has a side effect: the label face is copied to the template, which is measured again.
// The returned reference allows direct changes to labelFont_, but these do not reach the template
// by themselves; a changed face follows at the next call, while size and styles do not.
StdFont& BarEngine::LabelFont() {
  StdFont templateFont = elements_.lblIcon[0].font;
  templateFont.Name = labelFont_.Name;
  setCaptionFont(elements_.lblIcon[0], templateFont);
  return labelFont_;
}

// Setting the page that is already open only redraws it. Another page goes through headerClick, so
// the page callback runs as for a real click.
void BarEngine::CurrentPage(std::int16_t value) {
  if (value == openPage_) {
    LayoutPages();
    RenderItems();
  } else {
    headerClick(value);
  }
}

void BarEngine::CurrentItem(std::int16_t value) { itemClick(value); }

// selItem counts from 1 among the items of ipage, not over the whole collection. If that page's
// items sit at positions 2, 5 and 7, selItem 2 removes position 5. A number beyond the page
// removes nothing.
void BarEngine::RemoveItem(std::int16_t selItem, std::int16_t ipage) {
  std::int16_t counted = 0;
  for (int position = 1; position <= items_.Count(); ++position) {
    if (items_.Item(position)->Page != ipage) continue;
    counted = wrap16(counted + 1);
    if (counted == selItem) {
      items_.Remove(position);
      break;
    }
  }
  RenderItems();
}

int BarEngine::RemovePage(std::int16_t pn) {
  if (!pages_.Remove(Pages::keyOf(pn))) return InvalidProcedureCallOrArgument;
  // Runs backwards because a removal shifts the positions after it.
  for (int position = items_.Count(); position >= 1; --position)
    if (items_.Item(position)->Page == pn) items_.Remove(position);
  if (pn < 2) {
    // The built-in header stays loaded, only out of sight.
    if (auto image = elements_.imgPage.find(pn); image != elements_.imgPage.end()) image->second.visible = false;
    if (auto caption = elements_.lblPage.find(pn); caption != elements_.lblPage.end()) caption->second.visible = false;
  } else {
    elements_.imgPage.erase(pn);
    elements_.lblPage.erase(pn);
    // Page 1 becomes the open one, and the page callback is told.
    headerClick(1);
  }
  // headerClick skips the layout when one page is left or page 1 was the old page, so the layout
  // is done here in any case.
  LayoutPages();
  return StatusOk;
}

void BarEngine::backgroundcolor(OleColor value) {
  backgroundColor_ = value;
  elements_.folderbox.backColor = value;
  elements_.scrollbox.backColor = value;
  elements_.surfaceColor = value;
}

// Returns the running item number, not the item's position on its page, which is what RemoveItem
// and CurrentItem take. With Updatenow false the item stays unseen until the next RenderItems, so
// many items can be added for one rebuild.
std::int16_t BarEngine::AddItem(const QString& itemname, std::int16_t pagenum, const QString& itemtooltip,
                                std::int16_t itemicon, bool Updatenow) {
  itemCounter_ = wrap16(itemCounter_ + 1);
  const std::int16_t m = itemCounter_;
  QString key = Items::keyOf(m);
  if (items_.Add(itemname, pagenum, itemicon, itemtooltip, key) == Items::KeyAlreadyUsed) {
    // Only after the counter has wrapped round; item keys are never looked up, so keep the item.
    QString noKey = QStringLiteral("0");
    items_.Add(itemname, pagenum, itemicon, itemtooltip, noKey);
  }
  if (Updatenow) RenderItems();
  return m;
}

// Adds a page, opens it and returns its number. The number comes from a counter that RemovePage
// does not lower, so removing page 3 does not make the next page 3 again. The page callback is not
// called.
std::int16_t BarEngine::AddPage(const QString& pagename, const QString& pagetip) {
  pageCounter_ = wrap16(pageCounter_ + 1);
  openPage_ = pageCounter_;
  const std::int16_t n = openPage_;
  pages_.Add(pagename, pagetip, Pages::keyOf(n));

  // The new header copies the lowest existing one; its caption lies in front of its image.
  PictureElement image = elements_.imgPage.begin()->second;
  CaptionElement caption = elements_.lblPage.begin()->second;
  image.visible = true;
  caption.visible = true;
  // Sizes the copied caption for its new text; LayoutPages centres it below.
  setCaptionText(caption, pagename);
  image.z = bringToFront();
  caption.z = bringToFront();
  elements_.imgPage[n] = image;
  elements_.lblPage[n] = caption;

  openPage_ = n;
  LayoutPages();
  return n;
}

// ---- clicks ----

void BarEngine::headerClick(std::int16_t p) {
  openPage_ = p;
  if (pages_.Count() > 1 && oldPage_ != p) {
    LayoutPages();
    RenderItems();
  }
  if (pageClick_) pageClick_(openPage_, oldPage_);
  // Set after the callback, which needs the previous page. It takes openPage_ rather than p, so a
  // page opened during the callback is the one remembered.
  oldPage_ = openPage_;
}

// The callback runs before the highlight moves, and the captions are looked up only afterwards, so
// a callback that rebuilds the items leaves no stale pointer here.
void BarEngine::itemClick(std::int16_t k) {
  std::int16_t selecteditem = k;
  if (itemClick_) itemClick_(openPage_, selecteditem, oldItem_);
  // A caption that does not exist (no earlier click, or a position beyond the page) is skipped.
  if (CaptionElement* old = iconCaption(oldItem_)) old->opaque = false;
  // The old highlight is cleared before this one is set; the other order would lose the highlight
  // when the same item is clicked twice.
  if (CaptionElement* now = iconCaption(selecteditem)) now->opaque = true;
  currentItem_ = selecteditem;
  oldItem_ = selecteditem;
}

// ---- layout ----

void BarEngine::placeHeaderCaption(int i, double W) {
  auto caption = elements_.lblPage.find(i);
  if (caption == elements_.lblPage.end()) return;
  caption->second.rect.left = (W - caption->second.rect.width) / 2;
  caption->second.rect.top = elements_.imgPage.at(i).rect.top + 2;
}

// Places the headers and gives the item area the rest. With a height of 300, three headers of 20
// and page 2 open, header 1 gets top 280, header 2 top 261 and header 3 top 0. The item area then
// starts at 20 and is 241 high.
void BarEngine::LayoutPages() {
  const double H = surface_.ScaleHeight();
  const double W = surface_.ScaleWidth();
  const int c = openPage_;
  const int N = pageCounter_;
  auto& headers = elements_.imgPage;

  double p = roundHalfEven(H);
  elements_.folderbox.rect.top = 0;

  // Headers 1 to c stack up from the bottom edge, each overlapping the one below by a pixel.
  const PictureElement* lastLower = nullptr;
  // The map runs in ascending order, so header 1 lies lowest and the open page's header is on top
  // of the stack. A hidden header is passed over without leaving a gap.
  for (auto& [i, image] : headers) {
    if (i < 1) continue;
    if (i > c) break;
    if (!image.visible) continue;
    image.rect.left = 0;
    image.rect.top = p - image.rect.height;
    image.rect.width = W;
    p = roundHalfEven(image.rect.top + 1);
    placeHeaderCaption(i, W);
    lastLower = &image;
  }

  // Headers N down to c + 1 stack down from the top edge; a hidden one keeps its room.
  p = 0;
  const int upperEnd = wrap16(c + 1);
  const PictureElement* lastUpper = nullptr;
  for (auto it = headers.rbegin(); it != headers.rend(); ++it) {
    const int i = it->first;
    if (i > N) continue;
    if (i < upperEnd) break;
    PictureElement& image = it->second;
    image.rect.top = p;
    p = roundHalfEven(image.rect.height + p);
    if (W - 1 >= 0) image.rect.width = W - 1;  // a negative width is refused: keep the old one
    placeHeaderCaption(i, W);
    lastUpper = &image;
  }

  // The item area fills what lies between the two stacks.
  BoxElement& clip = elements_.scrollbox;
  clip.visible = false;
  const double L = roundHalfEven(clip.rect.left);
  const double E = lastUpper ? roundHalfEven(lastUpper->rect.top + lastUpper->rect.height) : 0;
  // Without a lower stack, as when page 0 is open, the area reaches down to the bottom edge.
  const double A = lastLower ? roundHalfEven(lastLower->rect.top - E) : H - E;
  const double B = roundHalfEven(W);
  if (A >= 0) {
    clip.rect = Rect{L, E, B, A};
    // Undoes the growth and the narrowing RenderItems made to the container, as well as any
    // scrolling, so the items have to be rendered again for the right height.
    elements_.folderbox.rect = Rect{0, 0, B, A};
  }
  // With less than no room between the stacks the item area keeps its place and size.
  clip.visible = true;
}

// Measures in the control's own font with only its face taken from the labels, so a change of
// label size does not alter the item spacing. The LabelFont call also measures the template
// caption again.
std::int16_t BarEngine::LabelTextHeight() {
  controlFont_.Name = LabelFont().Name;
  return wrap16(static_cast<int>(roundHalfEven(surface_.TextHeight(QStringLiteral("A"), controlFont_))));
}

// Rebuilds the open page's icons and captions from the item collection, each placed relative to
// the one before. Without an image list it returns at once and leaves the shown items as they
// were.
void BarEngine::RenderItems() {
  const std::unique_ptr<ImageListAccess> images = surface_.findImageList(imageSource_);
  if (!images) return;

  auto& icons = elements_.imgIcon;
  auto& captions = elements_.lblIcon;
  // Entry 0 survives as the template and keeps its top, from which the other items are stacked.
  icons.resize(1);
  captions.resize(1);
  icons[0].visible = false;
  captions[0].visible = false;
  // Later captions are cloned from this one, so a rebuild clears the highlight from the whole
  // page.
  captions[0].opaque = false;

  BoxElement& box = elements_.folderbox;
  std::size_t k = 1;
  for (int position = 1; position <= items_.Count(); ++position) {
    const Item item = *items_.Item(position);
    if (item.Page != openPage_) continue;
    if (k > 1) {
      // By now entry 0 holds item 1's data, so an item whose picture is not in the list shows item
      // 1's picture.
      PictureElement icon = icons[0];
      icon.visible = false;
      CaptionElement caption = captions[0];
      caption.visible = false;
      icons.push_back(icon);
      captions.push_back(caption);
    }
    // Taken only after the push_back calls, which may move the vectors' storage and would leave
    // earlier references dangling.
    PictureElement& icon = icons[k - 1];
    CaptionElement& caption = captions[k - 1];

    caption.foreColor = foreColor_;
    // A picture the list lacks is skipped: the icon keeps the picture it had.
    if (const std::optional<QImage> picture = images->ListImage(item.Icon)) {
      icon.picture = *picture;
      icon.rect.width = picture->width();
      icon.rect.height = picture->height();
    }
    caption.tooltip = item.Tooltip;
    icon.tooltip = item.Tooltip;
    setCaptionText(caption, item.Name);

    if (labelOrientation_ == BelowIcon) {
      // The distance between tops does not depend on the picture: with a text height of 14 it is
      // 30 + 28 = 58 pixels.
      if (k > 1) icon.rect.top = icons[k - 2].rect.top + 30 + 2 * LabelTextHeight();
      const double C = controlWidthTwips() / ScreenTwipsPerPixelX;
      caption.rect.left = (C - caption.rect.width) / 2;
      caption.rect.top = icon.rect.top + icon.rect.height + 1;
      icon.rect.left = (C - icon.rect.width) / 2;
    } else {
      if (k > 1) {
        const CaptionElement& above = captions[k - 2];
        // Spacing follows the previous caption: one with top 17 and height 16 puts the next icon
        // at 40 when the text height is 14.
        icon.rect.top = above.rect.top + above.rect.height + LabelTextHeight() / 2.0;
      }
      caption.rect.left = 30;
      caption.rect.top = icon.rect.top + (icon.rect.height - LabelTextHeight()) / 3.0;
      icon.rect.left = 0;
    }

    // The container grows by one item's spacing at a time; there is none before icon 2.
    if (icon.rect.top + icon.rect.height > box.rect.height && icons.size() >= 2)
      box.rect.height = roundHalfEven(box.rect.height + (icons[1].rect.top - icons[0].rect.top));

    icon.z = bringToFront();
    caption.z = bringToFront();
    icon.visible = true;
    caption.visible = true;
    ++k;
  }

  const BoxElement& clip = elements_.scrollbox;
  // The scroll range is the overflow: a container of 158 in a clip area of 100 gives a Max of 58.
  if (box.rect.height > clip.rect.height) {
    ScrollBarElement& bar = elements_.VScroll1;
    bar.visible = true;
    // The scroll bar lies behind the container, so narrowing the container uncovers it; the full
    // width set by LayoutPages covers it again.
    box.rect.width = clip.rect.width - ScrollBarWidth;
    bar.rect = Rect{surface_.ScaleWidth() - bar.rect.width, 0, ScrollBarWidth, clip.rect.height};
    setScrollMax(static_cast<int>(roundHalfEven(box.rect.height - clip.rect.height)));
  }
}

// ---- scrolling ----

void BarEngine::setScrollMax(int value) {
  ScrollBarElement& bar = elements_.VScroll1;
  bar.Max = value;
  // A smaller range pulls the value down with it, and the container must follow as for any scroll
  // step.
  if (bar.Value > bar.Max) {
    bar.Value = bar.Max;
    VScroll1_Change();
  }
}

void BarEngine::setScrollValue(int value) {
  ScrollBarElement& bar = elements_.VScroll1;
  // std::clamp requires its lower bound not to exceed the upper one, hence the test.
  if (bar.Min <= bar.Max) value = std::clamp(value, bar.Min, bar.Max);
  if (value == bar.Value) return;
  bar.Value = value;
  VScroll1_Change();
}

// Moves the container only when there may be something to uncover in the direction of the scroll:
// upwards while its top is at or above the clip area's, downwards while its bottom reaches the
// clip area's.
void BarEngine::VScroll1_Change() {
  ScrollBarElement& bar = elements_.VScroll1;
  Rect& box = elements_.folderbox.rect;
  const Rect& clip = elements_.scrollbox.rect;
  const int v = bar.Value;
  if ((v < oldScrollValue_ && box.top <= 0) || (v > oldScrollValue_ && box.top + box.height >= clip.height)) {
    // Value 40 puts the top at -39; value 0 gives 1, which the cap below turns into 0.
    double t = 1 - v;
    if (box.height + t < clip.height) t = roundHalfEven(clip.height - box.height);
    // Must come after the bottom limit, which gives a positive top when the container is shorter
    // than the clip area.
    if (t > 0) t = 0;
    box.top = t;
    bar.rect.left = surface_.ScaleWidth() - bar.rect.width;
    bar.rect.top = 0;
  }
  // Recorded even when nothing moved, since the next call derives its direction from it.
  oldScrollValue_ = wrap16(bar.Value);
}

// ---- mouse and resize ----

void BarEngine::UserControl_MouseDown(int, int, double X, double) {
  // On a control 145 pixels wide, a press beyond X = 130 starts a resize, whichever button it is.
  resizeMode_ = X > controlWidthTwips() / pixelTwips_ - GripWidth;
  surface_.setMousePointer(resizeMode_ ? MousePointer::SizeWE : MousePointer::Default);
}

void BarEngine::UserControl_MouseMove(int Button, int, double X, double) {
  if (!resizeMode_) return;
  if (Button == LeftButton) {
    const double twips = X * pixelTwips_;
    // The pointer's X becomes the new width; left of the control it is negative and ignored.
    if (twips >= 0) surface_.setControlWidth(twips / ScreenTwipsPerPixelX);
  } else {
    // A move without exactly the left button held ends the resize, even if no mouse-up arrived.
    resizeMode_ = false;
    surface_.setMousePointer(MousePointer::Default);
  }
}

void BarEngine::UserControl_MouseUp(int, int, double, double) {
  if (!resizeMode_) return;
  resizeMode_ = false;
  surface_.setMousePointer(MousePointer::Default);
}

void BarEngine::UserControl_Resize() {
  // Rebuilding too gives the container back the height the items need, so that items below
  // the clip area stay reachable through the scroll bar after any change of size.
  LayoutPages();
  RenderItems();
}

// ---- saved properties ----

void BarEngine::ReadProperties(const PropertyBag& bag) {
  imageSource_ = bag.ReadProperty(QStringLiteral("Imagelist"), QString()).toString();
  labelOrientation_ = static_cast<Label_Orientation>(
      static_cast<std::int32_t>(bag.ReadProperty(QStringLiteral("LabelOrientation"), 0).toLongLong()));
  // LabelFont() refreshes the template before the new value is stored, so the template is brought
  // up to date explicitly at the end.
  LabelFont().Name = bag.ReadProperty(QStringLiteral("LabelfontName"), QStringLiteral("Arial")).toString();
  LabelFont().Bold = bag.ReadProperty(QStringLiteral("LabelfontBold"), false).toBool();
  LabelFont().Italic = bag.ReadProperty(QStringLiteral("LabelfontItalic"), false).toBool();
  LabelFont().Underline = bag.ReadProperty(QStringLiteral("LabelfontUnderline"), false).toBool();
  LabelFont().Strikethrough = bag.ReadProperty(QStringLiteral("LabelfontStrikethrough"), false).toBool();
  LabelFont().Size = currency(bag.ReadProperty(QStringLiteral("LabelfontSize"), 8).toDouble());
  foreColor_ = static_cast<OleColor>(bag.ReadProperty(QStringLiteral("Forecolor"), 0).toLongLong());

  // Only face and size reach the template now; the styles wait for a LabelFont set.
  StdFont templateFont = elements_.lblIcon[0].font;
  templateFont.Name = labelFont_.Name;
  templateFont.Size = labelFont_.Size;
  setCaptionFont(elements_.lblIcon[0], templateFont);
}

// The defaults passed here equal the ones ReadProperties falls back on; change both together.
void BarEngine::WriteProperties(PropertyBag& bag) const {
  bag.WriteProperty(QStringLiteral("ForeColor"), static_cast<std::int32_t>(foreColor_), 0);
  bag.WriteProperty(QStringLiteral("Imagelist"), imageSource_, QString());
  bag.WriteProperty(QStringLiteral("LabelOrientation"), static_cast<std::int32_t>(labelOrientation_), 0);
  bag.WriteProperty(QStringLiteral("LabelfontBold"), labelFont_.Bold, false);
  bag.WriteProperty(QStringLiteral("LabelfontItalic"), labelFont_.Italic, false);
  bag.WriteProperty(QStringLiteral("LabelfontUnderline"), labelFont_.Underline, false);
  bag.WriteProperty(QStringLiteral("LabelfontStrikethrough"), labelFont_.Strikethrough, false);
  bag.WriteProperty(QStringLiteral("LabelfontSize"), currency(labelFont_.Size), 8);
  bag.WriteProperty(QStringLiteral("LabelFontName"), labelFont_.Name, QStringLiteral("Arial"));
}

}  // namespace dovivur
