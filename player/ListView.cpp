/*
 * Copies rows and selection from a ListItems into its widget, not the other way. Signals stay
 * blocked during each copy, so the widget's row change cannot come back as a new selection in the
 * items.
 */
#include "player/ListView.h"

#include "player/ListItems.h"

#include <QListWidget>

namespace player {

void showListItems(QListWidget* list, const ListItems& items) {
  if (!list) return;
  const QSignalBlocker quiet(list);
  // Every row has the one font's height, so a change of rows need not measure them all.
  list->setUniformItemSizes(true);
  list->clear();
  list->addItems(items.items());
  list->setCurrentRow(items.ListIndex());
}

void applyListChange(QListWidget* list, const ListItems& items, const ListChange& change) {
  if (!list) return;
  const QSignalBlocker quiet(list);
  const QStringList& texts = items.items();
  switch (change.kind) {
    case ListChange::Kind::Inserted:
      // The items already hold the new rows when the notice arrives, so their texts are read at
      // their final places.
      list->insertItems(change.first, texts.mid(change.first, change.count));
      break;
    case ListChange::Kind::Removed:
      // Each take moves the later rows up, so the same index serves every time. takeItem gives up
      // ownership, hence the delete.
      for (int i = 0; i < change.count; ++i) delete list->takeItem(change.first);
      list->setCurrentRow(items.ListIndex());
      break;
    case ListChange::Kind::Changed:
      for (int i = change.first; i < change.first + change.count && i < list->count(); ++i)
        if (list->item(i)->text() != texts.value(i)) list->item(i)->setText(texts.value(i));
      break;
    case ListChange::Kind::Cleared:
      list->clear();
      break;
    case ListChange::Kind::Selected:
      if (list->currentRow() != items.ListIndex()) list->setCurrentRow(items.ListIndex());
      break;
  }
}

}  // namespace player
