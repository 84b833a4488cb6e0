#pragma once
// The player window with a face that records what the header, cover and clock code
// draw: digit displays, the pictures shown in the cover box and its clearing.
#include "PlayerFixture.h"
#include "platform/mp3info/MpegHeader.h"
#include "player/PlainFace.h"

#include <map>

namespace player_testing {

class RecordingFace : public player::PlainFace {
 public:
  explicit RecordingFace(player::Redaze& r) : PlainFace(r) {}
  void SetDD(int index, const QVariant& value) override {
    dd[index] = value;
    ++ddCalls[index];
  }
  bool showCover(const QString& path) override {
    shown << path;
    return !unreadable.contains(path);
  }
  void clearCover() override { ++clears; }

  std::map<int, QVariant> dd;
  std::map<int, int> ddCalls;
  QStringList shown;
  QStringList unreadable;
  int clears = 0;
};

// count frames behind the four-byte header (each as long as the header says); empty for
// anything that is no header.
inline QByteArray mpegFrames(const QByteArray& header, int count) {
  if (header.size() != 4) return {};
  const auto h = platform::mp3info::parseFrameHeader(reinterpret_cast<const unsigned char*>(header.constData()));
  if (!h) return {};
  return (header + QByteArray(h->frameBytes() - 4, '\x55')).repeated(count);
}

class TagTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    player::SetFaceFactory([](player::Redaze& r) { return std::make_unique<RecordingFace>(r); });
  }
  void TearDown() override { player::SetFaceFactory({}); }

  // The loaded window, with nothing recorded yet.
  static player::Redaze& ready() {
    player::Redaze& r = loaded();
    face().dd.clear();
    face().ddCalls.clear();
    face().shown.clear();
    face().clears = 0;
    return r;
  }

  static RecordingFace& face() { return static_cast<RecordingFace&>(redaze().face()); }

  // A song file: the four header bytes, filler up to size bytes less the tail, then the
  // tail (a tag block or anything else).
  static QString song(const QString& name, QByteArray head, qint64 size, const QByteArray& tail = {}) {
    QByteArray bytes = head;
    bytes.append(QByteArray(size - head.size() - tail.size(), '\x55'));
    bytes.append(tail);
    return makeFile(name, bytes);
  }

  // A standard 128-byte tag block, blank-padded: ID3v1.1 (a zero before the track byte)
  // for a track from 1, ID3v1.0 with a comment of up to 30 bytes for track 0.
  static QByteArray tagBlock(const QByteArray& title, const QByteArray& artist, const QByteArray& album,
                             const QByteArray& year = "1999", const QByteArray& comment = "", int track = 5,
                             int genre = 17) {
    QByteArray b(128, ' ');
    auto put = [&b](int at, const QByteArray& text) { b.replace(at, text.size(), text); };
    put(0, "TAG");
    put(3, title);
    put(33, artist);
    put(63, album);
    put(93, year);
    put(97, comment);
    if (track != 0) {
      b[125] = '\0';
      b[126] = static_cast<char>(track);
    }
    b[127] = static_cast<char>(genre);
    return b;
  }

  static QByteArray readAll(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }
};

}  // namespace player_testing
