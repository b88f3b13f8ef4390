// The text box that the conversions and the replace run work on. The desktop program binds it to
// its multi-line text box; offsets are byte offsets into the UTF-8 text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tnl {

class EditBox {
 public:
  enum class Answer { kYes, kNo, kCancel };

  virtual ~EditBox() = default;

  virtual std::string Text() const = 0;
  // The selection [start, end) in bytes.
  virtual void GetSelection(size_t& start, size_t& end) const = 0;
  virtual void SetSelection(size_t start, size_t end) = 0;
  virtual void ScrollCaretIntoView() = 0;
  // Puts text in place of the selection; with canUndo the box's undo takes the edit back. The
  // caret ends after the inserted text with nothing selected.
  virtual void ReplaceSelection(std::string_view text, bool canUndo) = 0;
  // A question with Yes, No and Cancel, and a notice with OK, shown with the application name.
  virtual Answer Ask(std::string_view question) = 0;
  virtual void Inform(std::string_view message) = 0;
};

}  // namespace tnl
