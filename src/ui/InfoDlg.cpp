#include "ui/InfoDlg.h"

#include "platform/Slot.h"

namespace qel {

InfoDlgState& InfoDlg::st() {
  return Slot::current().state<InfoDlgState>();
}

}  // namespace qel
