/*
 * Turns playback numbers into caption texts, and the rate slider into a rate, without keeping any
 * state.
 */
#include "player/PlaybackText.h"

#include "platform/Numeric.h"

#include <charconv>
#include <cmath>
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
  // The rest has the sign of seconds, as the division cuts toward zero: 125 gives 2 and 5, written
  // "2:05".
  const long long rest = seconds - 60 * minutes;
  // Made on every playback tick: written into one buffer, then one piece of text.
  char text[48];
  char* at = text;
  if (remaining) *at++ = '-';
  // Stopping at 40 leaves room for the colon, a sign and two digits; a 64-bit number needs at most
  // 20 characters.
  at = std::to_chars(at, text + 40, minutes).ptr;
  *at++ = ':';
  if (rest < 0) *at++ = '-';
  const long long r = std::llabs(rest);  // below 60
  *at++ = static_cast<char>('0' + r / 10);
  *at++ = static_cast<char>('0' + r % 10);
  return QString::fromLatin1(text, at - text);
}

QString LengthText(double seconds) {
  const long long n = platform::roundHalfEven(seconds);
  // Rounding comes before the split, so 59.7 becomes 60 and shows "1:00", not "0:60". The floor
  // keeps the rest within 0 to 59.
  const long long minutes = static_cast<long long>(std::floor(n / 60.0));
  return QString::number(minutes) + ':' + twoDigits(n - 60 * minutes);
}

float RateOf(float sliderValue) { return sliderValue + 0.5f; }

QString RateText(float rate) { return QString::number(platform::roundHalfEven(double(rate) * 100)) + '%'; }

QString BalanceText(float balance) {
  // Half the range is 0.5 wide, so 200 scales it to percent: 0.4 gives "20% left".
  if (balance < 0.45f) return QString::number(platform::roundHalfEven((0.5 - double(balance)) * 200)) + "% left";
  if (balance > 0.55f) return QString::number(platform::roundHalfEven((double(balance) - 0.5) * 200)) + "% right";
  return QStringLiteral("Centre");
}

}  // namespace player
