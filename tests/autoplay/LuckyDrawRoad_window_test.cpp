// The lucky-draw bots and the buyer bot through the real client in a real window (run under
// xvfb-run), two slots apart in the scripted trade room. Slot 1 (Thue) rents: its bot list
// holds Bot1 and Bot2, "auto" starts the run; Bot1 answers its order and takes the stake by
// trade, Bot2 stays silent and is given up, and a stranger's acceptance line meanwhile starts
// nothing. Then "avx" asks the desk for the normal wheel's window and stakes once inside its
// count-down. Slot 2 (Buyer) buys with nothing on its list: "buy" starts the bot, the scripted
// player Khach invites it and is refused with a line, then says "hi" and gets the menu.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "autoplay/Auto_Buy.h"
#include "autoplay/Code.h"
#include "autoplay/bots/AutoDatVXMM.h"
#include "autoplay/bots/Auto_ThueBot_VXMM.h"
#include "autoplay/forms/FormThueBotVXMM.h"
#include "peer/LuckyDrawDesk.h"
#include "peer/RoomRoad.h"
#include "peer/TradeRoom.h"
#include "screen/GameScr.h"
#include "screen/ItemRoadTestSupport.h"
#include "world/Char.h"

namespace qel {
namespace {

class LuckyDrawRoadWindowTest : public test::ItemRoadTest {
 protected:
  void SetUp() override {
    roomRoad(room, {{"Thue", 1001}, {"Buyer", 1002}});
    room.own = richOwn(10);
    room.own.xu = 100'000;
    oneFightSkill(room.own);
    room.own.skills = {5};
    road.ownChar.reset();
    peer::ItemBlob items;
    for (int i = 0; i <= 8; ++i) items.items.push_back({20, 1, "Vật " + std::to_string(i), "", 1});
    serveItems(items);
    trade.players = {{"Bot1", 3001, 130, 72, 5000},
                     {"Bot2", 3002, 140, 72, 0},
                     {"La", 3003, 150, 72, 0},
                     {"Khach", 3004, 110, 72, 5000}};
    trade.onPartnerLocked = [](peer::TradeRoom& t, const std::string& p) {
      t.lock(p, 0);
      t.accept(p);
    };
    WorldWindowTest::SetUp();
    for (int k : {1, 2}) storeWorldRecords(k);
  }
  static std::string joined(const std::vector<std::string>& lines) {
    std::string t;
    for (const std::string& l : lines) t += l + "\n";
    return t;
  }
  std::string transcript() { return joined(trade.transcript()); }
  bool staked() {
    const std::vector<std::string> t = desk.transcript();
    return std::any_of(t.begin(), t.end(),
                       [](const std::string& l) { return l.starts_with("92 100 "); });
  }
  bool sees(int k, const std::string& name) {
    watched = k;
    return frameUntil([&](GameCanvasState&) { return GameScr::findCharByName(name) != nullptr; });
  }
  bool linesReach(const std::string& name, size_t n) {
    return frameUntil([&](GameCanvasState&) { return linesTo(name).size() >= n; });
  }

  peer::RoomRoad room{road};
  peer::TradeRoom trade{road, room};
  peer::LuckyDrawDesk desk{road};
};

TEST_F(LuckyDrawRoadWindowTest, RentalAndBettingOnOneSlotAndTheBuyerOnTheOther) {
  ASSERT_TRUE(enterTwoSlots()) << peer->dump();
  const std::map<int, int> conn = connections();
  ASSERT_EQ(room.on(conn.at(1))->name, "Thue");
  for (int k : {1, 2}) trade.showAll(conn.at(k));
  ASSERT_TRUE(sees(1, "Bot1") && sees(1, "Bot2"));
  ASSERT_TRUE(sees(2, "Khach"));

  // The rental on slot 1.
  ASSERT_TRUE(inHub(1, [](CodeState& code) {
    code.vBotVXMMs.addElement("Bot1");
    code.vBotVXMMs.addElement("Bot2");
    code.vGiayDatVX.addElement(30);
    code.vGiayDatVX.addElement(40);
    code.xuMinVX = code.xuMaxVX = 4000;
    return Code::handleChat("auto") && Code::st().auto_ == Code::st().thueBotVxmm;
  }));
  ASSERT_TRUE(linesReach("Bot1", 1));
  const std::string order = linesTo("Bot1").front();
  EXPECT_GE(std::stoi(order), 11);
  EXPECT_LE(std::stoi(order), 119);
  trade.say("Bot1", "Thue", "ok tối đa 5000");
  ASSERT_TRUE(linesReach("Bot2", 1)) << transcript();
  trade.say("La", "Thue", "tối đa 5000");
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return Code::st().auto_ == nullptr; }))
      << transcript();
  const std::vector<std::string> rental = {"Bot1 -22 Thue: ok tối đa 5000",
                                           "Thue 43 Bot1",
                                           "Thue 37 Bot1",
                                           "Thue 45 4000",
                                           "Bot1 45 0",
                                           "Bot1 46",
                                           "Thue 46",
                                           "Thue 58 96000",
                                           "Bot1 58 9000",
                                           "La -22 Thue: tối đa 5000"};
  EXPECT_EQ(trade.transcript(), rental);
  EXPECT_EQ(linesTo("Bot1").size(), 1u);
  EXPECT_EQ(linesTo("Bot2").size(), 1u);
  EXPECT_EQ(slot1([](GameCanvasState&) { return Char::gI().xu; }), 96'000);
  EXPECT_EQ(slot1([](GameCanvasState&) { return test::ownBubble(); }), "Đã auto hết ds bot");

  // The betting on slot 1.
  desk.cue(30);
  ASSERT_TRUE(inHub(1, [](CodeState&) {
    FormThueBotVXMMState& form = FormThueBotVXMM::st();
    form.loaded = true;
    form.typeControl = 0;
    form.timeDat = 30;
    return Code::handleChat("avx") && Code::st().auto_ == Code::st().datVXMM;
  }));
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return staked(); })) << joined(desk.transcript());
  EXPECT_EQ(desk.transcript(),
            (std::vector<std::string>{"92 102 0", "53 0 30", "29 0 0 1 0", "29 0 0 0 0", "53 1 30",
                                      "92 100 4000 1"}));

  // The buyer on slot 2, its list empty.
  ASSERT_TRUE(inHub(2, [](CodeState&) { return Code::handleChat("buy"); }));
  ASSERT_TRUE(slot1([](GameCanvasState&) {
    return std::dynamic_pointer_cast<Auto_Buy>(Code::st().auto_) != nullptr;
  }));
  trade.invite("Khach", "Buyer");
  ASSERT_TRUE(linesReach("Khach", 1)) << peer->dump();
  const std::vector<std::string> all = trade.transcript();
  EXPECT_EQ(
      std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(rental.size()), all.end()),
      (std::vector<std::string>{"Khach 43 Buyer", "Buyer 56"}));
  trade.say("Khach", "Buyer", "hi");
  ASSERT_TRUE(linesReach("Khach", 5)) << peer->dump();
  EXPECT_EQ(linesTo("Khach"), (std::vector<std::string>{
                                  "<Hiện mk ko mua vp nào>", "<Bán Hàng Tự Động Luma >",
                                  "<-------------------------->", "- Để Donate chat donate. Thank",
                                  "<-------------------------->"}));
  EXPECT_TRUE(slot1([](GameCanvasState&) { return !Auto_Buy::gI().isTrading; }));
}

}  // namespace
}  // namespace qel
