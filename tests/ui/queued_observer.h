// A document observer that brings the document's worker results back through the event loop,
// as the main view does, and ignores the list notifications.
#pragma once

#include <functional>

#include <QCoreApplication>

#include "document/tarnel_doc.h"

namespace tnl::test {

class QueuedObserver : public DocumentObserver {
 public:
  void Post(std::function<void()> task) override {
    QMetaObject::invokeMethod(qApp, std::move(task), Qt::QueuedConnection);
  }
  void OnItemsAppended(size_t, size_t) override {}
  void OnListReset() override {}
};

}  // namespace tnl::test
