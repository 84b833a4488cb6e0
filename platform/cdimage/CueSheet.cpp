/*
 * Turns a cue sheet's text into files, tracks and indexes, then lays those tracks out as runs of
 * disc sectors. parseCueSheet goes line by line, passes over keywords it has no use for and gives
 * up at the first FILE, TRACK, INDEX or gap line it cannot accept. layoutDisc takes that result
 * with the size found for each file and builds segments, track starts and warnings. It relies on
 * what the parse has checked: rising track numbers, an INDEX 01 for each track, and frames that do
 * not fall within one file. Neither step opens a file.
 */
#include "platform/cdimage/CueSheet.h"

#include <algorithm>

namespace platform::cdimage {

namespace {

// name is in upper case because parseCueSheet compares it with the sheet's mode after toUpper.
// sectorBytes becomes the track's step through a file that is not a WAVE.
struct TrackMode {
  const char* name;
  bool audio;
  int sectorBytes;
};

// The track modes of the sheets other tools write, with the size a sector of each takes.
constexpr TrackMode kModes[] = {
    {"AUDIO", true, 2352},       {"CDG", true, 2448},        {"MODE1/2048", false, 2048},
    {"MODE1/2352", false, 2352}, {"MODE2/2048", false, 2048}, {"MODE2/2324", false, 2324},
    {"MODE2/2336", false, 2336}, {"MODE2/2352", false, 2352}, {"CDI/2336", false, 2336},
    {"CDI/2352", false, 2352},
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Skips leading blanks, cuts at the next blank and hands the remainder back trimmed: " INDEX 01
// 00:02:00" gives INDEX and leaves "01 00:02:00". A blank line gives an empty word.
QByteArray firstWord(const QByteArray& s, QByteArray* rest) {
  qsizetype i = 0;
  while (i < s.size() && isBlank(s[i])) ++i;
  qsizetype j = i;
  while (j < s.size() && !isBlank(s[j])) ++j;
  // rest is assigned before the word is cut out of s, so it must not point at s itself; nullptr
  // means the remainder is not wanted.
  if (rest) *rest = s.mid(j).trimmed();
  return s.mid(i, j - i);
}

// A whole number of at most maxDigits decimal digits.
std::optional<long long> number(const QByteArray& s, int maxDigits) {
  // Refusing an empty string keeps a missing number from passing as 0, and the digit limit keeps v
  // far from overflow.
  if (s.isEmpty() || s.size() > maxDigits) return std::nullopt;
  long long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// "mm:ss:ff" as frames, 75 to the second.
std::optional<long long> msf(const QByteArray& s) {
  const QList<QByteArray> parts = s.split(':');
  if (parts.size() != 3) return std::nullopt;
  const auto m = number(parts[0], 4);
  const auto sec = number(parts[1], 2);
  const auto f = number(parts[2], 2);
  // Minutes may take four digits, but seconds and frames must be in range. 03:25:40 gives (3 * 60
  // + 25) * 75 + 40 = 15415 frames.
  if (!m || !sec || !f || *sec >= 60 || *f >= kFramesPerSecond) return std::nullopt;
  return (*m * 60 + *sec) * kFramesPerSecond + *f;
}

// FILE's arguments: a name, quoted or not, then the type.
void parseFile(const QByteArray& args, CueFile* f) {
  QByteArray type;
  if (args.startsWith('"')) {
    const qsizetype close = args.indexOf('"', 1);
    // Without a closing quote the rest of the line is the name, and the type falls back to BINARY
    // below.
    f->name = close < 0 ? args.mid(1) : args.mid(1, close - 1);
    type = close < 0 ? QByteArray() : args.mid(close + 1).trimmed();
  } else {
    // The last blank parts name from type, so an unquoted name may hold blanks: My Disc.bin BINARY
    // gives "My Disc.bin" and BINARY.
    qsizetype last = args.size();
    while (last > 0 && !isBlank(args[last - 1])) --last;
    if (last == 0) {
      f->name = args;  // a name alone
    } else {
      f->name = args.left(last).trimmed();
      type = args.mid(last);
    }
  }
  // typeName is kept beside the enum so that a file of an unsupported type can be named by it in a
  // warning.
  f->typeName = type.isEmpty() ? QByteArray("BINARY") : type.toUpper();
  if (f->typeName == "BINARY")
    f->type = CueFile::Type::Binary;
  else if (f->typeName == "MOTOROLA")
    f->type = CueFile::Type::Motorola;
  else if (f->typeName == "WAVE")
    f->type = CueFile::Type::Wave;
  else
    f->type = CueFile::Type::Other;
}

}  // namespace

std::optional<CueSheet> parseCueSheet(const QByteArray& input, QString* error) {
  QByteArray text = input;
  // Left in place, the mark would stick to the first keyword, which would then match nothing and
  // be passed over.
  if (text.startsWith("\xEF\xBB\xBF")) text.remove(0, 3);
  CueSheet sheet;
  int line = 0;
  // line is captured by reference, so the message carries the line current at the call; the checks
  // after the loop set it from the track they look at.
  auto fail = [&](const QString& why) {
    if (error) *error = QStringLiteral("line %1: %2").arg(line).arg(why);
    return std::nullopt;
  };
  qsizetype at = 0;
  while (at < text.size()) {
    qsizetype end = at;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
    const QByteArray raw = text.mid(at, end - at);
    at = end + 1;
    // CR LF is one line end; counting it as two would throw off the line numbers in errors.
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++at;
    ++line;

    QByteArray args;
    const QByteArray keyword = firstWord(raw, &args).toUpper();
    // Fetched anew for each line, since adding a track may move the vector's elements.
    CueTrack* track = sheet.tracks.empty() ? nullptr : &sheet.tracks.back();
    if (keyword == "FILE") {
      CueFile f;
      f.line = line;
      parseFile(args, &f);
      if (f.name.isEmpty()) return fail(QStringLiteral("FILE names no file"));
      sheet.files.push_back(f);
      // Grows in step with files, one entry each; with no track yet, 0 - 1 gives the -1 that
      // layoutDisc tests for.
      sheet.trackBeforeFile.push_back(static_cast<int>(sheet.tracks.size()) - 1);
    } else if (keyword == "TRACK") {
      if (sheet.files.empty()) return fail(QStringLiteral("TRACK before any FILE"));
      QByteArray modeText;
      const auto n = number(firstWord(args, &modeText), 2);
      if (!n || *n < 1) return fail(QStringLiteral("TRACK number is not 1 to 99"));
      // Numbers must rise but may skip, and the first track need not be 1.
      if (track && *n <= track->number) return fail(QStringLiteral("TRACK %1 comes after track %2").arg(*n).arg(track->number));
      const QByteArray mode = firstWord(modeText, nullptr).toUpper();
      const auto m = std::find_if(std::begin(kModes), std::end(kModes), [&](const TrackMode& t) { return mode == t.name; });
      if (m == std::end(kModes))
        return fail(QStringLiteral("TRACK %1 has the unknown mode \"%2\"").arg(*n).arg(QString::fromLatin1(mode)));
      CueTrack t;
      t.number = static_cast<int>(*n);
      t.audio = m->audio;
      t.sectorBytes = m->sectorBytes;
      t.line = line;
      sheet.tracks.push_back(t);
    } else if (keyword == "INDEX" || keyword == "PREGAP" || keyword == "POSTGAP") {
      if (!track) return fail(QStringLiteral("%1 before any TRACK").arg(QString::fromLatin1(keyword)));
      // A gap's time follows its keyword directly; for INDEX, firstWord below replaces this with
      // what comes after the index number.
      QByteArray timeText = args;
      std::optional<long long> index;
      if (keyword == "INDEX") {
        index = number(firstWord(args, &timeText), 2);
        if (!index) return fail(QStringLiteral("INDEX number is not 0 to 99"));
      }
      const auto frames = msf(firstWord(timeText, nullptr));
      if (!frames) return fail(QStringLiteral("%1 time is not mm:ss:ff").arg(QString::fromLatin1(keyword)));
      if (keyword == "PREGAP") {
        track->pregap = *frames;
      } else if (keyword == "POSTGAP") {
        // INDEX 02 and above is checked for form and then dropped.
        track->postgap = *frames;
      } else if (*index <= 1) {
        CueIndex& i = *index == 0 ? track->index0 : track->index1;
        if (i.file >= 0) return fail(QStringLiteral("TRACK %1 has INDEX %2 twice").arg(track->number).arg(*index));
        // An index belongs to the latest FILE, not the one current at its TRACK line, so a track
        // may have INDEX 00 in one file and INDEX 01 in the next.
        i = {static_cast<int>(sheet.files.size()) - 1, *frames};
      }
    }
    // REM, CATALOG, PERFORMER, TITLE, FLAGS, ISRC, SONGWRITER, CDTEXTFILE and the like
    // say nothing about where the sound is.
  }
  line = 0;
  if (sheet.tracks.empty()) {
    if (error) *error = QStringLiteral("the sheet names no TRACK");
    return std::nullopt;
  }
  // Every index lies at or after the one before it in the same file.
  const CueIndex* last = nullptr;
  // last is carried from track to track. Frames count from the start of their own file, so indexes
  // in different files are not compared; equal frames pass.
  for (const CueTrack& t : sheet.tracks) {
    line = t.line;
    if (t.index1.file < 0) return fail(QStringLiteral("TRACK %1 has no INDEX 01").arg(t.number));
    for (const CueIndex* i : {&t.index0, &t.index1}) {
      if (i->file < 0) continue;
      if (last && last->file == i->file && i->frame < last->frame)
        return fail(QStringLiteral("TRACK %1 starts before the track ahead of it").arg(t.number));
      last = i;
    }
  }
  return sheet;
}

namespace {

// A point in a file from which one track's sectors run.
struct Piece {
  // Into CueSheet::tracks, not the number the sheet gives the track.
  int track = 0;
  long long frame = 0;
  bool startsTrack = false;  // the track's INDEX 01
};

}  // namespace

// Goes through the files in sheet order, cuts each into pieces at its indexes and appends their
// sectors at pos, the next free disc sector. starts[t] stays -1 until the track's INDEX 01 is
// placed, which decides whether the track can be kept.
DiscLayout layoutDisc(const CueSheet& sheet, const std::vector<FileContent>& files) {
  DiscLayout out;
  const int nTracks = static_cast<int>(sheet.tracks.size());
  std::vector<long long> starts(nTracks, -1);
  std::vector<QString> leftOut(nTracks);
  long long pos = 0;
  int current = -1;  // the track whose sectors are being laid

  // The one place that moves pos, so segments stay contiguous and sorted, as the search in
  // readAudio needs. Empty runs are dropped, so a gap of 0 leaves no segment.
  auto push = [&](Segment s) {
    if (s.sectors <= 0) return;
    s.discStart = pos;
    pos += s.sectors;
    out.segments.push_back(s);
  };
  auto gap = [&](int t, long long frames) {
    Segment s;
    s.kind = sheet.tracks[t].audio ? Segment::Kind::Silence : Segment::Kind::Data;
    s.sectors = frames;
    push(s);
  };
  // Changing tracks lays the postgap of the track being left, then the pregap of the new one.
  // Further pieces of the same track return at once, so its pregap is not repeated.
  auto enter = [&](int t) {
    if (t == current) return;
    if (current >= 0) gap(current, sheet.tracks[current].postgap);
    current = t;
    gap(t, sheet.tracks[t].pregap);
  };

  for (int f = 0; f < static_cast<int>(sheet.files.size()); ++f) {
    const FileContent& content = f < static_cast<int>(files.size()) ? files[f] : FileContent{};
    const bool wave = sheet.files[f].type == CueFile::Type::Wave;
    std::vector<Piece> pieces;
    const int before = sheet.trackBeforeFile[f];
    // Bytes ahead of this file's first index continue the track that was current at its FILE line.
    if (before >= 0) pieces.push_back({before, 0, false});
    for (int t = std::max(before, 0); t < nTracks; ++t) {
      const CueTrack& tr = sheet.tracks[t];
      if (tr.index0.file == f) pieces.push_back({t, tr.index0.frame, false});
      if (tr.index1.file == f) pieces.push_back({t, tr.index1.frame, true});
      // The break comes after the INDEX 00 test because a track that starts in a later file may
      // still have its lead-in at the end of this one.
      if (tr.index1.file > f) break;
    }
    // The bytes ahead of the first index of the first file go with the first track.
    if (before < 0 && !pieces.empty() && pieces.front().frame > 0) pieces.insert(pieces.begin(), {pieces.front().track, 0, false});

    long long byteAt = content.offset;
    const long long fileEnd = content.offset + (content.served ? content.bytes : 0);
    for (size_t p = 0; p < pieces.size(); ++p) {
      const Piece& pc = pieces[p];
      const CueTrack& tr = sheet.tracks[pc.track];
      const int stride = wave ? kRawSector : tr.sectorBytes;
      // Each step uses the sector size of the piece before, since tracks in one file may differ:
      // 100 sectors of MODE1/2048 put the next piece 204800 bytes on. The first piece is always at
      // frame 0 and needs no step.
      if (p > 0) byteAt += (pc.frame - pieces[p - 1].frame) * (wave ? kRawSector : sheet.tracks[pieces[p - 1].track].sectorBytes);
      if (!content.served || byteAt >= fileEnd) {
        if (pc.startsTrack)
          leftOut[pc.track] = content.served
                                  ? QStringLiteral("its INDEX 01 lies past the end of \"%1\"").arg(QString::fromUtf8(sheet.files[f].name))
                                  : content.why;
        continue;
      }
      const long long next = p + 1 < pieces.size()
                                 ? std::min(fileEnd, byteAt + (pieces[p + 1].frame - pc.frame) * stride)
                                 : fileEnd;
      // Whole sectors only; a wave file's last part sector is filled up with silence.
      const long long sectors = wave ? (next - byteAt + stride - 1) / stride : (next - byteAt) / stride;
      // Must come before the start is noted: enter may lay a pregap, and INDEX 01 lies after it.
      if (sectors > 0 || pc.startsTrack) enter(pc.track);
      if (pc.startsTrack) starts[pc.track] = pos;
      Segment s;
      s.kind = tr.audio ? Segment::Kind::Audio : Segment::Kind::Data;
      s.sectors = sectors;
      s.file = f;
      s.fileOffset = byteAt;
      s.stride = stride;
      // May fall inside a wave's last sector; readAudio fills with zeros from here on.
      s.fileEnd = next;
      push(s);
    }
  }
  if (current >= 0) gap(current, sheet.tracks[current].postgap);

  std::vector<int> kept;
  for (int t = 0; t < nTracks; ++t) {
    if (starts[t] >= 0) {
      kept.push_back(t);
    } else {
      if (leftOut[t].isEmpty()) leftOut[t] = QStringLiteral("its sectors are in no file that can be read");
      out.warnings << QStringLiteral("track %1 left out: %2").arg(sheet.tracks[t].number).arg(leftOut[t]);
    }
  }
  for (size_t k = 0; k < kept.size(); ++k) {
    const CueTrack& tr = sheet.tracks[kept[k]];
    const long long start = starts[kept[k]];
    // The next track's pregap and INDEX 00 part therefore count toward this one.
    long long end = k + 1 < kept.size() ? starts[kept[k + 1]] : pos;
    // Music runs up to the next track, but never into sectors that hold no sound.
    if (tr.audio)
      for (const Segment& s : out.segments)
        if (s.kind == Segment::Kind::Data && s.discStart + s.sectors > start) {
          // Segments are in disc order, so the first match is the nearest data. max keeps the end
          // from falling before the start; a length of 0 is then warned about below.
          end = std::min(end, std::max(start, s.discStart));
          break;
        }
    if (end <= start) {
      out.warnings << QStringLiteral("track %1 left out: it holds no sectors").arg(tr.number);
      continue;
    }
    out.tracks.push_back({tr.number, tr.audio, start, end - start});
  }
  return out;
}

}  // namespace platform::cdimage
