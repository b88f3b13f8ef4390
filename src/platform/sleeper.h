// Waits of the adapters and of the folder watch, injected so that tests check them without
// waiting.
#pragma once

#include <chrono>

namespace tnl {

class Sleeper {
 public:
  virtual ~Sleeper() = default;
  virtual void Sleep(std::chrono::milliseconds duration) = 0;
};

class RealSleeper : public Sleeper {
 public:
  void Sleep(std::chrono::milliseconds duration) override;
};

}  // namespace tnl
