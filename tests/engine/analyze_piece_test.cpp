// Streaming analysis: a text given in pieces gives the results and reasons of the whole text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analyzer.h"

namespace tnl {
namespace {

struct Outcome {
  std::vector<std::string> results;
  std::vector<std::string> reasons;  // "reason@absolute position"
};

struct Collect : TnlOutputSink {
  std::vector<std::string>* out;
  bool Put(std::string_view text) override {
    out->emplace_back(text);
    return true;
  }
};

Outcome Whole(std::string_view text) {
  TnlAnalyzeOption option;
  TnlAnalyzer analyzer;
  analyzer.SetOption(&option);
  Outcome run;
  analyzer.SetDiagnostic([&](const TnlDiagnostic& d) {
    run.reasons.push_back(std::string(d.reason) + "@" + std::to_string(d.start));
  });
  Collect sink;
  sink.out = &run.results;
  analyzer.Analyze(text, sink);
  return run;
}

// Gives text as a reader of a stream would: `lines` whole lines at a time, keeping what the
// analyzer has not done with and giving it again with the next piece. Also records the most
// text ever held back, and when each result came (in lines read so far).
Outcome InPieces(std::string_view text, size_t lines, std::vector<size_t>* linesRead = nullptr) {
  TnlAnalyzeOption option;
  TnlAnalyzer analyzer;
  analyzer.SetOption(&option);
  Outcome run;
  size_t base = 0;  // offset of the held text in the whole text
  analyzer.SetDiagnostic([&](const TnlDiagnostic& d) {
    run.reasons.push_back(std::string(d.reason) + "@" + std::to_string(base + d.start));
  });
  Collect sink;
  sink.out = &run.results;
  std::string held;
  size_t pos = 0, read = 0;
  while (pos < text.size()) {
    size_t end = pos;
    for (size_t i = 0; i < lines && end < text.size(); ++i) {
      const size_t nl = text.find('\n', end);
      end = nl == std::string_view::npos ? text.size() : nl + 1;
    }
    held.append(text.substr(pos, end - pos));
    pos = end;
    read += lines;
    const size_t done = analyzer.AnalyzePiece(held, sink, false);
    held.erase(0, done);
    base += done;
    if (linesRead) linesRead->resize(run.results.size(), read);
  }
  const size_t done = analyzer.AnalyzePiece(held, sink, true);
  EXPECT_EQ(done, held.size());
  return run;
}

TEST(AnalyzePiece, PiecesGiveWhatTheWholeTextGives) {
  const char* texts[] = {
      "see http://h/img[1-3].jpg and http://h/x.gif\nnext http://h/y.png\n",
      "http://h/01.jpg -\nhttp://h/03.jpg\nhttp://h/z.jpg\n",           // a pair over two lines
      "http://h/01.jpg ～\n\n\n 03.jpg then\n",                           // blank lines between
      "http://h/a/1.jpg,\n2.jpg,\nb/3.jpg\nhttp://h/q.jpg\n",              // a comma list
      "http://h/a]b http://h/[1-3].jpg,\n[x.jpg\nhttp://h/c]d\n",          // drops on both sides
      "http://h/[1-2].jpg,[3-4].png -\n",                                  // held to the very end
      "no address here\nttp://h/d.zip\nwww.h.com/a\n",
      "http://h/1.jpg",                                                    // no line end at all
      "see http://h/a.html, then click\nhttp://h/b.jpg.\nhttp://h/q?a=1,\n2\n",  // punctuation
      "http://h/01.jpg -\nhttp://x/zz.png\n",                               // no pair after all
      "[url=http://h/h.jpg]click[/url]\nhttp://h/a/p[1-2]/q[3-4].zip,\n[4-5].png\n",
      // Real texts: a chat log, a mail, a page source.
      "[12:01] <bob> http://h/01.jpg - http://h/05.jpg.\n[12:02] <amy> http://h/café.jpg?\n"
      "[12:03] <bob> [img]http://h/i.jpg[/img] [http://h/l.jpg]\n"
      "[12:04] <amy> lol http://h/p.html#top ... http://h/x/1.png,2.png, ok\n",
      "The files are at ftp.example.com/pub/f.zip and www.host/x.html;\n"
      "older ones: http://h/old/[a-c].zip (about 3MB each).\n"
      "Split archive: http://h/file.r00 -\nr05\nAlso http://., http://? and http://-h.com.\n",
      "<a href=\"http://h/i.php?p=2&amp;s=new\">next</a>\n"
      "<a href=\"https://web.archive.org/web/2020/http://h/c.jpg\">old</a>\n"
      "<p>Mirror &quot;http://h/e.zip&quot; (www.example.com/x.html)</p>\n",
  };
  for (const char* text : texts) {
    const Outcome whole = Whole(text);
    for (size_t lines : {1, 2, 3}) {
      const Outcome pieces = InPieces(text, lines);
      EXPECT_EQ(pieces.results, whole.results) << lines << " lines at a time: " << text;
      EXPECT_EQ(pieces.reasons, whole.reasons) << lines << " lines at a time: " << text;
    }
  }
}

// An address is delivered as soon as the line that ends it is read; a pair's first sample
// waits for the next line only.
TEST(AnalyzePiece, ResultsComeAsTheirLinesAreRead) {
  std::vector<size_t> when;
  const Outcome run = InPieces("http://h/a.jpg\nhttp://h/01.jpg -\nhttp://h/02.jpg\nplain\n"
                           "http://h/b.jpg\n", 1, &when);
  EXPECT_EQ(run.results, (std::vector<std::string>{"http://h/a.jpg", "http://h/01.jpg",
                                                   "http://h/02.jpg", "http://h/b.jpg"}));
  EXPECT_EQ(when, (std::vector<size_t>{1, 3, 3, 5}));
}

}  // namespace
}  // namespace tnl
