#include "platform/Look.h"

#include "platform/Fonts.h"
#include "platform/Keyboard.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Undoes each channel's sRGB curve before weighting: the WCAG weights hold for linear light and
// add up to 1.
double relativeLuminance(const QColor& c) {
  auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double ratioOf(double la, double lb) { return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05); }

// The worst contrast of a colour of luminance l against pixels whose luminances span
// [lo, hi].
double worstAgainst(double l, double lo, double hi) {
  if (l >= lo && l <= hi) return 1;
  return l < lo ? ratioOf(l, lo) : ratioOf(l, hi);
}

// Where a control's text leaves ink within room, as closely as its font tells: the
// glyphs of a line placed as the style places them, and an access key's underline
// below them. A wrapped text counts whole lines.
QRect inkRect(QWidget* w, const QRect& room, int flags, QString text) {
  const QFontMetrics fm(w->font());
  const bool accessKey = (flags & Qt::TextShowMnemonic) && QString(text).remove(QStringLiteral("&&")).contains('&');
  if (flags & Qt::TextShowMnemonic) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  }
  if (text.isEmpty()) return room;  // a text may come later: its whole room counts
  const QRect line = fm.boundingRect(room, flags & ~Qt::TextShowMnemonic, text);
  if (text.contains(QLatin1Char('\n')) || (flags & Qt::TextWordWrap)) return line.intersected(room);
  QRect glyphs = fm.tightBoundingRect(text).translated(line.left(), line.top() + fm.ascent());
  if (accessKey) glyphs.setBottom(std::max(glyphs.bottom(), line.top() + fm.ascent() + fm.underlinePos() + 1));
  return glyphs.intersected(room);
}

// The part of a control where its text goes.
QRect textRect(QWidget* w) {
  if (auto* g = qobject_cast<QGroupBox*>(w)) {
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    opt.textAlignment = g->alignment();
    return inkRect(w, g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g),
                   Qt::AlignCenter | Qt::TextShowMnemonic, g->title());
  }
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    const bool radio = qobject_cast<QRadioButton*>(b) != nullptr;
    return inkRect(
        w, b->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &opt, b),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, b->text());
  }
  auto* l = static_cast<QLabel*>(w);
  const int m = l->margin();
  const QRect room = l->contentsRect().adjusted(m, m, -m, -m);
  if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
    return room;
  int flags = int(l->alignment());
  if (l->wordWrap()) flags |= Qt::TextWordWrap;
  if (l->buddy()) flags |= Qt::TextShowMnemonic;
  return inkRect(w, room, flags, l->text());
}

// Whether the control's text lies straight on the client area's picture: it and every
// frame it sits in fill no background of their own, and nothing drawn before it lies
// under its text.
bool liesOnThePicture(QWidget* w, QWidget* client, const QRect& area) {
  if (auto* l = qobject_cast<QLabel*>(w); l && !l->pixmap().isNull()) return false;
  for (QWidget* v = w; v != client; v = v->parentWidget()) {
    if (!v || v->autoFillBackground()) return false;
    if (v != w && !qobject_cast<QGroupBox*>(v)) return false;
    QWidget* parent = v->parentWidget();
    if (!parent) return false;
    for (QObject* o : parent->children()) {
      if (o == v) break;
      auto* below = qobject_cast<QWidget*>(o);
      if (below && !below->isWindow() && below->isVisibleTo(parent) &&
          QRect(below->mapTo(client, QPoint(0, 0)), below->size()).intersects(area))
        return false;
    }
  }
  return true;
}

constexpr const char* kDesignInk = "dovozad_designInk";
constexpr const char* kDesignDisabledInk = "dovozad_designDisabledInk";

}  // namespace

double contrastRatio(const QColor& a, const QColor& b) { return ratioOf(relativeLuminance(a), relativeLuminance(b)); }

namespace {

// The luminances that the pixels of area in picture span; nothing where area lies off it.
struct LuminanceSpan {
  double lo = 1, hi = 0;
};

std::optional<LuminanceSpan> spanOf(const QImage& picture, const QRect& area) {
  const QRect inside = area.intersected(picture.rect());
  if (inside.isEmpty()) return std::nullopt;
  LuminanceSpan span;
  QColor last;
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) {
      // A gradient's rows are of one colour: each is measured once.
      const QColor c = picture.pixelColor(x, y);
      if (c == last) continue;
      last = c;
      const double l = relativeLuminance(c);
      span.lo = std::min(span.lo, l);
      span.hi = std::max(span.hi, l);
    }
  return span;
}

QColor readableInkOver(const QColor& ink, const LuminanceSpan& span, double need) {
  const double lo = span.lo, hi = span.hi;
  if (worstAgainst(relativeLuminance(ink), lo, hi) >= need) return ink;
  float h = 0, s = 0, l = 0, a = 1;
  ink.toHsl().getHslF(&h, &s, &l, &a);
  if (h < 0) h = 0;
  // Lightness in 1/1024 steps toward black and toward white.
  constexpr int kSteps = 1024;
  const int from = static_cast<int>(std::lround(l * kSteps));
  auto at = [&](int step) { return QColor::fromHslF(h, s, float(step) / kSteps, a).toRgb(); };
  auto worst = [&](int step) { return worstAgainst(relativeLuminance(at(step)), lo, hi); };
  int darker = -1, lighter = -1;
  for (int step = from; step >= 0 && darker < 0; --step)
    if (worst(step) >= need) darker = step;
  for (int step = from; step <= kSteps && lighter < 0; ++step)
    if (worst(step) >= need) lighter = step;
  if (darker < 0 && lighter < 0) return worst(0) >= worst(kSteps) ? at(0) : at(kSteps);
  if (darker < 0) return at(lighter);
  if (lighter < 0) return at(darker);
  return from - darker <= lighter - from ? at(darker) : at(lighter);
}

}  // namespace

QColor readableInk(const QColor& ink, const QImage& picture, const QRect& area, double need) {
  const std::optional<LuminanceSpan> span = spanOf(picture, area);
  return span ? readableInkOver(ink, *span, need) : ink;
}

namespace {

void rememberDesignInk(QWidget* w) {
  if (w->property(kDesignInk).isValid()) return;
  w->setProperty(kDesignInk, w->palette().color(QPalette::Active, QPalette::WindowText));
  w->setProperty(kDesignDisabledInk, w->palette().color(QPalette::Disabled, QPalette::WindowText));
}

void takeReadableInk(QWidget* w, const QImage& picture, const QRect& area) {
  const std::optional<LuminanceSpan> span = spanOf(picture, area);
  auto readable = [&](const char* design, double need) {
    const QColor designed = w->property(design).value<QColor>();
    return span ? readableInkOver(designed, *span, need) : designed;
  };
  const QColor ink = readable(kDesignInk, kTextContrast);
  const QColor disabled = readable(kDesignDisabledInk, kDisabledTextContrast);
  QPalette pal = w->palette();
  if (ink == pal.color(QPalette::Active, QPalette::WindowText) &&
      disabled == pal.color(QPalette::Disabled, QPalette::WindowText))
    return;
  for (auto group : {QPalette::Active, QPalette::Inactive}) pal.setColor(group, QPalette::WindowText, ink);
  pal.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
  w->setPalette(pal);
}

}  // namespace

void keepTextsReadable(QWidget* client, const QImage& picture) {
  if (!client) return;
  std::vector<std::pair<QWidget*, QRect>> texts;
  for (QWidget* w : client->findChildren<QWidget*>()) {
    if (!qobject_cast<QLabel*>(w) && !qobject_cast<QCheckBox*>(w) && !qobject_cast<QRadioButton*>(w) &&
        !qobject_cast<QGroupBox*>(w))
      continue;
    const QRect own = textRect(w);
    const QRect area(w->mapTo(client, own.topLeft()), own.size());
    if (!liesOnThePicture(w, client, area)) continue;
    // Taken from every control before any is changed: a frame's new colour would pass
    // to the controls in it.
    rememberDesignInk(w);
    texts.emplace_back(w, area);
  }
  for (const auto& [w, area] : texts) takeReadableInk(w, picture, area);
}

void keepTextReadableOver(QWidget* text, const QImage& picture, const QPoint& pictureOrigin) {
  rememberDesignInk(text);
  const QRect own = textRect(text);
  takeReadableInk(text, picture, own.translated(text->pos() - pictureOrigin));
}

void installDesignLook() {
  installFaceSubstitutes();
  QApplication::setFont(defaultControlFont());
  QPalette p = QApplication::palette();
  // The selection colours of the design's era: white on navy.
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::Highlight, QColor(0, 0, 128));
    p.setColor(group, QPalette::HighlightedText, QColor(255, 255, 255));
  }
  QApplication::setPalette(p);
  installKeyboard();
}

}  // namespace platform
