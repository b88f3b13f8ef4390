// The path information dialog "パス情報": the program that receives list files (editable), and
// where each download manager is installed as its adapter found it.
#pragma once

#include <QDialog>
#include <QString>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tnl {
class CDwnBase;
class CTarnelDoc;
}  // namespace tnl

namespace tnl::ui {

// One manager's row.
struct ManagerPath {
  int id = 0;  // adapter identifier
  QString name;
  std::string exePath;  // empty when the manager was not found
};

// The managers' rows in the dialog's order, each with the path of the adapter among adapters
// that found it.
std::vector<ManagerPath> ManagerPaths(const std::vector<CDwnBase*>& adapters);
// "(Not installed.)"
QString NotInstalledText();

// A list program found on this machine, with the options that make it read a list file.
struct ListProgram {
  QString path;
  QString option;
};
// wget and aria2c where they are on the PATH, in that order.
std::vector<ListProgram> InstalledListPrograms();

class CPathInfoDlg : public QDialog {
  Q_OBJECT
 public:
  CPathInfoDlg(const QString& listAppPath, const std::vector<ManagerPath>& managers,
               QWidget* parent = nullptr);

  QString ListAppPath() const;
  QString ListAppOption() const;
  // Offers these programs in the "installed" box; choosing one fills the path and its options.
  void OfferListPrograms(const std::vector<ListProgram>& programs);

  QLineEdit* listApp;
  QLineEdit* listAppOption;
  QComboBox* installed;
  QLabel* listAppIcon;
  QPushButton* browse;
  std::vector<QLabel*> managerPaths;  // in the order of the rows
  // The aria2 download server's remote control: its address (empty: the default) and secret.
  QLineEdit* rpcUrl;
  QLineEdit* rpcSecret;

 private:
  void Browse();
  void ShowIcon();
  std::vector<ListProgram> offered_;
};

// Shows the dialog; on OK stores the list program's path and options and the aria2 address and
// secret in the settings and answers true (the frame then re-selects the current download
// manager).
bool ShowPathInfoDialog(CTarnelDoc& doc, QWidget* parent);

}  // namespace tnl::ui
