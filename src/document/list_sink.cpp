/*
 * A self-contained form of the same treatment that writes survivors to another output sink and
 * de-duplicates in a store of its own. Shuffled input waits in held_ until Finish draws one
 * permutation and routes it.
 */
#include "document/list_sink.h"

#include "document/shuffle.h"

namespace tnl {

ListTreatmentSink::ListTreatmentSink(const ListTreatment& treatment, TnlOutputSink& out)
    : shuffle_(treatment.shuffle), unique_(treatment.unique), out_(out) {
  if (treatment.filter) matcher_.emplace(*treatment.filter);
  // A hint past this (8 Mi URLs, a 128 MiB index) is not trusted up front: the run may well be
  // cut short long before.
  constexpr uint64_t kMostExpected = uint64_t{1} << 23;
  if (unique_ && treatment.expectedUnique) {
    seen_.Reserve(static_cast<size_t>(
        treatment.expectedUnique < kMostExpected ? treatment.expectedUnique : kMostExpected));
  }
}

ListTreatmentSink::~ListTreatmentSink() = default;

void ListTreatmentSink::Forward(std::string_view url) {
  if (!stopped_ && (!matcher_ || matcher_->Passes(url)) && !out_.Put(url)) stopped_ = true;
}

bool ListTreatmentSink::Put(std::string_view text) {
  if (shuffle_) {
    held_.Append(text);
  } else {
    Route(text);
  }
  return !stopped_;
}

void ListTreatmentSink::Route(std::string_view url) {
  if (!unique_) {
    Forward(url);
    return;
  }
  if (seen_.IsRunRepeat(url)) return;
  seen_.Stage(url);
  if (seen_.StagedCount() == kBatch) FlushBatch();
}

void ListTreatmentSink::FlushBatch() {
  // Staging flushes at kBatch, so added never needs more flags. With nothing staged, n is 0 and
  // nothing is forwarded.
  bool added[kBatch];
  const size_t n = seen_.StagedCount();
  const size_t before = seen_.Items().Count();
  seen_.InsertStaged(added);
  size_t position = before;
  for (size_t i = 0; i < n; ++i) {
    if (added[i]) Forward(seen_.Items().At(position++));
  }
}

void ListTreatmentSink::Finish() {
  if (shuffle_) {
    for (size_t i : ShufflePermutation(held_.Count())) {
      // After a stop the rest is not routed, but held_ is still freed and the staged URLs are
      // still inserted, with Forward ignoring them.
      if (stopped_) break;
      Route(held_.At(i));
    }
    held_.Clear();
  }
  // The last partial batch is inserted and forwarded here.
  if (unique_) FlushBatch();
}

}  // namespace tnl
