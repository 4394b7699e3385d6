// The command bar's rules of the shops, the store and treasure shop, the card flip, the value
// picker, the consignment sale and stall list windows, the trade and box windows and the three
// auto-play item lists.
#include <array>
#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/Code.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "screen/GameScr.h"
#include "screen/GameScr_cmdbar.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/ItemStands.h"

namespace qel {
namespace cmdbar {

namespace {

using S = GameScrState;
using T = TextTable;
using Field = std::shared_ptr<Command> GameScr::*;

// --- Shops ---

void sellKey(GameScr& g, const Focus&) {
  g.setSellKey();
}

// A shop with the screen's own Buy and View keys.
template <int Type>
constexpr std::array<Row, 2> prebuiltShop(Field buy, Field view) {
  return {{{.menu = 0,
            .read = windowSlot<Type>,
            .slot = Slot::filled,
            .left = prebuilt(buy),
            .center = prebuilt(view),
            .large = byWindow(Type)},
           {.menu = 1, .read = bagSlot, .slot = Slot::filled, .effect = sellKey}}};
}

// A shop whose keys are made for the focused item; Closes: an empty slot closes the details;
// Sorts: an empty bag slot offers the bag's Sort.
template <int Type, int View, bool Closes, bool Sorts>
constexpr auto madeShop() {
  std::array<Row, 2 + Closes + Sorts> rows{};
  size_t n = 0;
  rows[n++] = {.menu = 0,
               .read = windowSlot<Type>,
               .slot = Slot::filled,
               .left = made(&T::buyCaption, 11092, true),
               .center = made(&T::VIEW, View),
               .large = details(Type)};
  if constexpr (Closes)
    rows[n++] = {.menu = 0, .read = windowSlot<Type>, .slot = Slot::empty, .closesDetails = true};
  rows[n++] = {.menu = 1, .read = bagSlot, .slot = Slot::filled, .effect = sellKey};
  if constexpr (Sorts)
    rows[n++] = {
        .menu = 1, .read = bagSlot, .slot = Slot::empty, .left = prebuilt(&GameScr::cmdBagSort)};
  return rows;
}

constexpr auto kCapsMen = prebuiltShop<20>(&GameScr::cmdNonNamBuy, &GameScr::cmdNonNamView);
constexpr auto kCapsWomen = prebuiltShop<21>(&GameScr::cmdNonNuBuy, &GameScr::cmdNonNuView);
constexpr auto kClothesMen = prebuiltShop<22>(&GameScr::cmdAoNamBuy, &GameScr::cmdAoNamView);
constexpr auto kClothesWomen = prebuiltShop<23>(&GameScr::cmdAoNuBuy, &GameScr::cmdAoNuView);
constexpr auto kGlovesMen =
    prebuiltShop<24>(&GameScr::cmdGangTayNamBuy, &GameScr::cmdGangTayNamView);
constexpr auto kGlovesWomen =
    prebuiltShop<25>(&GameScr::cmdGangTayNuBuy, &GameScr::cmdGangTayNuView);
constexpr auto kPantsMen = madeShop<26, 11088, false, false>();
constexpr auto kPantsWomen = madeShop<27, 11089, false, false>();
constexpr auto kShoesMen = madeShop<28, 11090, false, false>();
constexpr auto kShoesWomen = madeShop<29, 11091, false, false>();
constexpr auto kNecklaces = madeShop<16, 110923, true, false>();
constexpr auto kRings = madeShop<17, 110924, true, false>();
constexpr auto kJades = madeShop<18, 110925, true, false>();
constexpr auto kCharms = madeShop<19, 110926, true, false>();
constexpr auto kWeapons = madeShop<2, 11093, true, false>();
constexpr auto kMedicine = madeShop<6, 11094, false, true>();
constexpr auto kBoundMedicine = madeShop<7, 11095, false, true>();
constexpr auto kFood = madeShop<8, 11096, false, true>();
constexpr auto kBoundFood = madeShop<9, 11097, false, true>();

// --- Store, treasure shop and card flip ---

// A store tab: its UI type and the screen's Buy and View keys.
template <int Tab, int Type>
constexpr Row storeTab(Field buy, Field view) {
  return {.menu = Tab,
          .read = windowSlot<Type>,
          .slot = Slot::filled,
          .left = prebuilt(buy),
          .center = prebuilt(view),
          .large = byWindow(Type)};
}

constexpr Row kStoreRows[] = {
    storeTab<0, 14>(&GameScr::cmdStoreBuy, &GameScr::cmdStoreView),
    storeTab<1, 15>(&GameScr::cmdBookBuy, &GameScr::cmdBookView),
    storeTab<2, 32>(&GameScr::cmdFashionBuy, &GameScr::cmdFashionView),
    storeTab<3, 34>(&GameScr::cmdClanShopBuy, &GameScr::cmdClanShopView),
    storeTab<52, 32>(&GameScr::cmdFashionBuy, &GameScr::cmdFashionView),
};

constexpr Row kTreasureRows[] = {
    storeTab<0, 35>(&GameScr::cmdEliteShopBuy, &GameScr::cmdEliteShopView),
};

constexpr Row kCardFlipRows[] = {
    {.title = 1, .left = made(&T::SELECT, 1506), .center = fixedKey("", 1507)},
};

// --- Consignment sale and stall list ---

Focus saleItem(GameScr&) {
  return itemFocus(GameScr::st().itemSell);
}

// The price typed into the sale window's field; a text that is no number is 0.
int typedPrice(const GameScr& g) {
  if (!g.textField) return 0;
  try {
    return parseInt(g.textField->text);
  } catch (const std::exception&) {
    return 0;
  }
}

constexpr int64_t kSaleCoins = 5000;

// An item with a price of 1 or more, and the coins the sale asks for.
bool sellable(GameScr& g, const Focus&) {
  return typedPrice(g) >= 1 && Char::gI().xu >= kSaleCoins;
}

void focusPrice(GameScr& g, const Focus&) {
  if (g.textField) g.textField->isFocus = true;
}

void leavePrice(GameScr& g, const Focus&) {
  if (g.textField) g.textField->isFocus = false;
}

constexpr Row kConsignmentRows[] = {
    {.menu = 0, .title = 2, .right = {Key::Kind::priceClear}, .effect = focusPrice},
    {.menu = 0,
     .when = [](GameScr&, const Focus&) { return GameScr::st().indexTitle != 2; },
     .right = prebuilt(&GameScr::cmdCloseAll),
     .effect = leavePrice},
    {.menu = 0,
     .read = saleItem,
     .slot = Slot::filled,
     .when = sellable,
     .left = made(&T::SALE, 15002)},
    {.menu = 0,
     .title = 1,
     .read = saleItem,
     .slot = Slot::filled,
     .left = made(&T::SELECT, 1500),
     .center = made(&T::VIEW, 1501),
     .large = details(3)},
    {.menu = 1, .right = prebuilt(&GameScr::cmdCloseAll)},
    {.menu = 1, .read = bagSlot, .slot = Slot::filled, .left = made(&T::SELECT, 1503)},
    {.menu = 1, .read = bagSlot, .slot = Slot::empty, .closesDetails = true},
};

Focus stallEntry(GameScr&) {
  const S& s = GameScr::st();
  const int i = s.indexSelect;
  if (i < 0 || i >= static_cast<int>(s.arrItemStands.size())) return {};
  const auto& entry = s.arrItemStands[static_cast<size_t>(i)];
  if (!entry) return {};
  return {true, entry->item};
}

constexpr Row kStallRows[] = {
    {.title = 1,
     .read = stallEntry,
     .slot = Slot::filled,
     .left = made(&T::SELECT, 1504),
     .center = made(&T::VIEW, 1505),
     .large = byAction(1505)},
};

// --- Trade ---

Focus ownOffer(GameScr&) {
  const S& s = GameScr::st();
  return slotOf(s.arrItemTradeMe, s.indexSelect);
}

Focus partnerOffer(GameScr&) {
  const S& s = GameScr::st();
  return slotOf(s.arrItemTradeOrder, s.indexSelect);
}

bool tradeOpen(GameScr&, const Focus&) {
  return GameScr::st().typeTrade == 0;
}

// Both sides locked and the wait before accepting over (whole seconds of the wall clock).
bool tradeAcceptable(GameScr&, const Focus&) {
  const S& s = GameScr::st();
  return s.typeTrade == 1 && s.typeTradeOrder >= 1 && s.timeTrade <= Clock::now() / 1000;
}

constexpr Row kTradeRows[] = {
    {.menu = 0,
     .title = 1,
     .read = ownOffer,
     .slot = Slot::filled,
     .when = tradeOpen,
     .left = prebuilt(&GameScr::cmdTradeOfferSelect)},
    {.menu = 0,
     .title = 1,
     .read = ownOffer,
     .slot = Slot::filled,
     .center = prebuilt(&GameScr::cmdTradeOfferView),
     .large = details(3)},
    {.menu = 0, .title = 1, .read = ownOffer, .slot = Slot::empty, .closesDetails = true},
    {.menu = 0,
     .title = 1,
     .read = ownOffer,
     .slot = Slot::empty,
     .when = tradeOpen,
     .left = prebuilt(&GameScr::cmdTradeLock)},
    {.menu = 0, .title = 1, .when = tradeAcceptable, .left = prebuilt(&GameScr::cmdTradeAccept)},
    {.menu = 0,
     .title = 2,
     .read = partnerOffer,
     .slot = Slot::filled,
     .center = made(&T::VIEW, 11110),
     .large = details(30)},
    {.menu = 0, .title = 2, .read = partnerOffer, .slot = Slot::empty, .closesDetails = true},
    {.menu = 1,
     .read = bagSlot,
     .slot = Slot::filled,
     .when = tradeOpen,
     .left = prebuilt(&GameScr::cmdTradeBagSelect)},
    {.menu = 1,
     .read = bagSlot,
     .slot = Slot::empty,
     .when = tradeOpen,
     .left = prebuilt(&GameScr::cmdTradeSendMoney)},
};

// --- Box ---

// The take-out key's caption: the server's action text for a container it named.
std::string takeOutCaption() {
  const S& s = GameScr::st();
  return s.svTitle.empty() ? mResources::t().takeOutCaption : s.svAction;
}

constexpr Row kBoxRows[] = {
    {.menu = 0,
     .read = windowSlot<4>,
     .slot = Slot::filled,
     .left = madeBy(takeOutCaption, 111101),
     .center = made(&T::VIEW, 11111),
     .large = details(4)},
    {.menu = 0,
     .read = windowSlot<4>,
     .slot = Slot::empty,
     .when = [](GameScr&, const Focus&) { return GameScr::st().svTitle.empty(); },
     .left = made(&T::SORT, 11112)},
    {.menu = 1, .read = bagSlot, .slot = Slot::filled, .left = made(&T::putInCaption, 11113)},
    {.menu = 1, .read = bagSlot, .slot = Slot::empty, .left = prebuilt(&GameScr::cmdBagSort)},
};

// --- The auto-play item lists ---

// An entry of an auto-play list: filled when inside the list and 1 or more.
template <std::vector<int16_t> CodeState::*List>
Focus listEntry(GameScr&) {
  const auto& list = Code::st().*List;
  const int i = GameScr::st().indexSelect;
  return {i >= 0 && i < static_cast<int>(list.size()) && list[static_cast<size_t>(i)] >= 1,
          nullptr};
}

template <std::vector<int16_t> CodeState::*List, int Remove, int Sort, int Add>
constexpr std::array<Row, 4> autoList() {
  return {
      {{.menu = 0, .read = listEntry<List>, .slot = Slot::filled, .left = fixedKey("Xóa", Remove)},
       {.menu = 0, .read = listEntry<List>, .slot = Slot::empty, .left = made(&T::SORT, Sort)},
       {.menu = 1, .read = bagSlot, .slot = Slot::filled, .left = fixedKey("Thêm", Add)},
       {.menu = 1, .read = bagSlot, .slot = Slot::empty, .left = prebuilt(&GameScr::cmdBagSort)}}};
}

constexpr auto kPickRows = autoList<&CodeState::arrItemPickUp, 1100077, 1100078, 1100079>();
constexpr auto kDiscardRows = autoList<&CodeState::arrItemDel, 11000771, 11000781, 11000791>();
constexpr auto kThrowRows = autoList<&CodeState::arrItemThrow, 11000800, 11000801, 11000802>();

}  // namespace

constexpr RuleSet kValuePicker{&S::isPaintAuto, {}, true};
constexpr RuleSet kCardFlip{&S::isPaintLatHinh, kCardFlipRows, true};
constexpr RuleSet kTreasure{&S::isPaintEliteShop, kTreasureRows, true};
constexpr RuleSet kStore{&S::isPaintStore, kStoreRows, true};
constexpr RuleSet kShops[19] = {
    {&S::isPaintNonNam, kCapsMen},           // men's cap shop
    {&S::isPaintNonNu, kCapsWomen},          // women's cap shop
    {&S::isPaintAoNam, kClothesMen},         // men's clothes shop
    {&S::isPaintAoNu, kClothesWomen},        // women's clothes shop
    {&S::isPaintGangTayNam, kGlovesMen},     // men's gloves shop
    {&S::isPaintGangTayNu, kGlovesWomen},    // women's gloves shop
    {&S::isPaintQuanNam, kPantsMen},         // men's pants shop
    {&S::isPaintQuanNu, kPantsWomen},        // women's pants shop
    {&S::isPaintGiayNam, kShoesMen},         // men's shoes shop
    {&S::isPaintGiayNu, kShoesWomen},        // women's shoes shop
    {&S::isPaintLien, kNecklaces},           // necklace shop
    {&S::isPaintNhan, kRings},               // ring shop
    {&S::isPaintNgocBoi, kJades},            // jade shop
    {&S::isPaintPhu, kCharms},               // charm shop
    {&S::isPaintWeapon, kWeapons},           // weapon shop
    {&S::isPaintStack, kMedicine},           // medicine shop
    {&S::isPaintStackLock, kBoundMedicine},  // bound medicine shop
    {&S::isPaintGrocery, kFood},             // food shop
    {&S::isPaintGroceryLock, kBoundFood},    // bound food shop
};
constexpr RuleSet kConsignment{&S::isPaintAuctionSale, kConsignmentRows};
constexpr RuleSet kStall{&S::isPaintAuctionBuy, kStallRows, true};
constexpr RuleSet kTrade{&S::isPaintTrade, kTradeRows};
constexpr RuleSet kBox{&S::isPaintBox, kBoxRows};
constexpr RuleSet kPickList{&S::isPaintPickItem, kPickRows};
constexpr RuleSet kDiscardList{&S::isPaintDelItem, kDiscardRows};
constexpr RuleSet kThrowList{&S::isPaintThrowItem, kThrowRows};

}  // namespace cmdbar
}  // namespace qel
