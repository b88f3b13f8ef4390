// CDwnAria2: hands the list to an aria2 download server through its JSON-RPC interface, here or
// on another machine, and writes aria2's input-file format. A server on this machine that does
// not answer is started (aria2c with its remote control on) when aria2c is installed.
#pragma once

#include <string>
#include <vector>

#include "adapters/aria2_rpc.h"
#include "adapters/dwn_base.h"

namespace tnl {

class CDwnAria2 : public CDwnBase {
 public:
  explicit CDwnAria2(const SystemServices& services);

  // Offered when aria2c is on the PATH or an RPC address is configured.
  bool Detect() override;
  // The RPC address answers aria2.getVersion.
  bool IsRunning() override;
  // One aria2.addUri per item (in requests of bounded size). False, with LastError() saying
  // why, when the server cannot be reached or started, refuses the secret or any download.
  bool RegisterList(const TnlStringArray& list) override;
  // aria2's input file: each URI on its own line, its options below as indented key=value
  // lines; "aria2c -i FILE" runs it.
  std::string FormatList(const TnlStringArray& list) override;
  // aria2c without arguments would only print its usage: the server is started instead, as a
  // hand-over starts it (when it does not answer yet and the address is on this machine).
  bool StartManager() override;

  // The downloads the list gives under the setting in force, streaming addresses left out.
  std::vector<Aria2Item> Items(const TnlStringArray& list) const;
  const std::string& LastError() const { return lastError_; }

  // How long a server Tarnel started may take to answer, and how often it is asked.
  static constexpr int kStartWaitMs = 5000;
  static constexpr int kStartPollMs = 100;

 private:
  Aria2Rpc Rpc() const;
  // Whether the server answers, after starting it when it may be started here.
  bool Reachable(Aria2Rpc& rpc);
  // Starts aria2c for a local address that does not answer and waits until it does.
  bool StartServer(Aria2Rpc& rpc);

  std::string lastError_;
};

}  // namespace tnl
