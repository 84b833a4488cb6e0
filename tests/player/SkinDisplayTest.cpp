// What the bitmap-font displays draw for a value, and which lights the flags show.
#include "player/skin/SkinDisplay.h"

#include <gtest/gtest.h>

namespace {

using player::DisplayDef;
using player::DisplayValue;

// The source origin is not zero and the cell's width, height and separator width all differ, so a
// forgotten offset or a mixed-up size changes the result.
DisplayDef def(int font, int mode) {
  DisplayDef d;
  d.SrcX = 100;
  d.SrcY = 50;
  d.CharW = 10;
  d.CharH = 20;
  d.SepW = 4;
  d.Font = static_cast<std::int16_t>(font);
  d.Spacing = 1;
  d.Mode = static_cast<std::int16_t>(mode);
  return d;
}

player::DisplayClock clockAt(int h, int m, int s, bool twelveHour) {
  player::DisplayClock c;
  c.now = QTime(h, m, s);
  c.twelveHour = twelveHour;
  return c;
}

// The digit cells a value draws (10 is the blank cell, 11 ".", 12 ":").
std::vector<int> digitCells(int mode, const DisplayValue& v, const player::DisplayClock& clock = {}) {
  // Font 0 keeps its cells in one row, so the column alone identifies a cell. Separators are
  // narrower but still start at multiples of CharW, so the division holds for them too: (220 -
  // 100) / 10 = 12.
  const DisplayDef d = def(0, mode);
  const auto t = player::displayText(d, v, clock);
  std::vector<int> out;
  for (const auto& c : player::displayCells(d, t.text, t.blank)) out.push_back((c.source.x() - d.SrcX) / d.CharW);
  return out;
}

// The value is either a number or a text; the name is printed when the case fails.
struct DigitCase {
  const char* name;
  int mode;
  DisplayValue value;
  std::vector<int> cells;
};

TEST(DigitFont, ModesAndTheLeadingZeroRule) {
  // In mode 0, 65 seconds are 01:05 with the first zero blanked, and 5 seconds keep the second
  // zero. In mode 3 the blanking runs on to the first digit that is not zero, even past the point,
  // so 0.5 keeps only ".5" and 0 only the point. Once a digit has been drawn, later zeros stay, as
  // in the 44.100 of mode 4.
  const DigitCase cases[] = {
      {"mode 0, 65 seconds", 0, 65.0, {10, 1, 12, 0, 5}},
      {"mode 0 blanks only the first zero", 0, 5.0, {10, 0, 12, 0, 5}},
      {"mode 0, 100 minutes is six cells", 0, 6000.0, {1, 0, 0, 12, 0, 0}},
      {"mode 0 rounds to even", 0, 89.5, {10, 1, 12, 3, 0}},
      {"mode 3, 128", 3, 128.0, {1, 2, 8, 11, 0}},
      {"mode 3, 44.1", 3, 44.1, {10, 4, 4, 11, 1}},
      {"mode 3, 0.5 blanks the zeros before the point", 3, 0.5, {10, 10, 10, 11, 5}},
      {"mode 3, 0 blanks after the point too", 3, 0.0, {10, 10, 10, 11, 10}},
      {"mode -3, 7", -3, 7.0, {10, 10, 7}},
      {"mode -3 keeps every digit of a longer number", -3, 1234.0, {1, 2, 3, 4}},
      {"mode 4 draws zeros after the first digit", 4, 44.1, {10, 4, 4, 11, 1, 0, 0}},
      {"a numeric text is formatted as its number", -2, QStringLiteral("7"), {10, 7}},
      {"other text is drawn as text", 0, QStringLiteral("1 a"), {1, 10, 10}},
  };
  for (const DigitCase& c : cases) EXPECT_EQ(digitCells(c.mode, c.value), c.cells) << c.name;
}

TEST(DigitFont, SeparatorsAreNarrowAndSpacingFollowsEachCell) {
  const DisplayDef d = def(0, 0);
  const auto t = player::displayText(d, 65.0, {});
  const auto cells = player::displayCells(d, t.text, t.blank);
  ASSERT_EQ(cells.size(), 5u);
  const std::vector<QRect> sources = {QRect(200, 50, 10, 20), QRect(110, 50, 10, 20), QRect(220, 50, 4, 20),
                                      QRect(100, 50, 10, 20), QRect(150, 50, 10, 20)};
  // Each step is the cell's width plus 1: 10 + 1 for a digit, but 4 + 1 for the colon, so the cell
  // after it starts at 22 + 5 = 27.
  const std::vector<int> xs = {0, 11, 22, 27, 38};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(cells[i].source, sources[i]) << i;
    EXPECT_EQ(cells[i].x, xs[i]) << i;
  }
}

// The hour loses its leading zero only in the 12-hour form, where midnight is drawn as 12.
TEST(ClockModes, TwelveAndTwentyFourHours) {
  struct Case {
    const char* name;
    int mode;
    player::DisplayClock clock;
    std::vector<int> cells;
    QString label9;
  } cases[] = {
      {"12-hour at 21:05", 1, clockAt(21, 5, 0, true), {10, 9, 12, 0, 5}, "PM"},
      {"12-hour at 00:30", 1, clockAt(0, 30, 0, true), {1, 2, 12, 3, 0}, "AM"},
      {"24-hour at 09:05 blanks no zero", 1, clockAt(9, 5, 0, false), {0, 9, 12, 0, 5}, "  "},
      {"mode 2 shows the seconds in field 9", 2, clockAt(21, 5, 7, false), {2, 1, 12, 0, 5}, "07"},
  };
  for (const auto& c : cases) {
    const DisplayDef d = def(0, c.mode);
    // The value 123 must leave no trace, because the clock modes take their digits from the clock
    // alone.
    const auto t = player::displayText(d, 123.0, c.clock);
    EXPECT_EQ(digitCells(c.mode, 123.0, c.clock), c.cells) << c.name;
    // The label is optional, and the loop must not read it when it is absent. Two blanks, as in
    // the 24-hour case, are a label; mode 0 below gives none.
    ASSERT_TRUE(t.label9) << c.name;
    EXPECT_EQ(*t.label9, c.label9) << c.name;
  }
  EXPECT_FALSE(player::displayText(def(0, 0), 1.0, {}).label9);
}

// The (column, row) of each cell a text draws in a grid font.
std::vector<QPoint> gridCells(int font, int mode, const QString& text) {
  const DisplayDef d = def(font, mode);
  const auto t = player::displayText(d, text, {});
  std::vector<QPoint> out;
  for (const auto& c : player::displayCells(d, t.text, t.blank))
    out.emplace_back((c.source.x() - d.SrcX) / d.CharW, (c.source.y() - d.SrcY) / d.CharH);
  return out;
}

// The cell number is the character code less 32, in rows of 16: "a" is 97 - 32 = 65, so column 1
// of row 4. Font 2 draws capitals, so its "a" is 65 - 32 = 33, column 1 of row 2. The size of the
// mode, whatever its sign, is the number of cells: shorter text is padded with blanks and longer
// text cut. A character outside the font becomes a blank.
TEST(AsciiFonts, ExactlyTheModesCharacterCount) {
  const QPoint blank(0, 0);
  EXPECT_EQ(gridCells(1, 10, "abc"),
            (std::vector<QPoint>{{1, 4}, {2, 4}, {3, 4}, blank, blank, blank, blank, blank, blank, blank}));
  EXPECT_EQ(gridCells(2, 3, "abc"), (std::vector<QPoint>{{1, 2}, {2, 2}, {3, 2}}));
  EXPECT_EQ(gridCells(1, -4, QStringLiteral("0~\u00e9\x7f")), (std::vector<QPoint>{{0, 1}, {14, 5}, blank, {15, 5}}));
  EXPECT_EQ(gridCells(1, 5, "long text"), (std::vector<QPoint>{{12, 4}, {15, 4}, {14, 4}, {7, 4}, blank}));
}

// Small and capital letters share cells, and a character without a cell of its own, such as "%",
// takes the blank at (29, 0). Mode 5 pads each text to five cells, so only the first is compared.
TEST(LetterFont, CellsOfTheTable) {
  struct Case {
    QChar c;
    QPoint cell;
  } cases[] = {{'A', {0, 0}},  {'z', {25, 0}}, {'@', {8, 0}},   {'"', {27, 0}},  {' ', {29, 0}},
               {'%', {29, 0}}, {'7', {7, 1}},  {':', {12, 1}},  {'\\', {20, 1}}, {'/', {21, 1}},
               {'#', {28, 1}}, {'?', {3, 2}},  {'*', {4, 2}},   {'.', {26, 1}}};
  for (const Case& c : cases) EXPECT_EQ(gridCells(3, 5, QString(c.c)).at(0), c.cell) << QString(c.c).toStdString();
  EXPECT_TRUE(gridCells(3, 0, "abc").empty());
  EXPECT_EQ(gridCells(3, 7, "a").size(), 7u);
}

TEST(ScrollingName, MovesOnePlacePerCallAndStartsAgain) {
  const QString name = "0123456789";
  const QString joined = name + "  *  " + name;
  std::int16_t start = 1;
  // The start is a position counted from 1 that the caller keeps between calls. The text returned
  // is all that follows it, not cut to the 8 places. After 14 calls the start is 15, the length of
  // the name and the gap together, and the next call begins again at 1.
  for (int call = 1; call <= 14; ++call) EXPECT_EQ(player::scrollText(name, 8, start), joined.mid(call - 1)) << call;
  EXPECT_EQ(player::scrollText(name, 8, start), joined);
  EXPECT_EQ(start, 2);
  // A name that fits is drawn from its start, and the next long one scrolls from 1.
  EXPECT_EQ(player::scrollText("short", 8, start), "short");
  EXPECT_EQ(start, 1);
}

TEST(Lights, FlagsShowOneLightOfEachPair) {
  player::LightFlags f;
  // A set flag is -1. The flags left at 0 still light something: 14, for one, stands for RptB
  // being 0.
  f.Playing = -1;
  f.STP = -1;
  auto shown = player::lightsShown(f);
  std::vector<int> on;
  for (int i = 1; i <= 16; ++i)
    if (shown[i]) on.push_back(i);
  EXPECT_EQ(on, (std::vector<int>{4, 6, 11, 13, 14, 15, 16}));

  // This set lights exactly the numbers that were dark in the first one, so together they show
  // each of the 16 lights both on and off. Light 12 is on here because STP is 0.
  f = {};
  f.Stereo = -1;
  f.Paused = -1;
  f.Intro = -1;
  f.Repeat = -1;
  f.Random = -1;
  f.Shuffle = -1;
  f.RptB = 35;
  shown = player::lightsShown(f);
  on.clear();
  for (int i = 1; i <= 16; ++i)
    if (shown[i]) on.push_back(i);
  EXPECT_EQ(on, (std::vector<int>{1, 2, 3, 5, 7, 8, 9, 10, 12}));

  f = {};
  // RptB has a third state: below zero neither light of its pair, 8 and 14, is shown.
  f.RptB = -1;
  shown = player::lightsShown(f);
  EXPECT_FALSE(shown[8]);
  EXPECT_FALSE(shown[14]);
}

}  // namespace
