/*
 * Turns a value into a display's text, the text into bitmap cells, and the player's flags into
 * visible lights, without drawing anything. displayText formats by the display's mode and returns
 * the leading-zero rule along with the text; scrollText can then pick a moving part of a long
 * name, and displayCells maps the characters to source rectangles by the display's font. The
 * scroll position belongs to the caller, who has to hand the same variable back on the next call.
 */
#include "player/skin/SkinDisplay.h"

#include "platform/Numeric.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace player {

namespace {

// The sign comes on top of the digit count: -5 with two digits is "-05". A longer number is not
// cut.
QString padded(long long v, int digits) {
  QString s = QString::number(std::llabs(v)).rightJustified(digits, '0');
  return v < 0 ? '-' + s : s;
}

// Three digits before the point, zero-padded, and decimals after it ("000.0").
QString fixedPoint(double v, int decimals) {
  QString s = QString::number(std::fabs(v), 'f', decimals);
  const qsizetype point = s.indexOf('.');
  s = s.left(point).rightJustified(3, '0') + s.mid(point);
  // Looks for a digit other than 0 after rounding, so -0.04 with one decimal is "000.0" and not
  // "-000.0".
  const bool nonZero = std::any_of(s.begin(), s.end(), [](QChar c) { return c >= '1' && c <= '9'; });
  return v < 0 && nonZero ? '-' + s : s;
}

// A number as plain text, the way a number becomes text in a caption.
QString numberText(double v) {
  // Whole numbers below 1e15 print in full; others get up to 15 significant digits, and an
  // exponent in capitals.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(static_cast<long long>(v));
  return QString::number(v, 'g', 15).toUpper();
}

// Modes -15 to -1 are digit counts, 0 is minutes and seconds, 3 and 4 are fixed-point forms.
bool numericMode(int mode) { return (mode >= -15 && mode <= 0) || mode == 3 || mode == 4; }

QString clockText(const DisplayClock& c, bool seconds) {
  const QTime t = c.now;
  QString s;
  if (c.twelveHour) {
    // Hours 0 and 12 both leave remainder 0 and show as 12.
    int h = t.hour() % 12;
    if (h == 0) h = 12;
    s = padded(h, 2) + ':' + padded(t.minute(), 2);
    if (seconds) s += ':' + padded(t.second(), 2);
    s += ' ' + (t.hour() < 12 ? c.amText : c.pmText);
  } else {
    s = padded(t.hour(), 2) + ':' + padded(t.minute(), 2);
    if (seconds) s += ':' + padded(t.second(), 2);
    // The blanks keep positions 6 and 7 filled, so displayText reads two blanks there when a
    // 24-hour time has no seconds.
    s += QStringLiteral("    ");
  }
  return s;
}

char16_t upperAscii(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 'a' && u <= 'z') ? char16_t(u - 32) : u;
}

}  // namespace

DisplayText displayText(const DisplayDef& d, const DisplayValue& value, const DisplayClock& clock) {
  const int mode = d.Mode;
  DisplayText out;
  if (mode == 1 || mode == 2) {
    const QString full = clockText(clock, mode == 2);
    out.blank = clock.twelveHour ? 0 : 1;
    // Position 6 follows "hh:mm" and one separator: "09:05:42 PM" yields the seconds "42", while
    // "09:05 PM" without seconds yields "PM".
    out.label9 = full.mid(6, 2);
    out.text = full.left(5);
    return out;
  }

  std::optional<double> number;
  if (const double* v = std::get_if<double>(&value)) {
    number = *v;
  } else if (numericMode(mode)) {
    // A text that holds a number is formatted as that number; any other text is drawn as it is.
    bool ok = false;
    const double v = std::get<QString>(value).trimmed().toDouble(&ok);
    if (ok) number = v;
  }

  if (number && numericMode(mode)) {
    const double v = *number;
    if (mode < 0) {
      out.text = padded(platform::roundHalfEven(v), -mode);
    } else if (mode == 0) {
      // Rounding comes before the division so that 59.6 becomes 60 and "01:00", with -0.4 left
      // over as 0 seconds; dividing first could show "00:60". Blank -1 then hides only the first
      // zero.
      const long long m = platform::roundHalfEven(v) / 60;
      const long long s = platform::roundHalfEven(v - 60.0 * double(m));
      out.text = padded(m, 2) + ':' + padded(s, 2);
      out.blank = -1;
    } else {
      out.text = fixedPoint(v, mode == 3 ? 1 : 3);
    }
    return out;
  }
  // Without a number the value has to be a QString, since a double always sets number above.
  out.text = number ? numberText(*number) : std::get<QString>(value);
  return out;
}

// The position counts from 1 and moves on by one per call; a text of 8 characters uses 1 to 12 and
// then starts over. The second copy fills the display while the end of the first passes. The
// result may exceed chars, and displayCells cuts it.
QString scrollText(const QString& text, int chars, std::int16_t& scrollStart) {
  if (text.size() <= chars) {
    scrollStart = 1;
    return text;
  }
  if (scrollStart > text.size() + 4) scrollStart = 1;
  const QString joined = text + QStringLiteral("  *  ") + text;
  const QString shown = joined.mid(std::max<qsizetype>(0, scrollStart - 1));
  scrollStart = platform::wrap16(scrollStart + 1);
  return shown;
}

// Knows capitals only, so displayCells converts the letters first. The listed signs start at
// column 12 of row 1: "-" is at index 3 and gets column 15. An unknown character gets the same
// cell as a blank.
QPoint letterCell(QChar c) {
  static const QString row1 = QStringLiteral(":()-'!_+\\/[]^&.=#");
  const char16_t u = c.unicode();
  if (u >= 'A' && u <= 'Z') return QPoint(u - 'A', 0);
  if (u >= '0' && u <= '9') return QPoint(u - '0', 1);
  if (u == '"') return QPoint(27, 0);
  if (u == '@') return QPoint(8, 0);
  if (u == '?') return QPoint(3, 2);
  if (u == '*') return QPoint(4, 2);
  const qsizetype i = row1.indexOf(c);
  if (i >= 0) return QPoint(12 + int(i), 1);
  return QPoint(29, 0);
}

std::vector<DisplayCell> displayCells(const DisplayDef& d, const QString& text, int blank) {
  std::vector<DisplayCell> cells;
  int x = 0;
  auto cellAt = [&](int col, int row, int w) {
    cells.push_back({QRect(d.SrcX + col * d.CharW, d.SrcY + row * d.CharH, w, d.CharH), x});
    x += w + d.Spacing;
  };
  switch (d.Font) {
    case 0:
      for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        int w = d.CharW;
        int cell = 10;
        // A zero counts as a digit only once blank is 1, which the first other digit sets: "070"
        // with blank 0 draws an empty cell, then 7 and 0.
        if (c.unicode() >= '0' && c.unicode() <= '9' && !(c == '0' && blank < 1)) {
          cell = c.unicode() - '0';
          blank = 1;
        } else if (c == '.') {
          cell = 11;
          w = d.SepW;
        } else if (c == ':') {
          cell = 12;
          w = d.SepW;
        }
        // Ends the -1 rule after the first character, whatever it was: "00:05" keeps its second
        // zero.
        if (i == 0 && blank == -1) blank = 1;
        cellAt(cell, 0, w);
      }
      break;
    case 1:
    case 2: {
      // Exactly n cells come out, with blanks after a short text, so that what an earlier, longer
      // text drew there is covered.
      const int n = std::abs(int(d.Mode));
      for (int i = 0; i < n; ++i) {
        int c = i < text.size() ? (d.Font == 2 ? upperAscii(text[i]) : text[i].unicode()) : 32;
        if (c < 32 || c > 127) c = 32;
        // The font has 16 characters to a row from code 32 on: "A", 65, is at column 1, row 2.
        cellAt(c % 16, c / 16 - 2, d.CharW);
      }
      break;
    }
    case 3:
      for (int i = 0; i < d.Mode; ++i) {
        const QPoint cell = letterCell(i < text.size() ? QChar(upperAscii(text[i])) : QChar(' '));
        cellAt(cell.x(), cell.y(), d.CharW);
      }
      break;
    default: break;
  }
  return cells;
}

std::array<bool, kLightCount + 1> lightsShown(const LightFlags& f) {
  // An off-light shows the bitwise complement of its flag.
  auto on = [](std::int16_t flag) { return flag != 0; };
  // Flags must be -1 or 0: the complement of 1 is -2, which would show both lights of a pair.
  auto off = [](std::int16_t flag) { return static_cast<std::int16_t>(~flag) != 0; };
  std::array<bool, kLightCount + 1> s{};
  s[1] = on(f.Stereo);
  s[2] = off(f.Playing);
  s[3] = on(f.Paused);
  s[4] = on(f.Playing);
  s[5] = on(f.Intro);
  s[11] = off(f.Intro);
  s[6] = on(f.STP);
  s[12] = off(f.STP);
  s[7] = on(f.Repeat);
  s[13] = off(f.Repeat);
  // A negative RptB shows neither light 8 nor light 14.
  s[8] = f.RptB > 0;
  s[14] = f.RptB == 0;
  s[9] = on(f.Random);
  s[15] = off(f.Random);
  s[10] = on(f.Shuffle);
  s[16] = off(f.Shuffle);
  return s;
}

}  // namespace player
