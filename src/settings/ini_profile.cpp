/*
 * Carries out the profile calls on an in-memory IniFile that File loads from disk on first use, so
 * any read or write can trigger Load. Reads and writes resolve their section through Section, and
 * their key either directly or through the pending key set by Key. Integers pass through decimal
 * text and AtoiClamped. The flags loaded_, readFailed_ and exists_ decide when Flush may replace
 * the disk copy: Clear and SetContent mark the content as loaded and clear the read failure.
 */
#include "settings/ini_profile.h"

#include <climits>

namespace tnl {

int AtoiClamped(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Stopping once the value passes INT_MAX + 1 keeps long long from overflowing. INT_MAX + 1
    // itself is allowed, so "-2147483648" gives INT_MIN, while "99999999999" stops early and
    // clamps to INT_MAX.
    if (value > static_cast<long long>(INT_MAX) + 1) break;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

std::string ListKey(std::string_view field, int i) {
  return std::string(field) + "_" + std::to_string(i);
}

void CIniProfile::SetFileName(const std::string& fileName) {
  // The same name keeps the content and any pending changes; another name makes the next access
  // read the new file.
  if (fileName == fileName_) return;
  fileName_ = fileName;
  content_.Clear();
  loaded_ = false;
  exists_ = false;
  readFailed_ = false;
}

void CIniProfile::SetSection(std::string_view name) {
  // A case-only difference keeps the earlier spelling.
  if (section_ && EqualNoCase(*section_, name)) return;
  section_ = std::string(name);
}

const std::string& CIniProfile::Section() {
  if (!section_) section_ = "General";
  return *section_;
}

bool CIniProfile::WriteSection(std::string_view section, std::string_view text) {
  SetSection(section);
  return WriteSection(text);
}

bool CIniProfile::WriteSection(std::string_view text) {
  IniFile* file = File();
  if (!file) return false;
  file->ReplaceSection(Section(), text);
  return true;
}

bool CIniProfile::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
  SetSection(section);
  return WriteString(key, value);
}

bool CIniProfile::WriteString(std::string_view key, std::string_view value) {
  IniFile* file = File();
  if (!file) return false;
  file->Set(Section(), key, value);
  return true;
}

bool CIniProfile::WriteInt(std::string_view section, std::string_view key, int value) {
  SetSection(section);
  return WriteInt(key, value);
}

bool CIniProfile::WriteInt(std::string_view key, int value) {
  return WriteString(key, std::to_string(value));
}

std::string CIniProfile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view fallback) {
  SetSection(section);
  return ReadString(key, fallback);
}

std::string CIniProfile::ReadString(std::string_view key, std::string_view fallback) {
  IniFile* file = File();
  // Without a file name the answer is empty, not fallback.
  if (!file) return {};
  const std::string* value = file->Find(Section(), key);
  return value ? *value : std::string(fallback);
}

int CIniProfile::ReadInt(std::string_view section, std::string_view key, int fallback) {
  SetSection(section);
  return ReadInt(key, fallback);
}

int CIniProfile::ReadInt(std::string_view key, int fallback) {
  if (!File()) return 0;
  // fallback goes in as text, so a missing key returns it unchanged: 255 reads back as 255.
  return AtoiClamped(ReadString(key, std::to_string(fallback)));
}

std::string CIniProfile::GetSectionNames() {
  IniFile* file = File();
  if (!file) return {};
  std::string names;
  for (const IniFile::Section& section : file->Sections()) {
    names += section.Name();
    names += '|';
  }
  return names;
}

std::string CIniProfile::GetSectionNames(const std::string& fileName) {
  SetFileName(fileName);
  return GetSectionNames();
}

CIniProfile& CIniProfile::Key(std::string_view name) {
  // The key stays pending after use, so several Put or Get calls in a row reach the same key.
  pendingKey_ = std::string(name);
  return *this;
}

CIniProfile& CIniProfile::PutString(std::string_view value) {
  if (pendingKey_) {
    WriteString(*pendingKey_, value);
  } else {
    // Without a key the text replaces the whole current section.
    WriteSection(value);
  }
  return *this;
}

CIniProfile& CIniProfile::PutInt(int value) {
  if (pendingKey_) WriteInt(*pendingKey_, value);
  return *this;
}

CIniProfile& CIniProfile::GetInt(int& out) {
  out = pendingKey_ ? ReadInt(*pendingKey_, 0) : 0;
  return *this;
}

FileResult CIniProfile::Load() {
  if (fileName_.empty()) return FileResult::Failure("no settings file name");
  // Marked loaded before reading, so a failed read is not retried on every access; readFailed_
  // then makes Flush refuse.
  loaded_ = true;
  FileResult result = IniFile::Load(fileName_, content_, exists_, &broken_);
  readFailed_ = !result.ok;
  return result;
}

void CIniProfile::Clear() {
  content_.Clear();
  // Marking it loaded keeps File from reading the disk file afterwards, and clearing readFailed_
  // lets Flush overwrite it.
  loaded_ = true;
  readFailed_ = false;
}

FileResult CIniProfile::Flush() {
  if (fileName_.empty()) return FileResult::Failure("no settings file name");
  // Loads the file first if nothing has been read, so readFailed_ reflects the disk before
  // anything is written over it.
  File();
  if (readFailed_) {
    return FileResult::Failure("not saved: " + fileName_ +
                               " could not be read, and writing it would lose its settings");
  }
  FileResult result = content_.Save(fileName_);
  if (result) exists_ = true;
  return result;
}

const IniFile& CIniProfile::Content() {
  File();
  return content_;
}

void CIniProfile::SetContent(IniFile content) {
  content_ = std::move(content);
  loaded_ = true;
  readFailed_ = false;
}

IniFile* CIniProfile::File() {
  if (fileName_.empty()) return nullptr;
  if (!loaded_) Load();
  return &content_;
}

}  // namespace tnl
