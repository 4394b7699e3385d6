// The card flip and the gem refiner through the real client in a real window (run under
// xvfb-run) against the scripted server, slot 2 shown while slot 1 plays: on map 72 beside the
// card-flip NPC with five lucky tickets, the card-flip task opens the card window and sends its
// five card choices, one per delay, then ends; the refiner, switched on from its menu, feeds a
// level-1 gem into the gem of bag slot 1 every 200 ms and asks for that gem's details at most once
// per 2,000 ms. Then "adv": the reputation task takes a monster quest from the quest NPC, the
// massacre task hunts for it until the server counts the kill, and the reputation task turns the
// quest in and ends.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "autoplay/Code.h"
#include "autoplay/tasks/AutoDanhVong.h"
#include "autoplay/tasks/AutoLatHinh.h"
#include "autoplay/tasks/Auto_TanSat.h"
#include "peer/PeerBytes.h"
#include "screen/ItemRoadTestSupport.h"
#include "world/Char.h"
#include "world/ItemTemplate.h"

namespace qel {
namespace {

namespace kit = peer::kit;

constexpr int kTicket = 340, kGem = 652;
// The reputation quest: kind 7 (the map's monsters), one kill.
constexpr int kMonsterKind = 7;

class ItemTasksRoadTest : public test::ItemRoadTest {
 protected:
  void SetUp() override {
    kit::PeerMapEntry e = twoMonstersEntry("Làng", AutoLatHinh::kMap);
    e.npcs = {{1, 130, 72, AutoLatHinh::kNpc}, {2, 90, 72, AutoDanhVong::kNpc}};
    oneCharacterRoad(e);
    kit::PeerOwnChar own = richOwn(10);
    own.bag[0] = {kGem, false, 3, false, 1};
    for (size_t k = 1; k <= 3; ++k) own.bag[k] = {kGem, false, 1, false, 1};
    own.bag[5] = {kTicket, false, std::nullopt, false, 5};
    oneFightSkill(own);
    road.mapFiles[e.mapId] = groundRowMap();
    serveItems(templates(kGem + 1, [](int i, peer::PeerItemTemplate& t) {
      t.type = i == kGem ? ItemTemplate::kGem : 20;
      t.upToUp = i == kTicket;
    }));
    road.onRequest = [this](peer::PeerConn& c, const peer::RoadRequest& r) {
      if (answerIcon(c, r)) return;
      const peer::Buf& p = r.payload;
      if (r.command == 29 && p.size() == 4 && p[1] == AutoDanhVong::kNpc && p[2] == 1) {
        // Take: a quest of one kill; turn in: none held, none left today.
        if (p[3] == 0 && !quest) {
          quest = true;
          c.send(44, peer::PeerWriter()
                         .i32(1)
                         .i32(20)
                         .i32(kMonsterKind)
                         .utf("Giết quái")
                         .i32(0)
                         .i32(1)
                         .take());
        } else if (p[3] == 1 && quest) {
          quest = false;
          c.send(44, peer::PeerWriter().i32(0).i32(0).take());
        }
      } else if (r.command == 60 && quest && !p.empty()) {
        c.send(-4, peer::PeerWriter().u8(p[0]).i32(100).boolean(false).take());
        c.send(44, peer::PeerWriter().i32(2).i32(20).i32(1).take());
      }
    };
    ClientWindowTest::SetUp();
    storeWorldRecords(1, std::vector<peer::PeerNpcTemplate>(AutoLatHinh::kNpc + 1));
  }
  int count(int command, const peer::Buf& payload) {
    int n = 0;
    for (const peer::ClientFrame& f : peer->frames(conn))
      if (f.command == command && f.payload == payload) ++n;
    return n;
  }
  // The reputation requests and the attacks, in order, each run of one kind named once.
  std::string questRoad() {
    std::string out, last;
    for (const peer::ClientFrame& f : peer->frames(conn)) {
      std::string step;
      if (f.command == 60) step = "attack";
      if (f.command == 29 && f.payload.size() == 4 && f.payload[1] == AutoDanhVong::kNpc)
        step = f.payload[3] == 0 ? "take" : f.payload[3] == 1 ? "turn-in" : "cancel";
      if (step.empty() || step == last) continue;
      out += (out.empty() ? "" : " ") + step;
      last = step;
    }
    return out;
  }
  bool quest = false;  // a reputation quest held (the server thread's alone)
  int cards() {
    int n = 0;
    for (const peer::ClientFrame& f : peer->frames(conn))
      if (f.command == -28 && f.payload.size() == 2 && f.payload[0] == 0xB8) ++n;
    return n;
  }
};

TEST_F(ItemTasksRoadTest, TheCardFlipTheRefinerAndAReputationQuestPlayTheirTurns) {
  ASSERT_TRUE(enterWithBag(10)) << peer->dump();
  // The refiner from its menu: the switch and the target level 5.
  slot1([](GameCanvasState&) {
    GameScr::gI().actionPerform(11000881, {});
    GameScr::gI().actionPerform(11000885, 5);
    auto& f = *Code::st().aLatHinh;
    f.numVeLat = 5;
    f.slot = 0;
    Code::handOver(Code::st().aLatHinh, nullptr);
    return 0;
  });
  // Slot 2 is shown from now on; slot 1 is still the one watched.
  QEL::doitab(2);
  ASSERT_EQ(QEL::shownSlot(), 2);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return cards() >= 5; })) << peer->dump();
  EXPECT_TRUE(slot1([](GameCanvasState&) { return GameScr::st().isPaintLatHinh; }));
  EXPECT_EQ(QEL::shownSlot(), 2);
  EXPECT_TRUE(frameUntil([](GameCanvasState&) { return Code::st().auto_ == nullptr; }))
      << "the task ends after its fifth card";
  EXPECT_EQ(cards(), 5);
  // The refiner ran beside the task: gem 0 fed with the gem of slot 1, its details paced.
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(count(124, {1, 0, 1}), 3) << peer->dump();
  EXPECT_GE(count(42, {3, 0}), 1);
  EXPECT_LE(count(42, {3, 0}), static_cast<int>(seconds / 2) + 2) << seconds << " s";

  // "adv" with 20 quests left for the day: take, hunt through the massacre, turn in, end.
  road.push(44, peer::PeerWriter().i32(0).i32(20).take(), conn);
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return Char::gI().countDanhVong == 20; }));
  slot1([](GameCanvasState&) {
    fightGear();
    Code::st().aDanhVong->mapDanhQuai = AutoLatHinh::kMap;
    return Code::handleChat("adv");
  });
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) {
    return !Code::st().auto_ && !Char::gI().taskDanhVong && Char::gI().countDanhVong == 0;
  })) << peer->dump();
  // Take, attack, turn in: the quest NPC's choices around the massacre's attacks; the massacre
  // worked for the reputation task, which did not keep it as its return task.
  EXPECT_EQ(questRoad(), "take attack turn-in") << peer->dump();
  EXPECT_TRUE(slot1([](GameCanvasState&) {
    const CodeState& code = Code::st();
    return code.tanSat->isAutoDV && code.tanSat->auto_ == code.aDanhVong &&
           code.aDanhVong->auto_ == nullptr;
  }));
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
