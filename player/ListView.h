#pragma once
// Shows a list's items in a list box widget: the texts and the selection, without the
// widget's own change signals firing back.
class QListWidget;

namespace player {

class ListItems;

void showListItems(QListWidget* list, const ListItems& items);

}  // namespace player
