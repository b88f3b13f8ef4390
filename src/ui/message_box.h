// Message boxes of the desktop program: always titled "Tarnel"; the warning icon for what the user
// can put right, the stop icon for failures, the question icon for choices.
#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace tnl::ui {

// A user error ("URLを入力してください"): warning icon, OK.
void ShowWarning(QWidget* parent, const QString& text);
// A failure (a file that could not be written, a hand-over that failed): stop icon, OK.
void ShowError(QWidget* parent, const QString& text);
// A plain notice ("置換が終了しました"): information icon, OK.
void ShowInfo(QWidget* parent, const QString& text);
// A question with the given buttons; answers the button pressed (Escape answers the escape
// button: Cancel when offered, else No).
QMessageBox::StandardButton Ask(QWidget* parent, const QString& text,
                                QMessageBox::StandardButtons buttons = QMessageBox::Yes |
                                                                       QMessageBox::No,
                                QMessageBox::StandardButton defaultButton = QMessageBox::Yes);

}  // namespace tnl::ui
