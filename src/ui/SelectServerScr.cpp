#include "ui/SelectServerScr.h"

#include "host/GameMidlet.h"
#include "platform/RMS.h"
#include "platform/Slot.h"
#include "ui/mResources.h"

namespace qel {

SelectServerScrState& SelectServerScr::st() {
  return Slot::current().state<SelectServerScrState>();
}

void SelectServerScr::setPasswordTest() {
  int i = RMS::gameAC("indServer");
  if (i >= 0 && i < static_cast<int>(GameMidlet::st().ipList.size())) setMaxTextLenght(i);
}

void SelectServerScr::setMaxTextLenght(int i) {
  auto& m = GameMidlet::st();
  RMS::gameAB("indServer", Bytes{static_cast<int8_t>(i)});
  st().ipSelect = static_cast<int8_t>(i);
  m.IP = at(m.ipList, i);
  m.PORT = at(m.portList, i);
  m.serverLogin = at(m.serverLoginList, i);
  mResources::gameAA(at(m.language, i));
}

}  // namespace qel
