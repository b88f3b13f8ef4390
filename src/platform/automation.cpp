/*
 * Formats class identifiers as text and as registry key paths, and renders variants recursively
 * for call logs.
 */
#include "platform/automation.h"

#include <cstdio>

namespace tnl {

std::string ClsidText(const Clsid& c) {
  // The 38 characters plus the terminating NUL fit in 40.
  char text[40];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(c.data1), c.data2, c.data3, c.data4[0], c.data4[1],
                c.data4[2], c.data4[3], c.data4[4], c.data4[5], c.data4[6], c.data4[7]);
  return text;
}

std::string ComServerKey(const Clsid& clsid, const std::string& subkey) {
  return "CLSID\\" + ClsidText(clsid) + "\\" + subkey;
}

std::string FormatVariant(const Variant& v) {
  struct Formatter {
    std::string operator()(std::monostate) const { return "empty"; }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(std::int32_t n) const { return std::to_string(n); }
    // Each element is formatted by a recursive FormatVariant call. An empty array reads "[]", and
    // one holding 1 and "a" reads [1, "a"].
    std::string operator()(const Variant::Array& a) const {
      std::string out = "[";
      for (size_t i = 0; i < a.size(); ++i) {
        if (i) out += ", ";
        out += FormatVariant(a[i]);
      }
      return out + "]";
    }
  };
  return std::visit(Formatter{}, v.value);
}

}  // namespace tnl
