#include "engine/text_codec.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/half_width.h"

namespace tnl {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the UTF-8 sequence starting at s[i], or 0 when it is not a valid sequence.
size_t Utf8SequenceLength(std::string_view s, size_t i) {
  Utf8Char c = CharAt(s, i);
  return c.valid ? c.length : 0;
}

// How many bytes at the end of s are the start of a UTF-8 sequence that the end cut short.
size_t CutUtf8Tail(std::string_view s) {
  for (size_t back = 1; back <= 3 && back <= s.size(); ++back) {
    const auto b = static_cast<unsigned char>(s[s.size() - back]);
    if ((b & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const size_t need = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    return need > back ? back : 0;
  }
  return 0;
}

// Whether s (which may end inside a character) is valid UTF-8.
bool IsUtf8Prefix(std::string_view s) { return IsValidUtf8(s.substr(0, s.size() - CutUtf8Tail(s))); }

bool IsCp932Lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Converts bytes with cd. A sequence cut by the end goes to carry when more may follow; a
// sequence that cannot be converted becomes U+FFFD and `skip(rest)` bytes are passed over.
// Answers false when anything was replaced.
template <typename SkipFn>
bool Iconv(iconv_t cd, std::string_view in, bool last, std::string& carry, std::string& out,
           std::string_view replacement, SkipFn skip) {
  bool clean = true;
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char buffer[4096];
  while (srcLeft > 0) {
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (r != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    if (errno == EINVAL && !last) {
      carry.assign(src, srcLeft);
      return clean;
    }
    clean = false;
    out.append(replacement);
    const size_t n = std::min<size_t>(srcLeft, skip(std::string_view(src, srcLeft)));
    src += n;
    srcLeft -= n;
  }
  return clean;
}

size_t SkipCp932(std::string_view rest) {
  return IsCp932Lead(static_cast<unsigned char>(rest[0])) && rest.size() >= 2 ? 2 : 1;
}

// Whether the whole of bytes decodes as CP932; unless last, bytes may end inside a character.
bool IsCp932(std::string_view bytes, bool last) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string carry, out;
  const bool clean = Iconv(cd, bytes, last, carry, out, kReplacement, SkipCp932);
  iconv_close(cd);
  return clean;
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

TextDecoder::~TextDecoder() {
  if (iconv_ != reinterpret_cast<iconv_t>(-1)) iconv_close(iconv_);
}

void TextDecoder::Decide(std::string_view bytes, bool last) {
  const char* from = nullptr;
  if (bytes.starts_with(kUtf16LeMark)) {
    encoding_ = Encoding::kUtf16Le;
    from = "UTF-16LE";
  } else if (bytes.starts_with(kUtf16BeMark)) {
    encoding_ = Encoding::kUtf16Be;
    from = "UTF-16BE";
  } else if ((last ? IsValidUtf8(bytes) : IsUtf8Prefix(bytes)) || !IsCp932(bytes, last)) {
    encoding_ = Encoding::kUtf8;
  } else {
    encoding_ = Encoding::kCp932;
    from = "CP932";
  }
  if (from) iconv_ = iconv_open("UTF-8", from);
}

void TextDecoder::Feed(std::string_view bytes, std::string& out) {
  std::string joined;
  if (!carry_.empty()) {
    joined = std::move(carry_);
    carry_.clear();
    joined.append(bytes);
    bytes = joined;
  }
  if (encoding_ == Encoding::kUndecided) {
    // A byte-order mark may be cut by the end of the piece.
    for (std::string_view mark : {kUtf8Mark, kUtf16LeMark, kUtf16BeMark}) {
      if (bytes.size() < mark.size() && mark.starts_with(bytes) && !bytes.empty()) {
        carry_.assign(bytes);
        return;
      }
    }
    if (bytes.starts_with(kUtf8Mark)) {
      bytes.remove_prefix(kUtf8Mark.size());
      encoding_ = Encoding::kUtf8;
    } else if (bytes.starts_with(kUtf16LeMark) || bytes.starts_with(kUtf16BeMark)) {
      Decide(bytes, false);
      bytes.remove_prefix(2);
    } else {
      // ASCII reads the same either way: wait for the first byte that tells them apart.
      size_t ascii = 0;
      while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80) ++ascii;
      out.append(bytes.substr(0, ascii));
      bytes.remove_prefix(ascii);
      if (bytes.empty()) return;
      // A few bytes alone say little: decide on a line, or on enough text.
      constexpr size_t kEnoughToDecide = 64;
      if (bytes.size() < kEnoughToDecide && bytes.find('\n') == std::string_view::npos) {
        carry_.assign(bytes);
        return;
      }
      Decide(bytes, false);
    }
  }
  Convert(bytes, false, out);
}

void TextDecoder::Finish(std::string& out) {
  std::string rest = std::move(carry_);
  carry_.clear();
  if (rest.empty()) return;
  if (encoding_ == Encoding::kUndecided) Decide(rest, true);
  Convert(rest, true, out);
}

void TextDecoder::Convert(std::string_view bytes, bool last, std::string& out) {
  if (encoding_ == Encoding::kUtf8 || iconv_ == reinterpret_cast<iconv_t>(-1)) {
    const size_t cut = last ? 0 : CutUtf8Tail(bytes);
    out.append(bytes.substr(0, bytes.size() - cut));
    carry_.assign(bytes.substr(bytes.size() - cut));
    return;
  }
  if (encoding_ == Encoding::kCp932) {
    Iconv(iconv_, bytes, last, carry_, out, kReplacement, SkipCp932);
  } else {
    Iconv(iconv_, bytes, last, carry_, out, kReplacement, [](std::string_view) { return 2; });
  }
}

std::string DecodeFileText(std::string_view bytes) {
  TextDecoder decoder;
  std::string out;
  out.reserve(bytes.size());
  decoder.Feed(bytes, out);
  decoder.Finish(out);
  return out;
}

std::string EncodeCp932(std::string_view utf8) {
  std::string out;
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(utf8);
  std::string carry;
  Iconv(cd, utf8, true, carry, out, "?", [](std::string_view rest) {
    size_t n = Utf8SequenceLength(rest, 0);
    return n == 0 ? size_t{1} : n;
  });
  iconv_close(cd);
  return out;
}

bool ReadFileBytes(const std::string& path, std::string& out, std::string* error) {
  auto fail = [error](const char* reason) {
    if (error) *error = reason;
    return false;
  };
  // Non-blocking, so that a FIFO in the file's place is not waited on before it is recognised.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return fail(std::strerror(errno));
  struct stat st;
  if (fstat(fd, &st) != 0) {
    const int e = errno;
    close(fd);
    return fail(std::strerror(e));
  }
  if (!S_ISREG(st.st_mode)) {
    close(fd);
    return fail(S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "not a regular file");
  }
  std::string bytes;
  bytes.reserve(static_cast<size_t>(st.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int e = errno;
      close(fd);
      return fail(std::strerror(e));
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  out = std::move(bytes);
  return true;
}

bool ReadTextFile(const std::string& path, std::string& out, std::string* error) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes, error)) return false;
  out = DecodeFileText(bytes);
  return true;
}

}  // namespace tnl
