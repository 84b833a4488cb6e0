#pragma once
// The wave-to-CD writer: a list of wave files, written in that order as the audio tracks
// of a blank CD by the CD writer, with the writer's choice, the write options and the
// writer's events on display.
#include "platform/Form.h"
#include "platform/cdwriter/CdWriter.h"

#include <QStringList>

#include <cstdint>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace tools::wave2cd {

class TrackListBox;

class wave2cd : public platform::Form {
 public:
  wave2cd();

  // Controls, while the window is loaded.
  TrackListBox* List2 = nullptr;
  QListWidget* List1 = nullptr;
  QPlainTextEdit* Text1 = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* Text2 = nullptr;
  QPushButton* Command1 = nullptr;  // Manual set
  QLineEdit* Text3 = nullptr;
  QCheckBox* Check2 = nullptr;  // test mode
  QCheckBox* Check1 = nullptr;  // close disc
  QCheckBox* Check3 = nullptr;  // auto eject
  QLabel* Label4 = nullptr;     // writing track
  QLabel* Label5 = nullptr;     // percent of track
  QLabel* Label7 = nullptr;     // fixating
  QPushButton* Command2 = nullptr;  // Write
  QRadioButton* Option1 = nullptr;
  QRadioButton* Option2 = nullptr;
  QRadioButton* Option3 = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Label10 = nullptr;
  QRadioButton* Option4 = nullptr;
  QRadioButton* Option5 = nullptr;
  QRadioButton* Option6 = nullptr;
  QRadioButton* Option7 = nullptr;
  QScrollBar* HScroll1 = nullptr;
  QGroupBox* cacheFrame = nullptr;  // "cache size"
  platform::cdwriter::CdWriter* ACDWRITE1() const { return writer_.get(); }

  // False when the writer could not be set up; the window is then closing.
  bool InitWriter();

  // Handlers.
  void List1_DblClick();
  void Command1_Click();
  void Command2_Click();
  void Check1_Click();
  void Check2_Click();
  void Check3_Click();
  void Option_Click(int index);  // 1 to 7
  void HScroll1_Change();
  void List2_OLEDragDrop(const QStringList& files);
  // True when the key was one of the list's own.
  bool List2_KeyDown(int keyCode, int shift);
  void ACDWRITE1_ActTrack(int track);
  void ACDWRITE1_TrackPercent(int percent);
  void ACDWRITE1_Fixating();
  void ACDWRITE1_InfoMessage(int code, const QString& text);
  void ACDWRITE1_Failure(int code, const QString& text);

 protected:
  void createControls(platform::FormWidget* w) override;
  void Form_Load() override;
  void Form_Unload(bool& cancel) override;
  void controlsDestroyed() override;

 private:
  // The writer holds the options the window shows.
  void ApplyShownOptions();
  std::int16_t shownSpeed() const;

  std::unique_ptr<platform::cdwriter::CdWriter> writer_;
};

}  // namespace tools::wave2cd
