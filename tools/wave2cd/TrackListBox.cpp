/*
 * Turns Qt's drag and key events into the two callbacks its owner sets. The same droppedFiles
 * filter decides on enter, move and drop, so a drag without local files is not accepted at any
 * stage. A key press passes through keyCodeOf and shiftOf to onKeyDown, and reaches the list
 * itself unless that returns true.
 */
#include "tools/wave2cd/TrackListBox.h"

#include "platform/FileNames.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>

namespace tools::wave2cd {

namespace {

// Zero means the key is not reported. Period and comma count only from the keypad, whose decimal
// key may send either.
int keyCodeOf(const QKeyEvent* e) {
  const bool keypad = e->modifiers() & Qt::KeypadModifier;
  switch (e->key()) {
    case Qt::Key_Delete: return 46;
    case Qt::Key_Up: return 38;
    case Qt::Key_Down: return 40;
    case Qt::Key_Period:
    case Qt::Key_Comma: return keypad ? 110 : 0;
    default: return 0;
  }
}

// The values combine, so Shift with Ctrl gives 3.
int shiftOf(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

}  // namespace

TrackListBox::TrackListBox(QWidget* parent) : QListWidget(parent) {
  setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::DropOnly);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

QStringList TrackListBox::droppedFiles(const QMimeData* data) {
  QStringList files;
  if (!data || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) files << platform::localFileOf(url);
  return files;
}

void TrackListBox::dragEnterEvent(QDragEnterEvent* e) {
  if (!droppedFiles(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void TrackListBox::dragMoveEvent(QDragMoveEvent* e) {
  if (!droppedFiles(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void TrackListBox::dropEvent(QDropEvent* e) {
  const QStringList files = droppedFiles(e->mimeData());
  if (files.isEmpty()) return;
  e->acceptProposedAction();
  if (onFilesDropped) onFilesDropped(files);
}

void TrackListBox::keyPressEvent(QKeyEvent* e) {
  const int code = keyCodeOf(e);
  if (code && onKeyDown && onKeyDown(code, shiftOf(e->modifiers()))) return;
  QListWidget::keyPressEvent(e);
}

}  // namespace tools::wave2cd
