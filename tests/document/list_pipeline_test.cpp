#include "document/list_pipeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "document/shuffle.h"
#include "platform/random.h"

namespace tnl {
namespace {

struct Recorder : ListPipelineOut {
  bool Accept(std::string_view url, size_t position) override {
    texts.emplace_back(url);
    positions.push_back(position);
    return texts.size() < most;
  }
  std::vector<std::string> texts;
  std::vector<size_t> positions;
  size_t most = SIZE_MAX;
};

// Runs texts through a pipeline, draining `slice` at a time (0: Finish at once).
std::vector<std::string> Treat(const ListTreatment& treatment, bool hold,
                             const std::vector<std::string>& texts, size_t slice) {
  Recorder out;
  ListPipeline pipeline(treatment, out);
  if (hold) pipeline.Hold();
  for (const std::string& t : texts) pipeline.Put(t);
  if (slice) {
    while (pipeline.Drain(slice)) {
    }
  }
  pipeline.Finish();
  return out.texts;
}

ListTreatment Treatment(bool shuffle, bool unique, const char* filter) {
  ListTreatment t;
  t.shuffle = shuffle;
  t.unique = unique;
  if (filter) t.filter.emplace().Set(filter, 0);
  return t;
}

// Shuffle first, then keep the first of each URL, then filter: the order of the document.
TEST(ListPipeline, TreatmentsInOrderWhateverTheDrainSteps) {
  const std::vector<std::string> input = {"http://h/a.jpg", "http://h/b.png", "http://h/a.jpg",
                                          "http://h/c.jpg", "http://h/b.png", "http://h/d.gif"};
  SeedRandom(7);
  const std::vector<size_t> p = ShufflePermutation(input.size());
  std::vector<std::string> shuffled, shuffledUnique;
  for (size_t i : p) shuffled.push_back(input[i]);
  for (const std::string& s : shuffled) {
    if (std::find(shuffledUnique.begin(), shuffledUnique.end(), s) == shuffledUnique.end())
      shuffledUnique.push_back(s);
  }
  const struct {
    ListTreatment treatment;
    bool hold;
    std::vector<std::string> expected;
  } kCases[] = {
      {Treatment(false, false, nullptr), false, input},
      {Treatment(false, false, nullptr), true, input},
      {Treatment(false, true, nullptr),
       false,
       {"http://h/a.jpg", "http://h/b.png", "http://h/c.jpg", "http://h/d.gif"}},
      {Treatment(false, true, "jpg"), true, {"http://h/a.jpg", "http://h/c.jpg"}},
      {Treatment(false, false, "jpg;gif"),
       false,
       {"http://h/a.jpg", "http://h/a.jpg", "http://h/c.jpg", "http://h/d.gif"}},
      {Treatment(true, false, nullptr), false, shuffled},
      {Treatment(true, true, nullptr), false, shuffledUnique},
  };
  for (size_t c = 0; c < std::size(kCases); ++c) {
    for (size_t slice : {size_t{0}, size_t{1}, size_t{4}}) {
      SeedRandom(7);
      EXPECT_EQ(Treat(kCases[c].treatment, kCases[c].hold, input, slice), kCases[c].expected)
          << "case " << c << ", slice " << slice;
    }
  }
}

// Held URLs wait for Drain; each Drain settles what it passed on in the store.
TEST(ListPipeline, HoldsUntilDrainedIntoTheCallersStore) {
  TnlUrlStore store;
  store.Add([] {
    TnlStringArray a;
    a.Add("http://h/old");
    return a;
  }());
  Recorder out;
  ListPipeline pipeline(Treatment(false, false, nullptr), out, &store);
  pipeline.Hold();
  for (const char* u : {"http://h/x", "http://h/old", "http://h/y", "http://h/x", "http://h/z"})
    pipeline.Put(u);
  EXPECT_EQ(pipeline.HeldCount(), 5u);
  EXPECT_TRUE(out.texts.empty());
  EXPECT_EQ(store.CountLive(), 1u);
  EXPECT_TRUE(pipeline.Drain(2));
  EXPECT_EQ(out.texts, (std::vector<std::string>{"http://h/x"}));
  EXPECT_EQ(store.CountLive(), 2u);
  EXPECT_FALSE(pipeline.Drain(10));
  EXPECT_EQ(out.texts, (std::vector<std::string>{"http://h/x", "http://h/y", "http://h/z"}));
  // The positions are the URLs' entries in the store.
  for (size_t i = 0; i < out.texts.size(); ++i) {
    EXPECT_EQ(store.Items().At(out.positions[i]), out.texts[i]);
  }
  EXPECT_EQ(pipeline.HeldCount(), 0u);
}

// Once the receiver says stop, nothing more is passed on and Put says so.
TEST(ListPipeline, StopsWhenTheReceiverSaysSo) {
  for (bool shuffle : {false, true}) {
    Recorder out;
    out.most = 3;
    ListPipeline pipeline(Treatment(shuffle, true, nullptr), out);
    bool goOn = true;
    for (int i = 0; i < 2000 && goOn; ++i) goOn = pipeline.Put("http://h/" + std::to_string(i));
    pipeline.Finish();
    EXPECT_EQ(out.texts.size(), 3u) << shuffle;
    EXPECT_TRUE(pipeline.Stopped()) << shuffle;
    EXPECT_FALSE(pipeline.Put("http://h/more")) << shuffle;
  }
}

TEST(ListPipeline, SizeHintNeverChangesTheResult) {
  // More than one batch, every URL three times, some far apart.
  std::vector<std::string> texts, distinct;
  for (int i = 0; i < 1000; ++i) distinct.push_back("http://h/" + std::to_string(i * 37 % 1000));
  for (int round = 0; round < 3; ++round)
    texts.insert(texts.end(), distinct.begin(), distinct.end());
  // No hint, one too small, about right, far too large (not taken at its word).
  for (uint64_t expected : {uint64_t{0}, uint64_t{1}, uint64_t{1000}, UINT64_MAX}) {
    ListTreatment treatment;
    treatment.unique = true;
    treatment.expectedUnique = expected;
    EXPECT_EQ(Treat(treatment, false, texts, 0), distinct) << expected;
  }
}

}  // namespace
}  // namespace tnl
