#pragma once
// Hover captions: the one small caption window FrmHelp, ShowHoverCaption, and the hover
// timer that each window with hints owns together with its table of rows.
#include "platform/Form.h"
#include "platform/Timer.h"

#include <QColor>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QLabel;

namespace shell {

// Where the pointer is and what lies under it. The program uses the real pointer;
// tests put scripted functions here.
struct HoverPointer {
  std::function<QPoint()> position;          // the pointer in screen pixels
  std::function<QWidget*(QPoint)> widgetAt;  // the widget under a screen point; hidden and
                                             // disabled ones are passed over; nullptr when it
                                             // is none of the program's
  std::function<QWidget*()> activeWindow;    // the program's active window, or nullptr
};
HoverPointer& hoverPointer();
// Puts the real pointer functions back.
void resetHoverPointer();

// The caption window: a thin border, no title bar, not in the task bar, never takes the
// focus. Black until a hover timer sets another colour; its label is cyan.
class FrmHelp : public platform::Form {
 public:
  FrmHelp();

  QLabel* Label1 = nullptr;

  // The caption's colours. Where the two do not read on each other (4.5:1), the
  // background shows as the nearest deeper or paler shade of itself that does; the
  // text keeps its colour. backColor() is the background shown.
  void setBackColor(const QColor& colour);
  QColor backColor() const { return backColor_; }
  // Label1's text colour.
  void setTextColor(const QColor& colour);
  // Sets Label1's text (CR LF starts a second line); the label sizes itself to it.
  void setCaption(const QString& text);
  QString caption() const { return caption_; }

  // The window whose hover timer showed the caption now up; compared, never used.
  const platform::Form* captionOwner = nullptr;

 protected:
  void createControls(platform::FormWidget* w) override;
  void Form_Load() override;
  void controlsDestroyed() override;

 private:
  friend void ShowHoverCaption(const QString& text);
  void paintBack();
  void showColours();
  QColor backColor_ = Qt::black;
  QColor designBack_ = Qt::black;
  QColor textColor_ = QColor(0, 255, 255);
  QString caption_;
};

// Shows the caption just below the pointer without taking the focus; the empty text
// only hides the caption window.
void ShowHoverCaption(const QString& text);

// A window's hover hints: its rows (control, caption colours, text) and its hover timer,
// which ticks every 100 ms until the pointer first reaches another widget, every 5 ms
// while it rests on a listed control or on the caption, and every 1000 ms elsewhere.
// The caption it showed hides when its window hides or unloads.
class HoverCaptionTable {
 public:
  struct Row {
    QPointer<QWidget> control;
    QColor back;
    QColor text;
    QString caption;  // one line, or two separated by CR LF
  };

  explicit HoverCaptionTable(platform::Form& owner);
  ~HoverCaptionTable();
  HoverCaptionTable(const HoverCaptionTable&) = delete;
  HoverCaptionTable& operator=(const HoverCaptionTable&) = delete;

  // The rows in the order they are compared; set at load, once the controls exist.
  void setRows(std::vector<Row> rows);
  const std::vector<Row>& rows() const { return rows_; }

  // At load: the timer gets 100 ms and is switched on.
  void start();
  // At unload (also done by itself when the window's controls go).
  void stop();
  // One tick of the hover timer; the timer runs it through the window's handler.
  void tick();

  platform::Timer& timer() { return timer_; }
  // The widget found under the pointer at the last tick that passed the active-window
  // test; nullptr when none was found yet, or when it was none of the program's or has
  // since been destroyed.
  QWidget* lastHoverWindow() const { return last_; }

 private:
  void ownerHidden();
  bool sameAsLast(QWidget* h) const;

  platform::Form& owner_;
  platform::Timer timer_;
  std::vector<Row> rows_;
  bool lastSet_ = false;
  bool lastWasWidget_ = false;
  QPointer<QWidget> last_;
  std::unique_ptr<QObject> watcher_;
};

}  // namespace shell
