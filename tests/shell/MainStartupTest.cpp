/*
 * Takes the main window through start, use and end against fake services. Input boxes answer from
 * a prepared list, pauses run on the fake clock, and the end of the program arrives as a
 * ProgramEnded exception. State passes from one start to the next in two files, the settings at
 * IniPath() and the use time at UsagePath(), which the tests write before load() and read back
 * afterwards. The signal test alone runs the real binary, in a folder of its own and in real time.
 */
#include "platform/Form.h"
#include "platform/ProgramFolder.h"
#include "shell/Main.h"
#include "shell/Settings.h"
#include "shell/Splash.h"
#include "shell/Usage.h"
#include "shell/Waits.h"
#include "support/FakeServices.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

using namespace shell;
using testing_support::fakes;

namespace {

const QString kCompanyPrompt =
    QString::fromUtf8("Enter Your Company Please Or Anything Else You Want On The Second Line :\u00b7\u00de~ :");

QByteArray usageBytes() {
  QFile f(UsagePath());
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

}  // namespace

TEST(MainStartup, FirstStartAsksNameThenSecondLineAndShowsMain) {
  // The first answer is typed text; the nullopt stands for a cancelled box.
  fakes().inputBox->answers = {QString("Ann"), std::nullopt};
  const qint64 t0 = fakes().clock->monotonicMs();
  Main& main = platform::form<Main>();
  main.load();

  ASSERT_EQ(fakes().inputBox->calls.size(), 2u);
  EXPECT_EQ(fakes().inputBox->calls[0].prompt, "Enter Your Name Please:");
  EXPECT_EQ(fakes().inputBox->calls[1].prompt, kCompanyPrompt);
  EXPECT_EQ(fakes().inputBox->calls[0].initial, "");
  EXPECT_EQ(ReadIni(IniPath(), "Settings", "UserName", "?"), "Ann");
  EXPECT_EQ(ReadIni(IniPath(), "Settings", "Company", "?"), "");  // cancel stores empty

  // The splash's pauses add up to two and a half seconds, then it is gone.
  EXPECT_GE(fakes().clock->monotonicMs() - t0, 2500);
  EXPECT_LT(fakes().clock->monotonicMs() - t0, 2700);
  EXPECT_FALSE(platform::Forms::isLoaded<Splash>());
  EXPECT_TRUE(main.isVisible());
  EXPECT_TRUE(window(Win::frmTip).isVisible());
  EXPECT_EQ(main.widget()->windowTitle(), "Dovozad Standard 2.4.0");
  ASSERT_NE(fakes().tray->last, nullptr);
  EXPECT_TRUE(fakes().tray->last->visible);

  // The next start asks nothing.
  platform::Forms::reset();
  fakes().inputBox->calls.clear();
  // Company is now stored as an empty string, and that counts as answered: only a missing value or
  // "?" brings the question back.
  platform::form<Main>().load();
  EXPECT_TRUE(fakes().inputBox->calls.empty());
}

TEST(MainStartup, StoredQuestionMarkAsksAgain) {
  WriteIni(IniPath(), "Settings", "UserName", "?");
  WriteIni(IniPath(), "Settings", "Company", "Acme");
  platform::form<Main>().load();
  ASSERT_EQ(fakes().inputBox->calls.size(), 1u);
  EXPECT_EQ(fakes().inputBox->calls[0].prompt, "Enter Your Name Please:");
}

// The stored 86399 seconds plus a run of 307 make 86706, which is one day and 306 seconds. The
// total is therefore written with a date, as 1899-12-31 00:05:06.
TEST(MainStartup, UsageShownAndRunTimeAddedOnUnload) {
  ASSERT_TRUE(WriteUsageTotal(86399));
  Main& main = platform::form<Main>();
  main.load();
  EXPECT_EQ(main.lblUsage->text(), "23:59:59");
  const qint64 loaded = fakes().clock->monotonicMs();
  // A clock set back during the run changes nothing: the run is measured monotonically.
  fakes().clock->setWall(fakes().clock->now().addSecs(-3600));
  // Loading has already used some clock time since RunStart. Taking it off makes the whole run
  // exactly 5 minutes 7 seconds.
  fakes().clock->advance(5 * 60 * 1000 + 7 * 1000 - (loaded - main.RunStart));
  EXPECT_THROW(main.unload(), platform::ProgramEnded);
  EXPECT_EQ(usageBytes(), "#1899-12-31 00:05:06#\r\n");
}

// A total that cannot be parsed is shown as zero, and the next save replaces it with the length of
// this run alone, here 2 seconds.
TEST(MainStartup, UnreadableUsageCountsAsZero) {
  QFile f(UsagePath());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("#-1#\r\n");
  f.close();
  Main& main = platform::form<Main>();
  main.load();
  EXPECT_EQ(main.lblUsage->text(), "00:00:00");
  fakes().clock->advance(2000 - (fakes().clock->monotonicMs() - main.RunStart));
  EXPECT_THROW(main.unload(), platform::ProgramEnded);
  EXPECT_EQ(usageBytes(), "#00:00:02#\r\n");
}

// Both menu entries end the program without unloading the main window, so no use time is written.
// As the fake end only throws, the same window can serve for the second entry.
TEST(MainStartup, ExitEndsAtOnceWithoutSavingUseTime) {
  Main& main = platform::form<Main>();
  main.load();
  fakes().clock->advance(60000);
  for (const char* entry : {"fmexit", "mnuexit"}) {
    // Cleared on each pass, so that the second entry has to set it itself.
    fakes().programEnd->ended = false;
    ASSERT_NE(main.menuEntry(entry), nullptr);
    EXPECT_THROW(main.runEntry(entry), platform::ProgramEnded) << entry;
    EXPECT_TRUE(fakes().programEnd->ended);
    EXPECT_EQ(usageBytes(), "<none>");
    EXPECT_TRUE(main.isLoaded());
  }
}

// Reasons 1, 2, 4 and 5 leave the main window loaded. Reasons 0 and 3 unload the other windows too
// and save the use time before the end, unlike the exit entries.
TEST(MainStartup, CloseAllEndsOnlyForUserOrTaskManager) {
  Main& main = platform::form<Main>();
  main.load();
  for (int reason : {1, 2, 4, 5}) {
    CloseAll(reason);
    EXPECT_TRUE(main.isLoaded()) << reason;
  }
  for (int reason : {0, 3}) {
    window(Win::frmAboutbox).show();
    fakes().programEnd->ended = false;
    EXPECT_THROW(CloseAll(reason), platform::ProgramEnded);
    EXPECT_FALSE(window(Win::frmAboutbox).isLoaded()) << reason;
    EXPECT_NE(usageBytes(), "<none>");
    // Loads the main window again, so that the next reason has a running program to end.
    main.load();
  }
}

// A pause may overrun by less than 20 ms. A zero or negative length returns without a single pump,
// and DoEventsTimes() likewise treats 0 and negative counts as nothing to do.
TEST(Waits, PauseSecondsPumpsOnTheMonotonicClock) {
  const std::pair<float, qint64> cases[] = {{0.2f, 200}, {1.0f, 1000}, {0.0f, 0}, {-1.0f, 0}};
  for (auto [seconds, atLeast] : cases) {
    const qint64 t0 = fakes().clock->monotonicMs();
    const int pumps = fakes().pump->pumps;
    PauseSeconds(seconds);
    const qint64 elapsed = fakes().clock->monotonicMs() - t0;
    EXPECT_GE(elapsed, atLeast) << seconds;
    EXPECT_LT(elapsed, atLeast + 20) << seconds;
    if (atLeast == 0) {
      EXPECT_EQ(fakes().pump->pumps, pumps) << seconds;
    }
  }
  const int pumps = fakes().pump->pumps;
  DoEventsTimes(50);
  DoEventsTimes(0);
  DoEventsTimes(-3);
  EXPECT_EQ(fakes().pump->pumps - pumps, 50);
}

// A program folder that cannot be written: the settings and use time beside the program
// are read from there, and the first write copies them into the data folder.
TEST(MainStartup, FilesBesideAReadOnlyProgramAreReadUntilCopied) {
  QTemporaryDir beside;
  ASSERT_TRUE(beside.isValid());
  // A failed ASSERT returns from the test early; the destructor still puts the executable folder
  // back, and does so before the temporary folder is deleted.
  struct Restore {
    ~Restore() { platform::setExecutableFolder(QString()); }
  } restore;
  platform::setExecutableFolder(beside.path());
  const QByteArray ini = "; owner\r\n[Settings]\r\nUserName=Zo\xc3\xab\r\nCompany=Acme\r\n";
  for (auto [name, bytes] : {std::pair<const char*, QByteArray>{"dovozad.INI", ini}, {"usage.dat", "#02:00:00#\r\n"}}) {
    QFile f(beside.path() + '/' + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  Main& main = platform::form<Main>();
  main.load();
  EXPECT_TRUE(fakes().inputBox->calls.empty());
  EXPECT_EQ(main.lblUsage->text(), "02:00:00");

  WriteIni(IniPath(), "MainFormGradientSettings", "Gradient", "4");
  QFile copy(IniPath());
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  // The copy keeps the comment line and the UTF-8 name byte for byte, with the new section added
  // at the end.
  EXPECT_EQ(copy.readAll(), ini + "[MainFormGradientSettings]\r\nGradient=4\r\n");
  // Brings the run to 3 seconds since RunStart, so 02:00:00 becomes 02:00:03 in the data folder,
  // while the file beside the program keeps its old total.
  fakes().clock->advance(3000 - (fakes().clock->monotonicMs() - main.RunStart));
  EXPECT_THROW(main.unload(), platform::ProgramEnded);
  EXPECT_EQ(usageBytes(), "#02:00:03#\r\n");
  QFile untouched(beside.path() + "/usage.dat");
  ASSERT_TRUE(untouched.open(QIODevice::ReadOnly));
  EXPECT_EQ(untouched.readAll(), "#02:00:00#\r\n");
}

// The real program on a signal: the same orderly end as closing the main window.
TEST(MainStartup, SignalsEndTheProgramInOrder) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  QFile ini(home.path() + "/dovozad.INI");
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[Settings]\r\nUserName=Ann\r\nCompany=Acme\r\n");
  ini.close();
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    // Written anew for each signal, so that the total starts from one hour and not from what the
    // previous run saved.
    QFile usage(home.path() + "/usage.dat");
    ASSERT_TRUE(usage.open(QIODevice::WriteOnly));
    usage.write("#01:00:00#\r\n");
    usage.close();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child process shares nothing with the fakes: its files are directed to the temporary
    // folder, and the offscreen platform lets it run without a display.
    env.insert("DOVOZAD_HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.path() + "/config");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(DOVOZAD_BIN_DIR "/ravidi", {});
    ASSERT_TRUE(p.waitForStarted());
    // Part-way through the splash and after it: both end in order.
    QThread::msleep(sig == SIGINT ? 600 : 3200);
    ::kill(static_cast<pid_t>(p.processId()), sig);
    ASSERT_TRUE(p.waitForFinished(20000)) << sig;
    // A process killed by the default action of a signal would be reported as CrashExit, so
    // NormalExit shows that the signal was handled.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << sig;
    ASSERT_TRUE(usage.open(QIODevice::ReadOnly));
    const auto total = ParseUsage(QString::fromLatin1(usage.readAll()));
    usage.close();
    ASSERT_TRUE(total.has_value()) << sig;
    // One hour is 3600 seconds. The real run adds a few seconds that cannot be known exactly,
    // hence a range of a minute.
    EXPECT_GE(*total, 3600) << sig;
    EXPECT_LT(*total, 3600 + 60) << sig;
  }
}

// A plain start reads the owner lines and preset of files in any of these forms and
// leaves their bytes as they were (the preset's write-back changes nothing).
TEST(MainStartup, AStartKeepsTheSettingsFilesBytes) {
  // The first file mixes encodings: the name is UTF-8, while the company and the comment hold
  // single-byte characters, so each value has to be decoded by itself. The second file ends its
  // lines with a bare carriage return.
  const QByteArray files[] = {
      "; Caf\xe9 comment\r\n[Settings]\r\nUserName=Zo\xc3\xab\r\nCompany=M\xfcller\r\n"
      "[MainFormGradientSettings]\r\nGradient=5\r\n",
      "[Settings]\rUserName=Zo\xc3\xab\rCompany=M\xfcller\r[MainFormGradientSettings]\rGradient=5\r",
  };
  for (const QByteArray& bytes : files) {
    {
      // The inner block closes the file, which flushes the bytes to disk before the main window
      // reads them.
      QFile f(IniPath());
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(bytes);
    }
    platform::form<Main>().load();
    EXPECT_TRUE(fakes().inputBox->calls.empty());
    EXPECT_EQ(ReadIni(IniPath(), "Settings", "UserName", "?"), QString::fromUtf8("Zo\xc3\xab"));
    EXPECT_EQ(ReadIni(IniPath(), "Settings", "Company", "?"), QString::fromUtf8("M\xc3\xbcller"));
    EXPECT_EQ(ReadIni(IniPath(), "MainFormGradientSettings", "Gradient", ""), "5");
    QFile f(IniPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
    platform::Forms::reset();
  }
}
