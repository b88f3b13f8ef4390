// Reads arbitrary bytes back as a list file. The first byte picks the file's extension (plain
// text or one of the managers' formats), the rest is its content. Besides crashes it checks that
// ReadList reads every non-empty file and appends exactly the addresses the analyzer counts for
// the text it is given, none of them empty.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "adapters/dwn_base.h"
#include "adapters/list_file_reader.h"
#include "engine/analyzer.h"
#include "engine/text_codec.h"
#include "support/fake_system.h"

namespace {

// Expanding a range of millions is the analyzer's business, not this target's: such inputs are
// skipped so that a run stays fast.
constexpr uint64_t kMaxAddresses = 20000;

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const char* const kExtensions[] = {".txt", ".iri", ".wrg", ".grx", ".irv", ".SaList"};
  const char* extension = kExtensions[data[0] % 6];
  const std::string content(reinterpret_cast<const char*>(data + 1), size - 1);

  // The text ReadList will analyse.
  std::string text = tnl::DecodeFileText(content.substr(0, content.find('\0')));
  std::string path = std::string("/tmp/tarnel-read-list-fuzz.XXXXXX") + extension;
  std::optional<std::string> items = tnl::ListFileItems(path, text);
  tnl::TnlAnalyzeOption option;
  option.DisableAliases();
  tnl::TnlAnalyzer counter;
  counter.SetOption(&option);
  std::optional<uint64_t> expected = counter.CountResults(items ? *items : text);
  if (!expected || *expected > kMaxAddresses) return 0;

  int fd = mkstemps(path.data(), static_cast<int>(std::string(extension).size()));
  if (fd < 0) return 0;
  const bool written = WriteAll(fd, content.data(), content.size());
  close(fd);
  if (written) {
    tnl::FakeSystem fake;
    tnl::CDwnBase reader(fake.Services());
    tnl::TnlStringArray list;
    const bool read = reader.ReadList(path, list);
    if (read != !content.empty()) std::abort();
    if (list.Count() != *expected) std::abort();
    for (size_t i = 0; i < list.Count(); ++i) {
      if (list.TextAt(i).empty()) std::abort();
    }
  }
  unlink(path.c_str());
  return 0;
}
