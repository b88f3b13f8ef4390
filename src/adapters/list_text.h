// Builds the text of a Windows download manager's list file: lines ended by CR LF, every value
// made safe for one line, written out in CP932.
#pragma once

#include <string>
#include <string_view>

#include "adapters/item_attributes.h"
#include "engine/text_codec.h"

namespace tnl {

class CrLfText {
 public:
  // key followed by the value; CR and LF in the value become blanks.
  void Line(std::string_view key, std::string_view value = {}) {
    text_ += key;
    text_ += LineValue(value);
    text_ += "\r\n";
  }
  void Flag(std::string_view key, bool on) { Line(key, on ? "1" : "0"); }
  const std::string& Text() const { return text_; }
  std::string Cp932() const { return EncodeCp932(text_); }

 private:
  std::string text_;
};

}  // namespace tnl
