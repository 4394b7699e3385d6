// The hub's shared routines: the food count by level, the once-a-minute attack on the own
// character, the draw from a closed range and the tagged private trade line.
#include <string>

#include "autoplay/Code.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Mob.h"

namespace qel {

int Code::countFoodItems(int level) {
  int count = 0;
  for (const std::shared_ptr<Item>& item : Char::gI().arrItemBag) {
    if (!item || !item->template_) continue;
    if (item->template_->type == ItemTemplate::kFood && item->template_->level == level) ++count;
  }
  return count;
}

void Code::attackSelf() {
  CodeState& code = st();
  const int64_t now = Clock::now();
  if (now - code.lastAutoSkillTime < kAutoSkillGapMs) return;
  code.lastAutoSkillTime = now;
  MyVector<std::shared_ptr<Mob>> mobs;
  MyVector<std::shared_ptr<Char>> chars;
  chars.addElement(Char::gIPtr());
  Service::gI().sendPlayerAttack(mobs, chars, Service::kCharTarget);
}

int32_t Code::randomz(int32_t a, int32_t b) {
  if (a == b) return a;
  const int64_t low = a < b ? a : b;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(a < b ? b : a) - low) + 1;
  Random& r = st().slotRandom;
  uint64_t draw;
  if (span <= static_cast<uint64_t>(INT32_MAX)) {
    draw = static_cast<uint64_t>(r.nextInt(static_cast<int32_t>(span)));
  } else {
    // A range wider than a positive 32-bit count: 32 raw bits, drawn again past the range.
    do {
      draw = static_cast<uint32_t>(r.nextInt());
    } while (draw >= span);
  }
  return static_cast<int32_t>(low + static_cast<int64_t>(draw));
}

}  // namespace qel
