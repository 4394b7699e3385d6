#pragma once
// Calendar fields of an instant at a fixed offset from UTC. The game's zones ("GMT+7" and
// "Asia/Ho_Chi_Minh", which has kept +7 since 1975) are both the fixed offset kUtc7.
#include <cstdint>

namespace qel {

constexpr int kUtc7 = 7 * 3600;

// The calendar fields of an instant at a fixed offset from UTC.
struct ZonedTime {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  int hour = 0;   // 0 to 23
  int minute = 0;
  int second = 0;
};

ZonedTime zonedTime(int64_t epochMs, int offsetSeconds = kUtc7);

}  // namespace qel
