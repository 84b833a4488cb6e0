#pragma once
// The player window: a borderless window whose face the skin draws, with the playback
// engine, the start list, dragging, snapping, always-on-top and dropped files. Its
// shared state (PlayerState) is part of the window object and outlives its widgets.
#include "platform/Form.h"
#include "platform/Timer.h"
#include "platform/mp3info/MpegStream.h"
#include "player/PlayerState.h"
#include "player/RedazeFace.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

class QMimeData;

namespace platform::mp3info {
class StreamScan;
}

namespace player {

// The program's command line as one text, taken whole; the program sets it at start-up.
// Unset, it is CommandLineOf the program's arguments and the folder it was started from.
QString& CommandLine();
// The arguments joined with blanks; a relative path is made absolute against startFolder.
QString CommandLineOf(const QStringList& args, const QString& startFolder);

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
  // The same with the list file's text already read (nullopt: it could not be read).
  void PlRead(const QString& f, const std::optional<QByteArray>& text);
  void WritePL(const QString& f);
  void ShowPlCount();
  void PlNames_DblClick();
  void PlRemove(int i);
  void PlRemoveSelected();
  void PlMoveEntry(int d);
  void PlClear();
  void OpenMediaFile();
  void PlLoad();
  void PlSave();
  void AddFromDir();
  void PlNames_KeyDown(int KeyCode, int Shift);

  // Commands (the numbers of the skin's buttons and hotkeys) and play modes.
  void DoIt(int Index);
  void ToggleIntro();
  void ToggleStopAfter();
  void ToggleRepeat();
  void ToggleShuffle();
  void SetRepeatA();
  void SetRepeatB();
  void VolumeUp() { StepVolume(5); }
  void VolumeDown() { StepVolume(-5); }
  void ToggleMute();
  void StepVolume(int n);
  void ToggleSize();
  void ToggleSmall();
  void OpenAndPlay();
  void ShowPrefs();
  void ShowMixer();
  void Minimized();
  void WebLink() { Minimized(); }

  // Skin buttons, hotkeys, text fields and sliders.
  void Btn_MouseMove(int Index);
  void Btn_MouseDown(int Index) { ButtonDown(Index); }
  void Btn_MouseUp(int Index) { ButtonUp(Index); }
  void TmpBtn_MouseUp() { ButtonUp(LastIndex); }
  void ButtonDown(int Index);
  void ButtonUp(int Index);
  // Sets KeyAscii to 0: the key reaches no element of the window.
  void Form_KeyPress(int& KeyAscii);
  void Lbl_Click(int Index);
  // X and Y in the thumb's own pixels.
  void iSlider_MouseDown(int Index, int X, int Y);
  void iSlider_MouseMove(int Index, int X, int Y);
  void iSlider_MouseUp(int Index);
  void iSlider_DblClick(int Index);
  void ApplySlider(int Index, float v);
  // The value of the last drag step.
  float NewP = 0;

  // Header, tag and covers.
  void GetMP3Info();
  void LoadTagCover(const QString& folder, const QString& artist, const QString& album);
  void LoadCover(const QString& a);
  void SelectCover();
  // The cover box was double-clicked.
  void iCover_DblClick() { SelectCover(); }
  // Shows the track-info window, creating it first when needed.
  void ShowTrackInfo();

  // Alarm list and date.
  void LoadAutoList();
  // False when the file could not be written (the old one then stays).
  bool SaveAutoList();
  void MakeDayStr();

  // The clock tick: scrolling title, minute step (clock, date, snooze, alarm list) and
  // the volume thumb.
  void Timer2_Timer();
  static constexpr int kClockTickMs = 200;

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
  platform::Timer Timer2;

 protected:
  void createControls(platform::FormWidget* w) override;
  void Form_Load() override;
  void Form_Unload(bool& cancel) override;
  void controlsDestroyed() override;

 private:
  void advance();
  // The song's length follows what the graph now tells.
  void followLength();
  // The counted frames of the playing song replace its first estimate.
  void showMeasured(const platform::mp3info::MpegStream& s);
  // The bit rate in kbit/s in its caption and display; empty for none.
  void showBitRate(const QString& kbps);
  platform::mp3info::MpegStream songStream_;  // the MPEG entry's stream, as GetMP3Info read it
  std::unique_ptr<platform::mp3info::StreamScan> streamScan_;
  bool ownLength_ = false;  // SongLen is the stream's own, not the graph's estimate
  bool coverInBox_ = false;  // this opening's cover box shows what LastCover names
  int mediaFilter_ = 1;  // the filter the media dialog showed last (1-based)
  int muteLevel_ = 0;    // the volume in whole percent before muting
  void minuteStep(const QDateTime& now);
  void snoozeStep(const QString& hhmm);
  void alarmScan(const QString& hhmm);
  void endAction();
  QString lastMinuteStep_;  // the yyyy-MM-dd hh:mm of the last minute step
  void windowEvents(platform::FormWidget* w);
  std::unique_ptr<RedazeFace> face_;
  std::unique_ptr<QObject> events_;  // the event filter that forwards window events
};

}  // namespace player
