// The clock tick: clock and date texts, the snooze, the alarm list, the volume thumb and
// the alarm list file.
#include "TagFixture.h"
#include "player/Clock.h"
#include "support/SpecialFiles.h"

#include <QLocale>

using player::Redaze;

namespace player_testing {
namespace {

class ClockTest : public TagTest {
 protected:
  static void setWall(const QDateTime& t) { testing_support::fakes().clock->setWall(t); }
  // Sets the wall clock a second before t and ticks until the minute step of t has run,
  // stopping right after it.
  static void runTo(const QDateTime& t) {
    setWall(t.addMSecs(-1000));
    const int steps = face().ddCalls[3];
    for (int i = 0; i < 10 && face().ddCalls[3] == steps; ++i) advance(Redaze::kClockTickMs);
    ASSERT_EQ(face().ddCalls[3], steps + 1);
  }
  static QDateTime at(int day, int h, int m) { return QDateTime(QDate(2026, 3, day), QTime(h, m)); }
  // The window loaded on a given day with the alarm list and the settings for alarms.
  static Redaze& alarmsOn(int day, const QStringList& lines) {
    QByteArray file;
    for (const QString& l : lines) file += l.toUtf8() + "\r\n";
    makeFile("autolist.txt", file);
    setWall(at(day, 7, 0));
    Redaze& r = ready();
    r.cfg.Auto = 1;
    r.cfg.SnoozeHide = 1;
    r.cfg.Snooze = 0;
    return r;
  }
};

// 9 March 2026 is a Monday.
struct AlarmCase {
  const char* name;
  const char* line;
  int day;
  bool hides;
};

class AlarmScan : public ClockTest, public ::testing::WithParamInterface<AlarmCase> {};

TEST_P(AlarmScan, TheEndTimeOnAMatchingDayHidesTheWindow) {
  const AlarmCase& c = GetParam();
  Redaze& r = alarmsOn(c.day, {c.line});
  runTo(at(c.day, 8, 0));
  EXPECT_EQ(r.isVisible(), !c.hides);
}

INSTANTIATE_TEST_SUITE_P(
    DayCodes, AlarmScan,
    ::testing::Values(AlarmCase{"EveryDaySaturday", "E 07:30 08:00", 14, true},
                      AlarmCase{"WeekdayOnSaturday", "D 07:30 08:00", 14, false},
                      AlarmCase{"WeekdayOnSunday", "D 07:30 08:00", 15, false},
                      AlarmCase{"WeekdayOnWednesday", "D 07:30 08:00", 11, true},
                      AlarmCase{"WeekendOnSunday", "N 07:30 08:00", 15, true},
                      AlarmCase{"WeekendOnMonday", "N 07:30 08:00", 9, false},
                      AlarmCase{"ThursdayOnThursday", "R 07:30 08:00", 12, true},
                      AlarmCase{"ThursdayOnFriday", "R 07:30 08:00", 13, false},
                      AlarmCase{"LowerCaseCode", "e 07:30 08:00", 14, false},
                      AlarmCase{"StartTimeOnly", "E 08:00 09:00", 14, false},
                      AlarmCase{"LineTooShort", "E 07:30 08:0", 14, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClockTest, TheAlarmComesBackEveryDayAndNeedsAuto) {
  Redaze& r = alarmsOn(14, {"E 07:30 08:00"});
  runTo(at(14, 8, 0));
  EXPECT_FALSE(r.isVisible());
  r.show();
  runTo(at(15, 8, 0));
  EXPECT_FALSE(r.isVisible());

  r.show();
  r.cfg.Auto = 0;
  r.cfg.Snooze = 1;
  r.cfg.SnoozeMode = 1;
  runTo(at(16, 8, 0));
  EXPECT_TRUE(r.isVisible());
  EXPECT_EQ(r.caption(5), "");
}

TEST_F(ClockTest, TimeModeShowsTheTimeAndHidesAtItEveryDay) {
  Redaze& r = alarmsOn(14, {});
  r.cfg.Snooze = 1;
  r.cfg.SnoozeMode = 1;
  r.cfg.SnoozeTime = "23:59";
  runTo(at(14, 10, 1));
  EXPECT_EQ(r.caption(5), "23:59");
  advance(1000);  // later ticks of the minute keep what the minute step wrote
  EXPECT_EQ(r.caption(5), "23:59");
  EXPECT_TRUE(r.isVisible());
  runTo(at(14, 23, 59));
  EXPECT_FALSE(r.isVisible());
  r.show();
  runTo(at(15, 23, 59));
  EXPECT_FALSE(r.isVisible());
  EXPECT_EQ(r.cfg.Snooze, 1);

  // The current time is written with two-digit hours, so "7:30" never matches.
  r.show();
  r.cfg.SnoozeTime = "7:30";
  runTo(at(16, 7, 30));
  EXPECT_TRUE(r.isVisible());
}

TEST_F(ClockTest, CountDownEndsBelowOneAndSwitchesTheSnoozeOff) {
  Redaze& r = alarmsOn(14, {});
  r.cfg.Snooze = 1;
  r.cfg.SnoozeMode = 0;
  player::SnoozeCount() = 2;
  runTo(at(14, 10, 1));
  EXPECT_EQ(r.caption(5), "01");
  EXPECT_TRUE(r.isVisible());
  runTo(at(14, 10, 2));
  EXPECT_EQ(r.caption(5), "00");
  EXPECT_FALSE(r.isVisible());
  EXPECT_EQ(r.cfg.Snooze, 0);
  advance(200);  // the snooze is off: its text goes
  EXPECT_EQ(r.caption(5), "");

  // From 0 the first step shows -01 and ends it.
  r.show();
  r.cfg.Snooze = 1;
  player::SnoozeCount() = 0;
  runTo(at(14, 10, 5));
  EXPECT_EQ(r.caption(5), "-01");
  EXPECT_FALSE(r.isVisible());
}

struct ClockCase {
  const char* name;
  int timeFmt;
  QTime time;
  QString expected;
};

class ClockText : public ClockTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockText, FollowsTheTimeFormat) {
  const ClockCase& c = GetParam();
  Redaze& r = ready();
  r.cfg.TimeFmt = c.timeFmt;
  runTo(QDateTime(QDate(2026, 3, 14), c.time));
  EXPECT_EQ(r.caption(3), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ClockText,
    ::testing::Values(ClockCase{"TwelveHourAfternoon", 0, QTime(14, 5), "02:05 " + QLocale::system().pmText()},
                      ClockCase{"TwelveHourAfterMidnight", 0, QTime(0, 30), "12:30 " + QLocale::system().amText()},
                      ClockCase{"TwentyFourHour", 1, QTime(14, 5), "14:05   "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClockTest, TheMinuteStepRunsOncePerMinute) {
  Redaze& r = ready();
  r.cfg.ScrollName = 1;
  runTo(at(14, 11, 0));
  EXPECT_EQ(face().ddCalls[3], 1);
  advance(58000);
  EXPECT_EQ(face().ddCalls[3], 1);
  advance(2000);
  EXPECT_EQ(face().ddCalls[3], 2);
  // The title scrolls at every tick.
  EXPECT_GE(face().ddCalls[6], 300);
}

TEST_F(ClockTest, MidnightWritesTheNewDate) {
  setWall(at(14, 23, 0));
  Redaze& r = ready();
  EXPECT_EQ(r.caption(7), "Sat");
  EXPECT_EQ(r.DowS, "S");
  runTo(at(15, 0, 0));
  EXPECT_EQ(r.caption(6), "Sun Mar  15, 2026");
  EXPECT_EQ(r.caption(7), "Sun");
  EXPECT_EQ(r.DowS, "U");

  setWall(QDateTime(QDate(1999, 1, 3), QTime(12, 0)));
  r.MakeDayStr();
  EXPECT_EQ(r.caption(6), "Sun Jan  3, 1999");
}

TEST_F(ClockTest, TheVolumeThumbFollowsTheWaveVolumeWithinATick) {
  Redaze& r = ready();
  media().waveOutSetVolume(0x40004000u);
  advance(200);
  EXPECT_FLOAT_EQ(r.face().sliderValue(2), 0x4000 / 65535.0f);
}

TEST_F(ClockTest, TheAlarmListLosesBlankLinesAndKeepsEntriesAsWritten) {
  makeFile("autolist.txt", "E 07:30 08:00  \r\n\r\n   \r\nD 09:00 10:00");
  Redaze& r = ready();
  EXPECT_EQ(r.AutoList.items(), QStringList({"E 07:30 08:00  ", "D 09:00 10:00"}));
  r.unload();
  EXPECT_EQ(readAll(testing_support::inProgramFolder("autolist.txt")), "E 07:30 08:00  \r\nD 09:00 10:00\r\n");
}

// Each line is decoded on its own and written back with the bytes it was read with.
TEST_F(ClockTest, TheAlarmListKeepsTheBytesOfEachLine) {
  makeFile("autolist.txt", "E 07:30 08:00 caf\xe9\rD 09:00 10:00 Zo\xc3\xab\nN 10:00 11:00");
  Redaze& r = ready();
  EXPECT_EQ(r.AutoList.items(), QStringList({QString::fromUtf8("E 07:30 08:00 caf\xc3\xa9"),
                                             QString::fromUtf8("D 09:00 10:00 Zo\xc3\xab"), "N 10:00 11:00"}));
  r.AutoList.setList(2, QString::fromUtf8("N 10:00 11:30 \xc3\xa9"));
  r.unload();
  EXPECT_EQ(readAll(testing_support::inProgramFolder("autolist.txt")),
            "E 07:30 08:00 caf\xe9\r\nD 09:00 10:00 Zo\xc3\xab\r\nN 10:00 11:30 \xc3\xa9\r\n");
}

TEST_F(ClockTest, AnAlarmListThatIsAFifoOrADeviceIsEmpty) {
  // Neither may hold the window's start: a FIFO nobody writes into, a link to /dev/zero.
  const QString path = testing_support::inProgramFolder("autolist.txt");
  for (const auto kind : testing_support::kSpecialFiles) {
    ASSERT_TRUE(testing_support::makeSpecialFile(path, kind));
    EXPECT_EQ(ready().AutoList.ListCount(), 0) << int(kind);
    platform::Forms::reset();
  }
  // Lone CR line ends part entries as the other line ends do.
  QFile::remove(path);
  makeFile("autolist.txt", "E 07:30 08:00\rD 09:00 10:00\r");
  EXPECT_EQ(ready().AutoList.items(), QStringList({"E 07:30 08:00", "D 09:00 10:00"}));
}

TEST_F(ClockTest, AMissingAlarmListIsEmptyAndCreatedAtUnload) {
  Redaze& r = ready();
  EXPECT_EQ(r.AutoList.ListCount(), 0);
  r.unload();
  const QString path = testing_support::inProgramFolder("autolist.txt");
  ASSERT_TRUE(QFileInfo::exists(path));
  EXPECT_EQ(readAll(path), "");
}

}  // namespace
}  // namespace player_testing
