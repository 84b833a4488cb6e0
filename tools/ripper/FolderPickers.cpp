/*
 * Offers the mounted volumes in a combo box and shows one folder as its chain of ancestors
 * followed by its subfolders, indented by depth. Each folder row carries its full path as item
 * data, so the shown name is never parsed back. driveChanged and pathChanged come from user
 * actions only; setDrive and setPath do not emit them.
 */
#include "tools/ripper/FolderPickers.h"

#include "platform/FileNames.h"

#include <QDir>
#include <QStorageInfo>
#include <algorithm>

namespace tools::ripper {

namespace {
constexpr int kPathRole = Qt::UserRole;
}

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
  QStringList roots{QStringLiteral("/")};
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
    // Real file systems only, not the kernel's pseudo ones.
    if (v.isValid() && v.isReady() && v.device().startsWith("/dev/") && !roots.contains(v.rootPath()))
      roots << v.rootPath();
  }
  roots.sort();
  addItems(roots);
  // activated also fires when the volume already shown is picked again.
  connect(this, &QComboBox::activated, this, [this] { emit driveChanged(drive()); });
}

QString DriveList::drive() const { return currentText(); }

void DriveList::setDrive(const QString& path) {
  const QString root = QStorageInfo(path).rootPath();
  int at = findText(root.isEmpty() ? QStringLiteral("/") : root);
  // A volume mounted since the constructor ran is appended, after the sorted ones.
  if (at < 0) {
    addItem(root);
    at = count() - 1;
  }
  setCurrentIndex(at);
}

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
  connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    // setPath clears the list and deletes this item, so its path is copied out first and item must
    // not be used afterwards.
    setPath(item->data(kPathRole).toString());
    emit pathChanged(path_);
  });
}

void FolderList::setPath(const QString& path) {
  // Worked out on the text alone: a folder's name need not be UTF-8, and Qt's own
  // folder classes would not find such a folder on disk.
  path_ = QDir::cleanPath(QDir(path).absolutePath());
  clear();
  // For /a/b the chain is /, /a, /a/b; the empty prefix for the first part avoids //a.
  QStringList chain{QStringLiteral("/")};
  for (const QString& part : path_.split('/', Qt::SkipEmptyParts))
    chain << (chain.size() == 1 ? QString() : chain.back()) + '/' + part;
  const QString indent = QStringLiteral("  ");
  int depth = 0;
  for (const QString& p : chain) {
    const QString name = p == QLatin1String("/") ? p : p.mid(p.lastIndexOf('/') + 1);
    auto* item = new QListWidgetItem(indent.repeated(depth++) + platform::shownFileName(name), this);
    item->setData(kPathRole, p);
    if (p == path_) setCurrentItem(item);
  }
  QStringList subs = platform::folderEntries(path_, platform::FolderEntries::VisibleFolders);
  std::sort(subs.begin(), subs.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  const QString base = path_.endsWith('/') ? path_ : path_ + '/';
  for (const QString& sub : subs) {
    // depth now equals the chain's length, one step below the open folder: 3 for /a/b, so six
    // spaces.
    auto* item = new QListWidgetItem(indent.repeated(depth) + platform::shownFileName(sub), this);
    item->setData(kPathRole, base + sub);
  }
}

}  // namespace tools::ripper
