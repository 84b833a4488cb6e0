#include "player/PlaybackText.h"

#include "platform/Numeric.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace player {

namespace {
QString twoDigits(long long v) {
  const QString digits = QString::number(std::llabs(v)).rightJustified(2, '0');
  return v < 0 ? '-' + digits : digits;
}
}  // namespace

QString TimeText(long long seconds, bool remaining) {
  const long long minutes = seconds / 60;  // cut toward zero
  const long long rest = seconds - 60 * minutes;
  // Made on every playback tick: one piece of text, not five.
  char text[64];
  const int n = std::snprintf(text, sizeof text, "%s%lld:%s%02lld", remaining ? "-" : "", minutes, rest < 0 ? "-" : "",
                              std::llabs(rest));
  return QString::fromLatin1(text, n);
}

QString LengthText(double seconds) {
  const long long n = platform::roundHalfEven(seconds);
  const long long minutes = static_cast<long long>(std::floor(n / 60.0));
  return QString::number(minutes) + ':' + twoDigits(n - 60 * minutes);
}

float RateOf(float sliderValue) { return sliderValue + 0.5f; }

QString RateText(float rate) { return QString::number(platform::roundHalfEven(double(rate) * 100)) + '%'; }

QString BalanceText(float balance) {
  if (balance < 0.45f) return QString::number(platform::roundHalfEven((0.5 - double(balance)) * 200)) + "% left";
  if (balance > 0.55f) return QString::number(platform::roundHalfEven((double(balance) - 0.5) * 200)) + "% right";
  return QStringLiteral("Centre");
}

}  // namespace player
