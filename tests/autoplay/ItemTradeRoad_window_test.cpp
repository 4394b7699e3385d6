// The trade-away and receive tasks between two slots of the real client in a real window (run
// under xvfb-run) in the scripted trade room: slot 2 (Shop) says "nhando", slot 1 (Nong) focuses
// Shop and says "gd5"; Nong invites, Shop accepts at once, both lock, Shop accepts on Nong's lock
// and Nong after it; the three unlocked items of template 5 leave Nong's bag, the locked one
// stays, and Nong says it is done.
#include <algorithm>
#include <string>
#include <vector>

#include "autoplay/Auto_NhanDo.h"
#include "autoplay/Code.h"
#include "autoplay/bots/Auto_GiaoDich.h"
#include "peer/RoomRoad.h"
#include "peer/TradeRoom.h"
#include "screen/GameScr.h"
#include "screen/ItemRoadTestSupport.h"
#include "support/TestSupport.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace qel {
namespace {

constexpr int kGoods = 5;

class ItemTradeRoadWindowTest : public test::ItemRoadTest {
 protected:
  void SetUp() override {
    roomRoad(room, {{"Nong", 1001}, {"Shop", 1002}});
    room.own = richOwn(10);
    for (int i = 0; i < 4; ++i) room.own.bag[static_cast<size_t>(i)].templateId = kGoods;
    room.own.bag[3].locked = true;
    oneFightSkill(room.own);
    room.own.skills = {5};
    road.ownChar.reset();
    peer::ItemBlob items;
    // Template 5 is of a kind without upgrade levels (none in its records).
    for (int i = 0; i <= 8; ++i)
      items.items.push_back({i == kGoods ? 20 : i, 1, "Vật " + std::to_string(i), "", 1});
    serveItems(items);
    WorldWindowTest::SetUp();
    for (int k : {1, 2}) storeWorldRecords(k);
  }
  bool sees(int k, const std::string& name) {
    watched = k;
    return frameUntil(
        [&](GameCanvasState&) { return GameScr::findCharByName(name) != nullptr; });
  }
  std::string dump() {
    std::string t;
    for (const std::string& l : trade.transcript()) t += l + "\n";
    return t + peer->dump();
  }

  peer::RoomRoad room{road};
  peer::TradeRoom trade{road, room};
};

TEST_F(ItemTradeRoadWindowTest, GdHandsEveryUnlockedItemToACharacterTakingItsTrades) {
  ASSERT_TRUE(enterTwoSlots()) << peer->dump();
  const std::map<int, int> conn = connections();
  ASSERT_EQ(room.on(conn.at(1))->name, "Nong");
  for (int k : {1, 2}) trade.showAll(conn.at(k));
  ASSERT_TRUE(sees(1, "Shop"));
  ASSERT_TRUE(sees(2, "Nong"));

  ASSERT_TRUE(inHub(2, [](CodeState&) { return Code::handleChat("nhando"); }));
  ASSERT_TRUE(slot1([](GameCanvasState&) {
    return std::dynamic_pointer_cast<Auto_NhanDo>(Code::st().auto_) != nullptr;
  }));
  ASSERT_TRUE(inHub(1, [](CodeState&) {
    Char::gI().charFocus = GameScr::findCharByName("Shop");
    return Code::handleChat("gd5");
  }));
  ASSERT_TRUE(frameUntil([](GameCanvasState&) {
    return test::ownBubble() == "Đã giao dịch hết vp";
  })) << dump();

  // The two locks come in either order; the rest in this one.
  std::vector<std::string> got = trade.transcript();
  ASSERT_GE(got.size(), 5u) << dump();
  std::sort(got.begin() + 3, got.begin() + 5);
  const std::vector<std::string> want = {"Nong 43 Shop", "Shop 44 Nong",  "Nong 37 Shop",
                                         "Nong 45 0 0 1 2", "Shop 45 0",  "Shop 46",
                                         "Nong 46",         "Nong 58 2500750", "Shop 58 2500750"};
  EXPECT_EQ(got, want) << dump();
  const std::vector<int> left = slot1([](GameCanvasState&) {
    std::vector<int> out;
    for (const auto& item : Char::gI().arrItemBag)
      if (item && item->template_ && item->template_->id == kGoods) out.push_back(item->indexUI);
    return out;
  });
  EXPECT_EQ(left, std::vector<int>{3});
}

}  // namespace
}  // namespace qel
