#include "autoplay/Auto.h"

#include "platform/Slot.h"
#include "world/Char.h"
#include "world/EffectPaint.h"
#include "world/Lightning.h"

namespace qel {

AutoState& Auto::st() { return Slot::current().state<AutoState>(); }

void Auto::processTypeCmd() {}

void Auto::applySkillPaint(std::vector<std::shared_ptr<EffectPaint>> hits) {
  Char& me = Char::gI();
  if (hits.size() >= 2 && hits[0]) Lightning::fromHits(hits, me.gameAT());
  me.gameKI = std::move(hits);
}

}  // namespace qel
