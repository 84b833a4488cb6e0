#pragma once
// The ripper's texts: the line of the track list and the names of the wave files.
#include <QLocale>
#include <QString>

#include <cstdint>

namespace tools::ripper {

// "m,s": whole minutes, a comma and the whole seconds of the minute, without leading
// zeros (3 minutes 5 seconds give "3,5").
QString MinutesCommaSeconds(std::int32_t ms);

// A text read as a number the way the locale reads one: the comma is the decimal
// separator where the locale says so, and otherwise separates digit groups.
double ReadAsLocaleNumber(const QString& text, const QLocale& locale);

// A number with at least minDigits digits before the locale's decimal separator and
// exactly decimals after it, rounded half to even, without digit grouping.
QString FormatFixed(double value, int minDigits, int decimals, const QLocale& locale);

// "Track 07    03,45    345  KB": the number, then the length read as a number and
// formatted with two decimals, then a hundred times that.
QString TrackLine(int track, std::int32_t ms, const QLocale& locale = QLocale());

// The folder, a "/" unless it already ends in one, the prefix, the track number and
// ".wav". Nothing of what the user typed is changed.
QString WaveFileName(const QString& folder, const QString& prefix, int track);

}  // namespace tools::ripper
