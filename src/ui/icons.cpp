#include "ui/icons.h"

#include <QString>

// The icons live in a resource of this static library, which a program must register.
static void RegisterIconResource() {
  static const bool registered = [] {
    Q_INIT_RESOURCE(icons);
    return true;
  }();
  (void)registered;
}

namespace tnl::ui {
namespace {

QIcon Load(const QString& name) {
  RegisterIconResource();
  return QIcon(QStringLiteral(":/icons/") + name + QStringLiteral(".svg"));
}

}  // namespace

QIcon AppIcon() { return Load(QStringLiteral("tarnel")); }
QIcon AnalyzeOnlyIcon() { return Load(QStringLiteral("drop_analyze")); }
QIcon ManagerIcon(int id) {
  return Load(id == 0 ? QStringLiteral("list_format") : QStringLiteral("manager"));
}
QIcon ButtonIcon(const char* name) { return Load(QString::fromLatin1(name)); }

}  // namespace tnl::ui
