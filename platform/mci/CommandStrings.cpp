/*
 * Turns a line of command text into calls on a CD device and the outcome into an error and a reply
 * text. send() passes the line to run(), which splits it into words, checks the verb, finds the
 * device by its alias and gives the remaining words to the handler for that verb. The handlers
 * translate positions with sectorOf() and positionText(), so the devices deal in sectors and never
 * see a time format. Open devices live in devices_ from a successful open until a close, and
 * commandStrings() shares one such set across the program.
 */
#include "platform/mci/CommandStrings.h"

#include <QStringList>

namespace platform::mci {

namespace {

// Words split at blanks; a name in double quotes may hold blanks.
QStringList wordsOf(const QString& command) {
  QStringList words;
  QString word;
  // any records that a word has begun, which an empty word cannot show: a pair of quotes with
  // nothing between them still yields a word. A quote inside a word does not end it, and an
  // unclosed one runs to the end of the command.
  bool quoted = false, any = false;
  for (QChar c : command) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (c.isSpace() && !quoted) {
      if (any) words << word;
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words << word;
  return words;
}

bool is(const QString& word, const char* keyword) { return word.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0; }

// The words after the alias without the "wait" and "notify" flags.
QStringList argumentsOf(const QStringList& words, int first) {
  // The flags are dropped wherever they stand, so the handlers can count their arguments exactly.
  QStringList out;
  for (const QString& w : words.mid(first))
    if (!is(w, "wait") && !is(w, "notify")) out << w;
  return out;
}

QString twoDigits(int n) { return QString::number(n).rightJustified(2, '0'); }

// Fields of a position, "a[:b[:c[:d]]]"; false when one is not a plain number.
bool fieldsOf(const QString& text, int count, std::vector<int>& out) {
  const QStringList parts = text.split(':');
  if (parts.isEmpty() || parts.size() > count) return false;
  // Fields left out stay zero: "3" read with a count of 4 gives 3, 0, 0, 0. Empty text splits into
  // one empty part, which toInt() refuses below.
  out.assign(std::size_t(count), 0);
  for (int i = 0; i < parts.size(); ++i) {
    bool ok = false;
    const int v = parts[i].toInt(&ok);
    if (!ok || v < 0 || parts[i].startsWith('+')) return false;
    out[std::size_t(i)] = v;
  }
  return true;
}

// Sectors count from zero but msf text counts from the lead-in, so sectorOf() takes this off and
// positionText() adds it.
constexpr int kLeadIn = 2 * kSectorsPerSecond;  // the disc's first track starts at 00:02:00

}  // namespace

CommandInterpreter& commandStrings() {
  static CommandInterpreter interpreter;
  return interpreter;
}

// The command runs even when no reply is wanted. The error is not passed on, so a failure looks
// the same as an empty reply.
QString mciSendString(const QString& command, int replyLength) {
  const MciReply reply = commandStrings().send(command);
  return replyLength > 0 ? reply.text.left(replyLength - 1) : QString();
}

MciReply CommandInterpreter::send(const QString& command) {
  MciReply reply = run(command);
  if (reply.error != MciError::None) reply.text.clear();
  if (observer) observer(command, reply);
  return reply;
}

void CommandInterpreter::closeAll() { devices_.clear(); }

bool CommandInterpreter::isOpen(const QString& alias) const { return devices_.count(alias.toLower()) > 0; }

// The order of the checks decides which error is reported: an unknown verb comes first, then a
// missing alias, then an alias that is not open. "open" branches off early because its alias is
// not in devices_ yet, and "close all" because it names no device.
MciReply CommandInterpreter::run(const QString& command) {
  const QStringList words = wordsOf(command);
  if (words.isEmpty()) return {MciError::UnrecognizedCommand, {}};
  const QString& verb = words[0];
  if (is(verb, "open")) return open(words);
  const bool known = is(verb, "close") || is(verb, "set") || is(verb, "status") || is(verb, "play") ||
                     is(verb, "seek") || is(verb, "pause") || is(verb, "stop");
  if (!known) return {MciError::UnrecognizedCommand, {}};
  if (words.size() < 2) return {MciError::MissingParameter, {}};
  if (is(verb, "close") && is(words[1], "all")) {
    closeAll();
    return {};
  }
  const auto it = devices_.find(words[1].toLower());
  if (it == devices_.end()) return {MciError::NotOpen, {}};
  Device& d = it->second;
  const QStringList args = argumentsOf(words, 2);
  if (is(verb, "close")) {
    if (!args.isEmpty()) return {MciError::UnrecognizedKeyword, {}};
    devices_.erase(it);
    return {};
  }
  if (is(verb, "set")) return set(d, args);
  if (is(verb, "status")) return status(d, args);
  if (is(verb, "play")) return play(d, args);
  if (is(verb, "seek")) return seek(d, args);
  if (!args.isEmpty()) return {MciError::UnrecognizedKeyword, {}};
  if (d.cd->tracks().empty()) return {MciError::MediaNotPresent, {}};
  const bool done = is(verb, "pause") ? d.cd->pause() : d.cd->stop();
  return {done ? MciError::None : MciError::CannotDo, {}};
}

MciReply CommandInterpreter::open(const QStringList& words) {
  if (words.size() < 2) return {MciError::MissingParameter, {}};
  const QString drive = words[1];
  QString type, alias = drive;
  const QStringList args = argumentsOf(words, 2);
  for (int i = 0; i < args.size(); ++i) {
    if (is(args[i], "shareable")) continue;
    // Both keywords take the following word whatever it is, and the extra step of i passes over
    // it. As the last word they fall through to MissingParameter.
    if ((is(args[i], "type") || is(args[i], "alias")) && i + 1 < args.size()) {
      (is(args[i], "type") ? type : alias) = args[i + 1];
      ++i;
      continue;
    }
    return {is(args[i], "type") || is(args[i], "alias") ? MciError::MissingParameter : MciError::UnrecognizedKeyword, {}};
  }
  if (!is(type, "cdaudio")) return {MciError::UnknownDevice, {}};
  if (isOpen(alias)) return {MciError::AliasInUse, {}};
  // The drive is opened only after the type and alias have passed, so a refused command leaves
  // devices_ untouched.
  std::unique_ptr<CdAudioDevice> cd = cdAudioBackend().open(drive);
  if (!cd) return {MciError::UnknownDevice, {}};
  devices_[alias.toLower()] = Device{std::move(cd), TimeFormat::Msf};
  return {};
}

MciReply CommandInterpreter::set(Device& d, const QStringList& a) {
  if (a.size() == 3 && is(a[0], "time") && is(a[1], "format")) {
    if (is(a[2], "tmsf")) d.format = TimeFormat::Tmsf;
    else if (is(a[2], "msf")) d.format = TimeFormat::Msf;
    else if (is(a[2], "milliseconds") || is(a[2], "ms")) d.format = TimeFormat::Milliseconds;
    else return {MciError::BadParameter, {}};
    return {};
  }
  if (a.size() == 2 && is(a[0], "door") && (is(a[1], "open") || is(a[1], "closed")))
    return {d.cd->setDoor(is(a[1], "open")) ? MciError::None : MciError::CannotDo, {}};
  return {a.isEmpty() ? MciError::MissingParameter : MciError::UnrecognizedKeyword, {}};
}

MciReply CommandInterpreter::status(Device& d, const QStringList& a) {
  const QString item = a.join(' ').toLower();
  // Answered before the check for a disc, since a drive that is open or empty still has a mode to
  // report.
  if (item == "mode") {
    switch (d.cd->mode()) {
      case CdMode::NotReady: return {MciError::None, "not ready"};
      case CdMode::Open: return {MciError::None, "open"};
      case CdMode::Stopped: return {MciError::None, "stopped"};
      case CdMode::Playing: return {MciError::None, "playing"};
      case CdMode::Paused: return {MciError::None, "paused"};
    }
  }
  const std::vector<DiscTrack> disc = d.cd->tracks();
  if (item == "media present") return {MciError::None, disc.empty() ? "false" : "true"};
  if (item != "position" && item != "current track" && item != "number of tracks")
    return {a.isEmpty() ? MciError::MissingParameter : MciError::UnrecognizedKeyword, {}};
  if (disc.empty()) return {MciError::MediaNotPresent, {}};
  if (item == "number of tracks") return {MciError::None, QString::number(disc.size())};
  const int sector = d.cd->position();
  if (item == "current track") return {MciError::None, QString::number(trackIndexAt(disc, sector) + 1)};
  return {MciError::None, positionText(d, disc, sector)};
}

MciReply CommandInterpreter::play(Device& d, const QStringList& a) {
  const std::vector<DiscTrack> disc = d.cd->tracks();
  if (disc.empty()) return {MciError::MediaNotPresent, {}};
  // Read after tracks(), which may find a new disc and move the position. Without "from", play
  // goes on from here.
  int from = d.cd->position();
  if (!a.isEmpty()) {
    if (a.size() != 2 || !is(a[0], "from")) return {MciError::UnrecognizedKeyword, {}};
    MciError e = MciError::None;
    from = sectorOf(d, disc, a[1], e);
    if (e != MciError::None) return {e, {}};
  }
  return {d.cd->play(from) ? MciError::None : MciError::CannotDo, {}};
}

MciReply CommandInterpreter::seek(Device& d, const QStringList& a) {
  if (a.size() != 2 || !is(a[0], "to")) return {a.isEmpty() ? MciError::MissingParameter : MciError::UnrecognizedKeyword, {}};
  const std::vector<DiscTrack> disc = d.cd->tracks();
  if (disc.empty()) return {MciError::MediaNotPresent, {}};
  MciError e = MciError::None;
  const int to = sectorOf(d, disc, a[1], e);
  if (e != MciError::None) return {e, {}};
  return {d.cd->seek(to) ? MciError::None : MciError::CannotDo, {}};
}

// Each break leads to BadParameter at the bottom; only a track number outside the disc gives
// OutOfRange. end is the first sector past the last track, so it is itself refused.
int CommandInterpreter::sectorOf(const Device& d, const std::vector<DiscTrack>& disc, const QString& text,
                                 MciError& error) {
  std::vector<int> f;
  const int end = disc.back().start + disc.back().length;
  switch (d.format) {
    case TimeFormat::Tmsf: {
      if (!fieldsOf(text, 4, f)) break;
      if (f[0] < 1 || f[0] > int(disc.size())) {
        error = MciError::OutOfRange;
        return -1;
      }
      const DiscTrack& t = disc[std::size_t(f[0] - 1)];
      // For "2:01:10:05" this is (60 + 10) * 75 + 5 = 5255 sectors into track 2, which must still
      // lie within that track.
      const int offset = (f[1] * 60 + f[2]) * kSectorsPerSecond + f[3];
      if (offset >= t.length) break;
      return t.start + offset;
    }
    case TimeFormat::Msf: {
      if (!fieldsOf(text, 3, f)) break;
      // "00:02:00" gives 150 - 150 = 0, the first sector; anything earlier turns negative and is
      // refused.
      const int sector = (f[0] * 60 + f[1]) * kSectorsPerSecond + f[2] - kLeadIn;
      if (sector < 0 || sector >= end) break;
      return sector;
    }
    case TimeFormat::Milliseconds: {
      if (!fieldsOf(text, 1, f)) break;
      // The product is taken in 64 bits because milliseconds times 75 outgrows an int at roughly
      // 28.6 million. The division rounds down.
      const int sector = int(qint64(f[0]) * kSectorsPerSecond / 1000);
      if (sector >= end) break;
      return sector;
    }
  }
  error = MciError::BadParameter;
  return -1;
}

QString CommandInterpreter::positionText(const Device& d, const std::vector<DiscTrack>& disc, int sector) {
  // Sector count 5255 splits into 1 minute, 70 % 60 = 10 seconds and 5 frames, written "01:10:05".
  auto msf = [](int s) {
    return twoDigits(s / (60 * kSectorsPerSecond)) + ':' + twoDigits(s / kSectorsPerSecond % 60) + ':' +
           twoDigits(s % kSectorsPerSecond);
  };
  switch (d.format) {
    case TimeFormat::Tmsf: {
      const int i = trackIndexAt(disc, sector);
      return twoDigits(i + 1) + ':' + msf(std::max(0, sector - disc[std::size_t(i)].start));
    }
    case TimeFormat::Msf: return msf(sector + kLeadIn);
    case TimeFormat::Milliseconds: return QString::number(qint64(sector) * 1000 / kSectorsPerSecond);
  }
  return {};
}

}  // namespace platform::mci
