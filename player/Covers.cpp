// The MPEG header and ID3v1 tag of the current song, and the cover box.
#include "player/Covers.h"

#include "platform/FileNames.h"
#include "platform/Numeric.h"
#include "platform/ProgramFolder.h"
#include "platform/Text.h"
#include "platform/mp3info/Id3v1.h"
#include "platform/mp3info/MpegStream.h"
#include "player/Redaze.h"
#include "player/frmInfo.h"
#include "player/modCommon.h"
#include "shell/FileDialog.h"

#include <QFile>

namespace player {

namespace {
// The channel-mode texts by the header's mode: stereo, joint stereo, dual channel, mono.
const char* const kModes[4] = {"stereo", "stereo", "dualch", "mono"};
constexpr int kShortestSong = 256;

QString charOf(int byte) { return platform::decodeCp1252(QByteArray(1, static_cast<char>(byte))); }
}  // namespace

QString TrimBlanks(const QString& text) {
  qsizetype from = 0, to = text.size();
  while (from < to && text[from] == ' ') ++from;
  while (to > from && text[to - 1] == ' ') --to;
  return text.mid(from, to - from);
}

QString TagCoverPicture(const QString& folder, const QString& artist, const QString& album) {
  const QString a = TrimBlanks(artist);
  const QString b = TrimBlanks(album);
  QString c;
  if (!b.isEmpty()) c = FindPicture(folder + b);
  if (!a.isEmpty()) {
    if (const QString p = FindPicture(folder + a + "-" + b); !p.isEmpty()) c = p;
    if (const QString p = FindPicture(folder + a + " - " + b); !p.isEmpty()) c = p;
  }
  return c;
}

void FillSongTag(SongTagRecord& record, const platform::mp3info::Id3v1Tag& tag) {
  record.Title = SongTagRecord::fit(tag.title, platform::mp3info::kTitleWidth);
  record.Artist = SongTagRecord::fit(tag.artist, platform::mp3info::kArtistWidth);
  record.Album = SongTagRecord::fit(tag.album, platform::mp3info::kAlbumWidth);
  record.Year = SongTagRecord::fit(tag.year, platform::mp3info::kYearWidth);
  record.Comment = SongTagRecord::fit(tag.comment, platform::mp3info::kCommentWidth);
  record.Track = tag.track != 0 ? charOf(tag.track) : QString();
  record.Genre = charOf(tag.genre);
}

// The stream and the tag are read by the same rules as the tag editor's: the first real
// frame past any ID3v2 block, its version's tables, the frame count of a variable rate,
// and the tag in the last 128 bytes.
void Redaze::GetMP3Info() {
  SongTag.reset();
  Stereo = false;
  songStream_ = {};
  if (SongPath.isEmpty() || !FileExists(SongPath)) return;
  QFile file;
  // A file that cannot be opened or read leaves the record reset; playback goes on.
  if (!platform::openExistingFile(file, SongPath, QIODevice::ReadOnly)) return;
  const qint64 length = file.size();
  if (length < kShortestSong) return;

  // kbit/s and kHz, as the skins' displays show them.
  songStream_ = platform::mp3info::readMpegStream(file, length);
  const platform::mp3info::MpegStream& stream = songStream_;
  const QString bitRate = stream.found ? QString::number(stream.bitRateKbps) : QString();
  const QString sampleRate = stream.found ? QString::number(stream.header.sampleRate / 1000.0) : QString();
  showBitRate(bitRate);
  setCaption(11, sampleRate);
  SetDD(5, platform::valOf(sampleRate));
  setCaption(12, stream.found ? QString(kModes[static_cast<int>(stream.header.mode)]) : QString());
  Stereo = stream.found && stream.header.mode != platform::mp3info::ChannelMode::Mono;

  if (const auto tag = platform::mp3info::readId3v1(file, length)) FillSongTag(SongTag, *tag);
}

void Redaze::LoadTagCover(const QString& folder, const QString& artist, const QString& album) {
  const QString c = TagCoverPicture(AddSlash(folder), artist, album);
  if (!c.isEmpty()) LoadCover(c);
  else if (!PLCover.isEmpty()) LoadCover(PLCover);
  else LoadCover(platform::dataFile("nocover.bmp"));
}

void Redaze::LoadCover(const QString& a) {
  // The path shown now is not loaded again, even when its file changed. A window made
  // again has an empty box, whatever LastCover still names.
  if (a == LastCover && coverInBox_) return;
  const QString p = a.isEmpty() ? QString() : a.contains('.') ? a : FindPicture(a);
  if (!FileExists(p)) {
    face_->clearCover();
    LastCover.clear();
    coverInBox_ = isLoaded();
    return;
  }
  // A file that is no picture, or one that cannot be read, leaves the box as it is.
  if (IsPicture(p) && face_->showCover(p)) {
    LastCover = p;
    coverInBox_ = isLoaded();
  }
}

void Redaze::SelectCover() {
  shell::CommonDialog dlg;
  dlg.CancelError = true;
  dlg.DialogTitle = "Select Cover";
  dlg.Flags = 4;
  dlg.InitDir.clear();
  dlg.Filter = "Bitmap|*.gif;*.bmp;*.jpg";
  dlg.FilterIndex = 1;
  if (!dlg.ShowOpen()) return;
  LoadCover(dlg.FileName);
}

void Redaze::ShowTrackInfo() { platform::form<frmInfo>().show(); }

}  // namespace player
