// The CD tools on a machine without a drive, a reader or a writer: each says so with its
// own message, closes, and the main window comes back with the program still running.
#include "platform/cdreader/SimulatedCdReader.h"
#include "platform/cdwriter/SimulatedCdWriter.h"
#include "platform/mci/SimulatedCdAudio.h"
#include "shell/Main.h"
#include "shell/ShellWindows.h"
#include "support/FakeServices.h"
#include "tools/cdplayer/Register.h"
#include "tools/ripper/Register.h"
#include "tools/wave2cd/Register.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using testing_support::fakes;

namespace {

// Fixture in which each tool meets a different kind of missing device: a CD audio backend given no
// drive list, a reader whose initialisation reports 1, and a writer without its layer. Windows are
// registered first, because form and window lookups in the test depend on it.
class NoDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::RegisterShellWindows();
    tools::RegisterMciWindows();
    tools::RegisterRipperWindows();
    tools::RegisterWave2cdWindows();
    platform::mci::setCdAudioBackend(std::make_unique<platform::mci::SimulatedCdAudioBackend>());
    // The factory builds a new reader on each call, so a result set on one reader never carries
    // over to the next opening of the ripper.
    platform::cdreader::setReaderFactory([] {
      auto r = std::make_unique<platform::cdreader::SimulatedCdReader>();
      r->initResult = 1;
      return r;
    });
    platform::cdwriter::setWriterFactory([] {
      auto w = std::make_unique<platform::cdwriter::SimulatedCdWriter>(testing_support::inProgramFolder("disc.cue"));
      w->layerPresent = false;
      return w;
    });
  }
  // Windows are destroyed before the factories are emptied, so no window is left holding a reader
  // or writer while its layer changes.
  void TearDown() override {
    platform::Forms::reset();
    platform::cdreader::setReaderFactory({});
    platform::cdwriter::setWriterFactory({});
  }

  // Returns the loaded main window with the tip window out of the way. The lookup may give null or
  // a window that is not loaded, so both are checked before the unload.
  shell::Main& startedMain() {
    shell::Main& main = platform::form<shell::Main>();
    main.load();
    if (platform::Form* tip = shell::findWindow(shell::Win::frmTip); tip && tip->isLoaded()) tip->unload();
    return main;
  }
};

TEST_F(NoDevice, ToolSaysSoClosesAndTheMainWindowComesBack) {
  struct Row {
    shell::Win tool;
    int page, item;  // its side-bar item
    const char* message;
    int style;
    bool emptyTitle;  // else the program's title
  };
  const Row rows[] = {
      {shell::Win::CDPlayer, 3, 2, "No Audio CDs were detected", platform::mb::Information, true},
      {shell::Win::Ripper, 2, 1, "Can\u00b4t initialize ASPI ! Please use a newer version of ASPI. Program abort!",
       platform::mb::OKOnly, false},
      {shell::Win::wave2cd, 2, 4, "Can\u00b4t initialize ASPI ! Abort.", platform::mb::Information, false},
  };
  for (const Row& r : rows) {
    // Three rows by two ways of opening give six passes, and the trace names the row and the way
    // in any failure.
    for (const bool fromTray : {false, true}) {
      SCOPED_TRACE(std::string(r.message) + (fromTray ? " (tray)" : " (side bar)"));
      shell::Main& main = startedMain();
      fakes().messageBox->calls.clear();
      // The program does not end: the fake's end of the program would throw here.
      if (fromTray) main.TraySwitch(r.tool);
      else main.obar1_ItemClick(r.page, r.item, 0);
      ASSERT_EQ(fakes().messageBox->calls.size(), 1u);
      EXPECT_EQ(fakes().messageBox->calls[0].prompt, QString::fromUtf8(r.message));
      EXPECT_EQ(fakes().messageBox->calls[0].style, r.style);
      EXPECT_EQ(fakes().messageBox->calls[0].title, r.emptyTitle ? QString() : platform::programTitle());
      EXPECT_FALSE(shell::isLoaded(r.tool));
      // Delivers queued events by hand, since the test runs no event loop of its own here.
      QCoreApplication::sendPostedEvents();
      EXPECT_TRUE(main.isVisible());
      // Opening it again asks again.
      main.obar1_ItemClick(r.page, r.item, 0);
      // The list was not cleared since the first opening, so a second message makes two.
      EXPECT_EQ(fakes().messageBox->calls.size(), 2u);
      QCoreApplication::sendPostedEvents();
      EXPECT_TRUE(main.isVisible());
      // Destroys the main window too, so the next pass starts from a freshly loaded one.
      platform::Forms::reset();
    }
  }
}

}  // namespace
