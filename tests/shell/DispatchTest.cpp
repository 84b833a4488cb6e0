/*
 * Drives the main window through its side bar, menus, tray menu and AboutAction, and checks which
 * windows are then visible, loaded or hidden. Each test gets its main window from startedMain and
 * reads what happened from the fakes, which record message boxes, launched addresses and tray
 * popups instead of showing them. Windows live in a registry shared by the whole process, so the
 * tests that open one window per row reset it after each row and fetch the main window again. The
 * recorded message boxes are cleared just before each such action, so that counts refer to that
 * action alone.
 */
#include "platform/Timer.h"
#include "menubar/Dovivur.h"
#include "shell/Main.h"
#include "shell/frmOpenDlg.h"
#include "support/FakeServices.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

using namespace shell;
using testing_support::fakes;

namespace {

// Loading alone is enough to make the main window visible; the tests rely on that and do not call
// show(). The tip window is hidden here so that the MNUTIP row later proves that the menu entry
// showed it, not the start.
Main& startedMain() {
  Main& main = platform::form<Main>();
  main.load();
  window(Win::frmTip).hide();
  return main;
}

// One expected outcome. mainStays says whether the main window is still visible once the tool is
// open. The menu table leaves what empty, because there the entry name labels a failure.
struct Opens {
  const char* what;
  Win window;
  bool mainStays;
};

}  // namespace

TEST(Dispatch, SideBarItemsOpenTheirWindows) {
  struct Row {
    int page, item;
    Opens opens;
  };
  const Row rows[] = {
      {1, 1, {"tagger", Win::Mp3info, false}},      {1, 2, {"links", Win::Links, false}},
      {1, 3, {"gradients", Win::CC00, true}},       {2, 1, {"ripper", Win::Ripper, false}},
      {2, 2, {"encoder", Win::mp3encoder, false}},  {2, 3, {"decoder", Win::MP32Wave, false}},
      {2, 4, {"writer", Win::wave2cd, false}},      {2, 5, {"video", Win::mpegview, false}},
      {3, 2, {"cd player", Win::CDPlayer, false}},  {3, 3, {"wave", Win::WavePlayer, false}},
      {3, 4, {"midi", Win::midi, false}},           {3, 5, {"player", Win::Redaze, false}},
      {3, 6, {"realaudio", Win::RAPlay, false}},
  };
  for (const Row& r : rows) {
    Main& main = startedMain();
    // Done after the start, so that the counts below cover only the click.
    fakes().messageBox->calls.clear();
    main.obar1_ItemClick(r.page, r.item, 0);
    EXPECT_TRUE(window(r.opens.window).isVisible()) << r.opens.what;
    EXPECT_EQ(main.isVisible(), r.opens.mainStays) << r.opens.what;
    // RAPlay is the one side bar item that also raises a message box. The size is asserted first
    // because calls[0] may be read only when there is an entry.
    if (r.page == 3 && r.item == 6) {
      ASSERT_EQ(fakes().messageBox->calls.size(), 1u);
      EXPECT_EQ(fakes().messageBox->calls[0].title, "RAPlay Help");
      EXPECT_EQ(fakes().messageBox->calls[0].style, platform::mb::Information);
      EXPECT_TRUE(fakes().messageBox->calls[0].prompt.endsWith("to use this Function. "));
    } else {
      EXPECT_TRUE(fakes().messageBox->calls.empty()) << r.opens.what;
    }
    // Closing the tool shows the main window again.
    window(r.opens.window).unload();
    // For the gradients row the main window was visible all along; for the other rows this shows
    // that unloading the tool brought it back.
    EXPECT_TRUE(main.isVisible()) << r.opens.what;
    // Nothing taken before the reset is used after it: the next turn calls startedMain for a new
    // main window.
    platform::Forms::reset();
  }
}

TEST(Dispatch, UnknownBarItemDoesNothing) {
  Main& main = startedMain();
  // The first three pairs lie one past the last item of their page in the table above, the fourth
  // names a page past the last, and {0, 0} lies below the numbering, which starts at 1. Only the
  // first pair is spelled out, because it fixes the element type for the rest.
  for (auto [page, item] : {std::pair{1, 4}, {2, 6}, {3, 7}, {4, 1}, {0, 0}}) main.obar1_ItemClick(page, item, 0);
  EXPECT_TRUE(main.isVisible());
}

TEST(Dispatch, MenuEntriesOpenTheirWindows) {
  struct Row {
    const char* entry;
    Opens opens;
  };
  // Only the gradient window CC00, reached by two entries, and the tip window leave the main
  // window visible. The entry h opens RAPlay without a message, unlike the side bar item for the
  // same window.
  const Row rows[] = {
      {"fmnucd", {"", Win::CDPlayer, false}},    {"fmnuc2w", {"", Win::Ripper, false}},
      {"fmnuwave", {"", Win::WavePlayer, false}}, {"fmnumidi", {"", Win::midi, false}},
      {"fmnump3", {"", Win::Redaze, false}},     {"fenc", {"", Win::mp3encoder, false}},
      {"we", {"", Win::MP32Wave, false}},        {"were", {"", Win::Mp3info, false}},
      {"h", {"", Win::RAPlay, false}},           {"search", {"", Win::CC00, true}},
      {"MNUTIP", {"", Win::frmTip, true}},       {"mnugrad", {"", Win::CC00, true}},
  };
  for (const Row& r : rows) {
    Main& main = startedMain();
    fakes().messageBox->calls.clear();
    QAction* a = main.menuEntry(r.entry);
    ASSERT_NE(a, nullptr) << r.entry;
    a->trigger();
    EXPECT_TRUE(window(r.opens.window).isVisible()) << r.entry;
    EXPECT_EQ(main.isVisible(), r.opens.mainStays) << r.entry;
    // The entry is a const char*, so it is wrapped in a QString to compare the text and not the
    // addresses.
    const bool decoderMessage = QString(r.entry) == "we";
    ASSERT_EQ(fakes().messageBox->calls.size(), decoderMessage ? 1u : 0u) << r.entry;
    if (decoderMessage) {
      EXPECT_EQ(fakes().messageBox->calls[0].prompt, "Set The Save As Before You Open Your File, Then Press Decode");
      EXPECT_EQ(fakes().messageBox->calls[0].title, "MP3 2 Wave Help File");
    }
    platform::Forms::reset();
  }
}

TEST(Dispatch, MenuCaptionsAndShortcuts) {
  Main& main = startedMain();
  const std::tuple<const char*, const char*, const char*> rows[] = {
      {"fmnucd", "&CD Player", "Ctrl+C"}, {"fmnump3", "MP&3 Player", "Ctrl+P"}, {"fmexit", "&Exit", "Ctrl+Q"},
      {"hmnuabout", "&About Dovozad", "Ctrl+F"}, {"mnuud", "&UpDate", ""}, {"mnulyrics", "&RAPlay", ""},
  };
  for (auto [name, caption, shortcut] : rows) {
    QAction* a = main.menuEntry(name);
    ASSERT_NE(a, nullptr) << name;
    EXPECT_EQ(a->text(), caption);
    // An action without a shortcut gives an empty string, so the two rows with "" check that none
    // is set. toString() uses Qt's portable form, which reads the same on every platform.
    EXPECT_EQ(a->shortcut().toString(), shortcut);
  }
  EXPECT_EQ(main.mnuPop->defaultAction(), main.menuEntry("mnuud"));
}

TEST(Dispatch, WebPagesAndHelpOpenWithoutAShell) {
  Main& main = startedMain();
  // Each of the three pages is reached by two entries, one from each group of names. The launcher
  // records addresses in call order, so the expected list repeats the same three.
  for (const char* e : {"hmnuupdate", "hmnuweb", "hmnuskins", "mnuud", "mnuweb", "mnuskins"}) main.menuEntry(e)->trigger();
  EXPECT_EQ(fakes().launcher->urls,
            QStringList({kUpdatePageAddress, kMainPageAddress, kSkinsPageAddress, kUpdatePageAddress,
                         kMainPageAddress, kSkinsPageAddress}));
  fakes().launcher->urls.clear();
  fakes().launcher->succeed = false;  // a failing start is not an error
  main.menuEntry("hmnuhelp")->trigger();
  main.menuEntry("mnhelp")->trigger();
  ASSERT_EQ(fakes().launcher->urls.size(), 2);
  // Help opens as a local file address. Only its two ends are compared, which leaves the folder
  // free to differ between machines.
  EXPECT_TRUE(fakes().launcher->urls[0].startsWith("file:///"));
  EXPECT_TRUE(fakes().launcher->urls[0].endsWith("/dovozad.html"));
  EXPECT_TRUE(main.isVisible());
}

TEST(Dispatch, TraySwitchRightAfterStartCreatesNoOtherTool) {
  Main& main = startedMain();
  main.menuEntry("mnucd")->trigger();
  EXPECT_TRUE(window(Win::CDPlayer).isVisible());
  EXPECT_FALSE(main.isVisible());
  // findWindow only looks, whereas window() would hand back a window even for a tool that nobody
  // has opened. The switch has to hide the other tools without bringing any of them into being.
  for (Win w : {Win::Ripper, Win::WavePlayer, Win::midi, Win::mp3encoder, Win::MP32Wave, Win::wave2cd, Win::Redaze})
    EXPECT_EQ(findWindow(w), nullptr) << windowName(w).toStdString();
}

TEST(Dispatch, TraySwitchHidesLoadedToolsAndUnloadsPlayer) {
  Main& main = startedMain();
  main.OpenWindow(Win::Redaze);
  main.OpenWindow(Win::Ripper);
  // Shown directly and not through OpenWindow, so that one switch meets three cases: a player to
  // unload, a tool to hide and a window to leave alone.
  window(Win::Mp3info).show();
  main.menuEntry("mnucd")->trigger();
  EXPECT_TRUE(window(Win::CDPlayer).isVisible());
  EXPECT_FALSE(isLoaded(Win::Redaze));       // unloaded, which showed Main ...
  EXPECT_FALSE(main.isVisible());            // ... and Main is hidden again
  EXPECT_TRUE(isLoaded(Win::Ripper));        // only hidden
  EXPECT_FALSE(window(Win::Ripper).isVisible());
  EXPECT_TRUE(window(Win::Mp3info).isVisible());  // not one of the seven

  // Switching to the player leaves the CD player loaded, only hidden.
  main.menuEntry("mnump3")->trigger();
  EXPECT_TRUE(window(Win::Redaze).isVisible());
  EXPECT_TRUE(isLoaded(Win::CDPlayer));
  EXPECT_FALSE(window(Win::CDPlayer).isVisible());
}

TEST(Dispatch, WaveThenMidiPreparation) {
  Main& main = startedMain();
  main.menuEntry("mnuwave")->trigger();
  EXPECT_EQ(CaptionPrefix(), "Wave -  ");
  EXPECT_EQ(platform::form<frmOpenDlg>().dlgOpenFile().Filter, "Wave File (*.wav)|*.wav");
  auto* wave = dynamic_cast<MciDeviceWindow*>(&window(Win::WavePlayer));
  ASSERT_NE(wave, nullptr);
  // Taken before the switch to MIDI. The caption prefix is shared and changes with the switch, but
  // the title of the wave window already loaded must not follow it.
  const QString waveTitle = window(Win::WavePlayer).widget()->windowTitle();
  main.menuEntry("mnumidi")->trigger();
  EXPECT_EQ(CaptionPrefix(), "MIDI -  ");
  EXPECT_EQ(platform::form<frmOpenDlg>().dlgOpenFile().Filter, "MIDI File (*.mid)|*.mid");
  EXPECT_FALSE(platform::form<frmOpenDlg>().isVisible());
  EXPECT_TRUE(window(Win::midi).isVisible());
  EXPECT_FALSE(window(Win::WavePlayer).isVisible());
  EXPECT_EQ(window(Win::WavePlayer).widget()->windowTitle(), waveTitle);
}

TEST(Dispatch, AboutActionHidesMainOnlyWhileTheBoxIsOpen) {
  Main& main = startedMain();
  main.AboutAction();
  EXPECT_TRUE(window(Win::frmAboutbox).isVisible());
  EXPECT_FALSE(main.isVisible());
  window(Win::frmAboutbox).unload();
  EXPECT_TRUE(main.isVisible());

  // Closed within the 50 pumps: its close shows Main, which then stays.
  platform::Timer closer([] { window(Win::frmAboutbox).unload(); });
  // The test itself does not run events after this, so the closer can fire only from inside
  // AboutAction, while that call is pumping. It is stopped afterwards so that no further tick
  // reaches the box.
  closer.setInterval(100);
  closer.setEnabled(true);
  main.AboutAction();
  closer.setEnabled(false);
  EXPECT_FALSE(isLoaded(Win::frmAboutbox));
  EXPECT_TRUE(main.isVisible());
}

TEST(Dispatch, TrayRightClickPopsUpTheTrayMenu) {
  Main& main = startedMain();
  ASSERT_NE(fakes().tray->last, nullptr);
  // Calling the handler directly stands for the click. The popup is recorded and not shown, so the
  // test does not block in an open menu.
  fakes().tray->last->onRightClick();
  ASSERT_EQ(fakes().tray->last->popups.size(), 1u);
  EXPECT_EQ(fakes().tray->last->popups[0], main.mnuPop);
}

TEST(Dispatch, BarIsFilledAndOpensOnTheStandardPage) {
  Main& main = startedMain();
  // The bar comes from a library loaded at run time and is null when that fails, so the test stops
  // here before using it.
  ASSERT_NE(main.oBar1, nullptr) << "the bar library beside the test program did not load";
  EXPECT_EQ(main.oBar1->Pagecount(), 3);
  // Pages count from 1, so the bar opens on the last of its three pages, the one with the players.
  EXPECT_EQ(main.oBar1->CurrentPage(), 3);
  EXPECT_EQ(main.oBar1->backgroundcolor(), dovivur::rgb(64, 64, 64));
  EXPECT_EQ(main.oBar1->ForeColor(), dovivur::rgb(255, 255, 255));
  EXPECT_EQ(main.oBar1->LabelOrientation(), dovivur::BelowIcon);
  EXPECT_EQ(main.ImageList1->Count(), 14);
}
