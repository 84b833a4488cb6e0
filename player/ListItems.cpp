/*
 * Stores each change first and reports it through onChange afterwards, so a listener that reads
 * the list back sees the new rows and selection.
 */
#include "player/ListItems.h"

namespace player {

void ListItems::setList(int i, const QString& text) {
  if (i < 0 || i >= ListCount()) return;
  items_[i] = text;
  changed(ListChange::Kind::Changed, i, 1);
}

void ListItems::AddItem(const QString& text) {
  items_.append(text);
  changed(ListChange::Kind::Inserted, ListCount() - 1, 1);
}

void ListItems::AddItems(const QStringList& texts) {
  if (texts.isEmpty()) return;
  const int first = ListCount();
  items_.append(texts);
  changed(ListChange::Kind::Inserted, first, ListCount() - first);
}

void ListItems::RemoveItem(int i) {
  if (i < 0 || i >= ListCount()) return;
  items_.removeAt(i);
  // The selection keeps its number unless that lies past the new end: with row 1 of three
  // selected, removing row 0 leaves 1, now the former row 2. Emptying the list gives -1.
  if (index_ >= ListCount()) index_ = ListCount() - 1;
  changed(ListChange::Kind::Removed, i, 1);
}

void ListItems::Clear() {
  items_.clear();
  index_ = -1;
  changed(ListChange::Kind::Cleared);
}

void ListItems::setListIndex(int i) {
  index_ = i >= 0 && i < ListCount() ? i : -1;
  changed(ListChange::Kind::Selected, index_, 1);
}

}  // namespace player
