#pragma once
// The accumulated use time kept in "usage.dat": one date-time literal between "#" signs,
// a duration counted in days from 30 December 1899, to the second.
#include <QString>
#include <optional>

namespace shell {

// The literal for a total of seconds: #hh:mm:ss# under one day, else
// #yyyy-mm-dd hh:mm:ss#, or #yyyy-mm-dd# when the time of day is 0.
QString FormatUsage(qint64 totalSeconds);

// The total of the first literal of the file's text; nullopt when it is not one of the
// written forms or is negative or out of range.
std::optional<qint64> ParseUsage(const QString& text);

// hh:mm:ss of the time-of-day part of a total (whole days are not shown).
QString UsageClock(qint64 totalSeconds);

// The file's path in the program's folder.
QString UsagePath();

// The total stored in the file; 0 when it is missing or unreadable.
qint64 ReadUsageTotal();

// Replaces the file with the total; false when it could not be written.
bool WriteUsageTotal(qint64 totalSeconds);

}  // namespace shell
