/*
 * Maps each Win value to a pair of functions, one that gets the window and one that only looks for
 * it. The registry starts with StandIn windows, and registerWindow puts real ones in their place.
 * The caption prefix and the hook behind ShowMain are kept here too, as state shared by the
 * windows.
 */
#include "shell/Windows.h"

#include <QCoreApplication>
#include <QLabel>
#include <map>

namespace shell {

namespace {

// Indexed by the numeric value of Win in windowName, so the order must follow that enum.
const char* const kNames[] = {"CDPlayer", "Ripper",  "WavePlayer", "midi",        "Redaze",
                              "mp3encoder", "MP32Wave", "wave2cd",  "Mp3info",     "mpegview",
                              "RAPlay",   "Links",   "CC00",       "frmAboutbox", "frmTip"};

// A tool window whose code is not part of this build: it opens, says so, and shows the
// main window again when it is closed.
class StandIn : public platform::Form, public MciDeviceWindow {
 public:
  explicit StandIn(Win w) : Form(windowName(w)) {}
  void SetDeviceType(const QString& type) override {
    load();
    deviceType = type;
  }
  QString deviceType;

 protected:
  void createControls(platform::FormWidget* w) override {
    w->setWindowTitle(name());
    w->setClientSize(320, 80);
    auto* label = new QLabel(QStringLiteral("This window is not available in this build."), w->client());
    label->setGeometry(16, 16, 288, 48);
    label->setWordWrap(true);
  }
  // The opener has hidden the main window, so closing this one has to bring it back.
  void Form_Unload(bool&) override { ShowMain(); }
};

// Forms are fetched by type, so each Win value needs a type of its own; a plain StandIn would be
// one window shared by them.
template <Win W>
class StandInOf : public StandIn {
 public:
  StandInOf() : StandIn(W) {}
};

template <Win W>
WindowEntry standInEntry() {
  return WindowEntry{[]() -> platform::Form& { return platform::form<StandInOf<W>>(); },
                     [] { return static_cast<platform::Form*>(platform::Forms::find<StandInOf<W>>()); }};
}

std::map<Win, WindowEntry>& registry() {
  // Built on first use, so registering works however early it happens.
  static std::map<Win, WindowEntry> r = [] {
    std::map<Win, WindowEntry> m;
    m[Win::CDPlayer] = standInEntry<Win::CDPlayer>();
    m[Win::Ripper] = standInEntry<Win::Ripper>();
    m[Win::WavePlayer] = standInEntry<Win::WavePlayer>();
    m[Win::midi] = standInEntry<Win::midi>();
    m[Win::Redaze] = standInEntry<Win::Redaze>();
    m[Win::mp3encoder] = standInEntry<Win::mp3encoder>();
    m[Win::MP32Wave] = standInEntry<Win::MP32Wave>();
    m[Win::wave2cd] = standInEntry<Win::wave2cd>();
    m[Win::Mp3info] = standInEntry<Win::Mp3info>();
    m[Win::mpegview] = standInEntry<Win::mpegview>();
    m[Win::RAPlay] = standInEntry<Win::RAPlay>();
    m[Win::Links] = standInEntry<Win::Links>();
    m[Win::CC00] = standInEntry<Win::CC00>();
    m[Win::frmAboutbox] = standInEntry<Win::frmAboutbox>();
    m[Win::frmTip] = standInEntry<Win::frmTip>();
    return m;
  }();
  return r;
}

std::function<void()>& showMainHook() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace

QString windowName(Win w) { return QString::fromLatin1(kNames[static_cast<int>(w)]); }

void registerWindow(Win w, WindowEntry entry) { registry()[w] = std::move(entry); }

// at() throws std::out_of_range for a value without an entry.
platform::Form& window(Win w) { return registry().at(w).get(); }

platform::Form* findWindow(Win w) { return registry().at(w).find(); }

bool isLoaded(Win w) {
  platform::Form* f = findWindow(w);
  return f && f->isLoaded();
}

QString& CaptionPrefix() {
  static QString prefix;
  return prefix;
}

void ShowMain() {
  if (showMainHook()) showMainHook()();
}

void SetShowMain(std::function<void()> show) { showMainHook() = std::move(show); }

void CloseFailedTool(platform::Form& tool) {
  tool.unload();
  // Queued, so the main window is shown once the event loop runs again. If a tool fails inside
  // OpenWindow's show(), a direct call would be undone by the hide() that follows.
  QMetaObject::invokeMethod(QCoreApplication::instance(), [] { ShowMain(); }, Qt::QueuedConnection);
}

}  // namespace shell
