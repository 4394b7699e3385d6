#include "autoplay/Auto.h"

#include "world/Char.h"
#include "world/EffectPaint.h"
#include "world/Lightning.h"

namespace qel {

void Auto::processTypeCmd() {}

void Auto::applySkillPaint(std::vector<std::shared_ptr<EffectPaint>> hits) {
  Char& me = Char::gI();
  if (hits.size() >= 2 && hits[0]) Lightning::fromHits(hits, me.gameAT());
  me.gameKI = std::move(hits);
}

}  // namespace qel
