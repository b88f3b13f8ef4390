// CTarnelView: the form that fills the main window. The two input tabs at the top left, the URL
// list under them, the filter and save folder at the bottom, and on the right the download
// manager button, the action buttons and the choices that go with every send.
#pragma once

#include <QWidget>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "document/tarnel_doc.h"
#include "ui/commands.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class QMenu;
class QPushButton;
class QTabWidget;

namespace tnl::ui {

class CDlgBase;
class CDlgText;
class CDlgURL;
class UrlListModel;

class CTarnelView : public QWidget, public DocumentObserver {
  Q_OBJECT

 public:
  static constexpr int kTabCount = 2;

  CTarnelView(CTarnelDoc& doc, QWidget* parent = nullptr);
  ~CTarnelView() override;

  // The frame's download-manager submenu: its entries' check marks follow the current manager,
  // and "&Target>>" pops it up.
  void SetDownloaderMenu(QMenu* menu);

  // Runs a command of the list, the tabs or the buttons; false for a command the view does not
  // handle.
  bool OnCommand(Command command);

  // Choosing download manager i, download setting i, filter i.
  void SelectDownloader(int index);
  void SelectSetting(int index);
  void SelectFilter(int index);

  int CurrentTab() const;
  void SetCurrentTab(int index);
  // The current tab, and the two tabs.
  CDlgBase* CurrentDlg() const;
  CDlgText* TextTab() const { return textTab_; }
  CDlgURL* UrlTab() const { return urlTab_; }
  // The user's choices for a send or a save, as the document takes them.
  ViewChoices Choices() const;
  // Rows of the list that are selected, in list order.
  std::vector<size_t> SelectedRows() const;
  // The caption of the list: "URLリスト(&L) - selected/shown/held".
  QString CaptionText() const;
  // Applies the look of "FlatButton" to the buttons.
  void ApplyButtonLook();
  // Refill the HTTP proxy, download-setting and filter boxes from the document's lists after an
  // editor changed them, keeping the chosen entry where it is still there.
  void FillProxyList();
  void FillSettingList();
  void FillFilterList();
  // Stores what the view keeps between sessions (save folder, download setting, filter) in the
  // document's options; called when the main window closes.
  void Leave();

  // The controls, for the frame and for tests.
  QTableView* List() const { return list_; }
  QLabel* Caption() const { return caption_; }
  QTabWidget* Tabs() const { return tabs_; }
  QComboBox* FilterBox() const { return filter_; }
  QComboBox* SettingBox() const { return setting_; }
  QComboBox* ProxyBox() const { return proxy_; }
  QComboBox* PriorityBox() const { return priority_; }
  QComboBox* SaveMethodBox() const { return saveMethod_; }
  QLineEdit* SaveFolderField() const { return saveFolder_; }
  QCheckBox* ShuffleBox() const { return shuffle_; }
  QPushButton* TargetButton() const { return target_; }
  QPushButton* NewButton() const { return new_; }
  QPushButton* SaveButton() const { return save_; }
  QPushButton* SendAllButton() const { return sendAll_; }
  QPushButton* LaunchButton() const { return launch_; }
  QMenu* ListMenu() const { return listMenu_; }
  UrlListModel* Model() const { return model_; }

  // DocumentObserver
  void Post(std::function<void()> task) override;
  void OnItemsAppended(size_t first, size_t count) override;
  void OnItemsRemoved(const std::vector<RowRange>& ranges) override;
  void OnListReset() override;
  void OnShowMainWindow() override;
  void OnClearInputForm() override;

  // A file dialog for a list file: the path chosen, or nothing when it was cancelled.
  struct FileRequest {
    bool save = false;             // a save dialog (asks before replacing) or an open dialog
    std::string filter;            // description|pattern pairs, ending in "||"
    std::string defaultExtension;  // with its dot: ".txt"
  };
  std::optional<std::string> AskFileName(const FileRequest& request);

 signals:
  // After every change of the current tab.
  void TabChanged(int index);
  // A command the frame handles (the filter list editor behind "編集(&U)...").
  void FrameCommand(tnl::ui::Command command);
  // The document asks for the main window (a drop in analyse-only mode).
  void ShowMainWindowRequested();

 private:
  void BuildForm();
  void FillLists();
  void UpdateCaption();
  void OnTabChanged(int index);
  void ShowListMenu(const QPoint& pos);
  void BrowseSaveFolder();

  void Paste();
  void Copy();
  void Delete();
  void ClearForm();
  void ClearTabText();
  void RunTab();
  void SendAll();
  void SendSelected();
  void SaveList(int adapterIndex);
  void LoadList();
  void Launch();
  void OpenInBrowser();
  void PopUpTarget();
  // Tells the document the current choices before a send or a save.
  void HandChoices();

  CTarnelDoc& doc_;
  UrlListModel* model_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  CDlgText* textTab_ = nullptr;
  CDlgURL* urlTab_ = nullptr;
  QLabel* caption_ = nullptr;
  QTableView* list_ = nullptr;
  QComboBox* filter_ = nullptr;
  QPushButton* editFilters_ = nullptr;
  QLineEdit* saveFolder_ = nullptr;
  QPushButton* browse_ = nullptr;
  QPushButton* target_ = nullptr;
  QPushButton* new_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* sendAll_ = nullptr;
  QPushButton* launch_ = nullptr;
  QComboBox* setting_ = nullptr;
  QComboBox* proxy_ = nullptr;
  QComboBox* priority_ = nullptr;
  QComboBox* saveMethod_ = nullptr;
  QCheckBox* shuffle_ = nullptr;
  QMenu* listMenu_ = nullptr;
  QMenu* downloaderMenu_ = nullptr;
  QString captionBase_;
};

// What the HTTP proxy box shows for a proxy server: the text after the first "http://www.", else
// after the first "http://", else the whole text.
QString ProxyDisplayText(const std::string& server);

}  // namespace tnl::ui
