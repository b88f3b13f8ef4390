// The most addresses --unique, --shuffle and export may keep: the core's limit on one analysis,
// and no more than the memory left holds. Past it the command stops with a clear error rather
// than run out of memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/output_sink.h"

namespace tnl::cli {

class KeepLimit : public TnlOutputSink {
 public:
  // Passes every address on to out; kept() tells how many are kept so far.
  KeepLimit(TnlOutputSink& out, std::function<uint64_t()> kept);
  bool Put(std::string_view text) override;
  bool PutNull() override { return !exceeded_; }
  // Empty while within the limit; else the message that says so, with the counts.
  const std::string& Error() const { return error_; }

 private:
  bool Check();

  TnlOutputSink& out_;
  std::function<uint64_t()> kept_;
  uint64_t limit_ = 0;
  size_t sinceCheck_ = 0;
  bool exceeded_ = false;
  std::string error_;
};

}  // namespace tnl::cli
