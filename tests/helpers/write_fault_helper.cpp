// Performs one of the suite's whole-file writes with the real code, so that a test can
// run it in a child process under a file-size limit or kill it part-way. The program's
// folder and the per-user store come from DOVOZAD_HOME and XDG_CONFIG_HOME.
//
//   write_fault_helper <write> [stop] [named]
//
// "stop" stops the process just before the write and again just after it (a tracer
// counts the write's system calls between the two); "named" gives every temporary file
// a name, as on file systems without unnamed files. The exit status is 0 when the write
// reported success, 1 when it reported a failure. The "encoder-ended" write runs the
// encoder until a SIGTERM ends the program the orderly way, with status 0.
#include "platform/AtomicFile.h"
#include "platform/EndRequests.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/Text.h"
#include "platform/cdreader/CdioReader.h"
#include "platform/cdwriter/SimulatedCdWriter.h"
#include "platform/mp3dec/Mp3Decoder.h"
#include "platform/mp3enc/Mp3Encoder.h"
#include "platform/mp3info/Id3v1.h"
#include "player/PlayerState.h"
#include "player/Playlist.h"
#include "shell/Main.h"
#include "shell/Usage.h"
#include "tests/platform/Mp3Fixtures.h"

#include <QApplication>
#include <QString>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>

namespace {

QString inProgram(const char* name) { return platform::joinPath(platform::programFolder(), name); }

// Runs a converter from the program folder's input to its output and waits for its end;
// true when it ended without reporting a failed output.
template <typename Converter>
bool convert(Converter& c, const char* in, const char* out, std::int16_t (Converter::*start)()) {
  bool ended = false;
  QObject::connect(&c, &Converter::ThreadEnded, [&ended] { ended = true; });
  if (c.open(inProgram(in), inProgram(out)) != 0 || (c.*start)() != 0) return false;
  return mp3_fixtures::waitFor([&ended] { return ended; }, 60000) && !c.outputFailed();
}

QByteArray longListName() { return QByteArray(251, 'n') + ".m3u"; }

// Starts a converter, then waits for a SIGTERM to end the program the orderly way, as
// the suite has it.
template <typename Converter>
bool convertUntilEnded(Converter& c, const char* in, const char* out, std::int16_t (Converter::*start)()) {
  platform::onEndRequest([] { shell::EndSession(); });
  if (c.open(inProgram(in), inProgram(out)) != 0 || (c.*start)() != 0) return false;
  mp3_fixtures::waitFor([] { return false; }, 60000);
  return false;
}

// The new contents: long enough that a write of them takes more than one buffer.
QString longText(const char* stem, int n) {
  QString t;
  for (int i = 0; i < n; ++i) t += QString::fromUtf8(stem) + QString::number(i) + ' ';
  return t.trimmed();
}

const std::map<std::string, std::function<bool()>>& writes() {
  static const std::map<std::string, std::function<bool()>> all = {
      {"settings",
       [] {
         return platform::IniFile::write(inProgram("dovozad.INI"), "Settings", "UserName",
                                         QString::fromUtf8("Zo\xc3\xab ") + longText("name", 40));
       }},
      {"store",
       [] {
         player::PlayerSettings cfg;
         cfg.Skin = longText("/skins/a", 30);
         cfg.SnoozeTime = "07:15";
         cfg.Auto = 1;
         return cfg.save({{"LastTrack", "7"}, {"LastCover", "/covers/x.jpg"}});
       }},
      {"longname",
       [] {
         // The longest name a folder takes, less nothing: 255 bytes.
         const QString list = inProgram(longListName().constData());
         QStringList paths;
         for (int i = 0; i < 300; ++i) paths << platform::programFolder() + "/music/track " + QString::number(i) + ".mp3";
         return platform::writeFileAtomically(list, player::M3uText(platform::programFolder() + '/', paths));
       }},
      {"encoder-ended",
       [] {
         auto enc = platform::mp3enc::makeEncoder();
         return convertUntilEnded(*enc, "in.wav", "out.mp3", &platform::mp3enc::Encoder::encode);
       }},
      {"decoder-ended",
       [] {
         auto dec = platform::mp3dec::makeDecoder();
         return convertUntilEnded(*dec, "in.mp3", "out.wav", &platform::mp3dec::Decoder::decode);
       }},
      {"usage", [] { return shell::WriteUsageTotal(3 * 86400 + 4 * 3600 + 5 * 60 + 6); }},
      {"playlist",
       [] {
         const QString list = inProgram("playlist.m3u");
         QStringList paths;
         for (int i = 0; i < 300; ++i) paths << platform::programFolder() + "/music/track " + QString::number(i) + ".mp3";
         return platform::writeFileAtomically(list, player::M3uText(platform::programFolder() + '/', paths));
       }},
      {"alarms",
       [] {
         QStringList items;
         for (int i = 0; i < 200; ++i) items << QString("E 07:%1 08:%1 new entry %2").arg(i % 60, 2, 10, QChar('0')).arg(i);
         return platform::writeFileAtomically(player::AutoListPath(), player::AutoListText(items, {}));
       }},
      {"tag",
       [] {
         platform::mp3info::Id3v1Tag tag;
         tag.title = "New Title";
         tag.artist = "New Artist";
         tag.album = "New Album";
         tag.year = "2024";
         tag.comment = "written by the test";
         tag.track = 3;
         tag.genre = 17;
         return platform::mp3info::writeId3v1(inProgram("song.mp3"), tag) != platform::mp3info::TagWrite::Failed;
       }},
      {"encoder",
       [] {
         auto enc = platform::mp3enc::makeEncoder();
         return convert(*enc, "in.wav", "out.mp3", &platform::mp3enc::Encoder::encode);
       }},
      {"rip",
       [] {
         // A track of the disc image in.cue into Track1.wav, as the ripper reads it.
         platform::cdreader::CdioReader reader([] { return QStringList{inProgram("in.cue")}; });
         bool ended = false;
         QObject::connect(&reader, &platform::cdreader::CdReader::ReadComplete, [&ended] { ended = true; });
         if (reader.Init() != 0) return false;
         reader.SelectDrive(1);
         if (reader.ReadTrack(1, inProgram("Track1.wav")) != 0) return false;
         return mp3_fixtures::waitFor([&ended] { return ended; }, 60000) && reader.ReadResult() == 0;
       }},
      {"image",
       [] {
         // in.wav burnt as the image disc.cue with disc.bin, as the writer does for the CD window.
         platform::cdwriter::SimulatedCdWriter writer(inProgram("disc.cue"));
         bool ended = false, failed = false;
         QObject::connect(&writer, &platform::cdwriter::CdWriter::BurningProcessComplete, [&ended] { ended = true; });
         QObject::connect(&writer, &platform::cdwriter::CdWriter::Failure, [&failed] { failed = true; });
         if (writer.Init() != 0) return false;
         writer.SelBurnerByIndex(0);
         writer.SelectDriver(writer.DetermineDriver());
         writer.setTestMode(false);
         if (writer.AddAudioTrack(inProgram("in.wav"), 0) != 0 || writer.WriteTracks() != 0) return false;
         return mp3_fixtures::waitFor([&ended] { return ended; }, 60000) && !failed;
       }},
      {"decoder",
       [] {
         auto dec = platform::mp3dec::makeDecoder();
         return convert(*dec, "in.mp3", "out.wav", &platform::mp3dec::Decoder::decode);
       }},
  };
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  QApplication app(argc, argv);
  const auto it = writes().find(argv[1]);
  if (it == writes().end()) {
    std::fprintf(stderr, "unknown write %s\n", argv[1]);
    return 2;
  }
  bool stop = false;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "stop") == 0) stop = true;
    if (std::strcmp(argv[i], "named") == 0) platform::useUnnamedTemporaryFiles(false);
  }
  if (stop) std::raise(SIGSTOP);
  const bool ok = it->second();
  // Stopped again once the write is over: what follows is no part of it.
  if (stop) std::raise(SIGSTOP);
  return ok ? 0 : 1;
}
