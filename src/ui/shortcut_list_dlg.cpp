/*
 * Shows a fixed table of keys and their functions as a read-only, two-column list, with an OK
 * button that closes the dialog. Rows whose key and function are both empty go in as blank lines,
 * and these split the list into groups. The table is text only: nothing here is tied to the
 * shortcut tables that actually run the commands.
 */
#include "ui/shortcut_list_dlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tnl::ui {
namespace {

// Key and function; an empty key separates groups.
const char* const kRows[][2] = {
    {"Ctrl+O", "ダウンロードリストを開く"},
    {"Ctrl+S", "ダウンロードリストの保存"},
    {"Ctrl+Shift+S", "選択中のツール形式で保存"},
    {"", ""},
    {"Ctrl+L", "すべてのアイテムを登録"},
    {"Ctrl+Shift+L", "選択項目のみ登録"},
    {"", ""},
    {"Ctrl+B", "最初の選択項目をブラウザで開く"},
    {"", ""},
    {"Ctrl+X", "選択項目の切り取り"},
    {"Ctrl+C", "選択項目のコピー"},
    {"Del", "選択項目の削除"},
    {"Ctrl+A", "ダウンロードリスト全体を選択"},
    {"Ctrl+N", "ダウンロードリストをすべて削除"},
    {"Ctrl+Shift+N", "フォームの内容をクリアする"},
    {"", ""},
    {"Ctrl+V", "現在のタブにテキスト貼り付け"},
    {"Ctrl+R", "テキストの置換"},
    {"", ""},
    {"Shift+Enter", "現在のタブの機能を実行"},
    {"Shift+Del", "現在のタブのテキストをすべてクリア"},
    {"", ""},
    {"Shift+Space", "ダウンロードマネージャの変更"},
    {"", ""},
    {"Ctrl+1", "自動解析タブを開く"},
    {"Ctrl+2", "手動展開タブを開く"},
    {"", ""},
    {"F5", "ドロップウィンドウの表示／非表示"},
    {"Shift+F5", "メインウィンドウを前面に表示"},
    {"", ""},
    {"F4", "エイリアスファイルの編集"},
    {"Ctrl+U", "エイリアスファイルの再読み込み"},
    {"", ""},
    {"Shift+F2", "フィルタリストの編集"},
    {"Shift+F3", "拡張子別の保存フォルダ設定"},
    {"", ""},
    {"F2", "Tarnelオプションの設定"},
    {"F3", "ダウンロード設定"},
    {"F1", "ヘルプを表示する"},
    {"", ""},
    {"Shift+F1", "このウィンドウを開く"},
};

}  // namespace

CShortcutListDlg::CShortcutListDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromUtf8("Tarnelショートカット一覧"));
  list_ = new QTreeWidget(this);
  list_->setColumnCount(2);
  list_->setHeaderLabels({QString::fromUtf8("キー"), QString::fromUtf8("機能")});
  // The rows are flat, so no expand markers are drawn and the space for them is saved.
  list_->setRootIsDecorated(false);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  // The header can be neither clicked nor resized.
  list_->header()->setSectionsClickable(false);
  list_->header()->setSectionsMovable(false);
  // Fixed sections and a stretched last section give the key column 110 pixels and the function
  // column the rest of the width.
  list_->header()->setSectionResizeMode(QHeaderView::Fixed);
  list_->header()->setStretchLastSection(true);
  list_->setColumnWidth(0, 110);
  for (const auto& row : kRows) {
    // Each item is created with list_ as its parent, so the list owns it and the items appear in
    // table order.
    new QTreeWidgetItem(list_, {QString::fromUtf8(row[0]), QString::fromUtf8(row[1])});
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  // Only accept is connected; Escape still closes the dialog through QDialog's own reject.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addWidget(buttons);
  resize(400, 460);
}

}  // namespace tnl::ui
