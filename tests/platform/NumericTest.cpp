/*
 * Checks half-to-even rounding, 16-bit wrap-around and lenient number parsing against fixed
 * expected results.
 */
#include "platform/Numeric.h"

#include <gtest/gtest.h>

TEST(Numeric, RoundsHalfToEven) {
  const std::pair<double, long long> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}};
  for (auto [in, out] : cases) EXPECT_EQ(platform::roundHalfEven(in), out) << in;
}

TEST(Numeric, Wraps16Bit) {
  EXPECT_EQ(platform::wrap16(32767), 32767);
  // One past the top lands at the bottom: 32768 - 65536 = -32768.
  EXPECT_EQ(platform::wrap16(32768), -32768);
  EXPECT_EQ(platform::wrap16(65536 + 5), 5);
  EXPECT_EQ(platform::wrap16(-32769), 32767);
}

TEST(Numeric, ParsesSettingsText) {
  // Blanks inside a number are skipped, trailing text is ignored, and &HFFFF reads as signed
  // 16-bit: 65535 - 65536 = -1.
  const std::pair<const char*, double> cases[] = {
      {"", 0},      {"abc", 0},    {"12", 12},     {" 1 2 ", 12},  {"12abc", 12}, {"-3.5", -3.5},
      {"1e3", 1000}, {"1.2.3", 1.2}, {"&HFF", 255},  {"&HFFFF", -1}, {"&O17", 15},  {"+7", 7},
      {".5", 0.5},  {"-", 0},      {"05", 5},
  };
  for (auto [in, out] : cases) EXPECT_DOUBLE_EQ(platform::valOf(in), out) << in;
  EXPECT_EQ(platform::intOf("2.5"), 2);
  // A value beyond int's range saturates at the maximum.
  EXPECT_EQ(platform::intOf("1e30"), std::numeric_limits<int>::max());
}
