// Build-time tool: turns resources/strings.tsv (number TAB text, UTF-8) into the C++ source of
// LoadString. Blank lines and lines starting with '#' are skipped. In a text, "\n" stands for a
// line break, "\t" for a tab and "\\" for a backslash. A malformed line, a repeated number or
// text that is not UTF-8 stops the build with the line number.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

namespace {

bool IsValidUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    unsigned long cp = n == 1 ? b : b & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
      auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    static const unsigned long kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

// The text as the body of a C++ string literal: printable ASCII as it is, everything else as
// three-digit octal escapes (which cannot run into a following digit).
std::string Literal(const std::string& text) {
  std::string out;
  for (char ch : text) {
    auto b = static_cast<unsigned char>(ch);
    if (b == '"' || b == '\\') {
      out += '\\';
      out += ch;
    } else if (b >= 0x20 && b < 0x7F) {
      out += ch;
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", b);
      out += buf;
    }
  }
  return out;
}

int Fail(const char* path, int line, const char* what) {
  std::fprintf(stderr, "%s:%d: %s\n", path, line, what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: string_table_gen strings.tsv out.cpp\n");
    return 1;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) return Fail(argv[1], 0, "cannot read");
  std::map<unsigned long, std::string> entries;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    size_t tab = line.find('\t');
    if (tab == std::string::npos || tab == 0)
      return Fail(argv[1], lineNo, "expected NUMBER TAB TEXT");
    std::string number = line.substr(0, tab);
    if (number.find_first_not_of("0123456789") != std::string::npos || number.size() > 9) {
      return Fail(argv[1], lineNo, "the number is not a decimal number below 10^9");
    }
    std::string raw = line.substr(tab + 1), text;
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] != '\\') {
        text += raw[i];
        continue;
      }
      char next = i + 1 < raw.size() ? raw[i + 1] : '\0';
      if (next == 'n') {
        text += '\n';
      } else if (next == 't') {
        text += '\t';
      } else if (next == '\\') {
        text += '\\';
      } else {
        return Fail(argv[1], lineNo, "unknown escape (use \\n, \\t or \\\\)");
      }
      ++i;
    }
    if (!IsValidUtf8(text)) return Fail(argv[1], lineNo, "the text is not UTF-8");
    if (!entries.emplace(std::stoul(number), text).second) {
      return Fail(argv[1], lineNo, "this number is already in the table");
    }
  }
  std::ostringstream out;
  out << "// Generated from resources/strings.tsv by tools/string_table_gen.cpp. Do not edit.\n"
         "#include \"platform/string_table.h\"\n\n"
         "namespace tnl {\n\n"
         "const char* LoadString(unsigned id) {\n"
         "  switch (id) {\n";
  for (const auto& [id, text] : entries) {
    out << "    case " << id << "u:\n      return \"" << Literal(text) << "\";\n";
  }
  out << "    default:\n      return \"\";\n  }\n}\n\n}  // namespace tnl\n";
  std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
  file << out.str();
  file.close();
  if (!file) return Fail(argv[2], 0, "cannot write");
  return 0;
}
