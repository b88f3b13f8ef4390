// Alias files of any content build a table, and lookups at every position stay inside the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/alias_table.h"
#include "engine/text_codec.h"
#include "engine/tokenizer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text =
      tnl::DecodeFileText(std::string(reinterpret_cast<const char*>(data), size));
  tnl::TnlTokenizer lines("\r\n", /*noQuotes=*/true);
  lines.Split(text);
  tnl::TnlAliasTable table;
  table.BuildFromLines(lines.Tokens());
  const std::string_view view = text;
  for (size_t pos = 0; pos < view.size(); ++pos) {
    for (bool slash : {false, true}) {
      size_t length = 0;
      const std::string* expansion = table.Lookup(view.substr(pos), length, slash);
      // An empty alias is never indexed, so a match always has a length.
      if ((expansion != nullptr) != (length != 0)) std::abort();
      if (length > view.size() - pos) std::abort();
    }
  }
  return 0;
}
