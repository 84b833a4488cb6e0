#pragma once
// The controls that several tool windows share: text boxes in cyan on black, buttons
// and labels placed by their design positions in twips, and the wiring that runs a
// control's handler as one of its window's handlers.
#include "platform/Form.h"
#include "shell/FileDialog.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <type_traits>

namespace tools::mp3ui {

// The windows' own font: the design's "MS Sans Serif" 8.25, which their positions were
// laid out for.
QFont designFont();

// Makes w a window with a fixed single border and no maximise button, whose client area
// has the design size; returns the client area, where the controls go.
QWidget* fixedWindow(platform::FormWidget* w, const QString& caption, int widthTwips, int heightTwips);

// The open box for an MP3 file that the decoder and the tag editor show: cancelling
// raises the dialog's cancel (false), no read-only box, the filter "Mp3" at index 2.
bool showMp3Open(shell::CommonDialog& dialog);

// Tells the user that a conversion's output file could not be written (it keeps what it
// held before).
void ShowOutputFailure(const QString& path);

QLineEdit* textBox(QWidget* parent, const QString& name, const QString& text, int left, int top, int width,
                   int height);
// A file name in a text box: shown as the user reads it, while the box keeps the name's
// own bytes (which need not be UTF-8) for as long as its text stays as shown; a name the
// user types is taken as typed.
void setFileNameText(QLineEdit* box, const QString& name);
QString fileNameText(const QLineEdit* box);

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
                    int height, const QString& tip = QString());
QLabel* label(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width,
              int height);

// Calls handler with the arguments when it takes them, else without.
template <class Handler, class... Args>
void callHandler(const Handler& handler, Args&... args) {
  if constexpr (std::is_invocable_v<const Handler&, Args&...>) handler(args...);
  else handler();
}

// Runs handler through the window's handler wrapper whenever sender emits signal; the
// signal's arguments are passed on when the handler takes them.
template <class Sender, class Signal, class Handler>
void on(platform::Form& window, Sender* sender, Signal signal, Handler handler) {
  QObject::connect(sender, signal, sender, [&window, handler](auto&&... args) {
    window.handle([&] { callHandler(handler, args...); });
  });
}

}  // namespace tools::mp3ui
