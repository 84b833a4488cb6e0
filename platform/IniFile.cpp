#include "platform/IniFile.h"

#include "platform/BoundedFile.h"
#include "platform/Text.h"
#include "platform/TextLines.h"

#include <QFileInfo>

#include <optional>

namespace platform {

namespace {

// A settings file larger than this is not a settings file; it is left alone.
constexpr qint64 kMaxIniBytes = fileLimit::kSettings;

using Lines = std::vector<TextLine>;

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
std::optional<std::pair<int, int>> findSection(const Lines& lines, const QString& name) {
  const int n = static_cast<int>(lines.size());
  for (int i = 0; i < n; ++i) {
    const auto s = sectionName(lines[i].text);
    if (!s || !same(*s, name)) continue;
    int end = i + 1;
    while (end < n && !sectionName(lines[end].text)) ++end;
    return std::make_pair(i + 1, end);
  }
  return std::nullopt;
}

int findKey(const Lines& lines, std::pair<int, int> range, const QString& key) {
  for (int i = range.first; i < range.second; ++i) {
    const auto k = keyName(lines[i].text);
    if (k && same(*k, key)) return i;
  }
  return -1;
}

TextLine newLine(const QString& text) {
  TextLine l;
  l.text = text;
  l.bytes = text.toUtf8();
  l.end = "\r\n";
  return l;
}

// Stores one key in the lines: its line changed in place, or a new line after the
// section's last non-blank line, or a new section at the end.
void put(Lines& lines, const QString& section, const QString& key, const QString& value) {
  if (const auto range = findSection(lines, section)) {
    const int at = findKey(lines, *range, key);
    if (at >= 0) {
      // Unchanged values keep their line's bytes, spacing included.
      const QString wanted = *keyName(lines[at].text) + '=' + value;
      if (valueOf(lines[at].text) != valueOf(wanted)) lines[at].setText(wanted);
      return;
    }
    int insertAt = range->second;
    while (insertAt > range->first && lines[insertAt - 1].text.trimmed().isEmpty()) --insertAt;
    TextLine l = newLine(key + '=' + value);
    // The new line ends the way the line before it does.
    if (insertAt > 0 && !lines[insertAt - 1].end.isEmpty()) l.end = lines[insertAt - 1].end;
    lines.insert(lines.begin() + insertAt, std::move(l));
    return;
  }
  lines.push_back(newLine('[' + section + ']'));
  lines.push_back(newLine(key + '=' + value));
}

// The file's lines, or nullopt when a file is there that cannot be read (it is then
// never replaced).
std::optional<Lines> load(const QString& path, QByteArray& bytes) {
  BoundedRead f = readBoundedFile(path, kMaxIniBytes);
  if (!f.bytes && f.why != ReadFailure::Missing) return std::nullopt;
  bytes = f.bytes ? std::move(*f.bytes) : QByteArray();
  return splitTextLines(bytes);
}

bool store(const QString& path, const Lines& lines, const QByteArray& old) {
  const QByteArray bytes = joinTextLines(lines);
  // Nothing changed: the file is not touched at all.
  if (bytes == old && QFileInfo::exists(path)) return true;
  return writeFileAtomically(path, bytes);
}

}  // namespace

QString IniFile::read(const QString& path, const QString& section, const QString& key,
                      const QString& fallback, int size) {
  const int limit = size > 0 ? size - 1 : 0;
  QString result = fallback;
  QByteArray bytes;
  if (const auto lines = load(path, bytes)) {
    if (const auto range = findSection(*lines, section)) {
      const int at = findKey(*lines, *range, key);
      if (at >= 0) result = valueOf((*lines)[at].text);
    }
  }
  return result.left(limit);
}

bool IniFile::write(const QString& path, const QString& section, const QString& key,
                    const QString& value) {
  return writeAll(path, section, {{key, value}});
}

bool IniFile::writeAll(const QString& path, const QString& section,
                       const std::vector<std::pair<QString, QString>>& values) {
  QByteArray old;
  auto lines = load(path, old);
  if (!lines) return false;
  for (const auto& [key, value] : values) put(*lines, section, key, value);
  return store(path, *lines, old);
}

bool IniFile::remove(const QString& path, const QString& section, const QString& key) {
  QByteArray old;
  auto lines = load(path, old);
  if (!lines) return false;
  const auto range = findSection(*lines, section);
  if (!range) return true;
  const int at = findKey(*lines, *range, key);
  if (at < 0) return true;
  lines->erase(lines->begin() + at);
  return store(path, *lines, old);
}

}  // namespace platform
