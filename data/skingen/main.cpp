// skingen: paints the bitmaps of the suite's own skins from their control files.
//
//   skingen <output folder> <skin file>...
//
// Each skin's main and resource bitmaps are written into the output folder under the
// names its bitmap line gives.
#include "SkinArt.h"
#include "SkinSource.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: skingen <output folder> <skin file>...\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(out);
  for (int i = 2; i < argc; ++i) {
    QString error;
    const auto skin = skingen::readSkinSource(QString::fromLocal8Bit(argv[i]), error);
    if (!skin) {
      std::fprintf(stderr, "skingen: %s\n", qPrintable(error));
      return 1;
    }
    const QImage face = skingen::paintFace(*skin);
    const QImage resource = skingen::paintResource(*skin, face);
    const QString facePath = out + '/' + skin->mainName, resourcePath = out + '/' + skin->resourceName;
    if (!face.save(facePath) || !resource.save(resourcePath)) {
      std::fprintf(stderr, "skingen: cannot write %s or %s\n", qPrintable(facePath), qPrintable(resourcePath));
      return 1;
    }
  }
  return 0;
}
