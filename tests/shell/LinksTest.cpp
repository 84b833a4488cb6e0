/*
 * Clicks the links window's own buttons and compares the list, the launched addresses and the
 * visible windows with what is expected. Most of the tests prepare Links.TXT in the program folder
 * first, click cmdFill and read the list back through entries(). SetUp() registers the shell
 * windows before links() asks for one by its Win value. The fake launcher and message box record
 * calls, so no browser or dialog opens.
 */
#include "shell/Links.h"
#include "ShellWindowsFixture.h"
#include "support/SpecialFiles.h"

#include <QListWidget>
#include <QPushButton>

using namespace shell;
using namespace shell_windows_test;
using testing_support::fakes;

namespace {

class WebLinks : public ::testing::Test {
 protected:
  void SetUp() override { RegisterShellWindows(); }
  // Shows the window on each call. After a Forms::reset() the next call, even one made through
  // entries(), therefore opens a new window.
  Links& links() {
    window(Win::Links).show();
    return platform::form<Links>();
  }
  QStringList entries() {
    QStringList out;
    for (int i = 0; i < links().lstPeople->count(); ++i) out << links().lstPeople->item(i)->text();
    return out;
  }
};

}  // namespace

// Filling twice must give the same lines as filling once, so a second click replaces the list
// instead of adding to it.
TEST_F(WebLinks, FillShowsTheFileLinesOnceEachTime) {
  struct Case {
    const char* what;
    QByteArray file;
    QStringList lines;
  };
  const Case cases[] = {
      {"line ends", "One\r\nTwo\r\n", {"One", "Two"}},
      {"no line end at the end", "One\r\nTwo", {"One", "Two"}},
      {"empty line", "One\r\n\r\nThree\r\n", {"One", "", "Three"}},
      {"Linux line ends", "One\nTwo\n", {"One", "Two"}},
      {"Windows-1252", "Caf\xe9\r\n", {QString::fromUtf8("Caf\u00e9")}},
      {"empty file", "", {}},
  };
  for (const Case& c : cases) {
    writeProgramFile("Links.TXT", c.file);
    EXPECT_EQ(entries(), QStringList()) << c.what << ": the list starts empty";
    links().cmdFill->click();
    EXPECT_EQ(entries(), c.lines) << c.what;
    links().cmdFill->click();
    EXPECT_EQ(entries(), c.lines) << c.what << ", filled twice";
    // Drops the window, so that the next case begins with an unfilled list.
    platform::Forms::reset();
  }
}

TEST_F(WebLinks, FillReadsTheFileAfreshAndAMissingFileLeavesTheListEmpty) {
  writeProgramFile("Links.TXT", "Old\r\n");
  links().cmdFill->click();
  writeProgramFile("Links.TXT", "New one\r\nNew two\r\n");
  links().cmdFill->click();
  EXPECT_EQ(entries(), QStringList({"New one", "New two"}));

  // The list still holds two lines here, so the empty result shows that a fill clears the old
  // lines even when it can read no file.
  noProgramFile("Links.TXT");
  links().cmdFill->click();
  EXPECT_EQ(entries(), QStringList());
  EXPECT_TRUE(links().isVisible());
  EXPECT_TRUE(fakes().messageBox->calls.empty());
}

TEST_F(WebLinks, ALinksFileThatIsAFifoOrADeviceLeavesTheListEmpty) {
  const QString path = testing_support::inProgramFolder("Links.TXT");
  for (const auto kind : testing_support::kSpecialFiles) {
    ASSERT_TRUE(testing_support::makeSpecialFile(path, kind));
    links().cmdFill->click();
    EXPECT_EQ(entries(), QStringList()) << int(kind);
  }
}

TEST_F(WebLinks, NumberedButtonsOpenTheirAddresses) {
  Links& l = links();
  fakes().launcher->succeed = false;  // a browser that cannot start changes nothing here
  QStringList expected;
  for (int n = 1; n <= 15; ++n) {
    // Command counts from 0 and the captions from 1: button 15 is Command[14] and opens
    // kLinkSlots[14].
    ASSERT_EQ(l.Command[std::size_t(n - 1)]->text(), QString::number(n));
    l.Command[std::size_t(n - 1)]->click();
    expected << kLinkSlots[std::size_t(n - 1)];
  }
  EXPECT_EQ(fakes().launcher->urls, expected);
  EXPECT_TRUE(fakes().launcher->programs.empty());
  EXPECT_TRUE(l.isVisible());
  for (const QString& url : expected) {
    const QUrl u(url);
    EXPECT_EQ(u.scheme(), "https") << url.toStdString();
    // The leading dot in the suffix matters: without it a host that merely ends in the same
    // letters would pass.
    EXPECT_TRUE(u.host() == "dovozad.example" || u.host().endsWith(".dovozad.example")) << url.toStdString();
  }
  // removeDuplicates() returns how many entries it took out, so 0 means that the fifteen addresses
  // all differ.
  EXPECT_EQ(expected.removeDuplicates(), 0);
}

TEST_F(WebLinks, OpensFromTheMainWindowAndShowsItAgainWhenClosed) {
  Main& main = startedMain();
  main.obar1_ItemClick(1, 2, 0);
  Links& l = platform::form<Links>();
  EXPECT_TRUE(l.isVisible());
  EXPECT_FALSE(main.isVisible());
  EXPECT_EQ(l.widget()->pos(), QPoint(245, 196));
  EXPECT_EQ(pixel(l.canvas(), 5, 1), QColor(108, 255, 207));
  l.widget()->close();
  EXPECT_FALSE(l.isLoaded());
  EXPECT_TRUE(main.isVisible());
}

TEST_F(WebLinks, ShippedLinksFileGivesOneLinePerButton) {
  QFile shipped(DOVOZAD_SOURCE_DIR "/data/files/Links.TXT");
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
  writeProgramFile("Links.TXT", shipped.readAll());
  links().cmdFill->click();
  EXPECT_EQ(entries().size(), 15);
}
