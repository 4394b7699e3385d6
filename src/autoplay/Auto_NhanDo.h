#pragma once
// The receive-items task: while it is the current task every trade invitation from a character
// of the map is accepted (by the dispatcher); the task stays at its map and zone, locks an
// empty offer for no coins and accepts once the partner has locked. A whole trade runs inside
// one pass, its waits bounded.
#include <cstdint>
#include <string>

#include "autoplay/Auto.h"

namespace qel {

// The receive-items task.
class Auto_NhanDo : public Auto {
 public:
  static constexpr int64_t kTradeLimitMs = 35001;

  // Home at the current map and zone; the snapshots taken now.
  Auto_NhanDo();
  std::string toString() const override { return "Auto Nhận Đồ"; }
  void update() override;
};

}  // namespace qel
