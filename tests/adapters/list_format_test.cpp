// The list-format adapter (CDwnBase itself): plain lists and the user's list program.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "adapter_fixture.h"
#include "adapters/dwn_base.h"
#include "platform/process.h"

namespace tnl::test {
namespace {

using ListFormat = AdapterTest;

TEST_F(ListFormat, DetectAnswersTrueAndLooksAgainEveryTime) {
  CDwnBase list(fake.Services());
  list.SetDocument(&doc);
  EXPECT_TRUE(list.Detect());
  EXPECT_EQ(list.name, "リスト形式");
  EXPECT_EQ(list.exePath, "");
  EXPECT_EQ(list.smallIcon->size, 16);
  EXPECT_EQ(list.largeIcon->index, 137);
  doc.listAppPath = "/tools/getter";
  EXPECT_TRUE(list.Detect());
  EXPECT_EQ(list.exePath, "/tools/getter");
  EXPECT_EQ(list.GetId(), 0);
  EXPECT_TRUE(fake.Calls().empty());
}

TEST_F(ListFormat, WritesEveryItemAsItStandsOneALine) {
  CDwnBase list(fake.Services());
  Prepare(list);
  TnlStringArray items = List({"http://a/1.jpg", "rtsp://s/v", "http://u:p@h/ünï.jpg"});
  items.AddNull();
  items.Add("http://evil/\nhttp://injected/");
  EXPECT_EQ(Written(list, items),
            "http://a/1.jpg\nrtsp://s/v\nhttp://u:p@h/ünï.jpg\nhttp://evil/ http://injected/\n");
  struct stat st;
  ASSERT_EQ(stat((dir / "saved").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // lists may carry logins
  EXPECT_FALSE(list.WriteList(dir / "no-such-folder/x.txt", items));
  EXPECT_FALSE(list.WriteList(dir.Path(), items));
}

TEST_F(ListFormat, RegisterListStartsTheListProgramWithOptionAndFile) {
  const std::string file = dir / "tarnel.txt";
  struct Case {
    const char* option;
    bool launches;
    const char* commandLine;
  } cases[] = {
      {"/add", true, "\"/tools/getter\" /add \"FILE\""},
      {"", true, "\"/tools/getter\"  \"FILE\""},  // an empty option leaves two blanks
      // A program that cannot be started got nothing: false, so the caller keeps its list.
      {"/add", false, "\"/tools/getter\" /add \"FILE\""},
  };
  for (const auto& c : cases) {
    FakeSystem system;
    system.SetLaunchResult(c.launches);
    doc.listAppPath = "/tools/getter";
    doc.listAppOption = c.option;
    CDwnBase list(system.Services());
    Prepare(list);
    list.Detect();
    std::string line = c.commandLine;
    line.replace(line.find("FILE"), 4, file);
    EXPECT_EQ(list.RegisterList(List({"http://a/1.jpg", "http://a/2.jpg"})), c.launches);
    EXPECT_EQ(system.Calls(), (Strings{"Launch " + line, "Sleep 500", "DeleteFile " + file}));
    EXPECT_EQ(system.SeenFile(file), "http://a/1.jpg\nhttp://a/2.jpg\n");
    EXPECT_FALSE(dir.Exists("tarnel.txt"));
  }
}

TEST_F(ListFormat, RegisterListRefusesWithoutListProgramItemsOrWritableFolder) {
  CDwnBase list(fake.Services());
  Prepare(list);
  list.Detect();
  EXPECT_FALSE(list.RegisterList(List({"http://a/1.jpg"})));  // no list program configured
  doc.listAppPath = "/tools/getter";
  list.Detect();
  EXPECT_FALSE(list.RegisterList(TnlStringArray()));
  doc.appFolder = dir / "missing";
  EXPECT_FALSE(list.RegisterList(List({"http://a/1.jpg"})));
  EXPECT_TRUE(fake.Calls().empty());
  EXPECT_EQ(dir.Listing(), "");
}

// The hand-over with a real process: the list program receives the file on its command line and
// copies it; the copy equals the list even though the file is deleted right after the start.
class ListProgram : public AdapterTest {
 protected:
  bool WaitForFile(const std::string& path) {
    for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::filesystem::exists(path);
  }
  LinuxProcessLauncher launcher;
};

TEST_F(ListProgram, TheStartedProgramCopiesTheList) {
  SystemServices services = fake.Services();
  services.launcher = &launcher;
  const TnlStringArray items = List({"http://a/1.jpg", "rtsp://s/v", "http://u:p@h/x"});
  // "--delay" makes a program that is slow to open its file: it still finds it.
  for (const char* delay : {"0", "300"}) {
    const std::string copy = dir / ("copy" + std::string(delay));
    doc.listAppPath = TARNEL_FAKE_LIST_PROGRAM;
    doc.listAppOption = "--delay " + std::string(delay) + " --copy-to \"" + copy + "\"";
    CDwnBase list(services);
    Prepare(list);
    list.Detect();
    ASSERT_TRUE(list.RegisterList(items));
    EXPECT_FALSE(dir.Exists("tarnel.txt"));
    ASSERT_TRUE(WaitForFile(copy)) << delay;
    EXPECT_EQ(dir.Read(std::filesystem::path(copy).filename()), list.FormatList(items));
  }
}

TEST_F(ListProgram, AProgramThatCannotBeStartedAnswersFalseAndLeavesNoFile) {
  SystemServices services = fake.Services();
  services.launcher = &launcher;
  doc.listAppPath = dir / "no-such-program";
  CDwnBase list(services);
  Prepare(list);
  list.Detect();
  EXPECT_FALSE(list.RegisterList(List({"http://a/1.jpg"})));
  EXPECT_EQ(dir.Listing(), "");
}

}  // namespace
}  // namespace tnl::test
