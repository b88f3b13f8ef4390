/*
 * Holds one static table of download-manager adapters, built on first use, and answers questions
 * about it by linear scan. Entries can be found by identifier or by export format name, and the
 * format names can be joined into a message. MakeAdapter looks up an identifier and calls that
 * entry's factory. The NetTrans entry has a null format name, so format lookups and the name list
 * skip it.
 */
#include "adapters/adapter_registry.h"

#include "adapters/dwn_aria2.h"
#include "adapters/dwn_flashget.h"
#include "adapters/dwn_getright.h"
#include "adapters/dwn_iria.h"
#include "adapters/dwn_irvine.h"
#include "adapters/dwn_nettrans.h"
#include "adapters/dwn_reget.h"
#include "adapters/dwn_sakura.h"

namespace tnl {
namespace {

// Each instantiation is an ordinary function, which is what the plain function pointer
// AdapterInfo::make needs.
template <class Adapter>
std::unique_ptr<CDwnBase> Make(const SystemServices& services) {
  return std::make_unique<Adapter>(services);
}

}  // namespace

const std::vector<AdapterInfo>& AdapterRegistry() {
  static const std::vector<AdapterInfo> registry = {
      {kDwnList, "list", Make<CDwnBase>},
      {kDwnAria2, "aria2", Make<CDwnAria2>},
      {kDwnIria, "iria", Make<CDwnIria>},
      {kDwnIrvine, "irvine", Make<CDwnIrvine>},
      {kDwnSakura, "sakura", Make<CDwnSakura>},
      {kDwnFlashGet, "flashget", Make<CDwnFlashGet>},
      {kDwnReGet, "reget", Make<CDwnReGet>},
      {kDwnGetRight, "getright", Make<CDwnGetRight>},
      {kDwnNetTrans, nullptr, Make<CDwnNetTrans>},
  };
  return registry;
}

const AdapterInfo* FindAdapterInfo(int id) {
  for (const AdapterInfo& info : AdapterRegistry()) {
    // The first entry with the identifier wins.
    if (info.id == id) return &info;
  }
  return nullptr;
}

const AdapterInfo* FindAdapterFormat(std::string_view formatName) {
  for (const AdapterInfo& info : AdapterRegistry()) {
    if (info.formatName && formatName == info.formatName) return &info;
  }
  return nullptr;
}

std::string AdapterFormatNames() {
  std::vector<std::string_view> names;
  for (const AdapterInfo& info : AdapterRegistry()) {
    if (info.formatName) names.emplace_back(info.formatName);
  }
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) {
    // Names a, b, c give "a, b or c"; a single name gets no separator, and no names give an empty
    // string.
    if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
    text += names[i];
  }
  return text;
}

std::unique_ptr<CDwnBase> MakeAdapter(int id, const SystemServices& services) {
  const AdapterInfo* info = FindAdapterInfo(id);
  return info ? info->make(services) : nullptr;
}

}  // namespace tnl
