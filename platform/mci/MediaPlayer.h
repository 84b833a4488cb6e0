#pragma once
// One media file opened for playing: the device behind the multimedia control (wave
// and MIDI files), the media window (video) and the RealAudio control. Opening waits
// until the file is ready to play at its start; times are milliseconds.
#include <QImage>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

namespace platform::mci {

enum class MediaKind {
  Wave,    // RIFF wave files only
  Midi,    // standard MIDI files, played through a General MIDI SoundFont
  Video,   // a movie: its pictures go to onFrame, its sound to the audio output
  Stream,  // any sound file or stream address the media layer can play (RealAudio)
};

enum class PlayerMode { NotOpen, Stopped, Playing, Paused };

class MediaPlayer {
 public:
  virtual ~MediaPlayer() = default;
  // A file path, or for a Stream also an address with a scheme; false when it cannot be
  // played (the player is then not open).
  virtual bool open(const QString& source) = 0;
  virtual void close() = 0;
  // Plays from the position; at the end of the medium it plays again from the start.
  virtual void play() = 0;
  virtual void pause() = 0;
  // Stops where it is.
  virtual void stop() = 0;
  // Moves to the position and stops there.
  virtual void seek(qint64 ms) = 0;
  virtual qint64 lengthMs() = 0;
  virtual qint64 positionMs() = 0;
  virtual PlayerMode mode() = 0;

  // Called on the user-interface thread: each new picture of a video, and the end of
  // the medium (the player has then stopped at the end).
  std::function<void(const QImage&)> onFrame;
  std::function<void()> onEnd;
};

class MediaPlayerFactory {
 public:
  virtual ~MediaPlayerFactory() = default;
  // nullptr when the media layer cannot play this kind at all.
  virtual std::unique_ptr<MediaPlayer> create(MediaKind kind) = 0;
};

// The factory in force; GStreamer unless another was installed.
MediaPlayerFactory& mediaPlayers();
void setMediaPlayerFactory(std::unique_ptr<MediaPlayerFactory> factory);

// GStreamer's playbin. The audio goes to DOVOZAD_AUDIO_SINK when the environment names a
// sink there, else to the default output; MIDI files are played with the first General
// MIDI SoundFont found in the system's SoundFont folder.
std::unique_ptr<MediaPlayerFactory> makeGstMediaPlayers();

// The SoundFont the MIDI files are played with; empty when none is installed.
QString GeneralMidiSoundFont();

}  // namespace platform::mci
