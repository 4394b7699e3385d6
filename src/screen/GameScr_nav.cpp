// The window navigation of the in-game screen: the key update's window step and the entry
// points it calls.
#include "screen/GameScr.h"

#include "ui/Command.h"
#include "ui/mResources.h"

namespace qel {

void GameScr::setLCR() {
  left.reset();
  center.reset();
  right = std::make_shared<Command>(mResources::t().gameFE, 0);
}

void GameScr::updateCommandForUI() {}

void GameScr::updateKeyBuyItemUITitle() {}

void GameScr::updateKeyWindows() {
  updateKeyZone();
  updateKeyListWindows();
  updateKeyBuyItemUITitle();
  gameCV();
  updateKeyClan();
  updateKeyTask();
}

void GameScr::updateKeyZone() {}
void GameScr::updateKeyListWindows() {}
void GameScr::updateKeyClan() {}
void GameScr::updateKeyTask() {}

void GameScr::gameCV() {}
void GameScr::gameCX() {}
void GameScr::gameCY() {}
void GameScr::gameCZ() {}
void GameScr::gameCK() {}
void GameScr::gameCS() {}
void GameScr::gameCQ() {}
int GameScr::gameDN() { return 30; }

void GameScr::setCharFocusCommand() {}
void GameScr::setDunListCommand() {}
void GameScr::setEnemiesCommand() {}
void GameScr::setFriendCommand() {}
void GameScr::setPartyCommand() {}
void GameScr::setRankedListCommand() {}

}  // namespace qel
