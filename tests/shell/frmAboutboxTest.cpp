/*
 * Drives the about box with widget events and checks what it shows, how it closes and drags, how
 * its credits scroll and what it launches. opened() goes the user's way, through a started main
 * window that hides itself, while cases that need no main window ask platform::form for the box
 * directly. Clock, launcher, message box and program end are the fakes of the running case, so a
 * launch is recorded and not carried out. Tests that open the box in a loop reset the forms after
 * each pass, so that no pass meets the windows of the one before.
 */
#include "shell/Settings.h"
#include "shell/Usage.h"
#include "shell/frmAboutbox.h"
#include "ShellWindowsFixture.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

using namespace shell;
using namespace shell_windows_test;
using testing_support::fakes;

namespace {

class About : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterShellWindows();
    // PATH belongs to the whole process, so its value is kept here and put back in TearDown();
    // otherwise later cases would search the stub folder.
    savedPath_ = qgetenv("PATH");
  }
  void TearDown() override { qputenv("PATH", savedPath_); }

  // The main window started, and the about box opened from it.
  frmAboutbox& opened() {
    Main& main = startedMain();
    main.AboutAction();
    // EXPECT and not ASSERT, because a fatal googletest check returns without a value and cannot
    // stand in a function that returns one.
    EXPECT_FALSE(main.isVisible());
    return platform::form<frmAboutbox>();
  }
  // PATH holds only a folder with these programs in it.
  void programsOnPath(const QStringList& names) {
    for (const QString& n : names) {
      QFile f(bin_.filePath(n));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("#!/bin/sh\n");
      f.close();
      // The execute bit makes the stub count as a program; a search of PATH passes over files
      // without it.
      f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // PATH is replaced, not extended, so tools installed on the test machine cannot be found. With
    // no names given, it points at a folder that gets no programs.
    qputenv("PATH", bin_.path().toLocal8Bit());
  }
  // sendEvent() delivers before it returns, so the caller can check the effect at once and the
  // event may live on the stack. Qt offers a key press that the widget ignores to its parent
  // widgets in turn.
  void key(QWidget* to, int k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(to, &press);
  }

  QTemporaryDir bin_;
  QByteArray savedPath_;
};

}  // namespace

TEST_F(About, LoadShowsOwnerScreenAndFlatColour) {
  WriteIni(IniPath(), "Settings", "UserName", "Ann Example");
  WriteIni(IniPath(), "Settings", "Company", "Second line");
  frmAboutbox& box = opened();
  ASSERT_TRUE(box.isVisible());
  EXPECT_EQ(box.oh->text(), "Ann Example");
  EXPECT_EQ(box.oh2->text(), "Second line");
  const QSize screen = QGuiApplication::primaryScreen()->size();
  EXPECT_EQ(box.Text1->text(), QString::number(screen.width()));
  EXPECT_EQ(box.Text2->text(), QString::number(screen.height()));
  const QRect s = QGuiApplication::primaryScreen()->geometry();
  // Each half is cut to a whole number before the subtraction. On a screen 800 wide a box 301 wide
  // belongs at 400 - 150 = 250, whereas (800 - 301) / 2 would give 249.
  EXPECT_EQ(box.widget()->pos(), QPoint(s.width() / 2 - box.widget()->width() / 2,
                                        s.height() / 2 - box.widget()->height() / 2));
  const QImage& img = box.canvas();
  // Two opposite corners and the middle: a gradient along either axis would make these points
  // differ.
  for (QPoint p : {QPoint(1, 1), QPoint(img.width() / 2, img.height() / 2), QPoint(img.width() - 2, img.height() - 2)})
    EXPECT_EQ(pixel(img, p.x(), p.y()), QColor(201, 95, 245));
}

TEST_F(About, MissingOwnerKeysLeaveTheLinesEmpty) {
  frmAboutbox& box = platform::form<frmAboutbox>();
  box.show();
  EXPECT_EQ(box.oh->text(), "");
  EXPECT_EQ(box.oh2->text(), "");
}

TEST_F(About, OkEnterAndEscCloseTheBoxAndShowTheMainWindow) {
  const std::pair<const char*, std::function<void(frmAboutbox&)>> ways[] = {
      {"OK", [](frmAboutbox& b) { b.cmdAbout->click(); }},
      {"Enter in a text box", [this](frmAboutbox& b) { key(b.Text1, Qt::Key_Return); }},
      {"Enter on the keypad", [this](frmAboutbox& b) { key(b.widget(), Qt::Key_Enter); }},
      {"Esc", [this](frmAboutbox& b) { key(b.Text2, Qt::Key_Escape); }},
      {"unloaded by code", [](frmAboutbox& b) { b.unload(platform::UnloadReason::Code); }},
  };
  for (const auto& [what, close] : ways) {
    // Each way gets a new main window and box. opened() has checked that the main window is
    // hidden, so its being visible below comes from the closing.
    frmAboutbox& box = opened();
    close(box);
    // The form object outlives its unloading, so box can still be asked here; the reset at the end
    // of the pass destroys it.
    EXPECT_FALSE(box.isLoaded()) << what;
    EXPECT_TRUE(platform::form<Main>().isVisible()) << what;
    EXPECT_FALSE(fakes().programEnd->ended) << what;
    platform::Forms::reset();
  }
}

TEST_F(About, CloseCommandAndTaskManagerEndTheProgramThroughCloseAll) {
  // The bool tells whether unloading for that reason ends the program. The reasons with false
  // bring the main window back instead.
  const std::pair<platform::UnloadReason, bool> reasons[] = {
      {platform::UnloadReason::ControlMenu, true}, {platform::UnloadReason::TaskManager, true},
      {platform::UnloadReason::Code, false},       {platform::UnloadReason::AppWindows, false},
      {platform::UnloadReason::FormOwner, false}};
  for (auto [reason, ends] : reasons) {
    // A pass that ends the program leaves this file behind, and the later passes have to find it
    // absent.
    QFile::remove(UsagePath());
    frmAboutbox& box = opened();
    if (ends) {
      // The fake program end throws ProgramEnded instead of leaving the process, and the exception
      // comes out through unload().
      EXPECT_THROW(box.unload(reason), platform::ProgramEnded) << int(reason);
      EXPECT_TRUE(QFile::exists(UsagePath())) << "the use time is saved on the way out";
    } else {
      EXPECT_NO_THROW(box.unload(reason));
      EXPECT_FALSE(box.isLoaded());
      EXPECT_TRUE(platform::form<Main>().isVisible());
      EXPECT_FALSE(QFile::exists(UsagePath()));
    }
    platform::Forms::reset();
  }
}

TEST_F(About, AnyMouseButtonOnTheBackgroundDragsTheBox) {
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
    frmAboutbox& box = platform::form<frmAboutbox>();
    box.show();
    QWidget* background = box.widget()->client();
    const QPoint start = box.widget()->pos();
    const QPoint at(5, box.widget()->height() - 5);  // below the controls' corner
    // The events are sent straight to the background whatever lies at that point, so this makes
    // sure that no control covers it.
    ASSERT_EQ(background->childAt(at), nullptr);
    const QPointF global(background->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, button, button, Qt::NoModifier);
    QApplication::sendEvent(background, &press);
    // In a Qt move event no single button is the cause, hence NoButton; the held button goes into
    // the argument after it.
    QMouseEvent move(QEvent::MouseMove, QPointF(at + QPoint(30, 20)), global + QPointF(30, 20), Qt::NoButton,
                     button, Qt::NoModifier);
    QApplication::sendEvent(background, &move);
    EXPECT_EQ(box.widget()->pos(), start + QPoint(30, 20)) << button;
    // The box has followed the pointer, so the pointer is back over the same spot of the box: the
    // local position is at again, while the global one keeps the offset of (30, 20).
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global + QPointF(30, 20), button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(background, &release);
    platform::Forms::reset();
  }
}

TEST_F(About, PressOnAControlDoesNotDrag) {
  frmAboutbox& box = platform::form<frmAboutbox>();
  box.show();
  const QPoint start = box.widget()->pos();
  // Qt hands mouse events that a label ignores on to its parent, so a press here could reach the
  // background's drag code; the box must stay put all the same.
  QWidget* label = box.Label10;
  const QPointF global(label->mapToGlobal(QPoint(3, 3)));
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(label, &press);
  QMouseEvent move(QEvent::MouseMove, QPointF(43, 3), global + QPointF(40, 0), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(label, &move);
  EXPECT_EQ(box.widget()->pos(), start);
}

TEST_F(About, CreditsScrollAndStartAgain) {
  frmAboutbox& box = platform::form<frmAboutbox>();
  box.show();
  EXPECT_EQ(box.Picture5Top(), 0);
  // One tick of 100 ms moves the credits by 45 units, and 15 units make a pixel: -45 / 15 = -3.
  fakes().clock->advance(100);
  EXPECT_EQ(box.Picture5Top(), -45);
  EXPECT_EQ(box.Picture5->y(), -3);
  // With the first tick this makes 193: 193 * 45 = 8685 units, and 8685 / 15 = 579 pixels.
  fakes().clock->advance(192 * 100);
  EXPECT_EQ(box.Picture5Top(), -8685);
  EXPECT_EQ(box.Picture5->y(), -579);
  // Another step would reach -8730; instead this tick puts the credits back at 0.
  fakes().clock->advance(100);
  EXPECT_EQ(box.Picture5Top(), 0);
  EXPECT_EQ(box.Picture5->y(), 0);
  fakes().clock->advance(300);
  EXPECT_EQ(box.Picture5Top(), -135);

  // Opened again, the credits start from the top.
  box.unload();
  // The box was unloaded at -135, so a 0 after this show cannot be a leftover position.
  box.show();
  EXPECT_EQ(box.Picture5Top(), 0);
  EXPECT_EQ(box.Picture5->y(), 0);
}

TEST_F(About, SystemInfoStartsTheFirstToolFoundOrSaysItIsUnavailable) {
  struct Case {
    const char* what;
    QStringList installed;
    bool startSucceeds;
    QString started;  // the program handed to the launcher; empty: none
    bool message;
  };
  // In "first wins" the stubs are created in the opposite order, which shows that the box's own
  // table decides and not the folder.
  const Case cases[] = {
      {"second of the table", {"gnome-system-monitor"}, true, "gnome-system-monitor", false},
      {"first wins", {"xfce4-taskmanager", "hardinfo"}, true, "hardinfo", false},
      {"none installed", {}, true, "", true},
      {"start fails", {"hardinfo"}, false, "hardinfo", true},
  };
  for (const Case& c : cases) {
    // Stubs of the previous case must go: the hardinfo left by "first wins" would be found in
    // "none installed". The call deletes the folder too, so it is made again.
    QDir(bin_.path()).removeRecursively();
    QDir().mkpath(bin_.path());
    programsOnPath(c.installed);
    // The fakes last for the whole test, not for one pass, so their records are emptied by hand.
    fakes().launcher->programs.clear();
    fakes().launcher->succeed = c.startSucceeds;
    fakes().messageBox->calls.clear();
    frmAboutbox& box = platform::form<frmAboutbox>();
    box.show();
    box.Command1->click();
    EXPECT_TRUE(box.isVisible()) << c.what;
    if (c.started.isEmpty()) {
      EXPECT_TRUE(fakes().launcher->programs.empty()) << c.what;
    } else {
      // Fatal, because the lines below index the first entry. A start that fails is recorded as
      // well, so "start fails" also expects one program.
      ASSERT_EQ(fakes().launcher->programs.size(), 1u) << c.what;
      EXPECT_EQ(fakes().launcher->programs[0].program, bin_.filePath(c.started)) << c.what;
      EXPECT_TRUE(fakes().launcher->programs[0].args.isEmpty()) << c.what;
    }
    if (c.message) {
      ASSERT_EQ(fakes().messageBox->calls.size(), 1u) << c.what;
      EXPECT_EQ(fakes().messageBox->calls[0].prompt, "System Information Is Unavailable At This Time");
      EXPECT_EQ(fakes().messageBox->calls[0].style, platform::mb::OKOnly);
      EXPECT_EQ(fakes().messageBox->calls[0].title, platform::programTitle());  // the program's own
    } else {
      EXPECT_TRUE(fakes().messageBox->calls.empty()) << c.what;
    }
    platform::Forms::reset();
  }
}

TEST_F(About, WebPageLabelOpensTheMakersPage) {
  frmAboutbox& box = platform::form<frmAboutbox>();
  box.show();
  fakes().launcher->succeed = false;  // a browser that cannot start is not an error
  click(box.lblWebPage, QPoint(10, 5));
  // The fake notes the address before it reports failure, so the one attempt is visible here.
  EXPECT_EQ(fakes().launcher->urls, QStringList({kMainPageAddress}));
  EXPECT_TRUE(box.isVisible());
  EXPECT_TRUE(fakes().messageBox->calls.empty());
}
