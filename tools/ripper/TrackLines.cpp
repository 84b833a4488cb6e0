/*
 * Turns a track's number and length into a list line, and a folder, prefix and number into a file
 * path. TrackLine chains the other helpers: milliseconds become "m,s" text, the text is read back
 * as a number, and that number is formatted twice.
 */
#include "tools/ripper/TrackLines.h"

#include "platform/Numeric.h"

#include <cmath>

namespace tools::ripper {

QString MinutesCommaSeconds(std::int32_t ms) {
  // Integer division drops the rest of a second: 225999 ms gives "3,45".
  return QStringLiteral("%1,%2").arg(ms / 60000).arg(ms / 1000 % 60);
}

double ReadAsLocaleNumber(const QString& text, const QLocale& locale) {
  QString t = text;
  // "3,45" becomes 3.45 where the comma is the decimal separator and 345 elsewhere.
  if (locale.decimalPoint() == QLatin1String(","))
    t.replace(QLatin1Char(','), QLatin1Char('.'));
  else
    t.remove(QLatin1Char(','));
  bool ok = false;
  const double v = t.toDouble(&ok);
  // Text that is not a number counts as 0.
  return ok ? v : 0;
}

QString FormatFixed(double value, int minDigits, int decimals, const QLocale& locale) {
  const long long scale = static_cast<long long>(std::pow(10, decimals));
  // Rounds once on the scaled integer, then splits it: 3.45 with two decimals becomes 345, hence
  // "3" padded to "03", and "45".
  const long long scaled = platform::roundHalfEven(value * double(scale));
  QString out = QString::number(scaled / scale).rightJustified(minDigits, QLatin1Char('0'));
  if (decimals > 0)
    out += locale.decimalPoint() + QString::number(scaled % scale).rightJustified(decimals, QLatin1Char('0'));
  return out;
}

QString TrackLine(int track, std::int32_t ms, const QLocale& locale) {
  const double l = ReadAsLocaleNumber(MinutesCommaSeconds(ms), locale);
  return QStringLiteral("Track ") + QString::number(track).rightJustified(2, QLatin1Char('0')) +
         QStringLiteral("    ") + FormatFixed(l, 2, 2, locale) + QStringLiteral("    ") +
         FormatFixed(100 * l, 2, 0, locale) + QStringLiteral("  KB");
}

QString WaveFileName(const QString& folder, const QString& prefix, int track) {
  const QString sep = folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
  return folder + sep + prefix + QString::number(track) + QStringLiteral(".wav");
}

}  // namespace tools::ripper
