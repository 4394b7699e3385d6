// Least forms of the in-game screen's operations that the action table calls, until their
// owners land: each does nothing yet.
#include <any>
#include <memory>
#include <string>

#include "screen/GameScr.h"

namespace qel {

// Least forms: filled in with the point spending, the point and name inputs, the skill
// shortcuts, the revive and travel menus and the trade, pet and clan-role menus.
void GameScr::gameCB() {}
void GameScr::gameCC() {}
void GameScr::gameCD() {}
void GameScr::gameKX() {}
void GameScr::gameKV() {}
void GameScr::gameKY() {}
void GameScr::gameKC() {}
void GameScr::gameKW() {}
void GameScr::gameKD() {}
void GameScr::gameKZ() {}
void GameScr::doSetKeySkill(const std::shared_ptr<SkillTemplate>&) {}
void GameScr::doSetOnScreenSkill(const std::shared_ptr<SkillTemplate>&) {}
void GameScr::setSkillShortcut(bool, const std::any&) {}
void GameScr::gameHB() {}
void GameScr::gameAG(const std::shared_ptr<Item>&) {}
void GameScr::gameFU() {}
void GameScr::gameHL() {}
void GameScr::gameHM() {}
void GameScr::gameKT() {}
void GameScr::gameEN() {}

// Least forms: filled in with the friend, enemy and party windows, the actions on another
// player, the social menus and the chat menus.
void GameScr::gameCM() {}
void GameScr::gameCN() {}
void GameScr::gameCL() {}
void GameScr::gameCJ() {}
void GameScr::gameGR() {}
void GameScr::gameAA(const std::shared_ptr<Party>&) {}
void GameScr::gameKE() {}
void GameScr::gameEO() {}
void GameScr::gameAN(int) {}
void GameScr::gameAM(int) {}
void GameScr::gameEP() {}
void GameScr::gameEL() {}
void GameScr::gameGA() {}
void GameScr::gameFY() {}
void GameScr::gameAB(const std::string&) {}
void GameScr::gameAC(const std::string&) {}
void GameScr::gameAE(const std::string&) {}
void GameScr::gameAD(const std::string&) {}
void GameScr::gameEZ() {}
void GameScr::gameEC() {}
void GameScr::moveToPlayer(const std::any&) {}
void GameScr::gameGJ() {}
void GameScr::gameGI() {}
void GameScr::gameEF() {}
void GameScr::gameEG() {}
void GameScr::chooseChatTab(int) {}
void GameScr::openPrivateChat(const std::string&) {}
void GameScr::chatLineMenu(const std::string&) {}
void GameScr::flipBlockGlobalChat() {}
void GameScr::flipBlockPrivateChat() {}
void GameScr::startCardReport() {}
void GameScr::cardReportNext() {}
void GameScr::cardReportSend() {}
void GameScr::askReportPhone() {}
void GameScr::sendReportPhone() {}

// Least forms: filled in with the clan window and its menus, the sale and the stands.
void GameScr::gameEU() {}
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
void GameScr::sortStands(int) {}
void GameScr::npcTaskAnswer(bool, const std::any&) {}

// Least forms: filled in with the item windows, their command bar and the item operations.
void GameScr::gameAB(int) {}
void GameScr::gameAC(int) {}
void GameScr::gameAF(const std::shared_ptr<Item>&) {}
void GameScr::gameAO(int) {}
void GameScr::gameAP(int) {}
void GameScr::gameDQ() {}
void GameScr::gameDR() {}
void GameScr::gameDS() {}
void GameScr::gameDT() {}
void GameScr::gameDV() {}
void GameScr::gameDW() {}
void GameScr::gameEA() {}
void GameScr::gameEB() {}
void GameScr::gameEE() {}
void GameScr::gameEM() {}
void GameScr::gameFA() {}
void GameScr::gameFB() {}
void GameScr::gameFC() {}
void GameScr::gameFD() {}
void GameScr::gameFE() {}
void GameScr::gameFF() {}
void GameScr::gameFG() {}
void GameScr::gameFH() {}
void GameScr::gameFI() {}
void GameScr::gameFJ() {}
void GameScr::gameFK() {}
void GameScr::gameFL() {}
void GameScr::gameFM() {}
void GameScr::gameFN() {}
void GameScr::gameFO() {}
void GameScr::gameFOMenhCach() {}
void GameScr::gameFP() {}
void GameScr::gameFQ() {}
void GameScr::gameFQMenhCach() {}
void GameScr::gameFT() {}
void GameScr::gameFV() {}
void GameScr::gameFW() {}
void GameScr::gameGE() {}
void GameScr::gameGS() {}
void GameScr::gameGT() {}
void GameScr::gameGU() {}
void GameScr::gameHD() {}
void GameScr::gameHE() {}
void GameScr::gameHF() {}
void GameScr::gameHG() {}
void GameScr::gameHH() {}
void GameScr::gameHI() {}
void GameScr::gameHK() {}
void GameScr::gameHS() {}
void GameScr::gameHT() {}
void GameScr::gameHU() {}
void GameScr::gameHV() {}
void GameScr::gameHW() {}
void GameScr::gameHX() {}
void GameScr::gameHY() {}
void GameScr::gameHZ() {}
void GameScr::gameKA() {}
void GameScr::gameKB() {}
void GameScr::gameKK() {}
void GameScr::gameKL() {}
void GameScr::gameKM() {}
void GameScr::gameKN() {}
void GameScr::gameKP() {}
void GameScr::gameKQ() {}
void GameScr::gameKR() {}
void GameScr::gameKS() {}
void GameScr::actionBuy(const std::shared_ptr<Item>&) {}
void GameScr::actionCoinTrade() {}
void GameScr::actionCoinOut() {}
void GameScr::actionCoinIn() {}
void GameScr::checkUpgradeItemMenhCach() {}
void GameScr::closeWindowDialog() {}
void GameScr::thresholdInput(bool) {}
void GameScr::consignmentMenu() {}
void GameScr::clanItemMenu() {}
void GameScr::clanItemDetails() {}
void GameScr::splitMenu() {}
void GameScr::startGemWindow() {}
void GameScr::infoPageSwitch() {}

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
void GameScr::setFrameDelay() {}
void GameScr::buyListWindow() {}
void GameScr::sellListWindow() {}
void GameScr::botListWindow() {}
void GameScr::removeRentedBot() {}
void GameScr::flipGlobalNotice() {}
void GameScr::flipItemFilter() {}
void GameScr::flipGoldRevive() {}
void GameScr::autoUseFocused(bool) {}
void GameScr::autoRefineFocused(bool) {}
void GameScr::autoTransferFocused() {}
void GameScr::openReputationForm() {}
void GameScr::openUpgradeForm() {}
void GameScr::openCardFlipForm() {}
void GameScr::clearSalePrices() {}

}  // namespace qel
