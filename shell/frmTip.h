#pragma once
// The tip of the day: one tip picked at random from "TIPOFDAY.TXT" beside the program,
// another on request. A per-user setting keeps the window from appearing at all.
#include "platform/Form.h"
#include "shell/HoverCaption.h"

#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;

namespace shell {

// Where the tips are read from: "TIPOFDAY.TXT" in the program's folder, else the copy
// shipped beside the program.
QString TipsFilePath();

// The per-user setting that keeps the window away when it reads 0.
QString TipSettingsApp();  // the executable's file name
extern const char* const kTipSettingsSection;
extern const char* const kTipSettingsKey;

// What the window shows in place of a tip when the tips file is missing.
QString MissingTipsText();

class frmTip : public platform::Form {
 public:
  frmTip();

  QLabel* Picture1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* lblTipText = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdNextTip = nullptr;
  QCheckBox* chkLoadTipsAtStartup = nullptr;
  HoverCaptionTable Timer1;  // the hover timer and its rows

  QStringList TipList;
  int TipIndex = 0;  // 1-based; 0 before the first pick

  // Fills TipList from the file and shows a first tip; false for an empty path or when
  // no such file exists (the list is then left empty).
  bool LoadTips(const QString& path);
  void PickRandomTip();
  void DisplayCurrentTip();
  // The text lblTipText shows, line breaks as CR LF.
  QString TipText() const { return tipText_; }

  void cmdNextTip_Click();
  void cmdOK_Click();

 protected:
  void createControls(platform::FormWidget* w) override;
  void Form_Load() override;
  void controlsDestroyed() override;

 private:
  void setTipText(const QString& text);
  QString tipText_;
};

}  // namespace shell
