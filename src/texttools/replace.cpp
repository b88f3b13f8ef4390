/*
 * Search-and-replace and selection conversion over an EditBox, plus the histories the replace
 * dialog shows. RunReplace shows the dialog, records the accepted strings through
 * AcceptReplaceRequest and then runs ReplaceText. ReplaceText matches bytes from character starts.
 * Depending on the request it replaces the first match, asks about each match, or builds one bulk
 * replacement. ConvertSelection replaces the normalised selection with Convert's result.
 */
#include "texttools/replace.h"

#include <algorithm>

#include "engine/ascii.h"
#include "engine/half_width.h"

namespace tnl {
namespace {

bool MatchesAt(std::string_view text, size_t pos, std::string_view search, bool ignoreCase) {
  // Expects pos <= text.size(). Compares bytes, folding only ASCII letters when ignoreCase is on.
  if (text.size() - pos < search.size()) return false;
  for (size_t i = 0; i < search.size(); ++i) {
    const char a = text[pos + i], b = search[i];
    if (a != b && !(ignoreCase && AsciiLower(a) == AsciiLower(b))) return false;
  }
  return true;
}

// The box's selection, ordered and kept inside its text.
void SelectionOf(const EditBox& box, size_t textSize, size_t& start, size_t& end) {
  box.GetSelection(start, end);
  // Normalises the selection: a reversed 8..3 on a 5-byte text becomes 3..5.
  if (start > end) std::swap(start, end);
  end = std::min(end, textSize);
  start = std::min(start, end);
}

}  // namespace

void AddToHistory(std::vector<std::string>& history, const std::string& text) {
  auto it = std::find(history.begin(), history.end(), text);
  if (it != history.end()) {
    // Moves an existing entry to the end: [a,b,c] with a becomes [b,c,a], with no duplicate and no
    // trimming.
    std::rotate(it, it + 1, history.end());
    return;
  }
  history.push_back(text);
  if (history.size() > kReplaceHistoryLimit) {
    // Drops the oldest entries: with 11 entries, the first one goes.
    history.erase(history.begin(), history.end() - kReplaceHistoryLimit);
  }
}

bool AcceptReplaceRequest(const ReplaceRequest& request, std::vector<std::string>& searchHistory,
                          std::vector<std::string>& replaceHistory) {
  if (request.search.empty()) return false;
  AddToHistory(searchHistory, request.search);
  if (!request.replacement.empty()) AddToHistory(replaceHistory, request.replacement);
  return true;
}

void ReplaceText(EditBox& box, const ReplaceRequest& request, bool whole) {
  const std::string text = box.Text();
  size_t start = 0, end = text.size();
  if (!whole) SelectionOf(box, text.size(), start, end);
  // The view ends at the range end, so a match cannot run past the selection.
  const std::string_view range = std::string_view(text).substr(0, end);
  const std::string_view search = request.search, replacement = request.replacement;
  const bool confirmEach = request.all && !request.noConfirm;
  const bool bulk = request.all && request.noConfirm;

  std::string result;  // the range as it reads after the bulk replacement
  size_t p = start;    // read position in the text as it was
  // Each Yes changes the box's length, so q diverges from p. Replacing "ab" with "xyz" shifts
  // every later position by one.
  size_t q = start;    // where p's byte stands in the box now
  while (p < end) {
    if (!search.empty() && MatchesAt(range, p, search, request.ignoreCase)) {
      if (confirmEach) {
        box.SetSelection(q, q + search.size());
        box.ScrollCaretIntoView();
        const EditBox::Answer answer = box.Ask(kReplaceQuestion);
        // Cancel stops the walk, but the finished notice is still shown.
        if (answer == EditBox::Answer::kCancel) break;
        p += search.size();
        if (answer == EditBox::Answer::kYes) {
          box.ReplaceSelection(replacement, /*canUndo=*/false);
          q += replacement.size();
        } else {
          q += search.size();
        }
        continue;
      }
      if (!request.all) {
        // Nothing has been edited yet in this mode, so p is still a valid offset into the box.
        box.SetSelection(p, p + search.size());
        box.ScrollCaretIntoView();
        box.ReplaceSelection(replacement, /*canUndo=*/true);
        break;
      }
      result += replacement;
      p += search.size();
      q += replacement.size();
      continue;
    }
    // Step over a whole character, so that no match starts inside one.
    const size_t length = std::min(CharLength(range, p), end - p);
    result.append(range, p, length);
    p += length;
    q += length;
  }
  if (bulk) {
    // All matches go in as one replacement of [start, end), so a single undo takes them back.
    box.SetSelection(start, end);
    box.ReplaceSelection(result, /*canUndo=*/true);
  }
  box.Inform(kReplaceFinished);
}

void RunReplace(EditBox& box, ReplaceDialog& dialog, std::vector<std::string>& searchHistory,
                std::vector<std::string>& replaceHistory, bool whole) {
  const std::optional<ReplaceRequest> request = dialog.Show(searchHistory, replaceHistory);
  if (!request || !AcceptReplaceRequest(*request, searchHistory, replaceHistory)) return;
  ReplaceText(box, *request, whole);
}

void ConvertSelection(EditBox& box, Conversion conversion, const ConversionTables& tables) {
  const std::string text = box.Text();
  size_t start = 0, end = 0;
  SelectionOf(box, text.size(), start, end);
  if (start == end) return;
  // Re-selects the normalised range so that the replacement covers exactly the converted bytes.
  box.SetSelection(start, end);
  box.ReplaceSelection(
      Convert(conversion, std::string_view(text).substr(start, end - start), tables),
      /*canUndo=*/true);
}

}  // namespace tnl
