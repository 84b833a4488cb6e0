#pragma once
// The player window: a borderless window whose face the skin draws, with the playback
// engine, the start list, dragging, snapping, always-on-top and dropped files. Its
// shared state (PlayerState) is part of the window object and outlives its widgets.
#include "platform/Form.h"
#include "platform/Timer.h"
#include "player/PlayerState.h"
#include "player/RedazeFace.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

class QMimeData;

namespace player {

// The program's command line as one text, taken whole; the program sets it at start-up.
// Unset, it is the program's arguments joined with blanks.
QString& CommandLine();

class Redaze : public platform::Form, public PlayerState {
 public:
  Redaze();
  ~Redaze() override;

  static constexpr const char* kCaption = "Redaze 2.4.0";
  static constexpr int kTickMs = 25;

  RedazeFace& face() { return *face_; }

  // Playback.
  void PlayIt();
  void StopIt();
  void PauseIt();
  void PlayPause();
  void Reverse();
  void Forward();
  void nexttrack();
  void PrevTrack();
  void PlayFrom(long long SPos);
  void SetRate(float v);
  void SetBalance(float Pct);
  void CleanUP();
  void Timer1_Timer();

  // The playlist.
  void PlAdd();
  void PlRead(const QString& f);
  void WritePL(const QString& f);
  void ShowPlCount();
  void PlNames_DblClick();

  // Header, tag and covers.
  void GetMP3Info();
  void LoadTagCover(const QString& folder, const QString& artist, const QString& album);
  void LoadCover(const QString& a);

  // Alarm list and date.
  void LoadAutoList();
  void SaveAutoList();
  void MakeDayStr();

  // Elements of the face that the engine writes.
  void SetSlider(int index, float v) { face_->SetSlider(index, v); }
  void SetDD(int index, const QVariant& value) { face_->SetDD(index, value); }
  void ShowLights() { face_->ShowLights(); }
  void setCaption(int field, const QString& text) { face_->setCaption(field, text); }
  QString caption(int field) const { return face_->caption(field); }

  // Window events (pixels within the window; button as Qt gives it).
  void Form_Activate();
  void Form_MouseDown(Qt::MouseButtons buttons, int X, int Y);
  void Form_MouseMove(int X, int Y);
  void Form_MouseUp();
  // A drop offer: true (copy) when it holds a file list.
  static bool OLEDragOver(const QMimeData* data);
  void OLEDragDrop(const QMimeData* data);

  platform::Timer Timer1;

 protected:
  void createControls(platform::FormWidget* w) override;
  void Form_Load() override;
  void Form_Unload(bool& cancel) override;
  void controlsDestroyed() override;

 private:
  void advance();
  void windowEvents(platform::FormWidget* w);
  std::unique_ptr<RedazeFace> face_;
  std::unique_ptr<QObject> events_;  // the event filter that forwards window events
};

}  // namespace player
