// Buying and trading through the real client in a real window (run under xvfb-run) against the
// scripted server, keys only: the weapon shop's item bought three at a time from its Buy menu
// and the quantity dialog, one piece from the store, coins withdrawn from the box by its menu; a
// bag item and coins offered to Bình, the offer locked, accepted once the wait is over and ended
// by the server; the stall list sorted by price; and a shop opened by the server over the
// personal panel. The Buy menu, the quantity dialog, the box's coin menu, the locked trade and
// the shop over the panel are kept as road_buy_<name>.png.
#include <GLFW/glfw3.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "peer/ItemPayloads.h"
#include "peer/ShopRoad.h"
#include "peer/WorldKit.h"
#include "screen/GameScr.h"
#include "screen/ItemRoadTestSupport.h"
#include "ui/Command.h"
#include "ui/Dialog.h"
#include "ui/InputDlg.h"
#include "ui/Menu.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemStands.h"

namespace qel {
namespace {

namespace kit = peer::kit;

class BuyRoadTest : public test::ItemRoadTest {
 protected:
  void SetUp() override {
    oneCharacterRoad(entryAt("Chợ", 120));
    kit::PeerOwnChar own = richOwn(18);
    oneFightSkill(own);
    peer::ItemBlob items;
    for (int i = 0; i <= 20; ++i) items.items.push_back({i, 1, "Vật " + std::to_string(i), "", 1});
    road.blobReplies[-119] = peer::blobPayload(-119, items.build());
    // The box and its coins: the list when asked for, the coins less when some are withdrawn.
    road.onRequest = [this](peer::PeerConn& c, const peer::RoadRequest& r) {
      const peer::Buf& p = r.payload;
      if (r.command == -30 && p.size() == 2 && p[0] == 0x99 && p[1] == 4)
        c.send(31, kit::box(boxCoins, std::vector<std::optional<kit::PeerBagItem>>(30)));
      else if (r.command == -30 && p.size() == 5 && p[0] == 0x98)
        c.send(31, kit::box(boxCoins - p[4], std::vector<std::optional<kit::PeerBagItem>>(30)));
    };
    shop = std::make_unique<peer::ShopRoad>(road);
    shop->lists[2] = {{0, 3}, {1, 4}, {2, 5}};
    shop->lists[14] = {{0, 6}, {1, 7}};
    ClientWindowTest::SetUp();
    storeWorldRecords(1);
  }
  bool menuShows(const std::string& caption) {
    return frameUntil([&](GameCanvasState& c) {
      if (!c.menu || !c.menu->showMenu || !c.menu->menuItems) return false;
      for (const auto& cmd : c.menu->menuItems->snapshot())
        if (cmd->caption == caption) return true;
      return false;
    });
  }
  // Chooses the entry of the shown menu: Left from the first entry, counted from the end, then
  // Return.
  void choose(const std::string& caption) {
    ASSERT_TRUE(menuShows(caption)) << caption;
    const std::vector<std::string> items = menu();
    const auto at = std::find(items.begin(), items.end(), caption);
    const int i = static_cast<int>(at - items.begin());
    const int n = static_cast<int>(items.size());
    for (int step = 0; step < (n - i) % n; ++step) key(GLFW_KEY_LEFT);
    ASSERT_EQ(slot1([](GameCanvasState& c) { return c.menu->menuSelectedItem; }), i);
    key(GLFW_KEY_ENTER);
  }
  // Types digits into the shown input dialog, a key and its character each.
  void typeDigits(const std::string& digits) {
    ASSERT_TRUE(frameUntil([](GameCanvasState& c) {
      return c.currentDialog && c.currentDialog.get() == static_cast<Dialog*>(c.inputDlg.get());
    }));
    app->frame();  // the field takes characters once its dialog has been updated
    // A keyboard user: the fields take digits as typed.
    slot1([](GameCanvasState&) { return TField::st().isQwerty = true; });
    for (char ch : digits) {
      app->input().keyDown(GLFW_KEY_0 + (ch - '0'), false);
      app->input().charTyped(static_cast<unsigned>(ch));
      app->input().keyUp(GLFW_KEY_0 + (ch - '0'));
      app->frame();
    }
  }
  std::string leftKey() {
    return slot1([](GameCanvasState&) {
      const auto& l = GameScr::gI().left;
      return l ? l->caption : std::string("-");
    });
  }

  std::unique_ptr<peer::ShopRoad> shop;
  int boxCoins = 2500;
};

TEST_F(BuyRoadTest, ShopsTheStoreAndTheBoxByKeys) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return Char::gI().arrItemBag.size() == 18; }));

  // The weapon shop: Down onto its first item, "Mua", "Mua nhiều", three, "Đồng ý".
  road.push(30, kit::titledWindow(2, "", ""));
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().isPaintWeapon; }))
      << peer->dump();
  ASSERT_TRUE(frameUntil([](GameCanvasState&) {
    const ItemArray* list = GameScr::itemList(2);
    return list && list->size() == 3;
  }));
  key(GLFW_KEY_DOWN);
  ASSERT_TRUE(leftIs(11092)) << leftKey();
  key(GLFW_KEY_F1);
  ASSERT_TRUE(menuShows("Mua nhiều"));
  shot("road_buy_menu");
  choose("Mua nhiều");
  typeDigits("3");
  shot("road_buy_quantity");
  key(GLFW_KEY_ENTER);
  EXPECT_TRUE(requested(13, peer::Buf{0x02, 0x00, 0x00, 0x03})) << peer->dump();
  // The server's answer puts the item into the bag.
  EXPECT_TRUE(frameUntil([&](GameCanvasState&) {
    const auto& bag = Char::gI().arrItemBag;
    return bag.size() > static_cast<size_t>(shop->freeBagSlot) &&
           bag[static_cast<size_t>(shop->freeBagSlot)] != nullptr;
  }));
  EXPECT_TRUE(frameUntil([](GameCanvasState& c) { return c.currentDialog == nullptr; }));
  closeAll();

  // The store: Down onto its first item, "Mua", "Mua".
  road.push(30, kit::titledWindow(14, "", ""));
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().isPaintStore; }));
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().arrItemStore.size() == 2; }));
  key(GLFW_KEY_DOWN);
  ASSERT_TRUE(leftIs(11020)) << leftKey();
  key(GLFW_KEY_F1);
  choose("Mua");
  EXPECT_TRUE(requested(13, peer::Buf{0x0E, 0x00})) << peer->dump();
  closeAll();

  // The box: on its title row "Menu", "Rút xu", fifty, "Đồng ý"; the answer's coins show.
  road.push(30, peer::Buf{0x04, 0, 0, 0, 0});
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return Char::gI().xuInBox == 2500; }));
  ASSERT_TRUE(leftIs(11115)) << leftKey();
  key(GLFW_KEY_F1);
  ASSERT_TRUE(menuShows("Rút xu"));
  shot("road_buy_box_menu");
  choose("Rút xu");
  typeDigits("50");
  key(GLFW_KEY_ENTER);
  EXPECT_TRUE(requested(-30, peer::Buf{0x98, 0, 0, 0, 0x32})) << peer->dump();
  EXPECT_TRUE(frameUntil([](GameCanvasState&) { return Char::gI().xuInBox == 2450; }));
  closeAll();
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

TEST_F(BuyRoadTest, TheOwnSideOfATradeAndTheStallSortByKeys) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return Char::gI().arrItemBag.size() == 18; }));
  slot1([](GameCanvasState&) {
    Char::gI().arrItemBag[2] = std::make_shared<Item>();
    Char::gI().arrItemBag[2]->indexUI = 2;
    return 0;
  });

  // A trade with Bình: to the bag tab, down onto slot 0, right to slot 2, "Chọn" "Chọn".
  road.push(37, kit::tradeOpen("Bình"));
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().isPaintTrade; }));
  key(GLFW_KEY_RIGHT);
  ASSERT_EQ(slot1([](GameCanvasState&) { return GameScr::st().indexMenu; }), 1);
  key(GLFW_KEY_DOWN);
  key(GLFW_KEY_RIGHT);
  key(GLFW_KEY_RIGHT);
  ASSERT_EQ(slot1([](GameCanvasState&) { return GameScr::st().indexSelect; }), 2);
  key(GLFW_KEY_F1);
  choose("Chọn");
  ASSERT_TRUE(frameUntil([](GameCanvasState&) {
    const auto& offer = GameScr::st().arrItemTradeMe;
    return !offer.empty() && offer[0] && offer[0]->indexUI == 2 && !Char::gI().arrItemBag[2];
  }));
  // The emptied slot offers "Chuyển xu": a hundred coins into the offer.
  ASSERT_EQ(leftKey(), "Chuyển xu");
  key(GLFW_KEY_F1);
  typeDigits("100");
  key(GLFW_KEY_ENTER);
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().coinTrade == 100; }));
  EXPECT_TRUE(shop->tradeRequests().empty());  // nothing is sent before the lock

  // Back to the offer, where "Khóa G.Dịch" sends the coins and the one slot. The details panel
  // of the item that left still takes Up and Down: it is put away for the keys.
  slot1([](GameCanvasState&) { return GameScr::st().isPaintItemInfo = false; });
  for (int i = 0; i < 4 && slot1([](GameCanvasState&) { return GameScr::st().indexTitle; }); ++i)
    key(GLFW_KEY_UP);
  key(GLFW_KEY_LEFT);
  ASSERT_EQ(slot1([](GameCanvasState&) { return GameScr::st().indexMenu; }), 0);
  ASSERT_EQ(leftKey(), "Khóa G.Dịch");
  key(GLFW_KEY_F1);
  ASSERT_TRUE(shop->waitTrade(1)) << peer->dump();
  EXPECT_EQ(shop->tradeRequests(), std::vector<std::string>{"45: 00 00 00 64 01 02"});
  // The partner locks second; once the wait before accepting is over "Đồng ý" sends 46 and the
  // server's end closes the window without a cancel.
  road.push(45, kit::partnerOffer(shop->offerCoins, {shop->offer}));
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().typeTradeOrder == 1; }));
  shot("road_buy_trade_locked");
  ASSERT_TRUE(leftIs(11033)) << leftKey();
  key(GLFW_KEY_F1);
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return !GameScr::st().isPaintTrade; }));
  const std::vector<std::string> trade = shop->tradeRequests();
  EXPECT_EQ(std::count(trade.begin(), trade.end(), "46"), 1);
  EXPECT_EQ(std::count(trade.begin(), trade.end(), "57"), 0);

  // The stall list sorted by price: "Chọn", "Sắp xếp", "Sắp xếp theo giá".
  std::vector<kit::PeerStand> stands;
  for (int i = 0; i < 5; ++i)
    stands.push_back({100 + i, 3600, 1, "Chi", 1000 * (1 + i * 7 % 5), 3});
  road.push(103, kit::standList(0, stands));
  ASSERT_TRUE(shown("paintAuctionBuy")) << peer->dump();
  key(GLFW_KEY_DOWN);
  ASSERT_TRUE(leftIs(1504)) << leftKey();
  key(GLFW_KEY_F1);
  choose("Sắp xếp");
  choose("Sắp xếp theo giá");
  EXPECT_TRUE(frameUntil([](GameCanvasState&) {
    const auto& list = GameScr::st().arrItemStands;
    return list.size() == 5 && list.front() && list.front()->price == 5000;
  }));
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

// With "Bản thân", "Hành trang" open, a shop the server opens takes the panel's place: its goods
// show, and its right arrow leads to its own bag tab, not to the panel's skill page.
TEST_F(BuyRoadTest, AShopTheServerOpensTakesThePersonalPanelsPlace) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return Char::gI().arrItemBag.size() == 18; }));
  key(GLFW_KEY_F1);
  choose("Bản thân");
  choose("Hành trang");
  ASSERT_TRUE(shown("paintBag:Hành trang"));

  road.push(30, kit::titledWindow(2, "", ""));
  ASSERT_TRUE(frameUntil([](GameCanvasState&) {
    const ItemArray* list = GameScr::itemList(2);
    return list && list->size() == 3;
  })) << peer->dump();
  const std::string shop =
      slot1([](GameCanvasState&) { return textAt(mResources::t().weaponShopTabs, 0); });
  ASSERT_TRUE(shown("paintShop:" + shop));
  EXPECT_FALSE(slot1([](GameCanvasState&) { return GameScr::st().isPaintInfoMe; }));
  shot("road_buy_shop_over_panel");
  key(GLFW_KEY_RIGHT);
  EXPECT_EQ(slot1([](GameCanvasState&) { return GameScr::st().indexMenu; }), 1);
  EXPECT_TRUE(shown("paintBag:" + shop));
  // Down onto the bag's first slot: the shop's bag keys, not the panel's.
  key(GLFW_KEY_DOWN);
  EXPECT_TRUE(shown("paintBag:" + shop));
  EXPECT_EQ(slot1([](GameCanvasState&) {
              const auto& p = GameScr::st().windowsPainted;
              return std::count(p.begin(), p.end(), "paintBag:Hành trang");
            }),
            0);
  closeAll();
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
