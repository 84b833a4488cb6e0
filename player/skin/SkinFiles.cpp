#include "player/skin/SkinFiles.h"

#include "platform/BoundedFile.h"
#include "player/skin/SkinFields.h"

#include <QDir>
#include <QFileInfo>
#include <QBuffer>
#include <QImageReader>

namespace player::skinfiles {

QString fromSkinText(QString name) { return name.replace(QLatin1Char('\\'), QLatin1Char('/')); }

QString addSlash(const QString& folder) {
  if (folder.isEmpty() || folder.endsWith('/')) return folder;
  return folder + '/';
}

QString dirOf(const QString& path) {
  const qsizetype slash = path.lastIndexOf('/');
  return slash < 0 ? QString() : path.left(slash + 1);
}

QString fileNameOf(const QString& path) { return path.mid(path.lastIndexOf('/') + 1); }

namespace {

// Walks the path one part at a time, taking each part as written when it exists and
// otherwise the first entry of its folder that matches it without regard to case.
std::optional<QString> findEntry(const QString& path, bool wantFolder) {
  if (path.isEmpty()) return std::nullopt;
  const QFileInfo exact(path);
  if (wantFolder ? exact.isDir() : exact.isFile()) return path;

  const bool absolute = path.startsWith('/');
  const QStringList parts = path.split('/', Qt::SkipEmptyParts);
  QString sofar = absolute ? QStringLiteral("/") : QString();
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const QString& part = parts[i];
    const bool last = i == parts.size() - 1;
    const QString here = sofar.isEmpty() ? QStringLiteral(".") : sofar;
    QString next = sofar + part;
    if (part != "." && part != ".." && !QFileInfo::exists(next)) {
      const QStringList entries =
          QDir(here).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
      next.clear();
      for (const QString& e : entries)
        if (e.compare(part, Qt::CaseInsensitive) == 0) {
          next = sofar + e;
          break;
        }
      if (next.isEmpty()) return std::nullopt;
    }
    sofar = last ? next : next + '/';
  }
  const QFileInfo found(sofar);
  if (wantFolder ? found.isDir() : found.isFile()) return sofar;
  return std::nullopt;
}

}  // namespace

std::optional<QString> findFile(const QString& path) { return findEntry(path, false); }

std::optional<QString> findFolder(const QString& path) {
  QString p = path;
  while (p.size() > 1 && p.endsWith('/')) p.chop(1);
  auto found = findEntry(p, true);
  if (found && path.endsWith('/')) *found = addSlash(*found);
  return found;
}

std::optional<QImage> readPicture(const QString& path) {
  // A FIFO or device named as a bitmap must not hold the window; a picture beyond the
  // bounds of a skin's images is refused before it is decoded.
  const platform::BoundedRead file = platform::readBoundedFile(path, platform::fileLimit::kPicture);
  if (!file.bytes) return std::nullopt;
  QBuffer buffer;
  buffer.setData(*file.bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  const QSize size = reader.size();
  if (size.isValid() && (size.width() > kMaxImageSide || size.height() > kMaxImageSide ||
                         static_cast<long long>(size.width()) * size.height() > kMaxImageArea))
    return std::nullopt;
  QImage img = reader.read();
  if (img.width() > kMaxImageSide || img.height() > kMaxImageSide) return std::nullopt;
  if (img.isNull()) return std::nullopt;
  return img.convertToFormat(QImage::Format_RGB32);
}

QStringList dialogFilters(const QString& pairs) {
  const QStringList parts = pairs.split('|');
  QStringList out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString desc = parts[i].trimmed();
    QString patterns = parts[i + 1].trimmed();
    patterns.replace(';', ' ');
    // Descriptions often show their patterns already; the dialog reads the last brackets.
    if (desc.endsWith('(' + patterns + ')')) out << desc;
    else out << QStringLiteral("%1 (%2)").arg(desc, patterns);
  }
  return out;
}

}  // namespace player::skinfiles
