#pragma once
// A media graph without any sound output: it keeps its position from the services'
// monotonic clock, so on the tests' virtual clock playback moves exactly as the clock
// is advanced. Lengths, failures and the calls made are scripted and recorded.
#include "platform/media/MediaGraph.h"

#include <QStringList>
#include <map>

namespace platform {

class SimulatedMediaFactory;

class SimulatedMediaGraph : public MediaGraph {
 public:
  SimulatedMediaGraph(SimulatedMediaFactory& factory, std::shared_ptr<WaveOutDevice> device);
  ~SimulatedMediaGraph() override;

  bool renderFile(const QString& path) override;
  void run() override;
  void pause() override;
  void stop() override;
  double duration() override;
  double position() override;
  bool ended() override { return position() >= duration_; }
  void setPosition(double seconds) override;
  double rate() const override { return rate_; }
  void setRate(double rate) override;
  void applyVolume(double left, double right) override;

  QString path;
  bool running = false;
  double left = 1, right = 1;  // the device levels last applied

 private:
  void record(const QString& call);
  SimulatedMediaFactory& factory_;
  double duration_ = 0;
  double estimate_ = 0;  // the length told until the end, 0: the true one
  double base_ = 0;      // position when the clock reading startMs_ was taken
  qint64 startMs_ = 0;
  double rate_ = 1.0;
};

class SimulatedMediaFactory : public MediaGraphFactory {
 public:
  std::unique_ptr<MediaGraph> create() override;

  // Scripted behaviour.
  bool failCreate = false;                 // create() gives no graph
  QStringList unrenderable;                // paths whose render fails (missing files fail too)
  std::map<QString, double> durations;     // length by path
  // A length told by path until the stream reaches its true end, as for a stream that
  // does not state its length.
  std::map<QString, double> estimates;
  double defaultDuration = 60;

  // What happened: every call as text ("render <path>", "run", "pause", "stop", "seek 30",
  // "rate 1.5", "release"), the live graph, and how many graphs were made.
  QStringList calls;
  SimulatedMediaGraph* live = nullptr;
  int created = 0;
};

}  // namespace platform
