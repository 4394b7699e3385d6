// The part animation cache of the slot.
#include "platform/Clock.h"
#include "world/Char.h"
#include "world/DataSkillEff.h"

namespace qel {

std::shared_ptr<DataSkillEff> Char::gameAA(int partId, bool isMountEffect) {
  if (partId < 0) return nullptr;
  auto& cache = st().partEffectCache;
  const std::string key = std::to_string(partId);
  auto e = cache.get(key);
  if (!e) {
    e = std::make_shared<DataSkillEff>(static_cast<int16_t>(partId), isMountEffect);
    cache.put(key, e);
  }
  e->timeRemove = Clock::now();
  return e;
}

}  // namespace qel
