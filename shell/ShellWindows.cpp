/*
 * Connects the shell's own four windows to the window registry and holds the helpers they share
 * for reading text files, fixed-size frames and the serif font.
 */
#include "shell/ShellWindows.h"

#include "platform/BoundedFile.h"
#include "platform/Fonts.h"
#include "platform/Form.h"
#include "platform/Text.h"
#include "shell/Artwork.h"
#include "shell/CC00.h"
#include "shell/Links.h"
#include "shell/Windows.h"
#include "shell/frmAboutbox.h"
#include "shell/frmTip.h"

namespace shell {

// Replaces the registry entries that these four windows start with, so it has to run before any of
// them is opened; otherwise the StandIn version appears.
void RegisterShellWindows() {
  registerWindow<frmTip>(Win::frmTip);
  registerWindow<CC00>(Win::CC00);
  registerWindow<frmAboutbox>(Win::frmAboutbox);
  registerWindow<Links>(Win::Links);
}

std::optional<QStringList> ReadTextLines(const QString& path) {
  const std::optional<QString> text = platform::readTextFile(path, platform::fileLimit::kLines);
  if (!text) return std::nullopt;
  return platform::splitTextLines(*text);
}

void SetUpFixedWindow(platform::FormWidget* w, const QString& title, int widthTwips, int heightTwips,
                      Qt::WindowFlags extraButtons) {
  w->setWindowTitle(title);
  w->setWindowIcon(ProgramIcon());
  // CustomizeWindowHint switches off Qt's default title bar buttons, so a minimise button, for
  // instance, appears only when extraButtons asks for it.
  w->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                    Qt::WindowCloseButtonHint | extraButtons);
  w->setClientSize(platform::twipsToPixels(widthTwips), platform::twipsToPixels(heightTwips));
  w->setFixedSize(w->size());
}

QFont SerifFont(double points, bool bold, bool italic, bool underline) {
  return platform::designFont("Times New Roman", points, bold, italic, underline);
}

}  // namespace shell
