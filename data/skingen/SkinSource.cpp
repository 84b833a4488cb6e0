/*
 * Turns a skin control file into a SkinSource. The window size and bitmap names come from fixed
 * lines; the lines after them are split into fields and stored as art lines or elements, and
 * region elements also feed the region vectors. Reading stops at the first line whose first field
 * is E. The lookups scan in file order and return the first match.
 */
#include "SkinSource.h"

#include <QFile>

namespace skingen {

namespace {

// The comma-separated fields of one line; a quoted field keeps its commas.
QStringList fieldsOf(const QString& line) {
  QStringList out;
  QString cur;
  bool quoted = false;
  for (QChar c : line) {
    // Quotes only switch the mode and are dropped: "a,b",c gives the two fields a,b and c.
    if (c == '"') quoted = !quoted;
    else if (c == ',' && !quoted) {
      out << cur.trimmed();
      cur.clear();
    } else cur += c;
  }
  // Added even when empty, so the result has at least one field and fields[0] exists.
  out << cur.trimmed();
  return out;
}

// Fields of each element kind that are numbers, before its texts.
int numberCount(QChar kind) {
  switch (kind.unicode()) {
    case 'B':
    case 'K': return 6;
    case 'L':
    case 'I':
    case 'S': return 8;
    case 'D': return 10;
    case 'C': return 4;
    case 'X': return 11;
    case 'P': return 1;
    default: return 0;
  }
}

}  // namespace

const Element* SkinSource::find(QChar kind, int number) const {
  for (const Element& e : elements)
    if (e.kind == kind && e.number == number) return &e;
  return nullptr;
}

const Art* SkinSource::findArt(const QString& name, const QString& first) const {
  // A null first, the default, matches on the name alone.
  for (const Art& a : art)
    if (a.name == name && (first.isNull() || a.text(0) == first)) return &a;
  return nullptr;
}

QString SkinSource::artText(const QString& name, const QString& first) const {
  const Art* a = findArt(name, first);
  return a ? a->text(1) : QString();
}

std::optional<SkinSource> readSkinSource(const QString& path, QString& error) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    error = "cannot open " + path;
    return std::nullopt;
  }
  const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
  if (lines.size() < 7) {
    error = "too short: " + path;
    return std::nullopt;
  }
  SkinSource s;
  // Indexes count from 0, so this is the third line; a missing or non-numeric field becomes 0.
  const QStringList size = fieldsOf(lines[2]);
  s.size = QSize(size.value(0).toInt(), size.value(1).toInt());
  const QStringList bitmaps = fieldsOf(lines[5]);
  s.mainName = bitmaps.value(0);
  s.resourceName = bitmaps.value(1);
  for (qsizetype i = 7; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (line.startsWith(';') && !line.contains(',')) {
      // The player would read the line after it as the rest of the comment.
      error = QStringLiteral("%1:%2: a comment without a comma hides the next line").arg(path).arg(i + 1);
      return std::nullopt;
    }
    if (line.isEmpty() || line.startsWith(';')) continue;
    const QStringList fields = fieldsOf(line);
    const QString token = fields[0];
    if (token == "/") {
      Art a;
      a.name = fields.value(1);
      a.args = fields.mid(2);
      s.art.push_back(a);
      continue;
    }
    if (token == "E") break;
    Element e;
    e.kind = token[0];
    e.number = token.mid(1).toInt();
    const int n = numberCount(e.kind);
    // B1,0,0,20,20,0,0,P,Play gives six ints, then the texts P and Play.
    for (qsizetype k = 1; k < fields.size(); ++k) {
      if (k <= n) e.ints.push_back(fields[k].toInt());
      else e.texts << fields[k];
    }
    // K3 is stored as number 103, and find must be asked for that.
    if (e.kind == 'K') e.number += 100;
    // P10,20 is the point (10, 20): x is the element's number.
    if (e.kind == 'P') s.regionPoints.emplace_back(e.number, e.at(0));
    if (e.kind == 'M')
      for (qsizetype k = 2; k < fields.size(); ++k) s.regionCounts.push_back(fields[k].toInt());
    s.elements.push_back(e);
  }
  return s;
}

}  // namespace skingen
