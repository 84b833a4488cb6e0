/*
 * Checks the tip window: how it reads TIPOFDAY.TXT, which tip it picks, and when it appears at
 * all. A case writes the file, the stored setting and the scripted random numbers first and shows
 * the window afterwards, because all of these are used during loading. TipIndex counts from 1
 * while TipList is a list from 0. Unloading or resetting the window is what makes the next show
 * read everything again; showing a window that is already open changes nothing.
 */
#include "menubar/Dovivur.h"
#include "platform/SettingsStore.h"
#include "shell/Settings.h"
#include "shell/frmTip.h"
#include "ShellWindowsFixture.h"
#include "support/SpecialFiles.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using namespace shell;
using namespace shell_windows_test;
using testing_support::fakes;

namespace {

class Tips : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShellWindows(); }
  // Fetching the form does not load it, so a case can ask isLoaded() of a window that was kept
  // away.
  frmTip& tip() { return platform::form<frmTip>(); }
  // The ASSERT leaves this helper alone when it fails; the calling test runs on, marked as failed.
  void setSetting(const QString& value) {
    ASSERT_TRUE(platform::SettingsStore::save(TipSettingsApp(), kTipSettingsSection, kTipSettingsKey, value));
  }
};

}  // namespace

TEST_F(Tips, ThreeLineFileShowsEachTipWithRepeats) {
  writeProgramFile("TIPOFDAY.TXT", "First tip\r\nSecond tip\r\nThird tip\r\n");
  // r picks tip int(r * 3) + 1: the first pick at load, then one per click of "&Next".
  fakes().random->values = {0.5, 0.0, 0.999, 0.34, 0.66, 0.65};
  window(Win::frmTip).show();
  frmTip& t = tip();
  ASSERT_TRUE(t.isVisible());
  EXPECT_EQ(t.TipList, QStringList({"First tip", "Second tip", "Third tip"}));
  EXPECT_EQ(t.TipIndex, 2);
  EXPECT_EQ(t.lblTipText->text(), "Second tip");

  // The last three picks are the same tip: a repeat is allowed and no new number is drawn to avoid
  // it.
  const std::pair<int, const char*> next[] = {
      {1, "First tip"}, {3, "Third tip"}, {2, "Second tip"}, {2, "Second tip"}, {2, "Second tip"}};
  for (auto [index, text] : next) {
    t.cmdNextTip->click();
    EXPECT_EQ(t.TipIndex, index);
    EXPECT_EQ(t.lblTipText->text(), text);
  }
}

TEST_F(Tips, EmptyLineIsATipOfItsOwn) {
  // The last line has no line end and is still a tip.
  writeProgramFile("TIPOFDAY.TXT", "One\r\n\r\nThree");
  // 0.5 picks int(0.5 * 3) + 1 = 2, the empty line, so the label has to go from "One" to blank.
  fakes().random->values = {0.0, 0.5};
  window(Win::frmTip).show();
  EXPECT_EQ(tip().TipList, QStringList({"One", "", "Three"}));
  EXPECT_EQ(tip().lblTipText->text(), "One");
  tip().cmdNextTip->click();
  EXPECT_EQ(tip().TipIndex, 2);
  EXPECT_EQ(tip().lblTipText->text(), "");
}

TEST_F(Tips, MissingOrEmptyFileShowsNoTipAndNextChangesNothing) {
  struct Case {
    const char* what;
    bool missing;
    QString shown;
  };
  QString message = MissingTipsText();
  EXPECT_EQ(message,
            "That the TIPOFDAY.TXT file was not found? \r\n\r\nCreate a text file named TIPOFDAY.TXT using NotePad "
            "with 1 tip per line. Then place it in the same directory as the application. ");
  // replace() changes message in place, so it has to come after the comparison above. The label
  // shows plain "\n" where the text has "\r\n".
  const Case cases[] = {{"missing", true, message.replace("\r\n", "\n")}, {"empty", false, ""}};
  for (const Case& c : cases) {
    if (c.missing) noProgramFile("TIPOFDAY.TXT");
    else writeProgramFile("TIPOFDAY.TXT", "");
    window(Win::frmTip).show();
    ASSERT_TRUE(tip().isVisible()) << c.what;
    EXPECT_TRUE(tip().TipList.isEmpty()) << c.what;
    EXPECT_EQ(tip().lblTipText->text(), c.shown) << c.what;
    tip().cmdNextTip->click();
    EXPECT_EQ(tip().lblTipText->text(), c.shown) << c.what;
    // With no tips the pick is int(r * 0) + 1 = 1 whatever r is, an index with no entry behind it.
    EXPECT_EQ(tip().TipIndex, 1) << c.what;
    platform::Forms::reset();
    // Clears a folder of that name if one stands there, since the next pass could not write a file
    // at its path.
    QDir(testing_support::inProgramFolder("TIPOFDAY.TXT")).removeRecursively();
  }
}

TEST_F(Tips, LoadTipsRefusesAnEmptyPathAndAMissingFile) {
  writeProgramFile("TIPOFDAY.TXT", "A\r\n");
  window(Win::frmTip).show();
  // The list has to hold something first; otherwise its being empty at the end would prove
  // nothing.
  ASSERT_EQ(tip().TipList.size(), 1);
  EXPECT_FALSE(tip().LoadTips(""));
  EXPECT_FALSE(tip().LoadTips(testing_support::inProgramFolder("none.txt")));
  // Nothing of an earlier read stays behind for "&Next" to show.
  EXPECT_TRUE(tip().TipList.isEmpty());
}

TEST_F(Tips, ATipsFileThatIsAFifoOrADeviceCountsAsMissing) {
  const QString path = testing_support::inProgramFolder("TIPOFDAY.TXT");
  // Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero has no end, so
  // a reader that took either for a file would hang here instead of failing.
  for (const auto kind : testing_support::kSpecialFiles) {
    ASSERT_TRUE(testing_support::makeSpecialFile(path, kind));
    EXPECT_FALSE(tip().LoadTips(path)) << int(kind);
  }
  // Removes the link itself, not the device it points to.
  QFile::remove(path);
}

TEST_F(Tips, AFileOfTwoMillionLinesGivesTwoMillionTips) {
  // Every line end kind, in one pass over the text.
  QByteArray text;
  text.reserve(2'000'000 * 4);
  const char* ends[] = {"\r\n", "\n", "\r"};
  // The ends take turns, and the 't' before each keeps a lone "\r" from joining a following "\n".
  // The last line, i = 1999999, has i % 3 = 1 and ends in "\n"; that end must not add an empty
  // tip.
  for (int i = 0; i < 2'000'000; ++i) text.append('t').append(ends[i % 3]);
  writeProgramFile("TIPOFDAY.TXT", text);
  ASSERT_TRUE(tip().LoadTips(testing_support::inProgramFolder("TIPOFDAY.TXT")));
  EXPECT_EQ(tip().TipList.size(), 2'000'000);
  EXPECT_EQ(tip().TipList.last(), "t");
}

TEST_F(Tips, SettingDecidesWhetherTheWindowAppears) {
  // Kept under the name of the executable that runs, this test program's here.
  EXPECT_EQ(TipSettingsApp(), "shell_tests");
  // A missing value shows the window, and so does a text that is no number. Otherwise the number
  // counts, with spaces ignored: "0.0" is zero, while "0.5" is not cut down to 0.
  const std::pair<const char*, bool> cases[] = {
      {nullptr, true}, {"1", true}, {"-1", true}, {"7", true}, {"0", false}, {" 0 ", false}, {"0.0", false},
      {"0.5", true}, {"yes", true}};
  for (auto [stored, shows] : cases) {
    const QString label = stored ? stored : "<missing>";
    if (stored) setSetting(stored);
    else platform::SettingsStore::remove(TipSettingsApp(), kTipSettingsSection, kTipSettingsKey);
    window(Win::frmTip).show();
    EXPECT_EQ(tip().isVisible(), shows) << label.toStdString();
    // A window that is kept away must not stay loaded out of sight either, as the next show would
    // then not load it afresh.
    EXPECT_EQ(tip().isLoaded(), shows) << label.toStdString();
    platform::Forms::reset();
  }
}

TEST_F(Tips, SettingZeroKeepsTheWindowAwayAtStartupAndFromTheHelpMenu) {
  // Stored before the main window loads, because loading is what would bring up the tip window.
  setSetting("0");
  Main& main = platform::form<Main>();
  main.load();
  EXPECT_TRUE(main.isVisible());
  EXPECT_FALSE(tip().isLoaded());
  ASSERT_NE(main.oBar1, nullptr);
  EXPECT_EQ(main.oBar1->Pagecount(), 3);  // the start-up went on to fill the side bar

  // The menu entry obeys the same setting as the start-up, so the user's own request shows nothing
  // either.
  main.menuEntry("MNUTIP")->trigger();
  EXPECT_FALSE(tip().isLoaded());
  EXPECT_TRUE(main.isVisible());
}

TEST_F(Tips, StoredPresetIsPaintedOverTheDefault) {
  writeProgramFile("TIPOFDAY.TXT", "A\r\n");
  struct Case {
    const char* stored;
    QColor top;
  };
  // The stored text must match exactly: "015" is 15 as a number but is painted like the empty
  // default.
  const Case cases[] = {{"15", QColor(255, 0, 0)}, {"", QColor(0, 0, 0)}, {"015", QColor(0, 0, 0)}};
  for (const Case& c : cases) {
    WriteIni(IniPath(), "TipFormGradientSettings", "Gradient", c.stored);
    window(Win::frmTip).show();
    EXPECT_EQ(pixel(tip().canvas(), 5, 1), c.top) << c.stored;
    platform::Forms::reset();
  }
}

TEST_F(Tips, ShowingAgainWhileOpenKeepsTheTip) {
  writeProgramFile("TIPOFDAY.TXT", "A\r\nB\r\nC\r\n");
  // 0.9 picks int(2.7) + 1 = 3, "C". A second draw would take 0.1 and show "A", so both the text
  // and the number left over reveal it.
  fakes().random->values = {0.9, 0.1};
  window(Win::frmTip).show();
  EXPECT_EQ(tip().lblTipText->text(), "C");
  window(Win::frmTip).show();
  EXPECT_EQ(tip().lblTipText->text(), "C");
  EXPECT_EQ(fakes().random->values.size(), 1u);  // no new draw
}

TEST_F(Tips, OkClosesWithoutTouchingTheMainWindowAndTheNextShowReadsAfresh) {
  writeProgramFile("TIPOFDAY.TXT", "Old one\r\nOld two\r\n");
  Main& main = startedMain();
  // Hidden on purpose: closing the tip window must not bring the main window up.
  main.hide();
  window(Win::frmTip).show();
  EXPECT_TRUE(tip().chkLoadTipsAtStartup->isChecked());
  EXPECT_FALSE(tip().chkLoadTipsAtStartup->isEnabled());
  tip().cmdOK->click();
  EXPECT_FALSE(tip().isLoaded());
  EXPECT_FALSE(main.isVisible());

  // Written while the window is unloaded. One tip needs no scripted number, as int(r * 1) + 1 is 1
  // for each r below 1.
  writeProgramFile("TIPOFDAY.TXT", "New\r\n");
  window(Win::frmTip).show();
  EXPECT_EQ(tip().TipList, QStringList({"New"}));
  EXPECT_EQ(tip().lblTipText->text(), "New");
  tip().widget()->close();  // the close box
  EXPECT_FALSE(tip().isLoaded());
  EXPECT_FALSE(main.isVisible());
}

TEST_F(Tips, ShippedTipsFileHoldsADozenTips) {
  QFile shipped(DOVOZAD_SOURCE_DIR "/data/files/TIPOFDAY.TXT");
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
  writeProgramFile("TIPOFDAY.TXT", shipped.readAll());
  window(Win::frmTip).show();
  EXPECT_GE(tip().TipList.size(), 12);
  // A blank line in the file would count as a tip and show an empty window.
  for (const QString& t : tip().TipList) EXPECT_FALSE(t.trimmed().isEmpty());
}
