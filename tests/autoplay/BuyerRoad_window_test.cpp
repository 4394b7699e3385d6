// The buyer bot through the real client in a real window (run under xvfb-run) against the
// scripted trade room, with nothing on its buy list: "buy" starts the bot, the scripted player
// Khach invites it and is refused with a line, then says "hi" and gets the four-line menu.
#include <algorithm>
#include <string>
#include <vector>

#include "autoplay/Auto_Buy.h"
#include "autoplay/Code.h"
#include "peer/RoomRoad.h"
#include "peer/TradeRoom.h"
#include "screen/GameScr.h"
#include "screen/ItemRoadTestSupport.h"
#include "world/Char.h"

namespace qel {
namespace {

class BuyerRoadWindowTest : public test::ItemRoadTest {
 protected:
  void SetUp() override {
    roomRoad(room, {{"Buyer", 1001}});
    room.own = richOwn(10);
    oneFightSkill(room.own);
    room.own.skills = {5};
    road.ownChar.reset();
    peer::ItemBlob items;
    for (int i = 0; i <= 8; ++i) items.items.push_back({20, 1, "Vật " + std::to_string(i), "", 1});
    serveItems(items);
    trade.players = {{"Khach", 3001, 130, 72, 5000}};
    WorldWindowTest::SetUp();
    storeWorldRecords(1);
  }
  bool linesReach(size_t n) {
    return frameUntil([&](GameCanvasState&) { return linesTo("Khach").size() >= n; });
  }

  peer::RoomRoad room{road};
  peer::TradeRoom trade{road, room};
};

TEST_F(BuyerRoadWindowTest, AnEmptyBuyListRefusesTheInvitationAndAnswersWithTheMenu) {
  ASSERT_TRUE(enterWithBag(10));
  trade.showAll(conn);
  ASSERT_TRUE(
      frameUntil([](GameCanvasState&) { return GameScr::findCharByName("Khach") != nullptr; }));
  ASSERT_TRUE(slot1([](GameCanvasState&) { return Code::handleChat("buy"); }));
  ASSERT_TRUE(slot1([](GameCanvasState&) {
    return std::dynamic_pointer_cast<Auto_Buy>(Code::st().auto_) != nullptr;
  }));
  trade.invite("Khach", "Buyer");
  ASSERT_TRUE(linesReach(1)) << peer->dump();
  EXPECT_EQ(trade.transcript(), (std::vector<std::string>{"Khach 43 Buyer", "Buyer 56"}));
  trade.say("Khach", "Buyer", "hi");
  ASSERT_TRUE(linesReach(5)) << peer->dump();
  EXPECT_EQ(linesTo("Khach"),
            (std::vector<std::string>{"<Hiện mk ko mua vp nào>", "<Bán Hàng Tự Động Luma >",
                                      "<-------------------------->",
                                      "- Để Donate chat donate. Thank",
                                      "<-------------------------->"}));
  EXPECT_TRUE(slot1([](GameCanvasState&) { return !Auto_Buy::gI().isTrading; }));
}

}  // namespace
}  // namespace qel
