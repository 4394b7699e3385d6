// The shop bot through the real client in a real window (run under xvfb-run) against the
// scripted trade room: the slot's folder holds a price record and shop settings, "sell" starts
// the bot, the scripted buyer Khach whispers an order, accepts the invitation, locks the price
// and accepts at once; the bot tells the price 3 s before it invites, puts two goods in, locks,
// accepts 6 s after the buyer's lock and thanks; the bag shrinks.
#include <algorithm>
#include <string>
#include <vector>

#include "autoplay/Auto_SellPro.h"
#include "autoplay/Code.h"
#include "peer/PeerBytes.h"
#include "peer/RoomRoad.h"
#include "peer/TradeRoom.h"
#include "platform/RMS.h"
#include "screen/GameScr.h"
#include "screen/ItemRoadTestSupport.h"
#include "world/Char.h"
#include "world/Item.h"

namespace qel {
namespace {

class ShopRoadWindowTest : public test::ItemRoadTest {
 protected:
  void SetUp() override {
    roomRoad(room, {{"Shop", 1001}});
    room.own = richOwn(10);
    room.own.xu = 100;
    for (int i = 0; i < 3; ++i) room.own.bag[static_cast<size_t>(i)].templateId = 5;
    // The class data the own character's record needs; the room answers the record.
    oneFightSkill(room.own);
    room.own.skills = {5};
    road.ownChar.reset();
    peer::ItemBlob items;
    // Template 5 is of a kind without upgrade levels (none in its records).
    for (int i = 0; i <= 8; ++i)
      items.items.push_back({i == 5 ? 20 : i, 1, "Vật " + std::to_string(i), "", 1});
    serveItems(items);
    trade.players = {{"Khach", 3001, 130, 72, 5000}};
    trade.onPartnerLocked = [](peer::TradeRoom& t, const std::string& p) {
      t.lock(p, 3000);
      t.accept(p);
    };
    WorldWindowTest::SetUp();
    storeWorldRecords(1);
    beforeStart(
        [] {
          RMS::saveRMSString(Auto_SellPro::kStockRecord, std::string("a1:5:1500"));
          Auto_SellProState s;
          s.idleMinutes = 30;
          s.cNameRutXu = "Boss";
          RMS::saveRMS(Auto_SellPro::kSettingsRecord, Auto_SellPro::settingsRecord(s));
        },
        1);
  }

  peer::RoomRoad room{road};
  peer::TradeRoom trade{road, room};
};

TEST_F(ShopRoadWindowTest, ABuyerOrdersByPrivateChatAndPaysByTrade) {
  const bool entered = enterWithBag(10);
  ASSERT_TRUE(entered) << slot1([](GameCanvasState&) {
    const Char& me = Char::gI();
    return me.cName + " " + std::to_string(me.xu) + " " + std::to_string(me.arrItemBag.size());
  });
  trade.showAll(conn);
  ASSERT_TRUE(
      frameUntil([](GameCanvasState&) { return GameScr::findCharByName("Khach") != nullptr; }));
  ASSERT_TRUE(slot1([](GameCanvasState&) { return Code::handleChat("sell"); }));
  ASSERT_TRUE(slot1([](GameCanvasState&) {
    return std::dynamic_pointer_cast<Auto_SellPro>(Code::st().auto_) != nullptr &&
           Auto_SellPro::st().stockTable.size() == 1 && Auto_SellPro::st().cNameRutXu == "Boss";
  }));
  trade.say("Khach", "Shop", "mua 2 a1");
  ASSERT_TRUE(noted(trade, "Khach 58 2000")) << [&] {
    std::string t;
    for (const std::string& l : trade.transcript()) t += l + "\n";
    return t + peer->dump();
  }();
  const std::vector<std::string> want = {"Khach -22 Shop: mua 2 a1",
                                         "Shop 43 Khach",
                                         "Shop 37 Khach",
                                         "Shop 45 0 0 1",
                                         "Khach 45 3000",
                                         "Khach 46",
                                         "Shop 46",
                                         "Shop 58 3100",
                                         "Khach 58 2000"};
  EXPECT_EQ(trade.transcript(), want);
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return linesTo("Khach").size() >= 2; }));
  EXPECT_EQ(linesTo("Khach"),
            (std::vector<std::string>{"Bạn mua (2) Vật 5 cần phải trả 3.000 xu.",
                                      "Cám ơn bạn đã mua hàng. Lần sau lại quay lại nhé!"}));
  const int left = slot1([](GameCanvasState&) {
    int n = 0;
    for (const auto& item : Char::gI().arrItemBag) n += item != nullptr;
    return n;
  });
  EXPECT_EQ(left, 1);
  EXPECT_EQ(slot1([](GameCanvasState&) { return Char::gI().xu; }), 3100);
  // When the server read them: the price line, the invitation, the own lock (the buyer's lock
  // and acceptance came right after it, in one write) and the own acceptance.
  int64_t price = 0, invite = 0, lock = 0, accept = 0;
  for (const peer::RoadRequest& r : road.requests()) {
    if (r.command == -22 && !price) {
      peer::PeerReader in(r.payload);
      in.utf();
      if (in.utf().find("Bạn mua (2)") != std::string::npos) price = r.receivedMs;
    }
    if (r.command == 43 && !invite) invite = r.receivedMs;
    if (r.command == 45 && !lock) lock = r.receivedMs;
    if (r.command == 46 && !accept) accept = r.receivedMs;
  }
  ASSERT_TRUE(price && invite && lock && accept);
  EXPECT_GE(invite - price, 2700);
  EXPECT_LE(invite - price, 3500);
  EXPECT_GE(accept - lock, 5900);
}

}  // namespace
}  // namespace qel
