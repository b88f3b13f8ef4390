// IniFile: the content of one INI-style settings file in memory, in file order.
//
// A line "[name]" opens a section (the name runs to the last ']' of the line); a line
// "key=value" holds one value (the key is trimmed of blanks, the value is taken as it stands, so
// any text survives a save and a load). Lines before the first section, lines without '=' and
// lines starting with ';' are ignored. Section and key names compare without regard to (ASCII)
// case; a section that appears twice continues the first one, and of a key that appears twice
// the first value counts. Lines end at LF or CR.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ascii.h"  // EqualNoCase: section and key names ignore ASCII case
#include "platform/atomic_file.h"

namespace tnl {

class IniFile {
 public:
  struct Entry {
    std::string key;
    std::string value;
  };

  class Section {
   public:
    const std::string& Name() const { return name_; }
    const std::vector<Entry>& Entries() const { return entries_; }
    // The value of key; null when the section does not hold it.
    const std::string* Find(std::string_view key) const;

   private:
    friend class IniFile;
    void Set(std::string_view key, std::string_view value);
    std::string name_;
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> index_;  // lower-cased key -> entry
  };

  static IniFile Parse(std::string_view text);
  // The file text: every section in order, "[name]" and then its "key=value" lines, LF ends.
  std::string Serialize() const;

  // Reads path (UTF-8, with or without a byte-order mark, CP932, or UTF-16 with a mark). A
  // missing file is no failure: out is then empty and found false. A file that exists but cannot
  // be read, or is no regular file, fails. A file that reads but is no settings file
  // (LooksLikeSettings) loads as empty and sets broken.
  static FileResult Load(const std::string& path, IniFile& out, bool& found,
                         bool* broken = nullptr);
  // False for binary data, and for a text of more than a few bytes that holds not one key.
  static bool LooksLikeSettings(std::string_view text, const IniFile& parsed);
  // Replaces path atomically with Serialize(), readable by its owner only.
  FileResult Save(const std::string& path) const;

  const std::vector<Section>& Sections() const { return sections_; }
  bool Empty() const { return sections_.empty(); }
  const Section* FindSection(std::string_view name) const;
  // The value of key in section; null when either is missing.
  const std::string* Find(std::string_view section, std::string_view key) const;

  // Sets a value, appending the key to its section and the section to the file when they are
  // missing. CR and LF in any of the three texts become blanks: one value is one line.
  void Set(std::string_view section, std::string_view key, std::string_view value);
  // Replaces every key of section (appended when missing) with the "key=value" lines of text,
  // which are separated by NUL, CR or LF.
  void ReplaceSection(std::string_view section, std::string_view text);
  void Clear();

 private:
  Section& SectionFor(std::string_view name);
  std::vector<Section> sections_;
  std::unordered_map<std::string, size_t> index_;  // lower-cased name -> section
};

}  // namespace tnl
