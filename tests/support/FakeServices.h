#pragma once
// Scripted stand-ins for the services: every test case starts with a fresh set, a
// virtual clock and a fresh temporary program folder and per-user settings folder.
#include "platform/Services.h"
#include "platform/media/SimulatedMedia.h"

#include <QTemporaryDir>
#include <deque>
#include <optional>
#include <vector>

namespace testing_support {

struct MessageCall {
  QString prompt;
  int style;
  QString title;
};

class FakeMessageBox : public platform::MessageBoxService {
 public:
  int show(const QString& prompt, int style, const QString& title) override;
  std::vector<MessageCall> calls;
  std::deque<int> answers;  // when empty: the box's first button
};

struct InputCall {
  QString prompt;
  QString title;
  QString initial;
};

class FakeInputBox : public platform::InputBoxService {
 public:
  std::optional<QString> ask(const QString& prompt, const QString& title, const QString& initial) override;
  std::vector<InputCall> calls;
  std::deque<std::optional<QString>> answers;  // nullopt cancels; when empty: cancel
};

class FakeFileDialog : public platform::FileDialogService {
 public:
  std::optional<platform::FileAnswer> askBox(const platform::FileRequest& request) override;
  std::optional<QString> browseBox(const QString& title, const QString& startDir) override;
  std::vector<platform::FileRequest> requests;
  std::deque<std::optional<platform::FileAnswer>> answers;  // nullopt cancels; when empty: cancel
  std::vector<QString> folderTitles;
  std::deque<std::optional<QString>> folders;  // nullopt cancels; when empty: cancel
};

class VirtualClock;

class VirtualTimer : public platform::TimerBackend {
 public:
  VirtualTimer(VirtualClock& clock, std::function<void()> tick);
  ~VirtualTimer() override;
  void start(int intervalMs) override;
  void stop() override;

  VirtualClock& clock;
  std::function<void()> tick;
  bool running = false;
  int interval = 0;
  qint64 due = 0;
  quint64 order = 0;  // timers due together fire in the order they were started
};

// Wall clock and monotonic clock that move only when a test (or a pump) moves them;
// timers fire as the clock passes their due times.
class VirtualClock : public platform::Clock, public platform::TimerEngine {
 public:
  VirtualClock();
  QDateTime now() override { return wall_.addMSecs(ms_); }
  qint64 monotonicMs() override { return ms_; }
  std::unique_ptr<platform::TimerBackend> create(std::function<void()> tick) override;

  // Moves time forward, firing each timer that falls due on the way.
  void advance(qint64 ms);
  // Sets the wall clock without moving the monotonic clock (a user setting the clock).
  void setWall(const QDateTime& wallNow) { wall_ = wallNow.addMSecs(-ms_); }

  std::vector<VirtualTimer*> timers;
  quint64 nextOrder = 0;

 private:
  QDateTime wall_;
  qint64 ms_ = 0;
};

// Each pump handles the posted Qt events and moves the virtual clock a small step.
class VirtualPump : public platform::EventPump {
 public:
  explicit VirtualPump(VirtualClock& clock) : clock_(clock) {}
  void pumpOnce() override;
  void pumpWait(int maxMs) override;
  int pumps = 0;
  int stepMs = 10;

 private:
  VirtualClock& clock_;
};

class FakeRandom : public platform::Random {
 public:
  double next() override;
  std::deque<double> values;  // scripted; when empty a fixed-seed sequence
  quint32 state = 12345;
};

class FakeTray : public platform::TrayIcon {
 public:
  void setIcon(const QIcon&) override { iconSet = true; }
  void setToolTip(const QString& text) override { toolTip = text; }
  void setVisible(bool v) override { visible = v; }
  bool isVisible() const override { return visible; }
  void popup(QMenu* menu) override { popups.push_back(menu); }
  bool iconSet = false;
  bool visible = false;
  QString toolTip;
  std::vector<QMenu*> popups;
};

class FakeTrayFactory : public platform::TrayFactory {
 public:
  std::unique_ptr<platform::TrayIcon> create() override;
  FakeTray* last = nullptr;
};

struct LaunchCall {
  QString program;
  QStringList args;
};

class FakeLauncher : public platform::Launcher {
 public:
  bool startProgram(const QString& program, const QStringList& args) override;
  bool openUrl(const QString& url) override;
  std::vector<LaunchCall> programs;
  QStringList urls;
  bool succeed = true;
};

class FakeProgramEnd : public platform::ProgramEnd {
 public:
  [[noreturn]] void endNow(int code) override;
  bool ended = false;
  int code = 0;
};

struct Fakes {
  FakeMessageBox* messageBox;
  FakeInputBox* inputBox;
  FakeFileDialog* fileDialog;
  VirtualClock* clock;
  FakeRandom* random;
  VirtualPump* pump;
  FakeTrayFactory* tray;
  FakeLauncher* launcher;
  FakeProgramEnd* programEnd;
  QString programFolder;  // DOVOZAD_HOME of this test case
  QString configFolder;   // XDG_CONFIG_HOME of this test case
  platform::SimulatedMediaFactory* media = nullptr;  // media graphs on the virtual clock
};

// The fakes of the running test case.
Fakes& fakes();

// Installs fresh fakes and fresh folders; called before every test case.
void startTestCase();
// Destroys every window and drains Qt's posted events; called after every test case.
void endTestCase();

// A path in this test case's program folder.
QString inProgramFolder(const QString& name);

}  // namespace testing_support
