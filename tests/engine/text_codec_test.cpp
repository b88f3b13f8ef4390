#include "engine/text_codec.h"

#include <gtest/gtest.h>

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
      {"x\x82", "x\xEF\xBF\xBD"},                                // a lone lead byte at the end
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeFileText(c.in), c.out) << c.in;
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

TEST(TextCodec, ReadTextFileFailsWithoutTouchingOutput) {
  std::string out = "kept";
  EXPECT_FALSE(ReadTextFile("/nonexistent/file", out));
  EXPECT_FALSE(ReadTextFile("/tmp", out));
  EXPECT_EQ(out, "kept");
  auto path = std::filesystem::temp_directory_path() / "tarnel-codec-test.txt";
  std::ofstream(path, std::ios::binary) << "\x82\xA0";
  EXPECT_TRUE(ReadTextFile(path, out));
  EXPECT_EQ(out, "\xE3\x81\x82");
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace tnl
