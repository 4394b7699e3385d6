// The own character's per-frame update drives combat: the automatic target choice on every
// second frame, the attack animation's strike and end, and the automatic potions.
#include <gtest/gtest.h>

#include <algorithm>

#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Mob.h"
#include "world/MoveTestSupport.h"
#include "world/Skill.h"
#include "world/SkillPaint.h"
#include "world/SkillTemplate.h"

namespace qel {
namespace {

// Steps the own character's update frame by frame on a small flat map and reads the outcome from
// its target, its skill pose and the messages it reports. The fixture builds one skill and links
// it with its template both ways. A test then places the character, sets up a monster or a bag,
// and runs the frames itself.
const std::vector<std::string> kFloor = {"..........", "..........", "##########"};

class CombatFrameTest : public test::MoveTest {
 protected:
  void SetUp() override {
    MoveTest::SetUp();
    test::drawMap(kFloor);
    TileMap::st().mapID = 2;
    test::setCanvasSize(240, 120);
    screen().cmx = 0;
    screen().cmy = 0;
    skillTemplate->type = 1;
    skillTemplate->id = 1;
    auto s = std::make_shared<Skill>();
    s->template_ = skillTemplate;
    s->dx = 60;
    s->dy = 40;
    s->maxFight = 1;
    skillTemplate->skills.push_back(s);
    skill = s;
  }
  static std::shared_ptr<Mob> monster(int x, int y) {
    auto m = std::make_shared<Mob>();
    m->x = x;
    m->y = y;
    m->status = 3;
    m->mobId = 9;
    screen().vMob.addElement(m);
    return m;
  }
  static int count(const std::vector<std::string>& v, const std::string& what) {
    return static_cast<int>(std::count(v.begin(), v.end(), what));
  }
  std::shared_ptr<SkillTemplate> skillTemplate = std::make_shared<SkillTemplate>();
  std::shared_ptr<Skill> skill;
};

TEST_F(CombatFrameTest, TheUpdateChoosesATargetOnEverySecondFrame) {
  Char& c = own(100, 48, 1);
  c.myskill = skill;
  // Starting from 0 makes the first frame tick 1. The target is chosen on ticks 1 and 3, and the
  // reset before tick 2 shows that the even tick leaves it empty.
  GameCanvas::st().gameTick = 0;
  auto m = monster(130, 48);
  frames(c);  // tick 1: a choosing frame
  EXPECT_EQ(c.mobFocus, m);
  c.mobFocus.reset();
  frames(c);  // tick 2
  EXPECT_FALSE(c.mobFocus);
  frames(c);
  EXPECT_EQ(c.mobFocus, m);
}

TEST_F(CombatFrameTest, AnAttackPoseStrikesOnceAndEnds) {
  Char& c = own(100, 48, 1);
  c.myskill = skill;
  auto m = monster(130, 48);
  c.mobFocus = m;
  auto sp = std::make_shared<SkillPaint>();
  sp->id = 1;
  sp->skillStand.resize(3);
  sp->skillfly.resize(3);
  c.castSkill(sp, 0);
  ASSERT_EQ(c.skillPaint, sp);
  // Drops what the cast itself reported, so the count below covers the frames alone.
  reports();
  std::vector<std::string> sent;
  // The painter advances the animation's frame after each update.
  for (int i = 0; i < 6 && c.skillPaint; ++i) {
    frames(c);
    for (auto& r : reports()) sent.push_back(r);
    // Nothing is painted here, so the test moves the pose on. The pose has three frames; the limit
    // of six rounds ends the loop even if the pose does not.
    ++c.indexSkill;
  }
  EXPECT_FALSE(c.skillPaint);
  EXPECT_EQ(count(sent, "60"), 1);
}

TEST_F(CombatFrameTest, TheUpdateUsesAnHpPotionBelowTheThreshold) {
  Char& c = own(100, 48, 1);
  Char::st().isAHP = true;
  Char::st().aHpValue = 50;
  auto potion = tmpl(30, 16);
  c.arrItemBag.assign(4, nullptr);
  CharModelTest::put(c.arrItemBag, 0, item(potion, 3));
  c.cHP = 10;
  clock->advance(5'001);
  // Emptied after the clock has moved, so the potion's message can come from the one frame below.
  reports();
  frames(c);
  const auto sent = reports();
  EXPECT_GE(count(sent, "11"), 1);
}

}  // namespace
}  // namespace qel
