#include "ui/Info.h"

#include "platform/Slot.h"

namespace qel {

InfoState& Info::st() {
  return Slot::current().state<InfoState>();
}

void Info::gameAA(const std::string& text, int speed, const mFont& font) {
  st().infoWaitToShow.addElement(std::make_shared<InfoItem>(text, &font, speed));
}

}  // namespace qel
