/*
 * Builds the profile page that edits the name and the item basics; its controls are loaded from
 * the profile at construction and written back by Leave. UpdateEnabled greys out everything under
 * "デフォルト設定を使用" while that box is ticked, and the user and password fields while log-in is off; it
 * runs on each toggle. Changes to the name are reported through NameGivenChanged so the sheet can
 * decide whether OK is allowed.
 */
#include "ui/prp_basic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tnl::ui {

// Yields 11 entries, indices 0 to 10: 0 is "Default", 1 to 9 are the levels from high to low, and
// 10 is "DLしない".
QStringList PriorityTexts() {
  QStringList texts{QStringLiteral("Default"), QStringLiteral("1(High)")};
  for (int i = 2; i <= 8; ++i) texts.append(QString::number(i));
  texts.append(QStringLiteral("9(Low)"));
  texts.append(QString::fromUtf8("DLしない"));
  return texts;
}

CPrpBasic::CPrpBasic(CDatDLSetting& profile, QWidget* parent) : SheetPage(parent), profile_(profile) {
  name = new QLineEdit(QString::fromStdString(profile.name), this);
  auto* nameLabel = new QLabel(QString::fromUtf8("DL設定名(&N)"), this);
  nameLabel->setBuddy(name);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(nameLabel);
  nameRow->addWidget(name, 1);

  auto* group = new QGroupBox(QString::fromUtf8("アイテム基本設定"), this);
  useDefault = new QCheckBox(QString::fromUtf8("デフォルト設定を使用(&D)"), group);
  autoStart = new QCheckBox(QString::fromUtf8("自動的にダウンロードを開始(&A)"), group);
  autoDelete = new QCheckBox(QString::fromUtf8("終了後に自動的にキューから削除(&Q)"), group);
  priority = new QComboBox(group);
  priority->addItems(PriorityTexts());
  priorityLabel = new QLabel(QString::fromUtf8("優先度(&R) Iria/Irvine"), group);
  priorityLabel->setBuddy(priority);
  useLogin = new QCheckBox(QString::fromUtf8("サーバへのログイン(&L)"), group);
  user = new QLineEdit(QString::fromStdString(profile.loginUser), group);
  password = new QLineEdit(QString::fromStdString(profile.loginPass), group);
  password->setEchoMode(QLineEdit::Password);

  useDefault->setChecked(profile.basicDefault != 0);
  autoStart->setChecked(profile.autoStart != 0);
  autoDelete->setChecked(profile.autoDelete != 0);
  // A stored index outside 0..count-1, for example 11 or -1, shows as "Default" instead of leaving
  // the box blank.
  priority->setCurrentIndex(profile.priorIndex >= 0 && profile.priorIndex < priority->count()
                                ? profile.priorIndex
                                : 0);
  useLogin->setChecked(profile.useLogin != 0);

  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(useDefault);
  groupLayout->addLayout(IndentedRow(autoStart, true));
  groupLayout->addLayout(IndentedRow(autoDelete, true));
  auto* priorityRow = new QHBoxLayout;
  priorityRow->addSpacing(kIndent);
  priorityRow->addWidget(priorityLabel);
  priorityRow->addWidget(priority);
  priorityRow->addStretch(1);
  groupLayout->addLayout(priorityRow);
  groupLayout->addLayout(IndentedRow(useLogin, true));
  auto* login = new QFormLayout;
  // The log-in fields sit two indents in, one level deeper than the log-in check box they depend
  // on.
  login->setContentsMargins(2 * kIndent, 0, 0, 0);
  userLabel = new QLabel(QStringLiteral("&User"), group);
  passwordLabel = new QLabel(QStringLiteral("&Password"), group);
  userLabel->setBuddy(user);
  passwordLabel->setBuddy(password);
  login->addRow(userLabel, user);
  login->addRow(passwordLabel, password);
  groupLayout->addLayout(login);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(nameRow);
  layout->addWidget(group);
  layout->addStretch(1);

  connect(useDefault, &QCheckBox::toggled, this, &CPrpBasic::UpdateEnabled);
  connect(useLogin, &QCheckBox::toggled, this, &CPrpBasic::UpdateEnabled);
  // NameGiven is evaluated again on every edit, so a name made only of spaces counts as empty.
  connect(name, &QLineEdit::textChanged, this, [this] { emit NameGivenChanged(NameGiven()); });
  // Runs once so the enabled state matches the values just loaded, before any toggle has fired.
  UpdateEnabled();
}

bool CPrpBasic::NameGiven() const { return !name->text().trimmed().isEmpty(); }

void CPrpBasic::UpdateEnabled() {
  // The log-in fields need both conditions: their own check box ticked and the defaults not in
  // use.
  const bool own = !useDefault->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(autoStart), static_cast<QWidget*>(autoDelete),
                     static_cast<QWidget*>(priorityLabel), static_cast<QWidget*>(priority),
                     static_cast<QWidget*>(useLogin)}) {
    w->setEnabled(own);
  }
  const bool login = own && useLogin->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(userLabel), static_cast<QWidget*>(user),
                     static_cast<QWidget*>(passwordLabel), static_cast<QWidget*>(password)}) {
    w->setEnabled(login);
  }
}

bool CPrpBasic::Leave() {
  // A section name is trimmed by the settings file, so the profile keeps the trimmed name.
  profile_.name = name->text().trimmed().toStdString();
  profile_.basicDefault = useDefault->isChecked();
  // While the defaults are in use, only the name and the flag are stored. Start, queue, priority
  // and log-in keep their old values in the profile, so unticking the box later brings them back.
  if (useDefault->isChecked()) return true;  // the item basics stay as they were, hidden
  profile_.autoStart = autoStart->isChecked();
  profile_.autoDelete = autoDelete->isChecked();
  profile_.priorIndex = priority->currentIndex();
  profile_.useLogin = useLogin->isChecked();
  // The user and password are stored untrimmed, unlike the name, and they are stored even when
  // log-in is off.
  profile_.loginUser = user->text().toStdString();
  profile_.loginPass = password->text().toStdString();
  return true;
}

}  // namespace tnl::ui
