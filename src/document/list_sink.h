// The document's treatment of a new list (shuffle, keep only URLs not seen before, filter by
// extension) as an output sink, for streams too long to hold as a list.
#pragma once

#include <cstddef>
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

// Takes the addresses of an analysis and passes on to `out`, in order, those that survive the
// treatment: shuffled first, then de-duplicated, then filtered, as the document stores and
// shows a new list. Without shuffling the addresses stream through; with it they are held (in
// one arena) until Finish. Finish must be called after the last Put.
class ListTreatmentSink : public TnlOutputSink {
 public:
  ListTreatmentSink(const ListTreatment& treatment, TnlOutputSink& out);
  ~ListTreatmentSink() override;

  // False once out asked to stop.
  bool Put(std::string_view text) override;
  bool PutNull() override { return !stopped_; }
  // Passes on what is still held (unless out asked to stop).
  void Finish();

 private:
  // De-duplicates (staged in the store by batches) and filters.
  void Route(std::string_view url);
  void Forward(std::string_view url);
  // Inserts the staged URLs and forwards the new ones.
  void FlushBatch();

  static constexpr size_t kBatch = 256;

  bool shuffle_;
  bool unique_;
  std::optional<ExtensionMatcher> matcher_;
  TnlOutputSink& out_;
  TnlUrlStore seen_;
  PackedTexts held_;  // everything, until Finish shuffles it
  bool stopped_ = false;
};

}  // namespace tnl
