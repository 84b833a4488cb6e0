#pragma once
// Long MP3 files for the benchmarks that open or walk one: a short stream made by lame,
// its audio frames repeated for an hour.
#include "platform/mp3info/MpegStream.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace bench {

// lame with the options over a wave file; false when it failed or is not there.
inline bool lame(const QStringList& options, const QString& wave, const QString& mp3) {
  QProcess p;
  p.start("lame", QStringList{"--quiet"} + options + QStringList{wave, mp3});
  return p.waitForFinished(120000) && p.exitCode() == 0;
}

// One hour of the audio frames of a short file, behind its first frame (which may be a
// frame-count header, then rewritten to count the hour).
inline bool hourLongMp3(const QString& shortMp3, const QString& out, bool counted) {
  QFile in(shortMp3);
  if (!in.open(QIODevice::ReadOnly)) return false;
  const platform::mp3info::MpegStream s = platform::mp3info::readMpegStream(in, in.size());
  if (!s.found) return false;
  if (!in.seek(0)) return false;
  const QByteArray all = in.readAll();
  const qint64 first = s.firstFrame, firstBytes = s.header.frameBytes();
  QByteArray head = all.mid(first, counted ? firstBytes : 0);
  const QByteArray audio = all.mid(first + (counted ? firstBytes : 0));
  if (counted) {
    const qsizetype at = head.indexOf("Info");
    if (at < 0) return false;
    const auto frames = static_cast<quint32>(s.frames * 360);
    for (int k = 0; k < 4; ++k) head[at + 8 + k] = static_cast<char>(frames >> (8 * (3 - k)));
  }
  QFile f(out);
  if (!f.open(QIODevice::WriteOnly) || f.write(head) != head.size()) return false;
  for (int i = 0; i < 360; ++i)
    if (f.write(audio) != audio.size()) return false;
  return true;
}

}  // namespace bench
