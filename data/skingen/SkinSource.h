#pragma once
// What the painter needs of a skin control file: the window size, the bitmap names, the
// elements, the region and the art lines ("/,name,arguments") that the player ignores.
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace skingen {

struct Element {
  QChar kind;
  int number = 0;
  std::vector<int> ints;
  QStringList texts;
  int at(std::size_t i) const { return i < ints.size() ? ints[i] : 0; }
};

struct Art {
  QString name;
  QStringList args;
  int num(int i) const { return i < args.size() ? args[i].trimmed().toInt() : 0; }
  QString text(int i) const { return i < args.size() ? args[i] : QString(); }
};

struct SkinSource {
  QSize size;
  QString mainName, resourceName;
  std::vector<Element> elements;
  std::vector<Art> art;
  std::vector<QPoint> regionPoints;
  std::vector<int> regionCounts;  // empty: one polygon

  const Element* find(QChar kind, int number) const;
  const Art* findArt(const QString& name, const QString& first = QString()) const;
  QString artText(const QString& name, const QString& first) const;
};

// Reads a skin file written one element to a line; nullopt when it cannot be read.
std::optional<SkinSource> readSkinSource(const QString& path, QString& error);

}  // namespace skingen
