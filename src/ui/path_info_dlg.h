// The path information dialog "パス情報": the program that receives list files (editable), and
// where each download manager is installed as its adapter found it.
#pragma once

#include <QDialog>
#include <QString>
#include <string>
#include <vector>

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

class CPathInfoDlg : public QDialog {
  Q_OBJECT
 public:
  CPathInfoDlg(const QString& listAppPath, const std::vector<ManagerPath>& managers,
               QWidget* parent = nullptr);

  QString ListAppPath() const;

  QLineEdit* listApp;
  QLabel* listAppIcon;
  QPushButton* browse;
  std::vector<QLabel*> managerPaths;  // in the order of the rows

 private:
  void Browse();
  void ShowIcon();
};

// Shows the dialog; on OK stores the list program's path in the options and answers true (the
// frame then re-selects the current download manager).
bool ShowPathInfoDialog(CTarnelDoc& doc, QWidget* parent);

}  // namespace tnl::ui
