#pragma once
// The track-info window: the ID3v1 tag of the player's song, which it follows every two
// seconds until "Edit" is checked, and writes into the file on "Save". When the file is
// the one being played, the player's media graph is released for the write and rebuilt
// at the same position afterwards.
#include "platform/Form.h"
#include "platform/Timer.h"
#include "shell/HoverCaption.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace player {

// The genre list: item 0 "Unknown", item i (1..80) the tag's genre byte i - 1.
const QStringList& GenreNames();

class frmInfo : public platform::Form {
 public:
  frmInfo();

  static constexpr const char* kCaption = "Track Info 2.4.0";
  static constexpr const char* kNote =
      "Click \"Edit\" to avoid tag updates. Click \"Current\" to load tag from current song.";
  static constexpr int kFollowMs = 2000;

  QLineEdit* txtFileName = nullptr;
  QLineEdit* txtTitle = nullptr;
  QLineEdit* txtArtist = nullptr;
  QLineEdit* txtAlbum = nullptr;
  QLineEdit* txtYear = nullptr;
  QLineEdit* txtTrack = nullptr;
  QLineEdit* txtComment = nullptr;
  QComboBox* cboGenre = nullptr;
  QCheckBox* cbEdit = nullptr;
  QPushButton* cmdCurrent = nullptr;
  QPushButton* cmdSave = nullptr;
  QPushButton* cmdOk = nullptr;
  QLabel* lblNote = nullptr;
  platform::Timer Timer1;        // follows the player's song
  shell::HoverCaptionTable Timer2;  // the hover timer and its rows

  void GetInfo();
  // The cover picture of the shown song; the window shows none, so nothing uses it.
  QString SetCover();
  void SaveIDTag();

  void Timer1_Timer();
  void cbEdit_Click();
  void cmdCurrent_Click() { GetInfo(); }
  void cmdSave_Click() { SaveIDTag(); }
  void cmdOK_Click() { unload(); }

 protected:
  void createControls(platform::FormWidget* w) override;
  void Form_Load() override;
  void controlsDestroyed() override;

 private:
  // A genre byte beyond the list that GetInfo showed as "Unknown": a save that leaves
  // "Unknown" selected writes it back rather than losing it; -1 when none.
  int keptGenre_ = -1;
};

}  // namespace player
