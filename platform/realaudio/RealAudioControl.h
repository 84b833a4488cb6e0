#pragma once
// The RealAudio control: given a RealAudio file, or a playlist (".ram": one file or
// stream address a line) whose entries it plays one after another, it shows what it
// plays and offers its own buttons (play or pause, stop) and a position bar. Setting the
// source loads it stopped at its start; the user plays it with the control's buttons.
#include "platform/mci/MediaPlayer.h"
#include "platform/mci/TransportBar.h"

#include <QStringList>
#include <QWidget>
#include <memory>

class QLabel;

namespace platform::realaudio {

// The entries of a playlist file in order: local files (relative ones taken from the
// playlist's folder, "file:" addresses as their paths) and stream addresses (http,
// https, rtsp). Blank lines, lines starting with "#" and addresses of other kinds are
// left out. Empty when the file cannot be read.
QStringList PlaylistEntries(const QString& playlistPath);

// True for a file the control reads as a playlist.
bool IsPlaylist(const QString& path);

class RealAudioControl : public QWidget {
 public:
  explicit RealAudioControl(QWidget* parent = nullptr);
  ~RealAudioControl() override;

  // The file or playlist to play, in place of the one before; false when nothing in it
  // can be played, and the one before then stays.
  bool setSource(const QString& fileOrPlaylist);
  QString source() const { return source_; }
  // What is loaded now: the file itself, or the playlist's current entry.
  QString current() const;

  mci::MediaPlayer* player() const { return player_.get(); }
  QLabel* titleText() const { return title_; }
  mci::TransportBar* controls() const { return controls_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  // Loads entry i of the list (or the first that plays from there on); false when none does.
  bool load(int i);
  // A player for the first entry from i on that opens, with i moved to it; nullptr for none.
  static std::unique_ptr<mci::MediaPlayer> openFirst(const QStringList& entries, int& i);
  void take(std::unique_ptr<mci::MediaPlayer> p, int index);
  void entryEnded();
  void showTitle();

  QString source_;
  QStringList entries_;
  int index_ = -1;
  std::unique_ptr<mci::MediaPlayer> player_;
  QLabel* title_ = nullptr;
  mci::TransportBar* controls_ = nullptr;
};

}  // namespace platform::realaudio
