#include "autoplay/Auto_NTGT.h"

#include "autoplay/Code.h"
#include "platform/Slot.h"

namespace qel {

Auto_NTGTState& Auto_NTGT::st() {
  return Slot::current().state<Auto_NTGTState>();
}

Auto_NTGT& Auto_NTGT::gI() {
  auto& s = st();
  if (!s.instance) s.instance = std::make_shared<Auto_NTGT>();
  return *s.instance;
}

void Auto_NTGT::ntgtAE(const std::string& text) {
  Code::noteHook("Auto_NTGT.ntgtAE:" + text);
}

void Auto_NTGT::ntgtAG(const std::string& name) {
  Code::noteHook("Auto_NTGT.ntgtAG:" + name);
}

void Auto_NTGT::ringOrder(const std::string& name, const std::string& text) {
  Code::noteHook("Auto_NTGT.ringOrder:" + name + ":" + text);
}

}  // namespace qel
