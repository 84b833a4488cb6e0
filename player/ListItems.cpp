#include "player/ListItems.h"

namespace player {

void ListItems::setList(int i, const QString& text) {
  if (i < 0 || i >= ListCount()) return;
  items_[i] = text;
  changed();
}

void ListItems::AddItem(const QString& text) {
  items_.append(text);
  changed();
}

void ListItems::AddItems(const QStringList& texts) {
  if (texts.isEmpty()) return;
  items_.append(texts);
  changed();
}

void ListItems::RemoveItem(int i) {
  if (i < 0 || i >= ListCount()) return;
  items_.removeAt(i);
  if (index_ >= ListCount()) index_ = ListCount() - 1;
  changed();
}

void ListItems::Clear() {
  items_.clear();
  index_ = -1;
  changed();
}

void ListItems::setListIndex(int i) {
  index_ = i >= 0 && i < ListCount() ? i : -1;
  changed();
}

}  // namespace player
