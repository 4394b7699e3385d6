#pragma once
// A row of the friend, friend-request or enemy list.
#include <cstdint>
#include <string>

namespace qel {

// A row of the friend, friend-request or enemy list.
class Friend {
 public:
  Friend(std::string friendName, int8_t type) : friendName(std::move(friendName)), type(type) {}

  std::string friendName;
  int8_t type = 0;  // row state: 1 and 2 drawn alike, 3 and 4 each its own way; 4 a request
};

}  // namespace qel
