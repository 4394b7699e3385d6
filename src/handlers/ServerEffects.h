#pragma once
// The server effects the cases start: an effect the slot's effect table does not hold yet (no
// game data read) is left out, and the case goes on.
#include <memory>

#include "screen/GameScr.h"
#include "world/ServerEffect.h"

namespace qel {

inline void playEffectAt(int id, int x, int y, int16_t loop) {
  if (GameScr::efsAt(id)) ServerEffect::playAt(id, x, y, loop);
}

inline void playEffectOver(int id, const std::shared_ptr<Char>& c, int16_t loop) {
  if (GameScr::efsAt(id)) ServerEffect::playOn(id, c, loop);
}

}  // namespace qel
