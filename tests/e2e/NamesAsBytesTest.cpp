// Every tool on files whose names are not UTF-8: a lone 0xFF byte, and Latin-1 names as
// Windows systems and old archives leave them. The files are made by real tools under a
// plain name and then given their names by their bytes; the file box answers with the
// name as Qt's own box decodes it (each such byte a replacement character), and each
// tool must still open, read or write the very file. Results are read back by their
// bytes, by other programs where one is installed.
#include "platform/CdReaderFixtures.h"
#include "platform/FileNames.h"
#include "platform/MciFixtures.h"
#include "platform/Mp3Fixtures.h"
#include "platform/mci/CdAudio.h"
#include "platform/mci/MediaWindow.h"
#include "platform/mci/MultimediaControl.h"
#include "platform/mci/SimulatedCdAudio.h"
#include "platform/realaudio/RealAudioControl.h"
#include "shell/Main.h"
#include "shell/ShellWindows.h"
#include "shell/Windows.h"
#include "support/FakeServices.h"
#include "tools/common/RegisterAll.h"
#include "tools/common/ShapeBox.h"
#include "tools/mp32wave/MP32Wave.h"
#include "tools/mp3encoder/mp3encoder.h"
#include "tools/mp3info/Mp3info.h"
#include "tools/mpegview/mpegview.h"
#include "tools/raplay/RAPlay.h"
#include "tools/ripper/FolderPickers.h"
#include "tools/ripper/Ripper.h"
#include "tools/wave2cd/TrackListBox.h"
#include "tools/wave2cd/wave2cd.h"
#include "tools/waveplayer/WavePlayer.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace cd_fixtures;
using platform::decodeFileName;
using platform::encodeFileName;
using shell::Win;
using testing_support::fakes;

namespace {

// A program run with its arguments as bytes, as a shell would hand them; its exit code,
// or -1 when it could not be run.
int runBytes(const std::vector<QByteArray>& args) {
  std::vector<char*> argv;
  for (const QByteArray& a : args) argv.push_back(const_cast<char*>(a.constData()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

bool installed(const char* program) { return runBytes({"sh", "-c", QByteArray("command -v ") + program + " >/dev/null"}) == 0; }

QByteArray readBytes(const QByteArray& path) {
  QByteArray out;
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return out;
  char buf[65536];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) out.append(buf, n);
  ::close(fd);
  return out;
}

class NamesAsBytes : public ::testing::Test {
 public:
  void SetUp() override {
    folder = testing_support::inProgramFolder("names");
    ASSERT_TRUE(QDir().mkpath(folder));
    dir = encodeFileName(folder);
    qputenv("DOVOZAD_AUDIO_SINK", "fakesink sync=false");
    platform::services().media = platform::makeGstMediaFactory();
    platform::mci::setMediaPlayerFactory(platform::mci::makeGstMediaPlayers());
    platform::mci::setCdAudioBackend(platform::mci::makeCdioBackend());
    shell::RegisterShellWindows();
    tools::RegisterEveryWindow();
    fakes().messageBox->calls.clear();
  }
  void TearDown() override {
    platform::Forms::reset();
    // Qt's own removal passes over names that are not UTF-8.
    runBytes({"rm", "-rf", "--", dir});
    platform::mci::setMediaPlayerFactory(nullptr);
    platform::mci::setCdAudioBackend(std::make_unique<platform::mci::SimulatedCdAudioBackend>());
    for (const char* v : {"DOVOZAD_CD_DEVICES", "DOVOZAD_CD_WRITER", "DOVOZAD_AUDIO_SINK"}) qunsetenv(v);
  }

  // A file made under a plain name moved to its name of raw bytes in the folder; the
  // name as the suite holds it.
  QString named(const QString& made, const QByteArray& raw) {
    const QByteArray to = dir + '/' + raw;
    EXPECT_EQ(::rename(encodeFileName(made).constData(), to.constData()), 0) << raw.toHex().toStdString();
    return decodeFileName(to);
  }
  QString plain(const char* name) const { return folder + '/' + name; }
  // The file box's answer for a path: its bytes decoded as Qt's box decodes them.
  static void boxAnswers(const QString& path) {
    fakes().fileDialog->answers.push_back(platform::FileAnswer{{QString::fromUtf8(encodeFileName(path))}, 0});
  }

  template <class T>
  T& open(int page, int item, std::optional<Win> which = std::nullopt) {
    shell::Main& m = platform::form<shell::Main>();
    if (!m.isLoaded()) {
      m.load();
      if (platform::Form* tip = shell::findWindow(Win::frmTip); tip && tip->isLoaded()) tip->unload();
    }
    m.obar1_ItemClick(page, item, 0);
    T* w = which ? dynamic_cast<T*>(shell::findWindow(*which)) : platform::Forms::find<T>();
    EXPECT_TRUE(w && w->isVisible());
    return *w;
  }

  QString wave(const QByteArray& raw, double seconds = 1.0) {
    EXPECT_TRUE(mci_fixtures::runPipeline(
        QStringLiteral("audiotestsrc num-buffers=%1 samplesperbuffer=441 ! audio/x-raw,format=S16LE,rate=44100,"
                       "channels=2 ! wavenc ! filesink location=\"%2\"")
            .arg(int(seconds * 100))
            .arg(plain("made.wav"))));
    return named(plain("made.wav"), raw);
  }
  QString mp3(const QByteArray& raw) {
    EXPECT_TRUE(mp3_fixtures::lameMp3(plain("made.mp3"), {"-b", "128"}, 1.0));
    return named(plain("made.mp3"), raw);
  }

  QString folder;
  QByteArray dir;
};

TEST_F(NamesAsBytes, EveryToolOpensReadsAndWritesTheVeryFile) {
  struct Case {
    const char* tool;
    std::function<void(NamesAsBytes&)> run;
  };
  const Case cases[] = {
      {"encoder",
       [](NamesAsBytes& t) {
         const QString in = t.wave("\xff.wav");
         auto& w = t.open<tools::mp3encoder>(2, 2);
         boxAnswers(in);
         w.FileOpen->click();
         EXPECT_EQ(w.Text22->text(), t.folder + QString::fromUtf8("/\xc3\xbf.wav"));
         w.Text27->setText(t.plain("out.mp3"));
         w.Command3->click();
         ASSERT_EQ(w.Text2->text(), "0");
         w.Command1->click();
         ASSERT_EQ(w.Text3->text(), "0");
         ASSERT_TRUE(mp3_fixtures::waitFor([&] { return w.Shape1->fillColor() == QColor(0, 192, 0); }));
         EXPECT_GT(mp3_fixtures::mpg123Frames(t.plain("out.mp3")), 0);
       }},
      {"decoder",
       [](NamesAsBytes& t) {
         const QString in = t.mp3("caf\xe9.mp3");
         // An older wave file under a name of raw bytes, chosen in the save box.
         ASSERT_TRUE(mp3_fixtures::writeToneWave(t.plain("old.wav"), 10));
         const QString out = t.named(t.plain("old.wav"), "\xe9t\xe9.wav");
         auto& w = t.open<tools::MP32Wave>(2, 3);
         boxAnswers(out);
         w.Command5->click();
         boxAnswers(in);
         w.Command1->click();
         ASSERT_EQ(w.Text1->text(), "Open return: 0");
         w.Command2->click();
         ASSERT_TRUE(mp3_fixtures::waitFor([&] { return w.Text1->text() == "Thread ended"; }));
         // Python's own wave reader, by the name's bytes.
         if (installed("python3")) {
           EXPECT_EQ(runBytes({"python3", "-c",
                               "import os, sys, wave; w = wave.open(open(os.fsencode(sys.argv[1]), 'rb'));"
                               "sys.exit(0 if (w.getnchannels(), w.getframerate()) == (2, 44100) and "
                               "abs(w.getnframes() - 44100) < 1152 else 3)",
                               t.dir + "/\xe9t\xe9.wav"}),
                     0);
         }
       }},
      {"tag editor",
       [](NamesAsBytes& t) {
         const QString in = t.mp3("\xff.mp3");
         auto& w = t.open<tools::Mp3info>(1, 1);
         boxAnswers(in);
         w.FileOpen->click();
         EXPECT_EQ(w.Text8->text(), platform::shownFileName(in));
         w.Command1->click();
         EXPECT_EQ(w.Text2->text(), "44100");
         w.Text9->setText("Bytes");
         w.Command2->click();
         const QByteArray tail = readBytes(t.dir + "/\xff.mp3").right(128);
         EXPECT_TRUE(tail.startsWith("TAG")) << tail.left(3).toHex().toStdString();
         EXPECT_EQ(tail.mid(33, 5), "Bytes");
       }},
      {"wave player",
       [](NamesAsBytes& t) {
         const QString in = t.wave("caf\xe9.wav");
         auto& w = t.open<tools::waveplayer::FilePlayer>(3, 3, Win::WavePlayer);
         boxAnswers(in);
         w.Command2->click();
         ASSERT_TRUE(w.isLoaded());
         EXPECT_EQ(w.mciWave->FileName(), in);
         EXPECT_EQ(w.Label2->text(), t.folder + QString::fromUtf8("/caf\xc3\xa9.wav"));
         EXPECT_NEAR(w.mciWave->Length(), 1000, 30);
       }},
      {"midi player",
       [](NamesAsBytes& t) {
         ASSERT_TRUE(mci_fixtures::writeBytes(t.plain("made.mid"), mci_fixtures::midiBytes(4)));
         const QString in = t.named(t.plain("made.mid"), "\xff.mid");
         auto& w = t.open<tools::waveplayer::FilePlayer>(3, 4, Win::midi);
         boxAnswers(in);
         w.Command2->click();
         ASSERT_TRUE(w.isLoaded());
         EXPECT_EQ(w.mciWave->FileName(), in);
         EXPECT_NEAR(w.mciWave->Length(), 2000, 100);
       }},
      {"video viewer",
       [](NamesAsBytes& t) {
         ASSERT_TRUE(mci_fixtures::writeMpeg(t.plain("made.mpg")));
         const QString in = t.named(t.plain("made.mpg"), "\xe9t\xe9.mpg");
         auto& w = t.open<tools::mpegview>(2, 5);
         boxAnswers(in);
         w.Command1->click();
         EXPECT_EQ(w.MCIWnd1->fileName(), in);
       }},
      {"RealAudio player",
       [](NamesAsBytes& t) {
         const QString song = t.wave("\xff.wav");
         // A list that names the song by its bytes, as another system wrote it.
         ASSERT_TRUE(mci_fixtures::writeBytes(t.plain("made.ram"), "# made elsewhere\r\n\xff.wav\r\n"));
         const QString list = t.named(t.plain("made.ram"), "caf\xe9.ram");
         auto& w = t.open<tools::RAPlay>(3, 6);
         fakes().messageBox->calls.clear();  // the help it opens with
         boxAnswers(list);
         w.Command1->click();
         EXPECT_EQ(w.RealAudio1->source(), list);
         EXPECT_EQ(w.RealAudio1->current(), song);
         EXPECT_EQ(w.RealAudio1->titleText()->text(), QString::fromUtf8("\xc3\xbf.wav"));
       }},
      {"ripper",
       [](NamesAsBytes& t) {
         ASSERT_EQ(::mkdir((t.dir + "/\xff").constData(), 0755), 0);
         const QByteArray pcm = tonePcm(75, 7);
         qputenv("DOVOZAD_CD_DEVICES", encodeFileName(writeImage(t.plain("disc.cue"), {pcm})));
         auto& w = t.open<tools::ripper::Ripper>(2, 1);
         w.List2->setCurrentRow(0);
         emit w.List2->itemDoubleClicked(w.List2->item(0));
         ASSERT_EQ(w.List1->count(), 1);
         w.List1->item(0)->setCheckState(Qt::Checked);
         // The folder is chosen in the folder list, where it shows as the user reads it.
         w.Dir1->setPath(t.folder);
         const auto rows = w.Dir1->findItems(QString::fromUtf8("\xc3\xbf"), Qt::MatchEndsWith);
         ASSERT_EQ(rows.size(), 1);
         emit w.Dir1->itemDoubleClicked(rows.front());
         EXPECT_EQ(encodeFileName(w.Dir1->path()), t.dir + "/\xff");
         int beeps = 0;
         w.beep = [&beeps] { ++beeps; };
         w.Command1->click();
         ASSERT_TRUE(waitUntil([&] { return beeps == 1; }, 60000));
         w.beep = {};
         EXPECT_EQ(readBytes(t.dir + "/\xff/Track1.wav").mid(44), pcm);
       }},
      {"Wave 2 CD",
       [](NamesAsBytes& t) {
         const QString in = t.wave("caf\xe9.wav", 4.0);
         QByteArray writer = encodeFileName(t.plain("discs"));
         ASSERT_EQ(::mkdir(writer.constData(), 0755), 0);
         qputenv("DOVOZAD_CD_WRITER", writer);
         auto& w = t.open<tools::wave2cd::wave2cd>(2, 4);
         // A file manager's drop: the URL's percent signs hold the bytes.
         QMimeData drop;
         drop.setData("text/uri-list", "file://" + encodeFileName(in).toPercentEncoding("/") + "\r\n");
         QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &drop, Qt::LeftButton, Qt::NoModifier);
         QCoreApplication::sendEvent(w.List2->viewport(), &enter);
         QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &drop, Qt::LeftButton, Qt::NoModifier);
         QCoreApplication::sendEvent(w.List2->viewport(), &dropped);
         ASSERT_EQ(w.List2->count(), 1);
         EXPECT_EQ(w.List2->item(0)->text(), platform::shownFileName(in));
         w.Check2->click();  // test mode off: write the disc
         w.Command2->click();
         ASSERT_TRUE(waitUntil([&] { return w.Text3->text().startsWith("0: "); }, 30000))
             << w.Text3->text().toStdString();
         EXPECT_EQ(w.Text3->text(), "0: Write complete");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    c.run(*this);
    EXPECT_TRUE(fakes().messageBox->calls.empty()) << fakes().messageBox->calls.front().prompt.toStdString();
    fakes().messageBox->calls.clear();
    platform::Forms::reset();
  }
}

}  // namespace
