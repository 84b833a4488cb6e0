#pragma once
// Sound files made by the tests: a wave file of a generated tone, and an MP3 encoded
// from the same tone with LAME.
#include "platform/wave/WaveFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <cmath>
#include <lame/lame.h>
#include <vector>

namespace media_fixtures {

// Interleaved 16-bit samples of a 440 Hz tone.
inline std::vector<short> tone(double seconds, int rate, int channels) {
  const auto frames = static_cast<size_t>(seconds * rate);
  std::vector<short> pcm(frames * channels);
  for (size_t i = 0; i < frames; ++i) {
    const auto v = static_cast<short>(8000 * std::sin(2 * M_PI * 440 * double(i) / rate));
    for (int c = 0; c < channels; ++c) pcm[i * channels + c] = v;
  }
  return pcm;
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A PCM wave file of the given length.
inline bool writeWav(const QString& path, double seconds, int rate = 44100, int channels = 2) {
  const std::vector<short> pcm = tone(seconds, rate, channels);
  const auto dataBytes = static_cast<quint32>(pcm.size() * sizeof(short));
  QByteArray out = platform::wave::waveHeader(channels, rate, 16, dataBytes);
  for (short s : pcm) {
    const quint16 le = qToLittleEndian(static_cast<quint16>(s));
    out.append(reinterpret_cast<const char*>(&le), 2);
  }
  return writeFile(path, out);
}

// A constant-bit-rate stereo MP3 of the given length, encoded with LAME.
inline bool writeMp3(const QString& path, double seconds, int kbps = 128, int rate = 44100) {
  const std::vector<short> pcm = tone(seconds, rate, 2);
  lame_t lame = lame_init();
  if (!lame) return false;
  lame_set_in_samplerate(lame, rate);
  lame_set_num_channels(lame, 2);
  lame_set_brate(lame, kbps);
  lame_set_bWriteVbrTag(lame, 0);
  if (lame_init_params(lame) < 0) {
    lame_close(lame);
    return false;
  }
  const int frames = static_cast<int>(pcm.size() / 2);
  std::vector<unsigned char> buf(static_cast<size_t>(1.25 * frames + 7200 + 16384));
  QByteArray out;
  int n = lame_encode_buffer_interleaved(lame, const_cast<short*>(pcm.data()), frames, buf.data(),
                                         static_cast<int>(buf.size()));
  if (n > 0) out.append(reinterpret_cast<const char*>(buf.data()), n);
  n = lame_encode_flush(lame, buf.data(), static_cast<int>(buf.size()));
  if (n > 0) out.append(reinterpret_cast<const char*>(buf.data()), n);
  lame_close(lame);
  return n >= 0 && writeFile(path, out);
}

}  // namespace media_fixtures
