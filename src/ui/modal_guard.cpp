#include "ui/modal_guard.h"

#include <utility>

namespace tnl::ui {
namespace {

// Dialogs open and close on the interface thread only.
int openCount = 0;
std::function<void(bool)>& Listener() {
  static std::function<void(bool)> listener;
  return listener;
}

}  // namespace

bool ModalOpen() { return openCount > 0; }

void SetModalListener(std::function<void(bool)> listener) { Listener() = std::move(listener); }

ModalGuard::ModalGuard() {
  if (openCount++ == 0 && Listener()) Listener()(true);
}

ModalGuard::~ModalGuard() {
  if (--openCount == 0 && Listener()) Listener()(false);
}

}  // namespace tnl::ui
