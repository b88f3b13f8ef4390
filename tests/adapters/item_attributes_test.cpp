#include "adapters/item_attributes.h"

#include <gtest/gtest.h>

#include "adapter_fixture.h"
#include "platform/random.h"

namespace tnl {
namespace {

using test::FixedTime;

CDatList<CDatExtension> Extensions(std::initializer_list<std::pair<const char*, const char*>> e) {
  CDatList<CDatExtension> list;
  for (const auto& [extensions, folder] : e) {
    CDatExtension entry;
    entry.extensions = extensions;
    entry.folder = folder;
    list.Add(entry);
  }
  return list;
}

TEST(SaveFolderFor, WorkedExamples) {
  const auto extensions = Extensions({{"jpg;gif", "/img"}});
  const std::string url = "http://server1/~user/pics/2004/a001.jpg";
  struct Case {
    std::string base, url;
    int method;
    std::string path;
  } cases[] = {
      {"/dl", url, 0, ""},
      {"/dl", url, 1, "/dl/a001.jpg"},
      {"/dl", url, 2, "/dl/041205/a001.jpg"},
      {"/dl", url, 3, "/img/a001.jpg"},
      {"/dl", url, 4, "/dl/server1/a001.jpg"},
      {"/dl", url, 5, "/dl/server1/~user/pics/2004/a001.jpg"},
      {"/dl", url, 6, "/dl/~user/a001.jpg"},
      {"/dl", url, 7, "/dl/2004/a001.jpg"},
      {"/dl", url, 8, "/dl/server1/~user/a001.jpg"},
      {"/dl", url, 9, "/dl/server1/2004/a001.jpg"},
      {"/dl", url, 10, ""},
      {"/dl", url, -1, ""},
      {"/dl", "http://server1/b.mp3", 3, "/dl/b.mp3"},
      {"/dl", "http://server1/b.jpg", 6, "/dl/b.jpg"},
      {"/dl", "http://server1/b.jpg", 7, "/dl/b.jpg"},
      {"/dl", "ftp://server2/pub/x/y.lzh", 5, "/dl/server2/pub/x/y.lzh"},
      {"/dl", "http://server1:8080/a/b.jpg", 4, "/dl/server1:8080/b.jpg"},
      // An empty base folder, a trailing separator and a doubled leading one.
      {"", url, 1, "/a001.jpg"},
      {"/dl/", url, 4, "/dl/server1/a001.jpg"},
      {"//nas/share", url, 1, "/nas/share/a001.jpg"},
      // A URL that ends in '/' names no file; one without a path takes the host as the name.
      {"/dl", "http://server1/dir/", 1, "/dl/"},
      {"/dl", "http://server1", 6, "/dl/server1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SaveFolderFor(c.base, c.url, c.method, extensions, FixedTime()), c.path)
        << c.url << " method " << c.method;
  }
}

TEST(SaveFolderFor, DirectoriesFromTheUrlStayBelowTheBaseFolder) {
  const CDatList<CDatExtension> none;
  struct Case {
    std::string url;
    int method;
    std::string path;
  } cases[] = {
      {"http://h/a/../../../etc/x.jpg", 5, "/dl/etc/x.jpg"},
      {"http://h/./a/./b.jpg", 5, "/dl/h/a/b.jpg"},
      {"http://../../x.jpg", 4, "/dl/x.jpg"},
      {"http://h/../x.jpg", 6, "/dl/x.jpg"},
      {"http://h/a/../x.jpg", 7, "/dl/x.jpg"},
      {"http://h/a/..", 1, "/dl/"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SaveFolderFor("/dl", c.url, c.method, none, FixedTime()), c.path) << c.url;
  }
  // A base folder ending in '/' and an empty piece of the URL make no empty folder level.
  for (int method : {1, 6, 7}) {
    EXPECT_EQ(SaveFolderFor("/dl/", "http://h/x.jpg", method, none, FixedTime()), "/dl/x.jpg")
        << method;
    EXPECT_EQ(SaveFolderFor("/dl//", "http://h/x.jpg", method, none, FixedTime()), "/dl/x.jpg")
        << method;
  }
}

TEST(FolderForExtension, MatchesWithOrWithoutDotFirstEntryWins) {
  const auto list = Extensions({{"zip;.LZH", "/arc"}, {".jpg;jpeg", "/img"}, {"jpg", "/other"}});
  struct Case {
    const char* extension;
    const char* folder;
  } cases[] = {{"zip", "/arc"},  {"LZH", "/arc"}, {"lzh", ""}, {"jpg", "/img"},
               {"jpeg", "/img"}, {"jp", ""},      {"mp3", ""}};
  for (const auto& c : cases) EXPECT_EQ(FolderForExtension(list, c.extension), c.folder);
}

TEST(RefererFor, ModesAndWorkedExamples) {
  const std::string url = "http://server1/~user/pics/2004/a001.jpg";
  struct Case {
    std::string url;
    int mode;
    std::string referer;
  } cases[] = {
      {url, 0, ""},
      {url, 1, "http://server1/index.html"},
      {url, 2, "http://server1/~user/index.html"},
      {url, 3, "http://server1/~user/pics/2004/index.html"},
      {url, 4, url},
      {url, 5, "http://user.example/ref"},
      {url, 6, ""},
      {"http://server1/%7Euser/a/b.jpg", 2, "http://server1/%7Euser/index.html"},
      {"http://server1/%7euser/a/b.jpg", 2, "http://server1/%7euser/index.html"},
      {"http://server1/~user", 2, "http://server1/~user/index.html"},
      {"http://server1/a/b/c.jpg", 2, "http://server1/a/b/index.html"},
      {"http://server1", 1, "index.html"},
      {"http://server1", 3, "index.html"},
      // A login never reaches the referer.
      {"http://u:p@server1/a/b.jpg", 4, "http://server1/a/b.jpg"},
      {"http://u:p@server1/a/b.jpg", 3, "http://server1/a/index.html"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RefererFor(c.url, c.mode, "http://user.example/ref"), c.referer)
        << c.url << " mode " << c.mode;
  }
}

TEST(SplitLogin, TakesUserAndPasswordOutOfTheAuthority) {
  struct Case {
    std::string url;
    bool found;
    std::string rest, user, password;
  } cases[] = {
      {"http://u:p@host/a.jpg", true, "http://host/a.jpg", "u", "p"},
      {"ftp://anon:mail@x.org@host/f", true, "ftp://x.org@host/f", "anon", "mail"},
      {"http://:p@host/", true, "http://host/", "", "p"},
      {"http://u:@host", true, "http://host", "u", ""},
      {"http://u@host/a", false, "http://u@host/a", "", ""},  // a user alone stays in the URL
      {"http://host/a:b@c", false, "http://host/a:b@c", "", ""},
      {"http://u:p:q@host/", false, "http://u:p:q@host/", "", ""},
      {"http://host:8080/", false, "http://host:8080/", "", ""},
      {"no scheme u:p@host", false, "no scheme u:p@host", "", ""},
  };
  for (const auto& c : cases) {
    std::string url = c.url, user = "-", password = "-";
    EXPECT_EQ(SplitLogin(url, user, password), c.found) << c.url;
    EXPECT_EQ(url, c.rest);
    EXPECT_EQ(user, c.found ? c.user : "-");
    EXPECT_EQ(password, c.found ? c.password : "-");
  }
}

TEST(StripProxyScheme, RemovesASchemeAndKeepsABareAddress) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"http://proxy:8080", "proxy:8080"},
               {"ftp://fp:21", "fp:21"},
               {"HTTP://p", "p"},
               {"proxy.example:8080", "proxy.example:8080"},
               {"hp", "hp"},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(StripProxyScheme(c.in), c.out);
}

TEST(ItemChoices, FixedAndRandomEntriesAndNoneWhereNoneCanBeHad) {
  CDatList<std::string> agents;
  CDatList<CDatProxy> proxies;
  for (const char* a : {"A0", "A1", "A2"}) agents.Add(a);
  for (const char* p : {"p0", "p1"}) proxies.Add(test::Proxy(p, "", ""));
  CDatDLSetting s;
  s.userAgent = "Own";

  EXPECT_EQ(UserAgentFor(s, agents), "Own");
  EXPECT_EQ(ChooseProxy(proxies, false, 1)->server, "p1");
  // Positions outside the list and random choices from empty lists are never attempted.
  EXPECT_EQ(ChooseProxy(proxies, false, 2), nullptr);
  EXPECT_EQ(ChooseProxy(proxies, false, -1), nullptr);
  EXPECT_EQ(ChooseProxy({}, true, 0), nullptr);
  s.randomUserAgent = 1;
  EXPECT_EQ(UserAgentFor(s, {}), std::nullopt);

  // A random choice is the entry at a fresh value of the process-wide generator mod the length.
  SeedRandom(42);
  const int r1 = Random(), r2 = Random();
  SeedRandom(42);
  EXPECT_EQ(UserAgentFor(s, agents), agents[r1 % 3]);
  EXPECT_EQ(ChooseProxy(proxies, true, 99)->server, proxies[r2 % 2].server);
}

TEST(LineValue, LineEndsBecomeBlanks) {
  EXPECT_EQ(LineValue("a\r\nUrl=http://x/\nb\rc"), "a  Url=http://x/ b c");
  EXPECT_EQ(LineValue("plain\ttab"), "plain\ttab");
}

}  // namespace
}  // namespace tnl
