// The rows of the dialog answers and of the window keys below 11000: item, gem, upgrade, split,
// delivery and consignment windows, the personal panel's tabs, point spending, the lucky draw
// and the server windows opened by type.
#include <any>

#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "screen/GameScr.h"
#include "screen/GameScr_actions.h"
#include "world/Char.h"
#include "world/ItemStands.h"
#include "world/NClass.h"
#include "world/SkillTemplate.h"

namespace qel {

namespace {

using namespace rows;

// The item at the focused slot of a list of the character the personal panel shows.
std::shared_ptr<Item> viewedItem(ItemArray Char::*list) {
  // The list is a pointer to member, so one reader serves the arrItemViThu, arrItemMounts and
  // arrItemMenhCach rows. The character is the one being viewed, unlike focusedBagItem, which
  // reads the own character. With nobody viewed, need throws before the list is touched.
  return at(need(st().currentCharViewInfo, "no character viewed").*list, focusedSlot());
}

// A row's call is a plain function pointer, so its lambda can capture nothing: whatever it needs
// comes from the screen, the argument or the slot's state. Fixed numbers in the calls choose a
// variant, as in ids 338, 344 and 345, which open socketSlotMenu for 0, 1 and 2. Row 342 turns the
// mere presence of an argument into true or false and never reads its value. Rows may be added in
// any place because gather sorts them, but an id must not repeat one in another part.
const ActionRow kRows[] = {
    {1, [](GameScr&, P) { GameCanvas::endDlg(); }},
    {2, [](GameScr& s, P) { s.closeWindowDialog(); }},
    {3, [](GameScr& s, P) { s.closeAlert(); }},
    {222, [](GameScr& s, P) { s.placeGemToLevel(); }},
    {333, [](GameScr& s, P) { s.doOpenUI(47); }},
    {334, [](GameScr& s, P) { s.placeUpgradeItem(); }},
    {335,
     [](GameScr& s, P) {
       // The flag is shared screen state that outlives this call, so it is cleared before the
       // details are requested; otherwise a true left by row 110991 would still stand while
       // itemSplit is shown.
       st().isUpgradePreview = false;
       s.updateItemInfo(3, st().itemSplit);
     }},
    {336,
     [](GameScr& s, P) {
       // Row 110991 of the item rows shows this same itemUpGrade with the flag true. The two rows
       // differ in nothing else, so each has to set the flag itself and cannot rely on what the
       // last one left.
       st().isUpgradePreview = false;
       s.updateItemInfo(3, st().itemUpGrade);
     }},
    {337, [](GameScr& s, P) { s.placeSocketItem(); }},
    {338, [](GameScr& s, P) { s.socketSlotMenu(0); }},
    {339, [](GameScr& s, P) { s.takeOutSocket(0); }},
    {340, [](GameScr& s, P) { s.takeOutSocket(1); }},
    {341, [](GameScr& s, P) { s.startSocketing(); }},
    {342, [](GameScr& s, P p) { s.confirmSocketing(p.has_value()); }},
    {343, [](GameScr& s, P) { s.takeOutSocket(2); }},
    {344, [](GameScr& s, P) { s.socketSlotMenu(1); }},
    {345, [](GameScr& s, P) { s.socketSlotMenu(2); }},
    {400, [](GameScr& s, P) { s.placeDeliveryItem(); }},
    {401, [](GameScr& s, P) { s.deliverySlotMenu(); }},
    {402, [](GameScr& s, P) { s.takeOutDelivery(); }},
    {403, [](GameScr& s, P) { s.sendDelivery(); }},
    {405, [](GameScr& s, P) { s.selectGemServiceItem(); }},
    {500, [](GameScr& s, P) { s.biJuuMenu(); }},
    {501, [](GameScr&, P) { svc().itemMonToBag(focusedSlot()); }},
    {502, [](GameScr& s, P) { s.doBiJuu(); }},
    {503, [](GameScr& s, P) { s.updateItemInfo(51, viewedItem(&Char::arrItemViThu)); }},
    {504, [](GameScr& s, P) { s.biJuuPointMenu(); }},
    {505, [](GameScr& s, P) { s.biJuuSkillMenu(); }},
    {508, [](GameScr&, P) { svc().doRemoveVithu(focusedSlot()); }},
    {999, [](GameScr& s, P) { s.doOpenUI(35); }},
    {1000,
     [](GameScr& s, P) {
       // Row 2000 follows the same pattern with rewardCT: the request goes out first, then the
       // buttons are reset without waiting for an answer.
       svc().rewardPB();
       s.resetButton();
     }},
    {1500, [](GameScr& s, P) { s.consignmentMenu(); }},
    {1501, [](GameScr& s, P) { s.updateItemInfo(3, st().itemSell); }},
    {1503, [](GameScr& s, P) { s.placeSaleItem(); }},
    {1504, [](GameScr& s, P) { s.standMenu(); }},
    {1505,
     [](GameScr& s, P) {
       // A slot out of the list or empty shows nothing.
       const auto& stands = st().arrItemStands;
       // Read once, so that the range test, the null test and the access below all use the same
       // slot.
       const int i = focusedSlot();
       // The order of the tests matters. A negative focus must be turned away before the cast to
       // size_t, where -1 would become a huge index, and the entry may be tested for null only
       // once it is known to exist. With three stands, a focus of -1 or 3 stops here, while 2 goes
       // on to the null test.
       if (i >= 0 && i < static_cast<int>(stands.size()) && stands[static_cast<size_t>(i)])
         s.updateItemInfo(3, stands[static_cast<size_t>(i)]->item);
     }},
    {1506, [](GameScr& s, P) { s.luckyCardChoice(); }},
    {1507, [](GameScr& s, P) { s.viewCardPrize(); }},
    {1508, [](GameScr& s, P) { s.clanItemMenu(); }},
    {1509, [](GameScr& s, P) { s.clanItemDetails(); }},
    {1510, [](GameScr& s, P) { s.flipAutoSwitch(); }},
    {1511, [](GameScr& s, P) { s.thresholdInput(false); }},
    {1512, [](GameScr& s, P) { s.thresholdInput(true); }},
    {1515, [](GameScr& s, P) { s.updateItemInfo(41, viewedItem(&Char::arrItemMounts)); }},
    {1516, [](GameScr&, P) { svc().itemMonToBag(focusedSlot()); }},
    {1517, [](GameScr& s, P) { s.updateItemInfo(41, viewedItem(&Char::arrItemMenhCach)); }},
    {1518, [](GameScr&, P) { svc().itemMenhCachToBag(focusedSlot()); }},
    {1600, [](GameScr& s, P) { s.startLuyenThach(); }},
    {1601, [](GameScr& s, P) { s.essenceSlotMenu(); }},
    {1602, [](GameScr& s, P) { s.updateItemInfo(3, s.getItemFocus(43)); }},
    {1603, [](GameScr& s, P) { s.placeEssence(); }},
    {1604, [](GameScr& s, P) { s.splitMenu(); }},
    {1605, [](GameScr& s, P) { s.takeOutGridItem(); }},
    {1606, [](GameScr& s, P) { s.placeTransferItem(); }},
    {1700, [](GameScr& s, P) { s.refreshLuckyDraw(); }},
    {1701, [](GameScr& s, P) { s.luckyDrawStakePrompt(); }},
    {1702, [](GameScr& s, P) { s.closeLuckyDraw(); }},
    {2000,
     [](GameScr& s, P) {
       // Only the request differs from row 1000; a change to how a reward is claimed probably
       // concerns both rows.
       svc().rewardCT();
       s.resetButton();
     }},
    {2001, [](GameScr&, P) { svc().throwItem(focusedSlot()); }},
    {2002, [](GameScr&, P) { GameCanvas::endDlg(); }},
    {2003, [](GameScr& s, P) { s.equipmentPage(); }},
    // A row that does nothing: no bubble either.
    {2004, [](GameScr&, P) {}},
    {5021, [](GameScr& s, P) { s.doBiJuu_Point(); }},
    {5022, [](GameScr& s, P) { s.doBiJuu_Skill(); }},
    {5041, [](GameScr& s, P) { s.upOnePotential(); }},
    {5042, [](GameScr& s, P) { s.biJuuPointAmountPrompt(); }},
    {5043, [](GameScr& s, P) { s.addTypedBiJuuPoint(); }},
    {5051, [](GameScr& s, P) { s.upOneSkill(); }},
    {5052, [](GameScr& s, P) { s.biJuuSkillAmountPrompt(); }},
    {5053, [](GameScr& s, P) { s.addTypedBiJuuSkill(); }},
    // The screen's own perform gives 9999 the return to server selection.
    {9999, [](GameScr& s, P) { s.doOpenUI(37); }},
};

}  // namespace

// The span takes its length from the array, so a new row needs no count adjusted. It points at
// storage that lasts for the whole process, which lets gather read it at any time.
ActionRows dialogActionRows() {
  return kRows;
}

}  // namespace qel
