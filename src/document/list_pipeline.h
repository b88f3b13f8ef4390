// The one treatment of a new list, used by the document, full auto, `expand` and `export`:
// shuffle, then keep only URLs not seen before, then filter by extension.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/ext_filter.h"
#include "document/packed_texts.h"
#include "document/url_store.h"
#include "engine/output_sink.h"
#include "settings/dat_ext_filter.h"

namespace tnl {

// Collects the addresses of an analysis into one arena; null entries are left out.
class PackedTextsSink : public TnlOutputSink {
 public:
  explicit PackedTextsSink(PackedTexts& out) : out_(out) {}
  bool Put(std::string_view text) override {
    out_.Append(text);
    return true;
  }
  bool PutNull() override { return true; }

 private:
  PackedTexts& out_;
};

struct ListTreatment {
  bool shuffle = false;  // in the order of ShufflePermutation, from the process-wide generator
  bool unique = false;   // drop every URL seen before, as the URL store does
  std::optional<CDatExtFilter> filter;
  // How many distinct URLs to size the store for up front (a hint; 0: grow as they come). Far
  // cheaper than growing there: each doubling moves every entry once more.
  uint64_t expectedUnique = 0;
};

// Where the URLs that survive the treatment go, in order.
class ListPipelineOut {
 public:
  virtual ~ListPipelineOut() = default;
  // position: the URL's entry in the store's items when de-duplicating, else SIZE_MAX. Answers
  // whether to go on.
  virtual bool Accept(std::string_view url, size_t position) = 0;
};

// Hands the surviving URLs to an output sink.
class SinkPipelineOut : public ListPipelineOut {
 public:
  explicit SinkPipelineOut(TnlOutputSink& sink) : sink_(sink) {}
  bool Accept(std::string_view url, size_t) override { return sink_.Put(url); }

 private:
  TnlOutputSink& sink_;
};

// Takes the addresses of an analysis (as a sink) and passes on those that survive. Without
// shuffling or Hold they stream through; otherwise they are held in one arena until Drain or
// Finish. With a caller's store (the document's), URLs are de-duplicated against it and the new
// ones go into it; without one, `unique` uses a store of the pipeline's own.
class ListPipeline : public TnlOutputSink {
 public:
  ListPipeline(const ListTreatment& treatment, ListPipelineOut& out, TnlUrlStore* store = nullptr);
  ~ListPipeline() override;
  ListPipeline(const ListPipeline&) = delete;
  ListPipeline& operator=(const ListPipeline&) = delete;

  // False once out asked to stop.
  bool Put(std::string_view text) override;
  bool PutNull() override { return !stopped_; }

  // Holds every URL until Drain, also without shuffling: one thread can collect while the
  // store belongs to another.
  void Hold() { hold_ = true; }
  size_t HeldCount() const { return held_.Count(); }
  // Fixes the order in which the held URLs go on (draws the shuffle). Drain does it when it was
  // not done, but the caller may want the work done on its own thread.
  void PrepareDrain();
  // Passes on up to `most` held URLs and settles them in the store, so that nothing is left
  // half-inserted between two calls. Answers whether held URLs are left.
  bool Drain(size_t most);
  // Passes on the URLs waiting in a de-duplication batch (not those held for a shuffle): a
  // stream that waits for more input shows what it has.
  void Settle() { FlushBatch(); }
  // Passes on everything still held or staged. Must follow the last Put.
  void Finish();
  bool Stopped() const { return stopped_; }

 private:
  // De-duplicates (staged in the store by batches) and filters.
  void Route(std::string_view url);
  void Forward(std::string_view url, size_t position);
  // Inserts the staged URLs and forwards the new ones.
  void FlushBatch();

  static constexpr size_t kBatch = 256;

  bool shuffle_;
  bool unique_;
  bool hold_ = false;
  std::optional<ExtensionMatcher> matcher_;
  ListPipelineOut& out_;
  TnlUrlStore ownStore_;
  TnlUrlStore* store_;
  PackedTexts held_;
  std::vector<size_t> order_;  // the draining order of held_, once prepared
  bool prepared_ = false;
  size_t drained_ = 0;
  bool stopped_ = false;
};

}  // namespace tnl
