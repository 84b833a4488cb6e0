#pragma once
// What a bitmap-font display shows: the text made from a value by the display's mode, and
// the character cells of the resource bitmap that draw it. Also which lights the player's
// flags show.
#include "player/skin/SkinState.h"

#include <QDateTime>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace player {

// A display value: a number, or a text such as the song name.
using DisplayValue = std::variant<double, QString>;

// The clock as the displays show it.
struct DisplayClock {
  QTime now;
  bool twelveHour = false;  // TimeFmt 0
  QString amText = QStringLiteral("AM");
  QString pmText = QStringLiteral("PM");
};

// The leading-zero rule of the digit font: 0 blanks every zero before the first other
// digit, -1 only a zero in the first place, 1 none.
struct DisplayText {
  QString text;
  int blank = 0;
  std::optional<QString> label9;  // the caption text field 9 takes (clock modes)
};

DisplayText displayText(const DisplayDef& d, const DisplayValue& value, const DisplayClock& clock);

// Display 6 scrolls a song name longer than its character count one place per call.
QString scrollText(const QString& text, int chars, std::int16_t& scrollStart);

// One character: the cell copied from the resource bitmap and where it goes, relative to
// the display's left.
struct DisplayCell {
  QRect source;
  int x = 0;
  bool operator==(const DisplayCell&) const = default;
};

std::vector<DisplayCell> displayCells(const DisplayDef& d, const QString& text, int blank);

// The letter font's cell (column, row) for one character.
QPoint letterCell(QChar c);

// The player flags the lights show (truth values -1 on, 0 off).
struct LightFlags {
  std::int16_t Stereo = 0, Playing = 0, Paused = 0, Intro = 0, STP = 0, Repeat = 0, Random = 0,
               Shuffle = 0;
  std::int32_t RptB = 0;
};

// Visibility of lights 1..16 (entry 0 unused).
std::array<bool, kLightCount + 1> lightsShown(const LightFlags& f);
// The order in which the lights are set.
constexpr std::array<int, kLightCount> kLightOrder = {1, 2, 3, 4, 5, 11, 6, 12, 7, 13, 8, 14, 9, 15, 10, 16};

}  // namespace player
