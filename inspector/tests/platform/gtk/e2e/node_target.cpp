#include "node_target.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace tavrik::testing {

using namespace std::chrono_literals;

NodeTarget start_node(const std::vector<std::string>& arguments, bool wait_for_debugger, int port) {
  std::vector<std::string> all{"--inspect=127.0.0.1:" + std::to_string(port)};
  // A preload rather than --inspect-wait, which Node.js 18 does not have.
  if (wait_for_debugger) all.insert(all.end(), {"-r", TAVRIK_WAIT_FOR_DEBUGGER_SCRIPT});
  all.insert(all.end(), arguments.begin(), arguments.end());
  NodeTarget target;
  target.process = std::make_unique<Child>(TAVRIK_NODE, all);
  if (!target.process->wait_for_err("Debugger listening", 20s)) {
    ADD_FAILURE() << "node did not start its inspector: " << target.process->err();
    return target;
  }
  const auto listening = target.process->wait_for_listening_port(10s);
  // Port 0 accepts whatever port node chose; a nonzero port must match, so a restart on 9229 that
  // binds 9230 fails.
  if (!listening || (port != 0 && *listening != port)) {
    ADD_FAILURE() << "node listens on no single port (or not on " << port
                  << "): " << target.process->err();
    return target;
  }
  const std::string address = "127.0.0.1:" + std::to_string(*listening);
  // The target's id is only in what Node.js says; the port in it must be the one it listens on.
  const std::string& err = target.process->err();
  const std::string announced = "ws://" + address + "/";
  const std::size_t at = err.find(announced);
  // Without the announcement, id is err.size(), find_first_not_of gives npos, clamped to
  // err.size(), so id_end == id and the failure branch runs.
  const std::size_t id = at == std::string::npos ? err.size() : at + announced.size();
  const std::size_t id_end = std::min(err.find_first_not_of("0123456789abcdef-", id), err.size());
  if (id_end == id) {
    ADD_FAILURE() << "no ws address on " << address << " in: " << err;
    return target;
  }
  target.ws_target = address + "/" + err.substr(id, id_end - id);
  target.address = address;
  return target;
}

}  // namespace tavrik::testing
