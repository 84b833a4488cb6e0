/*
 * Fills two pickers: a combo box of volume roots and a folder list rebuilt on each setPath. A
 * choice by the user is announced by a signal, while setDrive and setPath called from code stay
 * silent, so a caller that sets one picker has to set the other itself.
 */
#include "tools/ripper/FolderPickers.h"

#include <QDir>
#include <QStorageInfo>

namespace tools::ripper {

namespace {
constexpr int kPathRole = Qt::UserRole;
}

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
  // The root is put in first, so the list is not empty even when no volume passes the test below.
  QStringList roots{QStringLiteral("/")};
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
    // Real file systems only, not the kernel's pseudo ones.
    if (v.isValid() && v.isReady() && v.device().startsWith("/dev/") && !roots.contains(v.rootPath()))
      roots << v.rootPath();
  }
  roots.sort();
  addItems(roots);
  // activated fires on a user's choice, not on setCurrentIndex, which keeps setDrive silent.
  connect(this, &QComboBox::activated, this, [this] { emit driveChanged(drive()); });
}

QString DriveList::drive() const { return currentText(); }

void DriveList::setDrive(const QString& path) {
  const QString root = QStorageInfo(path).rootPath();
  int at = findText(root.isEmpty() ? QStringLiteral("/") : root);
  // A volume mounted after the list was built is appended, out of sort order.
  if (at < 0) {
    addItem(root);
    at = count() - 1;
  }
  setCurrentIndex(at);
}

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
  connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    // The path is read out of the item before setPath runs, because its clear() deletes that item.
    setPath(item->data(kPathRole).toString());
    emit pathChanged(path_);
  });
}

void FolderList::setPath(const QString& path) {
  path_ = QDir::cleanPath(QDir(path).absolutePath());
  clear();
  QStringList chain;
  for (QDir d(path_);; ) {
    // Walks up to the root, prepending: /home/music gives "/", "/home", "/home/music", shown at
    // depths 0, 1 and 2, with the subfolders at 3.
    chain.prepend(d.absolutePath());
    if (d.isRoot() || !d.cdUp()) break;
  }
  const QString indent = QStringLiteral("  ");
  int depth = 0;
  for (const QString& p : chain) {
    const QString name = p == QLatin1String("/") ? p : QDir(p).dirName();
    auto* item = new QListWidgetItem(indent.repeated(depth++) + name, this);
    item->setData(kPathRole, p);
    if (p == path_) setCurrentItem(item);
  }
  const QDir here(path_);
  for (const QString& sub : here.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
    auto* item = new QListWidgetItem(indent.repeated(depth) + sub, this);
    item->setData(kPathRole, here.filePath(sub));
  }
}

}  // namespace tools::ripper
