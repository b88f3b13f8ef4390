// Where the engine writes the addresses it produces.
#pragma once

#include <string_view>

namespace tnl {

// The expander appends each finished address through a sink, so a caller can collect the
// results (TnlStringArray) or stream them without holding them (the command-line program).
class TnlOutputSink {
 public:
  virtual ~TnlOutputSink() = default;
  // One result. `null` entries exist only in split mode, where a missing part is a null entry.
  // Answers whether to go on: false stops the analysis at once (a cancelled request, a closed
  // output), and nothing more is produced.
  virtual bool Put(std::string_view text) = 0;
  virtual bool PutNull() { return Put({}); }
};

}  // namespace tnl
