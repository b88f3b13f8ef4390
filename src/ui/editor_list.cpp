/*
 * Builds the read-only list views of the editor dialogs, fills them from rows of text and reads
 * the single selected row back as a top-level index. Callers keep their own entries and translate
 * these row numbers to entry indices themselves.
 */
#include "ui/editor_list.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace tnl::ui {

QTreeWidget* MakeEditorList(const QStringList& headers, const QList<int>& widths, QWidget* parent) {
  auto* list = new QTreeWidget(parent);
  list->setColumnCount(headers.size());
  list->setHeaderLabels(headers);
  list->setRootIsDecorated(false);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setAllColumnsShowFocus(true);
  list->setUniformRowHeights(true);
  QHeaderView* header = list->header();
  header->setSectionsClickable(false);
  header->setSectionsMovable(false);
  header->setSectionResizeMode(QHeaderView::Fixed);
  header->setStretchLastSection(true);
  // Only the given widths are set, and the stretched last section takes whatever space is left.
  for (int i = 0; i < widths.size(); ++i) list->setColumnWidth(i, widths[i]);
  return list;
}

void FillEditorList(QTreeWidget* list, const QList<QStringList>& rows, int selected) {
  list->clear();
  for (const QStringList& row : rows) list->addTopLevelItem(new QTreeWidgetItem(row));
  // topLevelItem gives null for -1 or any index past the end, so such a value leaves no current
  // row.
  if (QTreeWidgetItem* item = list->topLevelItem(selected)) list->setCurrentItem(item);
}

int SelectedRow(const QTreeWidget* list) {
  const QList<QTreeWidgetItem*> items = list->selectedItems();
  // Single selection means at most one item is selected, and its top-level index is the row
  // number.
  return items.isEmpty() ? -1 : list->indexOfTopLevelItem(items.first());
}

}  // namespace tnl::ui
