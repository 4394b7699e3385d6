#include "ui/InfoDlg.h"

#include "platform/Slot.h"

namespace qel {

InfoDlgState& InfoDlg::st() {
  return Slot::current().state<InfoDlgState>();
}

void InfoDlg::hide() {
  auto& s = st();
  s.title.clear();
  s.subtitle.clear();
  s.isShow = false;
  s.isLock = false;
  s.delay = 0;
}

void InfoDlg::paint(mGraphics&) {}

}  // namespace qel
