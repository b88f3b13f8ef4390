// While a modal dialog of the program is open, the main window's shortcuts are off and the drop
// window steps aside. Every modal dialog is shown inside a ModalGuard; the frame asks ModalOpen().
#pragma once

#include <functional>

namespace tnl::ui {

// True while at least one ModalGuard lives.
bool ModalOpen();

// Called with true when the first guard opens and false when the last one closes (the frame's
// SuspendForModal); one listener, set by the frame.
void SetModalListener(std::function<void(bool)> listener);

class ModalGuard {
 public:
  ModalGuard();
  ~ModalGuard();
  ModalGuard(const ModalGuard&) = delete;
  ModalGuard& operator=(const ModalGuard&) = delete;
};

}  // namespace tnl::ui
