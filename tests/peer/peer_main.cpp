// The scripted game server as a program: listens on 127.0.0.1, prints its port, answers every
// key request with the given key and prints what each client sends, until standard input closes
// or the time given with --seconds has passed.
//
//   qel_peer_server [--port N] [--key 11,22,33] [--seconds S]
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "peer/Peer.h"

using namespace qel::peer;

namespace {
Buf parseKey(const std::string& s) {
  Buf out;
  size_t at = 0;
  while (at < s.size()) {
    size_t comma = s.find(',', at);
    std::string part = s.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    out.push_back(static_cast<uint8_t>(std::strtol(part.c_str(), nullptr, 16)));
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return out;
}
}  // namespace

int main(int argc, char** argv) {
  int port = 0;
  int seconds = 0;
  Buf key{0x11, 0x22, 0x33};
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--port")
      port = std::atoi(argv[i + 1]);
    else if (a == "--key")
      key = parseKey(argv[i + 1]);
    else if (a == "--seconds")
      seconds = std::atoi(argv[i + 1]);
    else {
      std::fprintf(stderr, "usage: %s [--port N] [--key hex,hex,...] [--seconds S]\n", argv[0]);
      return 2;
    }
  }
  Peer peer(
      [key](PeerConn& c) {
        c.expectKeyRequest();
        c.sendKey(key);
        while (auto f = c.readFrame(600'000)) {
          std::printf("conn %d: command %d, %zu bytes: %s\n", c.id(), f->command, f->payload.size(),
                      hex(f->payload).c_str());
          std::fflush(stdout);
        }
        std::printf("conn %d: closed by the client\n", c.id());
        std::fflush(stdout);
      },
      port);
  std::printf("port %d\n", peer.port());
  std::fflush(stdout);
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    if (seconds > 0 && std::chrono::steady_clock::now() >= end) break;
    pollfd p{0, POLLIN, 0};
    if (::poll(&p, 1, 100) > 0) {
      char buf[256];
      if (::read(0, buf, sizeof buf) <= 0) break;
    }
  }
  peer.stop();
  for (const auto& e : peer.errors()) std::fprintf(stderr, "%s\n", e.c_str());
  return 0;
}
