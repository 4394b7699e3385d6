// The boss hunt on the manual clock: the zone search and its party lines, the boss choice and
// the end of the hunt, the attack requests, the loot filter and the potions.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/EngineTestSupport.h"
#include "autoplay/LockGame.h"
#include "autoplay/tasks/Auto_PK_Boss.h"
#include "autoplay/tasks/Auto_TuDanh.h"
#include "net/SendQueue.h"
#include "platform/Clock.h"
#include "screen/GameScr.h"
#include "world/Item.h"
#include "world/ItemMap.h"
#include "world/ItemTemplate.h"
#include "world/Npc.h"
#include "world/NpcTemplate.h"
#include "world/Party.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

// The casts narrow the arguments to the template's own field widths, so type and level must stay
// within -128 to 127. Fields not set here keep their defaults; a test that needs another one, such
// as isUpToUp, sets it on the result.
std::shared_ptr<ItemTemplate> itemTemplate(int id, int type, int level, std::string name = "",
                                           std::string description = "") {
  auto t = std::make_shared<ItemTemplate>();
  t->id = static_cast<int16_t>(id);
  t->type = static_cast<int8_t>(type);
  t->level = static_cast<int8_t>(level);
  t->name = std::move(name);
  t->description = std::move(description);
  return t;
}

// The rows sit on both sides of each limit. Type 26 is refused at level 5 and taken at level 6.
// For type 27, the event wording refuses an item when it opens the description, while "Một vật
// phẩm sự kiện" has it further in and passes. The same book name is refused at level 1 and taken
// at level 100.
TEST(BossHuntLoot, TheFilterGoesByItemType) {
  struct Row {
    int id, type, level;
    const char* name;
    const char* description;
    bool picked;
  } rows[] = {
      {1, 0, 69, "", "", false},
      {1, 15, 70, "", "", true},
      {1, 16, 99, "", "", false},
      {1, 17, 99, "", "", false},
      {1, 19, 99, "", "", false},
      {1, 23, 99, "", "", false},
      {1, 25, 99, "", "", false},
      {1, 26, 5, "", "", false},
      {1, 26, 6, "", "", true},
      {38, 27, 1, "", "", false},
      {2, 27, 1, "", "Vật phẩm sự kiện Tết", false},
      {2, 27, 1, "", "Vật phẩm Sự kiện", false},
      {2, 27, 1, "Sách võ công 1", "", false},
      {2, 27, 100, "Sách võ công 1", "", true},
      {2, 27, 1, "Ngọc", "Một vật phẩm sự kiện", true},
      {1, 18, 1, "", "", true},
      {1, 28, 1, "", "", true},
      {1, -1, 1, "", "", true},
      {1, 22, 1, "", "", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.type) + " " + r.name + r.description);
    EXPECT_EQ(
        Auto_PK_Boss::isWantedLoot(*itemTemplate(r.id, r.type, r.level, r.name, r.description)),
        r.picked);
  }
}

// Puts the character on map 52, zone 0, alive and with a hunt for that map as the running task.
// Most state lives in singletons, so SetUp writes all that the tests rely on, and a test changes
// just what its rows vary.
class BossHuntTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    mobTemplatesUpTo(10);
    standOnGround();
    skill = selectSkill(7, 10, 60, 40);
    // The attack rows name up to two bosses in one request, which is within this count.
    skill->maxFight = 3;
    skill->coolDown = 1000;
    // The oldest moment a test sets is 60,001 ms before now, so these 100,000 ms keep it after the
    // clock's start.
    clock->advance(100'000);
    GameScr::st().vNpc.removeAllElements();
    GameScr::st().vParty.removeAllElements();
    GameScr::st().vItemMap.removeAllElements();
    me().arrItemBag.assign(10, nullptr);
    me().cHP = me().cMaxHP = 400;
    me().cMP = me().cMaxMP = 400;
    me().statusMe = 1;
    Code::st().cNameLeader.reset();
    Code::st().isAPK = false;
    TileMap::st().mapID = 52;
    TileMap::st().zoneID = 0;
    // The hunt hands control back to this task when it ends, so the tests recognise the end by
    // Code::st().auto_ being equal to previous.
    previous = std::make_shared<Auto_TuDanh>();
    task = std::make_shared<Auto_PK_Boss>(52);
    task->auto_ = previous;
    Code::st().auto_ = task;
  }
  void TearDown() override {
    // Drops the singleton's hold on the task before the base fixture takes its own state down.
    Code::st().auto_.reset();
    EngineTest::TearDown();
  }
  // The order of the calls is the order in vMob, and the attack rows depend on it. The mob is
  // returned so that a test can focus it or change its status.
  std::shared_ptr<Mob> addBoss(int id, int x, int templateId = 2) {
    auto m = mobAt(x, 240, templateId, 3, true);
    m->mobId = static_cast<int16_t>(id);
    GameScr::st().vMob.addElement(m);
    return m;
  }
  // Copies the character's position at the moment of the call, so the character must already stand
  // in its place.
  static void zoneNpcHere() {
    auto n = std::make_shared<Npc>();
    n->template_ = std::make_shared<NpcTemplate>();
    n->template_->npcTemplateId = 13;
    n->cx = me().cx;
    n->cy = me().cy;
    GameScr::st().vNpc.addElement(n);
  }
  // One pass on a task thread; the requests it queued.
  std::vector<Sent> pass() {
    // Emptying the queue first makes the result hold this pass alone, without requests left from
    // an earlier one.
    SendQueue::gI().clear();
    EXPECT_TRUE(onTaskThread([&] { task->update(); }));
    return sent();
  }
  // Picks the requests of one command, in sending order. A -20 payload becomes text without its
  // first two bytes; any other becomes its bytes as unsigned decimals, so a byte of -1 shows as
  // 255, as in "29 255".
  static std::vector<std::string> show(const std::vector<Sent>& all, int command) {
    std::vector<std::string> out;
    for (const Sent& s : all) {
      if (s.command != command) continue;
      if (command == -20) {
        out.emplace_back(s.payload.begin() + 2, s.payload.end());
        continue;
      }
      std::string line;
      for (uint8_t b : s.payload) line += (line.empty() ? "" : " ") + std::to_string(b);
      out.push_back(line);
    }
    return out;
  }
  std::shared_ptr<Skill> skill;
  std::shared_ptr<Auto_PK_Boss> task;
  std::shared_ptr<Auto> previous;
};

// The full way down from zone 29 to 0 takes 30 passes and the second way down to 15 takes 15 more,
// 45 in all. Both rows end with "pke" and the previous task; a boss in the last zone adds its map
// and zone lines before that.
TEST_F(BossHuntTest, TheLeaderSearchesTheZonesDownAndGivesUpAtTheSecondStayInZone15) {
  struct Row {
    const char* what;
    bool bossAtSecond15;
    std::vector<std::string> lines;
  } rows[] = {
      {"no boss", false, {"pke"}},
      {"a boss in the last zone", true, {"pkm 52", "pkk 15", "pke"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The search position is kept in the task, so each row needs a new one to start again from
    // zone 29.
    task = std::make_shared<Auto_PK_Boss>(52);
    task->auto_ = previous;
    Code::st().auto_ = task;
    GameScr::st().vNpc.removeAllElements();
    zoneNpcHere();
    GameScr::st().vMob.removeAllElements();
    TileMap::st().zoneID = 0;
    std::vector<int> zones;
    std::vector<std::string> lines;
    for (int n = 0; n < 45 && Code::st().auto_ == task; ++n) {
      // The zone's entry comes within the search's pause: the boss shows in zone 15 at the
      // end.
      SendQueue::gI().clear();
      // The update runs on its own thread and stays unfinished while the test reads the zone
      // request and plays the server's part by changing zoneID. finishTaskThread then lets the
      // pass go on in the new zone.
      startTaskThread([&] { task->update(); });
      for (const std::string& z : show(sent(), 28)) {
        // The payload reads like "29 255"; the part before the space is the zone asked for.
        zones.push_back(std::stoi(z.substr(0, z.find(' '))));
        TileMap::st().zoneID = zones.back();
        // Passes count from 0, so 44 is the 45th and last one, the second stay in zone 15.
        if (r.bossAtSecond15 && n == 44) addBoss(9, 400);
      }
      ASSERT_TRUE(finishTaskThread());
      // The party lines are read once the pass is over, so those sent after the pause are
      // included.
      for (const std::string& l : show(sent(), -20)) lines.push_back(l);
    }
    std::vector<int> want;
    for (int z = 29; z >= 0; --z) want.push_back(z);
    for (int z = 29; z >= 15; --z) want.push_back(z);
    EXPECT_EQ(zones, want);
    EXPECT_EQ(Code::st().auto_, previous);
    EXPECT_EQ(lines, r.lines);
  }
}

TEST_F(BossHuntTest, AMemberOnTheMapWaitsForTheLeadersZone) {
  zoneNpcHere();
  // Any leader name other than the own one makes this character a member, which sends nothing and
  // leaves searchZone at 0.
  Code::st().cNameLeader = "An";
  EXPECT_TRUE(pass().empty());
  EXPECT_EQ(task->searchZone, 0);
  // Off the map it travels there, zone left alone.
  TileMap::st().mapID = 51;
  pass();
  EXPECT_EQ(Code::st().hookLog.back(), "moveToMap:52:-2:-1:-1");
  // Without a group the own character leads and searches.
  TileMap::st().mapID = 52;
  Code::st().cNameLeader.reset();
  EXPECT_EQ(show(pass(), 28), (std::vector<std::string>{"29 255"}));
}

TEST_F(BossHuntTest, TheFocusedBossIsKeptFor60000MsAndTheHuntEndsWithoutBoss) {
  // Equal to the current zone, so the hunt counts as being in the boss's zone and attacks instead
  // of searching.
  task->zoneID = 0;
  addBoss(5, 230);  // first in the list
  auto kept = addBoss(6, 250);
  struct Row {
    // The limit is inclusive: at 60,000 ms the focused boss 6 still leads the request, and at
    // 60,001 ms the list order returns with boss 5 first.
    int64_t idle;
    std::string attack;  // "" when nothing
  } rows[] = {{60'000, "6 5"}, {60'001, "5 6"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.idle);
    me().mobFocus = kept;
    // The first row's attack starts the 1,000 ms cooldown; without this reset the second row could
    // send nothing.
    skill->lastTimeUseThisSkill = 0;
    task->lastAttackTime = Clock::now() - r.idle;
    const std::vector<Sent> out = pass();
    EXPECT_EQ(show(out, 41), (std::vector<std::string>{"0 7"}));
    EXPECT_EQ(show(out, 60), (std::vector<std::string>{r.attack}));
  }
  // No boss left: the hunt goes on while the last attack is 10,000 ms old, or while loot lies
  // near, and ends after 60,001 ms in any case.
  GameScr::st().vMob.removeAllElements();
  // The local pointer keeps the mob alive after it leaves the list, so the focus has to be cleared
  // separately.
  me().mobFocus.reset();
  struct End {
    int64_t idle;
    bool loot, ends;
  } ends[] = {{10'000, false, false},
              {10'001, true, false},
              {60'000, true, false},
              {10'001, false, true},
              {60'001, true, true}};
  for (const End& e : ends) {
    SCOPED_TRACE(std::to_string(e.idle) + (e.loot ? " loot" : ""));
    // A row that ends the hunt has put the previous task here, so the next row installs the hunt
    // again.
    Code::st().auto_ = task;
    GameScr::st().vItemMap.removeAllElements();
    if (e.loot) {
      auto item = std::make_shared<ItemMap>(3, 1, 210, 240);
      // Type 18 passes the loot filter; a refused item would not hold the hunt open.
      item->template_ = itemTemplate(1, 18, 1);
      item->xEnd = 210;
      item->yEnd = 240;
      GameScr::st().vItemMap.addElement(item);
    }
    task->lastAttackTime = Clock::now() - e.idle;
    pass();
    EXPECT_EQ(Code::st().auto_ == previous, e.ends);
  }
}

// The focus is kept only while it lives: a dying or gone one gives way to the live boss beside
// it in the same pass, and alone it ends the hunt as no boss does.
TEST_F(BossHuntTest, AFocusedBossIsKeptOnlyWhileItLives) {
  task->zoneID = 0;
  // A focus with status 1 or 0 is left out of the attack altogether. With status 2 and no hit
  // points it only loses its lead, so the request is "5 6" instead of "6 5". The last row is idle
  // for 10,001 ms, just past the limit that ends a hunt without a boss.
  struct Row {
    const char* what;
    int status, hp;
    bool beside;         // the live boss 5 is on the map too
    int64_t idle;        // since the last attack
    std::string attack;  // the attack sent, "" when none
    bool ends;
  } rows[] = {
      {"alive", 5, 100, true, 1000, "6 5", false},
      {"dying", 1, 0, true, 1000, "5", false},
      {"no hit points, standing", 2, 0, true, 1000, "5 6", false},
      {"gone", 0, 100, true, 1000, "5", false},
      {"dying and alone", 1, 0, false, 10'001, "", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Code::st().auto_ = task;
    GameScr::st().vMob.removeAllElements();
    // Boss 5 goes in first, so a request starting with 6 can come only from the focus being kept.
    if (r.beside) addBoss(5, 230);
    auto focus = addBoss(6, 250);
    focus->status = r.status;
    focus->hp = r.hp;
    me().mobFocus = focus;
    skill->lastTimeUseThisSkill = 0;
    task->lastAttackTime = Clock::now() - r.idle;
    const std::vector<Sent> out = pass();
    // No request gives an empty list, which differs from a list holding one empty string.
    EXPECT_EQ(show(out, 60),
              r.attack.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.attack});
    EXPECT_EQ(Code::st().auto_ == previous, r.ends);
  }
}

TEST_F(BossHuntTest, DeadInTheBossZoneItWaitsOnlyAsTheFirstPresentMember) {
  struct Member {
    const char* name;
    bool present, alive;
  };
  // With everybody dead, the first row that has a character decides: the own one waits, another's
  // makes this character rise. Binh's absent row is skipped, so Chi counts as first. If nobody is
  // present at all, it waits too.
  struct Row {
    const char* what;
    bool reMap, inZone;
    std::vector<Member> party;
    bool rises;
  } rows[] = {
      {"return to the map off", false, false, {}, false},
      {"away from the boss zone", true, false, {}, true},
      {"a member alive", true, true, {{"Me", true, false}, {"Binh", true, true}}, true},
      {"all dead, the own row first",
       true,
       true,
       {{"Me", true, false}, {"Binh", true, false}},
       false},
      {"all dead, another row first",
       true,
       true,
       {{"Binh", false, false}, {"Chi", true, false}, {"Me", true, false}},
       true},
      {"nobody present", true, true, {{"Binh", false, false}}, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Char::st().isAReMap = r.reMap;
    me().cHP = 0;
    // The map's zone is 0, so 3 places the character away from the boss.
    task->zoneID = r.inZone ? 0 : 3;
    auto& party = GameScr::st().vParty;
    party.removeAllElements();
    int id = 10;
    for (const Member& m : r.party) {
      auto row = std::make_shared<Party>(id, 0, m.name, false);
      // The own row points to the real character, whose hit points are already 0, so its alive
      // flag is not read. An absent member's row gets no character.
      if (m.present && std::string(m.name) == "Me") {
        row->c = Char::gIPtr();
      } else if (m.present) {
        row->c = charAt(300, 240, 0, id);
        row->c->cHP = m.alive ? 10 : 0;
      }
      party.addElement(row);
      ++id;
    }
    // Clears the log so that a rise recorded in an earlier row cannot count for this one.
    hooks().clear();
    pass();
    EXPECT_EQ(std::find(hooks().begin(), hooks().end(), "handleHoiSinh:1") != hooks().end(),
              r.rises);
  }
  // The flag belongs to a singleton and would otherwise carry the last row's value into later
  // tests.
  Char::st().isAReMap = true;
}

TEST_F(BossHuntTest, ACoolingSkillSendsNoAttack) {
  task->zoneID = 0;
  addBoss(5, 230);
  EXPECT_EQ(show(pass(), 60).size(), 1u);
  // One millisecond short of the 1,000 ms cooldown; the single one added further down completes
  // it.
  clock->advance(999);
  const std::vector<Sent> cooling = pass();
  EXPECT_TRUE(show(cooling, 41).empty());
  EXPECT_TRUE(show(cooling, 60).empty());
  // Waiting for the skill still renews the attack time, so a cooldown beside a live boss does not
  // count as idleness.
  EXPECT_EQ(task->lastAttackTime, Clock::now());
  clock->advance(1);
  EXPECT_EQ(show(pass(), 60), (std::vector<std::string>{"5"}));
}

// With 3 free slots an item in reach is taken; with 2 it must be stackable and already have its
// kind in the bag.
TEST_F(BossHuntTest, LootIsPickedByTheFilterTheReachAndTheBagRoom) {
  struct Row {
    const char* what;
    int distance, freeSlots;
    bool stackable, inBag, picked;
  } rows[] = {
      {"100 px, room", 100, 3, false, false, true},
      {"110 px", 110, 3, false, false, false},
      {"2 free: not stackable", 100, 2, false, false, false},
      {"2 free: stackable, not in the bag", 100, 2, true, false, false},
      {"2 free: stacks onto the bag's", 100, 2, true, true, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Slot 0 is filled below, so the extra slot leaves exactly freeSlots empty.
    me().arrItemBag.assign(static_cast<size_t>(r.freeSlots) + 1, nullptr);
    auto kept = std::make_shared<Item>();
    // Template 77 is the one lying on the ground, so 78 stands for a bag without that item.
    kept->template_ = itemTemplate(r.inBag ? 77 : 78, 18, 1);
    me().arrItemBag[0] = kept;
    GameScr::st().vItemMap.removeAllElements();
    auto item = std::make_shared<ItemMap>(300, 77, 0, 0);
    item->template_ = itemTemplate(77, 18, 1);
    item->template_->isUpToUp = r.stackable;
    // The item is created at 0, 0 and only its end position is moved, which is what the reach is
    // measured to.
    item->xEnd = me().cx + r.distance;
    item->yEnd = me().cy;
    GameScr::st().vItemMap.addElement(item);
    EXPECT_EQ(task->canPickUpItemInRange(), r.picked);
    SendQueue::gI().clear();
    EXPECT_TRUE(onTaskThread([&] { task->pickUpLoot(); }));
    // Item id 300 travels as two bytes, high one first: 1 * 256 + 44.
    EXPECT_EQ(show(sent(), -14),
              r.picked ? std::vector<std::string>{"1 44"} : std::vector<std::string>{});
  }
}

TEST_F(BossHuntTest, PotionsFollowTheMenuPercentages) {
  struct Row {
    int mp, hp;
    std::vector<std::string> used;  // bag indexes
  } rows[] = {
      {100, 400, {"1"}},
      {120, 400, {}},
      {400, 119, {"0"}},
      {400, 120, {}},
  };
  // 30 % of the 400 maximum is 120. A value of 120 drinks nothing and 119 does, so the comparison
  // is strict.
  Char::st().aMpValue = 30;
  Char::st().aHpValue = 30;
  me().clevel = 50;
  auto hp = std::make_shared<Item>();
  hp->template_ = itemTemplate(10, 16, 1);
  auto mp = std::make_shared<Item>();
  mp->template_ = itemTemplate(11, 17, 1);
  // These positions are the numbers expected in the rows: 0 for the hit point potion, 1 for the
  // other.
  me().arrItemBag[0] = hp;
  me().arrItemBag[1] = mp;
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.mp) + " " + std::to_string(r.hp));
    me().cMP = r.mp;
    me().cHP = r.hp;
    SendQueue::gI().clear();
    drinkPotions(me());
    EXPECT_EQ(show(sent(), 11), r.used);
  }
}

}  // namespace
}  // namespace qel::test
