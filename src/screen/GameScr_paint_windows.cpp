// The frame's window block: which windows are painted and in which order, the shop windows by
// item kind and the personal panel's Info page. A painter's failure ends the block for that
// frame.
#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "screen/GameScr_paint_kit.h"
#include "ui/Scroll.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/NClass.h"
#include "world/SmallImage.h"

namespace qel {

namespace kit = paintkit;

namespace {

// A window painter of the block and its name.
struct Painter {
  // Only for the failure report: paintWindows puts it into the message when this painter throws.
  const char* name;
  // A member pointer, so a table can list painters without an object; paintWindows calls them on
  // itself.
  void (GameScr::*paint)(mGraphics&);
};
// The personal panel's tab painters after the skills, potential and Info pages.
constexpr Painter kPanelTabs[] = {
    {"paintTrangbi", &GameScr::paintTrangbi},
    {"paintThuCuoi", &GameScr::paintThuCuoi},
    {"paintBiJuu", &GameScr::paintBiJuu},
    {"paintMenhCach", &GameScr::paintMenhCach},
};
// The item window painters, in their order.
constexpr Painter kItemWindows[] = {
    {"paintLatHinh", &GameScr::paintLatHinh},
    {"paintDotPha", &GameScr::paintDotPha},
    {"paintStack", &GameScr::paintStack},
    {"paintStackLock", &GameScr::paintStackLock},
    {"paintGrocery", &GameScr::paintGrocery},
    {"paintGroceryLock", &GameScr::paintGroceryLock},
    {"paintUpGrade", &GameScr::paintUpGrade},
    {"paintAuctionSale", &GameScr::paintAuctionSale},
    {"paintAuctionBuy", &GameScr::paintAuctionBuy},
    {"paintConvert", &GameScr::paintConvert},
    {"paintSplit", &GameScr::paintSplit},
    {"paintDichChuyen", &GameScr::paintDichChuyen},
    {"paintTinhLuyen", &GameScr::paintTinhLuyen},
    {"paintUpPearl", &GameScr::paintUpPearl},
    {"paintLuyenThach", &GameScr::paintLuyenThach},
    {"paintBox", &GameScr::paintBox},
    {"paintTrade", &GameScr::paintTrade},
    {"paintLuyenNgoc", &GameScr::paintLuyenNgoc},
    {"paintKhamNgoc", &GameScr::paintKhamNgoc},
    {"paintSocket", &GameScr::paintSocket},
    {"paintDelivery", &GameScr::paintDelivery},
    {"paintGemRoast", &GameScr::paintGemRoast},
    {"paintGemExtract", &GameScr::paintGemExtract},
    {"paint_PickItem", &GameScr::paint_PickItem},
    {"paint_DelItem", &GameScr::paint_DelItem},
    {"paint_ThrowItem", &GameScr::paint_ThrowItem},
};
// The windows painted in every case, in their order (the item details over the window they
// describe).
constexpr Painter kOtherWindows[] = {
    {"paintAuto", &GameScr::paintAuto},           {"paintTask", &GameScr::paintTask},
    {"paintCharInMap", &GameScr::paintCharInMap}, {"paintParty", &GameScr::paintParty},
    {"paintFindParty", &GameScr::paintFindParty}, {"paintFriendList", &GameScr::paintFriendList},
    {"paintDunList", &GameScr::paintDunList},     {"paintClanInfo", &GameScr::paintClanInfo},
    {"paintItemInfo", &GameScr::paintItemInfo},   {"paintRankedList", &GameScr::paintRankedList},
};

}  // namespace

// Adds up the set flags, so an open trade window together with an open task window gives 2 and no
// window gives 0. A new window flag counts only once it is entered in this table.
int GameScr::windowsOpen() {
  // Every window flag a painter of the block tests, but the details panel's.
  static constexpr bool GameScrState::*kFlags[] = {
      &GameScrState::isPaintInfoMe,      &GameScrState::isPaintZone,
      &GameScrState::isPaintStore,       &GameScrState::isPaintEliteShop,
      &GameScrState::isPaintWeapon,      &GameScrState::isPaintNonNam,
      &GameScrState::isPaintNonNu,       &GameScrState::isPaintAoNam,
      &GameScrState::isPaintAoNu,        &GameScrState::isPaintGangTayNam,
      &GameScrState::isPaintGangTayNu,   &GameScrState::isPaintQuanNam,
      &GameScrState::isPaintQuanNu,      &GameScrState::isPaintGiayNam,
      &GameScrState::isPaintGiayNu,      &GameScrState::isPaintLien,
      &GameScrState::isPaintNhan,        &GameScrState::isPaintNgocBoi,
      &GameScrState::isPaintPhu,         &GameScrState::isPaintStack,
      &GameScrState::isPaintStackLock,   &GameScrState::isPaintGrocery,
      &GameScrState::isPaintGroceryLock, &GameScrState::isPaintUpGrade,
      &GameScrState::isPaintDotPha,      &GameScrState::isPaintConvert,
      &GameScrState::isPaintUpPearl,     &GameScrState::isPaintLuyenThach,
      &GameScrState::isPaintSplit,       &GameScrState::isPaintTinhLuyen,
      &GameScrState::isPaintDichChuyen,  &GameScrState::isPaintLuyenNgoc,
      &GameScrState::isPaintKhamNgoc,    &GameScrState::isPaintSocket,
      &GameScrState::isPaintGemRoast,    &GameScrState::isPaintGemExtract,
      &GameScrState::isPaintDelivery,    &GameScrState::isPaintBox,
      &GameScrState::isPaintTrade,       &GameScrState::isPaintAuctionBuy,
      &GameScrState::isPaintAuctionSale, &GameScrState::isPaintLatHinh,
      &GameScrState::isPaintAuto,        &GameScrState::isPaintPickItem,
      &GameScrState::isPaintDelItem,     &GameScrState::isPaintThrowItem,
      &GameScrState::isPaintTask,        &GameScrState::isPaintCharInMap,
      &GameScrState::isPaintParty,       &GameScrState::isPaintFindParty,
      &GameScrState::isPaintFriend,      &GameScrState::isPaintEnemies,
      &GameScrState::isPaintDunList,     &GameScrState::isPaintClan,
      &GameScrState::isPaintRankedList,
  };
  const auto& s = st();
  int open = 0;
  for (auto flag : kFlags) open += s.*flag ? 1 : 0;
  return open;
}

// Gives the rectangle {x, y, width, height} that the first window to draw will fill completely, or
// nothing when no such promise can be made. The tests have to follow the order of paintWindows: a
// change of order or of a window's background there must be carried over here.
std::optional<std::array<int, 4>> GameScr::windowCover() {
  const auto& s = st();
  const std::array<int, 4> popup{s.popupX, s.popupY, s.popupW, s.popupH};
  // The painters of the block in their order, up to the first that draws: those before it are
  // closed and draw nothing. A shop grid and the bag tab (paintItemFrame) fill the popup around
  // the grid and then the grid; the store's online tab and the list windows fill the popup first.
  const bool gridTab = s.indexMenu == 0 || s.indexMenu == 1;
  // The personal panel comes first in paintWindows, so no window further down may be judged while
  // it is open.
  if (s.isPaintInfoMe) return std::nullopt;
  if (isPaintUI()) {
    if (s.isPaintStore) {
      // These are exactly the tabs for which paintWindows paints something in the store; on
      // another tab the store leaves the popup untouched.
      if ((s.indexMenu >= 0 && s.indexMenu <= 3) || s.indexMenu == 52) return popup;
      return std::nullopt;
    }
    // The item kind shops draw only on tab 0, their goods, and tab 1, the bag. On other tabs an
    // open shop paints nothing and covers nothing.
    for (bool open :
         {s.isPaintNonNam, s.isPaintNonNu, s.isPaintAoNam, s.isPaintAoNu, s.isPaintGangTayNam,
          s.isPaintGangTayNu, s.isPaintQuanNam, s.isPaintQuanNu, s.isPaintGiayNam, s.isPaintGiayNu,
          s.isPaintLien, s.isPaintNhan, s.isPaintNgocBoi, s.isPaintPhu, s.isPaintWeapon})
      if (open) return gridTab ? std::optional(popup) : std::nullopt;
    // This shop has no bag tab and is painted whatever indexMenu holds, so the tab is not asked.
    if (s.isPaintEliteShop) return popup;
    // These two stand before the stack and grocery windows in kItemWindows, so they must be tested
    // before them.
    if (s.isPaintLatHinh || s.isPaintDotPha) return std::nullopt;
    if (s.isPaintStack || s.isPaintStackLock || s.isPaintGrocery || s.isPaintGroceryLock)
      return gridTab ? std::optional(popup) : std::nullopt;
    // The remaining item windows claim no cover, which costs nothing but the chance to leave out
    // what lies behind them.
    return std::nullopt;
  }
  // The zone list is painted before kOtherWindows, and the auto and task windows lead that table,
  // so each of them would draw before the lists tested next.
  if (s.isPaintZone || s.isPaintAuto || s.isPaintTask) return std::nullopt;
  if (s.isPaintCharInMap || s.isPaintParty || s.isPaintFindParty || s.isPaintFriend ||
      s.isPaintEnemies)
    return popup;
  return std::nullopt;
}

// Chooses one of three groups, the personal panel, the shop and item windows or the zone list, and
// then runs kOtherWindows in every case. The order of the calls is the order of the layers: what
// is painted later lies on top.
void GameScr::paintWindows(mGraphics& g) {
  auto& s = st();
  const auto& t = mResources::t();
  // Emptied before the first painter can throw, so nothing from an earlier frame remains in it.
  s.windowsPainted.clear();
  // What the block paints from here on is drawn.
  g.clearOccluder();
  // The painter running, named when a failure ends the block.
  const char* painter = "";
  // The name is stored before the call, so the catch block below still knows which painter was
  // running when the exception left it.
  auto run = [&](const char* name, auto&& paint) {
    painter = name;
    paint();
  };
  // Calls every painter of the table without looking at flags; a painter whose window is closed
  // has to return by itself, as paintTrade does with isPaintTrade.
  auto each = [&](const auto& painters) {
    for (const Painter& p : painters) run(p.name, [&] { (this->*p.paint)(g); });
  };
  try {
    if (s.isPaintInfoMe) {
      // Only the bag and the Info page are picked by tab here. The skill, potential and kPanelTabs
      // painters are called on every tab, so choosing when to draw is left to them.
      if (s.indexMenu == 0) run("paintBag", [&] { paintBag(g, t.MENUME); });
      run("paintSkill", [&] { paintSkill(g); });
      run("paintTiemNang", [&] { paintTiemNang(g); });
      if (s.indexMenu == 3) run("paintInfoPage", [&] { paintInfoPage(g); });
      each(kPanelTabs);
    } else if (isPaintUI()) {
      // The shops by item kind: tab 0 the shop's grid, tab 1 the bag.
      auto shop = [&](bool open, const TextList& shopTitles, const TextList& bagTitles,
                      int typeUI) {
        // A closed shop returns before run, so it neither fetches goods nor becomes the painter
        // named in a failure report.
        if (!open) return;
        run("paintShop", [&] {
          if (s.indexMenu == 0)
            paintShop(g, shopTitles, goodsOf(typeUI));
          else if (s.indexMenu == 1)
            paintBag(g, bagTitles);
        });
      };
      if (s.isPaintStore) {
        // Goods kinds of the store's tabs 0 to 3: tab 2 shows kind 32, the same goods the online
        // tab 52 shows. The range test below guards the index, so a new tab needs both an entry
        // here and a wider test, and windowCover has to match.
        static constexpr int kStoreTabs[] = {14, 15, 32, 34};
        // The name is chosen by the same test as the painter, so that a failure on tab 52 is
        // reported as paintShopOnline.
        run(s.indexMenu == 52 ? "paintShopOnline" : "paintShop", [&] {
          if (s.indexMenu == 52)
            paintShopOnline(g, goodsOf(32));
          else if (s.indexMenu >= 0 && s.indexMenu <= 3)
            paintShop(g, t.TITLESTORE, goodsOf(kStoreTabs[s.indexMenu]));
        });
      }
      // Each call gives the flag, the titles for the goods tab, the titles for the bag tab and the
      // goods kind. The calls do not exclude each other: with two flags set both shops are
      // painted, the later one on top.
      shop(s.isPaintNonNam, t.costumeShopTabs, t.capShopTabs, 20);
      shop(s.isPaintNonNu, t.costumeShopTabs, t.capShopTabs, 21);
      shop(s.isPaintAoNam, t.costumeShopTabs, t.clothShopTabs, 22);
      shop(s.isPaintAoNu, t.costumeShopTabs, t.clothShopTabs, 23);
      shop(s.isPaintGangTayNam, t.costumeShopTabs, t.gloveShopTabs, 24);
      shop(s.isPaintGangTayNu, t.costumeShopTabs, t.gloveShopTabs, 25);
      shop(s.isPaintQuanNam, t.costumeShopTabs, t.pantsShopTabs, 26);
      shop(s.isPaintQuanNu, t.pantsShopTabs, t.pantsShopTabs, 27);
      shop(s.isPaintGiayNam, t.costumeShopTabs, t.shoeShopTabs, 28);
      shop(s.isPaintGiayNu, t.costumeShopTabs, t.shoeShopTabs, 29);
      shop(s.isPaintLien, t.necklaceShopTabs, t.necklaceShopTabs, 16);
      shop(s.isPaintNhan, t.ringShopTabs, t.ringShopTabs, 17);
      shop(s.isPaintNgocBoi, t.jadeShopTabs, t.jadeShopTabs, 18);
      shop(s.isPaintPhu, t.charmShopTabs, t.charmShopTabs, 19);
      shop(s.isPaintWeapon, t.weaponShopTabs, t.weaponShopTabs, 2);
      // Painted without a look at indexMenu, unlike the shops above, which is why windowCover
      // reports the popup for it on any tab.
      if (s.isPaintEliteShop)
        run("paintShop", [&] { paintShop(g, t.treasureShopTabs, goodsOf(35)); });
      each(kItemWindows);
    } else if (s.isPaintZone) {
      // Reached only while neither the personal panel nor a window counted by isPaintUI is open.
      run("paintZone", [&] { paintZone(g); });
    }
    // Still inside the try, so a failure in a shop or panel painter also skips these for the
    // frame, the item details among them.
    each(kOtherWindows);
  } catch (const std::exception& e) {
    // The rest of the window painters wait for the next frame; what the frame paints after
    // the windows still paints.
    printBoundary(("GameScr.paintWindows " + std::string(painter)).c_str(), e);
  }
}

// Paints one of two text pages about the viewed character, stats or records, as rows 12 pixels
// apart in a scrolled list. Both pages share the frame, the title, the scroll and the row arrow.
void GameScr::paintInfoPage(mGraphics& g) {
  auto& s = st();
  const auto& t = mResources::t();
  kit::framedPanel(g, 40, kit::kPurpleBox);
  // The English title list has an eighth entry too, so every tab has a title.
  paintTitle(g, textAt(t.MENUME, s.indexMenu), true);
  // The row helper and the arrow at the end read this origin from the shared state, so it must be
  // set before the first row is drawn.
  s.xstart = s.popupX + 17;
  s.ystart = s.popupY + 34;
  // The scroll gets the row count as it stood before this paint; the count for the page now shown
  // is stored two statements below.
  s.scrMain->setStyle(s.indexRowMax, 12, s.popupX, s.popupY + 35, s.popupW, s.popupH - 44, true, 1);
  kit::listClip(g, *s.scrMain, s.ystart, s.popupY + kit::kPanelTop);
  // The counts match the rows drawn below: 9 single rows and 10 from the loop make 19, and 10 and
  // 10 make 20. A row added to a page has to be counted here.
  s.indexRowMax = s.isInfoActivityPage ? 20 : 19;
  const auto& c = s.currentCharViewInfo;
  // Without a viewed character the frame and title stay and the list is left empty.
  if (!c) return;
  const mFont& bold = mFont::tahoma_7b_white();
  const mFont& plain = mFont::tahoma_7_white();
  const mFont& blue = mFont::tahoma_7_blue1();
  auto row = [&](int k, const mFont& font, const std::string& label, const std::string& value) {
    font.drawString(g, label + value, s.xstart, s.ystart + 12 * k, mFont::kAlignLeft);
  };
  // Takes long long so that fields of different integer widths go through one conversion.
  auto n = [](long long v) { return std::to_string(v); };
  if (!s.isInfoActivityPage) {
    const TextList& L = t.charStatLabels;
    auto label = [&](int k) { return textAt(L, k); };
    row(0, bold, label(0), c->cName);
    row(1, plain, label(1), n(c->cPk));
    row(2, plain, label(2), n(c->clevel));
    // A character without a class shows the bare label.
    row(3, blue, label(3), c->nClass ? c->nClass->name : std::string());
    row(4, blue, label(4), textAt(t.schoolTexts, c->elementGroup()));
    row(5, plain, label(5), n(c->cHP) + "/" + n(c->cMaxHP));
    row(6, plain, label(6), n(c->cMP) + "/" + n(c->cMaxMP));
    row(7, plain, label(7), n(c->moveSpeed()));
    // The lower end is the damage less a tenth, with the tenth rounded down: 105 gives 105 - 10,
    // shown as 95-105.
    row(8, plain, label(8), n(c->cdame - c->cdame / 10) + "-" + n(c->cdame));
    // The order is tied to charStatLabels: the value at place k is shown in row 9 + k beside label
    // 9 + k, so the two lists may only be reordered together.
    const int values[] = {c->cResFire, c->cResIce, c->cResWind,   c->cdameDown, c->cExactly,
                          c->cMiss,    c->cFatal,  c->cReactDame, c->sysUp,     c->sysDown};
    for (int k = 0; k < 10; ++k) row(9 + k, plain, label(9 + k), n(values[k]));
  } else {
    // The record labels are not stored in screen order: row 0 takes label 15 and row 2 label 11.
    // Moving a row therefore means changing its first argument only, not its label number.
    const TextList& L = t.charRecordLabels;
    auto label = [&](int k) { return textAt(L, k); };
    const std::string times = t.timesSuffix;
    row(0, bold, label(15), c->cClanName.empty() ? t.noneYetText : c->cClanName);
    row(1, plain, label(0), n(c->pointUydanh));
    row(2, blue, label(11), n(c->countFinishDay) + "/20");
    row(3, blue, label(12), n(c->countLoopBoos) + times);
    row(4, blue, label(16), n(c->countPB) + times);
    row(5, plain, label(13), n(c->limitTiemnangso));
    row(6, plain, label(14), n(c->limitKynangso));
    row(7, plain, label(18), n(c->limitPhongLoi) + times);
    row(8, plain, label(19), n(c->limitBangHoa) + times);
    row(9, plain, label(17), n(c->pointTinhTu));
    // These fill rows 10 to 19 with labels 1 to 10, so the value at place 3, pointNgocboi, lands
    // in row 13 beside label 4.
    const int fame[] = {c->pointVukhi, c->pointLien, c->pointNhan, c->pointNgocboi,
                        c->pointPhu,   c->pointNon,  c->pointAo,   c->pointGangtay,
                        c->pointQuan,  c->pointGiay};
    for (int k = 0; k < 10; ++k) row(10 + k, plain, label(1 + k), n(fame[k]));
  }
  // The arrow shows only while the list has the focus and a row is chosen; a negative row means
  // none. Row 3 puts it at ystart + 38.
  if (s.indexTitle == 1 && s.indexRow >= 0)
    SmallImage::drawSmallImage(g, 942, s.xstart - 8, s.ystart + 12 * s.indexRow + 2, 0,
                               Graphics::kTopLeft);
}

}  // namespace qel
