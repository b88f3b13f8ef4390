/*
 * Tests that TnlAnalyzer turns free text into the list of addresses it stands for: repaired
 * schemes, bracket ranges, sample pairs, comma lists, aliases and the automatic ".rar" part. Most
 * tests are tables of Case records run through RunCases, which calls Expand for each one. Expand
 * builds a fresh option record and analyzer from the case's Opts, analyses the text into the
 * analyzer's own output, and also checks that CountResults predicts exactly as many results as
 * were made. Seq and Cat build long expected lists from a pattern so the tables stay short. The
 * last tests call the analyzer directly to cover split mode, counting without producing, streaming
 * into a sink, stopping early and diagnostics.
 */
#include "engine/analyzer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tnl {
namespace {

using V = std::vector<std::string>;

// Per-case settings; Expand copies each field into the option record or the analyzer, and
// designated initializers let a case set only what it needs, as in {.extras = "x;y"}.
struct Opts {
  // Copied to option.autoRar; when set, a split archive range gets an extra ".rar" address after
  // its parts (see AutomaticRarAddition).
  bool autoRar = false;
  // Copied to option.forceExpand; with it, "001.jpg-003.jpg" becomes a sequence, while a hyphen in
  // the host or between sides that make no sequence stays part of the address.
  bool force = false;
  uint32_t firstNumber = 1;
  // Null means SetExtraValues is never called; "x;y" adds x and y after the values of each range.
  const char* extras = nullptr;
  // Passed to SetAliasTable unchanged, so a null pointer is passed too when a case names no table.
  const TnlAliasTable* aliases = nullptr;
  // Calls DisableAliases, so a case that also supplies a table still gets no alias expansion.
  bool noAlias = false;
};

// Analyses text and checks that counting beforehand agrees with what is produced.
V Expand(std::string_view text, const Opts& o = {}) {
  // A new option record and analyzer for every call, so no setting or output carries over from one
  // case to the next.
  TnlAnalyzeOption option;
  option.autoRar = o.autoRar;
  option.forceExpand = o.force;
  option.firstNumber = o.firstNumber;
  if (o.noAlias) option.DisableAliases();
  // Declared after the option, so it is destroyed first and never outlives the record whose
  // address SetOption keeps.
  TnlAnalyzer analyzer;
  analyzer.SetOption(&option);
  analyzer.SetAliasTable(o.aliases);
  if (o.extras) analyzer.SetExtraValues(o.extras);
  // Without a sink, Analyze collects its results in the analyzer, where Output() reads them.
  EXPECT_TRUE(analyzer.Analyze(text));
  V out = analyzer.Output().ToVector();
  // Counting is a separate path from producing, so every case in every table also checks that the
  // two agree; a mismatch shows the text.
  EXPECT_EQ(analyzer.CountResults(text), std::optional<uint64_t>(out.size())) << text;
  return out;
}

// prefix + each number from..to (zero-padded to width) + suffix.
V Seq(const std::string& prefix, int from, int to, int width, const std::string& suffix) {
  V out;
  for (int n = from; n <= to; ++n) {
    std::string num = std::to_string(n);
    // Padding only lengthens: with width 2, n = 5 becomes "05" but n = 100 stays "100"; width 0
    // never pads.
    if (static_cast<int>(num.size()) < width) num.insert(0, width - num.size(), '0');
    out.push_back(prefix + num + suffix);
  }
  return out;
}

// Joins the lists in the order given, so a case can mix fixed addresses with Seq runs.
V Cat(std::initializer_list<V> parts) {
  V out;
  for (const V& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// One table row: the input text, the addresses it must give in order, and optional settings.
struct Case {
  const char* text;
  V expected;
  Opts opts = {};
};

// Each failure prints the text of its case, so one broken row in a long table is easy to find.
void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(Expand(c.text, c.opts), c.expected) << c.text;
}

TEST(Analyzer, AddressStartsAndSchemeRepair) {
  RunCases({
      {"see ttp://host/a.jpg", {"http://host/a.jpg"}},
      {"HTTP://Host/A", {"http://Host/A"}},
      {"www.host/x.html", {"http://www.host/x.html"}},
      {"ftp.host/pub/f.zip", {"ftp://ftp.host/pub/f.zip"}},
      {"hxxp://host/b.png", {"http://host/b.png"}},
      {"HXXP://a/b ttp://a/b", {"http://a/b", "http://a/b"}},
      {"WWW.host/", {}},
      {"", {}},
      {"no address", {}},
      {"ｈｔｔｐ：／／host/x", {"http://host/x"}},
      {"http://a/1 http://a/2\nhttp://a/3", {"http://a/1", "http://a/2", "http://a/3"}},
      {"rtsp://h/s mms://h/t ed2k://h/u", {"rtsp://h/s", "mms://h/t", "ed2k://h/u"}},
      {"http://", {}},
      {"http://a", {"http://a"}},
      {"ftp://a", {"ftp://a"}},  // a one-letter host is no bare scheme
      // https keeps its scheme, also defanged, and ends the address before it
      {"https://h/a.jpg", {"https://h/a.jpg"}},
      {"HTTPS://www.h/a", {"https://www.h/a"}},
      {"ttps://h/a hxxps://h/b", {"https://h/a", "https://h/b"}},
      {"https://h/[1-2].jpg", {"https://h/1.jpg", "https://h/2.jpg"}},
      {"https://h/1.jpg - https://h/3.jpg",
       {"https://h/1.jpg", "https://h/2.jpg", "https://h/3.jpg"}},
      {"http://h/ahttps://h/b", {"http://h/a", "https://h/b"}},
      {"https://", {}},
  });
  // A NUL byte inside the text ends an address, not the text.
  EXPECT_EQ(Expand(std::string_view("http://h/a\0http://h/b", 21)),
            (V{"http://h/a", "http://h/b"}));
}

// The expectations show how ranges step: "[a1-c3]" runs its last character as a digit that carries
// into the letter, giving a1 to a9, b0 to b9, then c0 to c3. Ends that are not one sequence, such
// as "[10-1]" or "[x1y-x3y]", give only the two ends; "&" brackets step together; four brackets
// give nothing.
TEST(Analyzer, BracketRanges) {
  RunCases({
      {"http://h/img[001-100].jpg", Seq("http://h/img", 1, 100, 3, ".jpg")},
      {"http://h/p[1-10].html", Seq("http://h/p", 1, 10, 0, ".html")},
      {"http://h/p[01-5].html", Seq("http://h/p", 1, 5, 2, ".html")},
      {"http://h/[a-e].gif",
       {"http://h/a.gif", "http://h/b.gif", "http://h/c.gif", "http://h/d.gif", "http://h/e.gif"}},
      {"http://h/[AA-AC].gif", {"http://h/AA.gif", "http://h/AB.gif", "http://h/AC.gif"}},
      {"http://h/[a1-c3].jpg",
       Cat({Seq("http://h/a", 1, 9, 1, ".jpg"), Seq("http://h/b", 0, 9, 1, ".jpg"),
            Seq("http://h/c", 0, 3, 1, ".jpg")})},
      {"http://h/v[a1-a10]", Seq("http://h/va", 1, 10, 0, "")},
      {"http://h/p[10-1].jpg", {"http://h/p10.jpg", "http://h/p1.jpg"}},
      {"http://h/[x1y-x3y]", {"http://h/x1y", "http://h/x3y"}},
      {"http://h/[1-2]/[a-b].jpg",
       {"http://h/1/a.jpg", "http://h/1/b.jpg", "http://h/2/a.jpg", "http://h/2/b.jpg"}},
      {"http://h/[1&3]_[1&3].jpg", {"http://h/1_1.jpg", "http://h/2_2.jpg", "http://h/3_3.jpg"}},
      {"http://h/a[5-5].jpg", {"http://h/a5.jpg"}},
      {"http://h/a[05-5].jpg", {"http://h/a05.jpg"}},
      {"http://h/[a-C]", {"http://h/a", "http://h/b", "http://h/c"}},
      {"http://h/[b1-a9]", {}},
      {"http://h/[0-2147483647]/[b1-a9]", {}},  // finishes without stepping the outer values
      {"http://h/[-3].jpg", Seq("http://h/", 0, 3, 0, ".jpg")},
      {"http://h/[1-2]x[3-4]y[5-6]z[7-8]", {}},
      {"http://h/[1-5", {"http://h/"}},
      {"http://h/[1 - 3]", Seq("http://h/", 1, 3, 0, "")},
      {"http://h/img［１－３］.jpg", Seq("http://h/img", 1, 3, 0, ".jpg")},
      {"http://h/［１＆２］_［１＆２］", {"http://h/1_1", "http://h/2_2"}},
      {"http://h/[1から3]", Seq("http://h/", 1, 3, 0, "")},
      {"http://h/[1-2].jpg",
       {"http://h/1.jpg", "http://h/2.jpg", "http://h/x.jpg", "http://h/y.jpg"},
       {.extras = "x;y"}},
      {"http://h/[1-2][3-4]",
       {"http://h/13", "http://h/14", "http://h/1e", "http://h/23", "http://h/24", "http://h/2e"},
       {.extras = "e"}},
  });
}

// A range whose parts begin with "r00" gets a ".rar" address after its last part only when autoRar
// is on, and only for a lower-case "r".
TEST(Analyzer, AutomaticRarAddition) {
  // Shared by most rows; the one row without it checks that no ".rar" address is added by default.
  const Opts rar{.autoRar = true};
  RunCases({
      {"http://h/f.[r00-r02]",
       {"http://h/f.r00", "http://h/f.r01", "http://h/f.r02", "http://h/f.rar"},
       rar},
      {"http://h/f.r[00-02]",
       {"http://h/f.r00", "http://h/f.r01", "http://h/f.r02", "http://h/f.rar"},
       rar},
      {"http://h/f.r0[0-2]",
       {"http://h/f.r00", "http://h/f.r01", "http://h/f.r02", "http://h/f.rar"},
       rar},
      {"http://h/f.[r00-r02]", {"http://h/f.r00", "http://h/f.r01", "http://h/f.r02"}},
      {"http://h/f.R[00-01]", {"http://h/f.R00", "http://h/f.R01"}, rar},  // case-sensitive
      {"http://h/[1-2]/f.r[00-01]",
       {"http://h/1/f.r00", "http://h/1/f.r01", "http://h/1/f.rar", "http://h/2/f.r00",
        "http://h/2/f.r01", "http://h/2/f.rar"},
       rar},
      // Whether the text before the innermost bracket ends in "r" or "r0" may depend on the
      // outer value.
      {"http://h/f.r[0-1][0-2]",
       {"http://h/f.r00", "http://h/f.r01", "http://h/f.r02", "http://h/f.rar", "http://h/f.r10",
        "http://h/f.r11", "http://h/f.r12"},
       rar},
      {"http://h/[q-r][00-01]",
       {"http://h/q00", "http://h/q01", "http://h/r00", "http://h/r01", "http://h/rar"},
       rar},
      {"http://h/file.r00 - r05", Cat({Seq("http://h/file.r", 0, 5, 2, ""), {"http://h/file.rar"}}),
       rar},
  });
}

// Comma items reuse the previous address's directory, two samples joined by "-", "～", "－", "から",
// "to" or "up to" fill in the numbers between them, and a plain hyphen inside an address stays
// part of it unless forced.
TEST(Analyzer, LinkParser) {
  // Used by the two forced rows; the first "001.jpg-003.jpg" row, without it, checks that the
  // address stays whole.
  const Opts force{.force = true};
  RunCases({
      {"http://h/a/1.jpg,2.jpg,b/3.jpg",
       {"http://h/a/1.jpg", "http://h/a/2.jpg", "http://h/b/3.jpg"}},
      {"http://h/a/1.jpg,[2-3].jpg", {"http://h/a/1.jpg", "http://h/a/2.jpg", "http://h/a/3.jpg"}},
      {"http://h/001.jpg - http://h/100.jpg", Seq("http://h/", 1, 100, 3, ".jpg")},
      {"http://h/001.jpg～http://h/003.jpg", Seq("http://h/", 1, 3, 3, ".jpg")},
      {"http://h/001.jpg－http://h/003.jpg", Seq("http://h/", 1, 3, 3, ".jpg")},
      {"http://h/001.jpgからhttp://h/003.jpg", Seq("http://h/", 1, 3, 3, ".jpg")},
      {"http://h/001.jpg to 003.jpg", Seq("http://h/", 1, 3, 3, ".jpg")},
      {"http://h/001.jpg up to http://h/003.jpg", Seq("http://h/", 1, 3, 3, ".jpg")},
      {"http://h/001.jpg -\r\nhttp://h/009.jpg", Seq("http://h/", 1, 9, 3, ".jpg")},
      {"ｈｔｔｐ：／／ｈ／ａ－ｂ．ｊｐｇ", {"http://h/a-b.jpg"}},  // '－' inside full-width text
      {"http://h/001.jpg-003.jpg", {"http://h/001.jpg-003.jpg"}},
      {"http://h/001.jpg-003.jpg", Seq("http://h/", 1, 3, 3, ".jpg"), force},
      // A forced hyphen whose two sides make no sequence is part of the address.
      {"http://h/my-file.jpg", {"http://h/my-file.jpg"}, force},
      {"http://h/a-b.jpg http://h/~user/x", {"http://h/a-b.jpg", "http://h/~user/x"}},
      {"http://h/cgi?a=1&b=2", {"http://h/cgi?a=1&b=2"}},
      {"http://h/p.html#top", {"http://h/p.html"}},
      {"\"http://h/q.html\" <http://h/r.html>", {"http://h/q.html", "http://h/r.html"}},
      {"http://h/photo.jpg", {"http://h/photo.jpg"}},
      {"http://h/a]b", {"http://h/a"}},  // a ']' that closes nothing ends the address
      {"http://h/[1,2].jpg", {}},
      {"http://h/[1-2-3].jpg", {}},
      {"http://h/[1&2&3].jpg", {}},
      {"http://h/1.jpg - 2.jpg - 3.jpg", {}},
      {"http://h/a.jpg(*)x.jpg", {"http://h/a.jpg"}},
      {"http://ｈ/ａ．ｊｐｇ", {"http://h/a.jpg"}},
      {"http://h/a漢字.jpg", {"http://h/a"}},
      {"http://h/a.jpg \r\nnext line", {"http://h/a.jpg"}},
  });
}

// Texts as people paste them: prose, punctuation, page sources and board markup around the
// addresses give exactly the addresses a reader sees in them.
TEST(Analyzer, RealTextsGiveTheAddressesAReaderSees) {
  TnlAliasTable aliases;
  TnlStringArray lines;
  lines.Add("http://h/src/,up");
  aliases.BuildFromLines(lines);
  // Only the chat-log row uses the table; the other texts are analysed without aliases.
  const Opts up{.aliases = &aliases};
  RunCases({
      // An English forum post.
      {"Hi all! Check this out: http://h/b.jpg. The rest of the set is at "
       "http://h/set/img[01-03].jpg.\n"
       "Go to http://example.com/ to sign up, it's free.\n"
       "Song: http://example.com/song.mp3 - 3:45 long (see http://h/notes.html).\n"
       "Mirror: http://a.com/x/01.jpg - http://b.com/y/03.jpg\n"
       "Parts: http://h/file.r00 - r02, all needed!\n"
       "see http://h/a.html, then click \"next\"...\n"
       "Is it http://h/q?id=7? Or http://h/r.html: no idea!!! http://h/s.html...\n",
       Cat({{"http://h/b.jpg"}, Seq("http://h/set/img", 1, 3, 2, ".jpg"),
            {"http://example.com/", "http://example.com/song.mp3", "http://h/notes.html",
             "http://a.com/x/01.jpg", "http://b.com/y/03.jpg"},
            Seq("http://h/file.r", 0, 2, 2, ""),
            {"http://h/a.html", "http://h/q?id=7", "http://h/r.html", "http://h/s.html"}})},
      // A Japanese forum post.
      {"新作です！ttp://h/a.zip からDLできます\n"
       "画像はhttp://h/pic/001.jpg～http://h/pic/003.jpgです。\n"
       "詳細はｈｔｔｐ：／／ｈ／ｉｎｆｏ．ｈｔｍｌ　を見てください。\n"
       "ｈｔｔｐ：／／ｈ／ｑ．ｈｔｍｌ？\n"
       "http://h/a.jpgです\n"
       "同じく http://h/s/01.jpg から http://h/s/100.jpg まで（全部）\n",
       Cat({{"http://h/a.zip"}, Seq("http://h/pic/", 1, 3, 3, ".jpg"),
            {"http://h/info.html", "http://h/q.html", "http://h/a.jpg"},
            Seq("http://h/s/", 1, 100, 2, ".jpg")})},
      // A page source.
      {"<html><body>\n"
       "<a href=\"http://h/i.php?p=2&amp;s=new\">next</a>\n"
       "<img src='http://h/img/a.gif'><img src=\"http://h/img/b.gif\"/>\n"
       "<p>Backup at backup.www.old and sftp.example.com; run ftp.exe.</p>\n"
       "<a href=\"https://web.archive.org/web/2020/http://h/c.jpg\">old</a>\n"
       "<a href=\"http://h/q?a=1,2,3\">list</a> <a href=http://h/d.jpg>d</a>\n"
       "<p>Mirror &quot;http://h/e.zip&quot; (www.example.com/x.html)</p>\n",
       {"http://h/i.php?p=2&s=new", "http://h/img/a.gif", "http://h/img/b.gif",
        "https://web.archive.org/web/2020/http://h/c.jpg", "http://h/q?a=1,2,3",
        "http://h/d.jpg", "http://h/e.zip", "http://www.example.com/x.html"}},
      // A chat log.
      {"[12:01] <bob> http://h/01.jpg - http://h/05.jpg.\n"
       "[12:02] <amy> got it, thx! http://h/café.jpg?\n"
       "[12:03] <bob> [url=http://h/h.jpg]click[/url] [img]http://h/i.jpg[/img] "
       "[http://h/l.jpg]\n"
       "[12:04] <amy> lol http://h/p.html#top ... http://h/x/1.png,2.png, ok\n"
       "[12:05] <bob> Run setup/install.exe first, or up/go.exe\n",
       Cat({Seq("http://h/", 1, 5, 2, ".jpg"),
            {"http://h/café.jpg", "http://h/h.jpg", "http://h/i.jpg", "http://h/l.jpg",
             "http://h/p.html", "http://h/x/1.png", "http://h/x/2.png", "http://h/src/go.exe"}}),
       up},
      // A mail.
      {"From: Taro <taro@example.jp>\n"
       "Subject: files\n\n"
       "The files are at ftp.example.com/pub/f.zip and www.host/x.html;\n"
       "older ones: http://h/old/[a-c].zip (about 3MB each).\n"
       "Split archive: http://h/file.r00 - r05\n"
       "Links:\n"
       "  http://h/a/p[1-2]/q[3-4].zip\n"
       "  http://my-host.com/a.jpg\n"
       "Also http://., http://? and http://-h.com are broken.\n"
       "--\nTaro\n",
       Cat({{"ftp://ftp.example.com/pub/f.zip", "http://www.host/x.html", "http://h/old/a.zip",
             "http://h/old/b.zip", "http://h/old/c.zip"},
            Seq("http://h/file.r", 0, 5, 2, ""),
            {"http://h/a/p1/q3.zip", "http://h/a/p1/q4.zip", "http://h/a/p2/q3.zip",
             "http://h/a/p2/q4.zip", "http://my-host.com/a.jpg"}})},
  });
}

// One line each: what used to flood or corrupt the list.
TEST(Analyzer, ProseAroundAnAddressIsNotPartOfIt) {
  // Settings shared by rows further down the table: forced hyphens, and the same one-line alias
  // table as the test above.
  const Opts force{.force = true};
  TnlAliasTable aliases;
  TnlStringArray lines;
  lines.Add("http://h/src/,up");
  aliases.BuildFromLines(lines);
  RunCases({
      // Two samples make a sequence only when they look like one.
      {"http://h/a.jpg - see below", {"http://h/a.jpg"}},
      {"Go to http://example.com/ to sign up", {"http://example.com/"}},
      {"http://example.com/song.mp3 - 3:45", {"http://example.com/song.mp3"}},
      {"ttp://h/a.zip からDLできます", {"http://h/a.zip"}},
      {"http://a.com/x/01.jpg - http://b.com/y/03.jpg",
       {"http://a.com/x/01.jpg", "http://b.com/y/03.jpg"}},
      {"http://h/a.jpg - http://h/b.gif", {"http://h/a.jpg", "http://h/b.gif"}},
      {"http://h/a.jpg - http://h/a.png", {"http://h/a.jpg", "http://h/a.png"}},  // extension
      {"http://h/1.jpg - foo - http://h/2.jpg", {"http://h/1.jpg", "http://h/2.jpg"}},
      {"http://h/[1-2].jpg - http://h/5.jpg",
       {"http://h/1.jpg", "http://h/2.jpg", "http://h/5.jpg"}},
      {"http://h/x1a.jpg - http://h/y2b.jpg", {"http://h/x1a.jpg", "http://h/y2b.jpg"}},
      {"http://h/a.jpg～さん", {"http://h/a.jpg"}},
      {"http://h/a.jpg - b.jpg", {"http://h/a.jpg", "http://h/b.jpg"}},
      {"http://h/file.r00 - file.r05", {"http://h/file.r00"}},
      // Sentence punctuation at the end is left out, before expansion too.
      {"Check this out: http://h/b.jpg.", {"http://h/b.jpg"}},
      {"http://h/b.jpg! http://h/c.jpg? http://h/d.jpg: http://h/e.jpg; http://h/f.jpg...",
       {"http://h/b.jpg", "http://h/c.jpg", "http://h/d.jpg", "http://h/e.jpg",
        "http://h/f.jpg"}},
      {"http://h/b.jpg．http://h/c.jpg！\nhttp://h/d.jpg？ http://h/e.jpg：",
       {"http://h/b.jpg", "http://h/c.jpg", "http://h/d.jpg", "http://h/e.jpg"}},
      {"http://h/img[01-03].jpg.", Seq("http://h/img", 1, 3, 2, ".jpg")},
      {"http://h/01.jpg - http://h/05.jpg.", Seq("http://h/", 1, 5, 2, ".jpg")},
      {"(see http://h/a.jpg.)", {"http://h/a.jpg"}},
      {"http://h/a.b.c http://h:8080/x http://h/v1.2/x", {"http://h/a.b.c", "http://h:8080/x",
                                                            "http://h/v1.2/x"}},
      // Commas: lists only where meant, and part of a query.
      {"see http://h/a.html, then click", {"http://h/a.html"}},
      {"http://h/a/1.jpg, 2.jpg, b/3.jpg",
       {"http://h/a/1.jpg", "http://h/a/2.jpg", "http://h/b/3.jpg"}},
      {"http://h/a/1.jpg, [2-3].jpg", {"http://h/a/1.jpg", "http://h/a/2.jpg", "http://h/a/3.jpg"}},
      {"http://h/a.jpg, www.x.com/b.jpg", {"http://h/a.jpg", "http://www.x.com/b.jpg"}},
      {"http://h/q?a=1,2,3", {"http://h/q?a=1,2,3"}},
      {"http://h/q?a=1, then", {"http://h/q?a=1"}},
      // Page sources and board markup.
      {"<a href=\"http://h/i.php?p=2&amp;s=new\">", {"http://h/i.php?p=2&s=new"}},
      {"&quot;http://h/a.jpg&quot; &lt;http://h/b.jpg&gt; &#39;http://h/c.jpg&#39;",
       {"http://h/a.jpg", "http://h/b.jpg", "http://h/c.jpg"}},
      {"[url=http://h/h.jpg]click[/url], [img]http://h/i.jpg[/img]",
       {"http://h/h.jpg", "http://h/i.jpg"}},
      {"[http://h/l.jpg] http://h/m.jpg[note] http://h/n.jpg[a b]",
       {"http://h/l.jpg", "http://h/m.jpg", "http://h/n.jpg"}},
      {"http://h/[1-2].jpg[/url]", {"http://h/1.jpg", "http://h/2.jpg"}},
      {"http://h/[1].jpg http://h/[1-2-3].jpg", {}},  // meant as ranges: still errors
      {"http://h/x[-]y http://h/b.[a-] http://h/[-3]",
       {"http://h/x", "http://h/b", "http://h/0", "http://h/1", "http://h/2", "http://h/3"}},
      // Address starts only at word starts.
      {"sftp.example.com is the host", {}},
      {"Run ftp.exe", {}},
      {"backup.www.old www.old. www.example.com", {"http://www.example.com"}},
      {"Run setup/install.exe", {}, {.aliases = &aliases}},
      {"(up/a.exe) 読んでup/b.exe", {"http://h/src/a.exe", "http://h/src/b.exe"},
       {.aliases = &aliases}},
      // Letters of other scripts continue an address; kanji and kana end it.
      {"http://h/café.jpg http://h/Ωμέγα/ж.html", {"http://h/café.jpg", "http://h/Ωμέγα/ж.html"}},
      {"http://h/a.jpgです http://h/b.jpg、http://h/c.jpg", {"http://h/a.jpg", "http://h/b.jpg",
                                                              "http://h/c.jpg"}},
      // Leading zeros are kept.
      {"http://h/[01-100].jpg", Seq("http://h/", 1, 100, 2, ".jpg")},
      {"http://h/01.jpg - http://h/100.jpg", Seq("http://h/", 1, 100, 2, ".jpg")},
      {"http://h/[1-10].jpg", Seq("http://h/", 1, 10, 0, ".jpg")},
      {"http://h/[0-10].jpg", Seq("http://h/", 0, 10, 0, ".jpg")},
      // Comma-list items replace trailing segments of the previous item as written.
      {"http://h/a/p[1-2]/q[3-4].zip,[4-5].png",
       {"http://h/a/p1/q3.zip", "http://h/a/p1/q4.zip", "http://h/a/p2/q3.zip",
        "http://h/a/p2/q4.zip", "http://h/a/p1/4.png", "http://h/a/p1/5.png", "http://h/a/p2/4.png",
        "http://h/a/p2/5.png"}},
      {"http://h/a/b.jpg,x/y/z.jpg", {"http://h/a/b.jpg", "http://h/x/y/z.jpg"}},
      {"http://h/~user/img[08-09]/[z-a].gif,x/y/z.jpg",
       {"http://h/~user/img08/z.gif", "http://h/~user/img08/a.gif", "http://h/~user/img09/z.gif",
        "http://h/~user/img09/a.gif", "http://h/x/y/z.jpg"}},
      {"http://h/a/p[1-2].zip,x/y/z.jpg",
       {"http://h/a/p1.zip", "http://h/a/p2.zip", "http://h/x/y/z.jpg"}},
      {"http://h/a/1.jpg,b/2.jpg,3.jpg,c/d/4.jpg",
       {"http://h/a/1.jpg", "http://h/b/2.jpg", "http://h/b/3.jpg", "http://h/c/d/4.jpg"}},
      {"http://h/a/1.jpg,3.jpg - 5.jpg,7.jpg",
       Cat({{"http://h/a/1.jpg"}, Seq("http://h/a/", 3, 5, 0, ".jpg"), {"http://h/a/7.jpg"}})},
      {"http://h/a/1.jpg,ｂ／２．ｊｐｇ, [3-4].jpg.",
       {"http://h/a/1.jpg", "http://h/b/2.jpg", "http://h/b/3.jpg", "http://h/b/4.jpg"}},
      // Addresses inside addresses.
      {"https://web.archive.org/web/2020/http://h/c.jpg",
       {"https://web.archive.org/web/2020/http://h/c.jpg"}},
      {"http://h/?u=http://x/y", {"http://h/?u=", "http://x/y"}},
      // Forced expansion never splits the host.
      {"http://my-host.com/a.jpg", {"http://my-host.com/a.jpg"}, force},
      {"http://my-host.com/001.jpg-003.jpg", Seq("http://my-host.com/", 1, 3, 3, ".jpg"), force},
      {"http://h/my-file.jpg", {"http://h/my-file.jpg"}, force},
      // An address needs a host.
      {"http://. http://? http://.. http://-h.com ttp://. https://", {}},
      {"http://user:pw@h/a.jpg http://@/", {"http://user:pw@h/a.jpg"}},
      {"http://[1-2].h/ http://ｈ/x http://ä.h/", {"http://1.h/", "http://2.h/", "http://h/x",
                                                    "http://ä.h/"}},
  });
}

// The 3000-letter name passes through range expansion whole, so neither the template nor any
// result is shortened.
TEST(Analyzer, AddressesHaveNoLengthCap) {
  const std::string name(3000, 'a');
  EXPECT_EQ(Expand("http://h/" + name + "[1-2]"),
            (V{"http://h/" + name + "1", "http://h/" + name + "2"}));
}

// White space, trailing prose, "to" inside longer words, empty comma items and identical samples
// each keep an address from being lost, doubled or lengthened.
TEST(Analyzer, MendedFaults) {
  RunCases({
      // A run of white space is one token.
      {"http://h/a.jpg  \n", {"http://h/a.jpg"}},
      {"http://h/a.jpg\t\u3000 \nx", {"http://h/a.jpg"}},
      {"http://h/001.jpg  - http://h/009.jpg", Seq("http://h/", 1, 9, 3, ".jpg")},
      // Prose after an address ends it at the white space.
      {"see http://h/a.jpg for details", {"http://h/a.jpg"}},
      {"http://h/[1-3].jpg is the set", Seq("http://h/", 1, 3, 0, ".jpg")},
      {"http://h/1.jpg - http://h/3.jpg are here", Seq("http://h/", 1, 3, 0, ".jpg")},
      {"http://h/1.jpg - http://h/3.jpg http://h/x.jpg",
       Cat({Seq("http://h/", 1, 3, 0, ".jpg"), {"http://h/x.jpg"}})},
      {"http://h/a.jpg & http://h/b.jpg [note]", {"http://h/a.jpg", "http://h/b.jpg"}},
      // "to" and "up to" only as whole words.
      {"see http://h/a.jpg tomorrow", {"http://h/a.jpg"}},
      {"http://h/a.jpg upton", {"http://h/a.jpg"}},
      {"http://h/001.jpg to 100.jpg", Seq("http://h/", 1, 100, 3, ".jpg")},
      {"http://h/1.jpg TO\n3.jpg", Seq("http://h/", 1, 3, 0, ".jpg")},
      // Empty comma-list items make nothing.
      {"http://h/a.jpg, http://h/b.jpg", {"http://h/a.jpg", "http://h/b.jpg"}},
      {"http://h/a.jpg,", {"http://h/a.jpg"}},
      {"http://h/a.jpg,,b.jpg", {"http://h/a.jpg", "http://h/b.jpg"}},
      // Identical samples are no pair: each address stands alone.
      {"http://h/a.jpg - http://h/a.jpg", {"http://h/a.jpg", "http://h/a.jpg"}},
      // Each comma-list item is a template of its own, made from the previous one as written.
      {"http://h/[1-2]/[a-b].jpg,[3-4].jpg",
       {"http://h/1/a.jpg", "http://h/1/b.jpg", "http://h/2/a.jpg", "http://h/2/b.jpg",
        "http://h/1/3.jpg", "http://h/1/4.jpg", "http://h/2/3.jpg", "http://h/2/4.jpg"}},
      // Letters of two cases are no letter range.
      {"http://h/[aB-aD]", {"http://h/aB", "http://h/aD"}},
      {"http://h/[Z1-a1]", {"http://h/Z1", "http://h/a1"}},
  });
}

// Tables are loaded from the test data folder named by TARNEL_TEST_DATA; ASSERT ends the test if
// either file cannot be read, since every row needs one.
TEST(Analyzer, AliasesStandForAddressBeginnings) {
  // One table file in UTF-8 and one in code page 932, to show that both give the same kind of
  // expansion.
  TnlAliasTable utf8, cp932;
  ASSERT_TRUE(utf8.LoadAliases(TARNEL_TEST_DATA "/engine/analyzer_aliases.txt"));
  ASSERT_TRUE(cp932.LoadAliases(TARNEL_TEST_DATA "/engine/alias_cp932.txt"));
  // Rows that pass this table expect "pc/" to expand and "p/x" to use "p"; the two rows at the end
  // use no table or the other one.
  const Opts a{.aliases = &utf8};
  RunCases({
      {"pc/a.jpg", {"http://h/pics/a.jpg"}, a},  // the longer alias wins over "p"
      {"p/x", {"http://h/p/x"}, a},
      {"map/x", {}, a},  // only at the start of a word
      {"(p/x) 写真p/y", {"http://h/p/x", "http://h/p/y"}, a},
      {"pc.jpg PC/x", {}, a},          // no '/' after it; case matters
      {"see pc/img[1-2].jpg and pub/f.zip",
       {"http://h/pics/img1.jpg", "http://h/pics/img2.jpg", "ftp://f/pub/f.zip"},
       a},
      {"公開/f.zip", {"ftp://f/pub/f.zip"}, a},
      {"ns/x", {"h/noscheme/x"}, a},   // an expansion without a scheme is used as it is
      {"wd/x", {"http://wide/x"}, a},  // the expansion's scheme is made canonical
      {"pc/a/1.jpg,2.jpg", {"http://h/pics/a/1.jpg", "http://h/pics/a/2.jpg"}, a},
      {"pc/001.jpg - pc/003.jpg", Seq("http://h/pics/", 1, 3, 3, ".jpg"), a},
      {"http://h/pc/x", {"http://h/pc/x"}, a},  // not looked up inside an address
      {"pc/a.jpg", {}, {.aliases = &utf8, .noAlias = true}},
      {"pc/a.jpg", {}},
      {"写真/a.jpg gz/[1-2].jpg",
       {"http://host/画像/a.jpg", "http://host/画像/1.jpg", "http://host/画像/2.jpg"},
       {.aliases = &cp932}},
  });
}

// ExtractAndSplit gives four strings for the first address only: the text before the number, the
// first value, the last value and the text after it. Without a range, the first value comes from
// firstNumber, as in "a7.jpg" giving "0" and "7" when firstNumber is 0.
TEST(Analyzer, SplitModeGivesTheFourPartsOfTheFirstAddress) {
  struct SplitCase {
    const char* text;
    V parts;
    // Left at 1 except in the "a7.jpg" row, which sets 0 to show where the first value comes from.
    uint32_t firstNumber = 1;
  } cases[] = {
      {"http://h/img[001-100].jpg", {"http://h/img", "001", "100", ".jpg"}},
      {"http://h/[1-2]/[a-b].jpg", {"http://h/", "1", "2", "/"}},
      {"x http://h/img001.jpg - http://h/img100.jpg", {"http://h/img", "001", "100", ".jpg"}},
      {"http://h/dir/img0123.jpg http://h/b.jpg", {"http://h/dir/img0", "1", "123", ".jpg"}},
      {"http://h/a7.jpg", {"http://h/a", "0", "7", ".jpg"}, 0},
      {"http://h/a/1.jpg,2.jpg", {"http://h/a/", "1", "1", ".jpg"}},
      {"http://h/", {"http://h/", "", "", ""}},
      {"nothing here", {}},
  };
  // A fresh option record per case, since the test then expects the record to read expandAliases
  // 0, autoRar 1 and splitMode 1 after the call.
  for (const auto& c : cases) {
    TnlAnalyzeOption option;
    option.firstNumber = c.firstNumber;
    TnlAnalyzer analyzer;
    analyzer.SetOption(&option);
    EXPECT_TRUE(analyzer.ExtractAndSplit(c.text));
    EXPECT_EQ(analyzer.Output().ToVector(), c.parts) << c.text;
    EXPECT_EQ(option.expandAliases, 0);
    EXPECT_EQ(option.autoRar, 1);
    EXPECT_EQ(option.splitMode, 1);
  }
}

// With no SetOption call, each entry point answers with failure: false, an empty count, and zero
// results held.
TEST(Analyzer, FailsWithoutAnOptionRecord) {
  TnlAnalyzer analyzer;
  EXPECT_FALSE(analyzer.Analyze("http://h/a"));
  EXPECT_FALSE(analyzer.ExtractAndSplit("http://h/a"));
  EXPECT_EQ(analyzer.CountResults("http://h/a"), std::nullopt);
  EXPECT_EQ(analyzer.Count(), 0u);
}

// Counts are computed, not made: two brackets of 2^31 values each give 2^31 × 2^31 = 2^62 results,
// plus 3 for "[a-c]".
TEST(Analyzer, CountsHugeExpansionsWithoutMakingThem) {
  TnlAnalyzeOption option;
  TnlAnalyzer analyzer;
  analyzer.SetOption(&option);
  EXPECT_EQ(analyzer.CountResults("http://h/[0-2147483647]/[0-2147483647] http://h/[a-c]"),
            (uint64_t{1} << 62) + 3);
  // A third such bracket would give 2^93, which no uint64_t holds, so the count is empty rather
  // than wrong.
  EXPECT_EQ(analyzer.CountResults("http://h/[0-2147483647]/[0-2147483647]/[0-2147483647]"),
            std::nullopt);
  // From a0 the last digit carries through 18 digits to a999999999999999999, which is 10^18
  // values, and b0 to b999999999999999999 is 10^18 more, so 2 × 10^18 in all.
  EXPECT_EQ(analyzer.CountResults("http://h/[a0-b999999999999999999]"), 2000000000000000000u);
}

// The optional second argument of CountResults reports the most results any single address gives.
TEST(Analyzer, CountsTheMostResultsOfOneAddress) {
  TnlAnalyzeOption option;
  TnlAnalyzer analyzer;
  analyzer.SetOption(&option);
  struct Case {
    const char* text;
    std::optional<uint64_t> total;
    uint64_t largest;
  } cases[] = {
      {"", 0, 0},
      {"http://h/a http://h/[1-5] http://h/[a-c]", 9, 5},
      // The largest is still told when the total no longer fits.
      {"http://h/[0-2147483647]/[0-2147483647]/[0-2147483647] http://h/[1-2]", std::nullopt, 2},
  };
  for (const Case& c : cases) {
    // Preset to 99 so that each row, the empty text included, shows the value being written, and
    // not just left as it was.
    uint64_t largest = 99;
    EXPECT_EQ(analyzer.CountResults(c.text, &largest), c.total) << c.text;
    EXPECT_EQ(largest, c.largest) << c.text;
  }
}

// Streams into any sink; the values of a bracket are never held in memory.
TEST(Analyzer, StreamsIntoASink) {
  // Keeps only a count and the last string, so this test holds nothing that grows with the number
  // of results.
  struct Counter : TnlOutputSink {
    uint64_t n = 0;
    std::string last;
    bool Put(std::string_view text) override {
      ++n;
      last = text;
      return true;
    }
  } sink;
  TnlAnalyzeOption option;
  TnlAnalyzer analyzer;
  analyzer.SetOption(&option);
  // 300000 results are passed to the sink one by one; the padded width of 6 is kept, as the last
  // value shows.
  EXPECT_TRUE(analyzer.Analyze("http://h/[000001-300000].jpg", sink));
  EXPECT_EQ(sink.n, 300000u);
  EXPECT_EQ(sink.last, "http://h/300000.jpg");
  // Results given to a sink are not also kept by the analyzer, so its own count stays zero.
  EXPECT_EQ(analyzer.Count(), 0u);
}

// A sink that answers false stops the analysis at once: nothing after that address, in the same
// bracket run, comma list, pair or later address of the text; the next analysis starts afresh.
TEST(Analyzer, StopsWhenTheSinkSaysSo) {
  // Answers true until it has received `most` results, then false; with most = 2 it accepts the
  // first and refuses the second.
  struct Stopper : TnlOutputSink {
    size_t most = 0;
    std::vector<std::string> got;
    bool Put(std::string_view text) override {
      got.emplace_back(text);
      return got.size() < most;
    }
  };
  const struct {
    const char* text;
    size_t most;
    std::vector<std::string> expected;
  } kCases[] = {
      {"http://h/[1-2000000000].jpg", 2, {"http://h/1.jpg", "http://h/2.jpg"}},
      {"http://h/[1-9]/[1-9]/[1-9].jpg", 2, {"http://h/1/1/1.jpg", "http://h/1/1/2.jpg"}},
      {"http://h/[1&9]_[1&9].jpg", 1, {"http://h/1_1.jpg"}},
      {"http://h/a/1.jpg,2.jpg,3.jpg", 2, {"http://h/a/1.jpg", "http://h/a/2.jpg"}},
      {"http://h/01.jpg - http://h/99.jpg http://x/y", 1, {"http://h/01.jpg"}},
      {"http://a/x http://b/y http://c/z", 2, {"http://a/x", "http://b/y"}},
      {"http://h/f.r[00-05]", 6, {"http://h/f.r00", "http://h/f.r01", "http://h/f.r02",
                                  "http://h/f.r03", "http://h/f.r04", "http://h/f.r05"}},
  };
  // autoRar is on for every row, so the "f.r[00-05]" row shows that refusing the sixth part also
  // drops the ".rar" address that would follow it.
  for (const auto& c : kCases) {
    TnlAnalyzeOption option;
    option.autoRar = 1;
    TnlAnalyzer analyzer;
    analyzer.SetOption(&option);
    Stopper sink;
    sink.most = c.most;
    analyzer.Analyze(c.text, sink);
    EXPECT_EQ(sink.got, c.expected) << c.text;
    EXPECT_TRUE(analyzer.Stopped()) << c.text;
    // Not stopped by the sink: the whole text, and Stopped() says so.
    sink.got.clear();
    // SIZE_MAX makes the sink accept everything, so any early end here could only come from the
    // analyzer.
    sink.most = SIZE_MAX;
    analyzer.Analyze("http://h/[1-3].jpg", sink);
    EXPECT_EQ(sink.got.size(), 3u) << c.text;
    EXPECT_FALSE(analyzer.Stopped()) << c.text;
  }
}

// Every cut address says why: the reasons of the cuts, in text order.
TEST(Analyzer, DiagnosticsTellWhyAnAddressWasCut) {
  // Each row lists only the reasons whose diagnostic has `cut` set, in text order; the second row
  // expects none.
  const struct {
    const char* text;
    std::vector<std::string> cuts;
  } cases[] = {
      {"http://h/[1-99999999999].jpg http://h/[a1-b12345678901234567890]",
       {"A value beyond the range limits: the range gives only its two ends",
        "A value beyond the range limits: the range gives only its two ends"}},
      {"http://h/[1-3].jpg http://h/[x1y-x3y] http://h/[10-1]", {}},  // not a matter of limits
      {"http://h/a漢字 http://h/b|c http://h/p.html#top \"http://h/q\" <http://h/r>",
       {"A character that cannot be in an address ends it",
        "A character that cannot be in an address ends it",
        "A character that cannot be in an address ends it"}},
      {"see http://h/a.html, then http://h/b[note]",
       {"A comma before words ends the address", "A bracket that holds no range ends the address"}},
  };
  // A fresh analyzer for each row, so the diagnostic callback sees only that row's text.
  for (const auto& c : cases) {
    std::vector<std::string> cuts;
    TnlAnalyzeOption option;
    TnlAnalyzer analyzer;
    analyzer.SetOption(&option);
    analyzer.SetDiagnostic([&](const TnlDiagnostic& d) {
      if (d.cut) cuts.emplace_back(d.reason);
    });
    analyzer.Analyze(c.text);
    EXPECT_EQ(cuts, c.cuts) << c.text;
  }
}

// Dropped addresses give no result at all, and cut addresses give a shortened one; each diagnostic
// carries a reason, the start of the address and the position where the problem lies.
TEST(Analyzer, DiagnosticsNameEachDroppedOrCutAddress) {
  std::vector<TnlDiagnostic> dropped, cut;
  TnlAnalyzeOption option;
  TnlAnalyzer analyzer;
  analyzer.SetOption(&option);
  analyzer.SetDiagnostic([&](const TnlDiagnostic& d) {
    if (d.dropped) dropped.push_back(d);
    if (d.cut) cut.push_back(d);
  });
  const std::string text =
      "http://h/a]b http://h/[1-2]x[3-4]y[5-6]z[7-8] http://h/a.jpg - http://h/b.gif "
      "http://h/1.jpg - [2-3].jpg http://. http://h/ok.";
  EXPECT_EQ(analyzer.CountResults(text), 4u);
  // CountResults is checked first and the callback is already set, so this shows that counting
  // reports nothing through it.
  EXPECT_TRUE(dropped.empty() && cut.empty());  // counting reports nothing
  analyzer.Analyze(text);
  EXPECT_EQ(analyzer.Output().ToVector(),
            (V{"http://h/a", "http://h/a.jpg", "http://h/b.gif", "http://h/ok"}));
  ASSERT_EQ(dropped.size(), 3u);
  EXPECT_EQ(dropped[0].reason, "Too many range parts");
  EXPECT_EQ(dropped[0].start, text.find("http://h/[1-2]x"));
  EXPECT_EQ(dropped[1].reason, "An illegal bracket");
  // The position is one past the '[' of "[2-3]" in the comma item that follows the pair's first
  // sample.
  EXPECT_EQ(dropped[1].position, text.find("[2-3]") + 1);
  EXPECT_EQ(dropped[2].reason, "No host after the scheme");
  EXPECT_EQ(dropped[2].start, text.find("http://."));
  ASSERT_EQ(cut.size(), 3u);
  EXPECT_EQ(cut[0].reason, "A close-bracket that opens no range ends the address");
  EXPECT_EQ(cut[0].start, 0u);
  EXPECT_EQ(cut[0].position, 10u);
  EXPECT_EQ(cut[1].reason, "Not a pair of samples; the first address stands alone");
  EXPECT_EQ(cut[1].position, text.find("- http://h/b.gif"));
  EXPECT_EQ(cut[2].reason, "Sentence punctuation left out");
  EXPECT_EQ(cut[2].position, text.size() - 1);
}

}  // namespace
}  // namespace tnl
