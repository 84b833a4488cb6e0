#pragma once
// The items of one of the player's list boxes (titles, paths, alarm lines), kept apart
// from any widget so that the engine and the tests work on them without a window. A
// view that shows them listens to onChange.
#include <QString>
#include <QStringList>
#include <functional>

namespace player {

class ListItems {
 public:
  int ListCount() const { return static_cast<int>(items_.size()); }
  // The item at a 0-based index; empty outside the list.
  QString List(int i) const { return i >= 0 && i < ListCount() ? items_[i] : QString(); }
  void setList(int i, const QString& text);
  void AddItem(const QString& text);
  // Appends many items with one change notice, so a long list file loads in one pass.
  void AddItems(const QStringList& texts);
  void RemoveItem(int i);
  void Clear();
  const QStringList& items() const { return items_; }

  // The selected index, -1 for none.
  int ListIndex() const { return index_; }
  void setListIndex(int i);

  std::function<void()> onChange;

 private:
  void changed() {
    if (onChange) onChange();
  }
  QStringList items_;
  int index_ = -1;
};

}  // namespace player
