// The system services an adapter needs, in one bundle: the Linux implementations for the program,
// a FakeSystem (tests/support/fake_system.h) for tests.
#pragma once

#include "platform/automation.h"
#include "platform/desktop.h"
#include "platform/file_deleter.h"
#include "platform/http_client.h"
#include "platform/process.h"
#include "platform/sleeper.h"

namespace tnl {

// Non-owning pointers; every one is set.
struct SystemServices {
  ProcessLauncher* launcher;
  Registry* registry;
  Automation* automation;
  WindowList* windows;
  IconExtractor* icons;
  VersionReader* versions;
  Sleeper* sleeper;
  FileDeleter* files;
  HttpClient* http;
};

// This platform's implementations, alive for the whole process.
SystemServices LinuxSystemServices();

}  // namespace tnl
