/*
 * Carries out named media commands on at most one open player and offers four of them as buttons.
 * The mouse, Enter and Space all end in a button's clicked signal, which raises the button's event
 * and, unless that is cancelled, goes on through Command. Command finishes by refreshing the
 * buttons, so their state, the Tab stop and the focus mark follow whether device_ is set. Mouse
 * and keys share chosen_, an index into buttons().
 */
#include "platform/mci/MultimediaControl.h"

#include "platform/Keyboard.h"
#include "platform/FileNames.h"
#include "platform/mci/TransportIcons.h"

#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace platform::mci {

namespace {

// A player's 64-bit milliseconds are held to 0..INT32_MAX: a length past about 24.8 days reads as
// 2147483647, a negative one as 0.
std::int32_t clamp32(qint64 v) { return std::int32_t(std::clamp<qint64>(v, 0, INT32_MAX)); }

}  // namespace

MultimediaControl::MultimediaControl(QWidget* parent) : QWidget(parent), status_([this] { emit StatusUpdate(); }) {
  int index = 0;  // in the order of buttons()
  // Each button's name is the command it carries out.
  auto make = [this, &index](Glyph g, const char* name, const QString& tip, void (MultimediaControl::*event)(bool&)) {
    auto* b = new QPushButton(this);
    b->setObjectName(name);
    b->setIcon(transportIcon(g));
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::NoFocus);
    // index++ runs once, when the lambda is made, so each button keeps its own fixed number; the
    // make calls below must therefore stay in the order of buttons().
    connect(b, &QPushButton::clicked, this, [this, i = index++, event, name] {
      // A button pressed by the mouse becomes the one the keys go on from.
      chosen_ = i;
      platform::setFocusMarkPart(this, chosenButton());
      press(event, name);
    });
    return b;
  };
  prev_ = make(Glyph::Previous, "Prev", "Previous", &MultimediaControl::PrevClick);
  play_ = make(Glyph::Play, "Play", "Play", &MultimediaControl::PlayClick);
  pause_ = make(Glyph::Pause, "Pause", "Pause", &MultimediaControl::PauseClick);
  stop_ = make(Glyph::Stop, "Stop", "Stop", &MultimediaControl::StopClick);
  // Both calls go through buttons(), so all four pointers must be set first.
  layoutButtons();
  updateButtons();
}

MultimediaControl::~MultimediaControl() = default;

void MultimediaControl::press(void (MultimediaControl::*event)(bool&), const char* command) {
  QPointer<MultimediaControl> self(this);
  // Handlers get a reference to this local, so they must set it before the emit returns.
  bool cancel = false;
  emit(this->*event)(cancel);
  // The handler may have closed the window that holds the control.
  if (!self || cancel) return;
  Command(QString::fromLatin1(command));
}

int MultimediaControl::Command(const QString& command) {
  const QString c = command.trimmed();
  auto is = [&c](const char* name) { return c.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
  int error = 0;
  if (is("Open")) {
    // The old player goes before the new type and name are checked, so an Open that fails leaves
    // nothing open: a missing file gives 30304 and Mode then reads ModeNotOpen.
    if (device_) device_->close();
    device_.reset();
    MediaKind kind = MediaKind::Wave;
    if (deviceType_.compare("WaveAudio", Qt::CaseInsensitive) == 0) kind = MediaKind::Wave;
    else if (deviceType_.compare("Sequencer", Qt::CaseInsensitive) == 0) kind = MediaKind::Midi;
    else error = mmerr::DeviceNotOpen;
    if (!error && (fileName_.isEmpty() || !isRegularFile(fileName_))) error = mmerr::InvalidFileName;
    if (!error) {
      device_ = mediaPlayers().create(kind);
      if (!device_ || !device_->open(fileName_)) {
        // A player that refused its file is dropped, because a non-null device_ counts as open
        // everywhere else.
        device_.reset();
        error = mmerr::DriverLoad;
      }
    }
  } else if (is("Close") || is("Play") || is("Pause") || is("Stop") || is("Prev") || is("Seek")) {
    if (!device_) {
      error = mmerr::DeviceNotOpen;
    } else if (is("Close")) {
      device_->close();
      device_.reset();
    } else if (is("Play")) {
      device_->play();
    } else if (is("Pause")) {
      device_->pause();
    } else if (is("Stop")) {
      device_->stop();
    } else if (is("Prev")) {
      device_->seek(Start());
    } else {
      // The outer test lets in six names and five are handled above, so this is Seek.
      device_->seek(to_);
    }
  } else {
    error = mmerr::NotAvailable;
  }
  // Runs after failures too, since a failed Open may just have dropped the device.
  updateButtons();
  return error;
}

std::int32_t MultimediaControl::Mode() const {
  if (!device_) return ModeNotOpen;
  switch (device_->mode()) {
    case PlayerMode::NotOpen: return ModeNotOpen;
    case PlayerMode::Stopped: return ModeStopped;
    case PlayerMode::Playing: return ModePlaying;
    case PlayerMode::Paused: return ModePaused;
  }
  return ModeNotOpen;
}

std::int32_t MultimediaControl::Length() const { return device_ ? clamp32(device_->lengthMs()) : 0; }

std::int32_t MultimediaControl::Position() const { return device_ ? clamp32(device_->positionMs()) : 0; }

void MultimediaControl::setUpdateInterval(std::int16_t ms) {
  updateInterval_ = ms;
  // Zero or a negative value turns the timer off, while UpdateInterval still returns the number as
  // it was given.
  status_.setInterval(ms > 0 ? ms : 0);
  status_.setEnabled(ms > 0);
}

void MultimediaControl::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  layoutButtons();
}

void MultimediaControl::layoutButtons() {
  const auto order = buttons();
  const int n = 4;
  const int w = std::max(1, width() / n);
  // The last button takes what the division leaves: a width of 203 gives three buttons of 50 and
  // one of 53 starting at 150.
  for (int i = 0; i < n; ++i) order[i]->setGeometry(i * w, 0, i == n - 1 ? width() - i * w : w, height());
}

void MultimediaControl::updateButtons() {
  for (QPushButton* b : buttons()) b->setEnabled(device_ != nullptr);
  // Keeps the present choice if it is still enabled, else looks to the right first.
  choose(chosen_, 1);
}

QPushButton* MultimediaControl::chosenButton() const {
  QPushButton* b = buttons()[chosen_];
  return b->isEnabled() ? b : nullptr;
}

// With buttons 1 and 2 disabled, choose(1, 1) finds 3; with 3 disabled as well, the second loop
// turns back and finds 0. A step of 0 would never leave the loop on a disabled button.
void MultimediaControl::choose(int index, int step) {
  const auto order = buttons();
  int found = -1;
  for (int i = index; i >= 0 && i < 4 && found < 0; i += step)
    if (order[i]->isEnabled()) found = i;
  // Nothing enabled that way: the nearest enabled button the other way, if any.
  for (int i = index; i >= 0 && i < 4 && found < 0; i -= step)
    if (order[i]->isEnabled()) found = i;
  // With nothing enabled the index stays, so the same button is chosen again once a device opens.
  if (found >= 0) chosen_ = found;
  QPushButton* chosen = chosenButton();
  // Only a row with a button to press is a Tab stop.
  if (!chosen && hasFocus()) focusNextChild();
  setFocusPolicy(chosen ? Qt::StrongFocus : Qt::NoFocus);
  platform::setFocusMarkPart(this, chosen);
}

void MultimediaControl::move(int step) {
  const auto order = buttons();
  // Starts beside the present choice and does not wrap round at either end.
  for (int i = chosen_ + step; i >= 0 && i < 4; i += step)
    if (order[i]->isEnabled()) {
      chosen_ = i;
      platform::setFocusMarkPart(this, order[i]);
      return;
    }
}

void MultimediaControl::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  platform::setFocusMarkPart(this, chosenButton());
}

void MultimediaControl::keyPressEvent(QKeyEvent* e) {
  QPushButton* chosen = chosenButton();
  // The keypad flag is let through so that the keypad's arrows and Enter work; with Shift, Ctrl or
  // Alt held the key goes to the base class.
  if (!chosen || (e->modifiers() & ~Qt::KeypadModifier)) return QWidget::keyPressEvent(e);
  switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: move(-1); return;
    case Qt::Key_Right:
    case Qt::Key_Down: move(1); return;
    case Qt::Key_Space:
      // Repeats of a held Space are swallowed, so one hold gives one press.
      if (!e->isAutoRepeat()) {
        spaceDown_ = true;
        chosen->setDown(true);
      }
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!e->isAutoRepeat()) chosen->click();
      return;
    default: QWidget::keyPressEvent(e);
  }
}

// Space presses on its release, as on a push button.
void MultimediaControl::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() != Qt::Key_Space || e->isAutoRepeat() || !spaceDown_) return QWidget::keyReleaseEvent(e);
  // Everything of the control's own is settled before click(), whose handlers may destroy it.
  spaceDown_ = false;
  // Taken by index because chosenButton() is null if the device was closed while Space was held,
  // and the button must still come up.
  QPushButton* chosen = buttons()[chosen_];
  chosen->setDown(false);
  if (chosen->isEnabled()) chosen->click();
}

}  // namespace platform::mci
