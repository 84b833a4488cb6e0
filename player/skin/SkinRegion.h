#pragma once
// The window shape a skin gives: one polygon ("N" and its "P" points) or several
// ("M"), filled by the alternate (even-odd) rule.
#include <QPoint>
#include <QRegion>
#include <cstdint>
#include <optional>
#include <vector>

namespace player {

class SkinRegion {
 public:
  // A new load: no points announced, none given.
  void startLoad();
  // "N": a simple polygon of count points.
  void startPolygon(std::int16_t count);
  // "M": several polygons of count points in all, with the point count of each.
  void startPolyPolygon(std::int16_t count, std::vector<std::int32_t> counts);
  // Whether the next "P" takes a point (it reads its y field only then).
  bool wantsPoint() const { return position_ < count_; }
  void addPoint(std::int32_t x, std::int32_t y);

  // The region once every announced point was given; nullopt leaves the window
  // rectangular. Counts that do not add up to the points, or a polygon of fewer than
  // three points, give no region.
  std::optional<QRegion> region() const;
  // The same, built only over within: a polygon that reaches beyond it is first clipped
  // to it, which keeps the shape inside it to within a pixel along the cut edges, and
  // keeps it from costing a row of the region for every row it spans.
  std::optional<QRegion> region(const QRect& within) const;

  // What building the region costs at most: one span per edge on every row the points
  // cover.
  long long spanCost() const;

  std::int16_t pointCount() const { return count_; }
  std::int16_t pointPosition() const { return position_; }

 private:
  std::int16_t count_ = 0;
  std::int16_t position_ = 0;
  bool poly_ = false;
  std::vector<QPoint> points_;
  std::vector<std::int32_t> counts_;
};

}  // namespace player
