#include "ui/KeyBoard.h"

#include "host/GameCanvas.h"

namespace qel {

KeyBoard::KeyBoard() {
  auto& c = GameCanvas::st();
  c.h -= c.h / 6 * 2;
}

}  // namespace qel
