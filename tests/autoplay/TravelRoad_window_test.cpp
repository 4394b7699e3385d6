// Travel hooks through the real client in a real window (run under xvfb-run) against the
// scripted server: the zone change goes to the zone NPC and asks for the zone, and the map then
// shows the new zone, with the feedback bubble over the own character; on map 27 the NPC runner
// opens the menu of NPC 33 and repeats its choice; a journey to a map two exits away asks for
// each exit after the previous entry.
#include <string>
#include <vector>

#include "autoplay/Auto_Npc.h"
#include "handlers/WorldWindowTest.h"
#include "peer/Blobs.h"
#include "peer/TravelRoad.h"
#include "screen/GameScr.h"
#include "ui/ChatPopup.h"
#include "world/Char.h"
#include "world/Effect2.h"
#include "world/TileMap.h"

namespace qel {
namespace {

namespace kit = peer::kit;
using peer::RoadRequest;

constexpr int kNpcMap = 27;

class TravelRoadWindowTest : public test::WorldWindowTest {
 protected:
  void SetUp() override {
    kit::PeerMapEntry e = entryAt("Đồng", 120);
    e.y = 96;
    e.npcs = {{1, 420, 96, 13}};  // the zone NPC, 300 px away
    oneCharacterRoad(e);
    road.mapFiles[kMap] = wideGroundMap();
    road.mapFiles[kNpcMap] = wideGroundMap();
    for (int m : {3, 4, 5}) road.mapFiles[m] = wideGroundMap();
    // A zone request is answered with the entry of that zone of the same map; the journey's
    // changes by the travel road.
    road.onRequest = [e, journey = road.onRequest](peer::PeerConn& c, const RoadRequest& r) {
      journey(c, r);
      if (r.command != 28 || r.payload.empty()) return;
      kit::PeerMapEntry next = e;
      next.zone = r.payload[0];
      next.x = 420;
      c.send(-18, kit::mapEntry(next));
    };
    WorldWindowTest::SetUp();
    beforeStart([] {
      RMS::saveRMS("typeClient", Bytes{0});
      RMS::saveRMS("xq_part", Bytes{0, 0});
      // A map blob whose NPC templates reach 33.
      peer::MapBlob map;
      map.npcs.resize(34);
      for (size_t i = 0; i < map.npcs.size(); ++i) map.npcs[i].name = "Người " + std::to_string(i);
      map.mobs = {{0, "Quái", 100, 30, 0}};
      const peer::Buf blob = map.build();
      RMS::saveRMS("map", Bytes(blob.begin(), blob.end()));
      RMS::saveRMS("mapVersion", Bytes{static_cast<int8_t>(map.version)});
    });
  }
  // An entry of map id with exits at the left and the right edge.
  static kit::PeerMapEntry twoExits(int id) {
    kit::PeerMapEntry e = entryAt("Đường " + std::to_string(id), 480);
    e.mapId = id;
    e.y = 96;
    e.exits = {{0, 48, 20, 96}, {940, 48, 960, 96}};
    return e;
  }
  peer::TravelRoad travel{road};
  // 40 x 6 tiles with ground on row 4: the bubble at x 420 stays clear of the edges.
  static peer::Buf wideGroundMap() {
    std::vector<int> tiles(240, 0);
    for (int c = 0; c < 40; ++c) tiles[static_cast<size_t>(4 * 40 + c)] = 1;
    return kit::mapFile(40, 6, tiles);
  }
  // The requests of a command, in order.
  std::vector<RoadRequest> requestsOf(int command) {
    std::vector<RoadRequest> out;
    for (const RoadRequest& r : road.requests())
      if (r.command == command) out.push_back(r);
    return out;
  }
  // The index in the transcript of the first request of a command; -1 when none.
  int firstOf(int command) {
    int i = 0;
    for (const RoadRequest& r : road.requests()) {
      if (r.command == command) return i;
      ++i;
    }
    return -1;
  }
};

TEST_F(TravelRoadWindowTest, AZoneChangeAndTheNpcRunnerReachTheServer) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  for (int i = 0; i < 30; ++i) app->frame();  // the character lands

  // The console's zone word: the bubble, then the zone change for zone 3.
  slot1([](GameCanvasState&) {
    GameScr::showOwnBubble("Chuyển Khu: 3");
    GameScr::changeZone(3);
    return 0;
  });
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return TileMap::st().zoneID == 3; }, 600))
      << peer->dump();
  const std::vector<RoadRequest> zone = requestsOf(28);
  ASSERT_EQ(zone.size(), 1u) << peer->dump();
  EXPECT_EQ(zone[0].payload, (peer::Buf{3, 0xFF}));
  // The move to the NPC came first.
  bool movedFirst = false;
  for (const RoadRequest& r : road.requests()) {
    if (r.command == 28) break;
    if (r.command == 1 && r.payload.size() >= 2 && ((r.payload[0] << 8) | r.payload[1]) == 420)
      movedFirst = true;
  }
  EXPECT_TRUE(movedFirst) << peer->dump();
  // The bubble over the own character once the map shows zone 3.
  slot1([](GameCanvasState&) {
    GameScr::showOwnBubble("Chuyển Khu: 3");
    return 0;
  });
  for (int f = 0; f < 5; ++f) app->frame();
  EXPECT_TRUE(slot1([](GameCanvasState&) {
    auto b = Char::gI().chatPopup;
    return b && Effect2::st().vEffect2.contains(b) && b->says.size() >= 1;
  }));
  shot("travel_zone_bubble");

  // Map 27 with NPC 33: the NPC runner of "tnx 3 1 2".
  kit::PeerMapEntry e27 = entryAt("Làng", 120);
  e27.mapId = kNpcMap;
  e27.y = 96;
  e27.npcs = {{1, 200, 96, 33}};
  road.push(-18, kit::mapEntry(e27));
  ASSERT_TRUE(frameUntil(
      [](GameCanvasState& c) {
        return TileMap::st().mapID == kNpcMap && !c.isLoading && GameScr::st().vNpc.size() == 1;
      },
      600))
      << peer->dump();
  slot1([](GameCanvasState&) {
    Auto_Npc::start(3, 1, 2);
    return 0;
  });
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return requestsOf(29).size() == 3; }, 600))
      << peer->dump();
  const std::vector<RoadRequest> menu = requestsOf(40);
  ASSERT_EQ(menu.size(), 1u);
  EXPECT_EQ(menu[0].payload, (peer::Buf{0, 33}));
  for (const RoadRequest& r : requestsOf(29)) EXPECT_EQ(r.payload, (peer::Buf{0, 33, 1, 2}));
  EXPECT_LT(firstOf(40), firstOf(29));

  // Map 3 to map 5: its right exit to map 4, then map 4's right exit.
  road.push(-18, kit::mapEntry(twoExits(3)));
  ASSERT_TRUE(frameUntil(
      [](GameCanvasState& c) {
        return TileMap::st().mapID == 3 && !c.isLoading && TileMap::st().vGo.size() == 2;
      },
      600))
      << peer->dump();
  const size_t before = travel.changes().size();
  travel.enter(twoExits(4));
  travel.enter(twoExits(5));
  slot1([](GameCanvasState&) {
    TileMap::goToMap(5);
    return 0;
  });
  ASSERT_TRUE(frameUntil(
      [](GameCanvasState& c) {
        return TileMap::st().mapID == 5 && !c.isLoading && !TileMap::st().journeyBusy;
      },
      1200))
      << peer->dump();
  std::vector<peer::ChangeRequest> changes = travel.changes();
  ASSERT_EQ(changes.size(), before + 2) << peer->dump();
  EXPECT_EQ(changes[before].text, "-17");
  EXPECT_EQ(changes[before + 1].text, "-17");
  // One exit asked for before map 4's entry (its file asked for), the other after it.
  bool entered = false;
  int beforeEntry = 0, afterEntry = 0;
  for (const RoadRequest& r : road.requests()) {
    if (r.kind == "mapFile" && r.mapId == 4) entered = true;
    if (r.command == -17) ++(entered ? afterEntry : beforeEntry);
  }
  EXPECT_EQ(beforeEntry, 1) << peer->dump();
  EXPECT_EQ(afterEntry, 1) << peer->dump();
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
