// The hints of the shell's own windows: the pointer resting on a control shows its
// caption in its colours.
#include "platform/Look.h"
#include "shell/HoverCaption.h"
#include "shell/Links.h"
#include "shell/frmAboutbox.h"
#include "shell/frmTip.h"
#include "ShellWindowsFixture.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace shell;
using namespace shell_windows_test;
using testing_support::fakes;

namespace {

// Functions are stored in place of pointers, because the controls exist only once open has loaded
// their window and each row ends by resetting the forms.
struct Hint {
  const char* what;
  std::function<platform::Form&()> open;
  std::function<QWidget*()> control;
  // The colours the row asks for; the caption may show a deeper back where the pair is hard to
  // read.
  QColor back, text;
  QString caption;
};

const QColor kBlack(0, 0, 0), kRed(255, 0, 0), kCyan(0, 255, 255), kBlue(0, 0, 255), kLight(128, 128, 255),
    kWhite(255, 255, 255), kYellow(255, 255, 0);

// T has to be the class registered under w: the form shown is found by w, the one returned by T. w
// is captured by value, as the returned function outlives this call.
template <class T>
std::function<platform::Form&()> opener(Win w) {
  return [w]() -> platform::Form& {
    window(w).show();
    return platform::form<T>();
  };
}

}  // namespace

TEST(ShellHints, PointerOnAListedControlShowsItsCaption) {
  RegisterShellWindows();
  // Looks the form up at each call, since a pointer kept from an earlier row would be stale after
  // the reset.
  auto tip = [] { return &platform::form<frmTip>(); };
  auto about = [] { return &platform::form<frmAboutbox>(); };
  auto links = [] { return &platform::form<Links>(); };
  const Hint hints[] = {
      {"tip OK", opener<frmTip>(Win::frmTip), [&] { return (QWidget*)tip()->cmdOK; }, kRed, kBlack,
       " Check Here to\r\n  Turn Off Tip Screen"},
      {"tip Next", opener<frmTip>(Win::frmTip), [&] { return (QWidget*)tip()->cmdNextTip; }, kBlack, kRed,
       " Click For\r\n  Next Tip"},
      {"about OK", opener<frmAboutbox>(Win::frmAboutbox), [&] { return (QWidget*)about()->cmdAbout; }, kBlack, kCyan,
       " Click Here to Exit"},
      {"about system info", opener<frmAboutbox>(Win::frmAboutbox), [&] { return (QWidget*)about()->Command1; },
       kBlack, kCyan, " Click Here For\r\n  System Information"},
      {"links fill", opener<Links>(Win::Links), [&] { return (QWidget*)links()->cmdFill; }, kYellow, kBlack,
       " Click To Fill the ListBox with Links"},
      {"links list", opener<Links>(Win::Links), [&] { return (QWidget*)links()->lstPeople; }, kBlue, kWhite,
       " Cool Web Links!"},
      {"links 9", opener<Links>(Win::Links), [&] { return (QWidget*)links()->Command[8]; }, kBlue, kWhite,
       " Click To Open #9 URL"},
      {"links 11", opener<Links>(Win::Links), [&] { return (QWidget*)links()->Command[10]; }, kLight, kWhite,
       " Click To Open the #11 URL"},
      {"links 12", opener<Links>(Win::Links), [&] { return (QWidget*)links()->Command[11]; }, kLight, kWhite,
       " Click To Open The #12 URL"},
  };
  for (const Hint& h : hints) {
    platform::Form& w = h.open();
    QWidget* control = h.control();
    HoverPointer& p = hoverPointer();
    p.position = [] { return QPoint(200, 150); };
    p.widgetAt = [control](QPoint) { return control; };
    p.activeWindow = [&w] { return static_cast<QWidget*>(w.widgetIfLoaded()); };
    // The hover timer starts at 100 ms, so this reaches its first tick with the pointer already in
    // place.
    fakes().clock->advance(100);
    FrmHelp& help = platform::form<FrmHelp>();
    EXPECT_TRUE(help.isVisible()) << h.what;
    EXPECT_EQ(help.caption(), h.caption) << h.what;
    EXPECT_EQ(help.Label1->palette().color(QPalette::WindowText), h.text) << h.what;
    // White on light blue does not read: the light blue deepens, no further than it must.
    if (platform::contrastRatio(h.back, h.text) >= 4.5) {
      EXPECT_EQ(help.backColor(), h.back) << h.what;
    } else {
      // White on (128, 128, 255) comes to about 3.3 by the WCAG formula, so the links 11 and 12
      // rows land here. The upper bound of 4.6 keeps the back from being darkened more than
      // needed, and the equal hue keeps it blue.
      EXPECT_GE(platform::contrastRatio(help.backColor(), h.text), 4.5) << h.what;
      EXPECT_LT(platform::contrastRatio(help.backColor(), h.text), 4.6) << h.what;
      EXPECT_EQ(help.backColor().hslHue(), h.back.hslHue()) << h.what;
    }
    // The pointer functions hold control and w, which the reset of the forms takes away, so they
    // go first.
    resetHoverPointer();
    platform::Forms::reset();
  }
}
