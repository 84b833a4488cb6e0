// The MPEG header and ID3v1 tag of the current song, and the cover box.
#include "player/Covers.h"

#include "platform/Numeric.h"
#include "platform/ProgramFolder.h"
#include "platform/Text.h"
#include "player/Redaze.h"
#include "player/frmInfo.h"
#include "player/modCommon.h"
#include "shell/FileDialog.h"

#include <QFile>

namespace player {

namespace {
const char* const kBitRates = "144 16  32  48  56  64  80  96  112 128 160 192 224 256 320 ";
const char* const kSampleRates = "44 48 32 ?? ";
// Eight characters an entry, so that index 2 is "dualch" and 3 "mono".
const char* const kModes = "stereo  stereo  dualch  mono    ";
constexpr int kTailBytes = 256;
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

// The header is read from the file's first bytes as they stand (no frame search), and
// the tag from the first "tag" in the last 256 bytes, so that the texts match what the
// track-info window shows and writes back.
void Redaze::GetMP3Info() {
  SongTag.reset();
  if (SongPath.isEmpty() || !FileExists(SongPath)) return;
  QFile file(SongPath);
  // A file that cannot be opened or read leaves the record reset; playback goes on.
  if (!file.open(QIODevice::ReadOnly)) return;
  const qint64 length = file.size();
  if (length < kTailBytes) return;
  const QByteArray head = file.read(4);
  if (head.size() < 4 || !file.seek(length - kTailBytes)) return;
  const QByteArray tail = file.read(kTailBytes);
  file.close();
  if (tail.size() < kTailBytes) return;

  const int b2 = static_cast<unsigned char>(head[2]);
  const QString bitRate = BitText(b2, 4, 7, 4, kBitRates);
  setCaption(10, bitRate);
  SetDD(4, platform::valOf(bitRate));
  const QString sampleRate = BitText(b2, 2, 3, 3, kSampleRates);
  setCaption(11, sampleRate);
  SetDD(5, platform::valOf(sampleRate));
  setCaption(12, BitText(static_cast<unsigned char>(head[3]), 6, 7, 8, kModes));

  // One character per byte, as the tag's bytes are written.
  const QString s = platform::decodeCp1252(tail);
  const int p = static_cast<int>(s.indexOf(QLatin1String("tag"), 0, Qt::CaseInsensitive));
  if (p < 0) return;
  auto field = [&s, p](int from, int width) { return SongTagRecord::fit(s.mid(p + from, width), width); };
  SongTag.Title = field(3, 30);
  SongTag.Artist = field(33, 30);
  SongTag.Album = field(63, 30);
  SongTag.Year = field(93, 4);
  SongTag.Comment = field(97, 29);
  SongTag.Track = field(126, 1);
  SongTag.Genre = field(127, 1);
}

void Redaze::LoadTagCover(const QString& folder, const QString& artist, const QString& album) {
  const QString c = TagCoverPicture(AddSlash(folder), artist, album);
  if (!c.isEmpty()) LoadCover(c);
  else if (!PLCover.isEmpty()) LoadCover(PLCover);
  else LoadCover(platform::dataFile("nocover.bmp"));
}

void Redaze::LoadCover(const QString& a) {
  // The path shown now is not loaded again, even when its file changed.
  if (a == LastCover) return;
  const QString p = a.isEmpty() ? QString() : a.contains('.') ? a : FindPicture(a);
  if (!FileExists(p)) {
    face_->clearCover();
    LastCover.clear();
    return;
  }
  // A file that is no picture, or one that cannot be read, leaves the box as it is.
  if (IsPicture(p) && face_->showCover(p)) LastCover = p;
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
