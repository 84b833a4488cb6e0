/*
 * Collects the points of a window shape one at a time and builds a QRegion from them. startLoad
 * comes first, as it alone sets the fill position back to zero; then a polygon or a group of
 * polygons is announced with its point count, and addPoint fills the array. spanCost and region
 * work only on a complete set of points, and spanCost lets the caller refuse a costly shape before
 * region builds it.
 */
#include "player/skin/SkinRegion.h"

#include <QPolygon>
#include <QRect>
#include <numeric>

namespace player {

namespace {

// Clips a polygon to one side of a line, keeping the points for which inside() holds
// (Sutherland-Hodgman). Edges along the line are added where the polygon leaves and
// enters; they lie on the line, so the even-odd filling of the kept side is unchanged.
template <class Inside, class Cross>
std::vector<QPointF> clipSide(const std::vector<QPointF>& in, Inside inside, Cross cross) {
  std::vector<QPointF> out;
  if (in.empty()) return out;
  out.reserve(in.size() + 4);
  // Starting from the last point makes the closing edge the first one tested.
  QPointF prev = in.back();
  bool prevIn = inside(prev);
  for (const QPointF& p : in) {
    const bool pIn = inside(p);
    // The crossing goes in before p to keep the outline's order. cross only gets edges with one
    // end on each side, so its divisor is never zero.
    if (pIn != prevIn) out.push_back(cross(prev, p));
    if (pIn) out.push_back(p);
    prev = p;
    prevIn = pIn;
  }
  return out;
}

// Each pass clips what the previous one left, so a polygon wholly outside r comes back empty. For
// example, an edge from (-2048, 0) to (0, 200) meets x = -1024 at y = 100.
QPolygon clipped(const QPolygon& polygon, const QRect& r) {
  const QRect bounds = polygon.boundingRect();
  if (r.contains(bounds)) return polygon;
  std::vector<QPointF> pts(polygon.begin(), polygon.end());
  const double left = r.left(), right = r.right(), top = r.top(), bottom = r.bottom();
  auto atX = [](double x) {
    return [x](QPointF a, QPointF b) { return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x())); };
  };
  auto atY = [](double y) {
    return [y](QPointF a, QPointF b) { return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y); };
  };
  pts = clipSide(pts, [&](QPointF p) { return p.x() >= left; }, atX(left));
  pts = clipSide(pts, [&](QPointF p) { return p.x() <= right; }, atX(right));
  pts = clipSide(pts, [&](QPointF p) { return p.y() >= top; }, atY(top));
  pts = clipSide(pts, [&](QPointF p) { return p.y() <= bottom; }, atY(bottom));
  QPolygon out;
  out.reserve(qsizetype(pts.size()));
  for (const QPointF& p : pts) out << p.toPoint();
  return out;
}

}  // namespace

void SkinRegion::startLoad() {
  count_ = 0;
  position_ = 0;
  poly_ = false;
}

void SkinRegion::startPolygon(std::int16_t count) {
  count_ = count;
  // A count of -1 still gives one element; the max keeps lower counts from turning into a huge
  // unsigned size.
  points_.assign(static_cast<std::size_t>(std::max(0, count + 2)), QPoint());
  poly_ = false;
}

void SkinRegion::startPolyPolygon(std::int16_t count, std::vector<std::int32_t> counts) {
  count_ = count;
  points_.assign(static_cast<std::size_t>(std::max(0, count + 2)), QPoint());
  counts_ = std::move(counts);
  poly_ = true;
}

void SkinRegion::addPoint(std::int32_t x, std::int32_t y) {
  if (!wantsPoint()) return;
  points_[static_cast<std::size_t>(position_)] = QPoint(x, y);
  ++position_;
}

// Estimates the cost as rows times points: four points between y 0 and y 99 cost 400. An
// incomplete shape costs 0, since region builds nothing from it.
long long SkinRegion::spanCost() const {
  if (count_ <= 0 || position_ != count_) return 0;
  long long top = points_[0].y(), bottom = top;
  for (int i = 0; i < count_; ++i) {
    top = std::min<long long>(top, points_[std::size_t(i)].y());
    bottom = std::max<long long>(bottom, points_[std::size_t(i)].y());
  }
  return (bottom - top + 1) * count_;
}

std::optional<QRegion> SkinRegion::region() const { return region(QRect()); }

std::optional<QRegion> SkinRegion::region(const QRect& within) const {
  auto shapeOf = [&within](const QPolygon& polygon) {
    // A null rectangle means no clipping.
    return QRegion(within.isNull() ? polygon : clipped(polygon, within), Qt::OddEvenFill);
  };
  if (count_ <= 0 || position_ != count_) return std::nullopt;
  QRegion shape;
  if (poly_) {
    long long sum = 0;
    for (std::int32_t c : counts_) {
      // Besides ruling out polygons without area, this keeps negative counts out of the sum;
      // together with the sum check below, it holds the index into points_ within count_.
      if (c < 3) return std::nullopt;
      sum += c;
    }
    if (counts_.empty() || sum != count_) return std::nullopt;
    std::size_t first = 0;
    for (std::int32_t c : counts_) {
      QPolygon polygon;
      for (std::size_t i = first; i < first + std::size_t(c); ++i) polygon << points_[i];
      // Alternate filling over all polygons together: overlaps cancel out.
      shape = shape.xored(shapeOf(polygon));
      first += std::size_t(c);
    }
  } else {
    if (count_ < 3) return std::nullopt;
    QPolygon polygon;
    for (int i = 0; i < count_; ++i) polygon << points_[std::size_t(i)];
    shape = shapeOf(polygon);
  }
  if (shape.isEmpty()) return std::nullopt;
  return shape;
}

}  // namespace player
