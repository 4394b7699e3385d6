// The rows of the in-game screen's own soft keys and window commands (11000 to 11121): the main
// menu, the shops, bag, box, trade, upgrade and split windows, the personal panel, the zone
// list, the message and alert windows and the skill shortcuts.
#include <any>
#include <climits>
#include <string>

#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "platform/MyVector.h"
#include "platform/Text.h"
#include "screen/GameScr.h"
#include "screen/GameScr_actions.h"
#include "ui/CommandArg.h"
#include "ui/Menu.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/Npc.h"
#include "world/NpcTemplate.h"
#include "world/Party.h"

namespace qel {

namespace {

using namespace rows;

// Row 11057 uses this to turn the character carried by the command into the template id that
// getTask sends, next to the chosen menu row and -1. The command has to carry a shared pointer to
// an Npc; a bare id or a name does not fit.
int npcTemplate(P p) {
  // Two different misses are told apart here: an argument that holds something other than a
  // character pointer, and a character pointer that is empty.
  const Npc& npc = need(argAs<std::shared_ptr<Npc>>(p, "a non-player character"), "no character");
  // The template is a pointer of its own and may be missing on an existing character, so it gets
  // its own check and message. A character whose template has the id 13 yields 13, whichever
  // character of that kind it is.
  return need(npc.template_, "non-player character without a template").npcTemplateId;
}

// The text-message pair: the number as the text of the first entry, then the message text.
void textMessage(GameScr& s, P p) {
  // The order of the list is fixed: entry 0 is the number and entry 1 the message. Both are read
  // as text, so whoever builds the command must store the number as a string, not as an int.
  // Further entries are not looked at.
  const auto& pair = argAs<MyVector<std::any>>(p, "a list");
  // The number is parsed into an int, which is wider than a short on the usual platforms. A value
  // that is too large therefore still arrives intact and can be refused by the next check instead
  // of wrapping round.
  const int number = parseInt(argText(pair.elementAt(0)));
  // Both limits are accepted: with a 16-bit short, 32767 passes and 32768 throws, as does -32769.
  // The check comes before closeTextMessage, so a refused number leaves that call unmade.
  if (number < SHRT_MIN || number > SHRT_MAX) throw GameError("number is not a short");
  // The message text is read while the arguments are being built, so a bad second entry also fails
  // before closeTextMessage is entered.
  s.closeTextMessage(number, argText(pair.elementAt(1)));
}

// The rows keep no state: what a row needs comes from the command argument p, from the screen, or
// from the focus and menu choice at the time it runs. Rows 11052 and 11057 read chosenMenuRow() in
// this way, so they must run while that choice still stands. Row 11113 insists on a focused bag
// item because it reads indexUI from it, while 11073 and 11114 hand the focused item on as it is,
// empty or not. Rows 11069 and 11075 are two ids for the same action.
const ActionRow kRows[] = {
    {11000, [](GameScr& s, P) { s.doMainMenu(); }},
    {11001, [](GameScr&, P) { Char::gI().focusNext(); }},
    {11002, [](GameScr& s, P) { s.addTypedFriend(); }},
    {11003, [](GameScr& s, P) { s.addTypedSkill(); }},
    {11004, [](GameScr& s, P) { s.viewWindowItem(25); }},
    {11006, [](GameScr& s, P) { s.addTypedPotential(); }},
    {11007, [](GameScr& s, P) { s.viewWindowItem(24); }},
    {11009, [](GameScr& s, P) { s.viewWindowItem(23); }},
    {11011, [](GameScr& s, P) { s.viewWindowItem(22); }},
    {11013, [](GameScr& s, P) { s.viewWindowItem(21); }},
    {11015, [](GameScr& s, P) { s.viewWindowItem(20); }},
    {11017, [](GameScr& s, P) { s.viewWindowItem(15); }},
    {11019, [](GameScr& s, P) { s.viewWindowItem(14); }},
    {11021, [](GameScr& s, P) { s.closeAll(); }},
    {11022, [](GameScr& s, P) { s.bagItemMenu(); }},
    {11023, [](GameScr& s, P) { s.viewBagItem(); }},
    {11024, [](GameScr& s, P) { s.throwBagItem(); }},
    {11025, [](GameScr& s, P) { s.closeItemInfo(); }},
    {11026, [](GameScr& s, P) { s.useFocusedItem(); }},
    {11027, [](GameScr& s, P) { s.tradeOfferMenu(); }},
    {11028, [](GameScr& s, P) { s.tradeBagMenu(); }},
    {11029, [](GameScr& s, P) { s.putTradeItem(); }},
    {11030, [](GameScr& s, P) { s.viewTradeItem(); }},
    {11032, [](GameScr& s, P) { s.lockTrade(); }},
    {11033, [](GameScr& s, P) { s.acceptTrade(); }},
    {11034, [](GameScr& s, P) { s.takeOutMain(); }},
    {11035, [](GameScr& s, P) { s.takeOutWork(); }},
    {11036, [](GameScr& s, P) { s.actionCoinTrade(); }},
    {11037, [](GameScr& s, P) { s.takeOutTradeItem(); }},
    {11038, [](GameScr& s, P) { s.reviveMenu(); }},
    {11040, [](GameScr& s, P) { s.closeInfoAndLeft(); }},
    {11041, [](GameScr& s, P) { s.closeInfoAndRight(); }},
    {11042, [](GameScr& s, P) { s.withdrawBoxCoins(); }},
    {11043, [](GameScr& s, P) { s.storeBoxCoins(); }},
    {11044, [](GameScr& s, P) { s.friendListMenu(); }},
    {11045, [](GameScr& s, P) { s.findPartyMenu(); }},
    {11046, [](GameScr& s, P) { s.foundPartyMenu(); }},
    {11047, [](GameScr& s, P) { s.partyMenu(); }},
    {11048, [](GameScr& s, P) { s.sortBox(); }},
    {11049, [](GameScr& s, P) { s.actionCoinOut(); }},
    {11050, [](GameScr& s, P) { s.actionCoinIn(); }},
    {11051, [](GameScr& s, P p) { s.confirmUseItem(argItem(p)); }},
    {11052, [](GameScr&, P p) { svc().useItemChangeMap(argItem(p)->indexUI, chosenMenuRow()); }},
    {11053, [](GameScr& s, P p) { s.villageMenu(argItem(p)); }},
    {11054, [](GameScr& s, P) { s.openItemZoneList(); }},
    // The quantity dialog opens without an item too: its "Accept" then carries none.
    {11055, [](GameScr& s, P p) { s.acceptBuyAmount(argAs<std::shared_ptr<Item>>(p, "an item")); }},
    {11057, [](GameScr&, P p) { svc().getTask(npcTemplate(p), chosenMenuRow(), -1); }},
    {11058, [](GameScr& s, P p) {
       // The item is copied into a local shared pointer before the dialog goes. The copy holds its
       // own reference, so the item stays alive even if closing the dialog releases the command
       // that carried it.
       const std::shared_ptr<Item> item = argItem(p);
       // The dialog is closed before the sale goes on, so a dialog opened by saleTyped is not the
       // one closed here.
       GameCanvas::endDlg();
       s.saleTyped(item);
     }},
    {11059, [](GameScr& s, P) { s.useSkillBarSkill(); }},
    {11060, [](GameScr& s, P) { s.closeInfoMe(); }},
    {11061, [](GameScr& s, P p) { s.confirmSaleOne(argItem(p)); }},
    {11062, [](GameScr& s, P) { s.startStoneTraining(); }},
    {11063, [](GameScr& s, P) { s.sendUpgrade(); }},
    {11064, [](GameScr& s, P) { s.upOnePotential(); }},
    {11065, [](GameScr& s, P) { s.potentialAmountPrompt(); }},
    {11066, [](GameScr& s, P) { s.closeMessage(); }},
    {11067, [](GameScr& s, P) { s.chooseZone(); }},
    {11068, [](GameScr& s, P p) { s.closeDownload(argText(p)); }},
    {11069, [](GameScr& s, P) { s.closeAlert(); }},
    {11070, [](GameScr& s, P p) { s.partyLeaderMenu(argAs<std::shared_ptr<Party>>(p, "a party row")); }},
    {11071, [](GameScr&, P) { svc().outParty(); }},
    {11072, [](GameScr& s, P) { s.sellMenu(); }},
    {11073, [](GameScr& s, P) { s.actionSale(focusedBagItem()); }},
    {11074, textMessage},
    {11075, [](GameScr& s, P) { s.closeAlert(); }},
    {11076, [](GameScr&, P p) { svc().addParty(argText(p)); }},
    {11077, [](GameScr& s, P p) { s.askDeleteEnemy(argText(p)); }},
    {11078, [](GameScr& s, P) { s.enemyMenu(); }},
    {11079, [](GameScr& s, P) { s.friendMenu(); }},
    {11080, [](GameScr& s, P p) { s.partyMemberMenu(argText(p)); }},
    {11081, [](GameScr& s, P) { s.assignKeyMenu(); }},
    {11082, [](GameScr& s, P) { s.putInBagMenu(); }},
    {11083, [](GameScr& s, P) { s.viewWindowItem(5); }},
    {11084, [](GameScr& s, P) { s.potentialMenu(); }},
    {11085, [](GameScr& s, P) { s.shopBuyMenu(); }},
    {11086, [](GameScr& s, P) { s.closeInfoMeToMyself(); }},
    {11087, [](GameScr&, P p) {
       // Reading the item comes first for two reasons: a bad argument fails with the dialog still
       // open and nothing sent, and the local copy keeps the item alive past endDlg.
       const std::shared_ptr<Item> item = argItem(p);
       // By the time the request is sent the dialog is already gone, so a failure while sending
       // does not bring it back.
       GameCanvas::endDlg();
       // The whole item is handed over here, unlike rows 11052 and 11113, which pass only its
       // indexUI.
       svc().splitItem(item);
     }},
    {11088, [](GameScr& s, P) { s.viewWindowItem(26); }},
    {11089, [](GameScr& s, P) { s.viewWindowItem(27); }},
    {11090, [](GameScr& s, P) { s.viewWindowItem(28); }},
    {11091, [](GameScr& s, P) { s.viewWindowItem(29); }},
    {11092, [](GameScr& s, P p) { s.itemBuyMenu(argItem(p)); }},
    {11093, [](GameScr& s, P) { s.viewWindowItem(2); }},
    {11094, [](GameScr& s, P) { s.viewWindowItem(6); }},
    {11095, [](GameScr& s, P) { s.viewWindowItem(7); }},
    {11096, [](GameScr& s, P) { s.viewWindowItem(8); }},
    {11097, [](GameScr& s, P) { s.viewWindowItem(9); }},
    {11098, [](GameScr& s, P) { s.upgradeMainMenu(); }},
    {11099, [](GameScr& s, P) {
       // The flag is cleared before updateItemInfo runs, so anything that call reads already sees
       // the preview switched off. With the two lines swapped, the call would still run under the
       // old flag.
       st().isUpgradePreview = false;
       // The item in the upgrade slot is passed as it stands, which may be empty. The 3 is the
       // same window number that rows 11101, 11104 and 11114 pass.
       s.updateItemInfo(3, st().itemUpGrade);
     }},
    {11100, [](GameScr& s, P) { s.upgradeStoneMenu(); }},
    {11101, [](GameScr& s, P) { s.updateItemInfo(3, s.getItemFocus(10)); }},
    {11102, [](GameScr& s, P) { s.placeUpgradeItem(); }},
    {11103, [](GameScr& s, P) { s.workSlotMenu(); }},
    {11104, [](GameScr& s, P p) { s.updateItemInfo(3, argItem(p)); }},
    {11105, [](GameScr& s, P) { s.startWorkItem(); }},
    {11106, [](GameScr& s, P) { s.placeSplitItem(); }},
    {11107, [](GameScr& s, P) { s.stoneSlotMenu(); }},
    {11108, [](GameScr& s, P) { s.viewWindowItem(3); }},
    {11109, [](GameScr& s, P) { s.placeTrainingStone(); }},
    {11110, [](GameScr& s, P) { s.updateItemInfo(30, at(st().arrItemTradeOrder, focusedSlot())); }},
    {11111, [](GameScr& s, P) { s.updateItemInfo(4, s.getItemFocus(4)); }},
    {11112, [](GameScr&, P) { svc().boxSort(); }},
    {11113, [](GameScr&, P) { svc().itemBagToBox(need(focusedBagItem(), "no item there").indexUI); }},
    {11114, [](GameScr& s, P) { s.updateItemInfo(3, focusedBagItem()); }},
    {11115, [](GameScr& s, P) { s.boxMenu(); }},
    {11116, [](GameScr& s, P) { s.boxBagMenu(); }},
    {11117, [](GameScr& s, P) { s.menhCachMainMenu(); }},
    {11118, [](GameScr& s, P) { s.menhCachStoneMenu(); }},
    {11120, [](GameScr& s, P p) { s.setSkillShortcut(true, p); }},
    {11121, [](GameScr& s, P p) { s.setSkillShortcut(false, p); }},
};

}  // namespace

// The table is handed out as a whole, and its static storage keeps the rows valid for the rest of
// the run. A new command of this range needs only a row in kRows, with no change here.
ActionRows screenActionRows() {
  return kRows;
}

}  // namespace qel
