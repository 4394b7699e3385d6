#include "autoplay/Auto_SellPro.h"

#include "autoplay/Code.h"
#include "platform/ByteStream.h"
#include "platform/RMS.h"
#include "platform/Slot.h"

namespace qel {

Auto_SellProState::Auto_SellProState() {
  std::optional<Bytes> record = RMS::loadRMS("AutoSellSettings");
  if (!record || record->size() < 4) return;
  ByteReader r(*record);
  idleMinutes = r.readInt();
}

Auto_SellProState& Auto_SellPro::st() {
  return Slot::current().state<Auto_SellProState>();
}

Auto_SellPro& Auto_SellPro::gI() {
  auto& s = st();
  if (!s.instance) s.instance = std::make_shared<Auto_SellPro>();
  return *s.instance;
}

void Auto_SellPro::sellerAB(const std::string& name) {
  Code::noteHook("Auto_SellPro.sellerAB:" + name);
}

}  // namespace qel
