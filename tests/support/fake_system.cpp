/*
 * Implements FakeSystem, one object that answers all nine service interfaces, logs one line per
 * service call and then answers from the tables the set-up methods fill. Every member shares
 * mutex_, and Record takes it itself, so each method records before locking or after unlocking;
 * std::mutex cannot be locked twice by one thread. Objects from CreateObject send Invoke back into
 * Call and log their own release. Launch and Call copy files named in their arguments into
 * seenFiles_, which SeenFile later reports.
 */
#include "support/fake_system.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace tnl {
namespace {

// Any root other than ClassesRoot is written as HKEY_LOCAL_MACHINE in the log.
const char* RootName(RegistryRoot root) {
  return root == RegistryRoot::ClassesRoot ? "HKEY_CLASSES_ROOT" : "HKEY_LOCAL_MACHINE";
}

}  // namespace

// An object created by the fake: its calls and its release go to the fake's log.
class FakeSystem::Object : public AutomationObject {
 public:
  Object(FakeSystem& system, std::string progId) : system_(system), progId_(std::move(progId)) {}
  // The release is logged through the FakeSystem reference, so the FakeSystem must outlive every
  // object it handed out.
  ~Object() override { system_.Record("Release " + progId_); }
  std::optional<Variant> Invoke(int dispId, InvokeKind kind,
                                const std::vector<Variant>& args) override {
    // Answers and log lines are keyed by the ProgID the object was created under, not by its class
    // identifier.
    return system_.Call(progId_, dispId, kind, args);
  }

 private:
  FakeSystem& system_;
  std::string progId_;
};

SystemServices FakeSystem::Services() {
  // All nine service slots get this same object, so calls through any of them share one log and
  // one set of tables.
  return {this, this, this, this, this, this, this, this, this};
}

Clsid FakeSystem::RegisterProgId(const std::string& progId) {
  std::lock_guard lock(mutex_);
  auto found = progIds_.find(progId);
  // Registering a ProgID twice returns its first class identifier.
  if (found != progIds_.end()) return found->second;
  // Distinct per ProgID, fixed for a test.
  Clsid clsid{static_cast<std::uint32_t>(0x7A000001 + progIds_.size()),
              0x1234,
              0x5678,
              {0x9A, 0xBC, 0xDE, 0xF0, 0x01, 0x23, 0x45, 0x67}};
  // The first field counts earlier registrations: the first ProgID gets 0x7A000001, the second
  // 0x7A000002, and the other fields are the same for all.
  progIds_[progId] = clsid;
  return clsid;
}

Clsid FakeSystem::RegisterComServer(const std::string& progId, const std::string& subkey,
                                    const std::string& serverPath) {
  // RegisterProgId releases the mutex before SetRegistryValue takes it again. The empty value name
  // is the key's default value, which ReadString logs as "(default)".
  Clsid clsid = RegisterProgId(progId);
  SetRegistryValue(RegistryRoot::ClassesRoot, ComServerKey(clsid, subkey), "", serverPath);
  return clsid;
}

void FakeSystem::SetRegistryValue(RegistryRoot root, const std::string& keyPath,
                                  const std::string& valueName, const std::string& value) {
  std::lock_guard lock(mutex_);
  // The key is created on first use, and a value of the same name replaces the earlier one.
  registry_[{root, keyPath}][valueName] = value;
}

void FakeSystem::AddWindow(const std::string& className, const std::string& title) {
  std::lock_guard lock(mutex_);
  windows_.push_back({className, title});
}

void FakeSystem::AddIcons(const std::string& file, int index) {
  std::lock_guard lock(mutex_);
  icons_.emplace_back(file, index);
}

void FakeSystem::SetFileVersion(const std::string& file, FileVersion version) {
  std::lock_guard lock(mutex_);
  versions_[file] = version;
}

void FakeSystem::FailCreation(const std::string& progId) {
  std::lock_guard lock(mutex_);
  failingCreation_.push_back(progId);
}

void FakeSystem::SetAnswer(const std::string& progId, int dispId, std::optional<Variant> answer) {
  std::lock_guard lock(mutex_);
  // A stored nullopt differs from no entry: Call answers nullopt, a failed call, for the first and
  // an empty Variant for the second.
  answers_[{progId, dispId}] = std::move(answer);
}

void FakeSystem::SetLaunchResult(bool ok) {
  std::lock_guard lock(mutex_);
  launchResult_ = ok;
}

std::vector<std::string> FakeSystem::Calls() const {
  std::lock_guard lock(mutex_);
  // Returns a copy, so a test can compare it while other threads go on recording.
  return calls_;
}

void FakeSystem::ClearCalls() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}

std::optional<std::string> FakeSystem::SeenFile(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto found = seenFiles_.find(path);
  if (found == seenFiles_.end()) return std::nullopt;
  return found->second;
}

void FakeSystem::Record(std::string call) {
  std::lock_guard lock(mutex_);
  calls_.push_back(std::move(call));
}

void FakeSystem::Remember(const std::string& path) {
  struct stat st;
  // Missing paths and anything that is not a regular file, such as a text argument that names no
  // file, leave no entry.
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The file is read before the lock is taken; only the map update is guarded, and a later copy of
  // the same path replaces the earlier one.
  std::lock_guard lock(mutex_);
  seenFiles_[path] = std::move(bytes);
}

bool FakeSystem::Launch(const std::string& commandLine) {
  Record("Launch " + commandLine);
  std::vector<std::string> args = SplitCommandLine(commandLine);
  // Index 0 is the program and is skipped; each later argument naming a regular file is copied
  // now, so SeenFile keeps its bytes even after DeleteFile removes it.
  for (size_t i = 1; i < args.size(); ++i) Remember(args[i]);
  std::lock_guard lock(mutex_);
  return launchResult_;
}

std::optional<Clsid> FakeSystem::ClsidFromProgId(const std::string& progId) {
  Record("CLSIDFromProgID " + progId);
  std::lock_guard lock(mutex_);
  auto found = progIds_.find(progId);
  if (found == progIds_.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> FakeSystem::ReadString(RegistryRoot root, const std::string& keyPath,
                                                  const std::string& valueName) {
  Record(std::string("RegRead ") + RootName(root) + "\\" + keyPath + " " +
         (valueName.empty() ? "(default)" : valueName));
  std::lock_guard lock(mutex_);
  auto key = registry_.find({root, keyPath});
  // A missing key and a missing value both answer nullopt.
  if (key == registry_.end()) return std::nullopt;
  auto value = key->second.find(valueName);
  if (value == key->second.end()) return std::nullopt;
  return value->second;
}

std::unique_ptr<AutomationObject> FakeSystem::CreateObject(const Clsid& clsid) {
  // An unregistered class keeps its text form as its log name and, with fails still true, gets no
  // object.
  std::string name = ClsidText(clsid);
  bool fails = true;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [progId, id] : progIds_) {
      if (id == clsid) {
        name = progId;
        fails = std::find(failingCreation_.begin(), failingCreation_.end(), progId) !=
                failingCreation_.end();
        break;
      }
    }
  }
  // Logged only after the lock scope closes, since Record locks mutex_ itself.
  Record("CreateObject " + name);
  if (fails) return nullptr;
  return std::make_unique<Object>(*this, name);
}

std::optional<Variant> FakeSystem::Call(const std::string& progId, int dispId, InvokeKind kind,
                                        const std::vector<Variant>& args) {
  std::string call = "Invoke " + progId + " " + std::to_string(dispId) +
                     (kind == InvokeKind::Method ? " method" : " get");
  for (size_t i = 0; i < args.size(); ++i) {
    // The first argument follows a blank and later ones follow ", ", so a call without arguments
    // ends after "method" or "get".
    call += i ? ", " : " ";
    call += FormatVariant(args[i]);
  }
  Record(std::move(call));
  for (const auto& arg : args) {
    if (const std::string* text = arg.Text(); text && !text->empty()) Remember(*text);
  }
  std::lock_guard lock(mutex_);
  auto found = answers_.find({progId, dispId});
  // With no answer set, the call succeeds with an empty Variant.
  if (found == answers_.end()) return Variant();
  return found->second;
}

std::vector<TopLevelWindow> FakeSystem::TopLevelWindows() {
  Record("EnumWindows");
  std::lock_guard lock(mutex_);
  return windows_;
}

std::optional<IconPair> FakeSystem::ExtractIcons(const std::string& file, int index) {
  Record("ExtractIcons " + file + " " + std::to_string(index));
  std::lock_guard lock(mutex_);
  for (const auto& [f, i] : icons_) {
    // The first matching entry answers, with size 32 in the first icon and 16 in the second.
    if (f == file && i == index) return IconPair{{file, index, 32}, {file, index, 16}};
  }
  return std::nullopt;
}

std::optional<FileVersion> FakeSystem::FileVersionOf(const std::string& file) {
  Record("FileVersion " + file);
  std::lock_guard lock(mutex_);
  auto found = versions_.find(file);
  if (found == versions_.end()) return std::nullopt;
  return found->second;
}

void FakeSystem::Sleep(std::chrono::milliseconds duration) {
  // Only recorded; no time passes.
  Record("Sleep " + std::to_string(duration.count()));
}

bool FakeSystem::DeleteFile(const std::string& path) {
  Record("DeleteFile " + path);
  // The file really goes, and false comes back when unlink fails, as for a missing file.
  return unlink(path.c_str()) == 0;
}

void FakeSystem::AddProgram(const std::string& name, const std::string& path) {
  std::lock_guard lock(mutex_);
  programs_[name] = path;
}

void FakeSystem::SetHttpHandler(HttpHandler handler) {
  std::lock_guard lock(mutex_);
  httpHandler_ = std::move(handler);
}

std::vector<std::string> FakeSystem::Posts() const {
  std::lock_guard lock(mutex_);
  return posts_;
}

// The content type and timeout are not used.
HttpReply FakeSystem::Post(const std::string& url, const std::string&, const std::string& body,
                           std::chrono::milliseconds) {
  Record("Post " + url);
  HttpHandler handler;
  {
    std::lock_guard lock(mutex_);
    posts_.push_back(body);
    // The body is stored before the handler runs; the handler is copied under the lock and called
    // outside it, so it may call Posts without deadlock.
    handler = httpHandler_;
  }
  if (handler) return handler(url, body);
  HttpReply none;
  none.error = "Connection refused";
  return none;
}

std::string FakeSystem::FindProgram(const std::string& name) {
  Record("FindProgram " + name);
  std::lock_guard lock(mutex_);
  auto it = programs_.find(name);
  // An unknown name answers an empty string.
  return it == programs_.end() ? std::string() : it->second;
}

}  // namespace tnl
