// The window shapes a skin gives.
#include "player/skin/SkinRegion.h"

#include <gtest/gtest.h>

namespace {

using player::SkinRegion;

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
  r.addPoint(500, 500);
  EXPECT_EQ(r.region()->boundingRect(), shape->boundingRect());
}

TEST(SkinRegion, ATriangleFollowsItsEdges) {
  SkinRegion r;
  r.startPolygon(3);
  addPoints(r, {{0, 0}, {100, 0}, {0, 100}});
  const auto shape = r.region();
  ASSERT_TRUE(shape);
  EXPECT_TRUE(shape->contains(QPoint(10, 10)));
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
  EXPECT_FALSE(shape->contains(QPoint(50, 20)));
}

TEST(SkinRegion, OverlappingPolygonsCancelByTheAlternateRule) {
  SkinRegion r;
  r.startPolyPolygon(8, {4, 4});
  addPoints(r, {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {25, 25}, {75, 25}, {75, 75}, {25, 75}});
  const auto shape = r.region();
  ASSERT_TRUE(shape);
  EXPECT_TRUE(shape->contains(QPoint(10, 10)));
  EXPECT_FALSE(shape->contains(QPoint(50, 50)));
}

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
  EXPECT_EQ(r.pointPosition(), 0);
}

}  // namespace
