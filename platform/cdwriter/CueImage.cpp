/*
 * Builds the text of a CUE sheet, numbering tracks from 01 in list order and turning sectors into
 * times.
 */
#include "platform/cdwriter/CueImage.h"

namespace platform::cdwriter {

// Sector 4727 gives 01:03:02: 4727 / 4500 is 1, 63 % 60 is 3, and 2 frames are left.
QString cueTime(long long sector) {
  return QStringLiteral("%1:%2:%3")
      .arg(sector / (75 * 60), 2, 10, QLatin1Char('0'))
      .arg(sector / 75 % 60, 2, 10, QLatin1Char('0'))
      .arg(sector % 75, 2, 10, QLatin1Char('0'));
}

QByteArray cueSheet(const QString& binName, const std::vector<CueTrack>& tracks) {
  QString cue = QStringLiteral("FILE \"%1\" BINARY\n").arg(binName);
  int n = 0;
  for (const CueTrack& t : tracks) {
    cue += QStringLiteral("  TRACK %1 AUDIO\n").arg(++n, 2, 10, QLatin1Char('0'));
    if (t.preEmphasis) cue += QStringLiteral("    FLAGS PRE\n");
    cue += QStringLiteral("    INDEX 01 %1\n").arg(cueTime(t.firstSector));
  }
  return cue.toUtf8();
}

}  // namespace platform::cdwriter
