// What an adapter reads from the document it belongs to. CTarnelDoc implements it; the command-line
// program and the tests use DwnDocumentRecord.
#pragma once

#include <string>

#include "settings/dat_aria2.h"
#include "settings/dat_extension.h"
#include "settings/dat_list.h"
#include "settings/dat_proxy.h"

namespace tnl {

class DwnDocument {
 public:
  virtual ~DwnDocument() = default;
  // The application folder, without a trailing '/': the temporary list files live there.
  virtual std::string AppFolder() const = 0;
  // The options "ListAppPath" and "ListAppOption": the user's list program and its option text.
  virtual std::string ListAppPath() const = 0;
  virtual std::string ListAppOption() const = 0;
  virtual const CDatList<std::string>& UserAgents() const = 0;
  virtual const CDatList<CDatProxy>& HttpProxies() const = 0;
  virtual const CDatList<CDatProxy>& FtpProxies() const = 0;
  virtual const CDatList<CDatExtension>& ExtensionFolders() const = 0;
  // Section "Aria2": the download server's RPC address and secret.
  virtual CDatAria2 Aria2() const = 0;
};

// The values held in place.
struct DwnDocumentRecord : DwnDocument {
  std::string appFolder;
  std::string listAppPath;
  std::string listAppOption;
  CDatList<std::string> userAgents;
  CDatList<CDatProxy> httpProxies;
  CDatList<CDatProxy> ftpProxies;
  CDatList<CDatExtension> extensionFolders;
  CDatAria2 aria2;

  std::string AppFolder() const override { return appFolder; }
  std::string ListAppPath() const override { return listAppPath; }
  std::string ListAppOption() const override { return listAppOption; }
  const CDatList<std::string>& UserAgents() const override { return userAgents; }
  const CDatList<CDatProxy>& HttpProxies() const override { return httpProxies; }
  const CDatList<CDatProxy>& FtpProxies() const override { return ftpProxies; }
  const CDatList<CDatExtension>& ExtensionFolders() const override { return extensionFolders; }
  CDatAria2 Aria2() const override { return aria2; }
};

}  // namespace tnl
