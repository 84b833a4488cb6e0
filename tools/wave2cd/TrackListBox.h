#pragma once
// The writer's track list: takes files dropped on it and reports key presses by their
// key codes (46 Delete, 110 the keypad's decimal key, 38 Up, 40 Down) with the shift
// state (1 Shift, 2 Ctrl, 4 Alt) before the list handles them.
#include <QListWidget>
#include <QStringList>

#include <functional>

namespace tools::wave2cd {

class TrackListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit TrackListBox(QWidget* parent);
  // The dropped files, in the order of the drop.
  std::function<void(const QStringList&)> onFilesDropped;
  // True when the key was handled and the list must not act on it.
  std::function<bool(int keyCode, int shift)> onKeyDown;

  // A drop's files: the local files among its addresses, in order; empty for any other
  // data.
  static QStringList droppedFiles(const QMimeData* data);

 protected:
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace tools::wave2cd
