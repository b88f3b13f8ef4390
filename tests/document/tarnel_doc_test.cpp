/*
 * Tests the document on its own settings folder. The settings files are read at construction and
 * written only when the document is destroyed. Filters show the store's URLs through Refilter.
 * Text and drops are analysed into the store, and rows can be removed, with each change reported
 * to a recording view. Aliases are reloaded from the folder, and dropped files are read and sorted
 * by kind. A seeded generator makes shuffled orders exact.
 */
#include "document/tarnel_doc.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "document/doc_fixture.h"
#include "engine/text_codec.h"
#include "platform/random.h"
#include "support/temp_dir.h"

namespace tnl {
namespace {

using test::kScreen;
using test::RecordingView;
using test::TempDir;
using test::UrlList;
using V = std::vector<std::string>;

// Builds the document's string array from plain strings, in order.
TnlStringArray List(const V& texts) {
  TnlStringArray list;
  for (const auto& t : texts) list.Add(t);
  return list;
}

// The index of the filter with this extension list.
int FilterIndex(CTarnelDoc& doc, const std::string& extensions, bool exclude) {
  auto& filters = doc.GetSettings().filters;
  // The search starts at 1 because entry 0 means no filter. When nothing matches, the test fails
  // and 0 is returned, so the caller goes on unfiltered.
  for (int i = 1; i < filters.Count(); ++i) {
    if (filters[i].extensions == extensions && (filters[i].exclude != 0) == exclude) return i;
  }
  ADD_FAILURE() << "no filter " << extensions;
  return 0;
}

// Defaults come in with 9 filters and 5 user agents. No settings file exists while the document
// lives; both files appear once it is destroyed.
TEST(Document, FirstStartReadsDefaultsAndWritesSettingsAtTheEnd) {
  TempDir dir;
  {
    CTarnelDoc doc(dir.Path(), kScreen);
    EXPECT_TRUE(doc.LoadResult().ok());
    EXPECT_EQ(doc.IniPath(), dir / "Tarnel.ini");
    EXPECT_EQ(doc.DlsetPath(), dir / "dlset.ini");
    EXPECT_EQ(doc.AliasPath(), dir / "Alias.txt");
    EXPECT_EQ(doc.GetSettings().filters.Count(), 9);
    EXPECT_EQ(doc.GetSettings().userAgents.Count(), 5);
    EXPECT_EQ(doc.DefaultSetting().name, "Default");
    EXPECT_TRUE(doc.ShowDropAtStart());
    EXPECT_TRUE(doc.DropMenuChecked(CTarnelDoc::kFillZeroItem));
    EXPECT_FALSE(doc.DropMenuChecked(CTarnelDoc::kForceToExpandItem));
    EXPECT_FALSE(dir.Exists("Tarnel.ini"));
  }
  EXPECT_TRUE(dir.Exists("Tarnel.ini"));
  EXPECT_TRUE(dir.Exists("dlset.ini"));
}

TEST(Document, OptionsOfTheFileSetTheCheckMarksAndComeBackAtTheEnd) {
  TempDir dir;
  dir.Write("Tarnel.ini",
            "[General]\nFillZero=0\nForceToExpand=1\nShowDropWin=0\nLastSaveFolder=/dl/pics\n");
  {
    CTarnelDoc doc(dir.Path(), kScreen);
    EXPECT_FALSE(doc.DropMenuChecked(CTarnelDoc::kFillZeroItem));
    EXPECT_TRUE(doc.DropMenuChecked(CTarnelDoc::kForceToExpandItem));
    EXPECT_FALSE(doc.ShowDropAtStart());
    EXPECT_EQ(doc.Choices().saveFolder, "/dl/pics");
    // Changing the option updates the check mark at once and reaches the file at exit.
    doc.SetFillZero(true);
    EXPECT_TRUE(doc.DropMenuChecked(CTarnelDoc::kFillZeroItem));
  }
  CTarnelDoc again(dir.Path(), kScreen);
  EXPECT_EQ(again.Options().fillZero, 1);
  EXPECT_EQ(again.Options().forceToExpand, 1);
  // A session without a send keeps the save folder.
  EXPECT_EQ(again.Options().lastSaveFolder, "/dl/pics");
}

TEST(Document, SaveFolderOfTheViewIsStored) {
  TempDir dir;
  {
    CTarnelDoc doc(dir.Path(), kScreen);
    ViewChoices choices;
    choices.saveFolder = "/home/u/Downloads";
    doc.SetChoices(choices);
  }
  // SetChoices alone is enough for the view's folder to be stored as lastSaveFolder at exit.
  EXPECT_EQ(CTarnelDoc(dir.Path(), kScreen).Options().lastSaveFolder, "/home/u/Downloads");
}

TEST(Document, ReloadAliasesRenamesTheWaitingAliasFile) {
  TempDir dir;
  dir.Write("_Alias.txt", "http://www.example.com/pics,ex\n");
  CTarnelDoc doc(dir.Path(), kScreen);
  // At construction, the waiting _Alias.txt was renamed, so only Alias.txt remains.
  EXPECT_EQ(dir.Listing(), "Alias.txt");
  EXPECT_EQ(doc.AliasTable()->PairCount(), 1u);

  // With both present the rename does nothing: Alias.txt stays as it is.
  dir.Write("_Alias.txt", "http://other/,ot\n");
  // Reload still succeeds by reading the existing Alias.txt, and leaves _Alias.txt in place beside
  // it.
  EXPECT_TRUE(doc.ReloadAliases());
  EXPECT_EQ(dir.Listing(), "Alias.txt _Alias.txt");
  EXPECT_EQ(dir.Read("Alias.txt"), "http://www.example.com/pics,ex\n");
}

TEST(Document, ReloadAliasesWithoutFileAnswersFalse) {
  TempDir dir;
  CTarnelDoc doc(dir.Path(), kScreen);
  EXPECT_FALSE(doc.ReloadAliases());
}

class DocumentList : public testing::Test {
 protected:
  // The view keeps list events here, so each test can check appends, resets and removals.
  DocumentList() : doc(dir.Path(), kScreen) {
    doc.SetObserver(&view);
    doc.Options().shuffleList = 0;
  }
  void Store(const V& urls) { doc.ShuffleAndStore(List(urls)); }

  TempDir dir;
  CTarnelDoc doc;
  RecordingView view;
};

TEST_F(DocumentList, RefilterShowsTheStoreThroughTheFilter) {
  Store({"http://server1/1.jpg", "http://server1/2.gif", "http://server1/dir/"});
  doc.Refilter(FilterIndex(doc, "jpg;jpe;jpeg", false));
  EXPECT_EQ(UrlList(doc), (V{"http://server1/1.jpg"}));
  doc.Refilter(0);
  EXPECT_EQ(UrlList(doc),
            (V{"http://server1/1.jpg", "http://server1/2.gif", "http://server1/dir/"}));
  // An index the filter box cannot hold filters nothing.
  doc.Refilter(99);
  EXPECT_EQ(doc.UrlCount(), 3u);
  // Every Refilter, whatever its index, ends in a full reset of the view's list.
  EXPECT_EQ(view.events, (V{"reset", "reset", "reset"}));
}

TEST_F(DocumentList, RemovedItemsLeaveTheListAtTheNextRefilter) {
  Store({"http://a/1", "http://a/2", "http://a/3"});
  doc.Refilter(0);
  // The URL leaves the store at once, but the shown list keeps it until the next Refilter.
  doc.RemoveItem("http://a/2");
  EXPECT_EQ(doc.CountItems(), 2u);
  doc.Refilter(0);
  EXPECT_EQ(UrlList(doc), (V{"http://a/1", "http://a/3"}));
}

TEST_F(DocumentList, ClearListEmptiesStoreAndList) {
  Store({"http://a/1"});
  doc.Refilter(0);
  view.events.clear();
  doc.ClearList();
  EXPECT_EQ(doc.CountItems(), 0u);
  EXPECT_EQ(doc.UrlCount(), 0u);
  EXPECT_EQ(view.events, (V{"reset"}));
  // After the clear, the same URL counts as new and is stored again.
  Store({"http://a/1"});
  EXPECT_EQ(doc.CountItems(), 1u);
}

TEST_F(DocumentList, ShuffleAndStoreUsesTheGenerator) {
  doc.Options().shuffleList = 1;
  SeedRandom(1);  // partners 1, 2, 4, 0, 4: order 3, 2, 4, 1, 0
  Store({"u0", "u1", "u2", "u3", "u4"});
  doc.Refilter(0);
  EXPECT_EQ(UrlList(doc), (V{"u3", "u2", "u4", "u1", "u0"}));
}

TEST_F(DocumentList, FilterListAnswersTheListItselfForEntryZero) {
  TnlStringArray list = List({"http://s/x.jpg", "http://s/index.html"});
  // Entry 0 answers the very object it was given, not a copy.
  EXPECT_EQ(&doc.FilterList(0, list), &list);
  const TnlStringArray& f =
      doc.FilterList(FilterIndex(doc, "htm;html;sht;shtml;cgi;pl;asp;php;dll;exe", true), list);
  EXPECT_EQ(f.ToVector(), (V{"http://s/x.jpg"}));
}

TEST_F(DocumentList, AnalysingTheSameTextTwiceAddsNothing) {
  TnlAnalyzeOption option;
  const char* text = "see http://h/a[1-3].jpg and http://h/a2.jpg";
  AnalysisResult result = doc.AnalyzeText(text, option);
  EXPECT_EQ(result.status, AnalysisStatus::kDone);
  // The range gives three URLs, and a2.jpg appears once more, so 4 are found but only 3 added. The
  // second run adds none and sends no second append.
  EXPECT_EQ(result.count, 4u);
  EXPECT_EQ(result.added, 3u);
  EXPECT_EQ(UrlList(doc), (V{"http://h/a1.jpg", "http://h/a2.jpg", "http://h/a3.jpg"}));
  result = doc.AnalyzeText(text, option);
  EXPECT_EQ(result.added, 0u);
  EXPECT_EQ(doc.UrlCount(), 3u);
  EXPECT_EQ(view.events, (V{"append 0+3"}));
}

TEST_F(DocumentList, AnalysisShowsWhatTheFilterLetsPassAndStoresTheRest) {
  ViewChoices choices;
  choices.filterIndex = FilterIndex(doc, "jpg;jpe;jpeg", false);
  doc.SetChoices(choices);
  TnlAnalyzeOption option;
  doc.AnalyzeText("http://server1/1.jpg http://server1/2.gif", option);
  EXPECT_EQ(UrlList(doc), (V{"http://server1/1.jpg"}));
  EXPECT_EQ(doc.CountItems(), 2u);
  doc.Refilter(0);
  EXPECT_EQ(UrlList(doc), (V{"http://server1/1.jpg", "http://server1/2.gif"}));
  // The append shows only the one jpg; the reset comes from Refilter(0).
  EXPECT_EQ(view.events, (V{"append 0+1", "reset"}));
}

TEST_F(DocumentList, AnalysisWithoutOptionOrAddressChangesNothing) {
  TnlAnalyzeOption option;
  // With no address in the text, nothing is stored and the view hears nothing.
  const AnalysisResult result = doc.AnalyzeText("no address here", option);
  EXPECT_EQ(result.count, 0u);
  EXPECT_EQ(result.added, 0u);
  EXPECT_EQ(doc.CountItems(), 0u);
  EXPECT_TRUE(view.events.empty());
}

TEST_F(DocumentList, AnalysisTakesExtraValuesAndShuffles) {
  TnlAnalyzeOption option;
  // The extra value x is added after the range's a and b.
  doc.AnalyzeText("http://h/[a-b].jpg", option, "x");
  EXPECT_EQ(UrlList(doc), (V{"http://h/a.jpg", "http://h/b.jpg", "http://h/x.jpg"}));

  doc.ClearList();
  doc.Options().shuffleList = 1;
  SeedRandom(1);  // order 3, 2, 4, 1, 0
  doc.AnalyzeText("http://h/[0-4]", option);
  EXPECT_EQ(UrlList(doc),
            (V{"http://h/3", "http://h/2", "http://h/4", "http://h/1", "http://h/0"}));
}

// The template helpers live in the engine; the document answers with its own options.
TEST_F(DocumentList, TemplateHelpersFollowTheOptions) {
  using P = std::array<std::string, 4>;
  std::array<std::string, 4> parts;
  // Without the single-URL flag, the address is split into four parts around its number.
  EXPECT_TRUE(doc.SplitTemplate("http://h/dir/img0123.jpg", parts, false));
  EXPECT_EQ(parts, (P{"http://h/dir/img0", "1", "123", ".jpg"}));
  // The single-URL flag gives the address with its first value.
  EXPECT_TRUE(doc.SplitTemplate("http://h/img[001-100].jpg", parts, true));
  EXPECT_EQ(parts, (P{"http://h/img001.jpg", "", "", ""}));
  EXPECT_FALSE(doc.SplitTemplate("no address", parts, false));

  doc.SetFillZero(true);
  // With fill-zero on, the range starts at 01, padded to the width of 10.
  EXPECT_EQ(doc.AutoFillText("http://h/a/img10.jpg"), "http://h/a/img[01-10].jpg\n");
  std::string first = "1", last = "015";
  // The first bound is padded to the last one's width: "1" becomes "001" for "015".
  doc.AlignRangeBounds(first, last);
  EXPECT_EQ(first, "001");
  doc.SetFillZero(false);
  EXPECT_EQ(doc.AutoFillText("http://h/a/img10.jpg"), "http://h/a/img[1-10].jpg\n");
}

// Rows leave list and store; the view hears which, highest first, runs merged.
TEST_F(DocumentList, RemoveRowsTellsWhichRowsWent) {
  doc.AnalyzeText("http://h/[1-6]", TnlAnalyzeOption());
  view.events.clear();
  // Duplicate 4 and out-of-range 99 are ignored, so rows 0, 1, 4 and 5 go. Reporting 4+2 before
  // 0+2 keeps the second run's row numbers valid while the view removes the first.
  doc.RemoveRows({4, 0, 5, 1, 4, 99});
  EXPECT_EQ(UrlList(doc), (V{"http://h/3", "http://h/4"}));
  EXPECT_EQ(doc.CountItems(), 2u);
  EXPECT_EQ(view.events, (V{"remove 4+2 0+2"}));
  // Gone from the store: analysing them again brings them back.
  doc.AnalyzeText("http://h/1", TnlAnalyzeOption());
  EXPECT_EQ(doc.UrlAt(2), "http://h/1");
  // A position past the list gives an empty string.
  EXPECT_EQ(doc.UrlAt(3), "");
}

TEST_F(DocumentList, DropInAnalyseOnlyModeShowsTheMainWindowAndTheUrls) {
  doc.Options().fullAuto = 0;
  doc.Options().autoFillOnDrop = 1;
  doc.SetFillZero(true);
  // Auto-fill turns img10 into a ten-URL range. The plain words add nothing, and the main window
  // is shown first.
  EXPECT_EQ(doc.ProcessDroppedText("http://h/img10.jpg\r\nplain words\r\n"),
            DropOutcome::kAnalyzed);
  EXPECT_EQ(view.events.front(), "show");
  EXPECT_EQ(doc.UrlCount(), 10u);
  EXPECT_EQ(doc.UrlAt(0), "http://h/img01.jpg");
}

TEST_F(DocumentList, AnalysisExpandsAliasesWhenTheOptionSaysSo) {
  dir.Write("Alias.txt", "http://www.example.com/pics/,ex\n");
  ASSERT_TRUE(doc.ReloadAliases());
  TnlAnalyzeOption option;
  option.DisableAliases();
  doc.AnalyzeText("ex/1.jpg", option);
  // With aliases disabled, the alias name alone is no address, so nothing is added.
  EXPECT_EQ(doc.UrlCount(), 0u);
  option.EnableAliases();
  doc.AnalyzeText("ex/1.jpg", option);
  EXPECT_EQ(UrlList(doc), (V{"http://www.example.com/pics/1.jpg"}));
  // A drop always expands aliases.
  doc.Options().fullAuto = 0;
  doc.ProcessDroppedText("ex/2.jpg");
  EXPECT_EQ(doc.UrlAt(1), "http://www.example.com/pics/2.jpg");
}

TEST_F(DocumentList, DropAddsTheRarPartOfASplitArchive) {
  doc.Options().fullAuto = 0;
  // A split-archive range also adds the .rar part after r00 to r02.
  doc.ProcessDroppedText("http://h/file.r00 - r02");
  EXPECT_EQ(UrlList(doc), (V{"http://h/file.r00", "http://h/file.r01", "http://h/file.r02",
                             "http://h/file.rar"}));
}

TEST(IsBinaryText, ControlBytesOneToSevenAndFF) {
  EXPECT_FALSE(CTarnelDoc::IsBinaryText("http://a/\r\n\t\x1b ｈｔｔｐ"));
  // The length is given so the NUL byte stays in the string; NUL alone does not make text binary.
  EXPECT_FALSE(CTarnelDoc::IsBinaryText(std::string("a\0b", 3)));
  EXPECT_TRUE(CTarnelDoc::IsBinaryText("a\x01"));
  EXPECT_TRUE(CTarnelDoc::IsBinaryText("a\x07"));
  EXPECT_TRUE(CTarnelDoc::IsBinaryText("\xff"));
}

TEST(ReadDroppedFiles, ReadsTextFilesInOrderAndReportsTheRest) {
  TempDir dir;
  dir.Write("a.txt", "http://a/1\n");
  dir.Write("b.bin", "MZ\x01\x02");
  dir.Write("c.txt", "\x82\xa0http://c/2\n");  // CP932
  std::filesystem::create_directory(dir / "folder");
  // Files are read in the given order and their text is joined. b.bin holds a control byte, so it
  // is reported as not text. The missing file and the folder are reported as unreadable, and the
  // CP932 file is decoded into the joined text.
  DroppedFiles got = CTarnelDoc::ReadDroppedFiles(
      {dir / "a.txt", dir / "b.bin", dir / "missing.txt", dir / "folder", dir / "c.txt"});
  EXPECT_EQ(got.text, "http://a/1\nあhttp://c/2\n");
  EXPECT_EQ(got.notText, (V{dir / "b.bin"}));
  EXPECT_EQ(got.unreadable, (V{dir / "missing.txt", dir / "folder"}));
}

}  // namespace
}  // namespace tnl
