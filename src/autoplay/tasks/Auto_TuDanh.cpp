/*
 * Plugs its own target choice into the inherited canonical pass: attacks from the recorded spots
 * come first when switched on, then the search is centred on the character's position at that
 * moment.
 */
#include "autoplay/tasks/Auto_TuDanh.h"

#include "autoplay/Code.h"
#include "platform/Slot.h"
#include "world/Char.h"

namespace qel {

std::shared_ptr<Mob> Auto_TuDanh::findBestMobTarget(Char& me, int, int flags,
                                                    const std::shared_ptr<Char>&,
                                                    bool leaderOrSolo) {
  SlotScope scope;
  const CodeState& code = Code::st();
  if (code.isADanhCVT && !code.slayPosX.isEmpty()) autoDanhCVT(flags, leaderOrSolo);
  return findMobAt(me.cx, me.cy);
}

void Auto_TuDanh::update() {
  canonicalUpdate(-1, -1, -1);
}

}  // namespace qel
