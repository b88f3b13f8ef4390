/*
 * Tests two of the document's list rules on their own. The extension filter is built by
 * CDatExtFilter::Set and judged by ExtensionMatcher::Passes over a table of cases.
 * ShufflePermutation is run after SeedRandom fixes the generator, so its order can be checked
 * exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/ext_filter.h"
#include "document/shuffle.h"
#include "platform/random.h"

namespace tnl {
namespace {

// One row of the table: the filter's ';'-separated entries, whether they exclude rather than
// include, the URL, and whether it should pass.
struct FilterCase {
  const char* extensions;
  bool exclude;
  const char* url;
  bool passes;
};

class ExtensionFilter : public testing::TestWithParam<FilterCase> {};

TEST_P(ExtensionFilter, Passes) {
  const FilterCase& c = GetParam();
  CDatExtFilter filter;
  // The second argument to Set is the exclude flag, so one table covers both kinds of filter.
  filter.Set(c.extensions, c.exclude);
  EXPECT_EQ(ExtensionMatcher(filter).Passes(c.url), c.passes)
      << (c.exclude ? "exclude " : "include ") << c.extensions << " / " << c.url;
}

// Each row runs as its own test, and the failure message names the mode, entries and URL.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtensionFilter,
    testing::Values(FilterCase{"jpg", false, "http://server1/1.jpg", true},
                    FilterCase{"jpg", false, "http://server1/2.gif", false},
                    FilterCase{"htm;html", true, "http://server1/x.jpg", true},
                    FilterCase{"htm;html", true, "http://server1/index.html", false},
                    // No extension: passes no filter, include or exclude.
                    FilterCase{"htm;html", true, "http://server1/dir/", false},
                    FilterCase{"htm;html", true, "http://server1/old.dir/file", false},
                    FilterCase{"jpg", false, "http://server1/old.jpg/file", false},
                    FilterCase{"htm", true, "nodot", false},
                    // Entries with a leading dot; the compare is case-sensitive.
                    FilterCase{".jpg", false, "http://server1/x.jpg", true},
                    FilterCase{"gif;.jpg", false, "http://server1/x.jpg", true},
                    FilterCase{".jpg", false, "http://server1/x.JPG", false},
                    FilterCase{"jpg", false, "http://server1/x.JPG", false},
                    // Whole entries only.
                    FilterCase{"jpeg", false, "http://server1/x.peg", false},
                    FilterCase{"xjpg;jpgx", false, "http://server1/x.jpg", false},
                    FilterCase{"zip;lzh;cab;rar", false, "http://server1/a.b.rar", true},
                    // A query string stays part of the extension.
                    FilterCase{"cgi", false, "http://server1/a.cgi?x=1", false},
                    FilterCase{"cgi", true, "http://server1/a.cgi?x=1", true},
                    // No '/' at all: the last '.' decides.
                    FilterCase{"com", false, "www.example.com", true}));

TEST(Shuffle, SwapsWithPartnersFromTheWholeRange) {
  // With seed 1 the generator draws 41, 18467, 6334, 26500, 19169: partners 1, 2, 4, 0, 4.
  SeedRandom(1);
  // Each partner is the draw modulo 5, and positions are swapped in order from 0: [0,1,2,3,4],
  // then 0↔1 gives [1,0,2,3,4], 1↔2 gives [1,2,0,3,4], 2↔4 gives [1,2,4,3,0], 3↔0 gives
  // [3,2,4,1,0], and 4↔4 changes nothing.
  EXPECT_EQ(ShufflePermutation(5), (std::vector<size_t>{3, 2, 4, 1, 0}));
}

TEST(Shuffle, IsAPermutation) {
  SeedRandom(99);
  // A long run makes a repeated or out-of-range index likely to show, if the partner choice could
  // produce one.
  std::vector<size_t> p = ShufflePermutation(100000);
  std::vector<bool> seen(p.size());
  for (size_t i : p) {
    ASSERT_LT(i, p.size());
    ASSERT_FALSE(seen[i]);
    seen[i] = true;
  }
  // A length of zero gives an empty permutation rather than failing.
  EXPECT_TRUE(ShufflePermutation(0).empty());
}

}  // namespace
}  // namespace tnl
