// The URL list of the main view: a list model over the document's URL list. It holds no URL of
// its own; each row's text is read from the document when the list draws it, so a million URLs
// cost the list nothing but the rows it shows.
#pragma once

#include <QAbstractListModel>
#include <cstddef>

namespace tnl {
class CTarnelDoc;
}

namespace tnl::ui {

class UrlListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit UrlListModel(CTarnelDoc& doc, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  // What the document tells about its list, passed on to the views.
  void Appended(size_t first, size_t count);
  void Removed(size_t first, size_t count);
  void Reset();

 private:
  CTarnelDoc& doc_;
  // The rows the views know of; follows the document's count through the calls above only, so
  // the views never see a row the model has not announced.
  int rows_ = 0;
};

}  // namespace tnl::ui
