#include "ui/MsgDlg.h"

#include "host/GameCanvas.h"

namespace qel {

MsgDlg::MsgDlg() : padLeft(GameCanvas::st().w >= 177 ? 30 : 10) {}

}  // namespace qel
