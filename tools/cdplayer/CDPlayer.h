#pragma once
// The CD player: one button per CD drive, the drive's CD audio device opened under the
// alias "cd" of the MCI command strings, the play, pause, stop, track and door buttons,
// the position on the disc every second, ten animated level bars during play, and hover
// hints. "Power" only hides the window, so the disc plays on.
#include "platform/Form.h"
#include "platform/Keyboard.h"
#include "platform/Timer.h"
#include "shell/HoverCaption.h"
#include "shell/cLogo.h"

#include <QLabel>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QPushButton;

namespace tools {

namespace cdplayer {

// A level bar: a thin coloured picture whose height, in twips, is all that changes; its
// top stays where it was placed.
class LevelBar : public QLabel {
 public:
  LevelBar(int left, int top, QWidget* parent);
  int heightTwips() const { return height_; }
  void setHeightTwips(int twips);

 private:
  int left_, top_;
  int height_ = 0;
};

}  // namespace cdplayer

class CDPlayer : public platform::Form {
 public:
  CDPlayer();

  // Controls, while the window is loaded.
  std::vector<QPushButton*> CD;  // one per drive; CD[0] is designed hidden
  // In the last place of the drive buttons when there are more drives than places: its
  // menu holds the drives left over.
  QPushButton* moreDrives = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* back = nullptr;
  QPushButton* play = nullptr;
  QPushButton* nexttrack = nullptr;
  QPushButton* pause = nullptr;
  QPushButton* stopPlay = nullptr;
  QPushButton* eject = nullptr;
  QPushButton* Label1 = nullptr;
  platform::ClickPicture* Image1 = nullptr;
  QLabel* lblIndicator = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* lblTrack = nullptr;
  QLabel* tt = nullptr;
  QLabel* tracktime = nullptr;
  QLabel* timeWindow = nullptr;
  std::array<cdplayer::LevelBar*, 10> ebar{};  // ebar[0] is ebar1
  QLabel* Image3 = nullptr;
  shell::LogoPictureBox* picLogo = nullptr;
  QLabel* ucEQPro1 = nullptr;

  platform::Timer Timer1;                    // the position display, every second
  shell::HoverCaptionTable Timer2;           // the hover timer and its rows
  std::array<platform::Timer, 10> chain;     // Timer3 .. Timer12: chain[0] is Timer3

  // The window's own state, kept while the program runs.
  QString currentDrive;
  bool doorOpen = false;
  std::int16_t driveButtons = 0;  // index of the last drive button made

  // Handlers.
  void CD_Click(int index);
  void Command1_Click();
  void play_Click();
  void pause_Click();
  void stopPlay_Click();
  void eject_Click();
  void nexttrack_Click();
  void back_Click();
  void Image1_Click();
  void Label1_Click();
  void Timer1_Timer();
  // Timer n of the bar chain, 3 to 12.
  void ChainTimer(int n);

  void Detect_CDs();
  void UpDate_Cds();

  // The lamp's colour.
  QColor indicatorColour() const;

  static constexpr const char* kCaption = " CD Play 2.4.0";
  static constexpr const char* kMoreDrives = "More";

 protected:
  void createControls(platform::FormWidget* w) override;
  void Form_Load() override;
  void Form_Resize() override;
  void Form_Unload(bool& cancel) override;
  void controlsDestroyed() override;

 private:
  void stopChain();
  void setBars(int twips);
  void setLamp(const QColor& colour);
  void emptyTrackLabels();
  // Next (+1) or back (-1).
  void stepTrack(int direction);
  void chooseDrive(const QString& root);
  void addToMoreDrives(const QString& root, const QRect& place);

  std::unique_ptr<shell::cLogo> logo_;
};

}  // namespace tools
