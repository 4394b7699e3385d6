#pragma once
// The trade-away task: hands every unlocked bag item of one template to one character, twelve
// bag slots a trade, for no coins. A whole trade runs inside one pass, its waits bounded.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/Auto.h"

namespace qel {

class Item;

// The trade-away task.
class Auto_GiaoDich : public Auto {
 public:
  static constexpr int64_t kInviteGapMs = 5000;
  static constexpr int kNearPx = 51;
  static constexpr int64_t kLockSettleMs = 1000;
  static constexpr int64_t kTradeLimitMs = 35001;

  Auto_GiaoDich() = default;
  Auto_GiaoDich(std::string partnerName, int itemTemplateId);
  std::string toString() const override { return "Auto Giao Dịch"; }
  void update() override;
  // A 12-slot offer of the first n unlocked bag items of the template, in bag order (a slot
  // counts one whatever its quantity).
  static std::vector<std::shared_ptr<Item>> buildOffer(int n, int templateId);

  std::string partnerName;
  int64_t lastInviteTime = 0;
  int itemTemplateId = 0;

 private:
  void trade();
};

}  // namespace qel
