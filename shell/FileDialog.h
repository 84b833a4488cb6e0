#pragma once
// The file dialog component the windows place on themselves: set its members, show the
// open or save box, then read the result.
//
// A cancelled box is reported by the result of ShowOpen and ShowSave, so a caller
// writes
//     dlg.CancelError = true;
//     ... the other members in the caller's order ...
//     if (!dlg.ShowOpen()) return;  // cancelled: read nothing, say nothing
//     use(dlg.FileName);
// A cancel leaves every member as it was. CancelError is kept for the callers' order of
// setting members; the result reports a cancel whatever it holds.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace shell {

// Bits of Flags that change the box; any other bit is accepted and has no effect here.
namespace dlgflags {
constexpr std::int32_t OverwritePrompt = 0x2;  // the save box asks before replacing a file
constexpr std::int32_t HideReadOnly = 0x4;     // no read-only check box (there is none)
constexpr std::int32_t PathMustExist = 0x800;
constexpr std::int32_t FileMustExist = 0x1000;  // the open box takes only an existing file
}  // namespace dlgflags

// The suite's filter text, description and pattern pairs all separated by "|" (a
// pattern may hold several masks separated by ";"), as the box's name filters:
// "Bitmap|*.gif;*.bmp" becomes "Bitmap (*.gif *.bmp)". A description that already
// ends with its masks in parentheses is not given them twice; an entry without a
// pattern lists every file.
QStringList ConvertFilter(const QString& filter);

class CommonDialog {
 public:
  bool CancelError = false;
  QString DialogTitle;
  QString InitDir;
  std::int32_t Flags = 0;
  QString Filter;
  std::int16_t FilterIndex = 0;  // 1-based; out of range shows the first filter
  QString FileName;              // proposed name before; the chosen full path after
  QString FileTitle;             // after: the chosen file's name without its folder

  // Show the modal box; true when the user confirmed a file, false when cancelled.
  [[nodiscard]] bool ShowOpen();
  [[nodiscard]] bool ShowSave();

 private:
  bool show(bool save);
};

}  // namespace shell
