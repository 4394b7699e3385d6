// The remote buff and revive task on the manual clock: the status line, the revive order and
// spacing, the leader's buff and the way back.
#include <memory>
#include <string>
#include <vector>

#include "autoplay/EngineTestSupport.h"
#include "autoplay/tasks/Auto_Buff.h"
#include "net/SendQueue.h"
#include "platform/Clock.h"
#include "screen/GameScr.h"
#include "world/NClass.h"
#include "world/Party.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

// With both switches off the text is the same as for buff alone, so the line cannot tell an idle
// task from a buffing one.
TEST(RemoteBuffStatus, TheStatusLineFollowsTheSwitches) {
  struct Row {
    bool buff, revive;
    const char* line;
  } rows[] = {{true, true, "Buff HS Xa"},
              {true, false, "Buff Xa"},
              {false, true, "HSinh Xa"},
              {false, false, "Buff Xa"}};
  for (const Row& r : rows) {
    Auto_Buff task;
    task.buffSwitch = r.buff;
    task.reviveSwitch = r.revive;
    EXPECT_EQ(task.toString(), r.line);
  }
}

// Puts the player, the task and its kept place together in map 30, zone 2, so a pass can start on
// the party at once instead of travelling first.
class RemoteBuffTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    standOnGround();
    auto cls = std::make_shared<NClass>();
    cls->classId = 6;
    me().nClass = cls;
    me().cHP = me().cMaxHP = 100;
    me().statusMe = 1;
    me().vSkill.removeAllElements();
    revive = skillOf(50, 4);
    heal = skillOf(47, 2);
    shield = skillOf(48, 2);
    me().myskill = revive;
    // Moves the clock well past zero, so that a stamp of 0 reads as long ago for the 1,000 ms
    // cool-downs and the spacing of revives.
    clock->advance(100'000);
    // The periodic skill hit is not due.
    Code::st().lastAutoSkillTime = Clock::now();
    GameScr::st().vParty.removeAllElements();
    TileMap::st().mapID = 30;
    TileMap::st().zoneID = 2;
    // The health share the leader test probes from both sides: 49 of 100 gets the heal, 50 does
    // not.
    Char::st().aHpValue = 50;
    task = std::make_shared<Auto_Buff>();
    task->mapID = 30;
    task->zoneID = 2;
    task->isLeader = true;
  }
  std::shared_ptr<Skill> skillOf(int id, int type) {
    auto s = selectSkill(id, 0, 0, 0);
    Skill::templateOf(s)->type = static_cast<int8_t>(type);
    s->coolDown = 1000;
    me().vSkill.addElement(s);
    return s;
  }
  // Id 1 stands for the player: its row points at the shared own Char, and x and hp are ignored.
  // Any other id gets a new character whose hp is out of 100, so 0 means dead.
  std::shared_ptr<Char> member(int id, const std::string& name, int x, int hp) {
    auto row = std::make_shared<Party>(id, 0, name, false);
    if (id != 1) {
      row->c = charAt(x, 240, 0, id);
      row->c->cHP = hp;
      row->c->cMaxHP = 100;
    } else {
      row->c = Char::gIPtr();
    }
    GameScr::st().vParty.addElement(row);
    return row->c;
  }
  // The revives and buffs one pass sends: "revive <id>", "buff <skill>".
  std::vector<std::string> pass() {
    // Drops what earlier passes or the set-up queued, so the result holds this pass alone.
    SendQueue::gI().clear();
    EXPECT_TRUE(onTaskThread([&] { task->update(); }));
    std::vector<std::string> out;
    const std::vector<Sent> all = sent();
    for (size_t i = 0; i < all.size(); ++i) {
      const Sent& s = all[i];
      // Reads a single payload byte as the id, so members need small ids such as 7 and 8.
      if (s.command == -30) out.push_back("revive " + std::to_string(s.payload.at(4)));
      // A 41 counts as a buff only when a 74 follows it directly; the bound check keeps a trailing
      // 41 from reading past the end.
      if (s.command == 41 && i + 1 < all.size() && all[i + 1].command == 74)
        out.push_back("buff " + std::to_string(s.payload.at(1)));
    }
    return out;
  }
  std::shared_ptr<Auto_Buff> task;
  std::shared_ptr<Skill> revive, heal, shield;
};

TEST_F(RemoteBuffTest, DeadMembersAreRevivedInListOrder3001MsApartAndThePlaceIsKept) {
  task->reviveSwitch = true;
  // A party of one row never revives.
  member(1, "Me", 0, 0);
  EXPECT_TRUE(pass().empty());
  member(7, "Binh", 600, 0);
  member(8, "Chi", 900, 0);
  task->lastReviveTime = 0;
  EXPECT_EQ(pass(), (std::vector<std::string>{"revive 7"}));
  // The member lay at 600, so standing at 200 shows that the player came back after the revive.
  EXPECT_EQ(me().cx, 200);
  EXPECT_TRUE(revive->paintCanNotUseSkill);
  // Row 0 is the player and row 1 is Binh. Left dead, he would come before Chi in list order
  // again.
  GameScr::st().vParty.elementAt(1)->c->cHP = 100;
  // 3,001 ms after the last request, whatever the skill's own cool-down.
  clock->advance(task->lastReviveTime + 3'000 - Clock::now());
  // Exactly 3,000 ms is still too early; the next millisecond lets the revive out.
  EXPECT_TRUE(pass().empty());
  clock->advance(1);
  EXPECT_EQ(pass(), (std::vector<std::string>{"revive 8"}));
  EXPECT_EQ(me().cx, 200);
}

TEST_F(RemoteBuffTest, AMemberRevivedByAnotherMeanwhileIsLeftAlone) {
  task->reviveSwitch = true;
  member(1, "Me", 0, 0);
  auto binh = member(7, "Binh", 600, 0);
  SendQueue::gI().clear();
  startTaskThread([&] { task->update(); });
  // In the 500 ms look beside the member.
  EXPECT_EQ(me().cx, 600);
  // Changed while the task is paused in its wait, so the pass must look at the member again before
  // it sends the request.
  binh->cHP = 40;
  binh->statusMe = 1;
  ASSERT_TRUE(finishTaskThread());
  for (const Sent& s : sent()) EXPECT_NE(s.command, -30);
  EXPECT_EQ(me().cx, 200);
  // An abandoned attempt leaves the stamp alone, so it does not delay the next revive.
  EXPECT_EQ(task->lastReviveTime, 0);
}

TEST_F(RemoteBuffTest, TheLeaderIsBuffedAndHealedOnlyUnderTheMenuShare) {
  struct Row {
    const char* what;
    bool buffSwitch;
    int leaderHp;
    bool shieldReady;
    std::vector<std::string> sent;
  } rows[] = {
      {"at half: the shield", true, 50, true, {"buff 48"}},
      {"under half: the heal first", true, 49, true, {"buff 47"}},
      {"at half, shield cooling: nothing", true, 50, false, {}},
      {"switch off", false, 10, true, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    GameScr::st().vParty.removeAllElements();
    member(5, "An", 700, r.leaderHp);
    member(1, "Me", 0, 0);
    task->buffSwitch = r.buffSwitch;
    // The heal is ready in every row, so an empty result at 50 comes from the share and not from a
    // cool-down.
    heal->lastTimeUseThisSkill = 0;
    shield->lastTimeUseThisSkill = r.shieldReady ? 0 : Clock::now();
    EXPECT_EQ(pass(), r.sent);
    EXPECT_EQ(me().cx, 200);
  }
  // Both switches off: the task only keeps its place.
  task->buffSwitch = false;
  // One zone off the task's own, which makes the pass ask for the way back to map 30, zone 2.
  TileMap::st().zoneID = 3;
  hooks().clear();
  EXPECT_TRUE(pass().empty());
  EXPECT_EQ(hooks().back(), "moveToMap:30:2:-1:-1");
}

}  // namespace
}  // namespace qel::test
