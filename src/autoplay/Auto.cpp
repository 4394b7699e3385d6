#include "autoplay/Auto.h"

#include "platform/Slot.h"

namespace qel {

AutoState& Auto::st() { return Slot::current().state<AutoState>(); }

void Auto::processTypeCmd() {}

void Auto::applySkillPaint(const std::shared_ptr<SkillPaint>& paint) {
  st().appliedPaints.push_back(paint);
}

}  // namespace qel
