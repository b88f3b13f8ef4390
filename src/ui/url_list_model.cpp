/*
 * Implements the list model over the document's URL list. The row count lives in rows_ and changes
 * only through Appended, Removed and Reset, each wrapped in Qt's matching begin/end insert, remove
 * or reset calls. data reads each row's text from the document whenever a view draws that row.
 */
#include "ui/url_list_model.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "document/tarnel_doc.h"

namespace tnl::ui {
namespace {

// A list view counts rows in int.
int ClampRows(size_t rows) { return static_cast<int>(std::min<size_t>(rows, INT_MAX)); }

}  // namespace

UrlListModel::UrlListModel(CTarnelDoc& doc, QObject* parent)
    : QAbstractListModel(parent), doc_(doc), rows_(ClampRows(doc.UrlCount())) {}

int UrlListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

QVariant UrlListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_) return {};
  const size_t row = static_cast<size_t>(index.row());
  // A row the model still announces but the document no longer holds is drawn with empty text
  // instead of being read out of range.
  if (row >= doc_.UrlCount()) return QString();
  const auto url = doc_.UrlAt(row);
  return QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size()));
}

void UrlListModel::Appended(size_t first, size_t count) {
  if (count == 0) return;
  if (first != static_cast<size_t>(rows_)) {  // out of step: show the list afresh
    Reset();
    return;
  }
  // The end is capped at INT_MAX: first 10, count 5 gives last 14, but with first already INT_MAX
  // the cap makes last INT_MAX-1, below first, and nothing is announced.
  const int last = ClampRows(first + count) - 1;
  if (last < static_cast<int>(first)) return;
  beginInsertRows(QModelIndex(), static_cast<int>(first), last);
  rows_ = last + 1;
  endInsertRows();
}

void UrlListModel::Removed(size_t first, size_t count) {
  if (count == 0) return;
  // A range reaching past the announced rows means the model is out of step, so it starts afresh
  // from the document's count.
  if (first + count > static_cast<size_t>(rows_)) {
    Reset();
    return;
  }
  beginRemoveRows(QModelIndex(), static_cast<int>(first), static_cast<int>(first + count - 1));
  rows_ -= static_cast<int>(count);
  endRemoveRows();
}

void UrlListModel::Reset() {
  beginResetModel();
  rows_ = ClampRows(doc_.UrlCount());
  endResetModel();
}

}  // namespace tnl::ui
