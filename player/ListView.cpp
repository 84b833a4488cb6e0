#include "player/ListView.h"

#include "player/ListItems.h"

#include <QListWidget>

namespace player {

void showListItems(QListWidget* list, const ListItems& items) {
  if (!list) return;
  const QSignalBlocker quiet(list);
  const QStringList& texts = items.items();
  if (list->count() != texts.size()) {
    list->clear();
    list->addItems(texts);
  } else {
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->text() != texts[i]) list->item(i)->setText(texts[i]);
  }
  list->setCurrentRow(items.ListIndex());
}

}  // namespace player
