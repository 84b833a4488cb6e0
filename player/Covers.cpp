// The MPEG header and ID3v1 tag of the current song, and the cover box.
#include "platform/Numeric.h"
#include "platform/ProgramFolder.h"
#include "platform/Text.h"
#include "player/Redaze.h"
#include "player/modCommon.h"

#include <QFile>

namespace player {

namespace {
const char* const kBitRates = "144 16  32  48  56  64  80  96  112 128 160 192 224 256 320 ";
const char* const kSampleRates = "44 48 32 ?? ";
const char* const kModes = "stereo  stereo  dualch  mono    ";
}  // namespace

void Redaze::GetMP3Info() {
  SongTag.reset();
  if (SongPath.isEmpty() || !FileExists(SongPath)) return;
  QFile file(SongPath);
  if (!file.open(QIODevice::ReadOnly)) return;
  const qint64 length = file.size();
  if (length < 256) return;
  const QByteArray head = file.read(4);
  if (head.size() < 4 || !file.seek(length - 256)) return;
  const QByteArray tail = file.read(256);
  if (tail.size() < 256) return;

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
  const QString f = AddSlash(folder);
  const QString a = artist.trimmed();
  const QString b = album.trimmed();
  QString c;
  if (!b.isEmpty()) c = FindPicture(f + b);
  if (!a.isEmpty()) {
    if (const QString p = FindPicture(f + a + "-" + b); !p.isEmpty()) c = p;
    if (const QString p = FindPicture(f + a + " - " + b); !p.isEmpty()) c = p;
  }
  if (!c.isEmpty()) LoadCover(c);
  else if (!PLCover.isEmpty()) LoadCover(PLCover);
  else LoadCover(platform::joinPath(platform::programFolder(), "nocover.bmp"));
}

void Redaze::LoadCover(const QString& a) {
  if (a == LastCover) return;
  const QString p = a.isEmpty() ? QString() : a.contains('.') ? a : FindPicture(a);
  if (!FileExists(p)) {
    face_->clearCover();
    LastCover.clear();
    return;
  }
  if (IsPicture(p) && face_->showCover(p)) LastCover = p;
}

}  // namespace player
