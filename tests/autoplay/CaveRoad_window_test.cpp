// The cave tasks through the real client in a real window (run under xvfb-run) against the
// scripted server, three slots at one school: the first, at level 35, types "ahd": the client
// asks for the cave of its bracket (map 91) through the school's guide, then attacks the cave's
// monsters; an empty cave review from the server ends the task and no attack follows. Then the
// three make one party and its leader types "hd9x": the member whose group leader it is travels
// toward the level-90 cave (map 157); the member of another group leader does nothing.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/Auto_HD.h"
#include "autoplay/Auto_HD_9x_Thuong.h"
#include "autoplay/Code.h"
#include "handlers/WorldWindowTest.h"
#include "host/QEL.h"
#include "net/service/Service.h"
#include "peer/RoomRoad.h"
#include "peer/TravelRoad.h"
#include "world/TileMap.h"

namespace qel {
namespace {

namespace kit = peer::kit;
using peer::RoadRequest;

constexpr int kSchool = 1;  // its guide (NPC 0) leads to the caves
constexpr int kCave = 91;   // the cave of levels 30 to 39

class CaveRoadWindowTest : public test::KeyboardWindowTest {
 protected:
  void SetUp() override {
    roomRoad(room, {{"An", 1001}, {"Binh", 1002}, {"Chi", 1003}});
    kit::PeerMapEntry school = entryAt("Trường", 120);
    school.mapId = kSchool;
    school.y = 96;
    school.npcs = {{1, 200, 96, 0}};
    room.mapEntry = kit::mapEntry(school);
    road.mapFiles[kSchool] = groundRowMap();
    road.mapFiles[kCave] = groundRowMap();
    oneFightSkill();
    road.ownChar.reset();  // the room answers the own character
    room.own = ownWithSkill();
    // The journeys' answers after the room's routing.
    auto routing = road.onRequest;
    travel = std::make_unique<peer::TravelRoad>(road);
    road.onRequest = [routing, journey = road.onRequest](peer::PeerConn& c, const RoadRequest& r) {
      routing(c, r);
      journey(c, r);
    };
    KeyboardWindowTest::SetUp();
    const peer::PeerNpcTemplate guide{"Hướng dẫn", 0, 0, 0, {}, {}, {}};
    for (int k : {1, 2, 3}) storeWorldRecords(k, {guide});
    beforeStart([] { RMS::saveRMS("W3Group", groupRecord("An", {"An", "Binh"})); }, 2);
  }
  // The own-character answer of the road's fight skill.
  static kit::PeerOwnChar ownWithSkill() {
    kit::PeerOwnChar own;
    own.skills = {5};
    return own;
  }
  // The cave: the character at (120, 96), two monsters within reach.
  static kit::PeerMapEntry cave() { return twoMonstersEntry("Hang", kCave); }
  int countOf(int conn, int command) {
    int n = 0;
    for (const peer::ClientFrame& f : peer->frames(conn)) n += f.command == command ? 1 : 0;
    return n;
  }
  // The hex of the travel-menu choices (29) a connection sent.
  std::vector<std::string> menuChoices(int conn) {
    std::vector<std::string> out;
    for (const peer::ClientFrame& f : peer->frames(conn))
      if (f.command == 29) out.push_back(peer::hex(f.payload));
    return out;
  }
  // Shows slot k and takes it into the game.
  void enterSlot(int k) {
    QEL::doitab(k);
    watched = k;
    for (int i = 0; i < 3; ++i) app->frame();
    playAndChoose(static_cast<size_t>(k));
  }
  void show(int k) {
    QEL::doitab(k);
    watched = k;
    for (int i = 0; i < 3; ++i) app->frame();
  }

  peer::RoomRoad room{road};
  std::unique_ptr<peer::TravelRoad> travel;
};

TEST_F(CaveRoadWindowTest, AhdFightsInTheBracketsCaveAndTheLeadersHd9xReachesItsGroupOnly) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  for (int k : {2, 3}) {
    enterSlot(k);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(inGame()) << peer->dump();
  }
  const std::map<int, int> conn = connections();
  ASSERT_EQ(conn.size(), 3u);
  const int c1 = conn.at(1), c2 = conn.at(2), c3 = conn.at(3);
  ASSERT_EQ(room.on(c1)->name, "An");
  show(1);
  ASSERT_TRUE(focusWindow());
  slot1([](GameCanvasState&) {
    fightGear();
    Char::gI().clevel = 35;
    Char::gI().myskill->coolDown = 1000;
    Char::gI().myskill->maxFight = 3;
    return 0;
  });
  travel->enter(cave());

  say("ahd");
  EXPECT_EQ(slot1([](GameCanvasState&) { return Code::st().auto_->toString(); }),
            "Auto hang động 35");
  // The guide's menu: the cave of the bracket; then on the cave, attacks on its monsters.
  ASSERT_TRUE(frameUntil(
      [&](GameCanvasState& c) {
        return TileMap::st().mapID == kCave && !c.isLoading && countOf(c1, 60) >= 2;
      },
      0))
      << peer->dump();
  EXPECT_EQ(menuChoices(c1), std::vector<std::string>{"00 00 02 01"});
  // The attacks came after the cave's entry (its map file asked for).
  int entry = -1, attack = -1, k = 0;
  for (const RoadRequest& r : road.requests()) {
    if (r.conn != c1) continue;
    if (r.kind == "mapFile" && r.mapId == kCave && entry < 0) entry = k;
    if (r.command == 60 && attack < 0) attack = k;
    ++k;
  }
  EXPECT_GE(entry, 0) << peer->dump();
  EXPECT_LT(entry, attack) << peer->dump();

  // The server's review of an empty cave: the task hands back (to none), no attack follows.
  road.push(-28, peer::PeerWriter().i8(-83).i16(0).i16(0).i8(0).i16(0).take(), c1);
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return Code::st().auto_ == nullptr; }, 0))
      << peer->dump();
  const int attacks = countOf(c1, 60);
  for (int f = 0; f < 60; ++f) app->frame();
  EXPECT_EQ(countOf(c1, 60), attacks);
  // The review is closed by its soft key.
  EXPECT_TRUE(slot1([](GameCanvasState&) { return GameScr::st().isPaintAlert; }));
  slot1([](GameCanvasState&) {
    GameScr::gI().right->performAction();
    return 0;
  });

  // One party of the three, An leading.
  slot1([](GameCanvasState&) {
    Service::gI().createParty();
    Service::gI().addParty("Binh");
    Service::gI().addParty("Chi");
    return 0;
  });
  // Binh accepts its group leader by itself; Chi, of no group yet, by hand.
  watched = 3;
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().vParty.size() == 0; }));
  for (int f = 0; f < 10; ++f) app->frame();
  slot1([](GameCanvasState&) {
    Service::gI().addPartyAccept(1001);
    return 0;
  });
  for (int k : {1, 2, 3}) {
    watched = k;
    ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().vParty.size() == 3; }))
        << peer->dump();
  }
  // Chi's group leader becomes someone else (a party list now would make it leave).
  inHub(3, [](CodeState& c) {
    c.cNameLeader = "Dung";
    return 0;
  });
  show(1);
  ASSERT_TRUE(focusWindow());
  say("hd9x");
  EXPECT_EQ(ownBubble(), "Hang động 9x");
  // Binh follows its group leader: its own way toward map 157 through the guide.
  watched = 2;
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return !menuChoices(c2).empty(); }, 0))
      << peer->dump();
  EXPECT_EQ(menuChoices(c2).front(), "00 00 02 06");
  EXPECT_TRUE(slot1([](GameCanvasState&) {
    return dynamic_cast<Auto_HD_9x_Thuong*>(Code::st().auto_.get()) != nullptr;
  }));
  // Chi got the same line from a leader not its own: nothing.
  watched = 3;
  EXPECT_TRUE(slot1([](GameCanvasState&) {
    const auto& log = Code::st().hookLog;
    return std::find(log.begin(), log.end(), "handlePartyChat:An:hd9x") != log.end();
  })) << peer->dump();
  for (int f = 0; f < 30; ++f) app->frame();
  EXPECT_TRUE(menuChoices(c3).empty()) << peer->dump();
  EXPECT_EQ(slot1([](GameCanvasState&) { return Code::st().auto_ == nullptr; }), true);
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
