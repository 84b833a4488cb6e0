#pragma once
// The items of one of the player's list boxes (titles, paths, alarm lines), kept apart
// from any widget so that the engine and the tests work on them without a window. A
// view that shows them listens to onChange, which names the rows that changed.
#include <QString>
#include <QStringList>
#include <functional>

namespace player {

// What one change did to a list: rows first .. first + count - 1 were inserted, removed
// or given new texts, the list was emptied, or the selection moved.
struct ListChange {
  enum class Kind { Inserted, Removed, Changed, Cleared, Selected };
  Kind kind = Kind::Cleared;
  int first = 0;
  int count = 0;
};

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

  std::function<void(const ListChange&)> onChange;

 private:
  void changed(ListChange::Kind kind, int first = 0, int count = 0) {
    if (onChange) onChange(ListChange{kind, first, count});
  }
  QStringList items_;
  int index_ = -1;
};

}  // namespace player
