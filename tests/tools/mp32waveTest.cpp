// The MP3 decoder window, over the simulated decoder and, once, over mpg123.
#include "platform/Mp3Fixtures.h"
#include "platform/mp3dec/SimulatedDecoder.h"
#include "shell/Windows.h"
#include "support/FakeServices.h"
#include "tools/mp32wave/MP32Wave.h"
#include "tools/common/RegisterMp3Windows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

using platform::mp3dec::SimulatedDecoder;
using testing_support::fakes;
using tools::MP32Wave;

namespace {

using Seeks = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Each test gets the window over a simulated decoder that the test can steer and inspect. sim is
// null until the factory runs, so the tests call window() before they touch it, and it points into
// an object the fixture does not own.
class DecoderWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    tools::RegisterMp3Windows();
    platform::mp3dec::setDecoderFactory([this] {
      auto d = std::make_unique<SimulatedDecoder>();
      // The raw pointer is taken before ownership leaves with the return, so sim is good only as
      // long as the receiver keeps the decoder alive.
      sim = d.get();
      return d;
    });
    shell::SetShowMain([this] { ++mainShown; });
  }
  void TearDown() override {
    // Both hooks capture this, and the fixture is destroyed after every test. Left in place, they
    // would call into a dead object when the next window loads or closes.
    platform::mp3dec::setDecoderFactory({});
    shell::SetShowMain({});
  }
  MP32Wave& window() {
    // The cast is unchecked and holds only because the enum value names this very window type.
    auto& w = static_cast<MP32Wave&>(shell::window(shell::Win::MP32Wave));
    w.show();
    return w;
  }
  static void answer(const QString& path) {
    // Answers queue up and are taken by the file boxes in turn, so each must be pushed before the
    // click that opens its box.
    fakes().fileDialog->answers.push_back(platform::FileAnswer{{path}, 0});
  }
  static void cancel() { fakes().fileDialog->answers.push_back(std::nullopt); }
  // Steps 1 and 2: the wave file named, the MP3 file picked and both opened.
  static void openBoth(MP32Wave& w, const QString& mp3 = "/music/a.mp3") {
    // The wave file has to be named first: the open call hands over whatever name is set at that
    // moment, and an empty one yields result 2.
    answer("/music/out.wav");
    w.Command5->click();
    answer(mp3);
    w.Command1->click();
  }

  SimulatedDecoder* sim = nullptr;
  int mainShown = 0;
};

}  // namespace

TEST_F(DecoderWindow, LoadsWithItsDesignState) {
  MP32Wave& w = window();
  EXPECT_EQ(w.widget()->windowTitle(), "MP3 2 Wave 2.4.0");
  EXPECT_EQ(w.Text1->text(), "");
  EXPECT_EQ(w.Text2->text(), "0");
  EXPECT_EQ(w.Text3->text(), "0");
  EXPECT_EQ(w.HScroll1->minimum(), 0);
  EXPECT_EQ(w.HScroll1->maximum(), 32767);
  EXPECT_TRUE(w.Timer1.timer().enabled());
  EXPECT_EQ(w.Timer1.timer().interval(), 100);
  EXPECT_EQ(w.Timer1.rows().size(), 5u);
}

TEST_F(DecoderWindow, TheThreeStepsAndTheirBoxes) {
  MP32Wave& w = window();
  // "2. Open" before "1. Save as": the wave file name is empty.
  answer("/music/a.mp3");
  w.Command1->click();
  ASSERT_EQ(sim->opens.size(), 1u);
  EXPECT_EQ(sim->opens[0], std::make_pair(QString("/music/a.mp3"), QString()));
  EXPECT_EQ(w.Text1->text(), "Open return: 2");

  answer("/music/a.wav");
  w.Command5->click();
  EXPECT_EQ(w.Text1->text(), "Open return: 2");  // naming the wave file does nothing else
  answer("/music/b.mp3");
  w.Command1->click();
  EXPECT_EQ(sim->opens.back(), std::make_pair(QString("/music/b.mp3"), QString("/music/a.wav")));
  EXPECT_EQ(w.Text1->text(), "Open return: 0");

  const auto& r = fakes().fileDialog->requests;
  // Request 0 came from the early open, 1 from naming the wave file and 2 from the second open.
  ASSERT_EQ(r.size(), 3u);
  EXPECT_TRUE(r[1].save);
  EXPECT_EQ(r[1].filters, QStringList{"Wave Files (*.wav)"});
  EXPECT_FALSE(r[2].save);
  EXPECT_EQ(r[2].filters, QStringList{"Mp3 (*.mp3)"});
  EXPECT_EQ(r[2].title, "");

  // A cancel in either box changes nothing and calls nothing.
  cancel();
  w.Command5->click();
  cancel();
  w.Command1->click();
  // The count is still the two opens from above, so the cancelled box did not reach the decoder.
  EXPECT_EQ(sim->opens.size(), 2u);
  EXPECT_EQ(w.CommonDialog2->FileName, "/music/a.wav");
  EXPECT_EQ(w.CommonDialog1->FileName, "/music/b.mp3");
  EXPECT_EQ(w.Text1->text(), "Open return: 0");
}

TEST_F(DecoderWindow, CommandsShowTheirResults) {
  MP32Wave& w = window();
  sim->frames = 5000;
  struct Step {
    // A pointer to member lets a table row name its button before a window is involved;
    // (w.*s.button) resolves it on the window under test.
    QPushButton* MP32Wave::*button;
    QString text;
  };
  const Step steps[] = {
      {&MP32Wave::Command2, "Play return: 3"},  // nothing opened yet
      {&MP32Wave::Command4, "Pause return: 5"},
      {&MP32Wave::Command3, "Stop return: 5"},
  };
  for (const Step& s : steps) {
    (w.*s.button)->click();
    EXPECT_EQ(w.Text1->text(), s.text);
  }
  openBoth(w);
  // The rows depend on each other. The second play meets a running decoder and gives 4, the pause
  // makes the next play succeed again, and the stop finds something to stop.
  const Step running[] = {
      {&MP32Wave::Command2, "Play return: 0"},
      {&MP32Wave::Command2, "Play return: 4"},
      {&MP32Wave::Command4, "Pause return: 0"},
      {&MP32Wave::Command2, "Play return: 0"},  // resumes
      {&MP32Wave::Command3, "Stop return: 0"},
  };
  for (const Step& s : running) {
    (w.*s.button)->click();
    EXPECT_EQ(w.Text1->text(), s.text);
  }
  EXPECT_EQ(w.HScroll1->maximum(), 5000);
  // Stop only returns its result; the end of the run is reported one tick later on the virtual
  // clock and replaces the text.
  fakes().clock->advance(sim->tickMs);
  EXPECT_EQ(w.Text1->text(), "Thread ended");
}

TEST_F(DecoderWindow, FrameAndTimeDisplays) {
  struct Case {
    std::int32_t frames, frame;
    float ms;
    QString frameText, timeText;
  };
  const Case cases[] = {
      {5000, 100, 26.122f, "100 of 5000", "2 sec"},  // 2612 ms
      {5000, 1000, 26.122f, "1000 of 5000", "26 sec"},
      {5000, 38, 26.122f, "38 of 5000", "0 sec"},  // 992.6 ms: whole seconds are cut
      {100, 3, 0.5f, "3 of 100", "0 sec"},
      {100, 0, 26.122f, "0 of 100", "0 sec"},
  };
  for (const Case& c : cases) {
    MP32Wave& w = window();
    // The simulated file is described after window() has supplied the decoder and before openBoth,
    // so that the open already finds these figures.
    sim->frames = c.frames;
    sim->ms = c.ms;
    openBoth(w);
    sim->raiseActFrame(c.frame);
    EXPECT_EQ(w.Text2->text(), c.frameText);
    EXPECT_EQ(w.Text3->text(), c.timeText);
    // Unloading makes the next round start from a freshly loaded window instead of one that still
    // shows this case.
    w.unload();
  }
}

TEST_F(DecoderWindow, TheSeekBarFollowsTheFramesAndOnlyTheUserSeeks) {
  MP32Wave& w = window();
  sim->frames = 5000;
  openBoth(w);
  w.Command2->click();
  // A reported frame moves the bar from code. That change must not be taken for a user's move, or
  // the decoder would be sent back to its own position again and again.
  sim->raiseActFrame(100);
  EXPECT_EQ(w.HScroll1->value(), 100);
  EXPECT_TRUE(sim->seeks.empty());
  w.HScroll1->setValue(2500);  // the user moves it
  EXPECT_EQ(sim->seeks, (Seeks{{2500, 2500}}));
}

TEST_F(DecoderWindow, ANewMaximumNeverSeeks) {
  // The bar stands at the end of a long file when a shorter one is decoded.
  MP32Wave& w = window();
  sim->frames = 230;
  openBoth(w, "/music/long.mp3");
  w.Command2->click();
  // One tick for each of the 230 frames and one more for the end of the run.
  fakes().clock->advance(231 * sim->tickMs);
  EXPECT_EQ(w.Text1->text(), "Thread ended");
  EXPECT_EQ(w.HScroll1->value(), 230);

  sim->frames = 76;
  openBoth(w, "/music/short.mp3");
  w.Command2->click();
  EXPECT_EQ(w.HScroll1->maximum(), 76);
  // Lowering the maximum from 230 to 76 makes Qt pull a value of 230 down to 76 and signal the
  // change, which would look like a user's seek. The bar has to be back at 0 with no seek
  // recorded.
  EXPECT_EQ(w.HScroll1->value(), 0);
  fakes().clock->advance(77 * sim->tickMs);
  EXPECT_TRUE(sim->seeks.empty());
  EXPECT_EQ(w.Text2->text(), "76 of 76");
}

TEST_F(DecoderWindow, AFileLongerThanTheBarIsShownScaled) {
  MP32Wave& w = window();
  sim->frames = 100000;
  openBoth(w, "/music/long.mp3");
  w.Command2->click();
  EXPECT_EQ(w.HScroll1->maximum(), 32767);
  sim->raiseActFrame(50000);
  // 50000 * 32767 / 100000 is 16383.5, shown as 16384. The text beside the bar keeps the unscaled
  // frame numbers.
  EXPECT_EQ(w.HScroll1->value(), 16384);
  EXPECT_EQ(w.Text2->text(), "50000 of 100000");
  w.HScroll1->setValue(32767);
  // The way back is scaled too: the bar's last position, 32767, stands for frame 100000.
  EXPECT_EQ(sim->seeks, (Seeks{{100000, 100000}}));
}

TEST_F(DecoderWindow, AWholeSimulatedDecodingThroughItsEvents) {
  MP32Wave& w = window();
  sim->frames = 30;
  openBoth(w);
  w.Command2->click();
  // Thirty ticks deliver exactly the thirty frames; the end is reported only with the tick after
  // them.
  fakes().clock->advance(30 * sim->tickMs);
  EXPECT_EQ(w.Text2->text(), "30 of 30");
  EXPECT_EQ(w.HScroll1->value(), 30);
  EXPECT_TRUE(sim->seeks.empty());
  EXPECT_EQ(sim->position(), 30);
  fakes().clock->advance(sim->tickMs);
  EXPECT_EQ(w.Text1->text(), "Thread ended");
}

TEST_F(DecoderWindow, ClosingShowsTheMainWindow) {
  MP32Wave& w = window();
  w.widget()->close();
  EXPECT_FALSE(w.isLoaded());
  EXPECT_EQ(mainShown, 1);
}

// Three runs in one window, each compared sample for sample with the mpg123 command: a
// longer file, a shorter one, and one cut off in the middle of a frame, whose encoder
// delay must still be trimmed.
TEST(DecoderWindowOverMpg123, EachRunDecodesTheWholeFileAsMpg123Does) {
  // Without the fixture no decoder factory is installed, so the window works with its regular
  // decoder and in real time.
  tools::RegisterMp3Windows();
  const QString longer = testing_support::inProgramFolder("six.mp3");
  const QString shorter = testing_support::inProgramFolder("two.mp3");
  const QString cut = testing_support::inProgramFolder("cut.mp3");
  ASSERT_TRUE(mp3_fixtures::lameMp3(longer, {"-b", "128", "--tt", "Six"}, 6));
  ASSERT_TRUE(mp3_fixtures::lameMp3(shorter, {"-V", "4"}, 2));
  ASSERT_TRUE(mp3_fixtures::lameMp3(cut, {"-b", "128"}, 4));
  {
    QFile f(cut);
    // Four seconds at 128 kbit/s are about 64000 bytes. Six tenths plus 77 leave about 38477, or
    // 2.4 seconds, which is why this run is expected to show "2 sec".
    ASSERT_TRUE(f.resize(f.size() * 6 / 10 + 77));
  }
  auto& w = static_cast<MP32Wave&>(shell::window(shell::Win::MP32Wave));
  w.show();
  struct Run {
    QString mp3, wave;
    QString seconds;
  };
  const Run runs[] = {{longer, testing_support::inProgramFolder("six.wav"), "6 sec"},
                      {shorter, testing_support::inProgramFolder("two.wav"), "2 sec"},
                      {cut, testing_support::inProgramFolder("cut.wav"), "2 sec"}};
  // The window is not unloaded between runs, so anything left over from the longer file would show
  // up in the shorter one.
  for (const Run& run : runs) {
    SCOPED_TRACE(run.mp3.toStdString());
    fakes().fileDialog->answers.push_back(platform::FileAnswer{{run.wave}, 0});
    w.Command5->click();
    fakes().fileDialog->answers.push_back(platform::FileAnswer{{run.mp3}, 0});
    w.Command1->click();
    EXPECT_EQ(w.Text1->text(), "Open return: 0");
    w.Command2->click();
    EXPECT_EQ(w.Text1->text(), "Play return: 0");
    // The two checks above have seen the text replaced, so an end left from the run before cannot
    // satisfy this wait. The wave file is read only after it.
    ASSERT_TRUE(mp3_fixtures::waitFor([&w] { return w.Text1->text() == "Thread ended"; }));
    const QString last = QString::number(w.Mp3Play1->frameCount());
    EXPECT_EQ(w.Text2->text(), last + " of " + last);
    EXPECT_EQ(w.Text3->text(), run.seconds);
    EXPECT_EQ(w.HScroll1->value(), w.Mp3Play1->frameCount());
    const QByteArray expected = mp3_fixtures::mpg123Pcm(run.mp3);
    // Two empty results would compare equal, so the reference must hold samples before the
    // comparison means anything.
    ASSERT_FALSE(expected.isEmpty());
    const QByteArray got = mp3_fixtures::wavePcm(run.wave);
    EXPECT_EQ(got.size(), expected.size());
    // A plain comparison keeps a mismatch from printing both sample buffers; the size check before
    // it tells a wrong length from wrong samples.
    EXPECT_TRUE(got == expected);
  }
}

TEST_F(DecoderWindow, AnOutputThatCouldNotBeWrittenIsTold) {
  for (const bool fails : {false, true}) {
    // The fake keeps its calls for the whole test, so the list is emptied to count this round
    // alone.
    fakes().messageBox->calls.clear();
    MP32Wave& w = window();
    openBoth(w);
    // The flag is set after a successful open and takes effect when the end is raised: the end is
    // shown either way, and the message comes on top of it.
    sim->outputFails = fails;
    sim->raiseThreadEnded();
    EXPECT_EQ(w.Text1->text(), "Thread ended");
    ASSERT_EQ(fakes().messageBox->calls.size(), fails ? 1u : 0u);
    if (fails) {
      EXPECT_EQ(fakes().messageBox->calls[0].prompt, "Unable to write /music/out.wav!");
    }
    w.unload();
  }
}
