#pragma once
// The texts the playback engine writes into the skin's text fields.
#include <QString>

namespace player {

// m:ss of whole seconds: minutes cut toward zero without leading zeros, seconds as two
// digits; a "-" in front when the time left is shown.
QString TimeText(long long seconds, bool remaining);
// m:ss of a length in seconds, rounded to whole seconds.
QString LengthText(double seconds);
// The rate slider value (0..1) as the playback rate in percent: "50%" to "150%".
float RateOf(float sliderValue);
QString RateText(float rate);
// "20% left", "Centre" (0.45 to 0.55) or "100% right".
QString BalanceText(float balance);

}  // namespace player
