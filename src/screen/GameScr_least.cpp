// Least forms of operations another part of the screen owns, until the real ones land.
#include <memory>

#include "host/GameCanvas.h"
#include "screen/GameScr.h"
#include "screen/GameScr_actions.h"
#include "ui/Command.h"
#include "ui/mResources.h"

namespace qel {

// The conversion question: "Có" converts (140132), "Không" closes (1).
void GameScr::askConvert() {
  const TextTable& t = mResources::t();
  showMessage(t.gameQS, std::make_shared<Command>(t.YES, 140132), nullptr,
              std::make_shared<Command>(t.NO, 1));
}

// "Đóng" of the item windows' messages (2): the dialog closed, left and centre cleared, the
// command bar recomputed.
void GameScr::closeWindowDialog() {
  GameCanvas::endDlg();
  left.reset();
  center.reset();
  updateCommandForUI();
}

}  // namespace qel
