#include "document/url_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

namespace tnl {
namespace {

TnlStringArray List(std::initializer_list<const char*> texts) {
  TnlStringArray list;
  for (const char* t : texts) t ? list.Add(t) : list.AddNull();
  return list;
}

std::vector<std::string> LastAdded(const TnlUrlStore& store) {
  std::vector<std::string> out;
  for (size_t i : store.LastAdded()) out.emplace_back(store.Items().At(i));
  return out;
}

// Items as texts, a null entry as "(null)".
std::vector<std::string> Items(const TnlUrlStore& store) {
  std::vector<std::string> out;
  for (size_t i = 0; i < store.Items().Count(); ++i) {
    out.emplace_back(store.Items().IsRemoved(i) ? "(null)" : store.Items().At(i));
  }
  return out;
}

using V = std::vector<std::string>;

TEST(UrlStore, AddKeepsOrderAndDropsEveryDuplicate) {
  TnlUrlStore store;
  store.Add(List({"http://a/1", "http://a/2", "http://a/1", nullptr, "http://A/1"}));
  EXPECT_EQ(LastAdded(store), (V{"http://a/1", "http://a/2", "http://A/1"}));

  store.Add(List({"http://a/2", "http://a/3", "http://a/1"}));
  EXPECT_EQ(LastAdded(store), (V{"http://a/3"}));
  EXPECT_EQ(Items(store), (V{"http://a/1", "http://a/2", "http://A/1", "http://a/3"}));
  EXPECT_EQ(store.CountLive(), 4u);

  // The same list again adds nothing.
  store.Add(List({"http://a/2", "http://a/3", "http://a/1"}));
  EXPECT_TRUE(store.LastAdded().empty());
  EXPECT_EQ(store.Items().Count(), 4u);
}

TEST(UrlStore, AddInGivenOrder) {
  TnlUrlStore store;
  store.Add(List({"a", "b", "c", "b"}), {3, 0, 2, 1});
  EXPECT_EQ(LastAdded(store), (V{"b", "a", "c"}));
}

TEST(UrlStore, RemoveLeavesNullEntryAndForgetsTheUrl) {
  TnlUrlStore store;
  store.Add(List({"u1", "u2", "u3"}));
  EXPECT_TRUE(store.Remove("u2"));
  EXPECT_FALSE(store.Remove("u2"));
  EXPECT_FALSE(store.Remove("u4"));
  EXPECT_EQ(Items(store), (V{"u1", "(null)", "u3"}));
  EXPECT_EQ(store.CountLive(), 2u);
  EXPECT_FALSE(store.Contains("u2"));

  // Added again, it gets a new position; the others keep theirs.
  store.Add(List({"u2", "u3"}));
  EXPECT_EQ(LastAdded(store), (V{"u2"}));
  EXPECT_EQ(Items(store), (V{"u1", "(null)", "u3", "u2"}));
}

TEST(UrlStore, ClearEmptiesEverything) {
  TnlUrlStore store;
  store.Add(List({"x", "y"}));
  store.Clear();
  EXPECT_EQ(store.Items().Count(), 0u);
  EXPECT_TRUE(store.LastAdded().empty());
  EXPECT_EQ(store.CountLive(), 0u);
  EXPECT_FALSE(store.Contains("x"));
  store.Add(List({"y", "x"}));
  EXPECT_EQ(Items(store), (V{"y", "x"}));
}

TEST(UrlStore, EmptyTextIsAUrlLikeAnyOther) {
  TnlUrlStore store;
  EXPECT_TRUE(store.Insert(""));
  EXPECT_FALSE(store.Insert(""));
  EXPECT_TRUE(store.Remove(""));
  EXPECT_EQ(store.CountLive(), 0u);
}

// Random adds and removes over a small set of URLs, against a reference set. Each removed URL
// that comes back takes a new position, so the index is rebuilt for wider positions as well as
// for more slots; the limit of the four-byte slots is lowered to reach the eight-byte ones from
// the start and part way.
class UrlStoreAgainstReference : public testing::TestWithParam<int> {};

TEST_P(UrlStoreAgainstReference, AgreesOnEveryOperation) {
  TnlUrlStore store(GetParam());
  std::unordered_set<std::string> reference;
  std::mt19937 random(7);
  for (int step = 0; step < 60000; ++step) {
    std::string url = "http://h/" + std::to_string(random() % 3000);
    const unsigned op = random() % 16;
    if (op < 5) {
      ASSERT_EQ(store.Remove(url), reference.erase(url) == 1) << url;
    } else if (op == 5) {
      ASSERT_EQ(store.Contains(url), reference.count(url) == 1) << url;
    } else if (op == 6) {
      // A batch of staged URLs, duplicates of each other and of held ones among them.
      std::vector<std::string> urls;
      for (int k = 0; k < 40; ++k) urls.push_back("http://h/" + std::to_string(random() % 3000));
      for (const std::string& u : urls) store.Stage(u);
      std::unique_ptr<bool[]> added(new bool[urls.size()]);
      store.InsertStaged(added.get());
      for (size_t k = 0; k < urls.size(); ++k) {
        ASSERT_EQ(added[k], reference.insert(urls[k]).second) << urls[k];
      }
    } else if (op == 7) {
      // A run of mostly consecutive URLs (now and then one comes twice, or a few are skipped),
      // as a sink routes them: a run repeat is skipped, the rest is staged. Earlier runs put
      // many of them at consecutive positions, so repeats are found.
      const unsigned first = random() % 3000;
      std::vector<std::string> urls;
      for (unsigned k = 0; k < 40; ++k) {
        const std::string u =
            "http://h/" + std::to_string((first + k / (random() % 4 ? 1 : 2)) % 3000);
        if (store.IsRunRepeat(u)) {
          ASSERT_TRUE(reference.count(u) || std::count(urls.begin(), urls.end(), u)) << u;
        } else {
          store.Stage(u);
          urls.push_back(u);
        }
      }
      std::unique_ptr<bool[]> added(new bool[urls.size()]);
      store.InsertStaged(added.get());
      for (size_t k = 0; k < urls.size(); ++k) {
        ASSERT_EQ(added[k], reference.insert(urls[k]).second) << urls[k];
      }
    } else {
      ASSERT_EQ(store.Insert(url), reference.insert(url).second) << url;
    }
  }
  EXPECT_EQ(store.CountLive(), reference.size());
  size_t live = 0;
  for (size_t i = 0; i < store.Items().Count(); ++i) {
    if (store.Items().IsRemoved(i)) continue;
    ++live;
    EXPECT_TRUE(reference.count(std::string(store.Items().At(i))));
  }
  EXPECT_EQ(live, reference.size());
  for (const std::string& url : reference) EXPECT_TRUE(store.Contains(url));
}

INSTANTIATE_TEST_SUITE_P(SlotWidths, UrlStoreAgainstReference,
                         testing::Values(26,  // four-byte slots throughout
                                         13,  // eight-byte slots once positions pass 2^13
                                         3),  // eight-byte slots from the start
                         [](const auto& info) {
                           return "NarrowPositionBits" + std::to_string(info.param);
                         });

TEST(UrlStore, InsertBatchMatchesSingleInserts) {
  std::vector<std::string> urls;
  for (int i = 0; i < 500; ++i) urls.push_back("http://h/" + std::to_string(i * 7 % 130));
  std::vector<std::string_view> views(urls.begin(), urls.end());
  TnlUrlStore batched, single;
  std::unique_ptr<bool[]> added(new bool[views.size()]);
  batched.InsertBatch(views.data(), views.size(), added.get());
  for (size_t i = 0; i < views.size(); ++i) {
    ASSERT_EQ(added[i], single.Insert(views[i])) << i;
  }
  EXPECT_EQ(Items(batched), Items(single));
}

TEST(UrlStore, StagedUrlsAreKeptOnceEachInOrder) {
  // Duplicates of held URLs, of URLs staged just before and runs of new ones, so kept URLs move
  // down past dropped ones and a batch ends on a drop.
  TnlUrlStore staged, single;
  for (const char* url : {"http://h/a", "http://h/b"}) {
    staged.Insert(url);
    single.Insert(url);
  }
  const std::vector<std::string> urls = {
      "http://h/b", "http://h/c", "http://h/c", "http://h/long/" + std::string(300, 'x'),
      "http://h/d", "http://h/a", "",           "",
      "http://h/e", "http://h/e"};
  for (const std::string& url : urls) staged.Stage(url);
  EXPECT_EQ(staged.StagedCount(), urls.size());
  std::unique_ptr<bool[]> added(new bool[urls.size()]);
  staged.InsertStaged(added.get());
  for (size_t i = 0; i < urls.size(); ++i) EXPECT_EQ(added[i], single.Insert(urls[i])) << i;
  EXPECT_EQ(staged.StagedCount(), 0u);
  EXPECT_EQ(Items(staged), Items(single));
  // The arena holds no leftover of the dropped copies: later texts follow on directly.
  EXPECT_EQ(staged.Items().ByteCount(), single.Items().ByteCount());
  EXPECT_TRUE(staged.Insert("http://h/f"));
  EXPECT_EQ(staged.Items().At(staged.Items().Count() - 1), "http://h/f");
}

TEST(UrlStore, RunRepeatsAreHeldUrlsOnly) {
  TnlUrlStore store;
  EXPECT_FALSE(store.IsRunRepeat("http://h/a"));  // nothing inserted yet
  for (const char* url : {"http://h/a", "http://h/b", "http://h/c", "http://h/d"}) {
    store.Insert(url);
  }
  // The list again: after the first lookup, each URL follows the one before.
  EXPECT_FALSE(store.Insert("http://h/a"));
  EXPECT_TRUE(store.IsRunRepeat("http://h/b"));
  EXPECT_TRUE(store.IsRunRepeat("http://h/b"));   // the same one twice in a row
  EXPECT_FALSE(store.IsRunRepeat("http://h/d"));  // held, but not next: the index tells
  EXPECT_TRUE(store.IsRunRepeat("http://h/c"));
  // A removed URL is new again although it follows the run.
  store.Remove("http://h/b");
  EXPECT_FALSE(store.Insert("http://h/a"));
  EXPECT_FALSE(store.IsRunRepeat("http://h/b"));
  EXPECT_TRUE(store.Insert("http://h/b"));
  // A staged URL given again straight after is a repeat, anything else is not.
  store.Stage("http://h/e");
  EXPECT_TRUE(store.IsRunRepeat("http://h/e"));
  EXPECT_FALSE(store.IsRunRepeat("http://h/c"));
  bool added;
  store.InsertStaged(&added);
  EXPECT_TRUE(added);
  store.Clear();
  EXPECT_FALSE(store.IsRunRepeat("http://h/a"));
  EXPECT_TRUE(store.Insert("http://h/a"));
}

TEST(UrlStore, ReservedIndexKeepsEveryUrl) {
  // Sized up front, when empty and again part way (the room is on top of what it holds).
  TnlUrlStore reserved, grown;
  reserved.Reserve(700);
  for (int i = 0; i < 1500; ++i) {
    if (i == 600) reserved.Reserve(900);
    const std::string url = "http://h/" + std::to_string(i % 1000);
    ASSERT_EQ(reserved.Insert(url), grown.Insert(url)) << i;
  }
  EXPECT_EQ(Items(reserved), Items(grown));
  EXPECT_EQ(reserved.CountLive(), 1000u);
  for (int i = 0; i < 1000; ++i) EXPECT_TRUE(reserved.Contains("http://h/" + std::to_string(i)));
}

TEST(UrlStore, KeepsEveryUrlWhileItsIndexGrowsPastTheHugePageSize) {
  // 300,000 URLs: the index grows from a block from malloc into mappings of a few MB.
  TnlUrlStore store;
  auto url = [](int i) { return "http://h/" + std::to_string(i * 7919LL % 300000); };
  for (int i = 0; i < 300000; ++i) ASSERT_TRUE(store.Insert(url(i))) << i;
  for (int i = 0; i < 300000; ++i) ASSERT_FALSE(store.Insert(url(i))) << i;
  for (int i = 0; i < 300000; i += 3) ASSERT_TRUE(store.Remove(url(i))) << i;
  for (int i = 0; i < 300000; ++i) ASSERT_EQ(store.Contains(url(i)), i % 3 != 0) << i;
  EXPECT_EQ(store.CountLive(), 200000u);
}

TEST(PackedTexts, KeepsEveryTextWhileGrowingPastTheHugePageSize) {
  // 300,000 texts of 20 bytes: the arena grows from malloc into mappings and is moved several
  // times on the way.
  PackedTexts texts;
  for (int i = 0; i < 300000; ++i) texts.Append("http://h/" + std::to_string(1000000 + i) + ".x");
  ASSERT_EQ(texts.Count(), 300000u);
  EXPECT_GT(texts.ByteCount(), size_t{4} << 20);
  for (int i = 0; i < 300000; i += 997) {
    ASSERT_EQ(texts.At(i), "http://h/" + std::to_string(1000000 + i) + ".x");
  }
  texts.Reset();
  EXPECT_EQ(texts.Count(), 0u);
  texts.Append("again");
  EXPECT_EQ(texts.At(0), "again");
}

TEST(PackedTexts, OffsetsPastTheBitsKeptPerText) {
  // With 4 bits kept per end offset the high part steps up every 16 bytes; the 40-byte text
  // steps it up twice at once, and the empty texts sit on a step.
  PackedTexts texts(4);
  const std::vector<std::string> input = {
      "abc", "defghijklmnop", "", "q", std::string(40, 'x'), "", "rs", "tuvwxyz0123456789", "end"};
  for (const std::string& text : input) texts.Append(text);
  texts.MarkRemoved(4);
  ASSERT_EQ(texts.Count(), input.size());
  for (size_t i = 0; i < input.size(); ++i) {
    EXPECT_EQ(texts.At(i), input[i]) << i;
    EXPECT_EQ(texts.IsRemoved(i), i == 4) << i;
  }
  texts.Reset();
  texts.Append("again");
  EXPECT_EQ(texts.At(0), "again");
}

TEST(MemoryBlock, ZeroedBlocksOfEverySize) {
  for (size_t bytes : {size_t{0}, size_t{100}, size_t{3} << 20}) {
    MemoryBlock block = MemoryBlock::Zeroed(bytes);
    ASSERT_GE(block.Capacity(), bytes);
    const unsigned char* data = static_cast<const unsigned char*>(block.Data());
    EXPECT_EQ(std::count(data, data + bytes, 0), static_cast<long>(bytes));
  }
}

}  // namespace
}  // namespace tnl
