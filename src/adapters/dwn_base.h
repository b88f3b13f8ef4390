// CDwnBase: the adapter base class, and itself the adapter of the plain list format: the list is
// written one URL a line and handed to the user's own list program ("ListAppPath") with its
// option text ("ListAppOption") and the file's path.
//
// The subclasses, one per download manager, find their manager, start it, write its list-file
// format and hand the list over through automation or its command line. Everything they need
// from the system comes through SystemServices, so tests run them against FakeSystem.
#pragma once

#include <ctime>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "adapters/dwn_document.h"
#include "engine/string_array.h"
#include "platform/automation.h"
#include "platform/desktop.h"
#include "platform/system_services.h"
#include "settings/dat_dl_setting.h"

namespace tnl {

// Adapter identifiers: what the option "SelectedDownloader" stores.
enum DwnId {
  kDwnList = 0,
  kDwnIria = 1,
  kDwnIrvine = 2,
  kDwnSakura = 3,
  kDwnFlashGet = 4,
  kDwnReGet = 5,
  kDwnGetRight = 6,
  kDwnNetTrans = 7,
  kDwnAria2 = 8,
};

// The version text the managers' files carry.
inline constexpr char kTarnelVersionText[] = "Tarnel version " TARNEL_VERSION;

class CDwnBase {
 public:
  explicit CDwnBase(const SystemServices& services);
  virtual ~CDwnBase() = default;
  CDwnBase(const CDwnBase&) = delete;
  CDwnBase& operator=(const CDwnBase&) = delete;

  // Hands the whole list to the manager. False when nothing could be handed over: an empty list,
  // a manager that is not installed, a list file that cannot be written, a program that cannot
  // be started or an automation object or call that fails.
  virtual bool RegisterList(const TnlStringArray& list);
  // Writes the list in the manager's format to path, replacing the file whole. False when it
  // cannot be written (an existing file then keeps its content).
  virtual bool WriteList(const std::string& path, const TnlStringArray& list);
  // Appends the URLs the analyzer finds in a list file to list: in a manager's own format only
  // those of its items (adapters/list_file_reader.h), in any other text all of them. The text
  // ends at a NUL byte; UTF-8 or CP932. False when the file cannot be read or is empty.
  virtual bool ReadList(const std::string& path, TnlStringArray& list);
  // Finds the manager once and remembers the answer (the list format looks again every time).
  virtual bool Detect();
  virtual bool IsRunning();

  // The bytes WriteList writes for the list.
  virtual std::string FormatList(const TnlStringArray& list);

  int GetId() const { return id; }
  // The document must be set before the first Detect of the list format and before any hand-over.
  void SetDocument(DwnDocument* doc) { document = doc; }

  // The command that starts the selected manager: Launch without arguments, unless the manager
  // is started another way.
  virtual bool StartManager() { return Launch(); }

  // Starts the manager with the command line: exePath in double quotes, a blank, the argument
  // text. Returns once the program has opened the list file named on it, has ended, or 5000 ms
  // have passed. False when it cannot be started.
  bool Launch(const std::string& argumentText = "");
  // The file of a COM server registered for progId; fills clsid. nullopt when the class or its
  // server key is not registered.
  std::optional<std::string> LookupComServer(const std::string& progId, const std::string& subkey);

  // The item attributes (adapters/item_attributes.h) with the document's lists and the clock.
  std::string SaveFolderFor(const std::string& baseFolder, const std::string& url,
                            int method) const;
  std::string FolderForExtension(const std::string& extension) const;
  std::string RefererFor(const std::string& url, int mode) const;

  // The local time that save method 2 and dated list files use; tests set a fixed one.
  using Clock = std::function<std::tm()>;
  void SetClock(Clock clock) { clock_ = std::move(clock); }

  std::string name;
  std::string exePath;
  std::string listExt;
  std::string fileFilter;  // description|pattern pairs, ending in "||"
  std::optional<Icon> largeIcon;
  std::optional<Icon> smallIcon;
  CDatDLSetting setting;  // filled by the document before every hand-over and save
  std::string listFileName;
  int installed = 0;
  Clsid clsid;
  int id = 0;
  int detected = 0;
  DwnDocument* document = nullptr;

 protected:
  // Sets the constants of a manager: identifier, list extension, filter text entry.
  CDwnBase(const SystemServices& services, int adapterId, const char* extension,
           unsigned filterEntry);

  // Runs check on the first call only and answers its remembered result afterwards.
  bool DetectOnce(const std::function<bool()>& check);
  // Detection through a registered COM server: the first ProgID whose server is found gives
  // exePath (the server path itself when exeName is empty, else the server's folder followed by
  // exeName), then the icons at iconIndex must be there.
  bool DetectComServer(std::initializer_list<const char*> progIds, const char* subkey,
                       const char* exeName, const std::string& displayName);
  // Detection through an installation folder in the registry: "InstallDir" of the key under
  // HKEY_LOCAL_MACHINE, '/', exeName; the icons at the first of iconIndices that has them.
  bool DetectInstallDir(const char* keyPath, const char* exeName,
                        std::initializer_list<int> iconIndices, const std::string& displayName);

  // The temporary list file: the application folder, '/', listFileName. Empty without a
  // document.
  std::string TempListPath() const;
  std::tm Now() const;
  // The common start of a hand-over through a temporary list file: its path, or empty (the
  // hand-over answers false) for an empty list or a manager that is not installed. A manager
  // that must be running and is not is started and given 500 ms.
  std::string BeginHandOver(const TnlStringArray& list, bool mustRun);
  // The per-item choices of the setting in force, with a fresh random draw where it asks for
  // one: nullopt or null when the item gets no user agent or no proxy.
  std::optional<std::string> ItemUserAgent() const;
  const CDatProxy* ItemHttpProxy() const;
  const CDatProxy* ItemFtpProxy() const;
  // The document's lists; empty without a document.
  const CDatList<std::string>& UserAgents() const;
  const CDatList<CDatProxy>& HttpProxies() const;
  const CDatList<CDatProxy>& FtpProxies() const;
  void Sleep(int milliseconds);
  void DeleteTempFile(const std::string& path);
  // Whether a top-level window matches.
  bool AnyWindow(const std::function<bool(const TopLevelWindow&)>& match);

  SystemServices sys_;

 private:
  bool TakeIcons(int index);
  Clock clock_;
};

}  // namespace tnl
