// The in-game dispatcher's item filter and revive-with-gold switches and the frame time OK.
#include <exception>
#include <string>

#include "autoplay/Code.h"
#include "autoplay/CodePhu.h"
#include "host/GameCanvas.h"
#include "platform/Text.h"
#include "screen/GameScr.h"
#include "ui/InputDlg.h"
#include "ui/TField.h"
#include "world/Char.h"

namespace qel {

void GameScr::flipItemFilter() { CodePhu::flipItemFilter(); }

void GameScr::flipGoldRevive() { CodePhu::flipGoldRevive(); }

void GameScr::setFrameDelay() {
  const auto& dlg = GameCanvas::st().inputDlg;
  int v = -1;
  try {
    if (dlg && dlg->tfInput) v = parseInt(dlg->tfInput->text);
  } catch (const std::exception&) {
    v = -1;  // not a number: refused as out of range
  }
  if (v >= 0 && v <= 99) {
    Code::st().aSPgameValue = v;
    Char::st().saveAutoSettings();
  } else {
    chatMod("Tốc độ game từ 0 đến 99");
  }
  GameCanvas::endDlg();
}

}  // namespace qel
