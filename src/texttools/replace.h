// Search and replace over the text box, with the histories of search and replacement strings.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "texttools/conversions.h"
#include "texttools/edit_box.h"

namespace tnl {

inline constexpr char kReplaceQuestion[] = "置換しますか？";
inline constexpr char kReplaceFinished[] = "置換が終了しました";
inline constexpr size_t kReplaceHistoryLimit = 10;

// What the replace dialog was closed with.
struct ReplaceRequest {
  std::string search;
  std::string replacement;
  bool all = false;        // "replace all" rather than the first match only
  bool ignoreCase = true;  // ASCII letters only
  bool noConfirm = false;  // replace all without asking about each match
};

// The histories are oldest first, as the dialog's drop-down lists show them.
// A string already in the history moves to its end; a new one is added at the end and the
// oldest entries go while there are more than kReplaceHistoryLimit.
void AddToHistory(std::vector<std::string>& history, const std::string& text);

// Closing the dialog with a replace button: false (as if cancelled) when the search string is
// empty; otherwise the search string, and a non-empty replacement, enter the histories.
bool AcceptReplaceRequest(const ReplaceRequest& request, std::vector<std::string>& searchHistory,
                          std::vector<std::string>& replaceHistory);

// Replaces in the whole text or in the selection as the request says: the first match
// (undoable), every match asking about each (Yes replaces without undo, No skips, Cancel ends),
// or every match as one undoable edit. Matches start at characters and do not overlap. Ends
// with the notice kReplaceFinished.
void ReplaceText(EditBox& box, const ReplaceRequest& request, bool whole);

// The replace dialog: shown modally with the histories, it answers the request it was closed
// with, or nothing on Cancel.
class ReplaceDialog {
 public:
  virtual ~ReplaceDialog() = default;
  virtual std::optional<ReplaceRequest> Show(const std::vector<std::string>& searchHistory,
                                             const std::vector<std::string>& replaceHistory) = 0;
};

// One run from the menu: the dialog, the histories, then ReplaceText. Cancel or an empty search
// string does nothing.
void RunReplace(EditBox& box, ReplaceDialog& dialog, std::vector<std::string>& searchHistory,
                std::vector<std::string>& replaceHistory, bool whole);

// A conversion of the selection, put in its place as one undoable edit. Nothing happens while
// nothing is selected.
void ConvertSelection(EditBox& box, Conversion conversion, const ConversionTables& tables);

}  // namespace tnl
