// The design faces on Linux: each resolves to its installed metric-compatible face, at
// the pixel size its points give at 96 dpi, whatever the screen's resolution.
#include "platform/Fonts.h"
#include "platform/Look.h"

#include <QApplication>
#include <QFontInfo>
#include <gtest/gtest.h>

namespace {

TEST(DesignFonts, EveryDesignFaceResolvesToItsInstalledFace) {
  const struct {
    const char* design;
    const char* installed;
  } faces[] = {
      {"MS Sans Serif", "Liberation Sans"},  {"MS Serif", "Liberation Serif"},   {"Times New Roman", "Liberation Serif"},
      {"Arial", "Liberation Sans"},          {"Courier New", "Liberation Mono"}, {"Small Fonts", "Liberation Sans"},
      {"ms sans serif", "Liberation Sans"},
  };
  for (const auto& f : faces) {
    SCOPED_TRACE(f.design);
    EXPECT_EQ(platform::installedFace(f.design), f.installed);
    EXPECT_EQ(QFontInfo(platform::designFont(f.design, 8.25)).family(), f.installed);
    // A font made from the design name alone, as a skin file names it, finds the same face.
    EXPECT_EQ(QFontInfo(QFont(f.design)).family(), f.installed);
  }
  EXPECT_EQ(platform::installedFace("Verdana"), "Verdana");
}

TEST(DesignFonts, PointsBecomePixelsAsAt96Dpi) {
  const std::pair<double, int> sizes[] = {{8.25, 11}, {6, 8}, {9.75, 13}, {12, 16}, {14.25, 19}, {0, 1}, {-3, 1},
                                          {1e300, 1000}};
  for (auto [points, pixels] : sizes) EXPECT_EQ(platform::designPixels(points), pixels) << points;
  const QFont f = platform::designFont("Times New Roman", 9.75, true, true, true);
  EXPECT_EQ(f.pixelSize(), 13);
  EXPECT_TRUE(f.bold() && f.italic() && f.underline());
}

TEST(DesignFonts, TheControlsDefaultIsMsSansSerif825) {
  const QFont f = QApplication::font();
  EXPECT_EQ(QFontInfo(f).family(), "Liberation Sans");
  EXPECT_EQ(f.pixelSize(), 11);
}

TEST(DesignLook, ContrastFollowsTheWcagFormula) {
  EXPECT_NEAR(platform::contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
  EXPECT_NEAR(platform::contrastRatio(Qt::white, Qt::white), 1.0, 1e-9);
  EXPECT_NEAR(platform::contrastRatio(QColor(118, 118, 118), Qt::white), 4.54, 0.01);
}

}  // namespace
