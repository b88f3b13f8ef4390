// CIniProfile: the one reader and writer of the settings files. It remembers a file, a current
// section and a pending key, and stores integers as decimal text.
//
// The file is read on first use (or by Load) and held in memory; writes change that copy, and
// Flush replaces the file with it atomically. Operations without a section argument use the
// current section, "General" until another is set. With an empty file name every operation does
// nothing and answers false, 0 or the empty text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/atomic_file.h"
#include "settings/ini_file.h"

namespace tnl {

class CIniProfile {
 public:
  CIniProfile() = default;
  explicit CIniProfile(std::string fileName) : fileName_(std::move(fileName)) {}
  virtual ~CIniProfile() = default;

  // Another file name forgets the content held for the previous file.
  void SetFileName(const std::string& fileName);
  const std::string& FileName() const { return fileName_; }
  // Keeps the current section when name equals it without regard to case.
  void SetSection(std::string_view name);
  const std::string& Section();

  // Replaces the whole section with the "key=value" lines of text (separated by NUL or line ends).
  bool WriteSection(std::string_view section, std::string_view text);
  bool WriteSection(std::string_view text);
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);
  bool WriteString(std::string_view key, std::string_view value);
  bool WriteInt(std::string_view section, std::string_view key, int value);
  bool WriteInt(std::string_view key, int value);
  // The stored text, or fallback when the section or key is missing. Texts are never cut.
  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback);
  std::string ReadString(std::string_view key, std::string_view fallback);
  // The stored text read as atoi reads it ("12abc" is 12, "abc" is 0), or fallback when missing.
  int ReadInt(std::string_view section, std::string_view key, int fallback);
  int ReadInt(std::string_view key, int fallback);
  // The names of all sections in file order, each followed by '|' ("A|B|").
  std::string GetSectionNames();
  std::string GetSectionNames(const std::string& fileName);

  // Chained calls: Key names the key that PutString, PutInt and GetInt use until the next Key.
  CIniProfile& Key(std::string_view name);
  // With a pending key, WriteString(key, value); without one, WriteSection(value).
  CIniProfile& PutString(std::string_view value);
  // With a pending key, WriteInt(key, value); without one, nothing.
  CIniProfile& PutInt(int value);
  // With a pending key, out = ReadInt(key, 0); without one, out = 0.
  CIniProfile& GetInt(int& out);

  // Reads the file now. A missing file reads as an empty one (and Exists() is false); a file
  // that exists but cannot be read is a failure, and the content is then empty.
  FileResult Load();
  bool Exists() const { return exists_; }
  // The file exists and reads, but is no settings file (binary, or not one key): see
  // IniFile::LooksLikeSettings. Its content is then empty.
  bool Broken() const { return broken_; }
  // Drops the content: the next Flush writes only what is written from now on.
  void Clear();
  // Replaces the file with the content, atomically and readable by its owner only. On failure
  // the file on disk is left as it was. A file that could not be read is not overwritten (that
  // would lose what it holds) unless the content was replaced by Clear or SetContent.
  FileResult Flush();
  const IniFile& Content();
  void SetContent(IniFile content);

 private:
  IniFile* File();  // the content, read on first use; null without a file name

  std::string fileName_;
  std::optional<std::string> section_;
  std::optional<std::string> pendingKey_;
  IniFile content_;
  bool loaded_ = false;
  bool exists_ = false;
  bool readFailed_ = false;
  bool broken_ = false;
};

// The key of one field of record i in a list section: field + "_" + i ("Server_0").
std::string ListKey(std::string_view field, int i);

// The C library's atoi without its undefined overflow: leading white space, an optional sign and
// the digits that follow; no digits give 0; values beyond the int range are clamped.
int AtoiClamped(std::string_view text);

}  // namespace tnl
