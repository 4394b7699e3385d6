// The fast attack from the recorded spots and the next-zone step on the manual clock.
#include <string>
#include <vector>

#include "autoplay/EngineTestSupport.h"
#include "autoplay/tasks/Auto_TanSat.h"
#include "net/SendQueue.h"
#include "screen/GameScr.h"
#include "world/NClass.h"
#include "world/Party.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

// A bare point, used for recorded attack spots, monsters and bosses alike, so a row can be written
// as plain coordinate pairs.
struct Spot {
  int x, y;
};

class FixedSpotTest : public EngineTest {
 protected:
  // The base set-up runs first, since the steps after it use its clock and character. The lists
  // and switches behind st() are shared by the tests of the process, so those that steer the
  // attack are put back to a known state here. The skill's 60 and 40 are the rx and ry that the
  // reach rows count from.
  void SetUp() override {
    EngineTest::SetUp();
    mobTemplatesUpTo(10);
    standOnGround();
    selectSkill(7, 10, 60, 40);
    clock->advance(100'000);
    GameScr::st().vParty.removeAllElements();
    Auto::st().vMob.removeAllElements();
    Auto::st().vCharPK.removeAllElements();
    CodeState& code = Code::st();
    code.isADanhCK = false;
    code.zoneList.clear();
    code.currentZoneIndex = 0;
    Char::st().isAChuyenMapHetQuai = false;
    task = std::make_shared<Auto_TanSat>();
  }
  // Replaces the recorded spots. Coordinates sit in two parallel lists, so both must be cleared
  // and filled together to keep entry i of one matched with entry i of the other. The index names
  // the spot the next call tries first; -1 stands before the first spot and ends up at 0.
  static void spots(const std::vector<Spot>& list, int index) {
    CodeState& code = Code::st();
    code.slayPosX.removeAllElements();
    code.slayPosY.removeAllElements();
    for (Spot s : list) {
      code.slayPosX.addElement(s.x);
      code.slayPosY.addElement(s.y);
    }
    code.indexCVT = index;
  }
  // Monsters get consecutive ids from 5 in the order given, so the id in a request tells which
  // entry of the row was attacked: entry 0 is 5, entry 1 is 6.
  static std::vector<std::shared_ptr<Mob>> place(const std::vector<Spot>& where, int firstId = 5) {
    std::vector<std::shared_ptr<Mob>> made;
    for (Spot s : where) {
      auto m = mobAt(s.x, s.y);
      m->mobId = static_cast<int16_t>(firstId++);
      GameScr::st().vMob.addElement(m);
      made.push_back(m);
    }
    return made;
  }
  // A boss of level 1 (dangerous under flags 1) spawned at (x, y).
  static void bossAt(int x, int y) {
    auto b = mobAt(x, y, 2, 1, true);
    // Bosses go into the Auto list, not the GameScr list that place() fills, so a row's dangers
    // stay apart from its possible targets.
    Auto::st().vMob.addElement(b);
  }
  // The requests of the given command queued by one fast attack on a task thread.
  std::vector<std::string> run(int flags, bool leaderOrSolo, int command = 119) {
    // Emptied first so that requests of an earlier row are not counted for this call.
    SendQueue::gI().clear();
    EXPECT_TRUE(onTaskThread([&] { task->autoDanhCVT(flags, leaderOrSolo); }));
    return requests(command);
  }
  static std::vector<std::string> requests(int command) {
    std::vector<std::string> out;
    for (const Sent& s : sent()) {
      if (s.command != command) continue;
      std::string line;
      // Bytes are printed as signed decimals with a space after each, so id 5 becomes "5 " and a
      // byte 0xFF would become "-1 ". The expectations therefore carry the trailing space, and
      // comparing with the plain id works because the ids used here fit in one signed byte.
      for (uint8_t b : s.payload) line += std::to_string(static_cast<int8_t>(b)) + " ";
      out.push_back(line);
    }
    return out;
  }
  // Matches by prefix, so an entry that has more text after the hook's name is counted too.
  static std::vector<std::string> hooksOf(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& h : Code::st().hookLog)
      if (h.starts_with(prefix)) out.push_back(h);
    return out;
  }
  std::shared_ptr<Auto_TanSat> task;
};

// With the spot at (400, 240), rx 60 and ry 40, the box runs from x 330 to 470 and down to y 270,
// both ends included. Upwards it depends on the class: y 200 for class 2, y 160 for class 0.
// Distance is the larger of the two axis differences: (420, 240) is 20 away and (405, 255) is 15,
// so the second wins, although the sums of the differences would tie at 20.
TEST_F(FixedSpotTest, TheReachBoxAroundTheSpotAndTheNearestMonster) {
  struct Row {
    const char* what;
    int classId;  // -1: none
    std::vector<Spot> monsters;
    int attacked;  // index into monsters, -1: none
  } rows[] = {
      {"rx + 10 to the right is in", -1, {{470, 240}}, 0},
      {"rx + 11 to the right is out", -1, {{471, 240}}, -1},
      {"rx + 10 to the left is in", -1, {{330, 240}}, 0},
      {"30 below is in", -1, {{400, 270}}, 0},
      {"31 below is out", -1, {{400, 271}}, -1},
      {"class 2 reaches ry above", 2, {{400, 200}}, 0},
      {"class 2 not one more", 2, {{400, 199}}, -1},
      {"class 0 reaches ry + 40 above", 0, {{400, 160}}, 0},
      {"class 0 not one more", 0, {{400, 159}}, -1},
      {"12 and 12: the earlier", -1, {{412, 240}, {388, 240}}, 0},
      {"the larger axis decides", -1, {{420, 240}, {405, 255}}, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    GameScr::st().vMob.removeAllElements();
    if (r.classId >= 0) {
      auto c = std::make_shared<NClass>();
      c->classId = r.classId;
      me().nClass = c;
    } else {
      me().nClass.reset();
    }
    me().cx = 200;
    me().cy = 240;
    me().mobFocus.reset();
    // Zeroed so that 200 and 240 found there later must have been written by this call.
    task->lastCharX = task->lastCharY = 0;
    spots({{400, 240}}, -1);
    const auto made = place(r.monsters);
    const auto got = run(-1, true);
    // Without a target the character must stay where it stood: no request, no focus and no move to
    // the spot.
    if (r.attacked < 0) {
      EXPECT_TRUE(got.empty());
      EXPECT_EQ(me().mobFocus, nullptr);
      EXPECT_EQ(me().cx, 200);
      continue;
    }
    const auto& target = made[static_cast<size_t>(r.attacked)];
    EXPECT_EQ(got, std::vector<std::string>{std::to_string(target->mobId) + " "});
    EXPECT_EQ(me().mobFocus, target);
    // An attack moves the character onto the spot itself, not onto the monster, and keeps the
    // place it came from in lastCharX and lastCharY.
    EXPECT_EQ(me().cx, 400);
    EXPECT_EQ(task->lastCharX, 200);
    EXPECT_EQ(task->lastCharY, 240);
    EXPECT_EQ(Code::st().indexCVT, 0);
  }
  // The attack request is followed by 50 ms.
  spots({{400, 240}}, 0);
  // Relies on the monsters left from the last row, which are still in reach, so this call does
  // attack.
  expectPauseOf(50, [&] { task->autoDanhCVT(-1, true); });
}

// A boss exactly 200 px away still counts as near: 600 - 400 = 200 skips, while 620 - 410 = 210
// does not. In the first row the boss is 205 from the spot but 195 from the monster at 410, so the
// monster's own distance is what skips it. The next zone is called when the index wraps past the
// last spot: from 1 the order is 1, 2, 0, with one call before 0, and the search stops on coming
// back to 1.
TEST_F(FixedSpotTest, DangerSkipsTheSpotAndTheCycleEndsTheCall) {
  struct Row {
    const char* what;
    std::vector<Spot> spotList;
    int index;
    std::vector<Spot> monsters;
    std::vector<Spot> bosses;
    bool leaderOrSolo, nextZoneSwitch;
    int attacked;  // index into monsters, -1: none
    int indexAfter;
    int nextZones;
    // clang-format off
  } rows[] = {
      // The nearest monster (410) has the boss within 200 px; the safe one at 350 is not tried.
      {"the nearest by a boss skips the spot",              {{400, 240}},                          0, {{350, 240}, {410, 240}}, {{605, 240}}, true,  false, -1, 0, 0},
      {"a boss by the spot skips it",                       {{400, 240}},                          0, {{400, 240}},             {{600, 240}}, true,  false, -1, 0, 0},
      {"a safe nearest monster",                            {{400, 240}},                          0, {{350, 240}, {410, 240}}, {{620, 240}}, true,  false, 1,  0, 0},
      {"spot 2 unusable: spot 0 next, after the next zone", {{400, 240}, {800, 240}, {1200, 240}}, 2, {{400, 240}},             {},           true,  true,  0,  0, 1},
      {"no next zone for a member",                         {{400, 240}, {800, 240}, {1200, 240}}, 2, {{400, 240}},             {},           false, true,  0,  0, 0},
      {"later spots are tried in order",                    {{400, 240}, {800, 240}, {1200, 240}}, 0, {{1200, 240}},            {},           true,  true,  0,  2, 0},
      {"no usable spot: one cycle, then back",              {{400, 240}, {800, 240}, {1200, 240}}, 1, {},                       {},           true,  true,  -1, 1, 1},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    GameScr::st().vMob.removeAllElements();
    Auto::st().vMob.removeAllElements();
    // Cleared for each row, because the number of autoNextZone entries is compared exactly.
    Code::st().hookLog.clear();
    Char::st().isAChuyenMapHetQuai = r.nextZoneSwitch;
    me().cx = 200;
    me().mobFocus.reset();
    spots(r.spotList, r.index);
    const auto made = place(r.monsters);
    for (Spot b : r.bosses) bossAt(b.x, b.y);
    const auto got = run(1, r.leaderOrSolo);
    if (r.attacked < 0)
      EXPECT_TRUE(got.empty());
    else
      EXPECT_EQ(got, std::vector<std::string>{
                         std::to_string(made[static_cast<size_t>(r.attacked)]->mobId) + " "});
    EXPECT_EQ(Code::st().indexCVT, r.indexAfter);
    EXPECT_EQ(hooksOf("autoNextZone").size(), static_cast<size_t>(r.nextZones));
  }
}

// The index steps by one and wraps at the list's end: from 0 it goes to 1 and zone 7, from 2 back
// to 0 and zone 5. An empty list must return before any wrap is computed.
TEST_F(FixedSpotTest, TheNextZoneOfTheZoneList) {
  struct Row {
    const char* what;
    std::vector<int> zones;
    int index;
    bool leader;
    int zoneAfter, indexAfter;
    std::vector<std::string> partyChat;
  } rows[] = {
      {"5, 7, 9 from 0 as leader", {5, 7, 9}, 0, true, 7, 1, {"khu 7"}},
      {"the wrap, not the leader", {5, 7, 9}, 2, false, 5, 0, {}},
      {"an empty list changes nothing", {}, 0, true, 3, 0, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    CodeState& code = Code::st();
    code.isADanhCK = true;
    code.zoneList = r.zones;
    code.currentZoneIndex = r.index;
    // Zone 3 is in none of the lists, so a change of zone cannot go unnoticed.
    task->zoneID = 3;
    // Stays true in the row without chat too, which shows that the flag alone does not announce
    // the zone; the first party entry decides.
    task->isLeader = true;
    GameScr::st().vParty.removeAllElements();
    GameScr::st().vParty.addElement(std::make_shared<Party>(r.leader ? 1 : 9, 0, "First", false));
    SendQueue::gI().clear();
    ASSERT_TRUE(onTaskThread([&] { task->autoNextZone(); }));
    EXPECT_EQ(task->zoneID, r.zoneAfter);
    EXPECT_EQ(code.currentZoneIndex, r.indexAfter);
    std::vector<std::string> chat;
    // The chat text starts at the third payload byte. The size test keeps begin() + 2 within a
    // short payload.
    for (const Sent& s : sent())
      if (s.command == -20 && s.payload.size() >= 2)
        chat.emplace_back(s.payload.begin() + 2, s.payload.end());
    EXPECT_EQ(chat, r.partyChat);
    // Stricter than the chat check: with no zones, no request of any kind may be queued.
    if (r.zones.empty()) {
      EXPECT_TRUE(sent().empty());
    }
  }
}

}  // namespace
}  // namespace qel::test
