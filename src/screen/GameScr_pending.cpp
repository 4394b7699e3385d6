// Least forms of the in-game screen's operations that the action table calls, until their
// owners land: each does nothing yet.
#include <any>
#include <memory>
#include <string>

#include "screen/GameScr.h"

namespace qel {


// Least forms: filled in with the clan window and its menus, the sale and the stands.
void GameScr::gameES() {}
void GameScr::gameEQ() {}
void GameScr::gameEH() {}
void GameScr::gameEJ() {}
void GameScr::gameEI() {}
void GameScr::gameER() {}
void GameScr::askLeaveClan() {}
void GameScr::clanCoinInput() {}
void GameScr::clanNoticeInput() {}
void GameScr::clanWithdrawInput() {}
void GameScr::flipClanOnlineOnly() {}
void GameScr::flipClanWeekSort() {}
void GameScr::askDismissMember() {}
void GameScr::askExpelMember() {}
void GameScr::clanWarMenu() {}
void GameScr::clanCardDetails() {}
void GameScr::clanItemSendInput() {}
void GameScr::askConvert() {}
void GameScr::askSaleItem() {}
void GameScr::putOnSale() {}
void GameScr::askBuyStand() {}
void GameScr::buyStand() {}
void GameScr::npcTaskAnswer(bool, const std::any&) {}

// Least forms: filled in with the item windows, their command bar and the item operations.
void GameScr::gameDQ() {}
void GameScr::gameDR() {}
void GameScr::gameDS() {}
void GameScr::gameDT() {}
void GameScr::gameEM() {}
void GameScr::gameFC() {}
void GameScr::gameFD() {}
void GameScr::gameFH() {}
void GameScr::gameFJ() {}
void GameScr::gameFK() {}
void GameScr::gameFM() {}
void GameScr::gameFT() {}
void GameScr::gameGE() {}
void GameScr::gameKK() {}
void GameScr::gameKL() {}
void GameScr::gameKM() {}
void GameScr::gameKN() {}
void GameScr::checkUpgradeItemMenhCach() {}
void GameScr::closeWindowDialog() {}
void GameScr::thresholdInput(bool) {}
void GameScr::consignmentMenu() {}
void GameScr::clanItemMenu() {}
void GameScr::clanItemDetails() {}
void GameScr::startGemWindow() {}
void GameScr::infoPageSwitch() {}

// Least forms: filled in with the auto-play menus, windows, forms and switches.
void GameScr::clearSalePrices() {}

}  // namespace qel
