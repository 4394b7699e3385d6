// The slot's boss-on-event-item threshold.
#include "autoplay/tasks/Auto_VPSK.h"
#include "platform/Slot.h"

namespace qel {

namespace {
struct VpskState {
  int bossThreshold = 0;
};
}  // namespace

int& Auto_VPSK::bossThreshold() { return Slot::current().state<VpskState>().bossThreshold; }

}  // namespace qel
