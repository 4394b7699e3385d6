// Two slots of one run in one scripted party and one group (leader "An" in slot 1, "Binh" in
// slot 2): the leader's evil-beast command brings the member to its zone, where it holds its
// attacks between "waitGr" and "notifyGr"; the leader's boss hunt searches the zones and brings
// the member to the boss, a word from outside the group changes nothing, and the boss finder
// walks the zones once. One slot types "cboss45" and waits: a scripted announcement of a place of
// another group changes nothing, one of a place of its group makes the boss hunt current on that
// place's map, where it searches the zones.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "autoplay/tasks/Auto_Cho_Boss.h"
#include "autoplay/tasks/Auto_PK_Boss.h"
#include "autoplay/tasks/Auto_TaThu.h"
#include "handlers/WorldWindowTest.h"
#include "host/QEL.h"
#include "peer/Blobs.h"
#include "peer/RoomRoad.h"
#include "platform/ByteStream.h"
#include "platform/RMS.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/TaskOrder.h"
#include "world/TileMap.h"

namespace qel {
namespace {

namespace kit = peer::kit;

constexpr int kBossZone = 27;

// The requests of a connection of the peer, as "command: payload bytes in hex".
std::vector<std::string> requestsOf(peer::Peer& peer, int conn, int command) {
  std::vector<std::string> out;
  for (const peer::ClientFrame& f : peer.frames(conn))
    if (f.command == command) out.push_back(peer::hex(f.payload));
  return out;
}

// A room of the characters on a map whose zones the zone function gives (the zone NPC, template
// 13, beside the landing point), the characters fighting with the road's skill, and the NPC
// templates 0 to 13 stored for the slots of the characters.
class ZonedRoomTest : public test::KeyboardWindowTest {
 protected:
  void setUpRoom(std::vector<peer::RoomChar> characters, kit::PeerMapEntry (*zone)(int)) {
    const int slots = static_cast<int>(characters.size());
    roomRoad(room, std::move(characters));
    room.mapEntry = kit::mapEntry(zone(0));
    room.zoneEntry = [zone](int z) { return kit::mapEntry(zone(z)); };
    oneFightSkill();
    road.ownChar.reset();
    room.own.skills = {5};
    KeyboardWindowTest::SetUp();
    std::vector<peer::PeerNpcTemplate> npcs(14);
    for (size_t i = 0; i < npcs.size(); ++i) npcs[i].name = "Người " + std::to_string(i);
    for (int k = 1; k <= slots; ++k) storeWorldRecords(k, npcs);
  }

  peer::RoomRoad room{road};
};

class BossRoadWindowTest : public ZonedRoomTest {
 protected:
  void SetUp() override {
    setUpRoom({{"An", 1001}, {"Binh", 1002}}, zone);
    for (int k : {1, 2}) {
      beforeStart(
          [] {
            RMS::saveRMS("W3Group", Bytes{0, 2, 'A', 'n', 1, 0, 4, 'B', 'i', 'n', 'h', 0, 0, 0, 0});
          },
          k);
    }
  }
  // Zone z of the map: the zone NPC beside the landing point, an evil beast in zone 0 and the
  // boss in its zone.
  static kit::PeerMapEntry zone(int z) {
    kit::PeerMapEntry e = entryAt("Đồng", 120);
    e.zone = z;
    e.npcs = {{1, 130, 72, 13}};
    if (z == 0) {
      kit::PeerMob beast = standingBoss(160, 72, 100'000);
      beast.isBoss = false;
      beast.levelBoss = 3;
      e.mobs = {beast};
    }
    if (z == kBossZone) e.mobs = {standingBoss(200, 72, 100'000)};
    return e;
  }
  // The member's evil-beast task holds its attacks.
  bool memberHolds(bool holds) {
    watched = 2;
    return frameUntil(
        [holds](GameCanvasState&) {
          const CodeState& c = Code::st();
          return c.auto_ == c.taThu && c.taThu->holdForGroup == holds;
        },
        1500);
  }
  // The requests of a connection, as "command: payload bytes in hex".
  std::vector<std::string> requests(int conn, int command) {
    return requestsOf(*peer, conn, command);
  }
  // The zone requests of a connection, a request repeated at once counted once: a task asks
  // again at each step until the zone changes, and on a loaded machine the answer can come after
  // the next step.
  std::vector<std::string> zoneMoves(int conn) {
    std::vector<std::string> moves = requests(conn, 28);
    moves.erase(std::unique(moves.begin(), moves.end()), moves.end());
    return moves;
  }
  // Whether the connection sent an attack request after its zone request for `zone`.
  bool struckAfter(int conn, const peer::Buf& zone) {
    bool there = false;
    for (const peer::ClientFrame& f : peer->frames(conn)) {
      if (f.command == 28 && f.payload == zone) there = true;
      if (there && f.command == 60) return true;
    }
    return false;
  }
  // Frames until the zone requests of a connection reach n.
  bool zoneRequestsReach(int conn, size_t n, int frames) {
    return frameUntil([&](GameCanvasState&) { return requests(conn, 28).size() >= n; }, frames);
  }
};

TEST_F(BossRoadWindowTest, TheLeadersBeastAndBossHuntsLeadTheMemberAndTheFinderWalksOnce) {
  ASSERT_TRUE(enterPartyOfTwo()) << peer->dump();
  const std::map<int, int> conn = connections();
  ASSERT_EQ(conn.size(), 2u);
  ASSERT_EQ(room.on(conn.at(1))->name, "An");
  // Both can strike; the boss's template stands still.
  for (int k : {1, 2})
    inHub(k, [](CodeState&) {
      fightGear();
      Mob::st().arrMobTemplate.at(0)->frameBossMove = Bytes{0};
      return 0;
    });

  // The member stands in zone 3; the leader has the evil-beast order of this map.
  watched = 2;
  slot1([](GameCanvasState&) {
    GameScr::changeZone(3);
    return 0;
  });
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return TileMap::st().zoneID == 3; }, 600))
      << peer->dump();
  inHub(1, [](CodeState&) {
    Char::gI().taskOrders.addElement(std::make_shared<TaskOrder>(1, 0, 10, "Tà thú", "", 0, kMap));
    return 0;
  });
  QEL::doitab(1);
  watched = 1;
  for (int i = 0; i < 5; ++i) app->frame();
  ASSERT_TRUE(focusWindow());
  say("attn");
  EXPECT_EQ(ownBubble(), "Auto Tà Thú Nhóm");
  // The member travels to the leader's zone, then fights the beast there.
  watched = 2;
  ASSERT_TRUE(frameUntil(
      [&](GameCanvasState&) {
        return TileMap::st().zoneID == 0 && !requests(conn.at(2), 60).empty();
      },
      1500))
      << peer->dump();
  EXPECT_EQ(zoneMoves(conn.at(2)), (std::vector<std::string>{"03 FF", "00 FF"}));
  // The beast nearly dead on the leader's side and the member not beside it: "waitGr".
  inHub(1, [](CodeState&) {
    auto beast = GameScr::st().vMob.elementAt(0);
    beast->hp = beast->maxHp / 10 - 1;
    Char::gI().mobFocus = beast;
    return 0;
  });
  ASSERT_TRUE(memberHolds(true)) << peer->dump();
  requestsSoFar();  // the member's attacks from before the hold have all come
  const size_t struck = requests(conn.at(2), 60).size();
  for (int i = 0; i < 60; ++i) app->frame();
  EXPECT_EQ(requests(conn.at(2), 60).size(), struck);
  // The leader is stopped: its wait ends, "notifyGr" lifts the hold and the member strikes.
  inHub(1, [](CodeState& c) {
    c.auto_.reset();
    LockGame::resetAllGates();
    return 0;
  });
  ASSERT_TRUE(memberHolds(false)) << peer->dump();
  ASSERT_TRUE(
      frameUntil([&](GameCanvasState&) { return requests(conn.at(2), 60).size() > struck; }, 1500))
      << peer->dump();
  EXPECT_EQ(
      partyLines(conn.at(1)),
      (std::vector<std::string>{"att " + std::to_string(kMap) + " 0 0", "waitGr", "notifyGr"}));

  watched = 1;
  say("pkb");
  EXPECT_EQ(ownBubble(), "PK Thần Thú");
  // The member waits on the map for the leader's zone.
  watched = 2;
  ASSERT_TRUE(frameUntil(
      [](GameCanvasState&) {
        auto hunt = std::dynamic_pointer_cast<Auto_PK_Boss>(Code::st().auto_);
        return hunt && hunt->zoneID == kBossZone;
      },
      1500))
      << peer->dump();
  const std::string map = std::to_string(kMap);
  const std::vector<std::string> lines = partyLines(conn.at(1));
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()),
            (std::vector<std::string>{"pkm " + map, "pkm " + map, "pkk 27"}));
  EXPECT_EQ(requests(conn.at(1), 28), (std::vector<std::string>{"1D FF", "1C FF", "1B FF"}));
  // The member goes to the boss's zone and strikes it.
  ASSERT_TRUE(frameUntil(
      [&](GameCanvasState&) {
        return TileMap::st().zoneID == kBossZone && struckAfter(conn.at(2), peer::Buf{0x1B, 0xFF});
      },
      1500))
      << peer->dump();
  EXPECT_EQ(zoneMoves(conn.at(2)), (std::vector<std::string>{"03 FF", "00 FF", "1B FF"}));

  // "pke" from a name outside the group leaves the hunt on.
  road.push(-20, kit::namedLine("Lạ", "pke"), conn.at(2));
  ASSERT_TRUE(frameUntil(
      [](GameCanvasState&) {
        const auto& log = Code::st().hookLog;
        return std::find(log.begin(), log.end(), "handlePartyChat:Lạ:pke") != log.end();
      },
      600))
      << peer->dump();
  EXPECT_TRUE(inHub(
      2, [](CodeState& c) { return std::dynamic_pointer_cast<Auto_PK_Boss>(c.auto_) != nullptr; }));

  // With the leader's tasks stopped, "tb" twice: one walk 0, 1, 2 ... to the boss's zone.
  inHub(1, [](CodeState& c) {
    c.auto_.reset();
    return 0;
  });
  const size_t before = requests(conn.at(1), 28).size();
  say("tb");
  // The walk's zone entries keep the chat line from opening: the second "tb" goes straight in.
  EXPECT_TRUE(slot1([](GameCanvasState&) { return Code::handleChat("tb"); }));
  ASSERT_TRUE(zoneRequestsReach(conn.at(1), before + kBossZone + 1, 3000)) << peer->dump();
  for (int i = 0; i < 30; ++i) app->frame();
  const std::vector<std::string> walk = requests(conn.at(1), 28);
  std::vector<std::string> want(walk.begin(), walk.begin() + static_cast<long>(before));
  for (int z = 0; z <= kBossZone; ++z)
    want.push_back(peer::hex(peer::Buf{static_cast<uint8_t>(z), 0xFF}));
  EXPECT_EQ(walk, want);
  EXPECT_EQ(slot1([](GameCanvasState&) { return TileMap::st().zoneID; }), kBossZone);
}

// One character on the map of "Rừng Kappa" (52), a place of level group 40 to 49, with the zone
// NPC beside its landing point in every zone.
class BossWaitingRoadWindowTest : public ZonedRoomTest {
 protected:
  static constexpr int kKappa = 52;
  static constexpr const char* kSaid = "Thần thú đã xuất hiện tại ";

  void SetUp() override {
    road.mapFiles[kKappa] = groundRowMap();
    setUpRoom({{"An", 1001}}, zone);
  }
  static kit::PeerMapEntry zone(int z) {
    kit::PeerMapEntry e = entryAt("Rừng Kappa", 120);
    e.mapId = kKappa;
    e.zone = z;
    e.npcs = {{1, 130, 72, 13}};
    return e;
  }
};

TEST_F(BossWaitingRoadWindowTest, TheWordWaitsUntilAPlaceOfItsGroupIsAnnounced) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  for (int i = 0; i < 30; ++i) app->frame();  // the character lands
  ASSERT_TRUE(focusWindow());
  const int conn = connections().at(1);
  say("cboss45");
  EXPECT_EQ(ownBubble(), "Auto Boss 45");
  EXPECT_EQ(inHub(1,
                  [](CodeState& c) {
                    auto waiting = std::dynamic_pointer_cast<Auto_Cho_Boss>(c.auto_);
                    return waiting ? waiting->toString() : std::string("none");
                  }),
            "Chờ boss 45");
  EXPECT_TRUE(requestsOf(*peer, conn, -23).empty()) << peer->dump();  // not sent as chat

  // A place of the top group first, then the group's own: the hunt of the second, on its map,
  // hands back to the waiting task.
  room.announce(std::string(kSaid) + "Đảo Quỷ");
  room.announce(std::string(kSaid) + "Rừng Kappa");
  ASSERT_TRUE(frameUntil(
      [](GameCanvasState&) {
        return std::dynamic_pointer_cast<Auto_PK_Boss>(Code::st().auto_) != nullptr;
      },
      600))
      << peer->dump();
  EXPECT_TRUE(inHub(1, [](CodeState& c) {
    auto hunt = std::dynamic_pointer_cast<Auto_PK_Boss>(c.auto_);
    return hunt && hunt->mapID == kKappa && std::dynamic_pointer_cast<Auto_Cho_Boss>(hunt->auto_);
  }));
  // It searches this map's zones from the last one down.
  ASSERT_TRUE(
      frameUntil([&](GameCanvasState&) { return !requestsOf(*peer, conn, 28).empty(); }, 1500))
      << peer->dump();
  EXPECT_EQ(requestsOf(*peer, conn, 28).front(), "1D FF");
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
