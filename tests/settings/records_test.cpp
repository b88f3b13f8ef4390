/*
 * Checks the setting records one at a time: the reset values of a download profile, position-based
 * edits of CDatList, the copies a list keeps, the display text of an extension filter, the
 * per-kind proxy id counters, the copying of options by sheet page, and the half-open containment
 * test of ScreenRect.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "settings/dat_dl_setting.h"
#include "settings/dat_ext_filter.h"
#include "settings/dat_extension.h"
#include "settings/dat_list.h"
#include "settings/dat_proxy.h"
#include "settings/dat_tarnel.h"

namespace tnl {
namespace {

TEST(DatDLSetting, NewProfileHasResetValuesAndNoName) {
  CDatDLSetting fresh;
  EXPECT_EQ(fresh.name, "");
  CDatDLSetting reset;
  reset.priorIndex = 7;
  reset.loginPass = "secret";
  // Reset names the profile "Default", points saveFolder at the current working directory and
  // clears the login password.
  reset.Reset();
  EXPECT_EQ(reset.name, "Default");
  char cwd[PATH_MAX];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(reset.saveFolder, cwd);
  EXPECT_EQ(fresh.saveFolder, cwd);
  struct {
    const char* key;
    int value, expected;
  } ints[] = {
      {"BasicDefault", reset.basicDefault, 1}, {"AutoStart", reset.autoStart, 1},
      {"AutoDelete", reset.autoDelete, 1},     {"PriorIndex", reset.priorIndex, 0},
      {"ReferDefault", reset.referDefault, 1}, {"ReferIndex", reset.referIndex, 4},
      {"AgentDefault", reset.agentDefault, 1}, {"HttpProxyID", reset.httpProxyID, 0},
      {"UseHttpProxy", reset.useHttpProxy, 0}, {"SaveMethod", reset.saveMethod, 0},
  };
  for (const auto& i : ints) EXPECT_EQ(i.value, i.expected) << i.key;
  EXPECT_EQ(reset.loginPass, "");
  // Once the fresh record is named, the equality shows the constructor sets every other field as
  // Reset does.
  fresh.name = "Default";
  EXPECT_EQ(fresh, reset);
}

// Each case starts from a fresh {a, b, c} list. SetAt and InsertAt append when the position is
// past the end or negative, and answer 1. RemoveAt outside the list answers 0 and leaves the list
// unchanged.
TEST(DatList, ChangesByPosition) {
  // Each step on the list {a, b, c}: the call, then the list and the answer.
  struct Case {
    const char* what;
    int (*step)(CDatList<std::string>&);
    const char* after;
    int answer;
  } cases[] = {
      {"Add", [](CDatList<std::string>& l) { return l.Add("x"); }, "abcx", 1},
      {"SetAt inside", [](CDatList<std::string>& l) { return l.SetAt(1, "x"); }, "axc", 1},
      {"SetAt past end", [](CDatList<std::string>& l) { return l.SetAt(3, "x"); }, "abcx", 1},
      {"SetAt negative", [](CDatList<std::string>& l) { return l.SetAt(-1, "x"); }, "abcx", 1},
      {"InsertAt 0", [](CDatList<std::string>& l) { return l.InsertAt(0, "x"); }, "xabc", 1},
      {"InsertAt 2", [](CDatList<std::string>& l) { return l.InsertAt(2, "x"); }, "abxc", 1},
      {"InsertAt past end", [](CDatList<std::string>& l) { return l.InsertAt(9, "x"); }, "abcx", 1},
      {"RemoveAt 1", [](CDatList<std::string>& l) { return l.RemoveAt(1); }, "ac", 1},
      {"RemoveAt past end", [](CDatList<std::string>& l) { return l.RemoveAt(3); }, "abc", 0},
      {"RemoveAt negative", [](CDatList<std::string>& l) { return l.RemoveAt(-1); }, "abc", 0},
  };
  for (const auto& c : cases) {
    CDatList<std::string> list;
    for (const char* s : {"a", "b", "c"}) list.Add(s);
    int answer = c.step(list);
    std::string joined;
    for (const auto& s : list) joined += s;
    EXPECT_EQ(joined, c.after) << c.what;
    EXPECT_EQ(answer, c.answer) << c.what;
  }
  CDatList<std::string> empty;
  EXPECT_EQ(empty.RemoveAt(0), 0);
  // GetAt returns a pointer, null for a position outside the list.
  EXPECT_EQ(empty.GetAt(0), nullptr);
}

TEST(DatList, KeepsCopies) {
  CDatList<CDatExtension> list;
  CDatExtension record{};
  record.extensions = "jpg;gif";
  record.folder = "/dl/pics";
  list.Add(record);
  // The list holds its own copy, so changing the record afterwards leaves the stored folder as it
  // was.
  record.folder = "/elsewhere";
  EXPECT_EQ(list[0].folder, "/dl/pics");
}

TEST(DatExtFilter, DisplayText) {
  CDatExtFilter filter;
  filter.Set("zip;lzh", 0);
  EXPECT_EQ(filter.DisplayText(), "zip;lzh");
  // Flag 1 marks an exclusion list and adds the Japanese suffix; flag 0 shows the list alone.
  filter.Set("htm;html", 1);
  EXPECT_EQ(filter.DisplayText(), "htm;htmlを除外する");
  filter.Set("%s;%d", 1);  // the list is text, never a format
  EXPECT_EQ(filter.DisplayText(), "%s;%dを除外する");
}

TEST(DatProxy, CountersAreSeparate) {
  // The counters are shared by the whole process, so both are seeded before reading. NextProxyId
  // hands out the current value and then counts up, separately for each kind.
  SetNextProxyId(2, ProxyKind::kHttp);
  SetNextProxyId(0, ProxyKind::kFtp);
  EXPECT_EQ(NextProxyId(ProxyKind::kHttp), 2);
  EXPECT_EQ(NextProxyId(ProxyKind::kHttp), 3);
  EXPECT_EQ(NextProxyId(ProxyKind::kFtp), 0);
}

TEST(DatTarnel, SheetPagesCopyOnlyTheirFields) {
  CDatTarnel edited;
  edited.firstWndPos = 2;
  edited.deleteSentItem = 0;
  edited.clearAfterSendAll = 1;
  edited.rememberLastTab = 0;
  edited.rememberLastSetting = 0;
  edited.rememberLastFilter = 1;
  edited.flatButton = 0;
  edited.useExternUserAgentFile = 1;
  edited.externUserAgentFile = "/ua.txt";
  CDatTarnel mainOnly;
  // Every field changed above belongs to the main window page, so copying only that page makes the
  // record equal the edited one.
  mainOnly.CopyMainWindowPage(edited);
  EXPECT_EQ(mainOnly, edited);

  edited.dropWinPos = 1;
  edited.showDropWin = 0;
  edited.hideMainOnShowDrop = 0;
  edited.foregroundDropWnd = 0;
  edited.transparentDropWnd = 0;
  edited.transparency = 100;
  // Turning fullAuto off before the copies and back to 1 afterwards shows that neither page copies
  // it. The equality then holds because 1 is its default, as FullAuto=1 in the layout test shows.
  edited.fullAuto = 0;  // on neither page
  CDatTarnel both;
  both.CopyMainWindowPage(edited);
  both.CopyDropWindowPage(edited);
  edited.fullAuto = 1;
  EXPECT_EQ(both, edited);
}

TEST(ScreenRect, ContainsIsHalfOpen) {
  // The rectangle includes its left and top edges but not the far ones: x 1919 is inside and 1920
  // is not.
  ScreenRect screen{0, 0, 1920, 1080};
  struct {
    int x, y;
    bool inside;
  } cases[] = {{0, 0, true},     {1919, 1079, true}, {1920, 0, false},
               {0, 1080, false}, {-1, 5, false},     {-3000, 0, false}};
  for (const auto& c : cases) EXPECT_EQ(screen.Contains(c.x, c.y), c.inside) << c.x << "," << c.y;
  // A rectangle whose origin lies left of zero still contains (-1, 0).
  EXPECT_TRUE((ScreenRect{-1920, 0, 3840, 1080}.Contains(-1, 0)));
}

}  // namespace
}  // namespace tnl
