#pragma once
// The web links: the lines of "Links.TXT" beside the program in a list, and fifteen
// numbered buttons that each open one fixed web address in the browser.
#include "platform/Form.h"
#include "shell/HoverCaption.h"

#include <array>

class QListWidget;
class QPushButton;

namespace shell {

// The address each numbered button opens: kLinkSlots[n - 1] for button n.
extern const std::array<const char*, 15> kLinkSlots;

// Where the list's lines are read from: "Links.TXT" in the program's folder, else the
// copy shipped beside the program.
QString LinksFilePath();

class Links : public platform::Form {
 public:
  Links();

  QListWidget* lstPeople = nullptr;
  QPushButton* cmdFill = nullptr;
  std::array<QPushButton*, 15> Command{};  // Command[n - 1] is Command<n>
  HoverCaptionTable Timer1;                // the hover timer and its rows

  void cmdFill_Click();
  void FillListBox();
  // A click on button n (1 to 15).
  void Command_Click(int n);

 protected:
  void createControls(platform::FormWidget* w) override;
  void Form_Load() override;
  void Form_Unload(bool& cancel) override;
  void controlsDestroyed() override;
};

}  // namespace shell
