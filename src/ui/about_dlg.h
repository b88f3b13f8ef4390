// The about box: the program icon, "Tarnel version 1.2.3" and a link to the program's web page.
#pragma once

#include <QDialog>

class QLabel;

namespace tnl::ui {

class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr const char* kWebPage = "https://tarnel.example.org/";

  explicit CAboutDlg(QWidget* parent = nullptr);
  QLabel* VersionLabel() const { return version_; }
  QLabel* LinkLabel() const { return link_; }

 private:
  QLabel* version_ = nullptr;
  QLabel* link_ = nullptr;
};

}  // namespace tnl::ui
