#pragma once
// Shows a list's items in a list box widget: the texts and the selection, without the
// widget's own change signals firing back.
class QListWidget;

namespace player {

class ListItems;
struct ListChange;

// Fills the box with every item, when a view is made for the list.
void showListItems(QListWidget* list, const ListItems& items);
// Brings the box up to date with one change: only the rows it names are touched.
void applyListChange(QListWidget* list, const ListItems& items, const ListChange& change);

}  // namespace player
