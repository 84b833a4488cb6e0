/*
 * Maps design faces to installed ones through one table and builds fonts sized in pixels.
 * designFont looks the face up itself; installFaceSubstitutes hands the same table to Qt, for
 * fonts that ask for a design name directly.
 */
#include "platform/Fonts.h"

#include "platform/Numeric.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

struct FaceRow {
  const char* design;
  const char* installed;
};

// Each design face and its metric-compatible face (fonts-liberation).
constexpr FaceRow kFaces[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"MS Serif", "Liberation Serif"},
    {"Times New Roman", "Liberation Serif"},
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Small Fonts", "Liberation Sans"},
};

}  // namespace

QString installedFace(const QString& designFace) {
  const QString face = designFace.trimmed();
  for (const FaceRow& row : kFaces)
    if (face.compare(QLatin1String(row.design), Qt::CaseInsensitive) == 0) return QString::fromLatin1(row.installed);
  // The name goes back untrimmed; trimming serves only the comparison.
  return designFace;
}

int designPixels(double points) {
  if (!std::isfinite(points) || points <= 0) return 1;
  // Capping the points first keeps a huge value out of the integer conversion. 1000 points come to
  // 1333.3 pixels, which the clamp cuts to 1000; 0.1 points round to 0 and become 1.
  return static_cast<int>(std::clamp<long long>(roundHalfEven(std::min(points, 1000.0) * 96.0 / 72.0), 1, 1000));
}

QFont designFont(const QString& designFace, double points, bool bold, bool italic, bool underline) {
  QFont f(installedFace(designFace));
  f.setPixelSize(designPixels(points));
  f.setBold(bold);
  f.setItalic(italic);
  f.setUnderline(underline);
  return f;
}

QFont defaultControlFont() { return designFont(QStringLiteral("MS Sans Serif"), 8.25); }

void installFaceSubstitutes() {
  for (const FaceRow& row : kFaces)
    QFont::insertSubstitution(QString::fromLatin1(row.design), QString::fromLatin1(row.installed));
}

}  // namespace platform
