/*
 * Parses INI text into ordered sections of ordered entries and writes them back out. Each section
 * and entry list has a lower-cased name index that points at its position. Parse, Set and
 * ReplaceSection all go through SectionFor and Section::Set, which turn line breaks into blanks
 * and keep the first spelling of a name; lookups lower-case the asked name the same way. Load
 * reads a file, parses it and then checks with LooksLikeSettings whether the result reads as
 * settings, and Save writes Serialize through an atomic replace.
 */
#include "settings/ini_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/ascii.h"
#include "engine/text_codec.h"

namespace tnl {
namespace {

std::string_view Trim(std::string_view text) {
  size_t begin = text.find_first_not_of(" \t");
  // A text of blanks only trims to empty.
  if (begin == std::string_view::npos) return {};
  size_t end = text.find_last_not_of(" \t");
  return text.substr(begin, end - begin + 1);
}

// One line per value: a line break inside a text would start a new key or section.
std::string OneLine(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

// Calls fn(line) for every line of text; any of the given characters ends a line.
template <typename Fn>
void ForEachLine(std::string_view text, const char* breaks, size_t breakCount, Fn fn) {
  std::string_view set(breaks, breakCount);
  while (!text.empty()) {
    // With breaks "\r\n", a CRLF ends one line and yields an empty one after it, which callers
    // skip. A text without a final break still gives its last line.
    size_t end = text.find_first_of(set);
    fn(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

// Splits "key=value" into its trimmed key and the value as it stands; false without a key.
bool SplitKeyLine(std::string_view line, std::string_view& key, std::string_view& value) {
  size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  key = Trim(line.substr(0, eq));
  value = line.substr(eq + 1);
  // A key starting with ';' is a comment even when the line holds '='.
  return !key.empty() && key[0] != ';';
}

}  // namespace

const std::string* IniFile::Section::Find(std::string_view key) const {
  auto it = index_.find(AsciiLower(key));
  return it == index_.end() ? nullptr : &entries_[it->second].value;
}

void IniFile::Section::Set(std::string_view key, std::string_view value) {
  std::string name = OneLine(key);
  // The index maps the lower-cased key to the entry's position, so "Key" and "KEY" share one
  // entry, which keeps the spelling it was first added with.
  auto [it, added] = index_.try_emplace(AsciiLower(name), entries_.size());
  if (added) {
    entries_.push_back({std::move(name), OneLine(value)});
  } else {
    entries_[it->second].value = OneLine(value);
  }
}

IniFile IniFile::Parse(std::string_view text) {
  IniFile file;
  Section* current = nullptr;  // always the section just looked up, so never a stale pointer
  ForEachLine(text, "\r\n", 2, [&](std::string_view line) {
    std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == ';') return;
    if (trimmed[0] == '[') {
      // The last ']' closes the name, so "[a]b]" names section "a]b". A line starting with '[' but
      // without ']' falls through and is read as a key line.
      size_t close = trimmed.rfind(']');
      if (close != std::string_view::npos && close > 0) {
        current = &file.SectionFor(trimmed.substr(1, close - 1));
        return;
      }
    }
    std::string_view key, value;
    // The untrimmed line goes in, so the value keeps its surrounding blanks; a key already present
    // keeps its first value.
    if (current && SplitKeyLine(line, key, value) && !current->Find(key)) current->Set(key, value);
  });
  return file;
}

std::string IniFile::Serialize() const {
  std::string out;
  for (const Section& section : sections_) {
    out += '[';
    out += section.name_;
    out += "]\n";
    for (const Entry& entry : section.entries_) {
      out += entry.key;
      out += '=';
      out += entry.value;
      out += '\n';
    }
  }
  return out;
}

bool IniFile::LooksLikeSettings(std::string_view text, const IniFile& parsed) {
  // Binary data: control characters other than the blanks and line ends of a text file.
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // Form feed counts as text besides tab, CR and LF; any other byte below 0x20 marks binary.
    if (c < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != '\f') return false;
  }
  // A file of more than a few bytes that gives not one key is not settings either.
  constexpr size_t kFewBytes = 32;
  // E.g. a 20-byte text without '=' passes, while a 100-byte one with section headers but no keys
  // does not.
  if (text.size() <= kFewBytes) return true;
  return std::any_of(parsed.sections_.begin(), parsed.sections_.end(),
                     [](const Section& s) { return !s.entries_.empty(); });
}

FileResult IniFile::Load(const std::string& path, IniFile& out, bool& found, bool* broken) {
  out.Clear();
  if (broken) *broken = false;
  struct stat st;
  // Only a stat failure with ENOENT counts as missing; other stat errors go on to the read.
  if (stat(path.c_str(), &st) != 0 && errno == ENOENT) {
    found = false;
    return {};
  }
  found = true;
  std::string text, reason;
  if (!ReadTextFile(path, text, &reason)) {
    return FileResult::Failure("cannot read " + path + ": " + reason);
  }
  out = Parse(text);
  if (!LooksLikeSettings(text, out)) {
    out.Clear();
    if (broken) *broken = true;
  }
  return {};
}

FileResult IniFile::Save(const std::string& path) const {
  return WriteFileAtomically(path, Serialize(), 0600);
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const {
  auto it = index_.find(AsciiLower(name));
  return it == index_.end() ? nullptr : &sections_[it->second];
}

const std::string* IniFile::Find(std::string_view section, std::string_view key) const {
  const Section* s = FindSection(section);
  return s ? s->Find(key) : nullptr;
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
  SectionFor(section).Set(key, value);
}

void IniFile::ReplaceSection(std::string_view section, std::string_view text) {
  Section& s = SectionFor(section);
  s.entries_.clear();
  s.index_.clear();
  // The explicit count of 3 keeps the NUL as a separator; a plain C string would end at it.
  ForEachLine(text, "\0\r\n", 3, [&](std::string_view line) {
    std::string_view key, value;
    if (SplitKeyLine(line, key, value) && !s.Find(key)) s.Set(key, value);
  });
}

void IniFile::Clear() {
  sections_.clear();
  index_.clear();
}

IniFile::Section& IniFile::SectionFor(std::string_view name) {
  std::string clean = OneLine(name);
  auto [it, added] = index_.try_emplace(AsciiLower(clean), sections_.size());
  if (added) {
    // Appending may move every Section, so a pointer into sections_ taken before this call must
    // not be kept across it.
    sections_.emplace_back();
    sections_.back().name_ = std::move(clean);
  }
  return sections_[it->second];
}

}  // namespace tnl
