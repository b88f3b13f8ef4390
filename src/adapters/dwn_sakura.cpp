#include "adapters/dwn_sakura.h"

#include <initializer_list>

#include "adapters/item_attributes.h"
#include "engine/text_codec.h"
#include "platform/string_table.h"

namespace tnl {
namespace {

constexpr unsigned kIdsSakuraName = 57394;
constexpr unsigned kIdsSakuraFilter = 57400;
constexpr unsigned kIdsSakuraTemplate = 57403;
constexpr unsigned kIdsStartNow = 57408;
constexpr unsigned kIdsWaiting = 57409;
constexpr int kDispAddUrls = 1;

// Fills the "%s" places in order and turns "%%" into "%"; places without a value stay empty.
std::string FillTemplate(const std::string& pattern, std::initializer_list<std::string> values) {
  std::string out;
  auto next = values.begin();
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size()) {
      if (pattern[i + 1] == 's') {
        if (next != values.end()) out += *next++;
        ++i;
        continue;
      }
      if (pattern[i + 1] == '%') {
        out += '%';
        ++i;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

// A field of a record: no line ends, and no '|' that would shift the fields after it (a URL
// keeps its meaning with the '|' percent-encoded).
std::string Field(const std::string& value, bool isAddress) {
  std::string out;
  for (char c : LineValue(value)) {
    if (c == '|') {
      out += isAddress ? "%7C" : " ";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

CDwnSakura::CDwnSakura(const SystemServices& services)
    : CDwnBase(services, kDwnSakura, ".SaList", kIdsSakuraFilter),
      lineTemplate(LoadString(kIdsSakuraTemplate)) {}

bool CDwnSakura::Detect() {
  return DetectOnce([this] {
    return DetectComServer({"Sakura.LovelyAPI"}, "InprocServer32", "Sakura.exe",
                           LoadString(kIdsSakuraName));
  });
}

std::string CDwnSakura::FormatList(const TnlStringArray& list) {
  const CDatDLSetting& s = setting;
  const std::string status =
      LoadString(s.basicDefault == 0 && s.autoStart ? kIdsStartNow : kIdsWaiting);
  std::string text;
  for (size_t i = 0; i < list.Count(); ++i) {
    const std::string* item = list.GetAt(i);
    if (!item || IsStreamingUrl(*item)) continue;
    const std::string url = LoginOf(*item, s).url;  // the login is dropped
    text += FillTemplate(
        lineTemplate,
        {Field(url, true), Field(SaveFolderFor(s.saveFolder, url, s.saveMethod), false), status,
         s.referDefault == 0 ? Field(RefererFor(url, s.referIndex), true) : ""});
    text += '\n';
  }
  // Written as a text-mode stream writes it: every line feed becomes CR LF.
  std::string crlf;
  crlf.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return EncodeCp932(crlf);
}

bool CDwnSakura::RegisterList(const TnlStringArray& list) {
  if (list.Empty()) return false;
  if (!Detect()) return false;
  // Started on every send, running or not.
  Launch();
  Sleep(500);
  auto sakura = sys_.automation->CreateObject(clsid);
  if (!sakura) return false;
  std::string urls;
  for (size_t i = 0; i < list.Count(); ++i) {
    if (const std::string* item = list.GetAt(i)) urls += LineValue(*item) + "\r\n";
  }
  return sakura->Invoke(kDispAddUrls, InvokeKind::Method, {urls}).has_value();
}

}  // namespace tnl
