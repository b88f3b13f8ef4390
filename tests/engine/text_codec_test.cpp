#include "engine/text_codec.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace tnl {
namespace {

TEST(TextCodec, DecodeFileText) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"plain ascii", "plain ascii"},
      {"\xEF\xBB\xBFwith bom", "with bom"},
      {"\xE3\x81\x82\xE3\x81\x84", "\xE3\x81\x82\xE3\x81\x84"},  // あい as UTF-8 stays
      {"\x82\xA0\x82\xA2", "\xE3\x81\x82\xE3\x81\x84"},          // あい in CP932
      {"a\x82\x60z", "a\xEF\xBC\xA1z"},                          // full-width A
      {"\x81\x60", "\xEF\xBD\x9E"},                              // CP932 wave dash is U+FF5E
      // Not CP932 throughout (a lone lead byte at the end): UTF-8, the stray byte kept alone.
      {"x\x82", "x\x82"},
      // One stray byte in UTF-8 text leaves the rest as it is.
      {"caf\xC3\xA9 \xFF http://h/\xE3\x81\x82.jpg", "caf\xC3\xA9 \xFF http://h/\xE3\x81\x82.jpg"},
      {"\xE3\x81\x82 \x82\xA0", "\xE3\x81\x82 \x82\xA0"},  // UTF-8 with CP932 bytes: not CP932 as a whole
      // UTF-16 with a byte-order mark, as Windows Notepad saves "Unicode".
      {std::string("\xFF\xFEh\0=\0\x42\x30\r\0\n\0", 12), "h=\xE3\x81\x82\r\n"},
      {std::string("\xFE\xFF\0h\x30\x42", 6), "h\xE3\x81\x82"},
      {std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80"},  // a surrogate pair
      {std::string("\xFF\xFEh\0x", 5), "h\xEF\xBF\xBD"},  // an odd byte at the end
      {"\xFF\xFE", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeFileText(c.in), c.out) << c.in;
}

// Fed in pieces of any size, a text decodes as it does whole: marks, characters and surrogate
// pairs cut by a piece's end are completed by the next.
TEST(TextCodec, PiecesDecodeAsTheWhole) {
  const std::string texts[] = {
      "\xEF\xBB\xBFhttp://h/\xE3\x81\x82[1-3].jpg\n\xE3\x81\x84\n",
      std::string(100, 'a') + "\n\x82\xA0\x82\xA2 http://h/\x83\x65.jpg\n",
      std::string("\xFF\xFEh\0=\0\x42\x30\x3D\xD8\x00\xDE\n\0", 14),
      "\xE3\x81\x82 stray \xFF and more text after it to pass the decision size\n",
  };
  for (const std::string& text : texts) {
    const std::string whole = DecodeFileText(text);
    for (size_t size : {1, 2, 3, 5, 7, 64}) {
      TextDecoder decoder;
      std::string out;
      for (size_t i = 0; i < text.size(); i += size) {
        decoder.Feed(std::string_view(text).substr(i, size), out);
      }
      decoder.Finish(out);
      EXPECT_EQ(out, whole) << "pieces of " << size << ": " << text;
    }
  }
}

TEST(TextCodec, EncodeCp932) {
  EXPECT_EQ(EncodeCp932("abc"), "abc");
  EXPECT_EQ(EncodeCp932("\xE3\x81\x82"), "\x82\xA0");
  EXPECT_EQ(EncodeCp932("a\xF0\x9F\x98\x80z"), "a?z");  // an emoji has no CP932 form
  EXPECT_EQ(EncodeCp932("a\xFFz"), "a?z");              // nor has a broken byte
}

TEST(TextCodec, Utf8Validity) {
  EXPECT_TRUE(IsValidUtf8("\xE2\x82\xAC"));
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));          // overlong '/'
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));      // surrogate
  EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));  // above U+10FFFF
  EXPECT_FALSE(IsValidUtf8("\xE2\x82"));          // cut short
}

TEST(TextCodec, ReadTextFileFailsWithoutTouchingOutputAndSaysWhy) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("tarnel-codec-test." + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);  // no writer: reading it would wait for ever
  struct Case {
    std::string path, reason;
  } cases[] = {
      {"/nonexistent/file", "No such file or directory"},
      {dir, "Is a directory"},
      {fifo, "not a regular file"},
      {"/dev/null", "not a regular file"},
  };
  for (const auto& c : cases) {
    std::string out = "kept", error;
    EXPECT_FALSE(ReadTextFile(c.path, out, &error)) << c.path;
    EXPECT_EQ(error, c.reason) << c.path;
    EXPECT_EQ(out, "kept");
  }
  const auto path = dir / "t.txt";
  std::ofstream(path, std::ios::binary) << "\x82\xA0";
  std::string out;
  EXPECT_TRUE(ReadTextFile(path, out));
  EXPECT_EQ(out, "\xE3\x81\x82");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tnl
