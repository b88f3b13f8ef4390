// The list views of the editor dialogs: whole rows, one selection, a header that can be neither
// clicked nor resized.
#pragma once

#include <QStringList>

class QTreeWidget;
class QWidget;

namespace tnl::ui {

// widths: the width of each column but the last, which takes the rest.
QTreeWidget* MakeEditorList(const QStringList& headers, const QList<int>& widths, QWidget* parent);
// Fills list with rows, one text per column, and selects the row at selected (none when -1).
void FillEditorList(QTreeWidget* list, const QList<QStringList>& rows, int selected = -1);
// The selected row, or -1.
int SelectedRow(const QTreeWidget* list);

}  // namespace tnl::ui
