// The window shapes a skin gives.
#include "player/skin/SkinRegion.h"

#include <gtest/gtest.h>

namespace {

using player::SkinRegion;

// Feeds outlines to a SkinRegion point by point and checks which pixels the resulting shape
// covers. Each shape begins with a call that announces its point count; points then go in one at a
// time, and region() gives a shape only once the announced count is met and valid. The checks
// probe single pixels, compare bounding boxes, or compare a clipped build with the whole one.
void addPoints(SkinRegion& r, std::initializer_list<QPoint> points) {
  for (QPoint p : points) r.addPoint(p.x(), p.y());
}

TEST(SkinRegion, APolygonNeedsEveryAnnouncedPoint) {
  SkinRegion r;
  r.startLoad();
  r.startPolygon(4);
  addPoints(r, {{0, 0}, {100, 0}, {100, 50}});
  EXPECT_FALSE(r.region());
  addPoints(r, {{0, 50}});
  const auto shape = r.region();
  ASSERT_TRUE(shape);
  EXPECT_TRUE(shape->contains(QPoint(50, 25)));
  EXPECT_FALSE(shape->contains(QPoint(150, 25)));
  // A fifth point is not taken.
  EXPECT_FALSE(r.wantsPoint());
  // Far outside the rectangle, so if this point were taken the bounding box below would grow.
  r.addPoint(500, 500);
  EXPECT_EQ(r.region()->boundingRect(), shape->boundingRect());
}

TEST(SkinRegion, BuiltOverTheWindowTheShapeThereIsTheSame) {
  // Clipped before the region is built, a shape that reaches beyond covers the window's
  // pixels as the whole shape does, but for a pixel along the cut edges; one within is
  // built as it is.
  const QRect window(0, 0, 200, 100);
  // One pixel wider than the window on each side: it spans x from -1 to 200 and y from -1 to 100,
  // so the second case, with corners at exactly those values, still counts as within.
  const QRect within(-1, -1, 202, 102);
  struct Case {
    std::vector<QPoint> points;
    bool exact;
  } cases[] = {
      {{{10, 10}, {190, 10}, {100, 90}}, true},
      {{{-1, -1}, {200, -1}, {200, 100}, {-1, 100}}, true},
      {{{0, 0}, {400, 0}, {0, 400}}, false},
      {{{-300, 50}, {100, -300}, {500, 50}, {100, 400}}, false},
      {{{-50, -50}, {250, 150}, {250, -50}, {-50, 150}}, false},  // crossing itself
  };
  for (const Case& c : cases) {
    SkinRegion r;
    r.startPolygon(static_cast<std::int16_t>(c.points.size()));
    for (QPoint p : c.points) r.addPoint(p.x(), p.y());
    const auto whole = r.region();
    const auto clipped = r.region(within);
    ASSERT_TRUE(whole && clipped);
    EXPECT_TRUE(within.contains(clipped->boundingRect()));
    // Cut to the window because the two builds need only agree on pixels the window can show.
    const QRegion a = *clipped & window, b = *whole & window;
    if (c.exact) {
      EXPECT_EQ(a, b) << c.points[1].x();
      continue;
    }
    // Each row of the window differs by at most a pixel at each cut edge.
    for (int y = 0; y < window.height(); ++y) {
      const QRect row(0, y, window.width(), 1);
      long long differ = 0;
      // The row is one pixel high, so a rectangle's width is its number of differing pixels.
      for (const QRect& d : ((a ^ b) & row)) differ += d.width();
      // These outlines have four sides, so a row meets at most four edges, at one pixel each.
      EXPECT_LE(differ, 4) << c.points[1].x() << " row " << y;
    }
  }
}

TEST(SkinRegion, ATriangleFollowsItsEdges) {
  SkinRegion r;
  r.startPolygon(3);
  addPoints(r, {{0, 0}, {100, 0}, {0, 100}});
  const auto shape = r.region();
  ASSERT_TRUE(shape);
  EXPECT_TRUE(shape->contains(QPoint(10, 10)));
  // This point is inside the bounding box but past the slanted edge, where x + y = 100, so a
  // region built from the box alone would fail here.
  EXPECT_FALSE(shape->contains(QPoint(90, 90)));
}

TEST(SkinRegion, PolyPolygonOfTwoSquares) {
  SkinRegion r;
  r.startPolyPolygon(8, {4, 4});
  addPoints(r, {{0, 0}, {40, 0}, {40, 40}, {0, 40}, {60, 0}, {100, 0}, {100, 40}, {60, 40}});
  const auto shape = r.region();
  ASSERT_TRUE(shape);
  EXPECT_TRUE(shape->contains(QPoint(20, 20)));
  EXPECT_TRUE(shape->contains(QPoint(80, 20)));
  // x = 50 lies in the gap between 40 and 60, which stays empty only if the counts split the
  // points into two separately closed outlines.
  EXPECT_FALSE(shape->contains(QPoint(50, 20)));
}

TEST(SkinRegion, OverlappingPolygonsCancelByTheAlternateRule) {
  SkinRegion r;
  r.startPolyPolygon(8, {4, 4});
  addPoints(r, {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {25, 25}, {75, 25}, {75, 75}, {25, 75}});
  const auto shape = r.region();
  ASSERT_TRUE(shape);
  EXPECT_TRUE(shape->contains(QPoint(10, 10)));
  // The centre is inside both squares, an even number, so it is a hole; (10, 10) is inside only
  // the outer one.
  EXPECT_FALSE(shape->contains(QPoint(50, 50)));
}

// With 8 points announced, counts of 4 and 3 give 7 and counts of 4 and 5 give 9, so neither
// matches; 2 and 6 do add up, but a part of two points encloses nothing.
TEST(SkinRegion, CountsThatGiveNoRegion) {
  struct Case {
    const char* name;
    int count;
    std::vector<std::int32_t> counts;  // empty: a simple polygon
  } cases[] = {
      {"no points announced", 0, {}},
      {"a count of -1", -1, {}},
      {"a polygon of two points", 2, {}},
      {"poly-polygon counts short of the points", 8, {4, 3}},
      {"poly-polygon counts beyond the points", 8, {4, 5}},
      {"a poly-polygon part below three points", 8, {2, 6}},
      {"a poly-polygon of no polygons", 4, {}},
  };
  for (const Case& c : cases) {
    SkinRegion r;
    if (c.counts.empty() && std::string(c.name).find("poly") == std::string::npos)
      r.startPolygon(static_cast<std::int16_t>(c.count));
    else
      r.startPolyPolygon(static_cast<std::int16_t>(c.count), c.counts);
    for (int i = 0; i < c.count; ++i) r.addPoint(i * 10, (i % 3) * 17);
    EXPECT_FALSE(r.region()) << c.name;
  }
}

TEST(SkinRegion, PointsBeforeAnyCountAreIgnored) {
  SkinRegion r;
  r.startLoad();
  EXPECT_FALSE(r.wantsPoint());
  r.addPoint(1, 1);
  // The position must not move, or a polygon started later could begin partly filled.
  EXPECT_EQ(r.pointPosition(), 0);
}

}  // namespace
