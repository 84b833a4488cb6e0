/*
 * Shows the about box: the owner's name and company, the screen size, a link to the main web page,
 * a system information button and credits that scroll by timer. createControls builds the controls
 * and the input filter, Form_Load then fills in the values and starts the timers, and
 * controlsDestroyed drops it all again so that a later load starts afresh. Clicks, keys and drags
 * come in through button signals or AboutInput and end in the box's own methods. Unloading brings
 * back the main window, but a close by the user goes through CloseAll, which ends the program.
 */
#include "shell/frmAboutbox.h"

#include "platform/Services.h"
#include "shell/Artwork.h"
#include "shell/Gradient.h"
#include "shell/Main.h"
#include "shell/Settings.h"
#include "shell/ShellWindows.h"
#include "shell/Windows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QStandardPaths>
#include <QWindow>

namespace shell {

// The order is the preference: FindSystemInfoTool takes the first name that is installed.
const char* const kSystemInfoTools[4] = {"hardinfo", "gnome-system-monitor", "mate-system-monitor",
                                         "xfce4-taskmanager"};

// Searches the executable path for each name in turn and returns the full path of the first hit,
// or an empty string when none is found. StartSysInfo relies on the empty result to show its
// message instead.
QString FindSystemInfoTool() {
  for (const char* name : kSystemInfoTools) {
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (!path.isEmpty()) return path;
  }
  return QString();
}

namespace {

const QColor kLightBlue(128, 128, 255), kCyan(0, 255, 255), kBlack(0, 0, 0), kBlue(0, 0, 255);

// The credits move up 45 twips a tick until their top passes this, then start again at 0.
constexpr int kCreditsStep = 45;
// Tied to the credits panel's height of 9060 twips: the lowest top reached is -8685, which leaves
// the panel's last 375 twips in view before the jump back. A taller panel needs a lower value
// here, or its end is never shown.
constexpr int kCreditsLastTop = -8655;

// Sets both the window and the base roles so that one call suits labels, plain widgets and line
// edits alike. A null back leaves the background as it was, which transparentLabel uses to let the
// gradient show through.
void setColours(QWidget* w, const QColor* back, const QColor& text) {
  QPalette pal = w->palette();
  if (back) {
    pal.setColor(QPalette::Window, *back);
    pal.setColor(QPalette::Base, *back);
    w->setAutoFillBackground(true);
  }
  pal.setColor(QPalette::WindowText, text);
  pal.setColor(QPalette::Text, text);
  w->setPalette(pal);
}

QLabel* transparentLabel(const QString& text, QWidget* parent, const char* name, const QFont& font,
                         const QColor& colour) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setFont(font);
  label->setAttribute(Qt::WA_TranslucentBackground);
  setColours(label, nullptr, colour);
  return label;
}

QFont boldFont(double points) { return SerifFont(points, true); }

}  // namespace

// The box's own input: a mouse button on its background drags it; Enter presses OK
// unless the focus is on a control that takes Enter itself (a focused button does, see
// platform/Keyboard.h), and Esc presses OK.
class AboutInput : public QObject {
 public:
  AboutInput(frmAboutbox& box, QWidget* background) : box_(box), background_(background) {}

  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == box_.lblWebPage) {
      // The click counts on release and only inside the label, so moving off the link before
      // letting go cancels it.
      if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton &&
          box_.lblWebPage->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint()))
        box_.handle([this] { box_.lblWebPage_Click(); });
      // The link is a Tab stop of its own, which Enter and Space follow.
      if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int key = k->key();
        // The keypad flag is masked out so that the keypad's Enter counts too; with Ctrl, Alt or
        // Shift held the key does not follow the link.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
            !(k->modifiers() & ~Qt::KeypadModifier)) {
          // A held key opens the page once; its repeats are still swallowed here, so they cannot
          // travel on to the window and press OK.
          if (!k->isAutoRepeat()) box_.handle([this] { box_.lblWebPage_Click(); });
          return true;
        }
      }
      return false;
    }
    if (watched == background_) {
      switch (e->type()) {
        case QEvent::MouseButtonPress: {
          auto* m = static_cast<QMouseEvent*>(e);
          // A press that a control passed on is the control's, not the background's.
          if (background_->childAt(m->position().toPoint())) return false;
          box_.handle([&] { box_.Form_MouseDown(m->button(), m->globalPosition().toPoint()); });
          return true;
        }
        case QEvent::MouseMove:
          if (box_.dragging_) box_.dragTo(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
          // The move is consumed only during a drag of the box's own; dragging_ stays false when
          // the window manager does the moving.
          return box_.dragging_;
        case QEvent::MouseButtonRelease:
          // buttons() holds what is still pressed after this release, so with two buttons down the
          // drag lasts until the second one is let go.
          if (static_cast<QMouseEvent*>(e)->buttons() == Qt::NoButton) box_.dragging_ = false;
          return false;
        default: return false;
      }
    }
    if (e->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key == Qt::Key_Escape) {
        // The click closes the box, and controlsDestroyed then deletes this filter, so no member
        // may be read between the click and the return.
        if (box_.cmdAbout) box_.cmdAbout->click();
        return true;
      }
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (box_.cmdAbout) box_.cmdAbout->click();
        return true;
      }
    }
    return false;
  }

 private:
  frmAboutbox& box_;
  QWidget* background_;
};

frmAboutbox::frmAboutbox() : Form("frmAboutbox"), Timer1([this] { handle([this] { Timer1_Timer(); }); }), Timer2(*this) {}

// Stops the ticks before the members that Timer1_Timer uses are destroyed.
frmAboutbox::~frmAboutbox() { Timer1.setEnabled(false); }

void frmAboutbox::createControls(platform::FormWidget* w) {
  w->setWindowIcon(ProgramIcon());
  w->setWindowTitle(QString());
  // A thin fixed border and no title bar, no window menu and no window buttons.
  w->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint);
  w->setClientSize(platform::twipsToPixels(6555), platform::twipsToPixels(4095));
  // Must follow setClientSize, since it freezes whatever size the window has by then.
  w->setFixedSize(w->size());
  QWidget* c = w->client();

  Picture3 = new QLabel(c);
  Picture3->setObjectName("Picture3");
  platform::placeTwips(Picture3, 60, 120, 3165, 2175);
  Picture3->setPixmap(QPixmap::fromImage(MainPicture(Picture3->size())));
  Picture3->setToolTip("Dovozad Standard 2.4.0");

  Label10 = transparentLabel("Dovozad", c, "Label10", boldFont(14.25), Qt::black);
  platform::placeTwips(Label10, 3270, 30, 1575, 375);

  // Captions and values share one table; the x position tells them apart below, 3360 being a
  // caption 855 twips wide and 4200 a value 2295 wide.
  const std::tuple<QLabel**, const char*, const char*, int, int> ownerLabels[] = {
      {&Label4, "Label4", "&Name:", 3360, 570}, {&oh, "oh", "", 4200, 570},
      {&Label5, "Label5", "&Company:", 3360, 810}, {&oh2, "oh2", "", 4200, 810}};
  for (auto [slot, name, text, x, y] : ownerLabels) {
    auto* label = new QLabel(text, c);
    label->setObjectName(name);
    label->setFont(boldFont(9.75));
    setColours(label, &kLightBlue, Qt::black);
    platform::placeTwips(label, x, y, x == 3360 ? 855 : 2295, 255);
    *slot = label;
  }
  // The two values come from the settings file, so they are shown literally even if they contain
  // something that looks like markup.
  oh->setTextFormat(Qt::PlainText);
  oh2->setTextFormat(Qt::PlainText);
  // A label treats the ampersand in its text as a shortcut mark only when it has a buddy; without
  // these lines the captions would show the "&" itself.
  Label4->setBuddy(oh);
  Label5->setBuddy(oh2);

  cmdAbout = new QPushButton("OK", c);
  cmdAbout->setObjectName("cmdAbout");
  cmdAbout->setFont(boldFont(8.25));
  cmdAbout->setDefault(true);
  platform::placeTwips(cmdAbout, 150, 2400, 675, 285);
  QObject::connect(cmdAbout, &QPushButton::clicked, [this] { handle([this] { cmdAbout_Click(); }); });

  Command1 = new QPushButton("System Info....", c);
  Command1->setObjectName("Command1");
  Command1->setFont(boldFont(8.25));
  platform::placeTwips(Command1, 1260, 2400, 1275, 285);
  QObject::connect(Command1, &QPushButton::clicked, [this] { handle([this] { Command1_Click(); }); });

  const QFont captionFont = SerifFont(8.25, true, false, true);
  Label7 = transparentLabel("Screen Height", c, "Label7", captionFont, kBlue);
  Label7->adjustSize();
  Label7->move(platform::twipsToPixels(210), platform::twipsToPixels(2940));
  Label6 = transparentLabel("Screen Width", c, "Label6", captionFont, kBlue);
  Label6->adjustSize();
  Label6->move(platform::twipsToPixels(1530), platform::twipsToPixels(2940));

  // Text2 stands on the left under the height caption and Text1 on the right under the width
  // caption; GetScreenSize fills them to match.
  for (auto [slot, name, x] : {std::tuple{&Text2, "Text2", 90}, std::tuple{&Text1, "Text1", 1440}}) {
    auto* text = new QLineEdit(c);
    text->setObjectName(name);
    text->setAlignment(Qt::AlignCenter);
    text->setFont(boldFont(8.25));
    setColours(text, &kBlack, kCyan);
    text->setCursor(Qt::ArrowCursor);
    platform::placeTwips(text, x, 3180, 1335, 285);
    *slot = text;
  }

  lblWebPage = transparentLabel("Web Page Click Here!!!", c, "lblWebPage", SerifFont(9.75, true, false, true), kBlue);
  lblWebPage->setAlignment(Qt::AlignCenter);
  lblWebPage->setCursor(Qt::PointingHandCursor);
  lblWebPage->setToolTip("Click To Go To My Web Page");
  lblWebPage->setFocusPolicy(Qt::StrongFocus);
  platform::placeTwips(lblWebPage, 360, 3660, 2175, 225);

  // Picture4 is the fixed opening and Picture5 the tall panel inside it. As a child the panel is
  // clipped to its parent, so moving it up is all the scrolling takes.
  Picture4 = new QWidget(c);
  Picture4->setObjectName("Picture4");
  setColours(Picture4, &kBlack, kCyan);
  platform::placeTwips(Picture4, 3360, 1350, 3135, 2655);

  Picture5 = new QWidget(Picture4);
  Picture5->setObjectName("Picture5");
  setColours(Picture5, &kBlack, kCyan);
  platform::placeTwips(Picture5, 0, 0, 3255, 9060);
  struct Credit {
    int x, y;
    const char* text;
    const QColor& colour;
    double points;
  };
  const Credit credits[] = {
      {60, 2400, "Written by the Dovozad team", kLightBlue, 11.25},
      {60, 3000, "Dovozad Standard 2.4.0", kLightBlue, 12},
      {90, 4710, "Thank you for listening!", kLightBlue, 11.25},
      {90, 6090, "Pictures and skins by the team", kCyan, 11.25},
      {180, 6720, "Dovozad Standard", kCyan, 12},
      {90, 7650, "Made for everyone who loves music", kCyan, 11.25},
  };
  constexpr int kPanelWidth = 3255;
  for (const Credit& line : credits) {
    QLabel* label = transparentLabel(line.text, Picture5, "credit", boldFont(line.points), line.colour);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    // The width leaves the same margin on both sides: a line at x = 180 is 3255 - 360 = 2895 twips
    // wide, so its centred text sits in the middle of the panel.
    platform::placeTwips(label, line.x, line.y, kPanelWidth - 2 * line.x, 600);
  }
  // One word in two styles: this half is right-aligned and ends at 90 + 1440 = 1530, exactly where
  // the left-aligned second half begins.
  QLabel* che = transparentLabel("CHE", Picture5, "credit", SerifFont(20.25, true, true), kCyan);
  che->setAlignment(Qt::AlignRight | Qt::AlignTop);
  platform::placeTwips(che, 90, 8310, 1440, 600);
  QLabel* ers = transparentLabel("ERS", Picture5, "credit", boldFont(20.25), kLightBlue);
  ers->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  platform::placeTwips(ers, 1530, 8310, 1500, 600);

  // Rounded corners in place of the decorative rounding control.
  QPainterPath shape;
  shape.addRoundedRect(QRectF(0, 0, w->width(), w->height()), 14, 14);
  w->setMask(QRegion(shape.toFillPolygon().toPolygon()));

  // Made last, because the filter compares against lblWebPage. It watches the background for
  // drags, the link for clicks and keys, and the window for keys that no control has taken.
  input_ = std::make_unique<AboutInput>(*this, c);
  c->installEventFilter(input_.get());
  lblWebPage->installEventFilter(input_.get());
  w->installEventFilter(input_.get());
}

void frmAboutbox::Form_Load() {
  PaintDefaultGradient(*this);

  Timer2.setRows({{cmdAbout, kBlack, kCyan, " Click Here to Exit"},
                  {Command1, kBlack, kCyan, " Click Here For\r\n  System Information"}});
  Timer2.start();
  // Set back on every load, since the new panel is created at 0 while this member outlives the
  // controls.
  picture5Top_ = 0;
  Timer1.setInterval(100);
  Timer1.setEnabled(true);

  // Centred on the screen.
  platform::FormWidget* w = widget();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect s = screen->geometry();
    // Uses the screen's full area, not the part left free by panels. On a screen 1920 pixels wide
    // starting at 0, a box 437 wide lands at 960 - 218 = 742.
    w->move(s.left() + s.width() / 2 - w->width() / 2, s.top() + s.height() / 2 - w->height() / 2);
  }

  GetScreenSize();
  const QString ini = IniPath();
  oh->setText(ReadIni(ini, "Settings", "UserName", ""));
  oh2->setText(ReadIni(ini, "Settings", "Company", ""));
}

void frmAboutbox::GetScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize size = screen ? screen->size() : QSize();
  Text1->setText(QString::number(size.width()));
  Text2->setText(QString::number(size.height()));
}

// Passes the reason on and never sets cancel, so the box itself does not hold up the unload.
// CloseAll acts only on a close by the user or the task manager.
void frmAboutbox::Form_QueryUnload(bool&, platform::UnloadReason reason) { CloseAll(static_cast<int>(reason)); }

void frmAboutbox::Form_Unload(bool&) {
  Timer1.setEnabled(false);
  ShowMain();
}

// The widgets are gone by now, so the pointers are cleared: Timer1_Timer and the key handling test
// them for null. The timer stops here as well as in Form_Unload, and input_ is dropped because it
// refers to the old background.
void frmAboutbox::controlsDestroyed() {
  Timer1.setEnabled(false);
  input_.reset();
  dragging_ = false;
  Picture3 = Label10 = Label4 = oh = Label5 = oh2 = nullptr;
  cmdAbout = Command1 = nullptr;
  Label7 = Label6 = nullptr;
  Text1 = Text2 = nullptr;
  lblWebPage = nullptr;
  Picture4 = Picture5 = nullptr;
}

void frmAboutbox::cmdAbout_Click() {
  unload();
  ShowMain();
}

void frmAboutbox::Command1_Click() { StartSysInfo(); }

void frmAboutbox::lblWebPage_Click() { platform::services().launcher->openUrl(kMainPageAddress); }

// Each tick moves the panel up one step, and the test looks at the position before the step. The
// top runs 0, -45, ... -8640, and as -8640 is still above -8655 it goes on to -8685; the next tick
// returns it to 0. That is 194 ticks, or about 19 seconds at 100 ms each.
void frmAboutbox::Timer1_Timer() {
  if (!Picture5) return;
  picture5Top_ = picture5Top_ > kCreditsLastTop ? picture5Top_ - kCreditsStep : 0;
  Picture5->move(0, platform::twipsToPixels(picture5Top_));
}

// The message covers both failures, no tool installed and a tool that would not start; only the
// first tool found is tried.
void frmAboutbox::StartSysInfo() {
  const QString tool = FindSystemInfoTool();
  if (!tool.isEmpty() && platform::services().launcher->startProgram(tool, {})) return;
  platform::msgBox("System Information Is Unavailable At This Time", platform::mb::OKOnly);
}

void frmAboutbox::Form_MouseDown(Qt::MouseButton button, QPoint globalPos) {
  platform::FormWidget* w = widgetIfLoaded();
  if (!w) return;
  // The window manager moves the box for the left button where it can; otherwise the
  // box follows the pointer itself until the button is released.
  if (button == Qt::LeftButton && w->windowHandle() && w->windowHandle()->startSystemMove()) return;
  dragging_ = true;
  // Keeps the grabbed point under the pointer: pressed at (500, 300) with the box at (400, 250),
  // the offset is (100, 50), and a move to (520, 310) puts the box at (420, 260).
  dragOffset_ = globalPos - w->pos();
}

void frmAboutbox::dragTo(QPoint globalPos) {
  if (platform::FormWidget* w = widgetIfLoaded()) w->move(globalPos - dragOffset_);
}

}  // namespace shell
