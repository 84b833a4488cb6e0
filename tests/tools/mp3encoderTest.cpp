// The MP3 encoder window, over the simulated encoder and, once, over LAME.
#include "platform/Mp3Fixtures.h"
#include "platform/ProgramFolder.h"
#include "platform/mp3enc/SimulatedEncoder.h"
#include "shell/Windows.h"
#include "support/FakeServices.h"
#include "tools/common/RegisterMp3Windows.h"
#include "tools/common/ShapeBox.h"
#include "tools/mp3encoder/mp3encoder.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using platform::mp3enc::SimulatedEncoder;
using testing_support::fakes;
using tools::mp3encoder;

namespace {

const QColor kCyan(0, 255, 255), kGreen(0, 192, 0), kDarkRed(192, 0, 0);

class EncoderWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    tools::RegisterMp3Windows();
    platform::mp3enc::setEncoderFactory([this] {
      auto e = std::make_unique<SimulatedEncoder>();
      sim = e.get();
      return e;
    });
    shell::SetShowMain([this] { ++mainShown; });
  }
  void TearDown() override {
    platform::mp3enc::setEncoderFactory({});
    shell::SetShowMain({});
  }
  mp3encoder& window() {
    auto& w = static_cast<mp3encoder&>(shell::window(shell::Win::mp3encoder));
    w.show();
    return w;
  }
  // Moves the virtual clock to an absolute time in milliseconds.
  void at(qint64 ms) { fakes().clock->advance(ms - fakes().clock->monotonicMs()); }

  SimulatedEncoder* sim = nullptr;
  int mainShown = 0;
};

}  // namespace

TEST_F(EncoderWindow, LoadsWithItsDesignState) {
  mp3encoder& w = window();
  EXPECT_EQ(w.widget()->windowTitle(), "MP3 Encoder 2.4.0");
  EXPECT_EQ(w.Text22->text(), "c:\\File.wav");
  EXPECT_EQ(w.Text27->text(), "");
  EXPECT_EQ(w.Text6->text(), "0");
  EXPECT_EQ(w.Text19->text(), "0");
  // The rate shown selected is the one the encoder is told at load.
  EXPECT_TRUE(w.Option[3]->isChecked());
  EXPECT_EQ(w.Option[3]->text(), "96");
  EXPECT_EQ(w.PendingBitRate, 96000);
  EXPECT_EQ(w.Shape1->fillColor(), kCyan);
  // The error box lies outside the client area.
  EXPECT_FALSE(w.widget()->client()->rect().intersects(w.Text21->geometry()));
  EXPECT_EQ(w.Text21->text(), "Text1");
  EXPECT_EQ(sim->bitRatesSet, std::vector<std::int32_t>{96000});
}

TEST_F(EncoderWindow, BitRateReachesTheEncoderAtLoadAndBySet) {
  struct Case {
    std::vector<int> clicks;  // option numbers 1..7, 0 for "set"
    std::vector<std::int32_t> handed;
  };
  const Case cases[] = {
      {{0}, {96000, 96000}},  // right after load: the "96" shown selected
      {{1, 0}, {96000, 32000}},
      {{2, 0, 0}, {96000, 56000, 56000}},
      {{3, 4, 5}, {96000}},
      {{3, 0, 4, 0, 5, 0, 6, 0, 7, 0}, {96000, 64000, 96000, 112000, 128000, 256000}},
  };
  for (const Case& c : cases) {
    mp3encoder& w = window();
    for (int k : c.clicks) {
      if (k == 0) w.Command2->click();
      else w.Option[k - 1]->click();
    }
    EXPECT_EQ(sim->bitRatesSet, c.handed);
    w.unload();
  }
}

TEST_F(EncoderWindow, ButtonsShowTheEncoderResults) {
  mp3encoder& w = window();
  w.Text22->setText("/music/in.wav");
  w.Text27->setText("/music/out.mp3");
  sim->script.results["open"] = {7};
  w.Command3->click();
  ASSERT_EQ(sim->opens.size(), 1u);
  EXPECT_EQ(sim->opens[0], std::make_pair(QString("/music/in.wav"), QString("/music/out.mp3")));
  EXPECT_EQ(w.Text2->text(), "7");
  w.Command3->click();
  EXPECT_EQ(w.Text2->text(), "0");
  w.Command1->click();
  EXPECT_EQ(w.Text3->text(), "0");
  w.Command1->click();
  EXPECT_EQ(w.Text3->text(), "4");  // busy: the buttons stay usable during an encoding
  w.Command4->click();
  EXPECT_EQ(w.Text4->text(), "0");
}

TEST_F(EncoderWindow, AnErrorGoesOutOfSightAndTheDisplayKeepsItsText) {
  struct Case {
    const char* member;
    QPushButton* mp3encoder::*button;
    QLineEdit* mp3encoder::*display;  // nullptr: "set" shows nothing
  };
  const Case cases[] = {{"bitrate", &mp3encoder::Command2, nullptr},
                        {"open", &mp3encoder::Command3, &mp3encoder::Text2},
                        {"encode", &mp3encoder::Command1, &mp3encoder::Text3},
                        {"stop", &mp3encoder::Command4, &mp3encoder::Text4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    mp3encoder& w = window();
    if (c.display) (w.*c.display)->setText("before");
    sim->script.errors[c.member] = QString("The %1 went wrong").arg(c.member);
    (w.*c.button)->click();
    EXPECT_EQ(w.Text21->text(), QString("The %1 went wrong").arg(c.member));
    if (c.display) {
      EXPECT_EQ((w.*c.display)->text(), "before");
    }
    w.unload();
  }
}

TEST_F(EncoderWindow, FrameDisplayShowsPercentAndSpeed) {
  struct Case {
    std::int32_t frames, frame;
    qint64 pressedMs, frameMs;
    QString text;
  };
  const Case cases[] = {
      // 5.85 s for 450 frames of 0.026 s: the encoder runs at half the playing time.
      {9000, 450, 0, 5850, "5 % at: 0.5"},
      {8, 1, 0, 26, "12 % at: 1"},    // 12.5 goes to the even 12
      {8, 3, 0, 39, "38 % at: 0.5"},  // 37.5 goes to the even 38
      // Counted from the very instant of the press, not from a rounded second.
      {100, 10, 2500, 3000, "10 % at: 1.92307692307692"},
      // Pressed at 2.6 s, a start rounded to 3 s would make the speed negative.
      {100, 10, 2600, 2700, "10 % at: 0.384615384615385"},
      // No frame count or no frame yet: figures of 0 instead of a division by zero.
      {0, 10, 0, 260, "0 % at: 1"},
      {100, 0, 0, 1000, "0 % at: 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    mp3encoder& w = window();
    sim->frames = c.frames;
    w.Command3->click();
    at(c.pressedMs);
    w.Command1->click();
    sim->raiseActFrame(c.frame);
    at(c.frameMs);
    sim->raiseActFrame(c.frame);
    EXPECT_EQ(w.Text6->text(), QString::number(c.frame));
    EXPECT_EQ(w.Text19->text(), c.text);
    EXPECT_EQ(w.Text19->cursorPosition(), 0);  // the percentage shows, not the speed's last digits
    w.unload();
  }
}

TEST_F(EncoderWindow, ThreadEndTogglesTheShapeAndShowsTheElapsedTime) {
  struct Case {
    qint64 pressedMs, endMs;
    QString text;
    QColor colour;
  };
  const Case cases[] = {
      {0, 12250, "12.2 sec", kGreen},   // the half goes to the even tenth
      {20000, 32350, "12.4 sec", kDarkRed},
      {40000, 50000, "10 sec", kGreen},  // a whole number shows without decimals
      // Counted from the instant of the press: a rounded start second would give 1 s,
      // and one rounded up a time below zero.
      {60400, 61000, "0.6 sec", kDarkRed},
      {80600, 80800, "0.2 sec", kGreen},
  };
  mp3encoder& w = window();
  for (const Case& c : cases) {
    at(c.pressedMs);
    w.Text5->setText("from before");
    w.Command1->click();
    EXPECT_EQ(w.Text5->text(), "");
    at(c.endMs);
    sim->raiseThreadEnded();
    EXPECT_EQ(w.Text5->text(), c.text);
    EXPECT_EQ(w.Shape1->fillColor(), c.colour);
  }
}

TEST_F(EncoderWindow, AWholeSimulatedEncodingThroughItsEvents) {
  mp3encoder& w = window();
  sim->frames = 40;
  w.Command3->click();
  w.Command1->click();
  fakes().clock->advance(40 * sim->msPerFrame);
  EXPECT_EQ(w.Text6->text(), "40");
  EXPECT_TRUE(w.Text19->text().startsWith("100 % at: "));
  EXPECT_EQ(w.Shape1->fillColor(), kCyan);
  fakes().clock->advance(sim->msPerFrame);
  EXPECT_EQ(w.Shape1->fillColor(), kGreen);
  EXPECT_EQ(w.Text5->text(), "1.1 sec");
}

TEST_F(EncoderWindow, OpenFileBox) {
  mp3encoder& w = window();
  fakes().fileDialog->answers.push_back(platform::FileAnswer{{"/music/song.wav"}, 0});
  w.FileOpen->click();
  EXPECT_EQ(w.Text22->text(), "/music/song.wav");
  ASSERT_EQ(fakes().fileDialog->requests.size(), 1u);
  const platform::FileRequest& r = fakes().fileDialog->requests[0];
  EXPECT_EQ(r.title, "Get Damn File");
  EXPECT_EQ(r.initialDir, platform::programFolder());
  EXPECT_TRUE(r.mustExist);
  EXPECT_FALSE(r.save);

  w.FileOpen->click();  // no answer scripted: cancelled
  EXPECT_EQ(w.Text22->text(), "Cancel Was Pressed");
  w.Command3->click();
  EXPECT_EQ(sim->opens.back().first, "Cancel Was Pressed");
}

TEST_F(EncoderWindow, ClosingShowsTheMainWindowAndKeepsThePendingRate) {
  mp3encoder& w = window();
  w.Option[0]->click();
  w.widget()->close();
  EXPECT_FALSE(w.isLoaded());
  EXPECT_EQ(mainShown, 1);
  w.show();
  w.Command2->click();
  EXPECT_EQ(sim->bitRatesSet, (std::vector<std::int32_t>{96000, 96000}));
}

TEST(EncoderWindowOverLame, EncodesAWaveFile) {
  tools::RegisterMp3Windows();
  const QString wave = testing_support::inProgramFolder("in.wav");
  const QString mp3 = testing_support::inProgramFolder("out.mp3");
  ASSERT_TRUE(mp3_fixtures::writeToneWave(wave, 44100 * 2));
  auto& w = static_cast<mp3encoder&>(shell::window(shell::Win::mp3encoder));
  w.show();
  w.Text22->setText(wave);
  w.Text27->setText(mp3);
  w.Option[5]->click();
  w.Command2->click();
  w.Command3->click();
  EXPECT_EQ(w.Text2->text(), "0");
  w.Command1->click();
  EXPECT_EQ(w.Text3->text(), "0");
  ASSERT_TRUE(mp3_fixtures::waitFor([&w] { return w.Shape1->fillColor() == kGreen; }));
  EXPECT_EQ(w.Text6->text(), QString::number(w.Mp3Enc1->frameCount()));
  EXPECT_TRUE(w.Text19->text().startsWith("100 % at: "));
  EXPECT_EQ(w.Text21->text(), "Text1");
  EXPECT_GT(QFileInfo(mp3).size(), 2 * 128000 / 8 * 9 / 10);
}

TEST_F(EncoderWindow, AnOutputThatCouldNotBeWrittenIsTold) {
  for (const bool fails : {false, true}) {
    fakes().messageBox->calls.clear();
    mp3encoder& w = window();
    w.Text22->setText("/music/in.wav");
    w.Text27->setText("/music/out.mp3");
    w.Command3->click();
    sim->outputFails = fails;
    sim->raiseThreadEnded();
    ASSERT_EQ(fakes().messageBox->calls.size(), fails ? 1u : 0u);
    if (fails) {
      EXPECT_EQ(fakes().messageBox->calls[0].prompt, "Unable to write /music/out.mp3!");
    }
    w.unload();
  }
}
