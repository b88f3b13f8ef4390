/*
 * Tests the texttools replace routines against a scripted edit box. ReplaceText is tested over the
 * whole text and over a selection, then the bounded search and replacement histories, then
 * RunReplace, which shows a dialog before recording history and replacing, and finally
 * ConvertSelection. FakeBox keeps a UTF-8 text and a byte-offset selection, and saves the previous
 * text as one undo step for each undoable edit. It answers questions from a queue and records each
 * question as "selected text@offset" and each message shown. FakeDialog returns one fixed request
 * and records the search history it was opened with. Every case builds its own box, so no state
 * carries between cases.
 */
#include "texttools/replace.h"

#include <gtest/gtest.h>

#include <deque>

namespace tnl {
namespace {

// A text box with a single undo history, scripted answers and a record of what it was asked.
class FakeBox : public EditBox {
 public:
  // Start and end are byte offsets into the text; with the defaults the selection is empty at
  // offset 0.
  explicit FakeBox(std::string text, size_t start = 0, size_t end = 0)
      : text_(std::move(text)), start_(start), end_(end) {}

  std::string Text() const override { return text_; }
  void GetSelection(size_t& start, size_t& end) const override {
    start = start_;
    end = end_;
  }
  void SetSelection(size_t start, size_t end) override {
    start_ = start;
    end_ = end;
  }
  void ScrollCaretIntoView() override { ++scrolls; }
  // Replaces bytes [start_, end_) and leaves an empty selection just after the inserted text. For
  // example, "a-a" with selection 0..1 replaced by "xyz" gives "xyz-a" with the caret at 3. The
  // interactive cases below expect zero undo steps, so their edits arrive with canUndo false and
  // empty the stack here.
  void ReplaceSelection(std::string_view text, bool canUndo) override {
    if (canUndo) {
      undo_.push_back(text_);
    } else {
      undo_.clear();  // an edit without undo leaves nothing older to undo
    }
    text_.replace(start_, end_ - start_, text);
    start_ = end_ = start_ + text.size();
  }
  // Each question must be the replace question, and the record shows where ReplaceText selected
  // the match before asking. Once the scripted answers run out the box answers kCancel, so a run
  // that asks more often than scripted stops instead of running on.
  Answer Ask(std::string_view question) override {
    EXPECT_EQ(question, kReplaceQuestion);
    asked.push_back(text_.substr(start_, end_ - start_) + "@" + std::to_string(start_));
    if (answers.empty()) return Answer::kCancel;
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  void Inform(std::string_view message) override { informed.emplace_back(message); }

  // Number of saved texts; each undoable ReplaceSelection adds exactly one.
  size_t UndoSteps() const { return undo_.size(); }
  // Restores the most recent saved text; returns false when there is nothing to undo.
  bool Undo() {
    if (undo_.empty()) return false;
    text_ = undo_.back();
    undo_.pop_back();
    return true;
  }

  // Consumed front to back, one per question.
  std::deque<Answer> answers;
  std::vector<std::string> asked;  // the selected text and its offset at each question
  std::vector<std::string> informed;
  int scrolls = 0;

 private:
  std::string text_;
  size_t start_, end_;
  std::vector<std::string> undo_;
};

using A = EditBox::Answer;

// ReplaceRequest is aggregate-initialised as search, replacement, all, ignoreCase, noConfirm,
// while this helper takes noConfirm before ignoreCase and ignores case unless told otherwise.
ReplaceRequest Request(std::string search, std::string replacement, bool all, bool noConfirm,
                       bool ignoreCase = true) {
  return {std::move(search), std::move(replacement), all, ignoreCase, noConfirm};
}

// Each row gives an input, a request, scripted answers, the expected text, questions and undo
// depth. In "longer replacement", "a-a-a" with yes at 0 becomes "xyz-a-a", so the next "a" is
// asked at 4 and then at 8. In "no overlap", "aaa" loses "aa" at 0 and the search resumes after
// it, leaving "Xa". A single replacement (all false) is made without any question even when
// confirmation is on.
TEST(ReplaceText, OutcomesOverTheWholeText) {
  struct Case {
    const char* name;
    std::string text;
    ReplaceRequest request;
    std::deque<A> answers;
    std::string result;
    std::vector<std::string> asked;
    size_t undoSteps;
  } cases[] = {
      {"first match", "a-a-a", Request("a", "b", false, false), {}, "b-a-a", {}, 1},
      {"first match, no confirm", "a-a-a", Request("a", "b", false, true), {}, "b-a-a", {}, 1},
      {"all at once", "a-a-a", Request("a", "b", true, true), {}, "b-b-b", {}, 1},
      {"yes no yes",
       "a-a-a",
       Request("a", "b", true, false),
       {A::kYes, A::kNo, A::kYes},
       "b-a-b",
       {"a@0", "a@2", "a@4"},
       0},
      {"longer replacement shifts the next question",
       "a-a-a",
       Request("a", "xyz", true, false),
       {A::kYes, A::kYes, A::kNo},
       "xyz-xyz-a",
       {"a@0", "a@4", "a@8"},
       0},
      {"shorter replacement",
       "ab-ab",
       Request("ab", "", true, false),
       {A::kYes, A::kYes},
       "-",
       {"ab@0", "ab@1"},
       0},
      {"cancel keeps what was done",
       "a-a-a",
       Request("a", "b", true, false),
       {A::kYes, A::kCancel},
       "b-a-a",
       {"a@0", "a@2"},
       0},
      {"case ignored", "A-a", Request("a", "b", true, true), {}, "b-b", {}, 1},
      {"case kept", "A-a", Request("A", "b", true, true, false), {}, "b-a", {}, 1},
      {"only ASCII letters fold", "Ａ-ａ", Request("ａ", "b", true, true), {}, "Ａ-b", {}, 1},
      {"no overlap", "aaa", Request("aa", "X", true, true), {}, "Xa", {}, 1},
      {"replacement not searched again", "a-a", Request("a", "aa", true, true), {}, "aa-aa", {}, 1},
      {"nothing matched", "xyz", Request("q", "b", false, false), {}, "xyz", {}, 0},
      {"wide characters", "あいあ", Request("あ", "x", true, true), {}, "xいx", {}, 1},
      // A stray byte equal to the last byte of "あ" is found, but never inside the character.
      {"matches start at characters", "あ\x82", Request("\x82", "X", true, true), {}, "あX", {}, 1},
  };
  // A fresh box per case. Exactly one finished message is expected even when nothing matched or
  // the user cancelled.
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeBox box(c.text);
    box.answers = c.answers;
    ReplaceText(box, c.request, /*whole=*/true);
    EXPECT_EQ(box.Text(), c.result);
    EXPECT_EQ(box.asked, c.asked);
    EXPECT_EQ(box.UndoSteps(), c.undoSteps);
    EXPECT_EQ(box.informed, std::vector<std::string>{kReplaceFinished});
    // A non-interactive run is a single undoable edit, so one Undo must restore the original text.
    if (c.undoSteps == 1) {
      box.Undo();
      EXPECT_EQ(box.Text(), c.text);  // one step takes the whole run back
    }
  }
}

// Every case runs on "abcabc". The reversed range 5..1 behaves like 1..5, and an end past the text
// (99) is clamped. So in 3..99 only the "b" at 4 is asked about, and the second yes is never used.
// In 1..6, replacing the "c" at 2 with "XYZ" shifts the second "c" from 5 to 7, and the range
// grows with it, so that "c" is still asked about and replaced.
TEST(ReplaceText, SelectionLimitsTheRange) {
  struct Case {
    size_t start, end;
    ReplaceRequest request;
    std::deque<A> answers;
    std::string result;
    std::vector<std::string> asked;
  } cases[] = {
      {2, 3, Request("c", "X", true, true), {}, "abXabc", {}},
      {2, 3, Request("c", "X", false, false), {}, "abXabc", {}},
      {1, 5, Request("ab", "X", true, true), {}, "abcXc", {}},
      {1, 4, Request("bc", "X", true, true), {}, "aXabc", {}},  // "bc" at 4 reaches past the end
      {5, 1, Request("ab", "X", true, true), {}, "abcXc", {}},  // a reversed selection
      {3, 99, Request("b", "XYZ", true, false), {A::kYes, A::kYes}, "abcaXYZc", {"b@4"}},
      {1, 6, Request("c", "XYZ", true, false), {A::kYes, A::kYes}, "abXYZabXYZ", {"c@2", "c@7"}},
  };
  // A new box with the selection under test; the trace names the case by its range and search
  // text.
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << "-" << c.end << " " << c.request.search);
    FakeBox box("abcabc", c.start, c.end);
    box.answers = c.answers;
    ReplaceText(box, c.request, /*whole=*/false);
    EXPECT_EQ(box.Text(), c.result);
    EXPECT_EQ(box.asked, c.asked);
  }
}

// Re-adding an entry moves it to the end instead of duplicating it, and entries that differ only
// in case count as different.
TEST(ReplaceHistory, MovesToEndAndKeepsAtMostTen) {
  std::vector<std::string> h = {"a", "b", "c"};
  AddToHistory(h, "a");
  EXPECT_EQ(h, (std::vector<std::string>{"b", "c", "a"}));
  AddToHistory(h, "A");  // exact compare
  EXPECT_EQ(h, (std::vector<std::string>{"b", "c", "a", "A"}));

  std::vector<std::string> full;
  // After ten entries "0".."9", adding "new" drops the oldest, "0", so "1" comes first.
  for (int i = 0; i < 10; ++i) AddToHistory(full, std::to_string(i));
  AddToHistory(full, "new");
  EXPECT_EQ(full.size(), kReplaceHistoryLimit);
  EXPECT_EQ(full.front(), "1");
  EXPECT_EQ(full.back(), "new");
  // "5" is already present, so it moves to the end and the size stays at the limit.
  AddToHistory(full, "5");
  EXPECT_EQ(full.size(), kReplaceHistoryLimit);
  EXPECT_EQ(full.back(), "5");

  // Twelve entries plus "y" make thirteen; trimming to the limit drops "x0", "x1" and "x2",
  // leaving "x3" first.
  std::vector<std::string> tooLong(12, "");
  for (size_t i = 0; i < tooLong.size(); ++i) tooLong[i] = "x" + std::to_string(i);
  AddToHistory(tooLong, "y");  // a hand-edited file may hold more
  EXPECT_EQ(tooLong.size(), kReplaceHistoryLimit);
  EXPECT_EQ(tooLong.front(), "x3");
}

// An accepted request adds its search text to the search history, and its replacement only when it
// is not empty.
TEST(ReplaceHistory, AcceptAddsSearchAndNonEmptyReplacement) {
  std::vector<std::string> search{"s1"}, replacement{"r1"};
  // An empty search is rejected and leaves both histories untouched.
  EXPECT_FALSE(AcceptReplaceRequest(Request("", "r2", true, true), search, replacement));
  EXPECT_EQ(search, std::vector<std::string>{"s1"});
  EXPECT_EQ(replacement, std::vector<std::string>{"r1"});
  // An empty replacement is still accepted but is not stored.
  EXPECT_TRUE(AcceptReplaceRequest(Request("s2", "", true, true), search, replacement));
  EXPECT_EQ(search, (std::vector<std::string>{"s1", "s2"}));
  EXPECT_EQ(replacement, std::vector<std::string>{"r1"});
  // "s1" is already in the search history, so it moves to the end.
  EXPECT_TRUE(AcceptReplaceRequest(Request("s1", "r2", true, true), search, replacement));
  EXPECT_EQ(search, (std::vector<std::string>{"s2", "s1"}));
  EXPECT_EQ(replacement, (std::vector<std::string>{"r1", "r2"}));
}

// Returns the same answer every time it is shown and keeps only the search history it was given.
class FakeDialog : public ReplaceDialog {
 public:
  explicit FakeDialog(std::optional<ReplaceRequest> answer) : answer_(std::move(answer)) {}
  std::optional<ReplaceRequest> Show(const std::vector<std::string>& searchHistory,
                                     const std::vector<std::string>&) override {
    shownWith = searchHistory;
    return answer_;
  }
  std::vector<std::string> shownWith;

 private:
  std::optional<ReplaceRequest> answer_;
};

// Both a cancelled dialog (nullopt) and an empty search still show the dialog with the history,
// but they edit nothing, show no message and leave the history as it was.
TEST(RunReplace, CancelAndEmptySearchDoNothing) {
  for (auto answer :
       {std::optional<ReplaceRequest>(), std::optional(Request("", "b", true, true))}) {
    FakeBox box("a-a");
    FakeDialog dialog(answer);
    std::vector<std::string> search{"old"}, replacement;
    RunReplace(box, dialog, search, replacement, true);
    EXPECT_EQ(dialog.shownWith, std::vector<std::string>{"old"});
    EXPECT_EQ(box.Text(), "a-a");
    EXPECT_TRUE(box.informed.empty());
    EXPECT_EQ(search, std::vector<std::string>{"old"});
  }
}

// "a" was already in the search history and moves behind "old"; "b" starts the replacement
// history, and the run ends with a single message.
TEST(RunReplace, OkUpdatesHistoriesAndReplaces) {
  FakeBox box("a-a");
  FakeDialog dialog(Request("a", "b", true, true));
  std::vector<std::string> search{"a", "old"}, replacement;
  RunReplace(box, dialog, search, replacement, true);
  EXPECT_EQ(box.Text(), "b-b");
  EXPECT_EQ(search, (std::vector<std::string>{"old", "a"}));
  EXPECT_EQ(replacement, std::vector<std::string>{"b"});
  EXPECT_EQ(box.informed.size(), 1u);
}

// Bytes 3..9 cover two full-width letters of three UTF-8 bytes each. Their two-byte half-width
// form goes in at 3, which puts the caret at 5.
TEST(ConvertSelection, ReplacesOnlyTheSelectionAsOneUndoableEdit) {
  FakeBox box("xx ａｂ yy", 3, 9);
  ConvertSelection(box, Conversion::kHalfWidth, {});
  EXPECT_EQ(box.Text(), "xx ab yy");
  EXPECT_EQ(box.UndoSteps(), 1u);
  size_t start, end;
  box.GetSelection(start, end);
  EXPECT_EQ(start, 5u);  // the caret after the inserted text
  EXPECT_EQ(end, 5u);

  // With an empty selection nothing changes and no undo step is recorded.
  FakeBox empty("ＡＢ", 3, 3);
  ConvertSelection(empty, Conversion::kHalfWidth, {});
  EXPECT_EQ(empty.Text(), "ＡＢ");
  EXPECT_EQ(empty.UndoSteps(), 0u);
}

}  // namespace
}  // namespace tnl
