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

int npcTemplate(P p) {
  const Npc& npc = need(argAs<std::shared_ptr<Npc>>(p, "a non-player character"), "no character");
  return need(npc.template_, "non-player character without a template").npcTemplateId;
}

// The text-message pair: the number as the text of the first entry, then the message text.
void textMessage(GameScr& s, P p) {
  const auto& pair = argAs<MyVector<std::any>>(p, "a list");
  const int number = parseInt(argText(pair.elementAt(0)));
  if (number < SHRT_MIN || number > SHRT_MAX) throw GameError("number is not a short");
  s.gameAA(number, argText(pair.elementAt(1)));
}

const ActionRow kRows[] = {
    {11000, [](GameScr& s, P) { s.gameCH(); }},
    {11001, [](GameScr&, P) { Char::gI().gameAU(); }},
    {11002, [](GameScr& s, P) { s.gameKE(); }},
    {11003, [](GameScr& s, P) { s.gameKD(); }},
    {11004, [](GameScr& s, P) { s.gameAD(25); }},
    {11005, [](GameScr& s, P) { s.gameKB(); }},
    {11006, [](GameScr& s, P) { s.gameKC(); }},
    {11007, [](GameScr& s, P) { s.gameAD(24); }},
    {11008, [](GameScr& s, P) { s.gameKA(); }},
    {11009, [](GameScr& s, P) { s.gameAD(23); }},
    {11010, [](GameScr& s, P) { s.gameHZ(); }},
    {11011, [](GameScr& s, P) { s.gameAD(22); }},
    {11012, [](GameScr& s, P) { s.gameHY(); }},
    {11013, [](GameScr& s, P) { s.gameAD(21); }},
    {11014, [](GameScr& s, P) { s.gameHX(); }},
    {11015, [](GameScr& s, P) { s.gameAD(20); }},
    {11016, [](GameScr& s, P) { s.gameHW(); }},
    {11017, [](GameScr& s, P) { s.gameAD(15); }},
    {11018, [](GameScr& s, P) { s.gameHU(); }},
    {11019, [](GameScr& s, P) { s.gameAD(14); }},
    {11020, [](GameScr& s, P) { s.gameHT(); }},
    {11021, [](GameScr& s, P) { s.closeAll(); }},
    {11022, [](GameScr& s, P) { s.gameHR(); }},
    {11023, [](GameScr& s, P) { s.gameHQ(); }},
    {11024, [](GameScr& s, P) { s.gameHP(); }},
    {11025, [](GameScr& s, P) { s.gameCA(); }},
    {11026, [](GameScr& s, P) { s.useFocusedItem(); }},
    {11027, [](GameScr& s, P) { s.gameHM(); }},
    {11028, [](GameScr& s, P) { s.gameHL(); }},
    {11029, [](GameScr& s, P) { s.gameHK(); }},
    {11030, [](GameScr& s, P) { s.gameHJ(); }},
    {11032, [](GameScr& s, P) { s.gameHI(); }},
    {11033, [](GameScr& s, P) { s.gameHH(); }},
    {11034, [](GameScr& s, P) { s.gameHF(); }},
    {11035, [](GameScr& s, P) { s.gameHE(); }},
    {11036, [](GameScr& s, P) { s.actionCoinTrade(); }},
    {11037, [](GameScr& s, P) { s.gameHD(); }},
    {11038, [](GameScr& s, P) { s.gameHB(); }},
    {11040, [](GameScr& s, P) { s.gameGY(); }},
    {11041, [](GameScr& s, P) { s.gameGX(); }},
    {11042, [](GameScr& s, P) { s.gameGU(); }},
    {11043, [](GameScr& s, P) { s.gameGS(); }},
    {11044, [](GameScr& s, P) { s.gameEJ(); }},
    {11045, [](GameScr& s, P) { s.gameEP(); }},
    {11046, [](GameScr& s, P) { s.gameEO(); }},
    {11047, [](GameScr& s, P) { s.gameEL(); }},
    {11048, [](GameScr& s, P) { s.gameGO(); }},
    {11049, [](GameScr& s, P) { s.actionCoinOut(); }},
    {11050, [](GameScr& s, P) { s.actionCoinIn(); }},
    {11051, [](GameScr& s, P p) { s.gameGN(argItem(p)); }},
    {11052, [](GameScr&, P p) { svc().useItemChangeMap(argItem(p)->indexUI, chosenMenuRow()); }},
    {11053, [](GameScr& s, P p) { s.gameAG(argItem(p)); }},
    {11054, [](GameScr& s, P) { s.gameGH(); }},
    {11055, [](GameScr& s, P p) { s.gameAF(argItem(p)); }},
    {11057, [](GameScr&, P p) { svc().getTask(npcTemplate(p), chosenMenuRow(), -1); }},
    {11058, [](GameScr& s, P p) {
       const std::shared_ptr<Item> item = argItem(p);
       GameCanvas::endDlg();
       s.saleTyped(item);
     }},
    {11059, [](GameScr& s, P) { s.gameGG(); }},
    {11060, [](GameScr& s, P) { s.gameGF(); }},
    {11061, [](GameScr& s, P p) { s.gameAD(argItem(p)); }},
    {11062, [](GameScr& s, P) { s.gameDQ(); }},
    {11063, [](GameScr& s, P) { s.gameGE(); }},
    {11064, [](GameScr& s, P) {
       svc().upPotential(st().indexTitle, 1);
       s.setLCR();
     }},
    {11065, [](GameScr& s, P) { s.gameCB(); }},
    {11066, [](GameScr& s, P) { s.closeMessage(); }},
    {11067, [](GameScr& s, P) { s.chooseZone(); }},
    {11068, [](GameScr& s, P p) { s.gameAF(argText(p)); }},
    {11069, [](GameScr& s, P) { s.closeAlert(); }},
    {11070, [](GameScr& s, P p) { s.gameAA(argAs<std::shared_ptr<Party>>(p, "a party row")); }},
    {11071, [](GameScr&, P) { svc().outParty(); }},
    {11072, [](GameScr& s, P) { s.gameGC(); }},
    {11073, [](GameScr& s, P) { s.actionSale(focusedBagItem()); }},
    {11074, textMessage},
    {11075, [](GameScr& s, P) { s.closeAlert(); }},
    {11076, [](GameScr&, P p) { svc().addParty(argText(p)); }},
    {11077, [](GameScr& s, P p) { s.gameAE(argText(p)); }},
    {11078, [](GameScr& s, P) { s.gameGA(); }},
    {11079, [](GameScr& s, P) { s.gameFY(); }},
    {11080, [](GameScr& s, P p) { s.gameAC(argText(p)); }},
    {11081, [](GameScr& s, P) { s.gameFW(); }},
    {11082, [](GameScr& s, P) { s.gameFV(); }},
    {11083, [](GameScr& s, P) { s.gameAD(5); }},
    {11084, [](GameScr& s, P) { s.gameFU(); }},
    {11085, [](GameScr& s, P) { s.gameFT(); }},
    {11086, [](GameScr& s, P) { s.gameFS(); }},
    {11087, [](GameScr&, P p) {
       const std::shared_ptr<Item> item = argItem(p);
       GameCanvas::endDlg();
       svc().splitItem(item);
     }},
    {11088, [](GameScr& s, P) { s.gameAD(26); }},
    {11089, [](GameScr& s, P) { s.gameAD(27); }},
    {11090, [](GameScr& s, P) { s.gameAD(28); }},
    {11091, [](GameScr& s, P) { s.gameAD(29); }},
    {11092, [](GameScr& s, P p) { s.gameAC(argItem(p)); }},
    {11093, [](GameScr& s, P) { s.gameAD(2); }},
    {11094, [](GameScr& s, P) { s.gameAD(6); }},
    {11095, [](GameScr& s, P) { s.gameAD(7); }},
    {11096, [](GameScr& s, P) { s.gameAD(8); }},
    {11097, [](GameScr& s, P) { s.gameAD(9); }},
    {11098, [](GameScr& s, P) { s.gameFQ(); }},
    {11099, [](GameScr& s, P) {
       st().gameHQ = false;
       s.updateItemInfo(3, st().itemUpGrade);
     }},
    {11100, [](GameScr& s, P) { s.gameFO(); }},
    {11101, [](GameScr& s, P) { s.updateItemInfo(3, s.getItemFocus(10)); }},
    {11102, [](GameScr& s, P) { s.gameFJ(); }},
    {11103, [](GameScr& s, P) { s.gameFI(); }},
    {11104, [](GameScr& s, P p) { s.updateItemInfo(3, argItem(p)); }},
    {11105, [](GameScr& s, P) { s.gameDT(); }},
    {11106, [](GameScr& s, P) { s.gameFH(); }},
    {11107, [](GameScr& s, P) { s.gameFG(); }},
    {11108, [](GameScr& s, P) { s.gameAD(3); }},
    {11109, [](GameScr& s, P) { s.gameFD(); }},
    {11110, [](GameScr& s, P) { s.updateItemInfo(30, at(st().arrItemTradeOrder, focusedSlot())); }},
    {11111, [](GameScr& s, P) { s.updateItemInfo(4, s.getItemFocus(4)); }},
    {11112, [](GameScr&, P) { svc().boxSort(); }},
    {11113, [](GameScr&, P) { svc().itemBagToBox(need(focusedBagItem(), "no item there").indexUI); }},
    {11114, [](GameScr& s, P) { s.updateItemInfo(3, focusedBagItem()); }},
    {11115, [](GameScr& s, P) { s.gameFB(); }},
    {11116, [](GameScr& s, P) { s.gameFA(); }},
    {11117, [](GameScr& s, P) { s.gameFQMenhCach(); }},
    {11118, [](GameScr& s, P) { s.gameFOMenhCach(); }},
    {11120, [](GameScr& s, P p) { s.setSkillShortcut(true, p); }},
    {11121, [](GameScr& s, P p) { s.setSkillShortcut(false, p); }},
};

}  // namespace

ActionRows screenActionRows() {
  return kRows;
}

}  // namespace qel
