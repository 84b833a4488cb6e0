#include "platform/IniFile.h"

#include "platform/Text.h"

#include <QStringList>
#include <optional>

namespace platform {

namespace {


QStringList splitLines(const QString& text) {
  QStringList lines = text.split('\n');
  for (QString& l : lines)
    if (l.endsWith('\r')) l.chop(1);
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

std::optional<QString> sectionName(const QString& line) {
  const QString t = line.trimmed();
  if (!t.startsWith('[')) return std::nullopt;
  const int close = t.indexOf(']');
  return (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
}

bool isComment(const QString& line) { return line.trimmed().startsWith(';'); }

// Key name of a key line, or nullopt for a line that holds no key.
std::optional<QString> keyName(const QString& line) {
  if (isComment(line)) return std::nullopt;
  const int eq = line.indexOf('=');
  if (eq < 0) return std::nullopt;
  return line.left(eq).trimmed();
}

QString valueOf(const QString& line) {
  QString v = line.mid(line.indexOf('=') + 1).trimmed();
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.mid(1, v.size() - 2);
  return v;
}

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Index range [begin, end) of the first section named name, or nullopt.
std::optional<std::pair<int, int>> findSection(const QStringList& lines, const QString& name) {
  for (int i = 0; i < lines.size(); ++i) {
    const auto s = sectionName(lines[i]);
    if (!s || !same(*s, name)) continue;
    int end = i + 1;
    while (end < lines.size() && !sectionName(lines[end])) ++end;
    return std::make_pair(i + 1, end);
  }
  return std::nullopt;
}

int findKey(const QStringList& lines, std::pair<int, int> range, const QString& key) {
  for (int i = range.first; i < range.second; ++i) {
    const auto k = keyName(lines[i]);
    if (k && same(*k, key)) return i;
  }
  return -1;
}

bool store(const QString& path, const QStringList& lines) {
  QString text;
  for (const QString& l : lines) text += l + "\r\n";
  return writeFileAtomically(path, text.toUtf8());
}

}  // namespace

QString IniFile::read(const QString& path, const QString& section, const QString& key,
                      const QString& fallback, int size) {
  const int limit = size > 0 ? size - 1 : 0;
  QString result = fallback;
  if (const auto text = readTextFile(path)) {
    const QStringList lines = splitLines(*text);
    if (const auto range = findSection(lines, section)) {
      const int at = findKey(lines, *range, key);
      if (at >= 0) result = valueOf(lines[at]);
    }
  }
  return result.left(limit);
}

bool IniFile::write(const QString& path, const QString& section, const QString& key,
                    const QString& value) {
  QStringList lines;
  if (const auto text = readTextFile(path)) lines = splitLines(*text);
  if (const auto range = findSection(lines, section)) {
    const int at = findKey(lines, *range, key);
    if (at >= 0) {
      lines[at] = *keyName(lines[at]) + '=' + value;
    } else {
      // A new key goes after the section's last non-blank line.
      int insertAt = range->second;
      while (insertAt > range->first && lines[insertAt - 1].trimmed().isEmpty()) --insertAt;
      lines.insert(insertAt, key + '=' + value);
    }
  } else {
    lines << '[' + section + ']' << key + '=' + value;
  }
  return store(path, lines);
}

bool IniFile::remove(const QString& path, const QString& section, const QString& key) {
  const auto text = readTextFile(path);
  if (!text) return true;
  QStringList lines = splitLines(*text);
  const auto range = findSection(lines, section);
  if (!range) return true;
  const int at = findKey(lines, *range, key);
  if (at < 0) return true;
  lines.removeAt(at);
  return store(path, lines);
}

}  // namespace platform
