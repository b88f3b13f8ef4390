#include "engine/text_codec.h"

#include "engine/half_width.h"

#include <iconv.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tnl {
namespace {

// Length of the UTF-8 sequence starting at s[i], or 0 when it is not a valid sequence.
size_t Utf8SequenceLength(std::string_view s, size_t i) {
  Utf8Char c = CharAt(s, i);
  return c.valid ? c.length : 0;
}

// Converts with iconv; an input sequence the target cannot take is replaced by `replacement` and
// skipped by `skip(rest)` bytes.
template <typename SkipFn>
std::string Convert(const char* to, const char* from, std::string_view in,
                    std::string_view replacement, SkipFn skip) {
  std::string out;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
  out.reserve(in.size() + in.size() / 2);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char buffer[4096];
  while (srcLeft > 0) {
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (r == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL (a cut sequence at the end): replace and move on.
      out.append(replacement);
      size_t n = skip(std::string_view(src, srcLeft));
      src += n;
      srcLeft -= n;
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    size_t n = Utf8SequenceLength(bytes, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string DecodeFileText(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  if (IsValidUtf8(bytes)) return std::string(bytes);
  return Convert("UTF-8", "CP932", bytes, "\xEF\xBF\xBD", [](std::string_view rest) {
    // Skip a whole double-byte code when its lead byte is one, else one byte.
    const auto b = static_cast<unsigned char>(rest[0]);
    bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    return lead && rest.size() >= 2 ? size_t{2} : size_t{1};
  });
}

std::string EncodeCp932(std::string_view utf8) {
  return Convert("CP932", "UTF-8", utf8, "?", [](std::string_view rest) {
    size_t n = Utf8SequenceLength(rest, 0);
    return n == 0 ? size_t{1} : n;
  });
}

bool ReadFileBytes(const std::string& path, std::string& out) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  out = std::move(bytes);
  return true;
}

bool ReadTextFile(const std::string& path, std::string& out) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) return false;
  out = DecodeFileText(bytes);
  return true;
}

}  // namespace tnl
