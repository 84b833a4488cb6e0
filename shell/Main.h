#pragma once
// The main window: the start-up sequence, the use-time display, and the side bar, menus
// and tray menu from which every other window opens.
#include "platform/Form.h"
#include "platform/Services.h"
#include "shell/Windows.h"

#include <QHash>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;

namespace dovivur {
class oBar;
class ImageList;
}  // namespace dovivur

namespace shell {

class Main : public platform::Form {
 public:
  Main();
  ~Main() override;

  // The window's controls (valid while it is loaded).
  QLabel* Image1 = nullptr;
  QLabel* lblUsage = nullptr;
  dovivur::oBar* oBar1 = nullptr;  // nullptr when the bar library could not be loaded
  dovivur::ImageList* ImageList1 = nullptr;
  QMenuBar* menuBar = nullptr;
  QMenu* mnuPop = nullptr;
  std::unique_ptr<platform::TrayIcon> TrayIcon1;

  // The moment from which this run's use time counts, on the monotonic clock.
  qint64 RunStart = 0;
  // Set while the orderly end of a signal or of the session runs.
  bool Ending = false;

  void ShowUsage();
  void SaveUsage();

  // The side bar's item event; a pair not in the table does nothing.
  void obar1_ItemClick(int CurrentPage, int selecteditem, int olditem);
  void TrayIcon1_RightClick();

  // A menu entry by its name ("fmnucd", "mnuud", ...); nullptr for an unknown name.
  QAction* menuEntry(const QString& name) const;
  // Runs an entry's action as its click does (for callers outside Qt's signal delivery).
  void runEntry(const QString& name);

  // The actions behind the entries.
  void OpenWindow(Win w);
  void TraySwitch(Win w);
  void WavePreparation();
  void MidiPreparation();
  void AboutAction();
  void OpenWebPage(const QString& address);
  void OpenHelpFile();

 protected:
  void createControls(platform::FormWidget* w) override;
  void Form_Load() override;
  void Form_Unload(bool& cancel) override;
  void controlsDestroyed() override;

 private:
  void createMenus(platform::FormWidget* w);
  QAction* addEntry(QMenu* menu, const QString& name, const QString& caption, const QString& shortcut,
                    std::function<void()> action);
  void FillBar();
  QHash<QString, QAction*> entries_;
  QHash<QString, std::function<void()>> actions_;
};

// The orderly end asked for by a signal (SIGTERM, SIGINT, SIGHUP) or the end of the
// desktop session: a running encoding or decoding is cancelled (its output dropped, the
// old file kept), the player unloads (saving its settings, alarm list and playlist),
// then the main window, whose unload step saves the use time and ends the program. A
// second request while the first is still running ends the program at once.
void EndSession();

// Ends the program through the main window's unload step when the about box is closed
// by the user (reason 0) or the task manager (3); any other reason does nothing.
void CloseAll(int reason);

// The addresses of the web pages opened from the Help and tray menus.
extern const char* const kMainPageAddress;
extern const char* const kUpdatePageAddress;
extern const char* const kSkinsPageAddress;

}  // namespace shell
