// Feeds arbitrary bytes to the settings reader as Tarnel.ini (and, for odd sizes, as dlset.ini
// too). Besides crashes it checks two properties: an INI file written back reads as the same
// file, and settings that were loaded, saved and loaded again save to the same files.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/text_codec.h"
#include "settings/ini_file.h"
#include "settings/settings.h"

namespace {

const tnl::ScreenRect kScreen{0, 0, 1920, 1080};

// The two files that saving settings would write.
std::pair<std::string, std::string> Saved(const tnl::Settings& settings) {
  tnl::CIniProfile tarnel(tnl::kTarnelIniName), dlset(tnl::kDlsetIniName);
  tarnel.Clear();
  dlset.Clear();
  settings.Write(tarnel, dlset);
  return {tarnel.Content().Serialize(), dlset.Content().Serialize()};
}

tnl::Settings Loaded(const tnl::IniFile& tarnelFile, const tnl::IniFile* dlsetFile) {
  tnl::CIniProfile tarnel(tnl::kTarnelIniName), dlset(tnl::kDlsetIniName);
  tarnel.SetContent(tarnelFile);
  if (dlsetFile) dlset.SetContent(*dlsetFile);
  tnl::Settings settings;
  settings.Load(tarnel, dlsetFile ? &dlset : nullptr, kScreen);
  return settings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text =
      tnl::DecodeFileText(std::string_view(reinterpret_cast<const char*>(data), size));
  tnl::IniFile file = tnl::IniFile::Parse(text);
  std::string written = file.Serialize();
  if (tnl::IniFile::Parse(written).Serialize() != written) std::abort();

  auto first = Saved(Loaded(file, size % 2 ? &file : nullptr));
  tnl::IniFile tarnel = tnl::IniFile::Parse(first.first);
  tnl::IniFile dlset = tnl::IniFile::Parse(first.second);
  if (Saved(Loaded(tarnel, &dlset)) != first) std::abort();
  return 0;
}
