/*
 * Checks how a total of seconds is turned into the text of the usage file and read back, including
 * bad input.
 */
#include "shell/Usage.h"
#include "support/FakeServices.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace shell;

// Days count from 1899-12-30 as day 0. 26 hours are 93600 seconds, so day 1 and 02:00:00. Day 0 is
// written without a date and midnight of a later day without a time.
TEST(Usage, WrittenForms) {
  const std::pair<qint64, const char*> cases[] = {
      {0, "#00:00:00#"},
      {3723, "#01:02:03#"},
      {86399, "#23:59:59#"},
      {26 * 3600, "#1899-12-31 02:00:00#"},
      {48 * 3600, "#1900-01-01#"},
      {50 * 3600, "#1900-01-01 02:00:00#"},
      {-5, "#00:00:00#"},
  };
  for (auto [total, text] : cases) {
    EXPECT_EQ(FormatUsage(total), text) << total;
    // A negative total is written as zero, so it reads back as 0; the -1 marks a text that failed
    // to parse.
    EXPECT_EQ(ParseUsage(FormatUsage(total)).value_or(-1), std::max<qint64>(total, 0)) << text;
  }
}

TEST(Usage, ReadsEveryFormAndRejectsTheRest) {
  const std::pair<const char*, std::optional<qint64>> cases[] = {
      {"#01:02:03#\r\n", 3723},
      {"#1899-12-31 00:00:01#", 86401},
      {"#1900-01-01#", 2 * 86400},
      {"# 00:05:07 #", 307},
      {"garbage", std::nullopt},
      {"", std::nullopt},
      {"##", std::nullopt},
      {"#25:00:00#", std::nullopt},
      {"#1899-12-29#", std::nullopt},  // before day 0: a negative total
      {"#1900-02-30#", std::nullopt},
  };
  for (auto [text, total] : cases) EXPECT_EQ(ParseUsage(text), total) << text;
}

TEST(Usage, ClockShowsTimeOfDayOnly) {
  EXPECT_EQ(UsageClock(26 * 3600), "02:00:00");
  EXPECT_EQ(UsageClock(86401), "00:00:01");
}

// A missing file and one that cannot be parsed both read as 0.
TEST(Usage, FileRoundTripAndBadFiles) {
  EXPECT_EQ(ReadUsageTotal(), 0);  // no file
  ASSERT_TRUE(WriteUsageTotal(50 * 3600));
  QFile f(UsagePath());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "#1900-01-01 02:00:00#\r\n");
  f.close();
  EXPECT_EQ(ReadUsageTotal(), 50 * 3600);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("not a date\r\n");
  f.close();
  EXPECT_EQ(ReadUsageTotal(), 0);
}
