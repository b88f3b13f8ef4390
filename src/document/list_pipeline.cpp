/*
 * Passes each address through an optional hold and shuffle, then de-duplication against a URL
 * store, then the extension filter, and hands the survivors to a ListPipelineOut. Held URLs wait
 * in held_ until Drain routes them. Route stages URLs and inserts them kBatch at a time,
 * forwarding only the new ones.
 */
#include "document/list_pipeline.h"

#include "document/shuffle.h"

namespace tnl {

ListPipeline::ListPipeline(const ListTreatment& treatment, ListPipelineOut& out,
                           TnlUrlStore* store)
    : shuffle_(treatment.shuffle),
      unique_(treatment.unique || store != nullptr),
      out_(out),
      store_(store ? store : &ownStore_) {
  if (treatment.filter) matcher_.emplace(*treatment.filter);
  // A hint past this (8 Mi URLs, a 128 MiB index) is not trusted up front: the run may well be
  // cut short long before.
  constexpr uint64_t kMostExpected = uint64_t{1} << 23;
  if (unique_ && treatment.expectedUnique) {
    store_->Reserve(static_cast<size_t>(
        treatment.expectedUnique < kMostExpected ? treatment.expectedUnique : kMostExpected));
  }
}

ListPipeline::~ListPipeline() = default;

void ListPipeline::Forward(std::string_view url, size_t position) {
  // Filtering comes after insertion, so a URL the filter rejects still enters the store.
  if (!stopped_ && (!matcher_ || matcher_->Passes(url)) && !out_.Accept(url, position)) {
    stopped_ = true;
  }
}

bool ListPipeline::Put(std::string_view text) {
  if (shuffle_ || hold_) {
    held_.Append(text);
  } else {
    Route(text);
  }
  return !stopped_;
}

void ListPipeline::Route(std::string_view url) {
  if (!unique_) {
    Forward(url, SIZE_MAX);
    return;
  }
  if (store_->IsRunRepeat(url)) return;
  store_->Stage(url);
  if (store_->StagedCount() == kBatch) FlushBatch();
}

void ListPipeline::FlushBatch() {
  if (!unique_ || store_->StagedCount() == 0) return;
  bool added[kBatch];
  const size_t n = store_->StagedCount();
  const size_t before = store_->Items().Count();
  store_->InsertStaged(added);
  // The new items are taken to follow the old count in staging order, so position steps through
  // them one by one.
  size_t position = before;
  for (size_t i = 0; i < n; ++i) {
    if (added[i]) {
      Forward(store_->Items().At(position), position);
      ++position;
    }
  }
}

void ListPipeline::PrepareDrain() {
  if (prepared_) return;
  prepared_ = true;
  if (shuffle_) order_ = ShufflePermutation(held_.Count());
}

bool ListPipeline::Drain(size_t most) {
  PrepareDrain();
  const size_t count = held_.Count();
  while (most > 0 && drained_ < count && !stopped_) {
    Route(held_.At(shuffle_ ? order_[drained_] : drained_));
    ++drained_;
    --most;
  }
  FlushBatch();
  // After a stop the rest is skipped, so that the held texts are released below.
  if (stopped_) drained_ = count;
  if (drained_ < count) return true;
  held_.Clear();
  std::vector<size_t>().swap(order_);
  prepared_ = false;
  drained_ = 0;
  return false;
}

void ListPipeline::Finish() {
  while (Drain(SIZE_MAX)) {
  }
}

}  // namespace tnl
