// Where a command reads its text: standard input ("-", or no -i at all) or a file, piece by
// piece, so that a stream is analysed as it comes.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tnl::cli {

class InputStream {
 public:
  InputStream() = default;
  ~InputStream();
  InputStream(const InputStream&) = delete;
  InputStream& operator=(const InputStream&) = delete;

  // Opens path ("-" or none: standard input). False with error ("cannot read PATH: reason").
  bool Open(const std::optional<std::string>& path, std::string& error);
  // The next piece of the input into piece (empty at the end). Before waiting for input that
  // has not come yet, calls onWait (to flush what is ready). False on a read error.
  bool Read(std::string& piece, const std::function<void()>& onWait, std::string& error);
  // Everything up to the end.
  bool ReadAll(std::string& bytes, std::string& error);

 private:
  int fd_ = 0;
  bool own_ = false;
  std::string name_ = "standard input";
};

}  // namespace tnl::cli
