// TnlExpandMain: expands one parsed address (literal pieces and bracket ranges) into addresses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/output_sink.h"
#include "engine/range_values.h"
#include "engine/string_list.h"
#include "engine/tokenizer.h"
#include "engine/url_buffer.h"

namespace tnl {

// Status codes of one expansion. They stay inside the engine.
inline constexpr int TNL_EXPAND_SUCCESS = 0x00;
inline constexpr int TNL_EXPAND_TOO_MANY_RANGEPART = 0x10;  // > 3 brackets, or too few pieces
inline constexpr int TNL_EXPAND_TOO_FEW_RANGEPART = 0x11;   // more pieces than brackets + 1
inline constexpr int TNL_EXPAND_NORANGECHAR = 0xF0;         // ranges but no '-' or '&'
inline constexpr int TNL_EXPAND_NOTHING = 0xFF;             // bare scheme, or nothing varies

// A running total of results, saturating at 2^64 - 1 and remembering that it did.
struct TnlResultCount {
  uint64_t total = 0;
  uint64_t largest = 0;  // the most results of any one address
  bool overflow = false;
  void Add(std::optional<uint64_t> n);
};

class TnlExpandMain {
 public:
  static constexpr size_t kMaxRanges = 3;

  // Forgets the address in hand: pieces, ranges, range character.
  void Reset();

  // The literal pieces of the address in text order, and two range-list entries (first value,
  // last value) per bracket.
  TnlStringList& TargetList() { return targets_; }
  TnlStringList& RangeList() { return ranges_; }
  void SetRangeChar(char ch) { rangeChar_ = ch; }
  char RangeChar() const { return rangeChar_; }

  void SetExtraValues(const TnlTokenizer* extras) { extras_ = extras; }
  void SetAutoRar(bool on) { autoRar_ = on; }
  void SetSplitMode(bool on) { splitMode_ = on; }
  void SetFirstNumber(uint32_t n) { firstNumber_ = n; }
  // While a counter is set, ExpandExecute adds the number of addresses it would produce to it
  // and produces nothing.
  void SetCounter(TnlResultCount* counter) { counter_ = counter; }

  // Expands the pieces in hand into out and empties the lists. base and pending are the parser's
  // two buffers: with exactly two pieces and no bracket they are the two samples whose common
  // and varying parts make the template. No empty address is ever produced.
  int ExpandExecute(TnlOutputSink& out, const TnlUrlBuffer& base, const TnlUrlBuffer& pending);

  // The number of addresses the brackets in hand expand to (after the range driver has made
  // their values), or nullopt beyond 64 bits.
  std::optional<uint64_t> CountRanges() const;

  // True once a sink asked to stop; every later ExpandExecute produces nothing until Resume.
  bool Stopped() const { return stopped_; }
  void Resume() { stopped_ = false; }

 private:
  int RunRanges(TnlOutputSink& out);
  int ExpandHelper(TnlOutputSink& out, std::string& buffer, size_t level);
  int ExpandHelper2(TnlOutputSink& out);
  void AddRarAddress(TnlOutputSink& out, std::string& buffer, size_t level);
  std::optional<uint64_t> CombinationsEndingWith(size_t k, std::string_view s) const;
  std::optional<uint64_t> Combinations(size_t k) const;
  void Deliver(TnlOutputSink& out, const std::string* text) {
    if (!(text ? out.Put(*text) : out.PutNull())) stopped_ = true;
  }
  void Emit(TnlOutputSink& out, std::string_view address) {
    if (!address.empty() && !out.Put(address)) stopped_ = true;
  }

  TnlStringList targets_;
  TnlStringList ranges_;
  // During expansion: the literal pieces (pieces_[0] before the first bracket, pieces_[i + 1]
  // after bracket i) and the values of each bracket.
  std::vector<std::string> pieces_;
  std::vector<TnlRangeValues> values_;
  std::optional<std::string> innerFirst_;  // first value of the innermost bracket
  char rangeChar_ = 0;
  const TnlTokenizer* extras_ = nullptr;
  bool autoRar_ = false;
  bool splitMode_ = false;
  uint32_t firstNumber_ = 1;
  TnlResultCount* counter_ = nullptr;
  bool stopped_ = false;
};

}  // namespace tnl
