/*
 * Hands URLs to Net Transport by calling one method of its browser-helper automation object with a
 * referer and two arrays of equal length, one URL and one empty comment per item. Detect accepts
 * either of two ProgIDs of the helper.
 */
#include "adapters/dwn_nettrans.h"

#include "adapters/item_attributes.h"

namespace tnl {
namespace {

constexpr unsigned kIdsListFilter = 57396;
constexpr int kDispAddUrls = 2;

}  // namespace

CDwnNetTrans::CDwnNetTrans(const SystemServices& services)
    : CDwnBase(services, kDwnNetTrans, ".txt", kIdsListFilter) {}

bool CDwnNetTrans::Detect() {
  return DetectOnce([this] {
    return DetectComServer({"NTIEHelper.NTIEAddUrl.1", "NTIEHelper.NTIEAddUrl"}, "InprocServer32",
                           "NetTransport.exe", "Net Transport");
  });
}

bool CDwnNetTrans::RegisterList(const TnlStringArray& list) {
  // An empty list fails before detection or object creation is tried.
  if (list.Empty()) return false;
  if (!Detect()) return false;
  auto netTransport = sys_.automation->CreateObject(clsid);
  if (!netTransport) return false;

  const std::string* first = list.GetAt(0);
  // The referer comes from the first item only and applies to the whole call.
  std::string referer =
      setting.referDefault == 0 && first ? RefererFor(*first, setting.referIndex) : "";
  Variant::Array urls, comments;
  for (size_t i = 0; i < list.Count(); ++i) {
    // Every position goes in, streaming URLs included, so both arrays keep one element per item.
    urls.emplace_back(std::string(list.TextAt(i)));
    comments.emplace_back(std::string());
  }
  return netTransport
      ->Invoke(kDispAddUrls, InvokeKind::Method,
               {std::move(referer), std::move(urls), std::move(comments)})
      .has_value();
}

}  // namespace tnl
