#include "document/list_sink.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tnl {
namespace {

class Recorder : public TnlOutputSink {
 public:
  bool Put(std::string_view text) override {
    texts.emplace_back(text);
    return true;
  }
  std::vector<std::string> texts;
};

// Runs texts through a de-duplicating sink sized for `expected` URLs.
std::vector<std::string> Unique(const std::vector<std::string>& texts, uint64_t expected) {
  ListTreatment treatment;
  treatment.unique = true;
  treatment.expectedUnique = expected;
  Recorder out;
  ListTreatmentSink sink(treatment, out);
  for (const std::string& t : texts) sink.Put(t);
  sink.Finish();
  return out.texts;
}

TEST(ListTreatmentSink, SizeHintNeverChangesTheResult) {
  // More than one batch, every URL three times, some far apart.
  std::vector<std::string> texts, distinct;
  for (int i = 0; i < 1000; ++i) distinct.push_back("http://h/" + std::to_string(i * 37 % 1000));
  for (int round = 0; round < 3; ++round)
    texts.insert(texts.end(), distinct.begin(), distinct.end());
  // No hint, one too small, about right, far too large (not taken at its word).
  for (uint64_t expected : {uint64_t{0}, uint64_t{1}, uint64_t{1000}, UINT64_MAX}) {
    EXPECT_EQ(Unique(texts, expected), distinct) << expected;
  }
}

}  // namespace
}  // namespace tnl
