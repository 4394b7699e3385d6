// The lucky-draw bot rental through the real client in a real window (run under xvfb-run)
// against the scripted trade room: the slot's bot list holds Bot1 and Bot2, "auto" starts the
// run; Bot1 answers its order and takes the stake by trade, Bot2 stays silent and is given up,
// and a stranger's acceptance line meanwhile starts nothing. Then "avx" asks the desk for the
// normal wheel's window and stakes once inside its count-down.
#include <algorithm>
#include <string>
#include <vector>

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
    roomRoad(room, {{"Thue", 1001}});
    room.own = richOwn(10);
    room.own.xu = 100'000;
    oneFightSkill(room.own);
    room.own.skills = {5};
    road.ownChar.reset();
    serveItems(templates(6, [](int, peer::PeerItemTemplate&) {}));
    trade.players = {{"Bot1", 3001, 130, 72, 5000}, {"Bot2", 3002, 140, 72, 0},
                     {"La", 3003, 150, 72, 0}};
    trade.onPartnerLocked = [](peer::TradeRoom& t, const std::string& p) {
      t.lock(p, 0);
      t.accept(p);
    };
    WorldWindowTest::SetUp();
    storeWorldRecords(1);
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
                       [](const std::string& l) { return l.rfind("92 100 ", 0) == 0; });
  }

  peer::RoomRoad room{road};
  peer::TradeRoom trade{road, room};
  peer::LuckyDrawDesk desk{road};
};

TEST_F(LuckyDrawRoadWindowTest, AutoPaysTheAnsweringBotThenAvxStakesOnce) {
  ASSERT_TRUE(enterWithBag(10));
  trade.showAll(conn);
  ASSERT_TRUE(frameUntil([](GameCanvasState&) {
    return GameScr::findCharByName("Bot1") && GameScr::findCharByName("Bot2");
  }));
  ASSERT_TRUE(slot1([](GameCanvasState&) {
    CodeState& code = Code::st();
    code.vBotVXMMs.addElement("Bot1");
    code.vBotVXMMs.addElement("Bot2");
    code.vGiayDatVX.addElement(30);
    code.vGiayDatVX.addElement(40);
    code.xuMinVX = code.xuMaxVX = 4000;
    return Code::handleChat("auto") && Code::st().auto_ == Code::st().thueBotVxmm;
  }));
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return !linesTo("Bot1").empty(); }));
  const std::string order = linesTo("Bot1").front();
  EXPECT_GE(std::stoi(order), 11);
  EXPECT_LE(std::stoi(order), 119);
  trade.say("Bot1", "Thue", "ok tối đa 5000");
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return !linesTo("Bot2").empty(); }))
      << transcript();
  trade.say("La", "Thue", "tối đa 5000");
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return Code::st().auto_ == nullptr; }))
      << transcript();
  const std::vector<std::string> want = {"Bot1 -22 Thue: ok tối đa 5000",
                                         "Thue 43 Bot1",
                                         "Thue 37 Bot1",
                                         "Thue 45 4000",
                                         "Bot1 45 0",
                                         "Bot1 46",
                                         "Thue 46",
                                         "Thue 58 96000",
                                         "Bot1 58 9000",
                                         "La -22 Thue: tối đa 5000"};
  EXPECT_EQ(trade.transcript(), want);
  EXPECT_EQ(linesTo("Bot1").size(), 1u);
  EXPECT_EQ(linesTo("Bot2").size(), 1u);
  EXPECT_EQ(slot1([](GameCanvasState&) { return Char::gI().xu; }), 96'000);
  EXPECT_EQ(slot1([](GameCanvasState&) { return test::ownBubble(); }), "Đã auto hết ds bot");

  desk.cue(30);
  ASSERT_TRUE(slot1([](GameCanvasState&) {
    FormThueBotVXMMState& form = FormThueBotVXMM::st();
    form.loaded = true;
    form.typeControl = 0;
    form.timeDat = 30;
    return Code::handleChat("avx") && Code::st().auto_ == Code::st().datVXMM;
  }));
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return staked(); }))
      << joined(desk.transcript());
  EXPECT_EQ(desk.transcript(), (std::vector<std::string>{"92 102 0", "53 0 30", "29 0 0 1 0",
                                                         "29 0 0 0 0", "53 1 30",
                                                         "92 100 4000 1"}));
}

}  // namespace
}  // namespace qel
