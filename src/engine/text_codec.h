// Text encodings at the file boundaries. Inside the program every text is UTF-8; files made by
// the Windows programs and the Windows download managers are CP932.
#pragma once

#include <string>
#include <string_view>

namespace tnl {

// True when bytes form valid UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// Text read from a file: a UTF-8 byte-order mark is stripped; valid UTF-8 is taken as it is;
// anything else is decoded as CP932 (bytes that CP932 cannot decode become U+FFFD).
std::string DecodeFileText(std::string_view bytes);

// UTF-8 to CP932 for the files the Windows download managers read; a character without a CP932
// form becomes '?'.
std::string EncodeCp932(std::string_view utf8);

// Reads a whole file and decodes it with DecodeFileText. False when the file cannot be opened or
// read; out is then left as it was.
bool ReadTextFile(const std::string& path, std::string& out);

// Reads a whole file as raw bytes. False when it cannot be opened or read.
bool ReadFileBytes(const std::string& path, std::string& out);

}  // namespace tnl
