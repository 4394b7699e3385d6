#include "ui/TField.h"

#include "platform/Slot.h"

namespace qel {

TFieldState& TField::st() {
  return Slot::current().state<TFieldState>();
}

}  // namespace qel
