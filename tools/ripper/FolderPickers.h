#pragma once
// The target pickers of the ripper: a list of the mounted volumes (the "drives") and a
// folder list that shows the chosen folder's ancestors and its subfolders; a double
// click opens a folder.
#include <QComboBox>
#include <QListWidget>
#include <QString>

namespace tools::ripper {

class DriveList : public QComboBox {
  Q_OBJECT
 public:
  explicit DriveList(QWidget* parent);
  // The volume root shown; setting a path shows the volume that holds it.
  QString drive() const;
  void setDrive(const QString& path);

 signals:
  // The user chose another volume.
  void driveChanged(const QString& root);
};

class FolderList : public QListWidget {
  Q_OBJECT
 public:
  explicit FolderList(QWidget* parent);
  QString path() const { return path_; }
  // Opens a folder: lists its ancestors and subfolders. A folder that cannot be read
  // shows no subfolders.
  void setPath(const QString& path);

 signals:
  void pathChanged(const QString& path);

 private:
  QString path_;
};

}  // namespace tools::ripper
