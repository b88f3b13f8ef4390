/*
 * A replace dialog that is built once and filled anew on each Show. Prepare loads the two history
 * lists and resets the options, exec runs the dialog, and Request packs the fields into a
 * ReplaceRequest. The two action buttons differ only in the all_ flag they set before accepting.
 */
#include "ui/replace_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/modal_guard.h"

namespace tnl::ui {
namespace {

QComboBox* MakeHistoryBox(QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setEditable(true);
  // The histories are kept by the run, not by the box.
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setMinimumContentsLength(28);
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  return box;
}

void FillHistoryBox(QComboBox* box, const std::vector<std::string>& history) {
  box->clear();
  for (const std::string& item : history) box->addItem(QString::fromStdString(item));
  // With no history the edit text is set to empty explicitly; otherwise the last entry is selected
  // and shown.
  if (history.empty()) {
    box->setEditText(QString());
  } else {
    box->setCurrentIndex(box->count() - 1);
  }
}

}  // namespace

CReplaceDlg::CReplaceDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromUtf8("テキストの置換"));
  search_ = MakeHistoryBox(this);
  replace_ = MakeHistoryBox(this);
  auto* searchLabel = new QLabel(QString::fromUtf8("検索する文字列(&F)"), this);
  searchLabel->setBuddy(search_);
  auto* replaceLabel = new QLabel(QString::fromUtf8("置換する文字列(&R)"), this);
  replaceLabel->setBuddy(replace_);
  matchCase_ = new QCheckBox(QString::fromUtf8("大文字小文字を区別する(&C)"), this);
  confirm_ = new QCheckBox(QString::fromUtf8("置換動作の確認(&P)"), this);

  replaceOne_ = new QPushButton(QString::fromUtf8("置換(&X)"), this);
  replaceAll_ = new QPushButton(QString::fromUtf8("全置換(&A)"), this);
  cancel_ = new QPushButton(QString::fromUtf8("ｷｬﾝｾﾙ"), this);
  // Enter runs a single replace; the other two buttons are kept from becoming the default when
  // they have focus.
  replaceOne_->setDefault(true);
  replaceAll_->setAutoDefault(false);
  cancel_->setAutoDefault(false);
  connect(replaceOne_, &QPushButton::clicked, this, [this] {
    all_ = false;
    accept();
  });
  connect(replaceAll_, &QPushButton::clicked, this, [this] {
    all_ = true;
    accept();
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  auto* fields = new QGridLayout;
  fields->addWidget(searchLabel, 0, 0);
  fields->addWidget(search_, 0, 1);
  fields->addWidget(replaceLabel, 1, 0);
  fields->addWidget(replace_, 1, 1);
  fields->addWidget(matchCase_, 2, 1);
  fields->addWidget(confirm_, 3, 1);
  fields->setColumnStretch(1, 1);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(replaceOne_);
  buttons->addWidget(replaceAll_);
  buttons->addWidget(cancel_);
  buttons->addStretch(1);

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(fields, 1);
  layout->addLayout(buttons);
  setSizeGripEnabled(false);
}

void CReplaceDlg::Prepare(const std::vector<std::string>& searchHistory,
                          const std::vector<std::string>& replaceHistory) {
  FillHistoryBox(search_, searchHistory);
  FillHistoryBox(replace_, replaceHistory);
  // The options are reset on every Show instead of being kept from the last use.
  matchCase_->setChecked(false);
  confirm_->setChecked(true);
  all_ = false;
  search_->setFocus();
  // Selecting the text lets typing replace the preselected history entry at once.
  search_->lineEdit()->selectAll();
}

ReplaceRequest CReplaceDlg::Request(bool all) const {
  ReplaceRequest request;
  request.search = search_->currentText().toStdString();
  request.replacement = replace_->currentText().toStdString();
  request.all = all;
  // The dialog asks positive questions, and the request stores their negations: matchCase unticked
  // gives ignoreCase true, and confirm ticked gives noConfirm false.
  request.ignoreCase = !matchCase_->isChecked();
  request.noConfirm = !confirm_->isChecked();
  return request;
}

std::optional<ReplaceRequest> CReplaceDlg::Show(const std::vector<std::string>& searchHistory,
                                                const std::vector<std::string>& replaceHistory) {
  Prepare(searchHistory, replaceHistory);
  ModalGuard modal;
  // Cancel, Escape or closing the window yields nullopt; either action button yields a request.
  if (exec() != QDialog::Accepted) return std::nullopt;
  return Request(all_);
}

}  // namespace tnl::ui
