// The player's clock tick: the scrolling title, the clock and date texts, the snooze,
// the alarm list and the volume thumb.
#include "player/Clock.h"

#include "platform/Numeric.h"
#include "platform/Services.h"
#include "player/Redaze.h"
#include "player/modCommon.h"

#include <QLocale>

namespace player {

std::int16_t& SnoozeCount() {
  static std::int16_t count = 0;
  return count;
}

namespace {

// True when an alarm line's day code (its first character) stands for today.
bool dayMatches(QChar code, const QString& dows) {
  if (code == 'E') return true;
  if (code == 'D') return dows.size() == 1 && QString("MTWRF").contains(dows[0]);
  if (code == 'N') return dows == "U" || dows == "S";
  return dows.size() == 1 && code == dows[0];
}

// The clock text: 12-hour with the system's AM or PM designator, or 24-hour.
QString clockText(const QTime& t, bool twelveHour) {
  if (!twelveHour) return t.toString("HH:mm") + "   ";
  const int h12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
  const QLocale locale = QLocale::system();
  return QString("%1:%2 %3")
      .arg(h12, 2, 10, QChar('0'))
      .arg(t.minute(), 2, 10, QChar('0'))
      .arg(t.hour() < 12 ? locale.amText() : locale.pmText());
}

}  // namespace

void Redaze::Timer2_Timer() {
  if (cfg.ScrollName == 1) SetDD(6, SongName);

  const QDateTime now = platform::services().clock->now();
  const QString minute = now.toString("yyyy-MM-dd HH:mm");
  // The first tick within second 00 of a minute runs the minute step, once.
  if (now.time().second() == 0 && minute != lastMinuteStep_) {
    lastMinuteStep_ = minute;
    minuteStep(now);
  } else if (cfg.Auto != 1 || cfg.Snooze != 1) {
    setCaption(5, {});
  }

  const float level = GetVolume();
  if (level != face_->sliderValue(2)) SetSlider(2, level);
}

void Redaze::minuteStep(const QDateTime& now) {
  setCaption(3, clockText(now.time(), cfg.TimeFmt == 0));
  SetDD(3, 0);
  if (now.time().hour() == 0 && now.time().minute() == 0) MakeDayStr();
  if (cfg.Auto != 1) return;
  const QString hhmm = now.toString("HH:mm");
  if (cfg.Snooze == 1) snoozeStep(hhmm);
  alarmScan(hhmm);
}

void Redaze::snoozeStep(const QString& hhmm) {
  if (cfg.SnoozeMode == 0) {
    std::int16_t& count = SnoozeCount();
    count = platform::wrap16(count - 1);
    const QString digits = QString("%1").arg(std::abs(static_cast<int>(count)), 2, 10, QChar('0'));
    setCaption(5, count < 0 ? '-' + digits : digits);
    if (count < 1) {
      endAction();
      cfg.Snooze = 0;
    }
    return;
  }
  setCaption(5, cfg.SnoozeTime);
  if (hhmm == cfg.SnoozeTime) endAction();
}

void Redaze::alarmScan(const QString& hhmm) {
  // The start time (positions 3 to 7) is matched by nothing; only the end time acts.
  for (const QString& line : AutoList.items()) {
    if (line.isEmpty() || !dayMatches(line[0], DowS)) continue;
    if (line.size() >= 13 && line.mid(8, 5) == hhmm) endAction();
  }
}

void Redaze::endAction() {
  if (cfg.SnoozeHide == 1) hide();
}

}  // namespace player
