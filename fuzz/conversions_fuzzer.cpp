// Every conversion accepts any bytes; hex encoding round-trips and the width and case folds keep
// valid UTF-8 valid.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/text_codec.h"
#include "texttools/conversions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  tnl::TnlAliasTable table;
  tnl::TnlStringArray lines;
  lines.Add("http://h/,a,b");
  lines.Add("x,えー");
  table.BuildFromLines(lines);
  // One alias table fills both slots of ConversionTables. One of its lines holds non-ASCII text,
  // so the conversions meet multi-byte expansions.
  const tnl::ConversionTables tables{&table, &table};
  // Every enumerator value from zero up to kHexDecode is applied to the raw bytes. The outputs are
  // discarded; only a crash fails here.
  for (int c = 0; c <= static_cast<int>(tnl::Conversion::kHexDecode); ++c) {
    const std::string out = tnl::Convert(static_cast<tnl::Conversion>(c), text, tables);
    (void)out;
  }
  // The hex round trip must hold for any bytes, not only for valid UTF-8.
  if (tnl::HexDecode(tnl::HexEncode(text)) != text) std::abort();
  if (tnl::IsValidUtf8(text)) {
    // Only these four conversions are required to keep valid UTF-8 valid.
    for (auto c : {tnl::Conversion::kHalfWidth, tnl::Conversion::kKanaKeys,
                   tnl::Conversion::kEscape, tnl::Conversion::kUpper}) {
      if (!tnl::IsValidUtf8(tnl::Convert(c, text, tables))) std::abort();
    }
  }
  return 0;
}
