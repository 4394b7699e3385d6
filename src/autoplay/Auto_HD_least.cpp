// The cave brackets and the cave clock, as the massacre needs them.
#include "autoplay/Auto_HD.h"
#include "autoplay/Code.h"
#include "platform/Slot.h"
#include "world/Char.h"

namespace qel {

int Auto_HD::tarnu_AD() {
  SlotScope scope;
  const int level = Char::gI().clevel;
  if (level >= 90) return 157;
  if (level >= 70) return 125;
  if (level >= 60) return 114;
  if (level >= 50) return 105;
  if (level >= 40) return 94;
  if (level >= 30) return 91;
  return -1;
}

int Auto_HD::tarnu_AD(int field) {
  const Code::Calendar now = Code::advAH();
  return field == 11 ? now.hour : field == 12 ? now.minute : 0;
}

}  // namespace qel
