// The MCI command strings over simulated CD drives on the virtual clock: what each
// command does and replies, in the time formats, with and without a disc.
#include "platform/mci/CommandStrings.h"
#include "platform/mci/SimulatedCdAudio.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

using namespace platform::mci;
using testing_support::fakes;

namespace platform::mci {
// GoogleTest finds this by the namespace of its argument, so it has to stand beside MciError. A
// failed comparison then shows the error's number.
void PrintTo(MciError e, std::ostream* out) { *out << "MciError " << int(e); }
}  // namespace platform::mci

namespace {

std::string str(const QString& s) { return s.toStdString(); }

// Tests reach the simulated drives through the backend pointer to set up discs and doors, and
// otherwise speak to them in command strings as a program would.
class MciStrings : public ::testing::Test {
 protected:
  void SetUp() override {
    auto b = std::make_unique<SimulatedCdAudioBackend>();
    // The pointer is taken before ownership moves to setCdAudioBackend below. It is good only as
    // long as that backend stays installed.
    backend = b.get();
    // Only the first drive is given a disc. The second stays empty, and tests use that to tell the
    // two apart.
    backend->driveList = {"/dev/sr0", "/dev/sr1"};
    // 65 s, 120 s and 30 s.
    backend->drive("/dev/sr0").disc = SimulatedCdAudioBackend::discOf({65, 120, 30});
    setCdAudioBackend(std::move(b));
  }
  void TearDown() override { setCdAudioBackend(std::make_unique<SimulatedCdAudioBackend>()); }

  MciReply send(const QString& c) { return commandStrings().send(c); }
  void openCd(const QString& drive = "/dev/sr0") {
    ASSERT_EQ(send("open  " + drive + " type cdaudio alias cd wait shareable").error, MciError::None);
    // A device starts in another time format, so positions such as 02:01:05:37 need this command
    // first.
    ASSERT_EQ(send("set cd time format tmsf").error, MciError::None);
  }

  SimulatedCdAudioBackend* backend = nullptr;
};

// A row of a session. State carries over from row to row, so a row moved or removed changes what
// the later ones must expect.
struct Step {
  qint64 advanceMs;  // virtual time that passes before the command
  const char* command;
  MciError error;
  const char* reply;
};

// One session on a disc of 65, 120 and 30 seconds, step by step.
TEST_F(MciStrings, CdAudioSessionInTracksMinutesSecondsFrames) {
  openCd();
  // Playing from track 2 for 65.5 s gives 1 min 5 s and 37 frames, as half a second is 37.5 frames
  // and the rest is cut. The 10 s spent paused add nothing. One second more and then 55 s make
  // 121.5 s, which is 1.5 s beyond the 120 s of track 2, hence 03:00:01:37. From 3:0:25 only 5 s
  // are left, so 6 s run past the end.
  const Step steps[] = {
      {0, "status cd media present", MciError::None, "true"},
      {0, "status cd number of tracks wait", MciError::None, "3"},
      {0, "status cd current track", MciError::None, "1"},
      {0, "status cd position", MciError::None, "01:00:00:00"},
      {0, "status cd mode", MciError::None, "stopped"},
      {0, "play cd from 2", MciError::None, ""},
      {65500, "status cd position", MciError::None, "02:01:05:37"},
      {0, "status cd mode", MciError::None, "playing"},
      {0, "pause cd wait", MciError::None, ""},
      {10000, "status cd position", MciError::None, "02:01:05:37"},
      {0, "status cd mode", MciError::None, "paused"},
      // A paused disc resumes where it was.
      {0, "play cd", MciError::None, ""},
      {1000, "status cd position", MciError::None, "02:01:06:37"},
      // Playing goes on from one track into the next.
      {55000, "status cd current track", MciError::None, "3"},
      {0, "status cd position", MciError::None, "03:00:01:37"},
      {0, "seek cd to 2 wait", MciError::None, ""},
      {5000, "status cd position", MciError::None, "02:00:00:00"},
      {0, "status cd mode", MciError::None, "stopped"},
      {0, "play cd from 3:0:25", MciError::None, ""},
      // At the end of the disc it stops at the start.
      {6000, "status cd mode", MciError::None, "stopped"},
      {0, "status cd position", MciError::None, "01:00:00:00"},
      {0, "play cd", MciError::None, ""},
      {2000, "stop cd wait", MciError::None, ""},
      {3000, "status cd position", MciError::None, "01:00:02:00"},
      {0, "status cd mode", MciError::None, "stopped"},
  };
  for (const Step& s : steps) {
    // Time moves before the command is sent, so the reply shows the disc after the wait.
    fakes().clock->advance(s.advanceMs);
    const MciReply r = send(s.command);
    EXPECT_EQ(r.error, s.error) << s.command;
    EXPECT_EQ(str(r.text), s.reply) << s.command;
  }
}

struct Refusal {
  const char* command;
  MciError error;
};

// Commands that fail change nothing and reply nothing.
TEST_F(MciStrings, RefusedCommandsChangeNothing) {
  openCd();
  // Track 2 is not where a disc starts, so a refused command that moved or reset the disc would
  // show in the position checked at the end.
  ASSERT_EQ(send("seek cd to 2").error, MciError::None);
  // Tracks run from 1 to 3, so 0 and 4 are out of range, while text that is no track number is a
  // bad parameter. A time inside a track must be less than its length: 3:00:30 is refused as track
  // 3 lasts exactly 30 s. An alias in use is refused even though the drive named is free.
  const Refusal refusals[] = {
      {"", MciError::UnrecognizedCommand},
      {"eject cd", MciError::UnrecognizedCommand},
      {"play", MciError::MissingParameter},
      {"status dvd mode", MciError::NotOpen},
      {"status cd colour", MciError::UnrecognizedKeyword},
      {"status cd", MciError::MissingParameter},
      {"play cd from 4", MciError::OutOfRange},
      {"play cd from 0", MciError::OutOfRange},
      {"play cd from x", MciError::BadParameter},
      {"play cd from -1", MciError::BadParameter},
      {"seek cd to 1:2:3:4:5", MciError::BadParameter},
      {"seek cd to 3:00:30", MciError::BadParameter},  // past the end of track 3
      {"seek cd", MciError::MissingParameter},
      {"set cd time format frames", MciError::BadParameter},
      {"set cd speed 2", MciError::UnrecognizedKeyword},
      {"pause cd now", MciError::UnrecognizedKeyword},
      {"open /dev/sr1 type waveaudio alias cd2", MciError::UnknownDevice},
      {"open /dev/sr1 alias cd2", MciError::UnknownDevice},
      {"open /dev/sr7 type cdaudio alias cd2", MciError::UnknownDevice},
      {"open /dev/sr1 type cdaudio alias", MciError::MissingParameter},
      {"open /dev/sr1 type cdaudio alias cd", MciError::AliasInUse},
  };
  for (const Refusal& r : refusals) {
    const MciReply reply = send(r.command);
    EXPECT_EQ(reply.error, r.error) << r.command;
    EXPECT_TRUE(reply.text.isEmpty()) << r.command;
  }
  EXPECT_EQ(str(send("status cd position").text), "02:00:00:00");
  EXPECT_EQ(str(send("status cd mode").text), "stopped");
  // The refused opens must not leave their alias behind.
  EXPECT_FALSE(commandStrings().isOpen("cd2"));
}

TEST_F(MciStrings, ClosingFreesTheAliasForAnotherDrive) {
  openCd();
  ASSERT_EQ(send("play cd from 2").error, MciError::None);
  // It is the alias that clashes here, not the drive, as the second drive has not been opened.
  EXPECT_EQ(send("open  /dev/sr1 type cdaudio alias cd wait shareable").error, MciError::AliasInUse);
  EXPECT_EQ(str(send("status cd media present").text), "true");  // still the first drive

  EXPECT_EQ(send("close cd").error, MciError::None);
  EXPECT_EQ(send("status cd mode").error, MciError::NotOpen);
  // The drive keeps playing the disc; the next device on it finds it so.
  EXPECT_EQ(backend->drive("/dev/sr0").mode, CdMode::Playing);

  // The second drive is empty, so the reply false proves that the alias now leads there.
  openCd("/dev/sr1");
  EXPECT_EQ(str(send("status cd media present").text), "false");
  // The word all stands in place of an alias and closes cd without naming it.
  EXPECT_EQ(send("close all").error, MciError::None);
  EXPECT_FALSE(commandStrings().isOpen("cd"));
}

TEST_F(MciStrings, EmptyDriveAndDoor) {
  openCd("/dev/sr1");
  // These commands need a disc to work on. Media present and mode, checked after them, answer
  // without one.
  const Refusal noDisc[] = {{"status cd current track", MciError::MediaNotPresent},
                            {"status cd number of tracks wait", MciError::MediaNotPresent},
                            {"status cd position", MciError::MediaNotPresent},
                            {"play cd", MciError::MediaNotPresent},
                            {"seek cd to 1", MciError::MediaNotPresent},
                            {"pause cd wait", MciError::MediaNotPresent}};
  for (const Refusal& r : noDisc) EXPECT_EQ(send(r.command).error, r.error) << r.command;
  EXPECT_EQ(str(send("status cd media present").text), "false");
  EXPECT_EQ(str(send("status cd mode").text), "not ready");
  // The alias has to be free before openCd can give it to the first drive.
  ASSERT_EQ(send("close cd").error, MciError::None);

  openCd();
  // The disc is playing in track 2 when the door opens, so the checks after closing show that
  // neither the playing nor the place survives.
  ASSERT_EQ(send("play cd from 2").error, MciError::None);
  EXPECT_EQ(send("set cd door open wait").error, MciError::None);
  EXPECT_EQ(str(send("status cd mode").text), "open");
  EXPECT_EQ(str(send("status cd media present").text), "false");
  EXPECT_EQ(send("set cd door closed wait").error, MciError::None);
  EXPECT_EQ(str(send("status cd media present").text), "true");
  EXPECT_EQ(str(send("status cd mode").text), "stopped");
  EXPECT_EQ(str(send("status cd position").text), "01:00:00:00");

  // A drive whose door does not work refuses the command and keeps its disc.
  backend->drive("/dev/sr0").doorWorks = false;
  EXPECT_EQ(send("set cd door open wait").error, MciError::CannotDo);
  EXPECT_EQ(str(send("status cd media present").text), "true");
}

TEST_F(MciStrings, OtherTimeFormats) {
  // Opened without openCd, which would set tmsf and hide the format a device starts with.
  ASSERT_EQ(send("open /dev/sr0 type cdaudio alias cd").error, MciError::None);
  // A device opens in minutes, seconds and frames from the start of the lead-in.
  EXPECT_EQ(str(send("status cd position").text), "00:02:00");
  // The lead-in takes 2 s, so 67 s on this scale is 65 s into the disc, exactly the length of
  // track 1.
  EXPECT_EQ(send("seek cd to 1:07:00").error, MciError::None);  // 65 s into the disc: track 2
  EXPECT_EQ(str(send("status cd current track").text), "2");
  // One frame before 0:02:00, where the disc begins.
  EXPECT_EQ(send("seek cd to 0:01:74").error, MciError::BadParameter);  // inside the lead-in
  ASSERT_EQ(send("set cd time format milliseconds").error, MciError::None);
  // Milliseconds count from the start of the disc without the lead-in, so the place that was
  // 1:07:00 reads 65 s.
  EXPECT_EQ(str(send("status cd position").text), "65000");
  // Track 3 starts at 65 + 120 = 185 s, so this is 15 s into it.
  EXPECT_EQ(send("play cd from 200000").error, MciError::None);
  EXPECT_EQ(str(send("status cd current track").text), "3");
  // The three tracks add up to 215 s. The end itself is no place to play from, and the refusal
  // leaves the disc where it was, as the last check shows.
  EXPECT_EQ(send("play cd from 215000").error, MciError::BadParameter);  // the disc's end
  ASSERT_EQ(send("set cd time format tmsf").error, MciError::None);
  EXPECT_EQ(str(send("status cd position").text), "03:00:15:00");
}

TEST_F(MciStrings, QuotedDriveNamesAndAliasesInAnyCase) {
  backend->driveList << "/media/my disc.cue";
  backend->drive("/media/my disc.cue").disc = SimulatedCdAudioBackend::discOf({10});
  // The quotes keep the blank inside the drive's name. Device type, alias and keywords match in
  // either case.
  EXPECT_EQ(send("open \"/media/my disc.cue\" type CDAudio alias Disc").error, MciError::None);
  EXPECT_EQ(str(send("STATUS disc NUMBER OF TRACKS").text), "1");
}

TEST_F(MciStrings, ReplyIsCutToTheBuffer) {
  openCd();
  EXPECT_EQ(str(mciSendString("status cd position", 255)), "01:00:00:00");
  // The length counts the closing zero of a C string, so 6 leaves room for five characters. A
  // length of 0 gives an empty text.
  EXPECT_EQ(str(mciSendString("status cd position", 6)), "01:00");
  EXPECT_EQ(str(mciSendString("status cd position", 0)), "");
  // A failed command also gives an empty text, so the caller of mciSendString cannot see the error
  // in it.
  EXPECT_EQ(str(mciSendString("status cd bogus", 255)), "");
}

TEST_F(MciStrings, ObserverSeesEveryCommand) {
  QStringList seen;
  // The observer gets the command as it was sent, with the double blank after open, and also sees
  // what goes through mciSendString.
  commandStrings().observer = [&seen](const QString& c, const MciReply& r) { seen << c + " -> " + r.text; };
  openCd();
  mciSendString("status cd mode", 255);
  // The observer refers to the local list, so it must be gone before the list is.
  commandStrings().observer = nullptr;
  EXPECT_EQ(str(seen.join('|')),
            "open  /dev/sr0 type cdaudio alias cd wait shareable -> |set cd time format tmsf -> |status cd mode -> stopped");
}

TEST_F(MciStrings, NewBackendClosesOpenDevices) {
  openCd();
  // The fixture's backend pointer is not to be used after this, as its backend has been replaced.
  setCdAudioBackend(std::make_unique<SimulatedCdAudioBackend>());
  EXPECT_FALSE(commandStrings().isOpen("cd"));
}

}  // namespace
