// The in-game dispatcher's item filter and revive-with-gold switches and the frame time OK.
#include <string>

#include "autoplay/Code.h"
#include "autoplay/CodePhu.h"
#include "host/GameCanvas.h"
#include "screen/GameScr.h"
#include "world/Char.h"

namespace qel {

void GameScr::flipItemFilter() {
  CodePhu::flipItemFilter();
}

void GameScr::flipGoldRevive() {
  CodePhu::flipGoldRevive();
}

void GameScr::setFrameDelay() {
  // A text that is no number keeps the frame time, which is saved again.
  const int v = typedNumber().value_or(Code::st().aSPgameValue);
  if (v >= 0 && v <= 99) {
    Code::st().aSPgameValue = v;
    Char::st().saveAutoSettings();
  } else {
    chatMod("Tốc độ game từ 0 đến 99");
  }
  GameCanvas::endDlg();
}

}  // namespace qel
