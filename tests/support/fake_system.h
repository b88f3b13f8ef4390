// A recording stand-in for every system service, for tests: a test registers the managers it
// needs, says how their calls answer, runs the code and compares Calls() with the expected list.
//
// Each call appends one line to the log, in call order:
//   CLSIDFromProgID Iria.IriaOLE
//   RegRead HKEY_CLASSES_ROOT\CLSID\{...}\LocalServer32 (default)
//   RegRead HKEY_LOCAL_MACHINE\Software\Vantrel\ReGet InstallDir
//   CreateObject Iria.IriaOLE           (the ProgID registered for the class)
//   Invoke Iria.IriaOLE 3 method "/app/tarnel.iri"
//   Invoke Irvine.Api 1 get
//   Release Iria.IriaOLE                (the object is destroyed)
//   EnumWindows
//   ExtractIcons /opt/reget/Reget.exe 2
//   FileVersion /opt/fg/flashget.exe
//   Launch "/opt/reget/Reget.exe" -Add "/app/tarnel.wrg"
//   Sleep 500
//   DeleteFile /app/tarnel.wrg
//   FindProgram aria2c
//   Post http://127.0.0.1:6800/jsonrpc  (the body is kept in Posts())
// Arguments of Invoke are written with FormatVariant and separated by ", ".
//
// The fake is safe to use from several threads.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/system_services.h"

namespace tnl {

class FakeSystem : public ProcessLauncher,
                   public Registry,
                   public Automation,
                   public WindowList,
                   public IconExtractor,
                   public VersionReader,
                   public Sleeper,
                   public FileDeleter,
                   public HttpClient {
 public:
  // Every service pointing at this fake.
  SystemServices Services();

  // ---- Set-up
  // Registers a ProgID with a class identifier of its own and answers it from ClsidFromProgId.
  Clsid RegisterProgId(const std::string& progId);
  // Registers a ProgID and the default value of its server key (CLSID\{...}\subkey).
  Clsid RegisterComServer(const std::string& progId, const std::string& subkey,
                          const std::string& serverPath);
  void SetRegistryValue(RegistryRoot root, const std::string& keyPath, const std::string& valueName,
                        const std::string& value);
  void AddWindow(const std::string& className, const std::string& title);
  // The file gets a large and small icon at the index.
  void AddIcons(const std::string& file, int index);
  void SetFileVersion(const std::string& file, FileVersion version);
  // Objects of the ProgID cannot be created.
  void FailCreation(const std::string& progId);
  // What a call of dispId on objects of progId answers; nullopt makes the call fail. Calls
  // without an answer set answer an empty variant.
  void SetAnswer(const std::string& progId, int dispId, std::optional<Variant> answer);
  // What Launch answers (true unless set).
  void SetLaunchResult(bool ok);
  // FindProgram answers path for name (nothing is found unless set).
  void AddProgram(const std::string& name, const std::string& path);
  // What a Post answers; without a handler nothing answers (as at a closed port).
  using HttpHandler = std::function<HttpReply(const std::string& url, const std::string& body)>;
  void SetHttpHandler(HttpHandler handler);

  // ---- What happened
  std::vector<std::string> Calls() const;
  void ClearCalls();
  // The bytes of a file as they stood when a Launch named it as an argument or an automation call
  // passed its path as a text argument (the last such call wins); nullopt when none did.
  std::optional<std::string> SeenFile(const std::string& path) const;
  // The bodies of every Post, in order.
  std::vector<std::string> Posts() const;

  // ---- The services
  bool Launch(const std::string& commandLine) override;
  std::optional<Clsid> ClsidFromProgId(const std::string& progId) override;
  std::optional<std::string> ReadString(RegistryRoot root, const std::string& keyPath,
                                        const std::string& valueName) override;
  std::unique_ptr<AutomationObject> CreateObject(const Clsid& clsid) override;
  std::vector<TopLevelWindow> TopLevelWindows() override;
  std::optional<IconPair> ExtractIcons(const std::string& file, int index) override;
  std::optional<FileVersion> FileVersionOf(const std::string& file) override;
  void Sleep(std::chrono::milliseconds duration) override;
  // Deletes the file for real, so a test sees it gone.
  bool DeleteFile(const std::string& path) override;
  HttpReply Post(const std::string& url, const std::string& contentType, const std::string& body,
                 std::chrono::milliseconds timeout) override;
  std::string FindProgram(const std::string& name) override;

 private:
  class Object;
  void Record(std::string call);
  void Remember(const std::string& path);
  std::optional<Variant> Call(const std::string& progId, int dispId, InvokeKind kind,
                              const std::vector<Variant>& args);

  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
  std::map<std::string, std::string> seenFiles_;
  std::map<std::string, Clsid> progIds_;
  std::map<std::pair<RegistryRoot, std::string>, std::map<std::string, std::string>> registry_;
  std::vector<TopLevelWindow> windows_;
  std::vector<std::pair<std::string, int>> icons_;
  std::map<std::string, FileVersion> versions_;
  std::vector<std::string> failingCreation_;
  std::map<std::pair<std::string, int>, std::optional<Variant>> answers_;
  bool launchResult_ = true;
  std::map<std::string, std::string> programs_;
  HttpHandler httpHandler_;
  std::vector<std::string> posts_;
};

}  // namespace tnl
