// Writes each address and a line end through one large buffer to a file descriptor, so that
// millions of addresses cost neither memory nor a system call each.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/output_sink.h"

namespace tnl::cli {

class LineWriter : public TnlOutputSink {
 public:
  explicit LineWriter(int fd) : fd_(fd) {}
  // Nothing more can be delivered once the output fails, and an expansion may have billions of
  // addresses to go: Put then asks to stop.
  bool Put(std::string_view text) override;
  // Writes out what the buffer holds; false once a write failed.
  bool Flush();
  // The system's reason for the first failed write; 0 while all went out.
  int Error() const { return error_; }

 private:
  bool Write(const char* data, size_t size);

  int fd_;
  char buffer_[1 << 16];
  size_t used_ = 0;
  int error_ = 0;
};

}  // namespace tnl::cli
