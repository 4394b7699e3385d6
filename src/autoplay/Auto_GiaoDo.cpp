#include "autoplay/Auto_GiaoDo.h"

#include "platform/Slot.h"

namespace qel {

Auto_GiaoDoState& Auto_GiaoDo::st() {
  return Slot::current().state<Auto_GiaoDoState>();
}

Auto_GiaoDo& Auto_GiaoDo::gI() {
  auto& s = st();
  if (!s.instance) s.instance = std::make_shared<Auto_GiaoDo>();
  return *s.instance;
}

}  // namespace qel
