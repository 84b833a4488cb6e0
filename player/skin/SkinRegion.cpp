#include "player/skin/SkinRegion.h"

#include <QPolygon>
#include <numeric>

namespace player {

void SkinRegion::startLoad() {
  count_ = 0;
  position_ = 0;
  poly_ = false;
}

void SkinRegion::startPolygon(std::int16_t count) {
  count_ = count;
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

long long SkinRegion::spanCost() const {
  if (count_ <= 0 || position_ != count_) return 0;
  long long top = points_[0].y(), bottom = top;
  for (int i = 0; i < count_; ++i) {
    top = std::min<long long>(top, points_[std::size_t(i)].y());
    bottom = std::max<long long>(bottom, points_[std::size_t(i)].y());
  }
  return (bottom - top + 1) * count_;
}

std::optional<QRegion> SkinRegion::region() const {
  if (count_ <= 0 || position_ != count_) return std::nullopt;
  QRegion shape;
  if (poly_) {
    long long sum = 0;
    for (std::int32_t c : counts_) {
      if (c < 3) return std::nullopt;
      sum += c;
    }
    if (counts_.empty() || sum != count_) return std::nullopt;
    std::size_t first = 0;
    for (std::int32_t c : counts_) {
      QPolygon polygon;
      for (std::size_t i = first; i < first + std::size_t(c); ++i) polygon << points_[i];
      // Alternate filling over all polygons together: overlaps cancel out.
      shape = shape.xored(QRegion(polygon, Qt::OddEvenFill));
      first += std::size_t(c);
    }
  } else {
    if (count_ < 3) return std::nullopt;
    QPolygon polygon;
    for (int i = 0; i < count_; ++i) polygon << points_[std::size_t(i)];
    shape = QRegion(polygon, Qt::OddEvenFill);
  }
  if (shape.isEmpty()) return std::nullopt;
  return shape;
}

}  // namespace player
