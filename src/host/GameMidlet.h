#pragma once
// The slot's start-up object: its index, its server list and its current server.
//
// Minimal form for the subsystems built before the shell: the per-slot server fields.
#include <cstdint>
#include <string>
#include <vector>

namespace qel {

struct GameMidletState {
  int index = 0;  // slot index 0 to 5
  // The server list, parallel tables by server index.
  std::vector<std::string> nameServer;
  std::vector<std::string> ipList;
  std::vector<int> portList;
  std::vector<int8_t> serverLoginList;
  std::vector<int8_t> language;
  // The current server: host, port and login byte used by the next connect and the login.
  std::string IP;
  int PORT = 0;
  int8_t serverLogin = 0;
  // Read at start-up from "agent.txt" and "provider.txt"; sent in the client-type request.
  std::string clientAgent;
  int8_t userProvider = 0;
};

class GameMidlet {
 public:
  static GameMidletState& st();
};

}  // namespace qel
