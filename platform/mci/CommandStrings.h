#pragma once
// The MCI command strings: a command text in, a reply text and an error out. Only the
// cdaudio device type is offered; it is opened on a drive under an alias, and every
// later command names the alias:
//
//   open <drive> type cdaudio [alias <name>] [shareable]
//   close <alias> | close all
//   set <alias> time format tmsf | msf | milliseconds
//   set <alias> door open | door closed
//   status <alias> media present | position | current track | number of tracks | mode
//   play <alias> [from <position>]
//   seek <alias> to <position>
//   pause <alias>
//   stop <alias>
//
// Every command may end in "wait" or "notify". Positions are written in the alias's
// time format: tmsf "track[:minutes[:seconds[:frames]]]" (so "3" is the start of track
// 3), msf "minutes[:seconds[:frames]]" from the start of the disc's lead-in, and
// milliseconds from the start of the first track. A failed command changes nothing.
#include "platform/mci/CdAudio.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>

namespace platform::mci {

enum class MciError {
  None,
  UnrecognizedCommand,
  UnrecognizedKeyword,
  MissingParameter,
  BadParameter,     // a position or value that cannot be read
  OutOfRange,       // a track the disc does not have
  UnknownDevice,    // no such drive, or a device type other than cdaudio
  AliasInUse,
  NotOpen,          // no device is open under that alias
  MediaNotPresent,
  CannotDo,         // the drive refused (a data track, a door without a motor)
};

struct MciReply {
  MciError error = MciError::None;
  QString text;
};

class CommandInterpreter {
 public:
  MciReply send(const QString& command);
  // Closes every open device (the program's end, or a new backend).
  void closeAll();
  bool isOpen(const QString& alias) const;

  // Told of every command and its reply; tests watch what a window sends.
  std::function<void(const QString& command, const MciReply& reply)> observer;

 private:
  enum class TimeFormat { Tmsf, Msf, Milliseconds };
  struct Device {
    std::unique_ptr<CdAudioDevice> cd;
    TimeFormat format = TimeFormat::Msf;
  };

  MciReply run(const QString& command);
  MciReply open(const QStringList& words);
  MciReply set(Device& d, const QStringList& words);
  MciReply status(Device& d, const QStringList& words);
  MciReply play(Device& d, const QStringList& words);
  MciReply seek(Device& d, const QStringList& words);
  // The sector a position names; -1 when it cannot be read.
  static int sectorOf(const Device& d, const std::vector<DiscTrack>& disc, const QString& text, MciError& error);
  static QString positionText(const Device& d, const std::vector<DiscTrack>& disc, int sector);

  std::map<QString, Device> devices_;  // by alias in lower case
};

// The program's command-string interface.
CommandInterpreter& commandStrings();

// Sends the command; the reply comes back cut to a buffer of replyLength characters
// with its closing NUL, so 255 gives at most 254 characters and 0 gives none.
QString mciSendString(const QString& command, int replyLength = 0);

}  // namespace platform::mci
