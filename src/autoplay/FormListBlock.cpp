#include "autoplay/FormListBlock.h"

#include "autoplay/VelkScr.h"
#include "platform/Slot.h"

namespace qel {

FormListBlockState& FormListBlock::st() {
  return Slot::current().state<FormListBlockState>();
}

bool FormListBlock::isBlocked(const std::string& name) {
  return st().list.contains(VelkScr::withoutLeadingTag(name));
}

}  // namespace qel
