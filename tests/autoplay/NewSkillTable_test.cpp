// A new skill table while auto-play runs: every login reads the skill blob again into new skill
// objects, and the skills the slot keeps from the table before (the task's attack skill, the
// selected, remembered and disguise skills, the skill bar, the fast attack's cool-downs) become
// the new table's skills of the same template and level, so that a running task fights on.
#include <memory>
#include <string>
#include <vector>

#include "autoplay/CodePhu.h"
#include "autoplay/EngineTestSupport.h"
#include "autoplay/VelkScr.h"
#include "autoplay/tasks/Auto_TuDanh.h"
#include "net/SendQueue.h"
#include "peer/Blobs.h"
#include "peer/DataRoad.h"
#include "peer/WorldKit.h"
#include "support/Worker.h"
#include "world/NClass.h"
#include "world/Skills.h"

namespace qel::test {
namespace {

using peer::PeerSkillLevel;
using peer::PeerSkillTemplate;
using peer::SkillBlob;

PeerSkillLevel level(int skillId, int point, int coolDown) {
  PeerSkillLevel l;
  l.skillId = skillId;
  l.point = point;
  l.coolDown = coolDown;
  l.dx = 60;
  l.dy = 40;
  l.maxFight = 3;
  return l;
}

// Class 1 holds the attack skill 7 at points 1 and 2 (skill ids 70 and 71) and, unless left
// out, the disguise skill 9 (skill id 90); the cool-downs tell the blobs apart.
SkillBlob blob(int coolDown, bool withDisguise = true) {
  SkillBlob b;
  PeerSkillTemplate attack{7, "Chém", 5, 1, 700, "", {}, {}};
  attack.levels = {level(70, 1, coolDown), level(71, 2, coolDown)};
  PeerSkillTemplate disguise{9, "Hoá trang", 0, 2, 900, "", {level(90, 1, coolDown)}, {}};
  b.classes = {{"Chưa vào lớp", {}, {}}, {"Kiếm", {attack}, {}}};
  if (withDisguise) b.classes[1].templates.push_back(disguise);
  return b;
}

class NewSkillTableTest : public EngineTest {
 protected:
  void TearDown() override {
    endWorker(slot);
    EngineTest::TearDown();
  }
  // The blob as the server's answer to the skill request, which every login sends.
  void skillData(const SkillBlob& b) { dispatch(-28, peer::blobPayload(-120, b.build())); }
  // The own character's information that follows on entering the game: class 1, skill 71.
  void ownInfo() {
    peer::kit::PeerOwnChar own;
    own.classId = 1;
    own.skills = {71};
    own.maxHp = own.hp = 100;
    dispatch(-30, peer::kit::ownChar(own));
  }
  static std::shared_ptr<Skill> skill(int id) { return Skills::get(static_cast<int16_t>(id)); }
  static int templateId(const std::shared_ptr<Skill>& s) {
    const std::shared_ptr<SkillTemplate> t = Skill::templateOf(s);
    return t ? t->id : -1;
  }
  // The own character of class 1 has learnt skill 71 and selected it.
  static void learnt() {
    Char& c = me();
    c.nClass = GameScr::st().nClasss.at(1);
    c.vSkill.removeAllElements();
    c.vSkillFight.removeAllElements();
    c.vSkill.addElement(skill(71));
    c.vSkillFight.addElement(skill(71));
    c.myskill = skill(71);
  }
  // The first blob read, the own character on the ground with skill 71 and monster 5 in its
  // reach, alive, the clock well past any cool-down; the task fighting in place is current.
  void readyToFight() {
    skillData(blob(1000));
    mobTemplatesUpTo(10);
    standOnGround();
    learnt();
    auto target = mobAt(230, 240);
    target->mobId = 5;
    GameScr::st().vMob.addElement(target);
    me().cHP = me().cMaxHP = 100;
    me().statusMe = 1;
    clock->advance(100'000);
    task = std::make_shared<Auto_TuDanh>();
    Code::startTask(task);
  }
  void startWorker() {
    Code::st().instance->startWorker();
    ASSERT_TRUE(awaitWorkerAsleep(slot));
  }
  // The queued requests of the commands given by their prefixes ("60:"), in order.
  static std::vector<std::string> only(const std::vector<std::string>& prefixes) {
    std::vector<std::string> out;
    for (const std::string& line : requestLines())
      for (const std::string& p : prefixes)
        if (line.starts_with(p)) out.push_back(line);
    return out;
  }
  // Worker passes until a request of the command is queued (at most n passes).
  bool passesUntilSent(int command, int n = 100) {
    for (int i = 0; i < n; ++i) {
      for (const Sent& s : sent())
        if (s.command == command) return true;
      if (!runWorkerPasses(slot, clock.clock(), 1)) return false;
    }
    return false;
  }

  std::shared_ptr<Auto_TuDanh> task;
};

TEST_F(NewSkillTableTest, ARunningTaskAttacksWithItsSkillOfTheNewTable) {
  readyToFight();
  ASSERT_EQ(Auto::st().skill.get(), skill(71).get());
  SendQueue::gI().clear();
  startWorker();  // its first pass may attack at once
  ASSERT_TRUE(passesUntilSent(60));

  // A login: the skill data again (new skill objects under the same ids), the own character.
  const std::shared_ptr<Skill> before = skill(71);
  skillData(blob(800));
  ASSERT_NE(skill(71).get(), before.get());
  ownInfo();
  clock->advance(1000);
  SendQueue::gI().clear();
  LogCapture log;
  ASSERT_TRUE(passesUntilSent(60)) << log.err();
  EXPECT_EQ(only({"41:", "60:"}), (std::vector<std::string>{"41: 0 7", "60: 5"}));
  EXPECT_EQ(Auto::st().skill.get(), skill(71).get());
  EXPECT_EQ(Auto::st().skill->coolDown, 800);
  EXPECT_EQ(templateId(Auto::st().skill), 7);
  EXPECT_EQ(me().myskill.get(), skill(71).get());
  EXPECT_EQ(Code::st().auto_.get(), task.get());
  EXPECT_EQ(log.err(), "");
}

TEST_F(NewSkillTableTest, EveryKeptSkillBecomesTheNewOneOfItsTemplateAndLevelOrNone) {
  skillData(blob(1000));
  learnt();
  Char& c = me();
  c.vSkill.addElement(skill(90));
  c.lastNormalSkill = skill(70);
  c.skillCaiTrang = skill(90);
  GameScrState& scr = GameScr::st();
  scr.onScreenSkill = {skill(71), nullptr, nullptr, nullptr, nullptr, skill(90)};
  scr.keySkill = {nullptr, skill(70), nullptr};
  Auto::st().skill = skill(71);
  Auto::st().skillTemplateId = 7;
  // The fast attack rescales the bar's skills 70 and 71 (template 7) and keeps what they were.
  ASSERT_TRUE(VelkScr::actionPerform(122));
  ASSERT_TRUE(CodePhu::st().isDanhNhanh);
  ASSERT_EQ(skill(70)->coolDown, 100);

  // A newer blob without the disguise skill 9.
  skillData(blob(2000, false));
  const std::shared_ptr<Skill> first = skill(70), second = skill(71);
  ASSERT_EQ(templateId(first), 7);
  ASSERT_EQ(templateId(second), 7);
  EXPECT_EQ(templateId(skill(90)), -1);  // left in the table, its template gone
  struct Row {
    const char* what;
    const Skill *kept, *expected;
  } rows[] = {
      {"the task's attack skill", Auto::st().skill.get(), second.get()},
      {"the selected skill", c.myskill.get(), second.get()},
      {"the remembered normal skill", c.lastNormalSkill.get(), first.get()},
      {"the disguise skill", c.skillCaiTrang.get(), nullptr},
      {"the bar's first cell", scr.onScreenSkill[0].get(), second.get()},
      {"the bar's disguise cell", scr.onScreenSkill[5].get(), nullptr},
      {"the second key", scr.keySkill[1].get(), first.get()},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(r.kept, r.expected);
  }
  EXPECT_EQ(Auto::st().skillTemplateId, 7);
  for (const auto* list : {&c.vSkill, &c.vSkillFight}) {
    ASSERT_EQ(list->size(), 1);  // the disguise skill left the learnt list
    EXPECT_EQ(list->elementAt(0).get(), second.get());
  }
  EXPECT_EQ(c.nClass.get(), scr.nClasss.at(1).get());
  // The fast attack is still on for the new skills, and gives them back their own cool-downs.
  EXPECT_EQ(first->coolDown, 200);
  EXPECT_EQ(second->coolDown, 200);
  ASSERT_TRUE(VelkScr::actionPerform(122));
  EXPECT_FALSE(CodePhu::st().isDanhNhanh);
  EXPECT_EQ(first->coolDown, 2000);
  EXPECT_EQ(second->coolDown, 2000);
}

TEST_F(NewSkillTableTest, ABlobFailingPartwayHandsTheKeptSkillsOverAndTheTaskFightsOnAfter) {
  readyToFight();
  me().skillCaiTrang = skill(90);
  SendQueue::gI().clear();
  startWorker();
  ASSERT_TRUE(passesUntilSent(60));

  // The attack template read whole, the disguise template's level count bad: the blob fails
  // (without a line: the family ends a failing case quietly) with the class table half made.
  SkillBlob bad = blob(800);
  bad.classes[1].templates[1].levelCount = 255;
  const std::shared_ptr<Skill> before = skill(71);
  LogCapture log;
  skillData(bad);
  ASSERT_EQ(GameScr::st().vcSkill, -1);
  ASSERT_NE(skill(71).get(), before.get());
  ASSERT_EQ(templateId(skill(71)), 7);
  ASSERT_TRUE(GameScr::st().nClasss.at(1)->skillTemplates.at(1)->skills.empty());
  const Char& c = me();
  struct Row {
    const char* what;
    const Skill *kept, *expected;
  } rows[] = {
      {"the task's attack skill", Auto::st().skill.get(), skill(71).get()},
      {"the selected skill", c.myskill.get(), skill(71).get()},
      {"the learnt skill", c.vSkill.elementAt(0).get(), skill(71).get()},
      {"the disguise skill, its levels not read", c.skillCaiTrang.get(), nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(r.kept, r.expected);
  }
  EXPECT_EQ(c.nClass.get(), GameScr::st().nClasss.at(1).get());
  ASSERT_TRUE(runWorkerPasses(slot, clock.clock(), 20));

  // The whole blob at the next login: the task attacks with its skill of that table.
  skillData(blob(600));
  ownInfo();
  clock->advance(1000);
  SendQueue::gI().clear();
  ASSERT_TRUE(passesUntilSent(60)) << log.err();
  EXPECT_EQ(only({"41:", "60:"}), (std::vector<std::string>{"41: 0 7", "60: 5"}));
  EXPECT_EQ(Auto::st().skill.get(), skill(71).get());
  EXPECT_EQ(Auto::st().skill->coolDown, 600);
  EXPECT_FALSE(log.errHas("without template")) << log.err();
}

TEST_F(NewSkillTableTest, ATaskWhoseSkillTheNewTableLacksSelectsNothingAndSendsNothing) {
  readyToFight();
  SkillBlob other;
  other.classes = {{"Chưa vào lớp", {}, {}}, {"Kiếm", {}, {}}};
  skillData(other);
  EXPECT_EQ(Auto::st().skill.get(), nullptr);
  EXPECT_EQ(me().myskill.get(), nullptr);
  SendQueue::gI().clear();
  LogCapture log;
  startWorker();
  ASSERT_TRUE(runWorkerPasses(slot, clock.clock(), 20));
  EXPECT_TRUE(only({"41:", "60:"}).empty());
  EXPECT_EQ(me().myskill.get(), nullptr);
  EXPECT_EQ(log.err(), "");
}

}  // namespace
}  // namespace qel::test
