// Least forms of the in-game screen's operations that the action table calls, until their
// owners land: each does nothing yet.
#include <any>
#include <memory>
#include <string>

#include "screen/GameScr.h"

namespace qel {


// Least forms: filled in with the item windows, their command bar and the item operations.
void GameScr::gameFM() {}
void GameScr::gameFT() {}

// Least forms: filled in with the auto-play menus, windows, forms and switches.
void GameScr::doMenuAuto() {}
void GameScr::setupMenuAutoPro() {}
void GameScr::slaughterMenu() {}
void GameScr::npcMenuAuto() {}
void GameScr::visitNpc(const std::shared_ptr<Npc>&) {}
void GameScr::openPickList() {}
void GameScr::openDelList() {}
void GameScr::openThrowList() {}
void GameScr::pickRangePrompt() {}
void GameScr::setPickRange() {}
void GameScr::frameDelayPrompt() {}
void GameScr::buyListWindow() {}
void GameScr::sellListWindow() {}
void GameScr::botListWindow() {}
void GameScr::removeRentedBot() {}
void GameScr::flipGlobalNotice() {}
void GameScr::autoUseFocused(bool) {}
void GameScr::autoRefineFocused(bool) {}
void GameScr::autoTransferFocused() {}

}  // namespace qel
