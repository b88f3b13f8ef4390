// Reading list files back: any manager's format or any text, through the analyzer.
#include <gtest/gtest.h>

#include "adapter_fixture.h"
#include "adapters/list_file_reader.h"
#include "adapters/adapter_registry.h"

namespace tnl::test {
namespace {

class ReadList : public AdapterTest {
 protected:
  Strings Read(const std::string& name, const std::string& bytes) {
    dir.Write(name, bytes);
    TnlStringArray list;
    EXPECT_TRUE(reader.ReadList(dir / name, list)) << name;
    return list.ToVector();
  }
  CDwnBase reader{fake.Services()};
};

TEST_F(ReadList, ManagerFilesGiveTheirItemsNotTheirReferers) {
  // Every writer with referers, folders and proxies on: only the items come back.
  CDatDLSetting s = FullSetting();
  s.saveMethod = 5;
  const TnlStringArray items =
      List({"http://server1/pics/a.jpg", "http://u:p@server2/b/c.zip", "rtsp://s/v"});
  struct Case {
    int id;
    const char* name;
    Strings urls;
  } cases[] = {
      {kDwnIria, "x.iri", {"http://server1/pics/a.jpg", "http://server2/b/c.zip"}},
      {kDwnReGet, "x.wrg", {"http://server1/pics/a.jpg", "http://server2/b/c.zip"}},
      {kDwnIrvine, "x.IRV", {"http://server1/pics/a.jpg", "http://server2/b/c.zip"}},
      {kDwnSakura, "x.SaList", {"http://server1/pics/a.jpg", "http://server2/b/c.zip"}},
      {kDwnGetRight, "x.grx", {"http://server1/pics/a.jpg", "http://server2/b/c.zip"}},
      // Known by their first lines under another name.
      {kDwnIria, "iria.txt", {"http://server1/pics/a.jpg", "http://server2/b/c.zip"}},
      {kDwnReGet, "reget", {"http://server1/pics/a.jpg", "http://server2/b/c.zip"}},
      {kDwnIrvine, "irvine.lst", {"http://server1/pics/a.jpg", "http://server2/b/c.zip"}},
      {kDwnSakura, "sakura.txt", {"http://server1/pics/a.jpg", "http://server2/b/c.zip"}},
      {kDwnGetRight, "getright.txt", {"http://server1/pics/a.jpg", "http://server2/b/c.zip"}},
      // Plain lists are text: everything the analyzer finds, logins included.
      {kDwnList,
       "x.txt",
       {"http://server1/pics/a.jpg", "http://u:p@server2/b/c.zip", "rtsp://s/v"}},
  };
  for (const auto& c : cases) {
    auto writer = MakeAdapter(c.id, fake.Services());
    Prepare(*writer, s);
    EXPECT_EQ(Read(c.name, writer->FormatList(items)), c.urls) << c.name;
  }
}

TEST_F(ReadList, AnyOtherTextGoesThroughTheAnalyzerWhole) {
  struct Case {
    const char* name;
    std::string bytes;
    Strings urls;
  } cases[] = {
      {"notes.txt",
       "see http://a/1.jpg\nand http://b/[1-2].png\n",
       {"http://a/1.jpg", "http://b/1.png", "http://b/2.png"}},
      {"refs.txt",
       "HTTPReferrerStr=http://r/index.html\nhttp://a/1.jpg\n",
       {"http://r/index.html", "http://a/1.jpg"}},
      // A file named as a manager's that holds none of its items is read whole.
      {"free.iri", "http://a/1.jpg http://a/2.jpg", {"http://a/1.jpg", "http://a/2.jpg"}},
      // CP932: the full-width letter folds once decoded; a BOM is skipped.
      {"cp932.txt", "\x89\xE6\x91\x9C http://s/\x82\x81.jpg\r\n", {"http://s/a.jpg"}},
      {"bom.txt", "\xEF\xBB\xBFhttp://a/1.jpg", {"http://a/1.jpg"}},
      // The text ends at a NUL byte.
      {"nul.txt", std::string("http://a/1.jpg\n\0http://b/2.jpg", 31), {"http://a/1.jpg"}},
      {"none.txt", "no address here", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.name, c.bytes), c.urls) << c.name;
}

TEST_F(ReadList, AppendsAndRefusesWhatCannotBeRead) {
  TnlStringArray list = List({"http://kept/0"});
  dir.Write("a.txt", "http://a/1");
  EXPECT_TRUE(reader.ReadList(dir / "a.txt", list));
  EXPECT_EQ(list.ToVector(), (Strings{"http://kept/0", "http://a/1"}));
  dir.Write("empty.txt", "");
  EXPECT_FALSE(reader.ReadList(dir / "empty.txt", list));
  EXPECT_FALSE(reader.ReadList(dir / "missing.txt", list));
  EXPECT_FALSE(reader.ReadList(dir.Path(), list));
  EXPECT_EQ(list.Count(), 2u);
}

TEST(ListFileFormat, ByExtensionOrFirstLine) {
  struct Case {
    const char* path;
    const char* text;
    ListFileFormat format;
  } cases[] = {
      {"a.IRI", "", ListFileFormat::kKeyValue},
      {"a.wrg", "", ListFileFormat::kKeyValue},
      {"a.grx", "", ListFileFormat::kGetRight},
      {"a.irv", "", ListFileFormat::kIrvine},
      {"a.salist", "", ListFileFormat::kSakura},
      {"a.txt", "\r\n\r\n; Created by someone\r\n", ListFileFormat::kKeyValue},
      {"a.txt", "url=http://a/\r\n", ListFileFormat::kKeyValue},
      {"a.txt", "URL: http://a/\r\n", ListFileFormat::kGetRight},
      {"a.txt", "u\t\t\t\t\t\t\t\t\t\t\t\t\t\t\r\n", ListFileFormat::kIrvine},
      {"a.txt", "u\t\t\t\t\t\t\t\t\t\t\t\t\t\r\n", ListFileFormat::kText},  // 13 tabs
      {"a.txt", "http://a/ then Url=http://b/", ListFileFormat::kText},
      {"a.txt", "", ListFileFormat::kText},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DetectListFileFormat(c.path, c.text), c.format) << c.path << " " << c.text;
  }
}

}  // namespace
}  // namespace tnl::test
