// The costume previews' own set counters and their rhythms.
#include <gtest/gtest.h>

#include <memory>

#include "world/CharPaintTestSupport.h"
#include "world/DataSkillEff.h"
#include "world/FrameEff.h"

namespace qel::test {
namespace {

class CharPreviewTest : public CharPaintTest {
 protected:
  // A costume of `frames` empty frames in the part cache under id.
  static std::shared_ptr<DataSkillEff> costume(int id, int frames, bool mount = false) {
    auto e = std::make_shared<DataSkillEff>(static_cast<int16_t>(id), mount);
    e->isLoadData = true;
    for (int i = 0; i < frames; ++i)
      e->Frame.addElement(std::make_shared<FrameEff>(MyVector<std::shared_ptr<PartFrame>>{},
                                                     MyVector<std::shared_ptr<PartFrame>>{}));
    Char::st().partEffectCache.put(std::to_string(id), e);
    return e;
  }
};

TEST_F(CharPreviewTest, EachPreviewKeepsItsOwnRhythm) {
  costume(1, 60);
  costume(2, 30);
  auto c = character(1, 0, 0, false);
  c->ID_Body = 1;
  c->ID_HAIR = 2;
  c->ID_PP = 1;
  c->ID_WEA_PONE = 1;
  c->ID_MAT_NA = 1;
  struct Row {
    int tick, body, hair, cape, weapon, mask;
  } rows[] = {{0, 1, 0, 1, 0, 1},  {1, 1, 0, 1, 0, 1},  {6, 0, 0, 1, 0, 0},
              {10, 0, 0, 0, 0, 0}, {12, 1, 0, 0, 0, 1}, {18, 0, 0, 0, 0, 0}};
  for (const auto& r : rows) {
    tick(r.tick);
    // The equipment window's order.
    c->paintWeaponUIBot(g, 100, 100, 0);
    const int weaponBottom = c->weaponPreviewSet;
    c->paintPPUIBot(g, 100, 100, 0);
    c->paintBodyUI(g, 100, 100, 0);
    c->paintHeadUI(g, 100, 100, 0);
    c->paintMatNaUI(g, 100, 100, 0);
    c->paintPPUITop(g, 100, 100, 0);
    c->paintWeaponUITop(g, 100, 100, 0);
    EXPECT_EQ(c->bodyPreviewSet, r.body) << r.tick;
    EXPECT_EQ(c->hairPreviewSet, r.hair) << r.tick;
    EXPECT_EQ(c->capePreviewSet, r.cape) << r.tick;
    // Two sets advanced twice on a sixth tick: the bottom layer showed the other set.
    EXPECT_EQ(c->weaponPreviewSet, r.weapon) << r.tick;
    EXPECT_EQ(weaponBottom, r.tick % 6 == 0 ? 1 : 0) << r.tick;
    EXPECT_EQ(c->maskPreviewSet, r.mask) << r.tick;
  }
  // The cape's bottom alone never moves; no costume moves nothing.
  c->capePreviewSet = 0;
  tick(20);
  c->paintPPUIBot(g, 100, 100, 0);
  EXPECT_EQ(c->capePreviewSet, 0);
  c->ID_LEG = -1;
  c->legPreviewSet = 5;
  c->paintLegUI(g, 100, 100, 0);
  EXPECT_EQ(c->legPreviewSet, 5);
  EXPECT_TRUE(shots().empty());
}

TEST_F(CharPreviewTest, TheMountPreviewCountsSetsByItsSequence) {
  auto e = costume(7, 60, true);
  auto c = character(1, 0, 0, false);
  c->ID_HORSE = 7;
  e->isLoadData = false;
  tick(0);
  c->paintHorseUI(g, 35, 55);
  EXPECT_EQ(c->horsePreviewSet, 0);
  e->isLoadData = true;
  // No frame sequence: one frame per set, 60 sets.
  for (int k = 1; k <= 3; ++k) {
    tick(10 * k);
    c->paintHorseUI(g, 35, 55);
    EXPECT_EQ(c->horsePreviewSet, k);
  }
  e->sequence = Bytes(30, 0);  // 30 per set: two sets
  c->horsePreviewSet = 0;
  tick(40);
  c->paintHorseUI(g, 35, 55);
  c->horseStandIndex = 9;  // outside the stand sequence: nothing
  tick(50);
  c->paintHorseUI(g, 35, 55);
  EXPECT_EQ(c->horsePreviewSet, 0);
}

}  // namespace
}  // namespace qel::test
