#include "ui/InfoMe.h"

#include "autoplay/CodePhu.h"
#include "platform/Slot.h"
#include "render/mFont.h"

namespace qel {

InfoMeState& InfoMe::st() {
  return Slot::current().state<InfoMeState>();
}

void InfoMe::addInfo(const std::string& text, int speed, const mFont& font) {
  st().infoWaitToShow.addElement(std::make_shared<InfoItem>(text, &font, speed));
}

void InfoMe::gameAA(const std::string& text) {
  CodePhu::fieldAA(text);
  addInfo(text, 20, mFont::tahoma_7_white());
}

}  // namespace qel
