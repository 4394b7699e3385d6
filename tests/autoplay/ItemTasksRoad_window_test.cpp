// The card flip and the gem refiner through the real client in a real window (run under
// xvfb-run) against the scripted server, slot 2 shown while slot 1 plays: on map 72 beside the card-flip NPC with five lucky
// tickets, the card-flip task opens the card window and sends its five card choices, one per
// delay, then ends; the refiner, switched on from its menu, feeds a level-1 gem into the gem of
// bag slot 1 every 200 ms and asks for that gem's details at most once per 2,000 ms.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "autoplay/Code.h"
#include "autoplay/tasks/AutoLatHinh.h"
#include "autoplay/tasks/AutoLuyenNgoc.h"
#include "screen/ItemRoadTestSupport.h"

namespace qel {
namespace {

namespace kit = peer::kit;

constexpr int kTicket = 340, kGem = 652;

class ItemTasksRoadTest : public test::ItemRoadTest {
 protected:
  void SetUp() override {
    kit::PeerMapEntry e = entryAt("Làng", 120);
    e.mapId = AutoLatHinh::kMap;
    e.npcs = {{1, 130, 72, AutoLatHinh::kNpc}};
    oneCharacterRoad(e);
    kit::PeerOwnChar own = richOwn(10);
    own.bag[0] = {kGem, false, 3, false, 1};
    for (size_t k = 1; k <= 3; ++k) own.bag[k] = {kGem, false, 1, false, 1};
    own.bag[5] = {kTicket, false, std::nullopt, false, 5};
    oneFightSkill(own);
    road.mapFiles[e.mapId] = groundRowMap();
    serveItems(templates(kGem + 1, [](int i, peer::PeerItemTemplate& t) {
      t.type = i == kGem ? AutoLuyenNgoc::kGemType : 20;
      t.upToUp = i == kTicket;
    }));
    road.onRequest = [this](peer::PeerConn& c, const peer::RoadRequest& r) { answerIcon(c, r); };
    ClientWindowTest::SetUp();
    storeWorldRecords(1, std::vector<peer::PeerNpcTemplate>(AutoLatHinh::kNpc + 1));
  }
  int count(int command, const peer::Buf& payload) {
    int n = 0;
    for (const peer::ClientFrame& f : peer->frames(conn))
      if (f.command == command && f.payload == payload) ++n;
    return n;
  }
  int cards() {
    int n = 0;
    for (const peer::ClientFrame& f : peer->frames(conn))
      if (f.command == -28 && f.payload.size() == 2 && f.payload[0] == 0xB8) ++n;
    return n;
  }
};

TEST_F(ItemTasksRoadTest, TheCardFlipAndTheRefinerPlayTheirTurns) {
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
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
