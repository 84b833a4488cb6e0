/*
 * Imitates playback by arithmetic on the clock: base_ is the place at the last change of state,
 * startMs_ the clock's reading when playing began, and end_ fires once the remainder has passed.
 * Time counts only while the mode is Playing, so play, pause and stop fold it into base_ before
 * they change the mode. Calls are written to the factory's list, so the factory must outlive its
 * players.
 */
#include "platform/mci/SimulatedMediaPlayer.h"

#include "platform/Services.h"
#include "platform/FileNames.h"

#include <QUrl>

namespace platform::mci {

namespace {

qint64 nowMs() { return platform::services().clock->monotonicMs(); }

}  // namespace

SimulatedMediaPlayer::SimulatedMediaPlayer(SimulatedMediaPlayers& factory, MediaKind k)
    : kind(k), factory_(factory), end_([this] { ended(); }) {
  factory_.live = this;
}

SimulatedMediaPlayer::~SimulatedMediaPlayer() {
  // A newer player may have taken the place already, and its entry must stay.
  if (factory_.live == this) factory_.live = nullptr;
}

void SimulatedMediaPlayer::record(const QString& call) { factory_.calls << call; }

bool SimulatedMediaPlayer::open(const QString& s) {
  // Closing first means a refused source leaves the player NotOpen.
  close();
  record("open " + s);
  // A one-letter scheme is a drive letter, as in C:/a.mid, and is treated as a file.
  const bool address = kind == MediaKind::Stream && QUrl(s).scheme().size() > 1;
  if ((!address && !isRegularFile(s)) || factory_.unplayable.contains(s)) return false;
  source = s;
  const auto it = factory_.lengths.find(s);
  length_ = it != factory_.lengths.end() ? it->second : factory_.defaultLength;
  base_ = 0;
  mode_ = PlayerMode::Stopped;
  return true;
}

void SimulatedMediaPlayer::close() {
  if (mode_ == PlayerMode::NotOpen) return;
  record("close");
  end_.setEnabled(false);
  source.clear();
  mode_ = PlayerMode::NotOpen;
  length_ = base_ = 0;
}

qint64 SimulatedMediaPlayer::positionMs() {
  if (mode_ != PlayerMode::Playing) return base_;
  // The clock can pass the end before the timer is served: from 20000 with 45000 elapsed, a length
  // of 60000 reads 60000.
  return std::min(length_, base_ + (nowMs() - startMs_));
}

void SimulatedMediaPlayer::play() {
  if (mode_ == PlayerMode::NotOpen) return;
  record("play");
  // Must come before startMs_ is renewed, as positionMs() still needs the old reading when already
  // playing; at the end, play starts over from 0.
  if (positionMs() >= length_) base_ = 0;
  else base_ = positionMs();
  startMs_ = nowMs();
  mode_ = PlayerMode::Playing;
  // At least 1 ms, so even an empty medium ends through the timer and not inside play().
  end_.setInterval(int(std::max<qint64>(1, length_ - base_)));
  end_.setEnabled(true);
}

void SimulatedMediaPlayer::pause() {
  if (mode_ != PlayerMode::Playing) return;
  record("pause");
  base_ = positionMs();
  end_.setEnabled(false);
  mode_ = PlayerMode::Paused;
}

void SimulatedMediaPlayer::stop() {
  if (mode_ == PlayerMode::NotOpen) return;
  record("stop");
  base_ = positionMs();
  end_.setEnabled(false);
  mode_ = PlayerMode::Stopped;
}

void SimulatedMediaPlayer::seek(qint64 ms) {
  if (mode_ == PlayerMode::NotOpen) return;
  record("seek " + QString::number(ms));
  end_.setEnabled(false);
  base_ = std::clamp<qint64>(ms, 0, length_);
  mode_ = PlayerMode::Stopped;
}

void SimulatedMediaPlayer::ended() {
  end_.setEnabled(false);
  base_ = length_;
  mode_ = PlayerMode::Stopped;
  record("end");
  // The handler runs from a copy, so it may replace onEnd or destroy the player; nothing here
  // touches a member afterwards.
  const std::function<void()> told = onEnd;
  if (told) told();
}

void SimulatedMediaPlayer::showFrame(const QImage& picture) {
  const std::function<void(const QImage&)> show = onFrame;
  if (show) show(picture);
}

std::unique_ptr<MediaPlayer> SimulatedMediaPlayers::create(MediaKind kind) {
  if (missingKinds.count(kind)) return nullptr;
  return std::make_unique<SimulatedMediaPlayer>(*this, kind);
}

}  // namespace platform::mci
