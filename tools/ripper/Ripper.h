#pragma once
// The CD ripper: lists the drives of the CD reader and the tracks of the chosen disc,
// and reads the checked tracks one after another into wave files, with a bar for the
// current track and one for the whole run.
#include "platform/Form.h"
#include "platform/cdreader/CdReader.h"

#include <QFrame>
#include <QListWidget>

#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tools::ripper {

class DriveList;
class FolderList;

// A filled bar whose width is kept in twips.
class ProgressShape : public QFrame {
  Q_OBJECT
 public:
  ProgressShape(const QColor& fill, QWidget* parent);
  float widthTwips() const { return width_; }
  void setWidthTwips(float twips);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QColor fill_;
  float width_ = 0;
};

// The track list: a check box per line; the right button and any release are reported
// before the list handles them, and the right button does not move the current line.
class TrackList : public QListWidget {
  Q_OBJECT
 public:
  explicit TrackList(QWidget* parent) : QListWidget(parent) {}
  std::function<void()> onRightDown;
  std::function<void()> onButtonUp;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
};

class Ripper : public platform::Form {
 public:
  Ripper();

  // Controls, while the window is loaded.
  QListWidget* List2 = nullptr;
  QPlainTextEdit* Text1 = nullptr;
  DriveList* Drive1 = nullptr;
  FolderList* Dir1 = nullptr;
  QLineEdit* Text2 = nullptr;
  TrackList* List1 = nullptr;
  ProgressShape* Shape2 = nullptr;  // this track
  ProgressShape* Shape1 = nullptr;  // all tracks
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QPushButton* Command3 = nullptr;  // Power
  QPushButton* Command1 = nullptr;  // Start
  QPushButton* Command2 = nullptr;  // Stop
  QPushButton* eject = nullptr;
  QPushButton* Close = nullptr;
  platform::cdreader::CdReader* ACD1() const { return acd_.get(); }

  // The window's state.
  float fullBarWidth = 0;         // twips: 100 % of both bars
  std::int16_t trackTotal = 0;    // tracks checked when Start was pressed
  int tracksStarted = 0;          // handed to the reader in this run
  bool completed = true;          // false while a track is being read
  bool running() const { return running_; }

  // The system beep at the end of a run.
  std::function<void()> beep;

  // False when the reader could not be set up; the window is then closing.
  bool InitReader();
  void ListTracks();

  // Handlers.
  void List2_DblClick();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void eject_Click();
  void Close_Click();
  void Drive1_Change();
  void List1_RightMouseDown();
  void List1_MouseUp();
  void ACD1_ActPosition(int position);
  void ACD1_ReadComplete();

 protected:
  void createControls(platform::FormWidget* w) override;
  void Form_Load() override;
  void Form_Unload(bool& cancel) override;
  void controlsDestroyed() override;

 private:
  // Hands the next checked track to the reader; ends the run when none is left.
  void startNextTrack();
  void endRun();

  std::unique_ptr<platform::cdreader::CdReader> acd_;
  bool running_ = false;
  int nextLine_ = 0;   // the next line of the track list to look at
  int lineCount_ = 0;  // lines when the run started
  QString readingFile_;  // the wave file of the track being read
};

}  // namespace tools::ripper
