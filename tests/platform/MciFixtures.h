#pragma once
// Media files made by the MCI tests: MIDI bytes written here, and files encoded at test
// time by a GStreamer pipeline (a RealMedia file with AC-3 sound, an MPEG-1 movie).
#include "platform/Form.h"
#include "platform/mci/SimulatedMediaPlayer.h"
#include "platform/media/GstSupport.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mci_fixtures {

// A type-0 standard MIDI file: `notes` quarter notes of middle C upwards at 120 beats a
// minute, so it lasts notes / 2 seconds.
inline QByteArray midiBytes(int notes) {
  auto vlq = [](quint32 n) {
    QByteArray b(1, char(n & 0x7F));
    while (n >>= 7) b.prepend(char((n & 0x7F) | 0x80));
    return b;
  };
  QByteArray track;
  track += vlq(0) + QByteArray("\xFF\x51\x03\x07\xA1\x20", 6);  // 500000 us a beat
  for (int i = 0; i < notes; ++i) {
    track += vlq(0) + QByteArray(1, char(0x90)) + char(60 + i) + char(100);
    track += vlq(480) + QByteArray(1, char(0x80)) + char(60 + i) + char(0);
  }
  track += vlq(0) + QByteArray("\xFF\x2F\x00", 3);
  auto be32 = [](quint32 v) {
    return QByteArray(1, char(v >> 24)) + char(v >> 16 & 0xFF) + char(v >> 8 & 0xFF) + char(v & 0xFF);
  };
  QByteArray out = "MThd" + be32(6) + QByteArray("\x00\x00\x00\x01\x01\xE0", 6);
  return out + "MTrk" + be32(quint32(track.size())) + track;
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Runs a launch line to its end; false when it fails.
inline bool runPipeline(const QString& launch) {
  if (!platform::gstReady()) return false;
  GError* err = nullptr;
  GstElement* p = gst_parse_launch(launch.toUtf8().constData(), &err);
  if (err) {
    g_error_free(err);
    if (p) gst_object_unref(p);
    return false;
  }
  gst_element_set_state(p, GST_STATE_PLAYING);
  GstBus* bus = gst_element_get_bus(p);
  GstMessage* m = gst_bus_timed_pop_filtered(bus, 30 * GST_SECOND,
                                             static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
  const bool ok = m && GST_MESSAGE_TYPE(m) == GST_MESSAGE_EOS;
  if (m) gst_message_unref(m);
  gst_object_unref(bus);
  gst_element_set_state(p, GST_STATE_NULL);
  gst_object_unref(p);
  return ok;
}

// About a second of a tone as AC-3 in a RealMedia file.
inline bool writeRealMedia(const QString& path) {
  return runPipeline("audiotestsrc num-buffers=43 ! audioconvert ! audio/x-raw,rate=44100,channels=2 ! avenc_ac3 ! "
                     "avmux_rm ! filesink location=\"" + path + "\"");
}

// One second of a 160 x 128 test picture as an MPEG-1 program stream.
inline bool writeMpeg(const QString& path) {
  return runPipeline("videotestsrc num-buffers=25 ! video/x-raw,width=160,height=128,framerate=25/1 ! videoconvert ! "
                     "mpeg2enc format=0 ! mpegpsmux ! filesink location=\"" + path + "\"");
}

// A test case with simulated media players on the virtual clock and a folder for files.
class SimulatedPlayersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    auto f = std::make_unique<platform::mci::SimulatedMediaPlayers>();
    players = f.get();
    platform::mci::setMediaPlayerFactory(std::move(f));
  }
  void TearDown() override {
    // Windows holding players go before the players' factory.
    platform::Forms::reset();
    platform::mci::setMediaPlayerFactory(nullptr);
  }
  QString file(const QString& name, const QByteArray& bytes = {}) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(writeBytes(path, bytes));
    return path;
  }

  QTemporaryDir dir;
  platform::mci::SimulatedMediaPlayers* players = nullptr;
};

}  // namespace mci_fixtures
