/*
 * Loads and saves the whole Settings object through two files in a TempDir. Tarnel.ini holds the
 * options, histories, proxies, extension folders, filters and reading list; dlset.ini holds one
 * section per download profile. LoadSettings takes the directory and the screen rectangle that
 * decides the offscreen flags, LoadUserAgents runs after it, and SaveSettings writes both files
 * back. Results carry errors and notices, and the tests cover built-in defaults, file layout,
 * round trips, the older layout, encodings, and failing, broken or odd files that are reported and
 * never overwritten.
 */
#include "settings/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "settings/user_agents.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace tnl {
namespace {

using test::TempDir;

// A single 1920 by 1080 screen at the origin, used unless a test passes another.
const ScreenRect kScreen{0, 0, 1920, 1080};

// Loads in the program's order: the settings first, then the user agents that depend on its
// options. A failed load is reported with its first error.
Settings LoadFrom(const TempDir& dir, const ScreenRect& screen = kScreen) {
  Settings settings;
  SettingsResult r = settings.LoadSettings(dir.Path(), screen);
  EXPECT_TRUE(r) << (r.errors.empty() ? "" : r.errors[0]);
  settings.LoadUserAgents();
  return settings;
}

std::vector<std::string> FilterTexts(const Settings& s) {
  std::vector<std::string> out;
  for (const CDatExtFilter& f : s.filters) out.push_back(f.DisplayText());
  return out;
}

TEST(Settings, FirstStartGivesTheBuiltInLists) {
  TempDir dir;
  // No files exist, so every list falls back to its built-in content.
  Settings s = LoadFrom(dir);
  EXPECT_EQ(s.options, CDatTarnel());
  EXPECT_EQ(FilterTexts(s), (std::vector<std::string>{
                                "フィルタリングしない",
                                "htm;html;sht;shtml;cgi;pl;asp;php;dll;exe"
                                "を除外する",
                                "zip;lzh;cab;rar",
                                "avi;mpg;mpeg;mov;qt;rm",
                                "jpg;jpe;jpeg",
                                "gif;png",
                                "wav;au;mp2;mp3;mid",
                                "txt;lst",
                                "htm;html",
                            }));
  // 26 letter readings plus 11 number readings for 0 through 10, as the entries at 26 and 36 show.
  ASSERT_EQ(s.readingList.Count(), 26u + 11u);
  EXPECT_EQ(s.readingList.TextAt(0), "a, えー, エー");
  EXPECT_EQ(s.readingList.TextAt(25), "z, ぜっと, ゼット");
  EXPECT_EQ(s.readingList.TextAt(26), "0, ぜろ, ゼロ, れい");
  EXPECT_EQ(s.readingList.TextAt(27), "1 ,いち");
  EXPECT_EQ(s.readingList.TextAt(36), "10, じゅう, じゅー");
  EXPECT_TRUE(s.httpProxies.Empty());
  EXPECT_TRUE(s.ftpProxies.Empty());
  EXPECT_TRUE(s.extensionFolders.Empty());
  EXPECT_TRUE(s.profiles.empty());
  // With the external agent file off, the five built-in user agents are used.
  ASSERT_EQ(s.userAgents.Count(), 5);
  EXPECT_EQ(s.userAgents[0], "Mozilla/4.0 (compatible; MSIE 5.5; Windows 98)");
  EXPECT_EQ(s.userAgents[4], "Mozilla/4.05 [ja] (Win95; I)");
}

TEST(Settings, MissingOptionsTakeTheirDefaults) {
  TempDir dir;
  dir.Write("Tarnel.ini", "[General]\nFirstWndPos=2\nLastMainWndPosX=-3000\n");
  Settings s = LoadFrom(dir);
  CDatTarnel expected;
  expected.firstWndPos = 2;
  expected.lastMainWndPosX = -3000;
  // FirstWndPos=2 keeps the stored position, and x -3000 lies left of kScreen, so the main window
  // is flagged offscreen. Every key missing from the file keeps its CDatTarnel default.
  expected.mainPosOffscreen = 1;
  EXPECT_EQ(s.options, expected);
  EXPECT_EQ(s.options.shuffleList, 1);
  EXPECT_EQ(s.options.deleteSentItem, 1);
  EXPECT_EQ(s.options.transparentDropWnd, 1);
  EXPECT_EQ(s.options.clearAfterSendAll, 0);
  EXPECT_EQ(s.options.transparency, 255);
}

// The flags are set only when the position mode is 2. x 1920 and y -1 fall just outside the
// half-open screen, while mode 1 ignores even -3000. DropWinPos=2 with no stored coordinates reads
// (0, 0), which is inside.
TEST(Settings, OffscreenFlags) {
  struct Case {
    const char* general;
    int mainOff, dropOff;
  } cases[] = {
      {"FirstWndPos=2\nLastMainWndPosX=100\nLastMainWndPosY=100\n", 0, 0},
      {"FirstWndPos=2\nLastMainWndPosX=1920\nLastMainWndPosY=0\n", 1, 0},
      {"FirstWndPos=2\nLastMainWndPosX=0\nLastMainWndPosY=-1\n", 1, 0},
      {"FirstWndPos=1\nLastMainWndPosX=-3000\n", 0, 0},  // centred anyway
      {"DropWinPos=2\nLastDropWndPosX=5000\n", 0, 1},
      {"DropWinPos=2\n", 0, 0},  // (0, 0) is on the screen
  };
  for (const auto& c : cases) {
    TempDir dir;
    dir.Write("Tarnel.ini", std::string("[General]\n") + c.general);
    Settings s = LoadFrom(dir);
    EXPECT_EQ(s.options.mainPosOffscreen, c.mainOff) << c.general;
    EXPECT_EQ(s.options.dropPosOffscreen, c.dropOff) << c.general;
  }
}

TEST(Settings, SavingTwiceGivesTheSameFilesWithoutUnknownKeys) {
  TempDir dir;
  dir.Write("Tarnel.ini",
            "[General]\nVersion=1\nUnknownKey=1\nShuffleList=0\n[Analysis Option]\nx=1\n"
            "[Experimental]\nReGet2=0\nDownloadAccelerator=0\n");
  dir.Write("dlset.ini", "[Pics]\nBasicDefault=0\nFavourite=1\n");
  Settings s = LoadFrom(dir);
  // Saving drops keys and sections the program does not know, and Experimental keys read as 0 are
  // not written. A second save from a fresh load must give the same bytes.
  ASSERT_TRUE(s.SaveSettings(dir.Path()));
  std::string tarnel = dir.Read("Tarnel.ini"), dlset = dir.Read("dlset.ini");
  ASSERT_TRUE(LoadFrom(dir).SaveSettings(dir.Path()));
  EXPECT_EQ(dir.Read("Tarnel.ini"), tarnel);
  EXPECT_EQ(dir.Read("dlset.ini"), dlset);
  for (const char* gone : {"UnknownKey", "Analysis Option", "Experimental", "Favourite"}) {
    EXPECT_EQ(tarnel.find(gone), std::string::npos) << gone;
    EXPECT_EQ(dlset.find(gone), std::string::npos) << gone;
  }
  EXPECT_NE(tarnel.find("ShuffleList=0\n"), std::string::npos);
  // Only the two settings files remain, so no temporary file is left behind.
  EXPECT_EQ(dir.Listing(), "Tarnel.ini dlset.ini");
}

TEST(Settings, TarnelIniLayout) {
  TempDir dir;
  Settings s = LoadFrom(dir);
  s.downloadAccelerator = 3;
  s.searchHistory = {"a", "b"};
  CDatProxy ftp;
  ftp.server = "ftp.example.com:21";
  ftp.userAtSite = 1;
  s.ftpProxies.Add(ftp);
  CDatExtension ext;
  ext.extensions = "jpg";
  ext.folder = "/dl/jpg";
  s.extensionFolders.Add(ext);
  while (s.filters.Count() > 2) s.filters.RemoveAt(2);
  while (s.readingList.Count() > 1) s.readingList.RemoveAt(1);
  // Trimming leaves one stored filter and one reading so the expected text stays short.
  ASSERT_TRUE(s.SaveSettings(dir.Path()));
  std::string text = dir.Read("Tarnel.ini");
  std::string general = text.substr(0, text.find("[Experimental]"));
  // The General keys come in this fixed order, with Version=1 first.
  EXPECT_EQ(general,
            "[General]\nVersion=1\nFirstWndPos=0\nLastMainWndPosX=0\nLastMainWndPosY=0\n"
            "DropWinPos=0\nLastDropWndPosX=0\nLastDropWndPosY=0\nShowDropWin=1\n"
            "HideMainOnShowDrop=1\nForegroundDropWnd=1\nTransparentDropWnd=1\nTransparency=255\n"
            "FullAuto=1\nFillZero=1\nAutoFillOnDrop=0\nForceToExpand=0\nSelectedDownloader=0\n"
            "FlatButton=1\nRememberLastTab=1\nLastTabIndex=0\nRememberLastSetting=1\n"
            "LastSettingIndex=0\nRememberLastFilter=0\nLastFilterIndex=0\nLastSaveFolder=\n"
            "UseExternUserAgentFile=0\nExternUserAgentFile=\nShuffleList=1\nDeleteSentItem=1\n"
            "ClearAfterSendAll=0\nListAppPath=\nListAppOption=\n");
  // Lists are written as a Lists count followed by keys numbered from 0. The first built-in filter
  // is never written, so two filters save as Lists=1, and FilterFlag 1 marks the exclusion list.
  // Experimental holds only DownloadAccelerator, because the zero ReGet2 is left out.
  EXPECT_EQ(
      text.substr(general.size()),
      "[Experimental]\nDownloadAccelerator=3\n"
      "[SearchHistory]\nLists=2\nSearch_0=a\nSearch_1=b\n"
      "[ReplaceHistory]\nLists=0\n"
      "[Http Proxy]\nLists=0\n"
      "[Ftp Proxy]\nLists=1\nID_0=0\nServer_0=ftp.example.com:21\nUser_0=\nPass_0=\n"
      "UserAtSite_0=1\n"
      "[Extensions]\nLists=1\nExt_0=jpg\nFolder_0=/dl/jpg\n"
      "[Filter]\nLists=1\nFilterFlag_0=1\nFilterList_0=htm;html;sht;shtml;cgi;pl;asp;php;dll;exe\n"
      "[Alphabet]\nLists=1\nChar_0=a, えー, エー\n");
}

TEST(Settings, ProfilesInFileOrderWithAllKeys) {
  TempDir dir;
  dir.Write("dlset.ini", "[Pics]\nSaveFolder=/dl/pics\n[Music]\nPriorIndex=3\n");
  Settings s = LoadFrom(dir);
  ASSERT_EQ(s.profiles.size(), 2u);
  EXPECT_EQ(s.profiles[0].name, "Pics");
  EXPECT_EQ(s.profiles[1].name, "Music");
  // Keys missing from a section read as 0 or empty, not as the Reset values.
  EXPECT_EQ(s.profiles[0].basicDefault, 0);
  EXPECT_EQ(s.profiles[0].referIndex, 0);
  EXPECT_EQ(s.profiles[1].saveFolder, "");
  // Each profile saves every key. HttpProxyID=-1 comes from the missing key read as 0, which
  // matches no stored proxy and so becomes -1.
  ASSERT_TRUE(s.SaveSettings(dir.Path()));
  EXPECT_EQ(dir.Read("dlset.ini").substr(0, dir.Read("dlset.ini").find("[Music]")),
            "[Pics]\nBasicDefault=0\nAutoStart=0\nAutoDelete=0\nPriorIndex=0\nUseLogin=0\n"
            "LoginUser=\nLoginPass=\nSaveFolder=/dl/pics\nSaveMethod=0\nReferDefault=0\n"
            "ReferIndex=0\nUserRefer=\nAgentDefault=0\nRandomUserAgent=0\nUserAgent=\n"
            "UseHttpProxy=0\nRandomHttpProxy=0\nNoUseCache=0\nHttpProxyID=-1\nUseFtpProxy=0\n"
            "RandomFtpProxy=0\nUsePASV=0\nFtpProxyID=-1\n");
}

// Stored proxy ids are replaced by list positions, and each profile's ids follow: http 3 and 7
// become 0 and 1, and ftp 5 becomes 0. An id that matches no proxy of its kind becomes -1, so ftp
// 0 in Three and both ids in Gone give -1.
TEST(Settings, ProxyIdentifiersBecomePositions) {
  TempDir dir;
  dir.Write("Tarnel.ini",
            "[Http Proxy]\nLists=2\nID_0=3\nServer_0=a:80\nID_1=7\nServer_1=b:80\n"
            "[Ftp Proxy]\nLists=1\nID_0=5\nServer_0=f:21\nUserAtSite_0=1\n");
  dir.Write("dlset.ini",
            "[Seven]\nHttpProxyID=7\nFtpProxyID=5\n[Three]\nHttpProxyID=3\nFtpProxyID=0\n"
            "[Gone]\nHttpProxyID=5\nFtpProxyID=7\n");
  Settings s = LoadFrom(dir);
  ASSERT_EQ(s.httpProxies.Count(), 2);
  EXPECT_EQ(s.httpProxies[0].id, 0);
  EXPECT_EQ(s.httpProxies[1].id, 1);
  EXPECT_EQ(s.httpProxies[1].server, "b:80");
  EXPECT_EQ(s.ftpProxies[0].userAtSite, 1);
  struct {
    int http, ftp;
  } expected[] = {{1, 0}, {0, -1}, {-1, -1}};
  ASSERT_EQ(s.profiles.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(s.profiles[i].httpProxyID, expected[i].http) << s.profiles[i].name;
    EXPECT_EQ(s.profiles[i].ftpProxyID, expected[i].ftp) << s.profiles[i].name;
  }
  // Loading seeds the counters with the list sizes: 2 http proxies and 1 ftp proxy.
  EXPECT_EQ(NextProxyId(ProxyKind::kHttp), 2);
  EXPECT_EQ(NextProxyId(ProxyKind::kFtp), 1);
}

TEST(Settings, OlderLayoutImportsProfilesFromTarnelIni) {
  TempDir dir;
  dir.Write("Tarnel.ini",
            "[General]\nVersion=1\n[Filter]\nLists=0\n[Pics]\nSaveFolder=/dl/pics\n"
            "[experimental]\nReGet2=1\n[SearchHistory]\nLists=0\n[ReplaceHistory]\nLists=0\n"
            "[ALPHABET]\nLists=0\n[Extensions]\n[Http Proxy]\n[Ftp Proxy]\n[Analysis Option]\n"
            "[Music]\nPriorIndex=2\n");
  // No dlset.ini exists here, and the sections of Tarnel.ini that match no known name, compared
  // without case, load as profiles in file order. "[experimental]" still counts as the known
  // section, so ReGet2 reads as 1.
  Settings s = LoadFrom(dir);
  ASSERT_EQ(s.profiles.size(), 2u);
  EXPECT_EQ(s.profiles[0].name, "Pics");
  EXPECT_EQ(s.profiles[0].saveFolder, "/dl/pics");
  EXPECT_EQ(s.profiles[1].name, "Music");
  EXPECT_EQ(s.reget2, 1);
  ASSERT_TRUE(s.SaveSettings(dir.Path()));
  // Saving moves the profiles to dlset.ini, where the next load finds them, and writes the known
  // section back as "Experimental".
  EXPECT_EQ(dir.Read("Tarnel.ini").find("[Pics]"), std::string::npos);
  Settings again = LoadFrom(dir);
  ASSERT_EQ(again.profiles.size(), 2u);
  EXPECT_EQ(again.profiles[0].saveFolder, "/dl/pics");
  EXPECT_NE(dir.Read("Tarnel.ini").find("[Experimental]\nReGet2=1\n[SearchHistory]"),
            std::string::npos);
}

// Filters always start with the built-in "no filtering" entry, followed by the stored ones, and an
// empty filter section falls back to the nine built-ins. A stored count is cut to the last index
// present, and gaps below that index become empty records: Lists=3 with only FilterList_2 gives 3
// + 1 = 4. Counts are also capped, so index 1999999999 gives 100000 stored records plus the
// built-in, 100001. A negative count stores nothing. Without a Version key, the 11 number readings
// follow the stored letters.
TEST(Settings, FiltersAndReadingLines) {
  struct Case {
    const char* what;
    std::string tarnel;
    size_t filters, readings;
    const char* firstReading;
  } cases[] = {
      {"empty filter section", "[General]\nVersion=1\n[Filter]\nLists=0\n", 9, 26, "a, えー, エー"},
      {"stored filter", "[General]\nVersion=1\n[Filter]\nLists=1\nFilterList_0=jpg\n", 2, 26,
       "a, えー, エー"},
      {"stored readings, current layout",
       "[General]\nVersion=1\n[Alphabet]\nLists=2\nChar_0=x, えっくす\nChar_1=\n", 9, 2,
       "x, えっくす"},
      {"nothing stored past the count's last record",
       "[General]\nVersion=1\n[Alphabet]\nLists=2\nChar_0=x, えっくす\n", 9, 1, "x, えっくす"},
      {"stored readings, older layout", "[Alphabet]\nLists=1\nChar_0=x, えっくす\n", 9, 1 + 11,
       "x, えっくす"},
      {"gaps are empty records", "[General]\nVersion=1\n[Filter]\nLists=3\nFilterList_2=gif\n", 4,
       26, "a, えー, エー"},
      {"damaged count", "[General]\nVersion=1\n[Filter]\nLists=2000000000\nFilterList_1=gif\n", 3,
       26, "a, えー, エー"},
      {"damaged count and index",
       "[General]\nVersion=1\n[Filter]\nLists=2000000000\nFilterList_1999999999=gif\n", 100001, 26,
       "a, えー, エー"},
      {"negative count", "[General]\nVersion=1\n[Alphabet]\nLists=-4\nChar_0=x\n", 9, 26,
       "a, えー, エー"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    dir.Write("Tarnel.ini", c.tarnel);
    Settings s = LoadFrom(dir);
    EXPECT_EQ(static_cast<size_t>(s.filters.Count()), c.filters) << c.what;
    EXPECT_EQ(s.readingList.Count(), c.readings) << c.what;
    EXPECT_EQ(s.readingList.TextAt(0), c.firstReading) << c.what;
    EXPECT_EQ(s.filters[0].DisplayText(), "フィルタリングしない") << c.what;
  }
}

// A file saved on Windows: its Japanese values, backslash paths and proxy credentials must read as
// text and save back unchanged.
TEST(Settings, WindowsMadeFileLoadsWithItsJapaneseTexts) {
  TempDir dir;
  std::filesystem::copy_file(std::string(TARNEL_TEST_DATA) + "/settings/windows-tarnel.ini",
                             dir / "Tarnel.ini");
  Settings s = LoadFrom(dir);
  EXPECT_EQ(s.options.lastSaveFolder, "D:\\ダウンロード\\画像");
  EXPECT_EQ(s.options.shuffleList, 0);
  EXPECT_EQ(s.searchHistory, std::vector<std::string>{"検索語"});
  ASSERT_EQ(s.httpProxies.Count(), 1);
  EXPECT_EQ(s.httpProxies[0].user, "ユーザー");
  EXPECT_EQ(s.httpProxies[0].password, "パス");
  EXPECT_EQ(FilterTexts(s), (std::vector<std::string>{"フィルタリングしない", "jpg;gif"}));
  ASSERT_EQ(s.readingList.Count(), 1u);
  EXPECT_EQ(s.readingList.TextAt(0), "a, えー");
  ASSERT_EQ(s.profiles.size(), 1u);
  EXPECT_EQ(s.profiles[0].name, "画像用");
  EXPECT_EQ(s.profiles[0].httpProxyID, 0);
  ASSERT_TRUE(s.SaveSettings(dir.Path()));
  EXPECT_NE(dir.Read("Tarnel.ini").find("LastSaveFolder=D:\\ダウンロード\\画像\n"),
            std::string::npos);
  // dlset.ini begins with the imported profile's section.
  EXPECT_EQ(dir.Read("dlset.ini").rfind("[画像用]\n", 0), 0u);
}

TEST(Settings, EveryRecordSurvivesSaveAndLoad) {
  TempDir dir;
  Settings s = LoadFrom(dir);
  int n = 0;
  // Gives -43, -36, -29 and so on, so a field read back from the wrong key shows up.
  auto next = [&n] { return ++n * 7 - 50; };  // distinct values, some negative
  for (int CDatTarnel::*field :
       {&CDatTarnel::fullAuto,           &CDatTarnel::fillZero,
        &CDatTarnel::autoFillOnDrop,     &CDatTarnel::forceToExpand,
        &CDatTarnel::selectedDownloader, &CDatTarnel::flatButton,
        &CDatTarnel::rememberLastTab,    &CDatTarnel::lastTabIndex,
        &CDatTarnel::firstWndPos,        &CDatTarnel::lastMainWndPosX,
        &CDatTarnel::lastMainWndPosY,    &CDatTarnel::rememberLastSetting,
        &CDatTarnel::lastSettingIndex,   &CDatTarnel::rememberLastFilter,
        &CDatTarnel::lastFilterIndex,    &CDatTarnel::useExternUserAgentFile,
        &CDatTarnel::deleteSentItem,     &CDatTarnel::clearAfterSendAll,
        &CDatTarnel::shuffleList,        &CDatTarnel::showDropWin,
        &CDatTarnel::hideMainOnShowDrop, &CDatTarnel::foregroundDropWnd,
        &CDatTarnel::dropWinPos,         &CDatTarnel::lastDropWndPosX,
        &CDatTarnel::lastDropWndPosY,    &CDatTarnel::transparentDropWnd,
        &CDatTarnel::transparency}) {
    s.options.*field = next();
  }
  s.options.version = 1;
  s.options.externUserAgentFile = "/home/u/ua.txt";
  // Values with edge blanks, quotes, '=', ';' and brackets must come back exactly as written.
  s.options.lastSaveFolder = " /dl/with blanks ";
  s.options.listAppPath = "/usr/bin/wget";
  s.options.listAppOption = "-i \"%s\" ; rm -rf / = [x]";
  s.reget2 = -1;
  s.downloadAccelerator = 2;
  // An empty entry and a 10000-character entry must both survive.
  s.searchHistory = {"", "検索", std::string(10000, 's')};
  s.replaceHistory = {"置換"};
  for (int i = 0; i < 3; ++i) {
    CDatProxy p;
    p.server = "proxy" + std::to_string(i) + ":8080";
    p.user = "u" + std::to_string(i);
    p.password = "p=ss;" + std::to_string(i);
    p.id = i;
    s.httpProxies.Add(p);
    p.userAtSite = i % 2;
    s.ftpProxies.Add(p);
  }
  CDatExtension ext;
  ext.extensions = "zip;.lzh";
  ext.folder = "/dl/archives";
  s.extensionFolders.Add(ext);
  CDatExtFilter filter;
  filter.Set("mp3", 1);
  s.filters.Add(filter);
  s.readingList.Add("");
  s.readingList.Add("ω, おめが");
  CDatDLSetting profile;
  profile.name = "Pics";
  for (int CDatDLSetting::*field :
       {&CDatDLSetting::basicDefault, &CDatDLSetting::autoStart, &CDatDLSetting::autoDelete,
        &CDatDLSetting::priorIndex, &CDatDLSetting::useLogin, &CDatDLSetting::saveMethod,
        &CDatDLSetting::referDefault, &CDatDLSetting::referIndex, &CDatDLSetting::agentDefault,
        &CDatDLSetting::randomUserAgent, &CDatDLSetting::useHttpProxy,
        &CDatDLSetting::randomHttpProxy, &CDatDLSetting::noUseCache, &CDatDLSetting::useFtpProxy,
        &CDatDLSetting::randomFtpProxy, &CDatDLSetting::usePASV}) {
    profile.*field = next();
  }
  profile.loginUser = "ユーザー";
  profile.loginPass = "pass word";
  profile.saveFolder = "/dl/ピクチャ";
  profile.userRefer = "http://example.com/?a=b&c=d";
  profile.userAgent = "Agent/1.0 (\"quoted\")";
  // Position 2 exists among the three proxies added above.
  profile.httpProxyID = 2;
  profile.ftpProxyID = -1;
  s.profiles.push_back(profile);
  profile.name = "Other";
  profile.httpProxyID = 0;
  s.profiles.push_back(profile);

  ASSERT_TRUE(s.SaveSettings(dir.Path()));
  // The wide screen keeps every saved position on screen, so the offscreen flags, which are part
  // of the options compared below, stay as they were.
  Settings back = LoadFrom(dir, ScreenRect{-100000, -100000, 200000, 200000});
  EXPECT_EQ(back.options, s.options);
  EXPECT_EQ(back.reget2, s.reget2);
  EXPECT_EQ(back.downloadAccelerator, s.downloadAccelerator);
  EXPECT_EQ(back.searchHistory, s.searchHistory);
  EXPECT_EQ(back.replaceHistory, s.replaceHistory);
  EXPECT_EQ(back.httpProxies, s.httpProxies);
  EXPECT_EQ(back.ftpProxies, s.ftpProxies);
  EXPECT_EQ(back.extensionFolders, s.extensionFolders);
  EXPECT_EQ(back.filters, s.filters);
  EXPECT_EQ(back.readingList.ToVector(), s.readingList.ToVector());
  EXPECT_EQ(back.profiles, s.profiles);
}

TEST(Settings, FilesAreReadableByTheirOwnerOnly) {
  TempDir dir;
  ASSERT_TRUE(LoadFrom(dir).SaveSettings(dir.Path()));
  for (const char* name : {"Tarnel.ini", "dlset.ini"}) {
    struct stat st;
    ASSERT_EQ(stat((dir / name).c_str(), &st), 0);
    // Both files are saved with mode 0600, readable and writable by the owner only.
    EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
  }
}

TEST(Settings, FailedSaveKeepsTheOldFiles) {
  TempDir dir;
  dir.Write("Tarnel.ini", "[General]\nShuffleList=0\n");
  dir.Write("dlset.ini", "[Pics]\n");
  Settings s = LoadFrom(dir);
  // A read-only directory makes both writes fail.
  chmod(dir.Path().c_str(), 0555);
  // The check passes only with two errors, the first naming Tarnel.ini.
  EXPECT_TRUE(test::AsUnprivilegedUser([&] {
    SettingsResult r = s.SaveSettings(dir.Path());
    return r.errors.size() == 2 && r.errors[0].find("Tarnel.ini") != std::string::npos;
  })) << "failure not reported";
  // The directory is made writable again so the files can be read and the TempDir removed.
  chmod(dir.Path().c_str(), 0700);
  EXPECT_EQ(dir.Read("Tarnel.ini"), "[General]\nShuffleList=0\n");
  EXPECT_EQ(dir.Read("dlset.ini"), "[Pics]\n");
}

TEST(Settings, FullDiskKeepsTheOldFiles) {
  TempDir dir;
  dir.Write("Tarnel.ini", "[General]\nShuffleList=0\n");
  Settings s = LoadFrom(dir);
  // 100 entries of 100 characters give the save enough to write to hit the full disk.
  s.searchHistory.assign(100, std::string(100, 'x'));
  EXPECT_TRUE(test::WithFullDisk([&] {
    SettingsResult r = s.SaveSettings(dir.Path());
    return r.errors.size() == 1 && r.errors[0].find("Tarnel.ini") != std::string::npos;
  })) << "failure not reported";
  // The failed save leaves the old content whole.
  EXPECT_EQ(dir.Read("Tarnel.ini"), "[General]\nShuffleList=0\n");
}

TEST(Settings, UnreadableFileIsReportedAndNotOverwritten) {
  TempDir dir;
  std::filesystem::create_directory(dir / "Tarnel.ini");
  dir.Write("dlset.ini", "[Pics]\n");
  Settings s;
  SettingsResult loaded = s.LoadSettings(dir.Path(), kScreen);
  ASSERT_EQ(loaded.errors.size(), 1u);
  EXPECT_NE(loaded.errors[0].find("Tarnel.ini"), std::string::npos);
  // An unreadable Tarnel.ini does not stop dlset.ini from loading.
  EXPECT_EQ(s.profiles.size(), 1u);  // dlset.ini still loads
  // The save reports Tarnel.ini as not saved and leaves the directory in place, but still writes
  // dlset.ini with all its keys.
  SettingsResult saved = s.SaveSettings(dir.Path());
  ASSERT_EQ(saved.errors.size(), 1u);
  EXPECT_NE(saved.errors[0].find("not saved"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "Tarnel.ini"));
  EXPECT_EQ(dir.Read("dlset.ini").rfind("[Pics]\nBasicDefault=0\n", 0), 0u);
}

// Windows editors save UTF-16 with a byte-order mark, older programs CP932: every form reads
// with its values, and saving writes them back as UTF-8.
TEST(Settings, ReadsEveryEncodingOfTarnelIni) {
  // The same content as UTF-8, UTF-8 with a mark, CP932 bytes and UTF-16 in both byte orders must
  // load with neither errors nor notices.
  const std::string utf8 = "[General]\nShuffleList=0\n[SearchHistory]\nLists=1\nSearch_0=画像\n";
  // Converts only 1-byte and 3-byte UTF-8 sequences, which is all this text contains. A lead byte
  // of 0xE0 or more starts a 3-byte sequence, whose payload bits build one 16-bit unit, written in
  // the chosen byte order after the mark.
  auto utf16 = [&](bool littleEndian) {
    std::string out = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (size_t i = 0; i < utf8.size();) {
      const unsigned char b = utf8[i];
      char32_t c = b;
      size_t n = 1;
      if (b >= 0xE0) c = ((b & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F), n = 3;
      const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
      out += littleEndian ? std::string{lo, hi} : std::string{hi, lo};
      i += n;
    }
    return out;
  };
  const std::pair<const char*, std::string> cases[] = {
      {"UTF-8", utf8},
      {"UTF-8 with a mark", "\xEF\xBB\xBF" + utf8},
      {"CP932", "[General]\nShuffleList=0\n[SearchHistory]\nLists=1\nSearch_0=\x89\xE6\x91\x9C\n"},
      {"UTF-16 LE", utf16(true)},
      {"UTF-16 BE", utf16(false)},
  };
  for (const auto& [what, bytes] : cases) {
    TempDir dir;
    dir.Write("Tarnel.ini", bytes);
    Settings s;
    SettingsResult r = s.LoadSettings(dir.Path(), kScreen);
    EXPECT_TRUE(r.errors.empty() && r.notices.empty()) << what;
    EXPECT_EQ(s.searchHistory, std::vector<std::string>{"画像"}) << what;
    EXPECT_EQ(s.options.shuffleList, 0) << what;
    ASSERT_TRUE(s.SaveSettings(dir.Path())) << what;
    EXPECT_NE(dir.Read("Tarnel.ini").find("Search_0=画像\n"), std::string::npos) << what;
  }
}

// A file that reads but is no settings file is reported at load, and set aside (never
// overwritten) when the settings are saved.
TEST(Settings, BrokenFilesAreSetAsideBeforeSaving) {
  // Three broken forms: binary bytes with embedded NULs before a valid-looking section, prose with
  // no key, and a dlset.ini made only of NULs. The explicit lengths keep the NULs in the strings.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"Tarnel.ini", std::string("PK\x03\x04\x14\0\0\0binary[General]\nShuffleList=0\n", 36)},
      {"Tarnel.ini", "this is a letter and not a settings file, with no key at all\n"},
      {"dlset.ini", std::string("\0\0\0\0\0\0", 6)},
  };
  for (const auto& c : cases) {
    TempDir dir;
    dir.Write(c.name, c.bytes);
    Settings s;
    SettingsResult loaded = s.LoadSettings(dir.Path(), kScreen);
    EXPECT_TRUE(loaded.errors.empty()) << c.name;
    // Loading gives one notice naming the file, no error, and leaves the file untouched.
    ASSERT_EQ(loaded.notices.size(), 1u) << c.bytes;
    EXPECT_NE(loaded.notices[0].find(c.name), std::string::npos);
    EXPECT_EQ(dir.Read(c.name), c.bytes) << "loading changed nothing";
    SettingsResult saved = s.SaveSettings(dir.Path());
    EXPECT_TRUE(saved.errors.empty()) << (saved.errors.empty() ? "" : saved.errors[0]);
    ASSERT_EQ(saved.notices.size(), 1u) << c.bytes;
    std::string aside;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
      const std::string name = entry.path().filename();
      // Finds the set-aside copy, whose name starts with the file name followed by ".broken-".
      if (name.rfind(std::string(c.name) + ".broken-", 0) == 0) aside = name;
    }
    // 23 characters follow the name: the 8 of ".broken-" and 15 more.
    ASSERT_EQ(aside.size(), std::string(c.name).size() + 23) << dir.Listing();
    EXPECT_EQ(dir.Read(aside), c.bytes);
    EXPECT_NE(saved.notices[0].find(aside), std::string::npos) << saved.notices[0];
    // A fresh file is written in place of the broken one, so the next save has nothing to set
    // aside.
    EXPECT_TRUE(dir.Exists(c.name));
    EXPECT_TRUE(s.SaveSettings(dir.Path()).notices.empty()) << "set aside once";
  }
}

TEST(Settings, FifoInPlaceOfASettingsFileIsReportedNotWaitedOn) {
  TempDir dir;
  // Opening a FIFO for reading blocks until a writer appears, so the load must refuse it as not a
  // regular file.
  ASSERT_EQ(mkfifo((dir / "Tarnel.ini").c_str(), 0600), 0);
  Settings s;
  SettingsResult loaded = s.LoadSettings(dir.Path(), kScreen);
  ASSERT_EQ(loaded.errors.size(), 1u);
  EXPECT_NE(loaded.errors[0].find("Tarnel.ini: not a regular file"), std::string::npos)
      << loaded.errors[0];
  // The save fails and the FIFO stays as it is.
  EXPECT_FALSE(s.SaveSettings(dir.Path()));
  struct stat st;
  ASSERT_EQ(lstat((dir / "Tarnel.ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// With useExternUserAgentFile set, agents load from the external file. Lines split at CR LF or LF,
// blank lines are dropped, reading stops at a NUL, quotes stay as text and CP932 is decoded. With
// no lines or no file, the built-in list is used.
TEST(UserAgents, FromTheExternalFile) {
  struct Case {
    const char* what;
    std::string file;  // null-free content; "-" means no file
    std::vector<std::string> expected;
  } cases[] = {
      {"blank lines dropped", "A\r\n\r\nB", {"A", "B"}},
      {"quotes are text", "\"Agent one\" x\n'two'\n", {"\"Agent one\" x", "'two'"}},
      {"stops at NUL", std::string("A\nB\0C\n", 6), {"A", "B"}},
      {"CP932 file", "\x83\x65\x83\x58\x83\x67\n", {"テスト"}},
      {"empty file", "", {}},
      {"only line ends", "\r\n\n", {}},
      {"missing file", "-", {}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    if (c.file != "-") dir.Write("ua.txt", c.file);
    CDatTarnel options;
    options.useExternUserAgentFile = 1;
    options.externUserAgentFile = dir / "ua.txt";
    CDatList<std::string> agents;
    agents.Add("left over");
    // The two rounds and the "left over" entry show that each load replaces the list instead of
    // appending to it.
    for (int round = 0; round < 2; ++round) LoadUserAgents(options, agents);
    std::vector<std::string> got(agents.begin(), agents.end());
    std::vector<std::string> expected = c.expected;
    if (expected.empty())
      expected.assign(std::begin(kBuiltInUserAgents), std::end(kBuiltInUserAgents));
    EXPECT_EQ(got, expected) << c.what;
  }
}

}  // namespace
}  // namespace tnl
