// Deletion of the temporary list files, a stand-in so that tests see when in the order of calls
// a file goes.
#pragma once

#include <string>

namespace tnl {

class FileDeleter {
 public:
  virtual ~FileDeleter() = default;
  // Deletes a file; false when it could not be deleted (for instance when it is not there).
  virtual bool DeleteFile(const std::string& path) = 0;
};

class LinuxFileDeleter : public FileDeleter {
 public:
  bool DeleteFile(const std::string& path) override;
};

}  // namespace tnl
