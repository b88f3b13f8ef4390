/*
 * Builds the Referer and User-Agent page. Each half has a "デフォルト設定を使用" box that greys out that
 * half's own controls. The controls are loaded from the profile at construction and written by
 * Leave, which never refuses. UpdateEnabled runs again whenever any of the three check boxes is
 * toggled.
 */
#include "ui/prp_refer.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tnl::ui {

CPrpRefer::CPrpRefer(CDatDLSetting& profile, const CDatList<std::string>& userAgents,
                     QWidget* parent)
    : SheetPage(parent), profile_(profile) {
  auto* referGroup = new QGroupBox(QStringLiteral("Referer設定"), this);
  auto* referLayout = new QVBoxLayout(referGroup);
  referDefault = new QCheckBox(QString::fromUtf8("デフォルト設定を使用(&D)"), referGroup);
  referLayout->addWidget(referDefault);
  referKind = new QButtonGroup(this);
  const char* const kinds[] = {"なし(&1)", "サーバ/index.html(&2)", "ホーム/index.html(&3)",
                               "ディレクトリ/index.html(&4)", "URLそのまま(&5)",
                               "ユーザー設定(&6)"};
  // Button ids 0 to 5 follow the order of kinds, which is the value stored as referIndex.
  for (int i = 0; i < 6; ++i) {
    auto* button = new QRadioButton(QString::fromUtf8(kinds[i]), referGroup);
    referKind->addButton(button, i);
    referLayout->addLayout(IndentedRow(button, true));
  }
  userRefer = new QLineEdit(QString::fromStdString(profile.userRefer), referGroup);
  auto* userReferRow = new QHBoxLayout;
  userReferRow->addSpacing(2 * kIndent);
  userReferRow->addWidget(userRefer, 1);
  referLayout->addLayout(userReferRow);
  referDefault->setChecked(profile.referDefault != 0);
  // A referIndex outside 0..5 leaves no referer button checked.
  CheckRadio(referKind, profile.referIndex);

  auto* agentGroup = new QGroupBox(QStringLiteral("User-Agent設定"), this);
  auto* agentLayout = new QVBoxLayout(agentGroup);
  agentDefault = new QCheckBox(QString::fromUtf8("デフォルト設定を使用(&F)"), agentGroup);
  userAgent = new QComboBox(agentGroup);
  userAgent->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  userAgent->setMinimumContentsLength(30);
  for (const std::string& agent : userAgents) userAgent->addItem(QString::fromStdString(agent));
  const int stored = userAgent->findText(QString::fromStdString(profile.userAgent));
  // A stored agent that is missing from the offered list falls back to the first entry.
  userAgent->setCurrentIndex(stored >= 0 ? stored : 0);
  randomAgent = new QCheckBox(QString::fromUtf8("ランダムに設定(&R)"), agentGroup);
  agentDefault->setChecked(profile.agentDefault != 0);
  randomAgent->setChecked(profile.randomUserAgent != 0);
  agentLayout->addWidget(agentDefault);
  agentLayout->addLayout(IndentedRow(userAgent, true));
  agentLayout->addLayout(IndentedRow(randomAgent, true));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(referGroup);
  layout->addWidget(agentGroup);
  layout->addStretch(1);

  connect(referDefault, &QCheckBox::toggled, this, &CPrpRefer::UpdateEnabled);
  connect(agentDefault, &QCheckBox::toggled, this, &CPrpRefer::UpdateEnabled);
  connect(randomAgent, &QCheckBox::toggled, this, &CPrpRefer::UpdateEnabled);
  UpdateEnabled();
}

void CPrpRefer::UpdateEnabled() {
  const bool ownReferer = !referDefault->isChecked();
  for (QAbstractButton* button : referKind->buttons()) button->setEnabled(ownReferer);
  userRefer->setEnabled(ownReferer);
  const bool ownAgent = !agentDefault->isChecked();
  // Turning the defaults on resets the choice to the first agent. This also happens at
  // construction when the profile already uses the defaults, so Leave then stores the first
  // entry's text.
  if (!ownAgent && userAgent->count() > 0) userAgent->setCurrentIndex(0);
  // The drop-down can be changed only when neither the defaults nor the random choice is in use.
  userAgent->setEnabled(ownAgent && !randomAgent->isChecked());
  randomAgent->setEnabled(ownAgent);
}

bool CPrpRefer::Leave() {
  profile_.referDefault = referDefault->isChecked();
  // With no button checked, the old referIndex is kept.
  if (referKind->checkedId() >= 0) profile_.referIndex = referKind->checkedId();
  // The custom referer text is stored even when another kind is chosen or the defaults are on.
  profile_.userRefer = userRefer->text().toStdString();
  profile_.agentDefault = agentDefault->isChecked();
  profile_.randomUserAgent = randomAgent->isChecked();
  profile_.userAgent = userAgent->currentText().toStdString();
  return true;
}

}  // namespace tnl::ui
