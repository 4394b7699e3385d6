#include "world/Char.h"

#include "platform/Slot.h"

namespace qel {

CharState& Char::st() { return Slot::current().state<CharState>(); }

std::shared_ptr<Char> Char::gIPtr() {
  auto& s = st();
  if (!s.myChar) s.myChar = std::make_shared<Char>();
  return s.myChar;
}

Char& Char::gI() { return *gIPtr(); }

}  // namespace qel
