/*
 * Turns a total of seconds into a date-time literal and back, and keeps it in a file. FormatUsage
 * and ParseUsage are inverses for totals in range; reading falls back to 0 when the file or its
 * text is unusable.
 */
#include "shell/Usage.h"

#include "platform/ProgramFolder.h"
#include "platform/Text.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>

namespace shell {

namespace {
const QDate kDayZero(1899, 12, 30);
constexpr qint64 kDay = 86400;
// The last day a date literal can name.
const qint64 kMaxDays = kDayZero.daysTo(QDate(9999, 12, 31));

// Expects less than one day, which keeps the hours at two digits: 3725 gives 01:02:05.
QString clockOf(qint64 secondsOfDay) {
  return QString("%1:%2:%3")
      .arg(secondsOfDay / 3600, 2, 10, QChar('0'))
      .arg(secondsOfDay / 60 % 60, 2, 10, QChar('0'))
      .arg(secondsOfDay % 60, 2, 10, QChar('0'));
}
}  // namespace

QString FormatUsage(qint64 total) {
  if (total < 0) total = 0;
  // Caps the total at the last second of the year 9999, the largest value ParseUsage accepts.
  total = std::min(total, kMaxDays * kDay + kDay - 1);
  const qint64 days = total / kDay;
  const qint64 rest = total % kDay;
  if (days == 0) return '#' + clockOf(rest) + '#';
  // 90061 seconds are one day and 3661 seconds, written as #1899-12-31 01:01:01#.
  QString text = kDayZero.addDays(days).toString("yyyy-MM-dd");
  if (rest != 0) text += ' ' + clockOf(rest);
  return '#' + text + '#';
}

std::optional<qint64> ParseUsage(const QString& text) {
  static const QRegularExpression literal(
      R"(^\s*#\s*(?:(\d{1,4})-(\d{1,2})-(\d{1,2}))?\s*(?:(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*#)");
  const auto m = literal.match(text);
  // Date and time are both optional in the pattern, so "##" matches it and is rejected here.
  if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(4).isEmpty())) return std::nullopt;
  qint64 days = 0;
  if (!m.captured(1).isEmpty()) {
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid()) return std::nullopt;
    days = kDayZero.daysTo(date);
    if (days < 0 || days > kMaxDays) return std::nullopt;
  }
  qint64 seconds = 0;
  if (!m.captured(4).isEmpty()) {
    // Without a seconds part the capture is empty and toInt() gives 0, so 12:30 counts as 45000
    // seconds.
    const int h = m.captured(4).toInt(), mi = m.captured(5).toInt(), s = m.captured(6).toInt();
    if (h > 23 || mi > 59 || s > 59) return std::nullopt;
    seconds = h * 3600 + mi * 60 + s;
  }
  return days * kDay + seconds;
}

// Whole days drop out: 90000 seconds show as 01:00:00.
QString UsageClock(qint64 total) { return clockOf((total < 0 ? 0 : total) % kDay); }

QString UsagePath() { return platform::joinPath(platform::programFolder(), "usage.dat"); }

qint64 ReadUsageTotal() {
  const auto text = platform::readTextFile(platform::readableCopy(UsagePath()));
  if (!text) return 0;
  return ParseUsage(*text).value_or(0);
}

bool WriteUsageTotal(qint64 total) {
  return platform::writeFileAtomically(UsagePath(), (FormatUsage(total) + "\r\n").toUtf8());
}

}  // namespace shell
