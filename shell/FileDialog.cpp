/*
 * Lets the user choose a file through the platform's dialog service. The dialog's fields are its
 * input and, after a successful choice, its output; a cancelled dialog leaves them unchanged.
 * Filter text in the "description|masks" form is first converted into the labels the service
 * expects.
 */
#include "shell/FileDialog.h"

#include "platform/Services.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace shell {

namespace {

// Blank entries are dropped: "*.mp3; *.wav;" gives "*.mp3" and "*.wav".
QStringList masksOf(const QString& pattern) {
  QStringList masks;
  for (const QString& m : pattern.split(';')) {
    const QString t = m.trimmed();
    if (!t.isEmpty()) masks << t;
  }
  return masks;
}

// The description without a trailing "(masks)" that only repeats the masks.
QString withoutRepeatedMasks(const QString& description, const QStringList& masks) {
  static const QRegularExpression trailing(R"(^(.*?)\s*\(([^()]*)\)\s*$)");
  const QRegularExpressionMatch m = trailing.match(description);
  if (!m.hasMatch()) return description;
  QStringList shown;
  for (const QString& s : m.captured(2).split(QRegularExpression("[;,\\s]+"), Qt::SkipEmptyParts)) shown << s;
  // The masks must match in order and in case. "MP3 (*.mp3)" with the mask "*.mp3" becomes "MP3",
  // and ConvertFilter then appends the masks once.
  return shown == masks ? m.captured(1) : description;
}

}  // namespace

QStringList ConvertFilter(const QString& filter) {
  QStringList out;
  if (filter.isEmpty()) return out;
  const QStringList parts = filter.split('|');
  // Parts are read in pairs, and a last description without masks matches everything:
  // "Text|*.txt|All" gives "Text (*.txt)" and "All (*)".
  for (int i = 0; i < parts.size(); i += 2) {
    const QString description = parts[i].trimmed();
    const QString pattern = i + 1 < parts.size() ? parts[i + 1] : QString();
    QStringList masks = masksOf(pattern);
    if (description.isEmpty() && masks.isEmpty()) continue;
    if (masks.isEmpty()) masks << "*";
    QString label = description.isEmpty() ? masks.join(' ') : withoutRepeatedMasks(description, masks);
    out << label + " (" + masks.join(' ') + ")";
  }
  return out;
}

bool CommonDialog::ShowOpen() { return show(false); }

bool CommonDialog::ShowSave() { return show(true); }

bool CommonDialog::show(bool save) {
  platform::FileRequest r;
  r.save = save;
  r.title = DialogTitle;
  r.initialDir = InitDir;
  r.fileName = FileName;
  r.filters = ConvertFilter(Filter);
  // FilterIndex counts from 1 and the request from 0; a value out of range selects the first
  // filter.
  r.filterIndex = (FilterIndex >= 1 && FilterIndex <= r.filters.size()) ? FilterIndex - 1 : 0;
  r.mustExist = !save && (Flags & dlgflags::FileMustExist);
  r.confirmOverwrite = save && (Flags & dlgflags::OverwritePrompt);

  const std::optional<platform::FileAnswer> a = platform::services().fileDialog->ask(r);
  // Returns before any field is written.
  if (!a || a->files.isEmpty() || a->files.first().isEmpty()) return false;
  FileName = a->files.first();
  FileTitle = QFileInfo(FileName).fileName();
  if (!r.filters.isEmpty()) FilterIndex = static_cast<std::int16_t>(a->filterIndex + 1);
  return true;
}

}  // namespace shell
