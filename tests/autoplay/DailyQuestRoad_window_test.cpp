// The daily quest's whole round, twice, through the real client in a real window (run under
// xvfb-run) against the scripted server: in the school "anv" takes an order of two kills on
// another map; the giver's send choice takes the character there; it hunts the order's monsters
// until the server counts two; it dies on purpose (the test kills it, as the server would),
// comes back to the school from the dead and hands the order in. After the second, the take
// answers with the quota text.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "autoplay/Code.h"
#include "peer/PeerBytes.h"
#include "peer/QuestRoad.h"
#include "screen/ItemRoadTestSupport.h"
#include "world/Char.h"
#include "world/TaskOrder.h"
#include "world/TileMap.h"

namespace qel {
namespace {

namespace kit = peer::kit;

constexpr int kSchool = 1, kField = 2, kGiver = peer::QuestRoad::kNpc, kSend = 3, kKills = 2;

class DailyQuestRoadTest : public test::ItemRoadTest {
 protected:
  void SetUp() override {
    oneCharacterRoad(school());
    kit::PeerOwnChar own = richOwn(10);
    own.bag[0] = {37, false, std::nullopt, false, 1};  // the dying goes by the map's last row
    oneFightSkill(own);
    road.mapFiles[kSchool] = groundRowMap();
    road.mapFiles[kField] = groundRowMap();
    serveItems(templates(38, [](int, peer::PeerItemTemplate& t) { t.type = 20; }));
    road.onRequest = [this](peer::PeerConn& c, const peer::RoadRequest& r) {
      if (answerIcon(c, r)) return;
      const peer::Buf& p = r.payload;
      if (r.command == 29 && p.size() == 4 && p[1] == kGiver && p[3] == kSend) {
        killed.clear();  // the field's monsters are new at each visit
        c.send(-16, {});
        c.send(-18, kit::mapEntry(field()));
      } else if (r.command == 60) {
        // Each monster hit dies at once and counts for the order.
        for (uint8_t id : p) {
          if (!killed.insert(id).second) continue;
          c.send(-4, peer::PeerWriter().u8(id).i32(100).boolean(false).take());
          c.send(97, peer::PeerWriter().i8(0).i32(static_cast<int>(killed.size())).take());
        }
      } else if (r.command == -9) {
        c.send(-16, {});
        c.send(-18, kit::mapEntry(school()));
        c.send(-10, {});
      }
    };
    quests = std::make_unique<peer::QuestRoad>(road, 2);
    quests->order(0, kKills, 0, kField);
    ClientWindowTest::SetUp();
    storeWorldRecords(1, std::vector<peer::PeerNpcTemplate>(kGiver + 1));
  }
  static kit::PeerMapEntry school() {
    kit::PeerMapEntry e = entryAt("Trường", 120);
    e.mapId = kSchool;
    e.y = 96;
    e.npcs = {{1, 140, 96, kGiver}};
    return e;
  }
  static kit::PeerMapEntry field() {
    kit::PeerMapEntry e = entryAt("Đồng", 120);
    e.mapId = kField;
    e.y = 96;
    for (int x : {150, 170}) {
      kit::PeerMob m;
      m.isDontMove = true;
      m.x = x;
      m.y = 96;
      e.mobs.push_back(m);
    }
    return e;
  }
  int countOf(int command) {
    int n = 0;
    for (const peer::RoadRequest& r : road.requests()) n += r.command == command;
    return n;
  }
  // The returns to town from the dead, a request repeated before the next hunt counted once: the
  // task asks again at each step while the character is dead, and on a loaded machine the step
  // after the map change can come before the revival that follows it.
  int returnsToTown() {
    int n = 0;
    bool hunted = true;
    for (const peer::RoadRequest& r : road.requests()) {
      if (r.command == 60) hunted = true;
      if (r.command == -9 && hunted) ++n, hunted = false;
    }
    return n;
  }

  std::set<uint8_t> killed;  // the reader thread's alone
  std::unique_ptr<peer::QuestRoad> quests;
};

TEST_F(DailyQuestRoadTest, TakeTravelHuntReturnAndHandIn) {
  ASSERT_TRUE(enterWithBag(10)) << peer->dump();
  for (int i = 0; i < 30; ++i) app->frame();  // the character lands
  slot1([](GameCanvasState&) {
    fightGear();
    return Code::handleChat("anv");
  });
  for (int round = 1; round <= 2; ++round) {
    // Sent to the field, it hunts until the order is full.
    ASSERT_TRUE(frameUntil([](GameCanvasState&) { return TileMap::st().mapID == kField; }))
        << round << "\n"
        << peer->dump();
    ASSERT_TRUE(frameUntil([](GameCanvasState&) {
      const auto& orders = Char::gI().taskOrders;
      return orders.size() > 0 && orders.elementAt(0)->count == kKills;
    })) << round
        << "\n"
        << peer->dump();
    // The server lets the character die below the map; it comes back and hands the order in.
    slot1([](GameCanvasState&) {
      Char::gI().cHP = 0;
      Char::gI().statusMe = 14;
      return 0;
    });
    ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return quests->handedIn() == round; }))
        << round << "\n"
        << peer->dump();
  }
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return !Code::st().auto_; })) << peer->dump();
  EXPECT_EQ(slot1([](GameCanvasState&) { return test::ownBubble(); }), "Hoàn thành!");
  EXPECT_EQ(returnsToTown(), 2);
  EXPECT_GE(countOf(60), 1);
  EXPECT_EQ(slot1([](GameCanvasState&) { return TileMap::st().mapID; }), kSchool);
  // Take, send, hand in, then the take the quota text answers.
  std::vector<int> options;
  for (const peer::Buf& m : quests->menus()) options.push_back(m[3]);
  EXPECT_EQ(options, (std::vector<int>{0, kSend, 2, 0, kSend, 2, 0}));
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
