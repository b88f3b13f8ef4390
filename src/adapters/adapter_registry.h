// The one list of download-manager adapters: the document's downloader menu, `export` and the
// tests read it, so a new adapter is added here and nowhere else.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "adapters/dwn_base.h"

namespace tnl {

struct AdapterInfo {
  int id;                  // DwnId, also what "SelectedDownloader" stores
  const char* formatName;  // the name `export --format` takes; null: no list file of its own
  std::unique_ptr<CDwnBase> (*make)(const SystemServices& services);
};

// Every adapter, in the order of the downloader menu (the list format first).
const std::vector<AdapterInfo>& AdapterRegistry();

// The entry of an identifier, or of an export format name; null when there is none.
const AdapterInfo* FindAdapterInfo(int id);
const AdapterInfo* FindAdapterFormat(std::string_view formatName);
// The format names, in menu order, as "a, b or c" for messages.
std::string AdapterFormatNames();

// Null for an identifier that no adapter has.
std::unique_ptr<CDwnBase> MakeAdapter(int id, const SystemServices& services);

}  // namespace tnl
