// An analysis request of the document and what became of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/analyze_option.h"

namespace tnl {

// Above this many new addresses the caller is asked to confirm first.
inline constexpr uint64_t kConfirmAbove = 1'000'000;
// No request expands more than this many addresses.
inline constexpr uint64_t kMostAddresses = 100'000'000;
// What holding one address costs at most while it is collected, stored and listed, in bytes.
inline constexpr uint64_t kBytesPerAddress = 160;

inline constexpr char kTooManyUrlsMessage[] = "展開するURLが多すぎます";

struct AnalysisRequest {
  std::string text;
  TnlAnalyzeOption option;
  std::optional<std::string> extraValues;  // added after each innermost bracket
  bool confirmed = false;                  // the caller agreed to more than kConfirmAbove
};

enum class AnalysisStatus {
  kDone,               // the new URLs are in the store and the list
  kCancelled,          // CancelAnalysis came first: nothing changed
  kNeedsConfirmation,  // more than kConfirmAbove: ask, then send it again confirmed
  kTooMany,            // above kMostAddresses or the memory left: nothing changed
  kOutOfMemory,        // an allocation failed on the way
  kBusy,               // another request is running
};

struct AnalysisResult {
  AnalysisStatus status = AnalysisStatus::kDone;
  uint64_t count = 0;  // the addresses the text gives (UINT64_MAX beyond 64 bits)
  size_t added = 0;    // rows added to the URL list
};

struct AnalysisProgress {
  uint64_t produced = 0;  // addresses made so far
  uint64_t total = 0;     // the count, once known
};

}  // namespace tnl
