// The boss-waiting task's announcement parser and the boss finder's zone walk, on the manual
// clock.
#include <memory>
#include <string>
#include <vector>

#include "autoplay/AutoRunner.h"
#include "autoplay/EngineTestSupport.h"
#include "autoplay/tasks/Auto_Cho_Boss.h"
#include "autoplay/tasks/Auto_PK_Boss.h"
#include "autoplay/tasks/Auto_TimBoss.h"
#include "net/SendQueue.h"
#include "screen/GameScr.h"
#include "world/Npc.h"
#include "world/NpcTemplate.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

// Checks the announcement parser by table, then drives the waiting task and the zone finder with
// the test standing in for the server. Announcements go in through dispatch, and the task current
// in Code::st() shows their effect. The finder runs as its own runner: its zone requests gather in
// SendQueue, and answerZones changes the zone and its monsters, then signals the map change that
// lets the walk go on. Its answers are counted from the front of the queue, so the queue has to be
// empty before a finder starts.
const std::string kSaid = "Thần thú đã xuất hiện tại ";

TEST(BossWaitingParse, ThePlaceOfTheGroupNamesTheMap) {
  struct Row {
    int group;
    std::string text;
    // -1 when no place fits the group. The rows sit on the group borders: "Rừng Kappa" answers to
    // 45 but not to 39 or 50, and "Sinh Tử Kiều" to 110 and 120 but not to 109.
    int map;
  } rows[] = {
      {45, kSaid + "Rừng Kappa", 52},
      {40, kSaid + "Đảo Hebi khu 3", 34},
      {49, kSaid + "Thung lũng Taira", 16},
      {50, kSaid + "Rừng Kappa", -1},
      {55, kSaid + "Đỉnh Okama", 44},
      {60, kSaid + "Hang núi Kurai", 45},
      {79, kSaid + "Đền Harumoto", 54},
      {85, kSaid + "Rừng Kappa", -1},
      {85, kSaid + "Núi Ontake", -1},
      {39, kSaid + "Rừng Kappa", -1},
      {95, kSaid + "Đoạn Sơn", 141},
      {100, kSaid + "Đảo Quỷ", 142},
      {120, kSaid + "Đảo Quỷ", -1},
      {120, kSaid + "Sinh Tử Kiều", 143},
      {110, kSaid + "Sinh Tử Kiều", 143},
      {109, kSaid + "Sinh Tử Kiều", -1},
      // Two places of one group: the later row of the table wins, whatever the text's order.
      {45, kSaid + "Rừng Kappa và Đảo Hebi", 52},
      {45, kSaid + "Núi Anzen, Hang Meiro", 68},
      // Not an announcement, or the name at the very start.
      {45, "Rừng Kappa: " + kSaid, -1},
      {45, "Thần thú đã xuất hiện", -1},
      {45, "", -1},
      {45, kSaid, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.group) + " " + r.text);
    EXPECT_EQ(Auto_Cho_Boss::bossMap(r.group, r.text), r.map);
  }
}

class BossWaitingTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    standOnGround();
    selectSkill();
    // With no NPC left over, a test decides itself whether a zone NPC stands here.
    GameScr::st().vNpc.removeAllElements();
    TileMap::st().mapID = 52;
    TileMap::st().zoneID = 0;
  }
  void TearDown() override {
    // Dropped before the base teardown; a hunt also holds the waiting task through its own auto_.
    Code::st().auto_.reset();
    EngineTest::TearDown();
  }
  static std::vector<Sent> zoneRequests() {
    std::vector<Sent> out;
    for (const Sent& s : sent())
      if (s.command == 28) out.push_back(s);
    return out;
  }
  static void zoneNpcAt(int x, int y) {
    auto n = std::make_shared<Npc>();
    n->template_ = std::make_shared<NpcTemplate>();
    // Template 13 is the NPC the finder needs for changing zones; without it the walk ends with no
    // request.
    n->template_->npcTemplateId = 13;
    n->cx = x;
    n->cy = y;
    GameScr::st().vNpc.addElement(n);
  }
  // The zone's monsters: an ordinary one, and a boss in the boss zone.
  static void fillZone(int zone, int bossZone, int bossStatus) {
    auto& mobs = GameScr::st().vMob;
    // Rebuilt from nothing, so a boss of the zone just left can't end the walk in the next one.
    mobs.removeAllElements();
    mobs.addElement(mobAt(300, 240));
    if (zone == bossZone) {
      auto boss = mobAt(400, 240, 2, 3, true);
      boss->status = bossStatus;
      mobs.addElement(boss);
    }
  }
  // Stands for the server until the finder ends: each zone request is answered by the zone's
  // entry. The zones asked for, in order.
  std::vector<int> answerZones(int bossZone, int bossStatus = 5) {
    // Also the cursor into the queue: with two zones answered, req[2] is the next request to
    // serve.
    std::vector<int> asked;
    // Gives up the slot while waiting, so the finder's thread can run; the check below takes it
    // back for a short block.
    SlotUnlock unlock;
    const bool ended = eventually(
        [&] {
          {
            SlotScope scope;
            const std::vector<Sent> req = zoneRequests();
            if (req.size() > asked.size()) {
              const int z = static_cast<int8_t>(req[asked.size()].payload.at(0));
              asked.push_back(z);
              // Zone and monsters must be in place before the signal, because the woken finder
              // looks at them at once.
              TileMap::st().zoneID = z;
              fillZone(z, bossZone, bossStatus);
              TileMap::signalMapChange();
              return false;
            }
          }
          // Reached with the slot released and no request open, so the clock moves just when the
          // finder may be sitting out a pause.
          clock->advanceWaiting(50);
          return liveAutoRunners() == 0;
        },
        20'000);
    EXPECT_TRUE(ended);
    return asked;
  }
};

TEST_F(BossWaitingTest, AnAnnouncementOfTheGroupStartsAHuntChainedToTheWaitingTask) {
  auto waiting = std::make_shared<Auto_Cho_Boss>(45);
  Code::st().auto_ = waiting;
  EXPECT_EQ(waiting->toString(), "Chờ boss 45");
  dispatch(-25, kit::text(kSaid + "Đảo Quỷ"));
  // "Đảo Quỷ" is a place of group 100, not 45, so the waiting task stays current.
  EXPECT_EQ(Code::st().auto_, waiting);
  dispatch(-25, kit::text(kSaid + "Rừng Kappa"));
  auto hunt = std::dynamic_pointer_cast<Auto_PK_Boss>(Code::st().auto_);
  ASSERT_TRUE(hunt);
  EXPECT_EQ(hunt->mapID, 52);
  EXPECT_EQ(hunt->zoneID, -2);
  EXPECT_EQ(hunt->auto_, waiting);
  // Another task current: the notice is only shown.
  dispatch(-25, kit::text(kSaid + "Rừng Kappa"));
  // The text fits group 45 again, but the current task is now the hunt; the same pointer shows
  // that no second hunt replaced it.
  EXPECT_EQ(Code::st().auto_, hunt);
}

TEST_F(BossWaitingTest, TheFinderWalksUpFromZoneZeroToTheFirstLiveBoss) {
  struct Row {
    const char* what;
    int from, bossZone, bossStatus;
    bool npc;
    // Expected requests in order. From zone 5 with the boss in 2 they are 0, 1, 2; a walk starting
    // in zone 0 skips the request for 0.
    std::vector<int> asked;
  } rows[] = {
      {"boss here in zone 0", 0, 0, 5, true, {}},
      {"from zone 5: zone 0 first", 5, 2, 5, true, {0, 1, 2}},
      {"status 1 is alive", 0, 3, 1, true, {1, 2, 3}},
      {"status 0 is not: every zone", 0, 4, 0, true, {}},
      {"no zone NPC: the zone it stands in", 5, 5, 5, false, {}},
  };
  std::vector<int> all;
  // A boss of status 0 doesn't stop the walk, so from zone 0 it asks for 1 to 29, passing zone 4.
  for (int z = 1; z < 30; ++z) all.push_back(z);
  rows[3].asked = all;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    SendQueue::gI().clear();
    GameScr::st().vNpc.removeAllElements();
    if (r.npc) zoneNpcAt(200, 240);
    TileMap::st().zoneID = r.from;
    // The starting zone is filled before the start, since a boss already here must end the walk
    // without a request.
    fillZone(r.from, r.bossZone, r.bossStatus);
    ASSERT_TRUE(Auto_TimBoss::start());
    EXPECT_EQ(answerZones(r.bossZone, r.bossStatus), r.asked);
    EXPECT_EQ(TileMap::st().zoneID, r.asked.empty() ? r.from : r.asked.back());
    for (const Sent& s : zoneRequests()) EXPECT_EQ(s.payload.at(1), 0xFF);
  }
}

TEST_F(BossWaitingTest, ASecondFinderIsRefusedWhileOneWalks) {
  zoneNpcAt(500, 240);
  TileMap::st().zoneID = 7;
  // Zone 7 has no boss, so the first finder must ask for zone 0 and then stays alive, waiting for
  // an answer that is held back.
  fillZone(7, 1, 5);
  ASSERT_TRUE(Auto_TimBoss::start());
  {
    SlotUnlock unlock;
    ASSERT_TRUE(eventually(
        [] {
          SlotScope scope;
          return !zoneRequests().empty();
        },
        20'000));
  }
  // Teleported to the zone NPC, 300 px away.
  EXPECT_EQ(me().cx, 500);
  EXPECT_FALSE(Auto_TimBoss::start());
  // The request for zone 0 is still queued and gets served first; a second walk would have added
  // zones to this list.
  EXPECT_EQ(answerZones(1), (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace qel::test
