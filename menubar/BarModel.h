#pragma once
// The bar's page and item model: two ordered collections reached by 1-based position or key.
#include <QString>
#include <cstdint>
#include <vector>

namespace dovivur {

struct Page {
  QString Name;
  QString Tooltip;  // stored, shown nowhere
};

struct Item {
  QString Name;
  std::int16_t Page = 0;  // the number of the page the item belongs to
  std::int16_t Icon = 0;  // 1-based index into the host's image list
  QString Tooltip;
};

// An ordered collection whose elements may carry a key; insertion order is display order.
// Keys match without regard to case, as the collection the model was written against does.
template <typename T>
class KeyedCollection {
 public:
  int Count() const { return static_cast<int>(entries_.size()); }

  // False (and nothing added) when the key is already taken.
  bool Add(T value, const QString& key = QString()) {
    if (!key.isEmpty() && find(key) >= 0) return false;
    entries_.push_back({key, std::move(value)});
    return true;
  }

  T* Item(int position) { return valid(position) ? &entries_[position - 1].value : nullptr; }
  const T* Item(int position) const { return valid(position) ? &entries_[position - 1].value : nullptr; }
  T* Item(const QString& key) {
    const int at = find(key);
    return at < 0 ? nullptr : &entries_[at].value;
  }

  bool Remove(int position) {
    if (!valid(position)) return false;
    entries_.erase(entries_.begin() + (position - 1));
    return true;
  }
  bool Remove(const QString& key) {
    const int at = find(key);
    return at >= 0 && Remove(at + 1);
  }

  void clear() {
    while (Count() > 0) Remove(1);
  }

 private:
  struct Entry {
    QString key;
    T value;
  };
  bool valid(int position) const { return position >= 1 && position <= Count(); }
  int find(const QString& key) const {
    if (key.isEmpty()) return -1;
    for (int i = 0; i < Count(); ++i)
      if (entries_[i].key.compare(key, Qt::CaseInsensitive) == 0) return i;
    return -1;
  }
  std::vector<Entry> entries_;
};

class Pages : public KeyedCollection<Page> {
 public:
  // The key of page n: "Page", a blank and n.
  static QString keyOf(std::int16_t n) { return QStringLiteral("Page %1").arg(n); }
  bool Add(const QString& Name, const QString& Tooltip, const QString& sKey) {
    return KeyedCollection<Page>::Add(Page{Name, Tooltip}, sKey);
  }
};

class Items : public KeyedCollection<Item> {
 public:
  static constexpr int TypeMismatch = 13;
  static constexpr int KeyAlreadyUsed = 457;

  // The key of item n: a blank and n.
  static QString keyOf(std::int16_t n) { return QStringLiteral(" %1").arg(n); }
  // A key whose number is 0 is dropped (the caller's key too) and the item stored without one;
  // a key that is no number fails with TypeMismatch. Returns 0 or the error's number.
  int Add(const QString& Name, std::int16_t Page, std::int16_t Icon, const QString& Tooltip, QString& sKey);
};

}  // namespace dovivur
