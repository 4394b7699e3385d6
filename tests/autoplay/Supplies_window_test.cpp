// The supplies upkeep and the token purchase through the real client in a real window (run under
// xvfb-run) against the scripted server: on map 138 with 5 free bag places and no travel item,
// the fight-in-place task buys the travel item at the seller, the server's answer ends the wait,
// and once the bag holds the item nothing more is bought; a journey past map 138 without a token
// buys every token of the store keeper's list.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "autoplay/tasks/Auto_TuDanh.h"
#include "handlers/WorldWindowTest.h"
#include "peer/ItemPayloads.h"
#include "world/ItemTemplates.h"
#include "world/TileMap.h"

namespace qel {
namespace {

constexpr int kTown = 138;

// One character on a map holding one non-player character, with an empty bag of 5 places.
class TownRoadTest : public test::WorldWindowTest {
 protected:
  void build(int mapId, int npcTemplate, peer::kit::PeerOwnChar own = {}) {
    peer::kit::PeerMapEntry e = entryAt("Làng", 120);
    e.mapId = mapId;
    e.npcs = {{1, 200, 72, npcTemplate}};
    oneCharacterRoad(e);
    own.bag.assign(5, peer::kit::PeerOwnItem{});
    oneFightSkill(own);
    road.mapFiles[mapId] = groundRowMap();
    WorldWindowTest::SetUp();
    std::vector<peer::PeerNpcTemplate> npcs(static_cast<size_t>(npcTemplate) + 1);
    npcs.back().name = "Chủ tiệm";
    storeWorldRecords(1, npcs);
  }
  // Every request of the connection as "command:bytes" (the bytes in hex).
  std::vector<std::string> transcript(int conn) {
    std::vector<std::string> out;
    for (const peer::ClientFrame& f : peer->frames(conn)) {
      std::string line = std::to_string(f.command) + ":";
      char hex[4];
      for (uint8_t b : f.payload) {
        std::snprintf(hex, sizeof hex, "%02X", b);
        line += hex;
      }
      out.push_back(line);
    }
    return out;
  }
  int count(int conn, const std::string& line) {
    int n = 0;
    for (const std::string& l : transcript(conn)) n += l == line ? 1 : 0;
    return n;
  }
  int64_t passes() {
    return slot1([](GameCanvasState&) { return Code::st().workerPasses; });
  }
};

class SuppliesWindowTest : public TownRoadTest {
 protected:
  void SetUp() override { build(kTown, 4); }
};

TEST_F(SuppliesWindowTest, TheTravelItemIsBoughtOnceAndTheAnswerEndsTheWait) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  const int conn = connections().at(1);
  slot1([](GameCanvasState&) {
    ItemTemplates::add(std::make_shared<ItemTemplate>(35, 20, 2, "Phù", "", 0, 0, 0, false));
    Code::st().auto_ = Code::st().tuDanh;  // the task "ak" starts
    return 0;
  });
  const std::string menu = "29:00040000", buy = "13:0906";
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return count(conn, buy) >= 1; })) << peer->dump();
  const std::vector<std::string> lines = transcript(conn);
  const auto atMenu = std::find(lines.begin(), lines.end(), menu);
  ASSERT_NE(atMenu, lines.end());
  EXPECT_NE(std::find(atMenu, lines.end(), buy), lines.end()) << "the purchase after the menu";

  // The bag update brings the item, then the answer ends the purchase's wait: nothing more is
  // bought.
  const size_t buyGate = static_cast<size_t>(Gate::buy);
  const uint64_t armed = slot1([&](GameCanvasState&) { return LockGame::st().armed[buyGate]; });
  const int bought = count(conn, buy);
  peer::kit::PeerBagItem item;
  item.templateId = 35;
  road.push(8, peer::kit::bagItem(0, item), conn);
  road.push(13, peer::kit::money(0, 0, 0), conn);
  EXPECT_TRUE(frameUntil([&](GameCanvasState&) {
    return LockGame::st().replied[buyGate] >= armed && Char::hasItem(35);
  })) << "the answer ended the wait";
  const int64_t after = passes();
  EXPECT_TRUE(frameUntil([&](GameCanvasState&) { return Code::st().workerPasses > after + 3; }));
  EXPECT_EQ(count(conn, buy), bought) << peer->dump();
}

// On map 2, whose way to map 136 passes map 138, with the store keeper of travel tokens.
class TokenWindowTest : public TownRoadTest {
 protected:
  void SetUp() override {
    peer::kit::PeerOwnChar own;
    own.luong = 10;
    build(2, 26, own);
  }
};

TEST_F(TokenWindowTest, TravellingWithoutATokenBuysEveryTokenOfTheKeepersList) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  const int conn = connections().at(1);
  const std::string menu = "29:001A0000";
  slot1([](GameCanvasState&) {
    for (int id : {490, 491})
      ItemTemplates::add(std::make_shared<ItemTemplate>(id, 20, 2, "Lệnh", "", 0, 0, 0, false));
    Char::st().isUseCL = Char::st().isBuyCL = true;
    TileMap::goToMap(136);
    return 0;
  });
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return count(conn, menu) == 1; })) << peer->dump();
  road.push(33, peer::kit::windowList(14, {{0, 491}, {1, 490}, {2, 491}, {3, 490}}), conn);
  EXPECT_TRUE(frameUntil([&](GameCanvasState&) { return count(conn, "13:0E01") == 1; }))
      << peer->dump();
  road.push(13, peer::kit::money(0, 0, 5), conn);
  EXPECT_TRUE(frameUntil([&](GameCanvasState&) { return count(conn, "13:0E03") == 1; }))
      << peer->dump();
  road.push(13, peer::kit::money(0, 0, 0), conn);
  EXPECT_TRUE(frameUntil([](GameCanvasState&) { return !TileMap::st().journeyBusy; }));
  for (const std::string& line : transcript(conn))
    EXPECT_TRUE(!line.starts_with("13:") || line == "13:0E01" || line == "13:0E03") << line;
}

}  // namespace
}  // namespace qel
