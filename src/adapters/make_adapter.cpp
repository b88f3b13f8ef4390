/*
 * Maps a manager identifier to a newly allocated adapter that the caller owns. kDwnList gets a
 * plain CDwnBase, and each other known identifier gets its own subclass, all built from the same
 * services.
 */
#include "adapters/make_adapter.h"

#include "adapters/dwn_flashget.h"
#include "adapters/dwn_getright.h"
#include "adapters/dwn_iria.h"
#include "adapters/dwn_irvine.h"
#include "adapters/dwn_nettrans.h"
#include "adapters/dwn_reget.h"
#include "adapters/dwn_sakura.h"

namespace tnl {

std::unique_ptr<CDwnBase> MakeAdapter(int id, const SystemServices& services) {
  switch (id) {
    case kDwnList:
      return std::make_unique<CDwnBase>(services);
    case kDwnIria:
      return std::make_unique<CDwnIria>(services);
    case kDwnIrvine:
      return std::make_unique<CDwnIrvine>(services);
    case kDwnSakura:
      return std::make_unique<CDwnSakura>(services);
    case kDwnFlashGet:
      return std::make_unique<CDwnFlashGet>(services);
    case kDwnReGet:
      return std::make_unique<CDwnReGet>(services);
    case kDwnGetRight:
      return std::make_unique<CDwnGetRight>(services);
    case kDwnNetTrans:
      return std::make_unique<CDwnNetTrans>(services);
    // Callers must check for null before using the adapter.
    default:
      return nullptr;
  }
}

}  // namespace tnl
