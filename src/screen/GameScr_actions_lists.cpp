// The rows of the chat actions, the list and clan windows, the sale and the market stands, and
// the values of the auto-play value window (12000 to 15179 and their sub-menu ids).
#include <any>

#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "screen/GameScr.h"
#include "screen/GameScr_actions.h"
#include "ui/ChatTab.h"
#include "ui/CommandArg.h"
#include "world/Char.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"

namespace qel {

namespace {

using namespace rows;

// The template id of the own character's focused monster.
int focusedMobTemplate() {
  // Row 151301 calls this while building the argument of sendCatkeo. The focus is read when the
  // row runs, not when its menu was built, so the id belongs to the monster focused at that
  // moment. Having no focus is a separate failure from having no template, and each carries its
  // own message.
  const Mob& m = need(Char::gI().mobFocus, "no monster focused");
  // A monster can be focused and still have no template, so this pointer is checked as well before
  // its id is read. What goes to the server is the id of the monster's kind, not of the one
  // monster on the map.
  return need(m.mobTemplate(), "monster without a template").mobTemplateId;
}

// The values of the auto-play value window: one row sets one value of the own character's
// auto-play settings.
template <int CharState::*Field, int Value>
void setValue(GameScr&, P) {
  // Field and Value are fixed at compile time, so every pair used in the table becomes its own
  // function with the signature of a row, and the screen and the command argument are ignored. Row
  // 15132, for example, stores 20 in aFoodValue. Field must point to an int member of CharState; a
  // member of another type does not compile. The value is only stored in memory here: the row
  // itself neither saves the settings nor closes a window.
  Char::st().*Field = Value;
}

// Many sub-menu ids are the parent id with digits added: 14009 leads to 140091 up to 140096, which
// take the member from the argument p. The value rows end in their choice: 15164 sets 4, while
// 1517 followed by 4 to 9 or by 10 to 12 sets that number, so 151710 sets 10. In the food and aTB
// rows the last digit counts tens, except that 0 sets 1. A window number must agree across its
// view, buy and buy-more rows: 32 in 13001, 130021 and 130022, 34 in 14018, 140191 and 140192.
const ActionRow kRows[] = {
    // A link is not opened.
    {12000, [](GameScr&, P) {}},
    {12001, [](GameScr& s, P p) { s.chooseChatTab(argInt(p)); }},
    {12002, [](GameScr& s, P p) { s.openPrivateChat(argText(p)); }},
    {12003, [](GameScr& s, P) { s.openFriends(); }},
    {12004, [](GameScr& s, P p) { s.openPrivateChat(argText(p)); }},
    {12005, [](GameScr& s, P) { s.startTabChat(); }},
    {12006, [](GameScr& s, P) { s.blockChatMenu(); }},
    {12007, [](GameScr& s, P) { s.startCardReport(); }},
    {12008, [](GameScr& s, P) { s.reportBugMenu(); }},
    {12009, [](GameScr& s, P p) { s.chatLineMenu(argText(p)); }},
    {13001, [](GameScr& s, P) { s.viewWindowItem(32); }},
    {14001, [](GameScr& s, P) { s.skillPointMenu(); }},
    {14002, [](GameScr& s, P) { s.unselectCharInMap(); }},
    {14003, [](GameScr& s, P) { s.selectCharInMap(); }},
    {14004, [](GameScr& s, P) { s.clanManageMenu(); }},
    {14005, [](GameScr& s, P) { s.clanRoleMenu(); }},
    {14006, [](GameScr& s, P p) { s.clanMemberMenu(argText(p)); }},
    {14007, [](GameScr& s, P) { s.clanListMenu(); }},
    {14008, [](GameScr& s, P) { s.askLeaveClan(); }},
    {14009, [](GameScr& s, P p) { s.appointMenu(p); }},
    {14010, [](GameScr& s, P) { s.clanCoinInput(); }},
    {14011, [](GameScr&, P) { st().isChatTabMenu = false; }},
    {14012, [](GameScr& s, P) { s.placeConvertItem(); }},
    {14013, [](GameScr& s, P) { s.convertSlotMenu(); }},
    {14014, [](GameScr& s, P) { s.takeOutConvert(); }},
    {14015, [](GameScr& s, P) { s.idleConvertAction(); }},
    {14016, [](GameScr& s, P) { s.updateItemInfo(3, at(st().arrItemConvert, focusedSlot())); }},
    {14017, [](GameScr& s, P) { s.enemyListMenu(); }},
    {14018, [](GameScr& s, P) { s.viewWindowItem(34); }},
    {14020, [](GameScr& s, P p) { s.moveToPlayer(p); }},
    {14021, [](GameScr&, P) { GameScr::viewMatchInfo(); }},
    {14023, [](GameScr& s, P) { s.viewWindowItem(35); }},
    {14024, [](GameScr& s, P) { s.requestRankedRow(1); }},
    {14025, [](GameScr& s, P) { s.requestRankedRow(0); }},
    {15001, [](GameScr& s, P) { s.takeOutSaleItem(); }},
    {15002, [](GameScr& s, P) { s.askSaleItem(); }},
    {15041, [](GameScr& s, P) { s.standSortMenu(); }},
    {15042, [](GameScr& s, P) { s.askBuyStand(); }},
    {15081, [](GameScr&, P) { svc().useClanItem(GameScr::st().indexSelect); }},
    {15082, [](GameScr& s, P) { s.clanItemSendInput(); }},
    {15130, setValue<&CharState::aFoodValue, 1>},
    {15131, setValue<&CharState::aFoodValue, 10>},
    {15132, setValue<&CharState::aFoodValue, 20>},
    {15133, setValue<&CharState::aFoodValue, 30>},
    {15134, setValue<&CharState::aFoodValue, 40>},
    {15135, setValue<&CharState::aFoodValue, 50>},
    {15136, setValue<&CharState::aFoodValue, 60>},
    {15137, setValue<&CharState::aFoodValue, 70>},
    {15140, setValue<&CharState::aTBValue, 1>},
    {15141, setValue<&CharState::aTBValue, 10>},
    {15142, setValue<&CharState::aTBValue, 20>},
    {15143, setValue<&CharState::aTBValue, 30>},
    {15144, setValue<&CharState::aTBValue, 40>},
    {15145, setValue<&CharState::aTBValue, 50>},
    {15146, setValue<&CharState::aTBValue, 60>},
    {15147, setValue<&CharState::aTBValue, 70>},
    // The potion row has five values: 15152, 15154 and 15156 have no row.
    {15150, setValue<&CharState::aHpMpValue, 1>},
    {15151, setValue<&CharState::aHpMpValue, 10>},
    {15153, setValue<&CharState::aHpMpValue, 30>},
    {15155, setValue<&CharState::aHpMpValue, 50>},
    {15157, setValue<&CharState::aHpMpValue, 70>},
    {15161, setValue<&CharState::aDaValue, 1>},
    {15162, setValue<&CharState::aDaValue, 2>},
    {15163, setValue<&CharState::aDaValue, 3>},
    {15164, setValue<&CharState::aDaValue, 4>},
    {15165, setValue<&CharState::aDaValue, 5>},
    {15166, setValue<&CharState::aDaValue, 6>},
    {15167, setValue<&CharState::aDaValue, 7>},
    {15174, setValue<&CharState::aLuyenDaValue, 4>},
    {15175, setValue<&CharState::aLuyenDaValue, 5>},
    {15176, setValue<&CharState::aLuyenDaValue, 6>},
    {15177, setValue<&CharState::aLuyenDaValue, 7>},
    {15178, setValue<&CharState::aLuyenDaValue, 8>},
    {15179, setValue<&CharState::aLuyenDaValue, 9>},
    {120051, [](GameScr& s, P p) { s.hideChatTab(argAs<std::shared_ptr<ChatTab>>(p, "a chat tab")); }},
    {120061, [](GameScr& s, P) { s.flipBlockGlobalChat(); }},
    {120062, [](GameScr& s, P) { s.flipBlockPrivateChat(); }},
    {120071, [](GameScr& s, P) { s.cardReportNext(); }},
    {120072, [](GameScr& s, P) { s.cardReportSend(); }},
    {120081, [](GameScr& s, P) { s.askReportPhone(); }},
    {120082, [](GameScr& s, P) { s.sendReportPhone(); }},
    {130011, [](GameScr& s, P p) { s.npcTaskAnswer(true, p); }},
    {130012, [](GameScr& s, P p) { s.npcTaskAnswer(false, p); }},
    {130021, [](GameScr& s, P) { s.buyFocused(32); }},
    {130022, [](GameScr& s, P) { s.buyMoreFocused(32); }},
    {140011, [](GameScr& s, P) { s.upOneSkill(); }},
    {140012, [](GameScr& s, P) { s.skillAmountPrompt(); }},
    {140041, [](GameScr& s, P) { s.clanNoticeInput(); }},
    {140042, [](GameScr&, P) { svc().clanUpLevel(); }},
    {140043, [](GameScr& s, P) { s.clanWithdrawInput(); }},
    {140044, [](GameScr&, P) { svc().unlockClanItem(); }},
    {140071, [](GameScr& s, P) { s.flipClanOnlineOnly(); }},
    {140072, [](GameScr& s, P) { s.flipClanWeekSort(); }},
    {140081, [](GameScr&, P) {
       // The request goes out while the dialog is still open. If sending throws, endDlg is not
       // reached and the dialog stays on screen. Rows 11058 and 11087 of the screen table use the
       // opposite order, because they carry an item that has to be taken out of the argument
       // first.
       svc().outClan();
       // Closing the dialog is the only local effect of this row. It changes no clan state itself,
       // so nothing has to be undone here if the server does not carry out the request.
       GameCanvas::endDlg();
     }},
    {140091, [](GameScr& s, P p) { s.changeMemberRole(p, 3); }},
    {140092, [](GameScr& s, P p) { s.changeMemberRole(p, 2); }},
    {140093, [](GameScr& s, P p) { s.askDismissMember(p); }},
    {140094, [](GameScr& s, P p) { s.askExpelMember(p); }},
    {140095, [](GameScr& s, P p) { s.inviteToTerritory(p); }},
    {140096, [](GameScr& s, P p) { s.clanWarMenu(p); }},
    {140101, [](GameScr& s, P) { s.clanCardDetails(); }},
    {140131, [](GameScr& s, P) { s.askConvert(); }},
    {140132, [](GameScr& s, P) { s.startConvert(); }},
    {140151, [](GameScr& s, P) { s.takeOutConverter(); }},
    {140161, [](GameScr& s, P) { s.updateItemInfo(3, at(st().arrItemConvert, 2)); }},
    {140191, [](GameScr& s, P) { s.buyFocused(34); }},
    {140192, [](GameScr& s, P) { s.buyMoreFocused(34); }},
    {140221, [](GameScr& s, P) { s.buyFocused(35); }},
    {140222, [](GameScr& s, P) { s.buyMoreFocused(35); }},
    {150021, [](GameScr& s, P) { s.putOnSale(); }},
    {150411, [](GameScr& s, P) { s.sortStands(0); }},
    {150412, [](GameScr& s, P) { s.sortStands(1); }},
    {150413, [](GameScr& s, P) { s.sortStands(2); }},
    {150421, [](GameScr& s, P p) { s.buyStand(p); }},
    {151301, [](GameScr&, P) { svc().sendCatkeo(focusedMobTemplate()); }},
    {151710, setValue<&CharState::aLuyenDaValue, 10>},
    {151711, setValue<&CharState::aLuyenDaValue, 11>},
    {151712, setValue<&CharState::aLuyenDaValue, 12>},
};

}  // namespace

// This function is the way out of the unnamed namespace: kRows has internal linkage, which lets
// the menu and screen tables use the same name without a clash. The array has static storage
// duration, so the rows stay valid until the program ends, even if the returned value merely
// refers to them. Moving the table into this function as a plain local array would lose that.
ActionRows listActionRows() {
  return kRows;
}

}  // namespace qel
