#pragma once
// The RIFF wave files the suite reads and writes: the 44-byte header of a PCM file, and
// the format and sample data of one found by walking its chunks.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

namespace platform::wave {

// The 44-byte header of a PCM wave file holding dataBytes bytes of samples.
QByteArray waveHeader(int channels, int sampleRate, int bitsPerSample, quint32 dataBytes);

struct WaveFormat {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  qint64 dataOffset = 0;  // where the samples start in the file
  qint64 frames = 0;      // samples per channel
  int blockAlign() const { return channels * (bitsPerSample / 8); }
};

// The format of an integer PCM wave file of one or two channels and 8 to 32 bits;
// nullopt for anything else. A data length past the end of the file counts what is there.
std::optional<WaveFormat> readWaveFormat(const QString& path);
// The same on an open file, from its start; the file position is left anywhere.
std::optional<WaveFormat> readWaveFormat(QFile& file);

}  // namespace platform::wave
