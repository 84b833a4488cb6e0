#pragma once
// The shell's own windows (tip of the day, gradient changer, about box, web links): their
// registration with the main window's dispatch, and the few things they share.
#include <QFont>
#include <QString>
#include <QStringList>
#include <Qt>
#include <optional>

namespace platform {
class FormWidget;
}

namespace shell {

// Registers the tip of the day, the gradient changer, the about box and the web links,
// so that the main window opens them instead of stand-ins.
void RegisterShellWindows();

// The lines of a text file beside the program, each without its line end (CR LF, LF or
// CR); a last line without one still counts, and an empty line is an empty entry.
// nullopt when the file cannot be read (missing, no regular file, or too large).
std::optional<QStringList> ReadTextLines(const QString& path);

// A window with a title bar, a thin fixed border, the program's icon and a client area
// of this size in twips; extraButtons adds window buttons besides the close box.
void SetUpFixedWindow(platform::FormWidget* w, const QString& title, int widthTwips, int heightTwips,
                      Qt::WindowFlags extraButtons = {});

// The windows' serif face ("Times New Roman" in their designs) in points.
QFont SerifFont(double points, bool bold, bool italic = false, bool underline = false);

}  // namespace shell
