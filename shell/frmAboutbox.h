#pragma once
// The about box: the product's logo and name, the owner's lines from the settings file,
// the screen size, the system information tool, the maker's web page and credits that
// scroll without end. It has no title bar and is dragged by its background; closing it
// by the window's close command ends the whole program.
#include "platform/Form.h"
#include "platform/Timer.h"
#include "shell/HoverCaption.h"

#include <QPoint>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace shell {

// The system information tools looked for on PATH, in this order.
extern const char* const kSystemInfoTools[4];
// The first of them that is installed, as a full path; empty when none is.
QString FindSystemInfoTool();

class frmAboutbox : public platform::Form {
 public:
  frmAboutbox();
  ~frmAboutbox() override;

  QLabel* Picture3 = nullptr;
  QLabel* Label10 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* oh = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* oh2 = nullptr;
  QPushButton* cmdAbout = nullptr;
  QPushButton* Command1 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label6 = nullptr;
  QLineEdit* Text2 = nullptr;
  QLineEdit* Text1 = nullptr;
  QLabel* lblWebPage = nullptr;
  QWidget* Picture4 = nullptr;  // the credits' viewport
  QWidget* Picture5 = nullptr;  // the credits panel that scrolls inside it
  platform::Timer Timer1;       // credits scroll
  HoverCaptionTable Timer2;     // hover captions

  // The top of the credits panel in twips.
  int Picture5Top() const { return picture5Top_; }

  void cmdAbout_Click();
  void Command1_Click();
  void lblWebPage_Click();
  void Timer1_Timer();
  void GetScreenSize();
  void StartSysInfo();
  // A mouse button pressed on the box's background: the box follows the pointer.
  void Form_MouseDown(Qt::MouseButton button, QPoint globalPos);

 protected:
  void createControls(platform::FormWidget* w) override;
  void Form_Load() override;
  void Form_QueryUnload(bool& cancel, platform::UnloadReason reason) override;
  void Form_Unload(bool& cancel) override;
  void controlsDestroyed() override;

 private:
  friend class AboutInput;
  void dragTo(QPoint globalPos);
  int picture5Top_ = 0;
  bool dragging_ = false;
  QPoint dragOffset_;
  std::unique_ptr<QObject> input_;
};

}  // namespace shell
