#include "cli/keep_limit.h"

#include <algorithm>

#include "document/analysis.h"
#include "platform/memory.h"

namespace tnl::cli {
namespace {

// What one kept address costs at most in the URL store (or the shuffle's arena), in bytes, with
// room for the moment a store grows and holds its old and its new block.
constexpr uint64_t kBytesPerKeptAddress = 128;
// How often the count and the memory left are looked at.
constexpr size_t kCheckEvery = 1 << 16;

uint64_t Limit() { return std::min(kMostAddresses, AvailableMemory() / kBytesPerKeptAddress); }

}  // namespace

KeepLimit::KeepLimit(TnlOutputSink& out, std::function<uint64_t()> kept)
    : out_(out), kept_(std::move(kept)), limit_(Limit()) {}

bool KeepLimit::Put(std::string_view text) {
  if (exceeded_) return false;
  if (++sinceCheck_ >= kCheckEvery && !Check()) return false;
  return out_.Put(text);
}

bool KeepLimit::Check() {
  sinceCheck_ = 0;
  const uint64_t kept = kept_();
  // The memory left shrinks as others take it too: look again as the count nears the limit.
  if (kept + kCheckEvery > limit_) limit_ = std::min(limit_, Limit());
  if (kept + kCheckEvery <= limit_) return true;
  exceeded_ = true;
  error_ = "too many addresses to keep: " + std::to_string(kept) + " kept, and at most " +
           std::to_string(limit_) + " fit (" +
           (limit_ < kMostAddresses ? "the memory left" : "the most one analysis gives") + ")";
  return false;
}

}  // namespace tnl::cli
