#pragma once
// The services every window receives from one place: the user-facing dialogs, clocks,
// randomness, timers, message pumping, the tray icon, starting other programs and ending
// the program. The program installs the Qt backends at start-up; tests install fakes.
#include "platform/media/MediaGraph.h"

#include <QDateTime>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QMenu;

namespace platform {

// Buttons, icons and results of a message box, numbered as the suite's callers expect.
namespace mb {
enum Buttons { OKOnly = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum Icon { Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum Result { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
}  // namespace mb

class MessageBoxService {
 public:
  virtual ~MessageBoxService() = default;
  // style is a button set plus an icon; an empty title shows the program's title.
  virtual int show(const QString& prompt, int style, const QString& title) = 0;
};

class InputBoxService {
 public:
  virtual ~InputBoxService() = default;
  // The text entered, or nullopt when the user cancelled.
  virtual std::optional<QString> ask(const QString& prompt, const QString& title,
                                     const QString& initial) = 0;
};

// The system's file boxes and folder browser.
struct FileRequest {
  bool save = false;
  QString title;
  QString initialDir;
  QString fileName;     // proposed name (or full path)
  QStringList filters;  // Qt syntax, "Wave files (*.wav)"
  int filterIndex = 0;  // 0-based index into filters
  bool mustExist = false;
  bool multiSelect = false;
  bool confirmOverwrite = false;
};

struct FileAnswer {
  QStringList files;  // absolute paths; one unless multiSelect
  int filterIndex = 0;
};

// The boxes hand names as Qt decodes them, and Qt loses the bytes of a name that is not
// UTF-8; every answer goes through ask and browseFolder, which find each name's real
// entry again, so whoever asks gets the very file the user chose.
class FileDialogService {
 public:
  virtual ~FileDialogService() = default;
  // nullopt when the user cancelled.
  std::optional<FileAnswer> ask(const FileRequest& request);
  std::optional<QString> browseFolder(const QString& title, const QString& startDir);

 protected:
  virtual std::optional<FileAnswer> askBox(const FileRequest& request) = 0;
  virtual std::optional<QString> browseBox(const QString& title, const QString& startDir) = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual QDateTime now() = 0;          // wall clock, local time
  virtual qint64 monotonicMs() = 0;     // never jumps, never goes back
};

class Random {
 public:
  virtual ~Random() = default;
  virtual double next() = 0;  // in [0, 1)
};

// One running timer; the engine calls the tick function on the user-interface thread.
class TimerBackend {
 public:
  virtual ~TimerBackend() = default;
  virtual void start(int intervalMs) = 0;  // (re)starts the countdown
  virtual void stop() = 0;
};

class TimerEngine {
 public:
  virtual ~TimerEngine() = default;
  virtual std::unique_ptr<TimerBackend> create(std::function<void()> tick) = 0;
};

class EventPump {
 public:
  virtual ~EventPump() = default;
  // Handles the pending window messages once.
  virtual void pumpOnce() = 0;
  // Handles pending messages once, waiting up to maxMs for one to arrive, so a pumping
  // wait does not spin the processor.
  virtual void pumpWait(int maxMs) {
    (void)maxMs;
    pumpOnce();
  }
};

class TrayIcon {
 public:
  virtual ~TrayIcon() = default;
  virtual void setIcon(const QIcon& icon) = 0;
  virtual void setToolTip(const QString& text) = 0;
  virtual void setVisible(bool visible) = 0;
  virtual bool isVisible() const = 0;
  // Shows a pop-up menu at the pointer.
  virtual void popup(QMenu* menu) = 0;
  std::function<void()> onRightClick;
};

class TrayFactory {
 public:
  virtual ~TrayFactory() = default;
  virtual std::unique_ptr<TrayIcon> create() = 0;
};

class Launcher {
 public:
  virtual ~Launcher() = default;
  // Starts a program with an argument vector; never through a shell.
  virtual bool startProgram(const QString& program, const QStringList& args) = 0;
  virtual bool openUrl(const QString& url) = 0;
};

// Thrown by the test backend of ProgramEnd so a test sees where the program ended.
struct ProgramEnded {
  int code = 0;
};

class ProgramEnd {
 public:
  virtual ~ProgramEnd() = default;
  // Ends the program at once: no further statement and no window's unload step runs.
  [[noreturn]] virtual void endNow(int code) = 0;
};

struct Services {
  std::unique_ptr<MessageBoxService> messageBox;
  std::unique_ptr<InputBoxService> inputBox;
  std::unique_ptr<FileDialogService> fileDialog;
  std::unique_ptr<Clock> clock;
  std::unique_ptr<Random> random;
  std::unique_ptr<TimerEngine> timers;
  std::unique_ptr<EventPump> pump;
  std::unique_ptr<TrayFactory> tray;
  std::unique_ptr<Launcher> launcher;
  std::unique_ptr<ProgramEnd> programEnd;
  std::unique_ptr<MediaGraphFactory> media;  // media graphs and the wave-out volume
};

// The services in force. Installing replaces every one of them.
Services& services();
void installServices(std::unique_ptr<Services> s);

// The Qt backends, for the real program.
std::unique_ptr<Services> makeQtServices();

// Short forms used throughout the windows.
int msgBox(const QString& prompt, int style = mb::OKOnly, const QString& title = QString());
QString inputBox(const QString& prompt, const QString& title = QString(), const QString& initial = QString());
[[noreturn]] void endProgram(int code = 0);

// The program's title, shown by boxes that give none of their own.
QString programTitle();

}  // namespace platform
