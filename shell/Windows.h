#pragma once
// The windows that the main window opens, reached by name so that the shell needs none
// of the tool windows' code: each tool library registers its windows at start-up, and a
// window whose code is not registered is a small stand-in that keeps the same contract.
#include "platform/Form.h"

#include <QString>
#include <functional>

namespace shell {

enum class Win {
  CDPlayer,
  Ripper,
  WavePlayer,
  midi,
  Redaze,
  mp3encoder,
  MP32Wave,
  wave2cd,
  Mp3info,
  mpegview,
  RAPlay,
  Links,
  CC00,
  frmAboutbox,
  frmTip,
};

QString windowName(Win w);

struct WindowEntry {
  std::function<platform::Form&()> get;   // creates it on first use
  std::function<platform::Form*()> find;  // never creates it
};

void registerWindow(Win w, WindowEntry entry);

template <class T>
void registerWindow(Win w) {
  registerWindow(w, WindowEntry{[]() -> platform::Form& { return platform::form<T>(); },
                                [] { return platform::Forms::find<T>(); }});
}

// The window, created on first use (its load step has not run yet).
platform::Form& window(Win w);
// The window if it was ever created, else nullptr.
platform::Form* findWindow(Win w);
bool isLoaded(Win w);

// A window whose player control takes an MCI device type ("WaveAudio", "Sequencer").
class MciDeviceWindow {
 public:
  virtual ~MciDeviceWindow() = default;
  // Reaching the control loads the window first.
  virtual void SetDeviceType(const QString& type) = 0;
};

// The program-wide caption prefix of the wave and MIDI players.
QString& CaptionPrefix();

// Shows the main window again: what every tool window does when it is unloaded.
void ShowMain();
// Set by the main window so tool windows reach it without depending on it.
void SetShowMain(std::function<void()> show);

// A tool whose load found nothing to work with (no drive, no reader, no writer): it is
// unloaded as when the user closes it, and the main window shows again once the step
// that opened the tool, which hides the main window after showing the tool, is done.
// The program runs on, so nothing the other windows hold is lost.
void CloseFailedTool(platform::Form& tool);

}  // namespace shell
