// What the adapter tests share: a recording FakeSystem, a document record whose application
// folder is a fresh temporary folder, a fixed clock and small helpers for lists and settings.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <initializer_list>
#include <string>
#include <vector>

#include "adapters/dwn_base.h"
#include "adapters/dwn_document.h"
#include "engine/string_array.h"
#include "engine/text_codec.h"
#include "support/fake_system.h"
#include "support/temp_dir.h"

namespace tnl::test {

using Strings = std::vector<std::string>;

// 5 December 2004, 21:07:09 local time.
inline std::tm FixedTime() {
  std::tm t{};
  t.tm_year = 2004 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 5;
  t.tm_hour = 21;
  t.tm_min = 7;
  t.tm_sec = 9;
  return t;
}

inline TnlStringArray List(std::initializer_list<const char*> items) {
  TnlStringArray list;
  for (const char* item : items) list.Add(item);
  return list;
}

// The built-in "Default" profile with the base folder /dl: every manager default on.
inline CDatDLSetting DefaultSetting() {
  CDatDLSetting s;
  s.Reset();
  s.saveFolder = "/dl";
  return s;
}

// A named profile that applies everything: its own start, delete and priority values, referer,
// user agent, both proxies (fixed entries), no cache.
inline CDatDLSetting FullSetting() {
  CDatDLSetting s = DefaultSetting();
  s.name = "Pics";
  s.basicDefault = 0;
  s.autoStart = 1;
  s.autoDelete = 0;
  s.priorIndex = 3;
  s.saveMethod = 4;
  s.referDefault = 0;
  s.referIndex = 1;
  s.agentDefault = 0;
  s.userAgent = "Agent/1.0";
  s.useHttpProxy = 1;
  s.noUseCache = 1;
  s.httpProxyID = 1;
  s.useFtpProxy = 1;
  s.ftpProxyID = 0;
  return s;
}

inline CDatProxy Proxy(const char* server, const char* user, const char* password,
                       int userAtSite = 0) {
  CDatProxy p;
  p.server = server;
  p.user = user;
  p.password = password;
  p.userAtSite = userAtSite;
  return p;
}

class AdapterTest : public ::testing::Test {
 protected:
  AdapterTest() {
    doc.appFolder = dir.Path();
    doc.userAgents.Add("UA-0");
    doc.userAgents.Add("UA-1");
    doc.userAgents.Add("UA-2");
    doc.httpProxies.Add(Proxy("http://hp0:8080", "hu0", "hw0"));
    doc.httpProxies.Add(Proxy("http://hp1:3128", "hu1", "hw1"));
    doc.ftpProxies.Add(Proxy("ftp://fp0:21", "fu0", "fw0", 1));
    doc.ftpProxies.Add(Proxy("ftp://fp1:21", "fu1", "fw1", 0));
  }

  // Points the adapter at this test's document, clock and profile.
  void Prepare(CDwnBase& adapter, const CDatDLSetting& setting = DefaultSetting()) {
    adapter.SetDocument(&doc);
    adapter.SetClock(FixedTime);
    adapter.setting = setting;
  }

  // What WriteList puts in a file.
  std::string Written(CDwnBase& adapter, const TnlStringArray& list) {
    EXPECT_TRUE(adapter.WriteList(dir / "saved", list));
    return dir.Read("saved");
  }

  std::string TempPath(const CDwnBase& adapter) const { return dir / adapter.listFileName; }
  std::string RegRead(const Clsid& clsid, const std::string& subkey) const {
    return "RegRead HKEY_CLASSES_ROOT\\" + ComServerKey(clsid, subkey) + " (default)";
  }

  TempDir dir;
  FakeSystem fake;
  DwnDocumentRecord doc;
};

// Where each manager is installed in the tests: its executable.
inline constexpr const char* kIriaExe = "/opt/iria/Iria.exe";
inline constexpr const char* kIrvineExe = "/opt/irvine/irvine.exe";
inline constexpr const char* kSakuraExe = "/opt/sakura/Sakura.exe";
inline constexpr const char* kFlashGetExe = "/opt/flashget/flashget.exe";
inline constexpr const char* kNetTransExe = "/opt/nt/NetTransport.exe";
inline constexpr const char* kReGetExe = "/opt/reget/Reget.exe";
inline constexpr const char* kGetRightExe = "/opt/getright/getright.exe";

// Registers the manager of an adapter identifier in the fake as its installer would.
inline void Install(FakeSystem& fake, int id) {
  switch (id) {
    case kDwnIria:
      fake.RegisterComServer("Iria.IriaOLE", "LocalServer32", kIriaExe);
      fake.AddIcons(kIriaExe, 0);
      break;
    case kDwnIrvine:
      fake.RegisterComServer("Irvine.Api", "LocalServer32", kIrvineExe);
      fake.AddIcons(kIrvineExe, 0);
      break;
    case kDwnSakura:
      fake.RegisterComServer("Sakura.LovelyAPI", "InprocServer32", "/opt/sakura/SakuraAPI.dll");
      fake.AddIcons(kSakuraExe, 0);
      break;
    case kDwnFlashGet:
      fake.RegisterComServer("JetCar.Netscape", "InprocServer32", "/opt/flashget/jccatch.dll");
      fake.AddIcons(kFlashGetExe, 0);
      break;
    case kDwnNetTrans:
      fake.RegisterComServer("NTIEHelper.NTIEAddUrl.1", "InprocServer32", "/opt/nt/NTIEHelper.dll");
      fake.AddIcons(kNetTransExe, 0);
      break;
    case kDwnReGet:
      fake.SetRegistryValue(RegistryRoot::LocalMachine, "Software\\Vantrel\\ReGet", "InstallDir",
                            "/opt/reget");
      fake.AddIcons(kReGetExe, 2);
      break;
    case kDwnGetRight:
      fake.SetRegistryValue(RegistryRoot::LocalMachine, "Software\\Headlight\\GetRight",
                            "InstallDir", "/opt/getright");
      fake.AddIcons(kGetRightExe, 0);
      break;
    case kDwnAria2:
      fake.AddProgram("aria2c", "/usr/bin/aria2c");
      break;
  }
}

// Lines of a manager's file, each ended by CR LF.
inline std::string CrLf(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

// The CP932 bytes of a UTF-8 text: what the managers' files hold.
inline std::string Cp932(const std::string& utf8) { return EncodeCp932(utf8); }

// The setting with the profile's own login switched on: user "pu", password "pp".
inline CDatDLSetting WithProfileLogin(CDatDLSetting s) {
  s.useLogin = 1;
  s.loginUser = "pu";
  s.loginPass = "pp";
  return s;
}

// One row of a list-file table: what the adapter writes for the items under the setting.
struct FileCase {
  const char* what;
  CDatDLSetting setting;
  TnlStringArray items;
  std::string text;  // UTF-8; the file holds it in CP932
};

// A test of one manager's adapter, prepared with the fixture's document and clock.
template <typename Adapter>
class ManagerTest : public AdapterTest {
 protected:
  ManagerTest() : adapter(fake.Services()) { Prepare(adapter); }

  void ExpectFiles(const std::vector<FileCase>& cases) {
    for (const FileCase& c : cases) {
      SCOPED_TRACE(c.what);
      adapter.setting = c.setting;
      EXPECT_EQ(Written(adapter, c.items), Cp932(c.text));
    }
  }

  Adapter adapter;
};

}  // namespace tnl::test
