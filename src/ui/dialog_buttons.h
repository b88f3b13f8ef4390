// The OK and Cancel buttons of the sheets and editor dialogs, wired to accept and reject.
#pragma once

#include <QDialog>
#include <QDialogButtonBox>

namespace tnl::ui {

// OK (the default button) then "ｷｬﾝｾﾙ".
QDialogButtonBox* MakeOkCancel(QDialog* dialog);

}  // namespace tnl::ui
