#include "platform/Numeric.h"

#include <cmath>
#include <limits>

namespace platform {

long long roundHalfEven(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<long long>(std::nearbyint(value));  // default rounding mode is to-even
}

std::int16_t wrap16(long long value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}

double valOf(const QString& text) {
  // Blanks, tabs and line feeds are skipped anywhere in the number.
  // Reading stops at the first character that no number holds, so the copy stops there
  // too: a long title costs no more than its leading number.
  QString s;
  for (QChar c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    s.append(c);
    const char16_t u = c.unicode();
    const bool numeric = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F') ||
                         u == '.' || u == '+' || u == '-' || u == '&' || u == 'h' || u == 'H' || u == 'o' || u == 'O';
    if (!numeric) break;
  }

  int i = 0;
  const int n = s.size();
  if (n >= 2 && s[0] == '&') {
    int base = 0;
    const QChar p = s[1].toUpper();
    if (p == 'H') base = 16;
    else if (p == 'O') base = 8;
    if (base) {
      long long v = 0;
      for (i = 2; i < n; ++i) {
        const char c = static_cast<char>(s[i].toUpper().unicode());
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        if (d < 0 || d >= base) break;
        v = v * base + d;
        if (v > 0xFFFFFFFFLL) break;
      }
      // Hex and octal literals of up to 16 bits are signed 16-bit values.
      if (v <= 0xFFFF) return static_cast<std::int16_t>(v);
      return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    }
  }

  QString num;
  if (i < n && (s[i] == '+' || s[i] == '-')) num.append(s[i++]);
  bool digits = false, point = false;
  for (; i < n; ++i) {
    if (s[i].isDigit() && s[i].unicode() < 128) {
      num.append(s[i]);
      digits = true;
    } else if (s[i] == '.' && !point) {
      num.append('.');
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return 0;
  if (i < n && (s[i].toUpper() == 'E' || s[i].toUpper() == 'D')) {
    QString exp = "e";
    int j = i + 1;
    if (j < n && (s[j] == '+' || s[j] == '-')) exp.append(s[j++]);
    bool expDigits = false;
    for (; j < n && s[j].isDigit() && s[j].unicode() < 128; ++j) {
      exp.append(s[j]);
      expDigits = true;
    }
    if (expDigits) num.append(exp);
  }
  if (!point && !num.contains('e') && num.size() <= 16) {
    // A whole number that fits 64 bits converts as its text would, without the text step.
    long long whole = 0;
    for (QChar c : num)
      if (c.isDigit()) whole = whole * 10 + (c.unicode() - '0');
    return num.startsWith('-') ? -static_cast<double>(whole) : static_cast<double>(whole);
  }
  bool ok = false;
  const double v = num.toDouble(&ok);
  return ok && std::isfinite(v) ? v : 0;
}

int intOf(const QString& text) {
  const double v = valOf(text);
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(roundHalfEven(v));
}

}  // namespace platform
