#pragma once
// A row of the friend, friend-request or enemy list.
#include <cstdint>
#include <string>

namespace qel {

// A row of the friend, friend-request or enemy list.
class Friend {
 public:
  // The row states the client tells apart; the other values come from the server's lists and
  // are only kept and drawn.
  static constexpr int8_t kConfirmed = 3;  // friends both ways: the one state the online view lists
  static constexpr int8_t kWaiting = 4;    // a request waiting for the own answer

  Friend(std::string friendName, int8_t type) : friendName(std::move(friendName)), type(type) {}

  std::string friendName;
  int8_t type = 0;  // row state: 1 and 2 drawn alike, kConfirmed and kWaiting each its own way
};

}  // namespace qel
