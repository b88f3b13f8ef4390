#include "adapters/dwn_flashget.h"

#include "adapters/item_attributes.h"
#include "adapters/list_text.h"

namespace tnl {
namespace {

constexpr unsigned kIdsListFilter = 57396;
constexpr int kDispAddUrls = 4;
constexpr int kDispAddUrlsToFolder = 7;

}  // namespace

CDwnFlashGet::CDwnFlashGet(const SystemServices& services)
    : CDwnBase(services, kDwnFlashGet, ".txt", kIdsListFilter) {}

bool CDwnFlashGet::Detect() {
  return DetectOnce([this] {
    if (!DetectComServer({"JetCar.Netscape"}, "InprocServer32", "flashget.exe", "FlashGet")) {
      return false;
    }
    if (std::optional<FileVersion> v = sys_.versions->FileVersionOf(exePath)) {
      version = v->parts[0] * 1000u + v->parts[1] * 100u + v->parts[2] * 10u + v->parts[3];
    }
    return true;
  });
}

bool CDwnFlashGet::Passes(const std::string& item) const {
  if (version >= 1600) return true;
  if (version >= 1500) return !IsRtspUrl(item);
  return !IsStreamingUrl(item);
}

std::string CDwnFlashGet::FormatList(const TnlStringArray& list) {
  CrLfText out;
  for (size_t i = 0; i < list.Count(); ++i) {
    const std::string* item = list.GetAt(i);
    if (item && Passes(*item)) out.Line(*item);
  }
  return out.Cp932();
}

bool CDwnFlashGet::RegisterList(const TnlStringArray& list) {
  if (list.Empty()) return false;
  if (!Detect()) return false;
  auto flashget = sys_.automation->CreateObject(clsid);
  if (!flashget) return false;

  // Element 0 is the referer of the first item; item i takes elements 2i+1 (the URL) and 2i+2
  // (an empty text); the elements of items FlashGet cannot take stay empty.
  Variant::Array urls(2 * list.Count() + 1);
  const std::string* first = list.GetAt(0);
  urls[0] =
      setting.referDefault == 0 && first ? RefererFor(*first, setting.referIndex) : std::string();
  for (size_t i = 0; i < list.Count(); ++i) {
    const std::string* item = list.GetAt(i);
    if (!item || !Passes(*item)) continue;
    urls[2 * i + 1] = *item;
    urls[2 * i + 2] = std::string();
  }
  // The array goes as one argument (wrapped, so that it is not taken for the argument list).
  Variant array(std::move(urls));
  std::optional<Variant> answer;
  if (version >= 870 && version <= 919) {
    answer = flashget->Invoke(kDispAddUrlsToFolder, InvokeKind::Method,
                              {std::move(array), setting.saveFolder, std::int32_t{0}});
  } else {
    answer = flashget->Invoke(kDispAddUrls, InvokeKind::Method, {std::move(array)});
  }
  return answer.has_value();
}

}  // namespace tnl
