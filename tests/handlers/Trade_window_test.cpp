// The shop and the trade through the real client in a real window (run under xvfb-run): the
// server opens a shop window, the client asks for its list and shows it, buys and sells, and
// trades with a second player through to its end.
#include "handlers/WorldWindowTest.h"
#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "peer/DataRoad.h"
#include "peer/ItemPayloads.h"
#include "peer/ShopRoad.h"
#include "peer/WorldKit.h"
#include "screen/GameScr.h"
#include "ui/InfoItem.h"
#include "ui/InfoMe.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace qel {
namespace {

namespace kit = peer::kit;
using peer::Buf;
using peer::ShopRoad;

class TradeWindowTest : public test::WorldWindowTest {
 protected:
  void SetUp() override {
    oneCharacterRoad(entry());
    kit::PeerOwnChar own;
    own.bag = {{16, false, {}, false, 5}, {}, {}, {}, {}, {}};
    oneFightSkill(own);
    // Item templates 0 to 20: template n of type n, 16 the HP potions.
    peer::ItemBlob items;
    for (int i = 0; i <= 20; ++i) items.items.push_back({i, 2, "Vật " + std::to_string(i), "", 1});
    items.items[16].name = "Bình máu";
    road.blobReplies[-119] = peer::blobPayload(-119, items.build());
    shop.lists[14] = {{3, 16}, {7, 17}};
    ClientWindowTest::SetUp();
    storeWorldRecords();
  }
  static kit::PeerMapEntry entry() {
    kit::PeerMapEntry e = entryAt("Chợ", 48);
    e.zone = 1;
    e.exits = {{0, 0, 24, 144}};
    e.displayName = "Chợ";
    return e;
  }
  void enterWorld() {
    app->create();
    playAndChoose();
    ASSERT_TRUE(frameUntil([](GameCanvasState& c) {
      return GameScr::isCurrent() && !c.isLoading && Char::gI().arrItemBag.size() == 6 &&
             Char::gI().arrItemBag[0] && Char::gI().arrItemBag[0]->template_;
    })) << peer->dump();
  }
  // The newest notice of the strip: the last waiting one, else the one it shows (the strip's
  // update may have taken it from the queue already).
  static std::string lastNotice() {
    auto& line = InfoMe::st();
    auto& q = line.infoWaitToShow;
    if (q.size()) return q.elementAt(q.size() - 1)->s;
    return line.info ? line.info->s : "";
  }
  // The commands of the client's frames after its first frame of `command`.
  std::vector<int> commandsAfter(int8_t command) {
    std::vector<int> out;
    bool after = false;
    for (const auto& f : peer->frames()) {
      if (after) out.push_back(f.command);
      if (f.command == command) after = true;
    }
    return out;
  }

  ShopRoad shop{road};
};

TEST_F(TradeWindowTest, AShopListIsAskedShownBoughtFromAndSoldTo) {
  enterWorld();
  road.push(30, kit::titledWindow(14, "", ""));
  ASSERT_TRUE(frameUntil([](GameCanvasState&) {
    auto& s = GameScr::st();
    return s.isPaintStore && s.arrItemStore.size() == 2;
  })) << peer->dump();
  slot1([](GameCanvasState&) {
    const auto& list = GameScr::st().arrItemStore;
    EXPECT_EQ(list[0]->indexUI, 3);
    EXPECT_EQ(list[1]->indexUI, 7);
    EXPECT_EQ(list[0]->template_->name, "Bình máu");
    EXPECT_EQ(list[0]->typeUI, 14);
    return 0;
  });

  // The player buys the first entry: the money and the new item arrive.
  slot1([](GameCanvasState&) {
    const auto& e = GameScr::st().arrItemStore[0];
    Service::gI().buyItemNoWait(e->typeUI, e->indexUI, 1);
    return 0;
  });
  ASSERT_TRUE(frameUntil([](GameCanvasState&) {
    return Char::gI().xu == 900 && Char::gI().arrItemBag[3] != nullptr;
  })) << peer->dump();
  EXPECT_EQ(slot1([](GameCanvasState&) { return lastNotice(); }), "Bạn nhận được Bình máu");
  EXPECT_EQ(slot1([](GameCanvasState&) { return GameScr::st().hpPotion; }), 6);

  // And sells one of the five potions of slot 0.
  slot1([](GameCanvasState&) {
    Service::gI().saleItem(0, 1);
    return 0;
  });
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return Char::gI().yen == 540; })) << peer->dump();
  slot1([](GameCanvasState&) {
    EXPECT_EQ(Char::gI().arrItemBag[0]->quantity, 4);
    EXPECT_EQ(GameScr::st().hpPotion, 5);
    return 0;
  });

  // The box.
  road.push(31, kit::box(77, {kit::PeerBagItem{16, false, {}, false, 2}, std::nullopt}));
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return Char::gI().xuInBox == 77; }));
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

TEST_F(TradeWindowTest, ATradeWithAnotherPlayerRunsToItsEnd) {
  enterWorld();
  kit::PeerCharInfo partner;
  partner.name = "Bình";
  road.push(3, kit::charArrives(ShopRoad::kPartnerId, partner));
  road.push(43, kit::tradeInvite(ShopRoad::kPartnerId));
  ASSERT_TRUE(frameUntil([](GameCanvasState& c) {
    return !c.dialogLog.empty() && c.dialogLog.back().starts_with("YESNO88810/88811:Bình");
  })) << peer->dump();
  // The player says yes: the trade opens with the partner's offer.
  slot1([](GameCanvasState&) {
    GameCanvas::gI().perform(88810, ShopRoad::kPartnerId);
    return 0;
  });
  ASSERT_TRUE(frameUntil([](GameCanvasState&) {
    auto& s = GameScr::st();
    return s.isPaintTrade && s.typeTradeOrder == 1 && s.arrItemTradeOrder.size() == 12 &&
           s.arrItemTradeOrder[0];
  })) << peer->dump();
  EXPECT_EQ(slot1([](GameCanvasState&) { return GameScr::gI().tradeName; }), "Bình");
  EXPECT_EQ(slot1([](GameCanvasState&) { return GameScr::st().coinTradeOrder; }), 250);

  // The player locks an empty offer and accepts; the server ends the trade.
  slot1([](GameCanvasState&) {
    GameScr::st().typeTrade = 1;
    Service::gI().tradeItemLock(0, {});
    GameScr::st().typeTrade = 2;
    Service::gI().tradeAccept();
    return 0;
  });
  ASSERT_TRUE(frameUntil([](GameCanvasState&) {
    return !GameScr::st().isPaintTrade && Char::gI().xu == 1250;
  })) << peer->dump();
  EXPECT_EQ(slot1([](GameCanvasState&) { return lastNotice(); }), "Bạn nhận được 250 Xu");
  for (int i = 0; i < 10; ++i) app->frame();
  EXPECT_EQ(shop.tradeRequests(),
            (std::vector<std::string>{"44: 00 00 07 D1", "45: 00 00 00 00 00", "46"}));
  for (int c : commandsAfter(46)) EXPECT_NE(c, 57);
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
