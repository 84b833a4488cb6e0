#pragma once
// Media players without any output: a player keeps its position from the services'
// monotonic clock and reaches its end on a window timer, so on the tests' virtual clock
// playback moves exactly as the clock is advanced. What can be opened, the lengths and
// the calls made are scripted and recorded.
#include "platform/Timer.h"
#include "platform/mci/MediaPlayer.h"

#include <QStringList>
#include <map>
#include <set>

namespace platform::mci {

class SimulatedMediaPlayers;

class SimulatedMediaPlayer : public MediaPlayer {
 public:
  SimulatedMediaPlayer(SimulatedMediaPlayers& factory, MediaKind kind);
  ~SimulatedMediaPlayer() override;

  bool open(const QString& source) override;
  void close() override;
  void play() override;
  void pause() override;
  void stop() override;
  void seek(qint64 ms) override;
  qint64 lengthMs() override { return length_; }
  qint64 positionMs() override;
  PlayerMode mode() override { return mode_; }

  // Hands a picture to the window as a video's pipeline would.
  void showFrame(const QImage& picture);

  const MediaKind kind;
  QString source;

 private:
  void record(const QString& call);
  void ended();
  SimulatedMediaPlayers& factory_;
  PlayerMode mode_ = PlayerMode::NotOpen;
  qint64 length_ = 0;
  qint64 base_ = 0;
  qint64 startMs_ = 0;
  platform::Timer end_;
};

class SimulatedMediaPlayers : public MediaPlayerFactory {
 public:
  std::unique_ptr<MediaPlayer> create(MediaKind kind) override;

  // Scripted behaviour: kinds the media layer lacks, sources that cannot be played
  // (missing files cannot either, unless they are stream addresses), lengths by source.
  std::set<MediaKind> missingKinds;
  QStringList unplayable;
  std::map<QString, qint64> lengths;
  qint64 defaultLength = 60000;

  // What happened: every call as text ("open <source>", "play", "pause", "stop",
  // "seek 0", "close"), and the player made last while it lives.
  QStringList calls;
  SimulatedMediaPlayer* live = nullptr;
};

}  // namespace platform::mci
