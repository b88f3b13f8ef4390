// Text encodings at the file boundaries. Inside the program every text is UTF-8; files made by
// the Windows programs and the Windows download managers are CP932, and Windows editors also
// save UTF-16 with a byte-order mark.
#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

namespace tnl {

// True when bytes form valid UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// Decodes the bytes of a text file piece by piece, so a stream is read as it comes. The start
// decides the encoding: a byte-order mark gives UTF-8 (the mark is dropped) or UTF-16 LE or BE;
// otherwise the first piece that holds a non-ASCII byte is looked at, and the text is CP932 when
// that piece is not valid UTF-8 but is valid CP932, else UTF-8. Given the whole text at once
// that is: CP932 only when the text is not UTF-8 and is CP932 throughout. In UTF-8 each byte that
// starts no valid sequence stays as it is, a character of its own, so one stray byte does not
// turn the rest into mojibake; in CP932 and UTF-16 what cannot be decoded becomes U+FFFD.
class TextDecoder {
 public:
  enum class Encoding { kUndecided, kUtf8, kCp932, kUtf16Le, kUtf16Be };

  TextDecoder() = default;
  ~TextDecoder();
  TextDecoder(const TextDecoder&) = delete;
  TextDecoder& operator=(const TextDecoder&) = delete;

  // Appends the text of the next piece to out. A piece may end anywhere, even inside a
  // character: its start is kept for the next piece.
  void Feed(std::string_view bytes, std::string& out);
  // Appends what is left after the last piece (a character cut short by the end).
  void Finish(std::string& out);
  Encoding encoding() const { return encoding_; }

 private:
  void Decide(std::string_view bytes, bool last);
  void Convert(std::string_view bytes, bool last, std::string& out);

  Encoding encoding_ = Encoding::kUndecided;
  std::string carry_;  // bytes of a character cut by the end of a piece, or a partial mark
  iconv_t iconv_ = reinterpret_cast<iconv_t>(-1);
};

// The whole text of a file's bytes, as TextDecoder reads them.
std::string DecodeFileText(std::string_view bytes);

// UTF-8 to CP932 for the files the Windows download managers read; a character without a CP932
// form becomes '?'.
std::string EncodeCp932(std::string_view utf8);

// Reads a whole regular file as raw bytes. False when it cannot be opened or read, or is no
// regular file (a folder, a FIFO or a device is never waited on); error then says why, as the
// system puts it ("No such file or directory", "Is a directory", "not a regular file", ...).
bool ReadFileBytes(const std::string& path, std::string& out, std::string* error = nullptr);

// ReadFileBytes decoded with DecodeFileText; out is left as it was on failure.
bool ReadTextFile(const std::string& path, std::string& out, std::string* error = nullptr);

}  // namespace tnl
