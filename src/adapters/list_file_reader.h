// Recognising the download managers' own list files when a list is read back, so that only the
// items' URLs are analysed: the referer, folder and proxy values such files also carry are
// addresses too, and must not come back as downloads.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tnl {

enum class ListFileFormat {
  kText,      // anything else: analysed whole
  kKeyValue,  // Iria (.iri) and ReGet (.wrg): "Url=" lines
  kGetRight,  // .grx: "URL: " lines
  kIrvine,    // .irv: tab-separated lines, the URL in column 0
  kSakura,    // .SaList: '|'-separated records, the URL in field 0
  kAria2,     // aria2 input file: URI lines, each followed by indented "key=value" option lines
};

// The format by the file's extension (any case) or else by its first non-empty line.
ListFileFormat DetectListFileFormat(const std::string& path, std::string_view text);

// The URLs of the items of a manager-format file, one a line; nullopt for plain text and for a
// file that holds no item of its format after all (it is then analysed whole).
std::optional<std::string> ListFileItems(const std::string& path, std::string_view text);

}  // namespace tnl
