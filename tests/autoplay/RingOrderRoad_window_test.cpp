// The ring-order bot through the real client in a real window (run under xvfb-run) against the
// scripted trade and clan rooms: the bot slot is a clan deputy, "ntgt" starts the bot, the
// scripted outsider Khach whispers "n3", invites and pays; the bot locks empty, accepts, invites
// him into the clan, buys the ring at the clan shop, hands it over and expels him again. A buyer
// silent at the invitation is invited again by the next run of the client; one who joined
// another clan before paying gets his xu back in his next trade. Two slots keep their own orders.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "autoplay/Auto_NTGT.h"
#include "autoplay/Code.h"
#include "autoplay/forms/SavePk.h"
#include "peer/ClanRoom.h"
#include "peer/PeerBytes.h"
#include "peer/RoomRoad.h"
#include "peer/TradeRoom.h"
#include "platform/RMS.h"
#include "platform/RecordWriter.h"
#include "screen/GameScr.h"
#include "screen/ItemRoadTestSupport.h"
#include "world/Char.h"

namespace qel {
namespace {

class RingOrderRoadWindowTest : public test::ItemRoadTest {
 protected:
  void SetUp() override {
    roomRoad(room, {{"Shop", 1001}});
    room.own = richOwn(10);
    room.own.clanName = "Rong";
    room.own.clanRank = 3;
    oneFightSkill(room.own);
    room.own.skills = {5};
    road.ownChar.reset();
    serveItems(templates(428, [](int, peer::PeerItemTemplate&) {}));
    trade.players = {{"Khach", 3001, 130, 72, 500'000}};
    trade.onPartnerLocked = [](peer::TradeRoom& t, const std::string& p) {
      t.lock(p, 150'000);
      t.accept(p);
    };
    // No ring of level 3 in the store: the bot buys one at the clan shop beside it.
    clan.store = {7};
    peer::kit::PeerMapEntry e = entryAt("Đồng", 120);
    e.npcs = {{1, 130, 72, peer::ClanRoom::kShopNpc}};
    room.mapEntry = peer::kit::mapEntry(e);
    WorldWindowTest::SetUp();
    storeWorldRecords(1, std::vector<peer::PeerNpcTemplate>(peer::ClanRoom::kShopNpc + 1));
  }
  // Into the game with Khach in view, the bot started.
  void startBot() {
    ASSERT_TRUE(enterWithBag(10));
    trade.showAll(conn);
    ASSERT_TRUE(
        frameUntil([](GameCanvasState&) { return GameScr::findCharByName("Khach") != nullptr; }));
    ASSERT_TRUE(slot1([](GameCanvasState&) {
      Auto_NTGT::st().ghiLichSu = true;
      return Code::handleChat("ntgt");
    }));
    ASSERT_TRUE(frameUntil([](GameCanvasState&) {
      return std::dynamic_pointer_cast<Auto_NTGT>(Code::st().auto_) &&
             Auto_NTGT::gI().sellablePrices && Auto_NTGT::gI().sellablePrices->size() == 5;
    })) << story();
  }
  std::string story() {
    std::string t;
    for (const std::string& l : trade.transcript()) t += l + "\n";
    for (const std::string& l : linesTo("Khach")) t += "> " + l + "\n";
    return t;
  }

  peer::RoomRoad room{road};
  peer::TradeRoom trade{road, room};
  peer::ClanRoom clan{road, room, trade};
};

TEST_F(RingOrderRoadWindowTest, AnOutsiderOrdersPaysJoinsGetsTheRingAndIsExpelled) {
  ASSERT_NO_FATAL_FAILURE(startBot());
  trade.say("Khach", "Shop", "n3");
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return linesTo("Khach").size() >= 2; }));
  trade.invite("Khach", "Shop");
  ASSERT_TRUE(noted(trade, "Shop -28/-93 Khach")) << story();
  const std::vector<std::string> want = {
      "Khach -22 Shop: n3", "Khach 43 Shop",   "Shop 44 Khach",      "Khach 37 Shop",
      "Shop 45 0",          "Khach 45 150000", "Khach 46",           "Shop 46",
      "Shop 58 2650750",    "Khach 58 350000", "Shop -30/-63 3001",  "Shop -28/-90 110000",
      "Shop 29 26/3/0",     "Shop 13 34/2",    "Shop -28/-61 Khach", "Shop -28/-93 Khach"};
  EXPECT_EQ(trade.transcript(), want) << story();
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return linesTo("Khach").size() >= 4; }));
  EXPECT_EQ(
      linesTo("Khach"),
      (std::vector<std::string>{
          "Bạn đặt mua NTGT 3 với giá 150.000 xu. Hãy giao dịch và chuyển xu cho mình!",
          "Bạn có thời gian 5 phút để chuyển xu.", "Hãy chờ mình đi mua nhẫn đừng đi đâu nhé!",
          "Phát nhẫn thành công. Chúc bạn chơi game vui vẻ!"}));
  EXPECT_EQ(clan.store, std::vector<int>{7});
  EXPECT_EQ(clan.fund, 1'000'000 + 110'000 - 100'000);
  EXPECT_EQ(slot1([](GameCanvasState&) { return Auto_NTGT::gI().ringsToday; }), 1);
  // The note file holds the sale under the clan and own name.
  const std::string notes = slot1([](GameCanvasState&) {
    const Bytes b = RecordWriter::of(1)
                        .read(SaveFileNTGT::noteFile(1), RMS::kDataRecordMaxBytes)
                        .value_or(Bytes{});
    return std::string(b.begin(), b.end());
  });
  EXPECT_NE(notes.find("_Rong_Shop:"), std::string::npos) << notes;
  EXPECT_NE(notes.find("- Góp xu: 110.000 xu\r\n"), std::string::npos) << notes;
}

TEST_F(RingOrderRoadWindowTest, ABuyerSilentAtTheInvitationIsInvitedAgainAfterARestart) {
  clan.store = {7, 425};
  clan.invitation = peer::ClanRoom::Answer::silent;
  ASSERT_NO_FATAL_FAILURE(startBot());
  trade.say("Khach", "Shop", "n3");
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return linesTo("Khach").size() >= 2; }));
  trade.invite("Khach", "Shop");
  ASSERT_TRUE(noted(trade, "Shop -30/-63 3001")) << story();
  // The client goes down in the invitation's wait; the next run invites him again.
  clan.answerInvitations(peer::ClanRoom::Answer::join);
  room.chooseAgain();
  restart();
  ASSERT_NO_FATAL_FAILURE(startBot());
  trade.invite("Khach", "Shop");
  ASSERT_TRUE(noted(trade, "Shop 56")) << story();
  std::vector<std::string> t = trade.transcript();
  const auto second = std::find(t.begin(), t.end(), "Shop -30/-63 3001") + 1;
  EXPECT_EQ(std::vector<std::string>(second, t.end()),
            (std::vector<std::string>{"Khach 43 Shop", "Shop -30/-63 3001", "Shop -28/-61 Khach",
                                      "Shop -28/-93 Khach", "Shop 56"}))
      << story();
  EXPECT_EQ(clan.store, std::vector<int>{7});
}

TEST_F(RingOrderRoadWindowTest, ABuyerWhoJoinedAnotherClanBeforePayingGetsTheRefundTrade) {
  // He joins another clan while his first trade is open, then pays; in the next he offers
  // nothing.
  trade.onPartnerLocked = [this, trades = 0](peer::TradeRoom& t, const std::string& p) mutable {
    if (trades++ == 0) {
      t.clans["Khach"] = "Khac";
      t.showAll(conn);
    }
    t.lock(p, trades == 1 ? 150'000 : 0);
    t.accept(p);
  };
  ASSERT_NO_FATAL_FAILURE(startBot());
  trade.say("Khach", "Shop", "n3");
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return linesTo("Khach").size() >= 2; }));
  trade.invite("Khach", "Shop");
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return linesTo("Khach").size() >= 3; }))
      << story();
  EXPECT_EQ(linesTo("Khach").back(),
            "Bạn không thể mua nhẫn. Hãy giao dịch với mình để nhận lại xu!");
  // His next trade gives the price back.
  trade.invite("Khach", "Shop");
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return linesTo("Khach").size() >= 4; }))
      << story();
  EXPECT_EQ(linesTo("Khach").back(), "Cám ơn bạn ủng hộ. Hãy quay lại mua vào lúc khác bạn nhé!");
  const std::vector<std::string> t = trade.transcript();
  const auto paid = std::find(t.begin(), t.end(), "Khach 58 350000");
  ASSERT_NE(paid, t.end()) << story();
  EXPECT_EQ(std::vector<std::string>(paid + 1, t.end()),
            (std::vector<std::string>{"Khach 43 Shop", "Shop 44 Khach", "Khach 37 Shop",
                                      "Shop 45 150000", "Khach 45 0", "Khach 46", "Shop 46",
                                      "Shop 58 2500750", "Khach 58 500000"}))
      << story();
}

TEST_F(RingOrderRoadWindowTest, TwoSlotsKeepTheirOwnOrders) {
  room.characters.push_back({"Ban", 1002});
  storeWorldRecords(2, std::vector<peer::PeerNpcTemplate>(peer::ClanRoom::kShopNpc + 1));
  ASSERT_TRUE(enterTwoSlots()) << peer->dump();
  const std::map<int, int> conns = connections();
  for (int k : {1, 2}) {
    trade.showAll(conns.at(k));
    watched = k;
    ASSERT_TRUE(
        frameUntil([](GameCanvasState&) { return GameScr::findCharByName("Khach") != nullptr; }));
    ASSERT_TRUE(slot1([](GameCanvasState&) { return Code::handleChat("ntgt"); }));
    ASSERT_TRUE(frameUntil([](GameCanvasState&) {
      return Auto_NTGT::gI().sellablePrices && Auto_NTGT::gI().sellablePrices->size() == 5;
    })) << story();
  }
  trade.say("Khach", "Ban", "n3");
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return linesTo("Khach").size() >= 2; }));
  // Only the slot spoken to answered and took the order.
  for (const peer::RoadRequest& r : road.requests()) {
    if (r.command == -22) {
      EXPECT_EQ(r.conn, conns.at(2));
    }
  }
  for (int k : {1, 2}) {
    watched = k;
    EXPECT_EQ(
        slot1([](GameCanvasState&) { return Auto_NTGT::findPendingOrder("Khach") != nullptr; }),
        k == 2)
        << k;
  }
}

}  // namespace
}  // namespace qel
