// The supplies upkeep through the real client in a real window (run under xvfb-run) against the
// scripted server: on map 138 with 5 free bag places and no travel item, the fight-in-place task
// buys the travel item at the seller, the server's answer ends the wait, and once the bag holds
// the item nothing more is bought.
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

namespace qel {
namespace {

constexpr int kTown = 138;

class SuppliesWindowTest : public test::WorldWindowTest {
 protected:
  void SetUp() override {
    peer::kit::PeerMapEntry e = entryAt("Làng", 120);
    e.mapId = kTown;
    e.npcs = {{1, 200, 72, 4}};
    oneCharacterRoad(e);
    peer::kit::PeerOwnChar own;
    own.bag.assign(5, peer::kit::PeerOwnItem{});
    oneFightSkill(own);
    road.mapFiles[kTown] = groundRowMap();
    WorldWindowTest::SetUp();
    beforeStart([] {
      RMS::saveRMS("typeClient", Bytes{0});
      RMS::saveRMS("xq_part", Bytes{0, 0});
      peer::MapBlob map;
      map.npcs.assign(5, peer::PeerNpcTemplate{});
      map.npcs[4].name = "Bán hàng";
      map.mobs = {{0, "Quái", 100, 30, 0}};
      const peer::Buf blob = map.build();
      RMS::saveRMS("map", Bytes(blob.begin(), blob.end()));
      RMS::saveRMS("mapVersion", Bytes{static_cast<int8_t>(map.version)});
    });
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

TEST_F(SuppliesWindowTest, TheTravelItemIsBoughtOnceAndTheAnswerEndsTheWait) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  const int conn = connections().at(1);
  slot1([](GameCanvasState&) {
    ItemTemplates::add(std::make_shared<ItemTemplate>(35, 20, 2, "Phù", "", 0, 0, 0, false));
    Code::st().auto_ = Code::st().tuDanh;  // the task "ak" starts
    return 0;
  });
  const std::string menu = "29:00040000", buy = "13:0906";
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return count(conn, buy) >= 1; }))
      << peer->dump();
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

}  // namespace
}  // namespace qel
