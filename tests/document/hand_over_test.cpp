// The document's hand-over: the downloader menu, preparing an adapter from the view's choices,
// sending, full auto, and saving and opening list files.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "document/doc_fixture.h"
#include "document/tarnel_doc.h"
#include "support/fake_system.h"
#include "platform/process.h"
#include "support/temp_dir.h"

namespace tnl {
namespace {

using test::kScreen;
using test::RecordingView;
using test::TempDir;
using test::UrlList;
using V = std::vector<std::string>;

// Makes the manager look installed: an install folder in the local-machine registry and an
// executable there with two icons. Tests that call this before Open expect a second adapter after
// the list format.
void InstallReGet(FakeSystem& fake) {
  fake.SetRegistryValue(RegistryRoot::LocalMachine, "Software\\Vantrel\\ReGet", "InstallDir",
                        "/opt/reget");
  fake.AddIcons("/opt/reget/Reget.exe", 2);
}

// Each test gets a temporary settings folder, a FakeSystem whose services the document uses, and a
// recording view. The document is optional so Open can destroy it, which makes it write its
// settings, and then build a new one on the same folder.
class HandOver : public testing::Test {
 protected:
  HandOver() {
    // Tests compare view.events to exact vectors, so by default only the show and clear-form
    // events are kept; a test turns list events on when it checks them.
    view.recordList = false;
    Open();
  }
  // A document on the folder with these settings files (the one before writes its own first).
  void Open(const std::string& tarnelIni = "", const std::string& dlsetIni = "") {
    // If the old document were destroyed after the files below are written, its exit write would
    // replace the settings text the test just supplied.
    doc.reset();
    if (!tarnelIni.empty()) dir.Write("Tarnel.ini", tarnelIni);
    if (!dlsetIni.empty()) dir.Write("dlset.ini", dlsetIni);
    // All registry lookups, launches, sleeps, file writes and HTTP calls go through the
    // FakeSystem's services, so fake.Calls() and fake.SeenFile() can show them.
    doc.emplace(dir.Path(), kScreen, fake.Services());
    doc->SetObserver(&view);
    // Without shuffling, the shown order is the analysis order, which every expected URL list
    // relies on.
    doc->Options().shuffleList = 0;
  }
  // The list format with a list program.
  void UseListProgram(const std::string& program, const std::string& option = "") {
    doc->Options().listAppPath = program;
    doc->Options().listAppOption = option;
    // The menu and adapters are rebuilt from the changed options, and then the recorded calls are
    // dropped so Calls() holds only what the test's own send does.
    doc->BuildDownloaderMenu();
    fake.ClearCalls();
  }
  void Analyze(const char* text) {
    doc->AnalyzeText(text, TnlAnalyzeOption());
  }

  TempDir dir;
  FakeSystem fake;
  RecordingView view;
  std::optional<CTarnelDoc> doc;
};

// The stored identifier 5 matches no adapter here, so the list format at index 0 becomes current,
// and 0 is written back at exit.
TEST_F(HandOver, OnlyTheListFormatWhenNoManagerIsInstalled) {
  Open("[General]\nSelectedDownloader=5\n");
  ASSERT_EQ(doc->Adapters().size(), 1u);
  EXPECT_EQ(doc->CurrentAdapter(), 0);
  ASSERT_EQ(doc->DownloaderMenu().size(), 1u);
  EXPECT_EQ(doc->DownloaderMenu()[0].name, "リスト形式");
  // Menu commands count up from kFirstDownloaderCommand, one per adapter, in adapter order.
  EXPECT_EQ(doc->DownloaderMenu()[0].command, CTarnelDoc::kFirstDownloaderCommand);
  doc.reset();
  EXPECT_NE(dir.Read("Tarnel.ini").find("SelectedDownloader=0\n"), std::string::npos);
}

TEST_F(HandOver, AnInstalledManagerIsOfferedAndTheStoredOneIsCurrent) {
  InstallReGet(fake);
  // With the manager installed, the stored 5 now matches it, and it becomes current at index 1.
  Open("[General]\nSelectedDownloader=5\n");
  ASSERT_EQ(doc->Adapters().size(), 2u);
  EXPECT_EQ(doc->Adapters()[1]->GetId(), kDwnReGet);
  EXPECT_EQ(doc->CurrentAdapter(), 1);
  EXPECT_EQ(doc->DownloaderMenu()[1].name, "ReGet");
  EXPECT_EQ(doc->DownloaderMenu()[1].command, CTarnelDoc::kFirstDownloaderCommand + 1);
  // Command base+2 lies past the two-entry menu, so it is refused.
  EXPECT_FALSE(doc->SelectDownloaderCommand(CTarnelDoc::kFirstDownloaderCommand + 2));
  EXPECT_TRUE(doc->SelectDownloaderCommand(CTarnelDoc::kFirstDownloaderCommand));
  EXPECT_EQ(doc->CurrentAdapter(), 0);
  // Stored as the adapter's identifier, not its position.
  doc->SelectDownloaderCommand(CTarnelDoc::kFirstDownloaderCommand + 1);
  doc.reset();
  EXPECT_NE(dir.Read("Tarnel.ini").find("SelectedDownloader=5\n"), std::string::npos);
}

// The proxy list holds IDs 3 and 7, and the dlset profile stores HttpProxyID=7. Position 1 holds
// ID 7, so the cases that keep the profile's proxy expect httpProxyID 1 rather than 7.
TEST_F(HandOver, PrepareAdapterTakesTheViewsChoices) {
  Open("[Http Proxy]\nLists=2\nID_0=3\nServer_0=p0:8080\nID_1=7\nServer_1=p1:8080\n",
       "[Pics]\nBasicDefault=1\nRandomHttpProxy=0\nHttpProxyID=7\n");
  CDwnBase& list = *doc->Adapters()[0];
  // One table row: a label, the view's choices, and the five adapter settings expected after
  // PrepareAdapter.
  struct Case {
    const char* what;
    ViewChoices choices;
    int priorIndex, basicDefault, useHttpProxy, randomHttpProxy, httpProxyID;
  } cases[] = {
      {"Default, priority 3", {0, 0, 3, 0, 0, ""}, 3, 0, 0, 0, 0},
      {"Default, priority Default", {0, 0, 0, 0, 0, ""}, 0, 1, 0, 0, 0},
      {"profile keeps BasicDefault", {0, 1, 3, 0, 0, ""}, 3, 1, 0, 0, 1},
      {"random proxy", {0, 1, 0, 0, 1, ""}, 0, 1, 1, 1, 1},
      {"second proxy", {0, 0, 0, 0, 3, ""}, 0, 1, 1, 0, 1},
      {"a proxy the list does not hold", {0, 0, 0, 0, 9, ""}, 0, 1, 1, 0, -1},
      {"a setting the list does not hold", {0, 5, 2, 0, 0, ""}, 2, 0, 0, 0, 0},
  };
  // The same adapter object is reused for every row, and every field is checked each time. So
  // PrepareAdapter must overwrite each field rather than leave the previous row's value; for
  // example, the unknown proxy gives -1 even after a row that gave 1.
  for (const Case& c : cases) {
    ViewChoices choices = c.choices;
    // Save method and folder are fixed for every row and must come through unchanged whatever the
    // other choices are.
    choices.saveMethodIndex = 4;
    choices.saveFolder = "/dl/pics";
    doc->SetChoices(choices);
    doc->FetchSaveFolder();
    doc->PrepareAdapter(list);
    EXPECT_EQ(list.setting.priorIndex, c.priorIndex) << c.what;
    EXPECT_EQ(list.setting.basicDefault, c.basicDefault) << c.what;
    EXPECT_EQ(list.setting.useHttpProxy, c.useHttpProxy) << c.what;
    EXPECT_EQ(list.setting.randomHttpProxy, c.randomHttpProxy) << c.what;
    EXPECT_EQ(list.setting.httpProxyID, c.httpProxyID) << c.what;
    EXPECT_EQ(list.setting.saveMethod, 4) << c.what;
    EXPECT_EQ(list.setting.saveFolder, "/dl/pics") << c.what;
  }
}

// A whole-list send writes tarnel.txt in the settings folder and launches the program with its
// option, then the quoted file. It waits 500 ms and then deletes the file. SeenFile holds the
// content as written before the deletion.
TEST_F(HandOver, SendAllRemovesTheSentItemsAndClearsTheForm) {
  UseListProgram("/tools/getter", "/add");
  doc->Options().clearAfterSendAll = 1;
  Analyze("http://h/[1-3].jpg");
  const std::string file = dir / "tarnel.txt";
  EXPECT_TRUE(doc->SendList(0));
  EXPECT_EQ(fake.Calls(), (V{"Launch \"/tools/getter\" /add \"" + file + "\"", "Sleep 500",
                             "DeleteFile " + file}));
  EXPECT_EQ(fake.SeenFile(file), "http://h/1.jpg\nhttp://h/2.jpg\nhttp://h/3.jpg\n");
  EXPECT_EQ(doc->CountItems(), 0u);
  EXPECT_EQ(doc->UrlCount(), 0u);
  // List events are off here, so only the form clear from clearAfterSendAll is seen.
  EXPECT_EQ(view.events, (V{"clear form"}));
}

// Row 99 is past the four shown rows and is ignored, so rows 0 and 2 are sent. Because only part
// of the list went, the form is not cleared even with clearAfterSendAll set.
TEST_F(HandOver, SendSelectedRemovesOnlyThoseAndKeepsTheForm) {
  UseListProgram("/tools/getter");
  doc->Options().clearAfterSendAll = 1;
  Analyze("http://h/[1-4].jpg");
  view.recordList = true;
  EXPECT_TRUE(doc->SendList(0, {0, 2, 99}));
  EXPECT_EQ(fake.SeenFile(dir / "tarnel.txt"), "http://h/1.jpg\nhttp://h/3.jpg\n");
  EXPECT_EQ(UrlList(*doc), (V{"http://h/2.jpg", "http://h/4.jpg"}));
  // The view is told which rows went, so it keeps the others (and their selection).
  EXPECT_EQ(view.events, (V{"remove 2+1 0+1"}));
}

TEST_F(HandOver, AFailedSendKeepsEveryItem) {
  UseListProgram("/tools/getter");
  Analyze("http://h/[1-3].jpg");
  // A launch that reports failure makes SendList answer false, and no row is removed.
  fake.SetLaunchResult(false);
  EXPECT_FALSE(doc->SendList(0));
  EXPECT_EQ(doc->UrlCount(), 3u);
  // Without a list program nothing is handed over either.
  UseListProgram("");
  EXPECT_FALSE(doc->SendList(0));
  EXPECT_EQ(doc->UrlCount(), 3u);
}

// A download server that adds every download of a call carrying the secret, and refuses all
// of them otherwise.
HttpReply Aria2Reply(const std::string& body, const std::string& secret) {
  // The secret counts only when it appears as a quoted "token:<secret>" parameter.
  const bool authorised = body.find("\"token:" + secret + "\"") != std::string::npos;
  HttpReply reply{true, 200, "", ""};
  // A lone version query gets a single reply; inside a multicall it is handled below with the
  // additions.
  if (body.find("aria2.getVersion") != std::string::npos && body.find("multicall") == std::string::npos) {
    reply.body = authorised ? R"({"id":"tarnel","result":{"version":"1.36.0"}})"
                            : R"({"id":"tarnel","error":{"code":1,"message":"Unauthorized"}})";
    return reply;
  }
  std::string results;
  // One result per addUri in the body, in order. Searching again from at+1 moves past the match
  // just found.
  for (size_t at = body.find("aria2.addUri"); at != std::string::npos;
       at = body.find("aria2.addUri", at + 1)) {
    results += std::string(results.empty() ? "" : ",") +
               (authorised ? R"(["gid"])" : R"({"code":1,"message":"Unauthorized"})");
  }
  // The replies are wrapped as one result array, so a refused call still gets an array of error
  // objects rather than a transport failure.
  reply.body = R"({"id":"tarnel","result":[)" + results + "]}";
  return reply;
}

TEST_F(HandOver, Aria2IsOfferedAfterTheListFormatAndKeepsTheListWhenRefused) {
  // With aria2c on the path, a second adapter appears, and the stored identifier 8 selects it.
  fake.AddProgram("aria2c", "/usr/bin/aria2c");
  Open("[General]\nSelectedDownloader=8\n");
  ASSERT_EQ(doc->Adapters().size(), 2u);
  EXPECT_EQ(doc->Adapters()[1]->GetId(), kDwnAria2);
  EXPECT_EQ(doc->DownloaderMenu()[1].name, "aria2");
  EXPECT_EQ(doc->CurrentAdapter(), 1);
  Analyze("http://h/[1-3].jpg");
  // The first send makes the secret; a server with another one refuses the list.
  fake.SetHttpHandler([](const std::string&, const std::string& body) {
    return Aria2Reply(body, "not ours");
  });
  // The server holds another secret and refuses every addition, so the send fails and all three
  // URLs stay.
  EXPECT_FALSE(doc->SendList(1));
  EXPECT_EQ(doc->UrlCount(), 3u);
  const std::string secret = doc->Aria2().rpcSecret;
  // The secret is made on the first send and has 32 characters.
  ASSERT_EQ(secret.size(), 32u);
  // Kept at once, not only at exit.
  EXPECT_NE(dir.Read("Tarnel.ini").find("RpcSecret=" + secret + "\n"), std::string::npos);
  fake.SetHttpHandler([secret](const std::string&, const std::string& body) {
    return Aria2Reply(body, secret);
  });
  EXPECT_TRUE(doc->SendList(1));
  EXPECT_EQ(doc->UrlCount(), 0u);
  // Starting the manager starts the server, not aria2c without arguments.
  fake.SetHttpHandler(nullptr);
  fake.ClearCalls();
  EXPECT_FALSE(doc->LaunchDownloader());  // it never answers here
  const V calls = fake.Calls();
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const std::string& c) {
    return c.starts_with("Launch \"/usr/bin/aria2c\" --enable-rpc ");
  }));
  doc.reset();
  EXPECT_NE(dir.Read("Tarnel.ini").find("[Aria2]\nRpcSecret=" + secret + "\n"), std::string::npos);
}

TEST_F(HandOver, AConfiguredServerAddressOffersAria2WithoutTheProgram) {
  // A configured RPC address alone is enough to offer the second adapter; no aria2c program is
  // registered in this test.
  Open("[Aria2]\nRpcUrl=http://nas:6800/jsonrpc\n");
  ASSERT_EQ(doc->Adapters().size(), 2u);
  EXPECT_EQ(doc->Adapters()[1]->GetId(), kDwnAria2);
}

TEST_F(HandOver, SendAllKeepsWhatTheFilterHides) {
  UseListProgram("/tools/getter");
  ViewChoices choices;
  choices.filterIndex = 4;  // jpg;jpe;jpeg
  doc->SetChoices(choices);
  Analyze("http://h/1.jpg http://h/2.gif");
  ASSERT_EQ(UrlList(*doc), (V{"http://h/1.jpg"}));
  // Only the shown row (1.jpg) is sent and removed. The gif, hidden by the filter, stays in the
  // store, so CountItems is 1 and Refilter(0) shows it again.
  EXPECT_TRUE(doc->SendList(0));
  EXPECT_EQ(doc->UrlCount(), 0u);
  EXPECT_EQ(doc->CountItems(), 1u);
  doc->Refilter(0);
  EXPECT_EQ(UrlList(*doc), (V{"http://h/2.gif"}));
}

// With deleteSentItem off, a successful send removes nothing, and the form is not cleared even
// with clearAfterSendAll on.
TEST_F(HandOver, WithoutDeleteSentItemTheListStays) {
  UseListProgram("/tools/getter");
  doc->Options().deleteSentItem = 0;
  doc->Options().clearAfterSendAll = 1;
  Analyze("http://h/[1-2].jpg");
  EXPECT_TRUE(doc->SendList(0));
  EXPECT_EQ(doc->UrlCount(), 2u);
  EXPECT_TRUE(view.events.empty());
}

TEST_F(HandOver, FullAutoWritesTheDropToAFileWithoutTouchingTheList) {
  Analyze("http://h/1.jpg");
  const std::string file = dir / "drop.txt";
  doc->Options().fullAuto = 0;
  EXPECT_FALSE(doc->NeedsListFileName());
  doc->Options().fullAuto = 1;
  // The caller asks for the file before the drop is analysed.
  EXPECT_TRUE(doc->NeedsListFileName());
  // The range expands to 1–3, and the repeated 2.jpg is written once. The file gets the drop's
  // URLs, while the document's list keeps only the earlier 1.jpg.
  EXPECT_EQ(doc->ProcessDroppedText("http://h/[1-3].jpg http://h/2.jpg", file),
            DropOutcome::kSent);
  EXPECT_EQ(dir.Read("drop.txt"), "http://h/1.jpg\nhttp://h/2.jpg\nhttp://h/3.jpg\n");
  EXPECT_EQ(UrlList(*doc), (V{"http://h/1.jpg"}));

  // No file named (the dialog was cancelled): nothing is written.
  std::filesystem::remove(file);
  // Without a file name, the drop is not sent and no file appears.
  EXPECT_EQ(doc->ProcessDroppedText("http://h/4.jpg"), DropOutcome::kNotSent);
  EXPECT_FALSE(dir.Exists("drop.txt"));
  // Nothing to send: no file either.
  EXPECT_EQ(doc->ProcessDroppedText("no address", file), DropOutcome::kNotSent);
  EXPECT_FALSE(dir.Exists("drop.txt"));
  // With a list program there is no file to name.
  UseListProgram("/tools/getter");
  EXPECT_FALSE(doc->NeedsListFileName());
}

TEST_F(HandOver, FullAutoHandsTheFilteredDropToTheCurrentManager) {
  InstallReGet(fake);
  fake.AddWindow("Main", "ReGet");
  // No stored selection, so the list format is current until the menu command picks the manager.
  Open();
  ASSERT_EQ(doc->Adapters()[doc->CurrentAdapter()]->GetId(), kDwnList);
  doc->SelectDownloaderCommand(CTarnelDoc::kFirstDownloaderCommand + 1);
  ViewChoices choices;
  choices.filterIndex = 4;  // jpg;jpe;jpeg
  choices.saveFolder = "/dl";
  doc->SetChoices(choices);
  fake.ClearCalls();
  // The filter keeps only a.jpg, written once into tarnel.wrg. A successful full-auto send leaves
  // nothing in the store.
  EXPECT_TRUE(
      doc->AnalyzeAndSend("http://h/a.jpg http://h/b.gif http://h/a.jpg", TnlAnalyzeOption()));
  const std::string file = dir / "tarnel.wrg";
  ASSERT_TRUE(fake.SeenFile(file));
  EXPECT_NE(fake.SeenFile(file)->find("Url=http://h/a.jpg"), std::string::npos);
  EXPECT_EQ(fake.SeenFile(file)->find("b.gif"), std::string::npos);
  EXPECT_EQ(doc->CountItems(), 0u);
}

TEST_F(HandOver, SaveListAsWritesTheListInTheAdaptersFormat) {
  const std::string saved = dir / "saved.txt";
  // An empty list writes no file and answers false.
  EXPECT_FALSE(doc->SaveListAs(0, saved));  // an empty list: no file
  EXPECT_FALSE(std::filesystem::exists(saved));
  Analyze("http://h/[1-2].jpg");
  EXPECT_TRUE(doc->SaveListAs(0, saved));
  EXPECT_EQ(dir.Read("saved.txt"), "http://h/1.jpg\nhttp://h/2.jpg\n");
  // A folder that does not exist, or an adapter index past the adapters, makes SaveListAs answer
  // false.
  EXPECT_FALSE(doc->SaveListAs(0, dir / "no-such-folder/saved.txt"));
  EXPECT_FALSE(doc->SaveListAs(7, saved));
}

TEST_F(HandOver, LoadListAddsOnlyWhatTheStoreLacks) {
  Analyze("http://h/1.jpg");
  dir.Write("in.txt", "http://h/1.jpg\nhttp://h/2.jpg\n");
  view.recordList = true;
  EXPECT_TRUE(doc->LoadList(0, dir / "in.txt"));
  EXPECT_EQ(UrlList(*doc), (V{"http://h/1.jpg", "http://h/2.jpg"}));
  // 1.jpg is already stored, so only 2.jpg is appended, as one item at row 1.
  EXPECT_EQ(view.events, (V{"append 1+1"}));
  // A load that adds nothing still counts as success; only a file that cannot be read answers
  // false.
  EXPECT_TRUE(doc->LoadList(0, dir / "in.txt"));  // all in the store already
  EXPECT_EQ(doc->UrlCount(), 2u);
  EXPECT_FALSE(doc->LoadList(0, dir / "missing.txt"));
  EXPECT_EQ(doc->UrlCount(), 2u);
}

TEST_F(HandOver, LaunchDownloaderStartsTheCurrentOne) {
  UseListProgram("/tools/getter");
  EXPECT_TRUE(doc->LaunchDownloader());
  // An empty option still leaves the space after the quoted program.
  EXPECT_EQ(fake.Calls(), (V{"Launch \"/tools/getter\" "}));
}

// The hand-over with a real process: the list program named in the options receives the list
// file and copies it.
class RealListProgram : public HandOver {
 protected:
  // Only the launcher is replaced with a real process launcher; every other service still comes
  // from the FakeSystem.
  RealListProgram() {
    services = fake.Services();
    services.launcher = &launcher;
    doc.reset();
    doc.emplace(dir.Path(), kScreen, services);
    doc->Options().shuffleList = 0;
  }
  // The program runs on its own, so the copy is polled for up to 500 × 10 ms, five seconds in all.
  bool WaitForFile(const std::string& path) {
    for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::filesystem::exists(path);
  }
  LinuxProcessLauncher launcher;
  SystemServices services;
};

TEST_F(RealListProgram, SendListHandsTheListToTheProgram) {
  const std::string copy = dir / "copy.txt";
  // The helper program is given a copy target, so the test can read what it received.
  UseListProgram(TARNEL_FAKE_LIST_PROGRAM, "--copy-to \"" + copy + "\"");
  Analyze("http://h/[1-3].jpg ftp://f/x.zip");
  const std::string expected = "http://h/1.jpg\nhttp://h/2.jpg\nhttp://h/3.jpg\nftp://f/x.zip\n";
  EXPECT_TRUE(doc->SendList(0));
  ASSERT_TRUE(WaitForFile(copy));
  EXPECT_EQ(dir.Read("copy.txt"), expected);
  // After the send, tarnel.txt is no longer in the settings folder.
  EXPECT_FALSE(dir.Exists("tarnel.txt"));
  EXPECT_EQ(doc->UrlCount(), 0u);
}

TEST_F(RealListProgram, AProgramThatCannotBeStartedKeepsTheList) {
  // The path names nothing in the temporary folder, so the launch fails.
  UseListProgram(dir / "no-such-program");
  Analyze("http://h/[1-3].jpg");
  EXPECT_FALSE(doc->SendList(0));
  EXPECT_EQ(doc->UrlCount(), 3u);
  EXPECT_FALSE(dir.Exists("tarnel.txt"));
}

}  // namespace
}  // namespace tnl
