/*
 * Keeps the quest number from construction and reports completion once the character's exceeds it.
 */
#include "autoplay/tasks/Auto_TraNV.h"

#include "platform/Slot.h"
#include "world/Char.h"

namespace qel {

Auto_TraNV::Auto_TraNV() {
  SlotScope scope;
  questAtStart = Char::gI().ctaskId;
}

bool Auto_TraNV::isChainDone(Char& me) {
  return me.ctaskId > questAtStart;
}

}  // namespace qel
