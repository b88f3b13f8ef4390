// Stand-ins for the desktop services the adapters use to find a manager and tell whether it runs:
// the top-level window list, icon extraction from an executable and its file version record.
// None of the Windows managers runs here, so the Linux implementations find nothing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tnl {

struct TopLevelWindow {
  std::string className;
  std::string title;
};

class WindowList {
 public:
  virtual ~WindowList() = default;
  // Every top-level window, in the system's order.
  virtual std::vector<TopLevelWindow> TopLevelWindows() = 0;
};

// An icon taken from a file: where it comes from and its size in pixels. The desktop program
// draws it.
struct Icon {
  std::string file;
  int index = 0;
  int size = 0;
};

struct IconPair {
  Icon large;  // 32x32
  Icon small;  // 16x16
};

class IconExtractor {
 public:
  virtual ~IconExtractor() = default;
  // The large and small icon at the index of an executable; nullopt when it has none there.
  virtual std::optional<IconPair> ExtractIcons(const std::string& file, int index) = 0;
};

// A fixed file version p1.p2.p3.p4, most significant part first.
struct FileVersion {
  std::array<std::uint16_t, 4> parts = {};
  friend bool operator==(const FileVersion&, const FileVersion&) = default;
};

class VersionReader {
 public:
  virtual ~VersionReader() = default;
  // The fixed file version of an executable's version record; nullopt without a record.
  virtual std::optional<FileVersion> FileVersionOf(const std::string& file) = 0;
};

class LinuxWindowList : public WindowList {
 public:
  std::vector<TopLevelWindow> TopLevelWindows() override { return {}; }
};

class LinuxIconExtractor : public IconExtractor {
 public:
  std::optional<IconPair> ExtractIcons(const std::string&, int) override { return std::nullopt; }
};

class LinuxVersionReader : public VersionReader {
 public:
  std::optional<FileVersion> FileVersionOf(const std::string&) override { return std::nullopt; }
};

}  // namespace tnl
