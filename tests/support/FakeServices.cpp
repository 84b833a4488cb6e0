/*
 * Stands in for the platform services, so tests run without a user, real waiting or real launches:
 * the fakes record each request and answer from scripts or defaults. Virtual time moves through
 * VirtualClock::advance, called by a test or by the pump, and ticks due timers inside that call.
 * startTestCase hands ownership of the fakes to installServices and keeps raw pointers in g_fakes,
 * which are good only while those services stay installed.
 */
#include "support/FakeServices.h"

#include "platform/Form.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>

namespace testing_support {

namespace {
// The next scripted answer; an empty script answers "cancelled".
template <class T>
std::optional<T> nextAnswer(std::deque<std::optional<T>>& script) {
  if (script.empty()) return std::nullopt;
  const bool has = script.front().has_value();
  // Copied out before pop_front destroys the element. A scripted nullopt is used up as well, so an
  // explicit cancel takes one place in the script.
  T value = has ? *script.front() : T();
  script.pop_front();
  if (!has) return std::nullopt;
  return std::optional<T>(std::move(value));
}
}  // namespace

int FakeMessageBox::show(const QString& prompt, int style, const QString& title) {
  calls.push_back({prompt, style, title});
  if (!answers.empty()) {
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
  // The low four bits pick the set of buttons and the rest is ignored: 0x24 is looked up as 4.
  switch (style & 0x0F) {
    case platform::mb::AbortRetryIgnore: return platform::mb::Abort;
    case platform::mb::YesNoCancel:
    case platform::mb::YesNo: return platform::mb::Yes;
    case platform::mb::RetryCancel: return platform::mb::Retry;
    default: return platform::mb::OK;
  }
}

std::optional<QString> FakeInputBox::ask(const QString& prompt, const QString& title, const QString& initial) {
  calls.push_back({prompt, title, initial});
  return nextAnswer(answers);
}

std::optional<platform::FileAnswer> FakeFileDialog::askBox(const platform::FileRequest& request) {
  requests.push_back(request);
  return nextAnswer(answers);
}

std::optional<QString> FakeFileDialog::browseBox(const QString& title, const QString&) {
  folderTitles.push_back(title);
  return nextAnswer(folders);
}

VirtualTimer::VirtualTimer(VirtualClock& c, std::function<void()> t) : clock(c), tick(std::move(t)) {
  clock.timers.push_back(this);
}

// The clock keeps plain pointers, so a timer must leave the list before its memory goes, and must
// go before the clock does.
VirtualTimer::~VirtualTimer() {
  auto& v = clock.timers;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void VirtualTimer::start(int intervalMs) {
  // Zero or less leaves the timer stopped; advance relies on this, since a running timer with
  // interval 0 would stay due and its loop would never end.
  running = intervalMs > 0;
  interval = intervalMs;
  due = clock.monotonicMs() + intervalMs;
  order = clock.nextOrder++;
}

void VirtualTimer::stop() { running = false; }

VirtualClock::VirtualClock() : wall_(QDate(2026, 3, 14), QTime(10, 0, 0)) {}

std::unique_ptr<platform::TimerBackend> VirtualClock::create(std::function<void()> tick) {
  return std::make_unique<VirtualTimer>(*this, std::move(tick));
}

void VirtualClock::advance(qint64 ms) {
  const qint64 target = ms_ + ms;
  for (;;) {
    VirtualTimer* next = nullptr;
    // Searches afresh each round, because the last tick may have changed the list. The earliest
    // due goes first, ties by order: started at 0, timers of 5 and 8 ms under advance(10) tick at
    // 5, 8 and 10.
    for (VirtualTimer* t : timers)
      if (t->running && t->due <= target &&
          (!next || t->due < next->due || (t->due == next->due && t->order < next->order)))
        next = t;
    if (!next) break;
    // Time stands at the due moment during the tick; max keeps an overdue timer from turning it
    // back.
    ms_ = std::max(ms_, next->due);
    // Re-armed before the tick, as next may no longer exist after it; a start inside the tick
    // overrides this.
    next->due += next->interval;
    next->order = nextOrder++;
    next->tick();  // may stop, restart or destroy timers
  }
  ms_ = target;
}

void VirtualPump::pumpOnce() {
  ++pumps;
  QCoreApplication::sendPostedEvents();
  clock_.advance(stepMs);
}

void VirtualPump::pumpWait(int maxMs) {
  ++pumps;
  QCoreApplication::sendPostedEvents();
  // At least 1 ms, so a loop that waits with maxMs 0 still sees time pass.
  clock_.advance(std::max(1, std::min(stepMs, maxMs)));
}

double FakeRandom::next() {
  if (!values.empty()) {
    const double v = values.front();
    values.pop_front();
    return v;
  }
  state = state * 1664525u + 1013904223u;
  // For a 32-bit state this leaves 24 bits, so the result runs from 0 up to but not including 1.
  return (state >> 8) / double(1 << 24);
}

std::unique_ptr<platform::TrayIcon> FakeTrayFactory::create() {
  auto t = std::make_unique<FakeTray>();
  last = t.get();
  return t;
}

bool FakeLauncher::startProgram(const QString& program, const QStringList& args) {
  programs.push_back({program, args});
  return succeed;
}

bool FakeLauncher::openUrl(const QString& url) {
  urls << url;
  return succeed;
}

void FakeProgramEnd::endNow(int c) {
  ended = true;
  code = c;
  throw platform::ProgramEnded{c};
}

namespace {
Fakes g_fakes{};
std::unique_ptr<QTemporaryDir> g_dir;
}  // namespace

Fakes& fakes() { return g_fakes; }

void startTestCase() {
  // Forms left from an earlier test go first, while the services they were using are still
  // installed.
  platform::Forms::reset();
  g_dir = std::make_unique<QTemporaryDir>();
  const QString program = g_dir->path() + "/program";
  const QString config = g_dir->path() + "/config";
  QDir().mkpath(program);
  QDir().mkpath(config);
  qputenv("DOVOZAD_HOME", program.toUtf8());
  qputenv("XDG_CONFIG_HOME", config.toUtf8());
  qputenv("XDG_STATE_HOME", (g_dir->path() + "/state").toUtf8());

  auto s = std::make_unique<platform::Services>();
  auto msg = std::make_unique<FakeMessageBox>();
  auto input = std::make_unique<FakeInputBox>();
  auto files = std::make_unique<FakeFileDialog>();
  auto clock = std::make_unique<VirtualClock>();
  auto random = std::make_unique<FakeRandom>();
  auto pump = std::make_unique<VirtualPump>(*clock);
  auto tray = std::make_unique<FakeTrayFactory>();
  auto launcher = std::make_unique<FakeLauncher>();
  auto end = std::make_unique<FakeProgramEnd>();
  // Taken before the moves below, which leave these unique_ptrs null.
  g_fakes = Fakes{msg.get(), input.get(), files.get(), clock.get(), random.get(), pump.get(), tray.get(),
                  launcher.get(), end.get(), program, config};

  // The clock doubles as the timer engine; the Services own it once, through a proxy.
  struct ClockTimers : platform::TimerEngine {
    VirtualClock* c;
    explicit ClockTimers(VirtualClock* cl) : c(cl) {}
    std::unique_ptr<platform::TimerBackend> create(std::function<void()> tick) override {
      return c->create(std::move(tick));
    }
  };
  s->timers = std::make_unique<ClockTimers>(clock.get());
  s->messageBox = std::move(msg);
  s->inputBox = std::move(input);
  s->fileDialog = std::move(files);
  s->clock = std::move(clock);
  s->random = std::move(random);
  s->pump = std::move(pump);
  s->tray = std::move(tray);
  s->launcher = std::move(launcher);
  s->programEnd = std::move(end);
  auto media = std::make_unique<platform::SimulatedMediaFactory>();
  g_fakes.media = media.get();
  s->media = std::move(media);
  platform::installServices(std::move(s));
}

void endTestCase() {
  platform::Forms::reset();
  // Deferred deletes are asked for by type, because a plain sendPostedEvents outside an event loop
  // leaves them queued.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::sendPostedEvents();
  g_dir.reset();
}

QString inProgramFolder(const QString& name) { return g_fakes.programFolder + '/' + name; }

}  // namespace testing_support
