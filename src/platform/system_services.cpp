/*
 * Linux service implementations: a thread sleep, deletion by unlink, and the bundle of one static
 * instance per service.
 */
#include "platform/system_services.h"

#include <unistd.h>

#include <thread>

namespace tnl {

void RealSleeper::Sleep(std::chrono::milliseconds duration) {
  std::this_thread::sleep_for(duration);
}

bool LinuxFileDeleter::DeleteFile(const std::string& path) { return unlink(path.c_str()) == 0; }

// The statics are built on the first call and live until exit, so every call hands out the same
// pointers.
SystemServices LinuxSystemServices() {
  static LinuxProcessLauncher launcher;
  static LinuxRegistry registry;
  static LinuxAutomation automation;
  static LinuxWindowList windows;
  static LinuxIconExtractor icons;
  static LinuxVersionReader versions;
  static RealSleeper sleeper;
  static LinuxFileDeleter files;
  static CurlHttpClient http;
  return {&launcher, &registry, &automation, &windows, &icons, &versions, &sleeper, &files, &http};
}

}  // namespace tnl
