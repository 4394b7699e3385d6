// The escort task: the end of the quest, the companion's fetch and leash, the hostile test and
// the guard radius, the healing skill, the cool-down and the potions, on the manual clock
// against the requests sent.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "autoplay/EngineTestSupport.h"
#include "autoplay/LockGame.h"
#include "autoplay/tasks/Auto_DanTre.h"
#include "net/SendQueue.h"
#include "screen/GameScr.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Npc.h"
#include "world/Task.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

constexpr int kOther = 3001;

// Each test starts from a state in which nothing is due: full HP and MP, no enemy, the kid on the
// player's spot and the quest at index 1 of 3 steps. A request that then appears comes from what
// the test itself added.
class EscortTaskTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    skill = selectSkill(7, 10, 60, 40);
    skill->coolDown = 1000;
    TileMap::st().mapID = Auto_DanTre::kMap;
    TileMap::st().pxw = 3000;
    TileMap::st().pxh = 1000;
    me().cx = 1000;
    me().cy = 300;
    me().cHP = me().cMaxHP = 100;
    me().cMP = me().cMaxMP = 100;
    me().cTypePk = 0;
    me().killCharId = me().testCharId = -1;
    me().arrItemBag.assign(4, nullptr);
    questAt(1, 3);
    kid = std::make_shared<Char>();
    kid->charID = -me().charID;
    kid->cx = me().cx;
    kid->cy = me().cy;
    me().escortChar = kid;
    scr().vCharInMap.removeAllElements();
    scr().vMob.removeAllElements();
    scr().vNpc.removeAllElements();
    Char::st().isABuff = false;
    task = std::make_shared<Auto_DanTre>();
    Code::st().auto_ = task;
    // Cleared last, so that nothing queued by the setup above shows up in wire().
    SendQueue::gI().clear();
  }
  void questAt(int index, int steps, int questId = Auto_DanTre::kQuest) {
    me().ctaskId = questId;
    me().taskMaint =
        std::make_shared<Task>(questId, index, "Dẫn trẻ", "", std::vector<int16_t>(steps, 1),
                               std::vector<std::optional<std::string>>(steps), 0);
  }
  // The requests of the fight and the NPC (movement left out).
  static std::vector<Sent> wire() {
    // Commands outside this set are dropped from wire(), so an empty result means no request of
    // these kinds, not that nothing at all was sent.
    static const std::set<int> kept{4, 11, 29, 41, 60, 61, 73, 74};
    std::vector<Sent> out;
    for (const Sent& s : sent()) {
      if (kept.count(s.command)) out.push_back(s);
    }
    return out;
  }
  static Sent select(int id) { return {41, {0, static_cast<uint8_t>(id)}}; }
  // The id goes out as four bytes, highest first: 3001 becomes 0, 0, 11, 185, as 11 * 256 + 185 =
  // 3001.
  static Sent hitChar(int id) {
    return {61,
            {static_cast<uint8_t>(id >> 24), static_cast<uint8_t>(id >> 16),
             static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(id)}};
  }
  static Sent hitMob(int id) { return {60, {static_cast<uint8_t>(id)}}; }
  // Takes the facing at the moment the expected value is built, not when the task sends it, so the
  // player must not turn in between.
  static Sent buff() { return {74, {static_cast<uint8_t>(me().cdir)}}; }
  static Sent use(int index) { return {11, {static_cast<uint8_t>(index)}}; }

  // The offset counts from the kid's place at the time of the call, so move the kid first. Both
  // share one height, which makes the distance purely horizontal.
  std::shared_ptr<Char> other(int dx, int typePk = 0) {
    auto c = charAt(kid->cx + dx, kid->cy, typePk, kOther);
    scr().vCharInMap.addElement(c);
    return c;
  }
  void pass() {
    ASSERT_TRUE(onTaskThread([this] { task->update(); }));
  }
  // The slot is released until this returns, so that a thread needing it can run while the clock
  // moves.
  void later(int64_t ms) {
    SlotUnlock unlock;
    clock->advance(ms);
  }

  std::shared_ptr<Skill> skill;
  std::shared_ptr<Char> kid;
  // A test that replaces this must also put the new object in Code's auto_, or the running task
  // and the one updated here differ.
  std::shared_ptr<Auto_DanTre> task;
};

TEST_F(EscortTaskTest, TheQuestPastTheEscortStopsAutoPlayAndAMissingKidIsFetched) {
  struct Row {
    int quest, index, steps;
    // Index 1 of 3 goes on and index 2 stops. Another quest id stops even at index 0, and so does
    // a quest without steps, where no index is valid.
    bool stops;
  } rows[] = {{17, 2, 3, true}, {17, 1, 3, false}, {16, 0, 3, true}, {17, 0, 0, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.quest) + " step " + std::to_string(r.index));
    Code::st().auto_ = task;
    questAt(r.index, r.steps, r.quest);
    // The armed gate shows whether the stop also settles waits: a row that stops leaves an outcome
    // on the ticket, a row that goes on leaves it pending.
    const GateTicket ticket = LockGame::arm(Gate::buy);
    pass();
    EXPECT_EQ(Code::st().auto_, r.stops ? nullptr : task);
    EXPECT_EQ(LockGame::outcome(ticket).has_value(), r.stops);
    // The row that goes on leaves its gate armed, which must not reach the next row.
    LockGame::resetAllGates();
  }
  // No kid: NPC 17's menu, then 2,000 ms.
  Code::st().auto_ = task;
  // The last row left a quest without steps, which would stop the task before it looked for the
  // kid.
  questAt(1, 3);
  me().escortChar.reset();
  auto npc = std::make_shared<Npc>();
  npc->template_ = std::make_shared<NpcTemplate>();
  npc->template_->npcTemplateId = Auto_DanTre::kNpc;
  npc->cx = me().cx + 10;
  npc->cy = me().cy;
  scr().vNpc.addElement(npc);
  SendQueue::gI().clear();
  expectPauseOf(Auto_DanTre::kNpcPauseMs, [this] { task->update(); });
  EXPECT_EQ(wire(), (std::vector<Sent>{{29, {0, Auto_DanTre::kNpc, 0, 0}}}));
  // Elsewhere: the way to map 33.
  TileMap::st().mapID = 1;
  hooks().clear();
  pass();
  // Must be an ASSERT: front() on an empty list is undefined.
  ASSERT_FALSE(hooks().empty());
  EXPECT_TRUE(hooks().front().starts_with("moveToMap:33:")) << hooks().front();
}

TEST_F(EscortTaskTest, TheLeashTheGuardRadiusAndThePkTestsPickTheTarget) {
  struct Row {
    const char* what;
    int kidDx;     // the kid's distance from me
    // The target's place is 1000 + kidDx + targetDx, so the guard is measured from the kid even
    // when the player stands elsewhere.
    int targetDx;  // the other's distance from the kid
    int myPk, theirPk;
    int kill, test;  // my kill and duel opponents
    int status;
    bool attacked;
  } rows[] = {
      {"PK 3 at 199", 0, 199, 0, 3, -1, -1, 1, true},
      {"PK 3 at 200: outside the guard", 0, 200, 0, 3, -1, -1, 1, false},
      {"I am PK 3", 0, 50, 3, 0, -1, -1, 1, true},
      {"both PK 1", 0, 50, 1, 1, -1, -1, 1, true},
      {"PK 2 alone", 0, 50, 0, 2, -1, -1, 1, false},
      {"PK 2 as the duel opponent", 0, 50, 0, 2, -1, kOther, 1, true},
      {"PK 2 as the kill target", 0, 50, 0, 2, kOther, -1, 1, true},
      {"state 14 is skipped", 0, 50, 0, 3, -1, -1, 14, false},
      {"kid at 200: no leash", 200, 10, 0, 3, -1, -1, 1, true},
      {"kid at 201: leashed", 201, 10, 0, 3, -1, -1, 1, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    scr().vCharInMap.removeAllElements();
    // The row before may have moved the player by leash or chase, and the kid and the target are
    // placed from here.
    me().cx = 1000;
    me().charFocus.reset();
    kid->cx = me().cx + r.kidDx;
    me().cTypePk = static_cast<int8_t>(r.myPk);
    me().killCharId = r.kill;
    me().testCharId = r.test;
    auto c = other(r.targetDx, r.theirPk);
    c->statusMe = r.status;
    // Together with the 2,000 ms below, this rules out the cool-down as the reason for a missing
    // attack.
    skill->lastTimeUseThisSkill = 0;
    later(2000);
    // A task does not repeat its skill choice, so only a new one makes select(7) due again in each
    // attacking row.
    task = std::make_shared<Auto_DanTre>();
    Code::st().auto_ = task;
    SendQueue::gI().clear();
    pass();
    std::vector<Sent> want;
    if (r.attacked) want = {select(7), hitChar(kOther)};
    EXPECT_EQ(wire(), want);
    // The leash places me on the kid, an attack out of reach on the target.
    const bool leashed = r.kidDx >= 201;
    // With the kid at 200 the player stays at 1000 and the target at 1210 is 210 away. At 201 the
    // leash moves the player to 1201 first, which leaves a gap of 10.
    const bool chased = r.attacked && std::abs(c->cx - (leashed ? kid->cx : 1000)) > skill->dx;
    EXPECT_EQ(me().cx, chased ? c->cx : (leashed ? kid->cx : 1000));
    if (r.attacked) {
      EXPECT_EQ(Auto::st().charTargets.size(), 1);
    }
  }
}

TEST_F(EscortTaskTest, OneAttackPerCoolDownWithoutRepeatingTheSkillChoice) {
  auto mob = mobAt(me().cx + 20, me().cy);
  mob->mobId = 5;
  scr().vMob.addElement(mob);
  later(5000);
  pass();
  pass();  // within the cool-down: nothing
  EXPECT_EQ(wire(), (std::vector<Sent>{select(7), hitMob(5)}));
  EXPECT_TRUE(skill->paintCanNotUseSkill);
  later(999);
  pass();
  EXPECT_EQ(wire().size(), 2u);
  later(1);
  pass();
  // 999 ms after the first hit nothing is sent, at 1,000 the second goes out. It comes without a
  // new select, since the skill is still the chosen one.
  EXPECT_EQ(wire(), (std::vector<Sent>{select(7), hitMob(5), hitMob(5)}));
  // A monster at 200 from the kid is outside the guard.
  SendQueue::gI().clear();
  mob->x = kid->cx + 200;
  // The cool-down is over by now, so only the distance can hold the attack back.
  later(1000);
  pass();
  EXPECT_TRUE(wire().empty());
}

TEST_F(EscortTaskTest, TheHealingSkillAndThePotionsFollowTheEffectsAndTheGap) {
  auto item = [&](int type) {
    auto it = std::make_shared<Item>();
    it->template_ = std::make_shared<ItemTemplate>();
    it->template_->type = static_cast<int8_t>(type);
    return it;
  };
  // The bag index is what the request carries: use(1) is the HP potion and use(2) the MP potion.
  me().arrItemBag[1] = item(ItemTemplate::kHpPotion);
  me().arrItemBag[2] = item(ItemTemplate::kMpPotion);
  auto heal = std::make_shared<Skill>();
  auto healTemplate = std::make_shared<SkillTemplate>();
  healTemplate->id = Auto_DanTre::kHealSkill;
  healTemplate->type = 2;
  // The second row puts on an effect with this same icon, and the skill is then not cast although
  // HP is low.
  healTemplate->iconId = 90;
  heal->template_ = healTemplate;
  heal->coolDown = 1000;
  me().vSkillFight.removeAllElements();
  me().vSkillFight.addElement(heal);
  struct Row {
    const char* what;
    bool healSwitch;
    int hp, mp;
    int healIcon;         // an effect of this icon is on (0: none)
    // The limit lies between 2 and 1 seconds: with 2 left the potion is held back, with 1 left it
    // is drunk.
    int64_t healingLeft;  // seconds left of effect 21 (0: none)
    bool healPause;
    std::vector<Sent> want;
  } rows[] = {
      {"HP low, switch on: the healing skill", true, 10, 100, 0, 0, true, {buff(), use(1)}},
      {"its effect is on: the attack skill", true, 10, 100, 90, 0, false, {use(1)}},
      {"switch off", false, 10, 100, 0, 0, false, {use(1)}},
      {"effect 21 with 2 s left: no HP potion", false, 10, 100, 0, 2, false, {}},
      {"effect 21 with 1 s left: the HP potion", false, 10, 100, 0, 1, false, {use(1)}},
      {"MP low", false, 100, 10, 0, 0, false, {use(2)}},
      {"both low", false, 10, 10, 0, 0, false, {use(2), use(1)}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Longer than the healing skill's cool-down and the potions' gap, both 1,000 ms, so no row is
    // held back by the one before.
    later(5000);
    Char::st().isABuff = r.healSwitch;
    // HP or MP of 10 is below the threshold and 100 above it. With maxima of 100, points and
    // percent come to the same here.
    Char::st().aHpValue = Char::st().aMpValue = 20;
    me().cHP = r.hp;
    me().cMP = r.mp;
    me().vEff.removeAllElements();
    if (r.healIcon) ownEffect(1, r.healIcon, 60);
    if (r.healingLeft) ownEffect(Auto_DanTre::kHealEffect, 0, r.healingLeft);
    task = std::make_shared<Auto_DanTre>();
    Code::st().auto_ = task;
    SendQueue::gI().clear();
    if (r.healPause) {
      // A cast makes the pass wait on the manual clock, so it has to be stepped through; the other
      // rows run straight to their end.
      expectPauseOf(Auto_DanTre::kHealPauseMs, [this] { task->update(); });
    } else {
      pass();
    }
    EXPECT_EQ(wire(), r.want);
  }
  // Each potion kind at most once per 1,000 ms: the last row used both just now.
  SendQueue::gI().clear();
  pass();
  later(999);
  pass();
  EXPECT_TRUE(wire().empty());
  later(1);
  pass();
  // HP and MP are still 10, as a request alone refills nothing here. The MP potion goes before the
  // HP potion, as in the last row.
  EXPECT_EQ(wire(), (std::vector<Sent>{use(2), use(1)}));
}

}  // namespace
}  // namespace qel::test
