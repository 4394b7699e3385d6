#include "ui/InfoMe.h"

#include "platform/Slot.h"

namespace qel {

InfoMeState& InfoMe::st() {
  return Slot::current().state<InfoMeState>();
}

void InfoMe::addInfo(const std::string& text, int speed, const mFont& font) {
  st().infoWaitToShow.addElement(std::make_shared<InfoItem>(text, &font, speed));
}

}  // namespace qel
