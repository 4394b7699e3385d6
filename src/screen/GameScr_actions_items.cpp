// The rows of the menus on other players and on the own character (revive, party, friend,
// enemy, potential and skill shortcut items) and of the item windows' menus (shops, sale,
// equipment, box, upgrade, gem windows and the bag's auto-play items with the typed-count
// opener's OK).
#include <any>
#include <memory>
#include <string>

#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "screen/GameScr.h"
#include "screen/GameScr_actions.h"
#include "screen/GameScr_bag_kit.h"
#include "ui/CommandArg.h"
#include "ui/Menu.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/NClass.h"

namespace qel {

namespace {

using namespace rows;

// The own class's skill template at the focused slot (none for an empty slot).
std::shared_ptr<SkillTemplate> focusedTemplate() {
  // Shared by rows 110811 and 110812, which set the key shortcut and the on-screen one. An own
  // character without a class throws here, while an empty slot's null is handed on to the setter.
  return at(need(Char::gI().nClass, "own character without a class").skillTemplates, focusedSlot());
}

// Buys one piece of the shop item given.
void buyOne(GameScr&, P p) {
  // argItem throws for a missing, wrong or null item, so the dereferences below never meet a null
  // pointer.
  const std::shared_ptr<Item> item = argItem(p);
  // Window type and index come from the item the command carries, not from the focus, so moving
  // the focus after the menu opened does not change what is bought.
  svc().buyItem(item->typeUI, item->indexUI, 1);
}

void buyMore(GameScr& s, P p) {
  // Takes the carried item as buyOne does, but leaves the quantity to actionBuy instead of fixing
  // it at 1.
  s.actionBuy(argItem(p));
}

// The buy pair of a shop window: one piece, or the quantity asked for.
template <int Type>
void buy(GameScr& s, P) {
  // The window type is a template argument because a row holds a bare function pointer and has no
  // place for extra data. Row 110051 holds buy<25>, which calls buyFocused(25). Unlike buyOne,
  // this works on the focused item and ignores the command's argument.
  s.buyFocused(Type);
}
template <int Type>
void buyAmount(GameScr& s, P) {
  s.buyMoreFocused(Type);
}

// Rows 110391 to 110399 use the actions 1 to 9 in order, so the action is the id less 110390:
// 110394 gives 4.
template <int Action>
void onFocusedPlayer(GameScr& s, P) {
  s.actOnFocusedChar(Action);
}

// Some rows compute what they send. Row 110531 adds 3 to the chosen menu row, so row 2 sends 5,
// and it sends nothing if the item or the menu is missing, since both are read before the call.
// Row 110821 adds the start of the equipment tab to the focused slot: a start of 16 and slot 3
// send 19.
const ActionRow kRows[] = {
    {110051, buy<25>},
    {110052, buyAmount<25>},
    {110081, buy<24>},
    {110082, buyAmount<24>},
    {110101, buy<23>},
    {110102, buyAmount<23>},
    {110121, buy<22>},
    {110122, buyAmount<22>},
    {110141, buy<21>},
    {110142, buyAmount<21>},
    {110161, buy<20>},
    {110162, buyAmount<20>},
    {110181, buy<15>},
    {110182, buyAmount<15>},
    {110201, buy<14>},
    {110202, buyAmount<14>},
    {110221, [](GameScr& s, P) { s.sortBag(); }},
    {110244, [](GameScr& s, P) { s.splitAmountPrompt(); }},
    {110261, [](GameScr& s, P) { s.openAllFocused(); }},
    {110262, [](GameScr& s, P) { s.autoUseFocused(true); }},
    {110263, [](GameScr& s, P) { s.autoUseFocused(false); }},
    {110264, [](GameScr& s, P) { s.autoRefineFocused(true); }},
    {110265, [](GameScr& s, P) { s.autoRefineFocused(false); }},
    {110266, [](GameScr& s, P) { s.autoTransferFocused(); }},
    {110267, [](GameScr& s, P) { s.openCountPrompt(); }},
    {110361, [](GameScr& s, P) { s.addTradeCoins(); }},
    {110382, [](GameScr&, P) { svc().returnTownFromDead(); }},
    {110383, [](GameScr&, P) { svc().wakeUpFromDead(); }},
    {110391, onFocusedPlayer<1>},
    {110392, onFocusedPlayer<2>},
    {110393, onFocusedPlayer<3>},
    {110394, onFocusedPlayer<4>},
    {110395, onFocusedPlayer<5>},
    {110396, onFocusedPlayer<6>},
    {110397, onFocusedPlayer<7>},
    {110398, onFocusedPlayer<8>},
    {110399, onFocusedPlayer<9>},
    {110441, [](GameScr& s, P) { s.addFriendPrompt(); }},
    {110451, [](GameScr& s, P) { s.askToJoinParty(); }},
    {110452, [](GameScr& s, P) { s.refreshFindParty(); }},
    {110471, [](GameScr& s, P) { s.createParty(); }},
    {110531,
     [](GameScr&, P p) { svc().useItemChangeMap(argItem(p)->indexUI, 3 + chosenMenuRow()); }},
    {110561,
     [](GameScr& s, P) {
       // The dialog is ended first, so the window's commands are worked out with it already gone.
       GameCanvas::endDlg();
       s.updateCommandForUI();
     }},
    {110562, [](GameScr& s, P p) { s.acceptSaleAmount(argItem(p)); }},
    {110701, [](GameScr&, P) { svc().outParty(); }},
    {110702, [](GameScr&, P) { svc().lockParty(true); }},
    {110703, [](GameScr&, P) { svc().lockParty(false); }},
    {110721, [](GameScr& s, P p) { s.saleOne(argItem(p)); }},
    {110722,
     [](GameScr& s, P p) {
       // The carried item is looked up again through bagItemFor, and when that finds none, nothing
       // is asked or sold.
       if (auto item = bagItemFor(argItem(p))) s.actionSale(item);
     }},
    {110723, [](GameScr& s, P p) { s.saleAll(argItem(p)); }},
    {110771,
     [](GameScr&, P p) {
       // Read into an own string before the dialog ends. A wrong argument then throws with the
       // dialog still open, and the name no longer depends on p, which is only a reference to what
       // the command carries.
       const std::string name = argText(p);
       GameCanvas::endDlg();
       svc().removeFriend(name);
     }},
    {110791, [](GameScr&, P p) { svc().addParty(argText(p)); }},
    {110792, [](GameScr& s, P p) { s.askDeleteFriend(argText(p)); }},
    {110801,
     [](GameScr&, P p) {
       // A negative row means the argument matches no party row, and nothing is sent. Row 0 is a
       // valid position, so the test is for 0 or more and not for non-zero.
       if (const int row = GameScr::partyRowOf(p); row >= 0) svc().moveMember(row);
     }},
    {110802,
     [](GameScr&, P p) {
       // Guarded as in 110801: no leader change is requested for a negative row.
       if (const int row = GameScr::partyRowOf(p); row >= 0) svc().changeTeamLeader(row);
     }},
    {110803, [](GameScr&, P p) { svc().addFriend(argText(p)); }},
    {110804, [](GameScr& s, P p) { s.viewPartyMemberInfo(GameScr::partyRowOf(p)); }},
    {110805, [](GameScr& s, P) { s.viewClanMemberInfo(); }},
    {110811, [](GameScr& s, P) { s.doSetKeySkill(focusedTemplate()); }},
    {110812, [](GameScr& s, P) { s.doSetOnScreenSkill(focusedTemplate()); }},
    {110821, [](GameScr&, P) { svc().itemBodyToBag(st().indextabTrangbi + focusedSlot()); }},
    {110841, [](GameScr& s, P) { s.upOnePotential(); }},
    {110842, [](GameScr& s, P) { s.potentialAmountPrompt(); }},
    {110851, buyOne},
    {110852, buyMore},
    {110854, [](GameScr& s, P) { s.infoPageSwitch(); }},
    {110921, buyOne},
    {110922, buyMore},
    {110923, [](GameScr& s, P) { s.viewWindowItem(16); }},
    {110924, [](GameScr& s, P) { s.viewWindowItem(17); }},
    {110925, [](GameScr& s, P) { s.viewWindowItem(18); }},
    {110926, [](GameScr& s, P) { s.viewWindowItem(19); }},
    {110981, [](GameScr& s, P) { s.startUpgrade(); }},
    {110982, [](GameScr& s, P) { s.checkUpgradeItemMenhCach(); }},
    {110991,
     [](GameScr& s, P) {
       // Set before the details are requested, as the counterpart of row 336, which shows the same
       // item with the flag false.
       st().isUpgradePreview = true;
       s.updateItemInfo(3, st().itemUpGrade);
     }},
    {111001, [](GameScr& s, P) { s.takeOutMaterial(); }},
    {111031, [](GameScr& s, P) { s.startGemWindow(); }},
    {111071, [](GameScr& s, P) { s.takeOutStone(); }},
    {111101, [](GameScr& s,
                P) { svc().itemBoxToBag(need(s.getItemFocus(4), "no box item focused").indexUI); }},
    {1102671, [](GameScr& s, P p) { s.openCountTyped(argItem(p)); }},
};

}  // namespace

// Row 1102671 stands after smaller ids here, but its place in the finished table comes from
// gather's sort, not from this array.
ActionRows itemActionRows() {
  return kRows;
}

}  // namespace qel
