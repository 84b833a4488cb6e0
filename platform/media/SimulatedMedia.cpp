/*
 * Playback position is computed when asked for, not ticked: a base in seconds plus, while running,
 * the clock time since that base was taken, scaled by the rate. Pausing, stopping and changing the
 * rate fold the elapsed time into the base first. Graphs read their script from the factory and
 * log calls into it by reference, so the factory must outlive them.
 */
#include "platform/media/SimulatedMedia.h"

#include "platform/FileNames.h"
#include "platform/Services.h"

#include <QFileInfo>
#include <algorithm>

namespace platform {

namespace {
qint64 nowMs() { return services().clock->monotonicMs(); }
}  // namespace

SimulatedMediaGraph::SimulatedMediaGraph(SimulatedMediaFactory& factory, std::shared_ptr<WaveOutDevice> device)
    : MediaGraph(std::move(device)), factory_(factory) {
  left = deviceLeft();
  right = deviceRight();
  factory_.live = this;
}

SimulatedMediaGraph::~SimulatedMediaGraph() {
  record("release");
  // A graph created later may have taken this place already and must keep it.
  if (factory_.live == this) factory_.live = nullptr;
}

void SimulatedMediaGraph::record(const QString& call) { factory_.calls << call; }

bool SimulatedMediaGraph::renderFile(const QString& p) {
  record("render " + p);
  if (factory_.unrenderable.contains(p) || !platform::isRegularFile(p)) return false;
  path = p;
  const auto it = factory_.durations.find(p);
  duration_ = it != factory_.durations.end() ? it->second : factory_.defaultDuration;
  const auto guess = factory_.estimates.find(p);
  estimate_ = guess != factory_.estimates.end() ? guess->second : 0;
  base_ = 0;
  running = false;
  return true;
}

double SimulatedMediaGraph::duration() { return estimate_ > 0 && !ended() ? estimate_ : duration_; }

double SimulatedMediaGraph::position() {
  if (!running) return base_;
  // From base 10, 4000 ms at rate 1.5 give 16 seconds, capped at the true length.
  return std::min(duration_, base_ + (nowMs() - startMs_) / 1000.0 * rate_);
}

void SimulatedMediaGraph::run() {
  record("run");
  // Restarting the clock here would lose the time played since startMs_.
  if (running) return;
  startMs_ = nowMs();
  running = true;
}

void SimulatedMediaGraph::pause() {
  record("pause");
  base_ = position();
  running = false;
}

void SimulatedMediaGraph::stop() {
  record("stop");
  base_ = position();
  running = false;
}

void SimulatedMediaGraph::setPosition(double seconds) {
  record(QStringLiteral("seek %1").arg(seconds));
  base_ = std::clamp(seconds, 0.0, duration_);
  startMs_ = nowMs();
}

void SimulatedMediaGraph::setRate(double r) {
  record(QStringLiteral("rate %1").arg(r));
  if (r <= 0) return;
  // Must precede the two assignments below, so time already played counts at the old rate.
  base_ = position();
  startMs_ = nowMs();
  rate_ = r;
}

void SimulatedMediaGraph::applyVolume(double l, double r) {
  left = l;
  right = r;
}

std::unique_ptr<MediaGraph> SimulatedMediaFactory::create() {
  if (failCreate) return nullptr;
  ++created;
  return std::make_unique<SimulatedMediaGraph>(*this, device());
}

}  // namespace platform
