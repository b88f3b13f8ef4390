/*
 * Picks a manager list file's format, first from the path's extension and else from the first
 * non-empty line of its text, then takes the URL part of each item line of that format and joins
 * those URLs one per line. ListFileItems calls DetectListFileFormat first and reads nothing for
 * plain text. Both split the text with Lines, and all prefix and extension tests go through
 * StartsWithNoCase, which folds only ASCII letters.
 */
#include "adapters/list_file_reader.h"

#include <algorithm>
#include <vector>

#include "engine/ascii.h"

namespace tnl {
namespace {

// A text shorter than the prefix never matches; otherwise each character pair is compared after
// AsciiLower.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (AsciiLower(text[i]) != AsciiLower(prefix[i])) return false;
  }
  return true;
}

// Compares the last suffix.size() characters, so "list.IRI" ends with ".iri".
bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         StartsWithNoCase(text.substr(text.size() - suffix.size()), suffix);
}

// The lines of a text without their line ends (LF, CR LF or a lone CR).
std::vector<std::string_view> Lines(std::string_view text) {
  // Running i up to text.size() pushes the last line even without a line end; a trailing line end
  // adds one empty line, and an empty text gives one empty line. Example: "a\r\nb\rc" gives "a",
  // "b", "c", because the LF of CR LF is skipped.
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
      lines.push_back(text.substr(start, i - start));
      if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  return lines;
}

// Irvine lines have 15 tab-separated columns, DC Sakura records 51 '|'-separated fields.
constexpr size_t kIrvineTabs = 14;
constexpr size_t kSakuraBars = 50;

bool Indented(std::string_view line) { return !line.empty() && (line[0] == ' ' || line[0] == '\t'); }

}  // namespace

// The extension decides before any content test, so a ".irv" file is Irvine whatever its lines
// hold.
ListFileFormat DetectListFileFormat(const std::string& path, std::string_view text) {
  if (EndsWithNoCase(path, ".iri") || EndsWithNoCase(path, ".wrg")) {
    return ListFileFormat::kKeyValue;
  }
  if (EndsWithNoCase(path, ".grx")) return ListFileFormat::kGetRight;
  if (EndsWithNoCase(path, ".irv")) return ListFileFormat::kIrvine;
  if (EndsWithNoCase(path, ".salist")) return ListFileFormat::kSakura;

  const std::vector<std::string_view> lines = Lines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    if (line.empty()) continue;
    // Tested first: a non-indented line followed by an indented line holding '=' is an aria2 URI
    // line with its options.
    if (!Indented(line) && i + 1 < lines.size() && Indented(lines[i + 1]) &&
        lines[i + 1].find('=') != std::string_view::npos) {
      return ListFileFormat::kAria2;
    }
    if (StartsWithNoCase(line, "; Created by ") || StartsWithNoCase(line, "Url=") ||
        StartsWithNoCase(line, "Info=")) {
      return ListFileFormat::kKeyValue;
    }
    if (StartsWithNoCase(line, "URL: ")) return ListFileFormat::kGetRight;
    // A minimum, not an exact count: a line with more tabs still counts as Irvine. Irvine is
    // tested before Sakura.
    if (static_cast<size_t>(std::count(line.begin(), line.end(), '\t')) >= kIrvineTabs) {
      return ListFileFormat::kIrvine;
    }
    if (static_cast<size_t>(std::count(line.begin(), line.end(), '|')) >= kSakuraBars) {
      return ListFileFormat::kSakura;
    }
    // Only the first non-empty line is looked at; any other first line makes the file plain text.
    break;
  }
  return ListFileFormat::kText;
}

std::optional<std::string> ListFileItems(const std::string& path, std::string_view text) {
  const ListFileFormat format = DetectListFileFormat(path, text);
  if (format == ListFileFormat::kText) return std::nullopt;
  std::string items;
  bool found = false;
  for (std::string_view line : Lines(text)) {
    std::string_view url;
    switch (format) {
      case ListFileFormat::kKeyValue:
        if (!StartsWithNoCase(line, "Url=")) continue;
        // 4 and 5 are the lengths of "Url=" and "URL: ". The match ignores case, so "url=" lines
        // are taken too.
        url = line.substr(4);
        break;
      case ListFileFormat::kGetRight:
        if (!StartsWithNoCase(line, "URL: ")) continue;
        url = line.substr(5);
        break;
      case ListFileFormat::kIrvine:
        // Without a tab, find gives npos and the whole line is the URL. Every Irvine or Sakura
        // line is read this way.
        url = line.substr(0, line.find('\t'));
        break;
      case ListFileFormat::kSakura:
        url = line.substr(0, line.find('|'));
        break;
      case ListFileFormat::kAria2:
        // Options and comments are no items; tab-separated mirrors are one download.
        if (Indented(line) || line.starts_with("#")) continue;
        url = line.substr(0, line.find('\t'));
        break;
      case ListFileFormat::kText:
        break;
    }
    // Skips empty lines and items with no URL text, such as a bare "Url=".
    if (url.empty()) continue;
    items.append(url);
    items += '\n';
    found = true;
  }
  // A file of a known format with no item is handed back as nullopt, so it is analysed whole.
  if (!found) return std::nullopt;
  return items;
}

}  // namespace tnl
