// The audio CD round trip through the real windows and backends, as a user drives them:
// a disc image is ripped, one track is encoded to MP3, tagged, played to its end and
// decoded back, and the ripped files are written to a new disc image and ripped again.
// libcdio and paranoia read the images, LAME encodes, mpg123 decodes, GStreamer plays
// into a fake sink, and the image writer stands in for the CD writer.
#include "platform/CdReaderFixtures.h"
#include "platform/Mp3Fixtures.h"
#include "platform/SettingsStore.h"
#include "platform/mci/CdAudio.h"
#include "platform/mci/SimulatedCdAudio.h"
#include "platform/mp3info/Id3v1.h"
#include "player/Redaze.h"
#include "player/Register.h"
#include "shell/Main.h"
#include "shell/ShellWindows.h"
#include "support/FakeServices.h"
#include "tools/mp32wave/MP32Wave.h"
#include "tools/common/RegisterMp3Windows.h"
#include "tools/common/ShapeBox.h"
#include "tools/mp3encoder/mp3encoder.h"
#include "tools/mp3info/Mp3info.h"
#include "tools/ripper/FolderPickers.h"
#include "tools/ripper/Register.h"
#include "tools/ripper/Ripper.h"
#include "tools/wave2cd/Register.h"
#include "tools/wave2cd/TrackListBox.h"
#include "tools/wave2cd/wave2cd.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>

using namespace cd_fixtures;
using shell::Win;
using testing_support::fakes;

namespace {

class RoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = testing_support::inProgramFolder("round trip");
    ASSERT_TRUE(QDir().mkpath(folder + "/first") && QDir().mkpath(folder + "/second") &&
                QDir().mkpath(folder + "/discs"));
    // Three tracks of 4, 4.5 and 5 seconds: a written track is at least 4 seconds, so
    // none is padded.
    first = writeImage(folder + "/first.cue", {tonePcm(300, 1), tonePcm(338, 2), tonePcm(375, 3)});
    written = folder + "/discs/disc1.cue";
    // Two drives: the disc made here, and the one the writer will make.
    qputenv("DOVOZAD_CD_DEVICES", (first + ":" + written).toUtf8());
    qputenv("DOVOZAD_CD_WRITER", (folder + "/discs").toUtf8());
    qputenv("DOVOZAD_AUDIO_SINK", "fakesink sync=false");
    platform::services().media = platform::makeGstMediaFactory();
    platform::mci::setCdAudioBackend(platform::mci::makeCdioBackend());
    shell::RegisterShellWindows();
    player::RegisterPlayerWindows();
    tools::RegisterRipperWindows();
    tools::RegisterWave2cdWindows();
    tools::RegisterMp3Windows();
    player::CommandLine() = QString();
  }
  void TearDown() override {
    platform::Forms::reset();
    platform::mci::setCdAudioBackend(std::make_unique<platform::mci::SimulatedCdAudioBackend>());
    for (const char* v : {"DOVOZAD_CD_DEVICES", "DOVOZAD_CD_WRITER", "DOVOZAD_AUDIO_SINK"}) qunsetenv(v);
  }

  // Opens a tool from the main window's side bar, as the user does.
  template <class T>
  T& open(int page, int item) {
    main().obar1_ItemClick(page, item, 0);
    auto* w = platform::Forms::find<T>();
    EXPECT_TRUE(w && w->isVisible());
    return *w;
  }
  shell::Main& main() {
    shell::Main& m = platform::form<shell::Main>();
    if (!m.isLoaded()) {
      m.load();
      if (platform::Form* tip = shell::findWindow(Win::frmTip); tip && tip->isLoaded()) tip->unload();
    }
    return m;
  }

  // Rips the checked lines of the disc in drive d (1-based) into the folder.
  void rip(tools::ripper::Ripper& r, int drive, std::initializer_list<int> tracks, const QString& into) {
    r.List2->setCurrentRow(drive - 1);
    emit r.List2->itemDoubleClicked(r.List2->item(drive - 1));
    ASSERT_GE(r.List1->count(), 1);
    for (int t : tracks) r.List1->item(t - 1)->setCheckState(Qt::Checked);
    r.Dir1->setPath(into);
    int beeps = 0;
    r.beep = [&beeps] { ++beeps; };
    r.Command1->click();
    ASSERT_TRUE(waitUntil([&] { return beeps == 1; }, 60000));
    r.beep = {};
  }

  // Runs the player's ticks on the virtual clock until the condition holds.
  static bool tickUntil(const std::function<bool()>& done) {
    QElapsedTimer wall;
    wall.start();
    while (!done()) {
      if (wall.elapsed() > 30000) return false;
      fakes().clock->advance(25);
      QThread::msleep(1);
    }
    return true;
  }

  QString folder, first, written;
};

TEST_F(RoundTrip, RipEncodeTagPlayDecodeWriteAndRipAgain) {
  // The ripper rips tracks 1 and 3 of the first disc.
  auto& ripper = open<tools::ripper::Ripper>(2, 1);
  ASSERT_EQ(ripper.List2->count(), 2);
  rip(ripper, 1, {1, 3}, folder + "/first");
  const QString track1 = folder + "/first/Track1.wav", track3 = folder + "/first/Track3.wav";
  ASSERT_EQ(readFile(track1).mid(44), tonePcm(300, 1));
  ASSERT_EQ(readFile(track3).mid(44), tonePcm(375, 3));
  EXPECT_FALSE(QFile::exists(folder + "/first/Track2.wav"));
  ripper.Command3->click();  // Power

  // The encoder makes an MP3 of track 1.
  auto& encoder = open<tools::mp3encoder>(2, 2);
  const QString mp3 = folder + "/Track1.mp3";
  encoder.Text22->setText(track1);
  encoder.Text27->setText(mp3);
  encoder.Option[5]->click();  // 128 kbit/s
  encoder.Command2->click();  // set
  encoder.Command3->click();  // Load
  ASSERT_EQ(encoder.Text2->text(), "0");
  encoder.Command1->click();  // Encode
  ASSERT_EQ(encoder.Text3->text(), "0");
  ASSERT_TRUE(mp3_fixtures::waitFor([&] { return encoder.Shape1->fillColor() == QColor(0, 192, 0); }));
  encoder.unload(platform::UnloadReason::ControlMenu);

  // The tag editor gives it artist and title.
  auto& tagger = open<tools::Mp3info>(1, 1);
  tagger.Text8->setText(mp3);
  tagger.Command1->click();  // Open
  tagger.Text9->setText("Round Trip");
  tagger.Text10->setText("Track One");
  tagger.Command2->click();  // SetTag
  const auto tag = platform::mp3info::readId3v1(mp3);
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->artist, "Round Trip");
  EXPECT_EQ(tag->title, "Track One");
  tagger.unload(platform::UnloadReason::ControlMenu);

  // The player plays it to its end, showing the tag.
  player::CommandLine() = mp3;
  platform::SettingsStore::save("Redaze", "config", "AutoPlay", "1");
  auto& redaze = open<player::Redaze>(3, 5);
  ASSERT_TRUE(redaze.Playing);
  EXPECT_EQ(redaze.SongTag.Title.trimmed(), "Track One");
  EXPECT_EQ(redaze.SongTag.Artist.trimmed(), "Round Trip");
  EXPECT_NEAR(redaze.SongLen, 4.0, 0.1);
  ASSERT_TRUE(tickUntil([&] { return !redaze.Playing; }));
  redaze.unload(platform::UnloadReason::ControlMenu);

  // The decoder decodes it back to a wave file of the length that was encoded.
  auto& decoder = open<tools::MP32Wave>(2, 3);
  const QString decoded = folder + "/decoded.wav";
  fakes().fileDialog->answers.push_back(platform::FileAnswer{{decoded}, 0});
  decoder.Command5->click();
  fakes().fileDialog->answers.push_back(platform::FileAnswer{{mp3}, 0});
  decoder.Command1->click();
  ASSERT_EQ(decoder.Text1->text(), "Open return: 0");
  decoder.Command2->click();
  ASSERT_TRUE(mp3_fixtures::waitFor([&] { return decoder.Text1->text() == "Thread ended"; }));
  const mp3_fixtures::WaveFacts facts = mp3_fixtures::readWaveFacts(decoded);
  EXPECT_EQ(facts.channels, 2);
  EXPECT_EQ(facts.rate, 44100);
  EXPECT_EQ(facts.frames, 300 * 588) << "the encoded 4 seconds";
  decoder.unload(platform::UnloadReason::ControlMenu);

  // Wave 2 CD writes the two ripped files to a new disc image.
  auto& writer = open<tools::wave2cd::wave2cd>(2, 4);
  QMimeData drop;
  drop.setUrls({QUrl::fromLocalFile(track1), QUrl::fromLocalFile(track3)});
  QWidget* list = writer.List2->viewport();
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &drop, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(list, &enter);
  QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &drop, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(list, &dropped);
  ASSERT_EQ(writer.List2->count(), 2);
  writer.Check2->click();  // test mode off: write the disc
  writer.Command2->click();  // Write
  ASSERT_TRUE(waitUntil([&] { return writer.Text3->text().startsWith("0: "); }, 30000)) << writer.Text3->text().toStdString();
  EXPECT_EQ(writer.Text3->text(), "0: Write complete");
  EXPECT_EQ(writer.Label7->text(), "True");
  ASSERT_TRUE(QFile::exists(written));
  writer.unload(platform::UnloadReason::ControlMenu);

  // The ripper rips the new disc from the second drive: the same samples, byte for byte.
  auto& again = open<tools::ripper::Ripper>(2, 1);
  rip(again, 2, {1, 2}, folder + "/second");
  ASSERT_EQ(again.List1->count(), 2);
  EXPECT_TRUE(readFile(folder + "/second/Track1.wav") == readFile(track1));
  EXPECT_TRUE(readFile(folder + "/second/Track2.wav") == readFile(track3));
  again.Command3->click();
  EXPECT_TRUE(main().isVisible());
}

}  // namespace
