// The two managers that take arrays of URLs through automation and no file.
#include <gtest/gtest.h>

#include "adapter_fixture.h"
#include "adapters/dwn_flashget.h"
#include "adapters/dwn_nettrans.h"

namespace tnl::test {
namespace {

class FlashGet : public AdapterTest {
 protected:
  // The manager is installed but not detected here, so each test chooses the file version before
  // Detect reads it.
  FlashGet() {
    Install(fake, kDwnFlashGet);
    doc.listAppPath = "unused";
  }
  // A detected FlashGet of the version p1.p2.p3.p4.
  std::unique_ptr<CDwnFlashGet> Detected(FileVersion version) {
    // The version is set before Detect because Detect reads it once and caches the result.
    // ClearCalls leaves only the registration calls for the test to check.
    fake.SetFileVersion(kFlashGetExe, version);
    auto flashGet = std::make_unique<CDwnFlashGet>(fake.Services());
    Prepare(*flashGet);
    EXPECT_TRUE(flashGet->Detect());
    fake.ClearCalls();
    return flashGet;
  }
};

TEST_F(FlashGet, ArrayAndCallByVersion) {
  const TnlStringArray items = List({"http://u:p@s/dir/a.jpg", "rtsp://s/r", "mms://s/m"});
  const std::string head = "[\"http://s/dir/index.html\", \"http://u:p@s/dir/a.jpg\", \"\", ";
  struct Case {
    FileVersion version;
    std::string invoke;
  } cases[] = {
      {{{0, 0, 0, 0}}, "4 method " + head + "empty, empty, empty, empty]"},
      {{{1, 4, 9, 9}}, "4 method " + head + "empty, empty, empty, empty]"},
      {{{1, 5, 0, 0}}, "4 method " + head + "empty, empty, \"mms://s/m\", \"\"]"},
      {{{1, 6, 0, 0}}, "4 method " + head + "\"rtsp://s/r\", \"\", \"mms://s/m\", \"\"]"},
      {{{0, 8, 6, 9}}, "4 method " + head + "empty, empty, empty, empty]"},
      {{{0, 8, 7, 0}}, "7 method " + head + "empty, empty, empty, empty], \"/dl\", 0"},
      {{{0, 9, 1, 9}}, "7 method " + head + "empty, empty, empty, empty], \"/dl\", 0"},
      {{{0, 9, 2, 0}}, "4 method " + head + "empty, empty, empty, empty]"},
  };
  for (const auto& c : cases) {
    auto flashGet = Detected(c.version);
    flashGet->setting.referDefault = 0;
    flashGet->setting.referIndex = 3;
    EXPECT_TRUE(flashGet->RegisterList(items));
    EXPECT_EQ(fake.Calls(),
              (Strings{"CreateObject JetCar.Netscape", "Invoke JetCar.Netscape " + c.invoke,
                       "Release JetCar.Netscape"}))
        << flashGet->version;
  }
}

// The referer comes from the first item even when that rtsp item is dropped at version 0. With
// referDefault 1 the referer is an empty string.
TEST_F(FlashGet, RefererOfTheFirstItemEvenWhenItIsLeftOut) {
  auto flashGet = Detected({});
  flashGet->setting.referDefault = 0;
  flashGet->setting.referIndex = 3;
  EXPECT_TRUE(flashGet->RegisterList(List({"rtsp://s/x/v"})));
  EXPECT_EQ(fake.Calls()[1],
            "Invoke JetCar.Netscape 4 method [\"rtsp://s/x/index.html\", empty, empty]");
  fake.ClearCalls();
  flashGet->setting.referDefault = 1;
  EXPECT_TRUE(flashGet->RegisterList(List({"http://s/a"})));
  EXPECT_EQ(fake.Calls()[1], "Invoke JetCar.Netscape 4 method [\"\", \"http://s/a\", \"\"]");
}

// The list file keeps logins inside the URLs and filters streaming items by the same version
// limits as the automation call.
TEST_F(FlashGet, ListFileKeepsItemsAsTheyStandByVersion) {
  const TnlStringArray items = List({"http://u:p@s/a", "rtsp://s/r", "mms://s/m"});
  EXPECT_EQ(Written(*Detected({}), items), CrLf({"http://u:p@s/a"}));
  EXPECT_EQ(Written(*Detected({{1, 5, 0, 0}}), items), CrLf({"http://u:p@s/a", "mms://s/m"}));
  EXPECT_EQ(Written(*Detected({{1, 6, 5, 0}}), items),
            CrLf({"http://u:p@s/a", "rtsp://s/r", "mms://s/m"}));
}

// An undetected adapter fails. An empty list fails before any call. A call with no answer fails. A
// failed creation stops right after CreateObject, with no Invoke or Release.
TEST_F(FlashGet, Failures) {
  FakeSystem none;
  CDwnFlashGet missing(none.Services());
  EXPECT_FALSE(missing.RegisterList(List({"http://s/a"})));

  auto flashGet = Detected({});
  EXPECT_FALSE(flashGet->RegisterList(TnlStringArray()));
  EXPECT_TRUE(fake.Calls().empty());
  fake.SetAnswer("JetCar.Netscape", 4, std::nullopt);
  EXPECT_FALSE(flashGet->RegisterList(List({"http://s/a"})));
  fake.FailCreation("JetCar.Netscape");
  fake.ClearCalls();
  EXPECT_FALSE(flashGet->RegisterList(List({"http://s/a"})));
  EXPECT_EQ(fake.Calls(), (Strings{"CreateObject JetCar.Netscape"}));
}

class NetTransport : public ManagerTest<CDwnNetTrans> {
 protected:
  NetTransport() {
    Install(fake, kDwnNetTrans);
    adapter.Detect();
    fake.ClearCalls();
  }
};

TEST_F(NetTransport, PassesEveryItemAsItStands) {
  adapter.setting.referDefault = 0;
  adapter.setting.referIndex = 1;
  EXPECT_TRUE(adapter.RegisterList(List({"http://u:p@s/a/b", "rtsp://s/r", "mms://s/m"})));
  EXPECT_EQ(fake.Calls(),
            (Strings{"CreateObject NTIEHelper.NTIEAddUrl.1",
                     "Invoke NTIEHelper.NTIEAddUrl.1 2 method \"http://s/index.html\", "
                     "[\"http://u:p@s/a/b\", \"rtsp://s/r\", \"mms://s/m\"], [\"\", \"\", \"\"]",
                     "Release NTIEHelper.NTIEAddUrl.1"}));
  fake.ClearCalls();
  adapter.setting.referDefault = 1;
  EXPECT_TRUE(adapter.RegisterList(List({"http://s/a"})));
  EXPECT_EQ(fake.Calls()[1],
            "Invoke NTIEHelper.NTIEAddUrl.1 2 method \"\", [\"http://s/a\"], [\"\"]");
}

// The list file uses LF line ends only, unlike Iria's CRLF. An undetected adapter fails after
// trying both ProgIDs.
TEST_F(NetTransport, SavesPlainListsAndFailsCleanly) {
  EXPECT_EQ(Written(adapter, List({"http://u:p@s/a", "rtsp://s/r"})),
            "http://u:p@s/a\nrtsp://s/r\n");
  EXPECT_FALSE(adapter.RegisterList(TnlStringArray()));
  fake.FailCreation("NTIEHelper.NTIEAddUrl.1");
  EXPECT_FALSE(adapter.RegisterList(List({"http://s/a"})));
  EXPECT_EQ(fake.Calls(), (Strings{"CreateObject NTIEHelper.NTIEAddUrl.1"}));
  FakeSystem none;
  CDwnNetTrans missing(none.Services());
  EXPECT_FALSE(missing.RegisterList(List({"http://s/a"})));
  EXPECT_EQ(none.Calls().size(), 2u);  // both ProgIDs were tried
}

}  // namespace
}  // namespace tnl::test
