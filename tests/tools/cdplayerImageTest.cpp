// The CD player window on a disc image through the real CD layer: libcdio reads the
// image's tracks and GStreamer's CD source plays them into a fake sink at the pace of
// the clock, as the user drives the window's buttons.
#include "platform/CdReaderFixtures.h"
#include "platform/mci/CdAudio.h"
#include "platform/mci/CommandStrings.h"
#include "platform/mci/SimulatedCdAudio.h"
#include "shell/Windows.h"
#include "support/FakeServices.h"
#include "tools/cdplayer/CDPlayer.h"
#include "tools/cdplayer/Register.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform::mci;
using tools::CDPlayer;

namespace {

class CdPlayerOnImage : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // Tracks of 4, 4 and 2 seconds.
    cue_ = cd_fixtures::writeImage(dir_.filePath("disc.cue"), {cd_fixtures::tonePcm(300, 1),
                                                                cd_fixtures::tonePcm(300, 2),
                                                                cd_fixtures::tonePcm(150, 3)});
    qputenv("DOVOZAD_AUDIO_SINK", "fakesink sync=true");
    qputenv("DOVOZAD_CD_DEVICES", cue_.toUtf8());
    tools::RegisterMciWindows();
    shell::SetShowMain([] {});
    setCdAudioBackend(makeCdioBackend());
  }
  void TearDown() override {
    platform::Forms::reset();
    shell::SetShowMain({});
    setCdAudioBackend(std::make_unique<SimulatedCdAudioBackend>());
    qunsetenv("DOVOZAD_AUDIO_SINK");
    qunsetenv("DOVOZAD_CD_DEVICES");
  }

  static QString ask(const QString& c) { return mciSendString(c, 255); }
  static int track() { return ask("status cd current track").toInt(); }
  static QString mode() { return ask("status cd mode"); }
  // The position display as the window's second timer shows it.
  static std::string display(CDPlayer& w) {
    w.Timer1_Timer();
    return w.Label3->text().toStdString();
  }

  QTemporaryDir dir_;
  QString cue_;
};

TEST_F(CdPlayerOnImage, PlaysSkipsPausesStopsAndPlaysThroughToTheEnd) {
  CDPlayer& w = platform::form<CDPlayer>();
  w.show();
  ASSERT_EQ(w.CD.size(), 1u);
  EXPECT_EQ(w.currentDrive, cue_);
  EXPECT_EQ(w.Label2->text(), "Current CD Drive = disc.cue");
  EXPECT_EQ(display(w), "[01] 00:00");

  w.play->click();
  EXPECT_EQ(mode(), "playing");
  ASSERT_TRUE(cd_fixtures::waitUntil([&] { return display(w) == "[01] 00:01"; }, 8000)) << display(w);

  w.nexttrack->click();
  EXPECT_EQ(track(), 2);
  EXPECT_EQ(mode(), "playing");
  w.back->click();
  EXPECT_EQ(track(), 1);
  w.back->click();  // from the first track round to the last
  EXPECT_EQ(track(), 3);
  w.nexttrack->click();  // and from the last round to the first
  EXPECT_EQ(track(), 1);

  w.pause->click();
  EXPECT_EQ(mode(), "paused");
  EXPECT_EQ(w.indicatorColour(), QColor(255, 255, 0));
  const std::string held = display(w);
  cd_fixtures::waitUntil([] { return false; }, 400);
  EXPECT_EQ(display(w), held);
  w.play->click();  // resumes where it was
  EXPECT_EQ(mode(), "playing");
  EXPECT_EQ(track(), 1);

  w.stopPlay->click();
  EXPECT_EQ(mode(), "stopped");
  EXPECT_EQ(display(w), "[01] 00:00");
  EXPECT_EQ(w.indicatorColour(), QColor(0, 0, 255));

  // Stopped, next and back only move; play then starts there.
  w.back->click();
  EXPECT_EQ(track(), 3);
  EXPECT_EQ(mode(), "stopped");
  w.play->click();
  EXPECT_EQ(track(), 3);
  // After the last track the disc stops at its start.
  ASSERT_TRUE(cd_fixtures::waitUntil([] { return mode() == "stopped"; }, 10000));
  EXPECT_EQ(display(w), "[01] 00:00");

  // The door of an image does nothing: the disc stays in.
  w.eject->click();
  EXPECT_EQ(w.indicatorColour(), QColor(0, 255, 0));
  EXPECT_EQ(display(w), "[01] 00:00");
  w.eject->click();
}

// A drive whose image waits on a FIFO: the window stays in the user's hands, says once
// what is wrong with that image, and the next drive plays.
TEST_F(CdPlayerOnImage, AnImageOverAFifoIsToldOnceAndTheNextDrivePlays) {
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir_.filePath("fifo.bin")).constData(), 0600), 0);
  const QString fifo = dir_.filePath("fifo.cue");
  ASSERT_TRUE(cd_fixtures::writeFile(fifo, "FILE \"fifo.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"));
  qputenv("DOVOZAD_CD_DEVICES", (fifo + ":" + cue_).toUtf8());
  CDPlayer& w = platform::form<CDPlayer>();
  w.show();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(display(w), "");
  w.play->click();
  EXPECT_NE(mode(), "playing");
  const auto& calls = testing_support::fakes().messageBox->calls;
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(calls[0].prompt.startsWith(fifo)) << calls[0].prompt.toStdString();
  EXPECT_TRUE(calls[0].prompt.contains("fifo.bin")) << calls[0].prompt.toStdString();
  ASSERT_EQ(w.CD.size(), 2u);
  w.CD[1]->click();
  w.play->click();
  EXPECT_EQ(mode(), "playing");
  EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
