/*
 * Tests the CDwnSakura adapter with the ManagerTest fixture in three ways: its list-line template,
 * the list file it writes for a setting and a URL list, and RegisterList. RegisterList hands the
 * items to the Sakura.LovelyAPI object, and its effects show up as the fake system's recorded
 * calls. The Record helper rebuilds one expected list entry, so the cases differ only in URL,
 * path, status text and referer.
 */
#include "adapters/dwn_sakura.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "adapter_fixture.h"

namespace tnl::test {
namespace {

class Sakura : public ManagerTest<CDwnSakura> {
 protected:
  // A record of the template with its four places filled, then the extra line end.
  static std::string Record(const std::string& url, const std::string& path,
                            const std::string& status, const std::string& referer) {
    return url + "|" + path + "|0|0|ウィンドウを隠したい|||||||0||1|不明|--- %|" +
           "実行中のﾀﾞｳﾝﾛｰﾄﾞが終了次第、自動実行します。|不明|" + status + "||1|" + referer +
           "|||0||||||||||||||||||||||||||\r\n\r\n";
  }
};

TEST_F(Sakura, TheTemplateHas51FieldsAndFourPlaces) {
  const std::string& t = adapter.lineTemplate;
  // 50 bar separators split a line into 51 fields, and adding or dropping one would shift every
  // later field.
  EXPECT_EQ(std::count(t.begin(), t.end(), '|'), 50);
  EXPECT_EQ(t.back(), '\n');
  size_t places = 0;
  // Searching again from at + 2 steps past the "%s" just found, so each placeholder counts once.
  for (size_t at = t.find("%s"); at != std::string::npos; at = t.find("%s", at + 2)) ++places;
  EXPECT_EQ(places, 4u);
}

TEST_F(Sakura, ListFileBytes) {
  const std::string waiting = "待機中です。ここをﾀﾞﾌﾞﾙｸﾘｯｸすると実行/予約できます。";
  const std::string startNow = "今すぐﾀﾞｳﾝﾛｰﾄﾞを実行したい";
  CDatDLSetting start = DefaultSetting();
  start.basicDefault = 0;
  start.saveMethod = 4;
  start.referDefault = 0;
  start.referIndex = 1;
  CDatDLSetting autoStartButBasic = DefaultSetting();  // AutoStart counts only with basic off
  // Each case gives a name, a setting, a URL list and the exact bytes expected. The first case
  // drops the login part and both streaming URLs and leaves one record; the third stores '|' as
  // %7C.
  ExpectFiles({
      {"method 0: the record begins with the URL and two bars; login dropped; streaming skipped",
       autoStartButBasic, List({"http://u:p@s/a.jpg", "rtsp://s/r", "mms://s/m"}),
       Record("http://s/a.jpg", "", waiting, "")},
      {"full path, start now, referer", start, List({"http://s/d/a.jpg", "http://t/b.jpg"}),
       Record("http://s/d/a.jpg", "/dl/s/a.jpg", startNow, "http://s/index.html") +
           Record("http://t/b.jpg", "/dl/t/b.jpg", startNow, "http://t/index.html")},
      {"a '|' in a value cannot shift the fields", DefaultSetting(), List({"http://s/a|b.jpg"}),
       Record("http://s/a%7Cb.jpg", "", waiting, "")},
  });
  // Half-width katakana are single CP932 bytes.
  adapter.setting = DefaultSetting();
  // The run is searched for in the written bytes, so it must appear already encoded, not as the
  // source text.
  EXPECT_NE(Written(adapter, List({"http://s/a"})).find("\xC0\xDE\xB3\xDD\xDB\xB0\xC4\xDE"),
            std::string::npos);
}

TEST_F(Sakura, SendStartsSakuraAndPassesTheItemsAsOneText) {
  Install(fake, kDwnSakura);
  adapter.Detect();
  fake.ClearCalls();
  // Unlike the list file, the direct hand-over keeps the login and the rtsp item. It joins every
  // item with CRLF after each one and passes them in one Invoke.
  EXPECT_TRUE(adapter.RegisterList(List({"http://u:p@s/a", "rtsp://s/r"})));
  EXPECT_EQ(
      fake.Calls(),
      (Strings{"Launch \"/opt/sakura/Sakura.exe\" ", "Sleep 500", "CreateObject Sakura.LovelyAPI",
               "Invoke Sakura.LovelyAPI 1 method \"http://u:p@s/a\r\nrtsp://s/r\r\n\"",
               "Release Sakura.LovelyAPI"}));
  // Handing over directly writes nothing into the directory.
  EXPECT_EQ(dir.Listing(), "");

  fake.ClearCalls();
  // When the object cannot be created, RegisterList returns false and stops after CreateObject,
  // with no Invoke or Release.
  fake.FailCreation("Sakura.LovelyAPI");
  EXPECT_FALSE(adapter.RegisterList(List({"http://s/a"})));
  EXPECT_EQ(fake.Calls(), (Strings{"Launch \"/opt/sakura/Sakura.exe\" ", "Sleep 500",
                                   "CreateObject Sakura.LovelyAPI"}));
  // An empty list is refused as well.
  EXPECT_FALSE(adapter.RegisterList(TnlStringArray()));

  // A fresh adapter on a system with nothing installed only looks up the ProgID and returns false
  // without launching anything.
  FakeSystem none;
  CDwnSakura missing(none.Services());
  EXPECT_FALSE(missing.RegisterList(List({"http://s/a"})));
  EXPECT_EQ(none.Calls(), (Strings{"CLSIDFromProgID Sakura.LovelyAPI"}));
}

}  // namespace
}  // namespace tnl::test
