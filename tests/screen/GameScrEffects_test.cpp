// The in-game screen's effect tables from their records, and its frame as far as the effects go:
// the update's passes and caches, the paint's layers.
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "render/Image.h"
#include "ui/ChatPopup.h"
#include "world/AnimationPetAttack.h"
#include "world/Arrowpaint.h"
#include "world/DataSkillEff.h"
#include "world/EffectAuto.h"
#include "world/EffectTestSupport.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/ServerEffect.h"
#include "world/TileMap.h"

namespace qel {
namespace {

class EffectTablesTest : public test::WorldTest {
 protected:
  static Bytes effects(int count, const std::vector<std::vector<int>>& entries) {
    ByteWriter w;
    w.writeShort(count);
    for (const auto& e : entries) {  // id, then image, dx, dy per frame
      w.writeShort(e[0]);
      w.writeByte(static_cast<int>((e.size() - 1) / 3));
      for (size_t k = 1; k + 2 < e.size(); k += 3) {
        w.writeShort(e[k]);
        w.writeByte(e[k + 1]);
        w.writeByte(e[k + 2]);
      }
    }
    return w.take();
  }
};

TEST_F(EffectTablesTest, EffectRecordFillsTheTableByPosition) {
  RMS::saveRMS("xq_effect", effects(2, {{120, 900, -3, 4, 901, 5, -6}, {7}}));
  GameScr::readEfect();
  auto& efs = GameScr::st().efs;
  ASSERT_EQ(efs.size(), 2u);
  EXPECT_EQ(efs[0]->idEf, 120);
  ASSERT_EQ(efs[0]->arrEfInfo.size(), 2u);
  EXPECT_EQ(efs[0]->arrEfInfo[1]->idImg, 901);
  EXPECT_EQ(efs[0]->arrEfInfo[0]->dx, -3);
  EXPECT_EQ(efs[0]->arrEfInfo[1]->dy, -6);
  EXPECT_TRUE(efs[1]->arrEfInfo.empty());
  // A record ending inside its third entry keeps the two before it and the third as read.
  Bytes cut = effects(4, {{1}, {2}, {3, 5, 5, 5}});
  cut.resize(cut.size() - 2);
  RMS::saveRMS("xq_effect", cut);
  {
    LogCapture log;
    GameScr::readEfect();
    EXPECT_FALSE(log.err().empty());
  }
  ASSERT_EQ(efs.size(), 4u);
  EXPECT_EQ(efs[2]->idEf, 3);
  EXPECT_FALSE(efs[3]);
  // A negative count or a missing record leaves the table; none raises.
  for (bool missing : {false, true}) {
    if (missing)
      RMS::saveRMS("xq_effect", Bytes{});
    else
      RMS::saveRMS("xq_effect", effects(-1, {}));
    LogCapture log;
    EXPECT_NO_THROW(GameScr::readEfect());
    EXPECT_EQ(efs.size(), 4u);
  }
  RMS::saveRMS("xq_effect", effects(0, {}));
  GameScr::readEfect();
  EXPECT_TRUE(efs.empty());
}

TEST_F(EffectTablesTest, ArrowRecordKeepsNoIds) {
  ByteWriter w;
  w.writeShort(1);
  for (int v : {7, 800, 801, 802}) w.writeShort(v);
  RMS::saveRMS("xq_arrow", w.bytes());
  GameScr::readArrow();
  auto& arrows = GameScr::st().arrowPaints;
  ASSERT_EQ(arrows.size(), 1u);
  EXPECT_EQ(arrows[0]->imgId, (std::array<int, 3>{800, 801, 802}));
}

// An effect that notes the number of quads drawn before its paint.
class Marker : public Effect2 {
 public:
  Marker(RecordingBatch& b, std::vector<size_t>& at) : batch_(b), at_(at) {}
  void paint(mGraphics&) override { at_.push_back(batch_.quads().size()); }

 private:
  RecordingBatch& batch_;
  std::vector<size_t>& at_;
};

class SceneTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    screen = std::make_shared<GameScr>();
    tick(1);
  }
  std::shared_ptr<GameScr> screen;
};

TEST_F(SceneTest, UpdateRunsThePassesAndTheCaches) {
  auto& s = Effect2::st();
  efsTemplate(3, 2);
  ServerEffect::playAt(3, 0, 0, 1);
  auto se = std::dynamic_pointer_cast<ServerEffect>(effects().lastElement());
  auto other = character(9, 0, 0);
  auto record = std::make_shared<DataSkillEff>(1, -1, 0, false);
  record->Frame.addElement(std::make_shared<FrameEff>(MyVector<std::shared_ptr<PartFrame>>(),
                                                      MyVector<std::shared_ptr<PartFrame>>()));
  record->sequence = test::bytes({0, 0});
  other->vecEFfect.addElement(record);
  // A sinking monster whose time is up: its update ends it and drops its attached effects.
  auto& mobs = Mob::st().arrMobTemplate;
  mobs.assign(99, nullptr);
  mobs[98] = std::make_shared<MobTemplate>();
  mobs[98]->imgs.emplace(1, Image::_createImage(4, 4));
  auto m = std::make_shared<Mob>();
  m->templateId = 98;
  m->status = 1;
  m->vecEFfect.addElement(std::make_shared<DataSkillEff>(2, -1, 0, false));
  GameScr::st().vMob.addElement(m);
  EffectAuto::storeImage(4, png(2, 2));
  Char::getPartEffect(12, false);
  auto& canvas = GameCanvas::st();
  canvas.isBallEffect = true;
  canvas.timeBallEffect = 0;
  clock->advance(201'000);
  tick(200);
  screen->update();
  EXPECT_EQ(se->i0, 1);            // the main list was walked
  EXPECT_EQ(record->framePos, 1);  // the characters' attached effects were stepped
  EXPECT_EQ(m->status, 0);         // the monsters' update ran
  EXPECT_TRUE(m->vecEFfect.isEmpty());
  EXPECT_FALSE(EffectAuto::st().imgEffAuto.get("4"));  // unused pictures evicted
  EXPECT_EQ(Char::st().partEffectCache.size(), 0);     // the part purge on a tick of 200
  EXPECT_FALSE(canvas.isBallEffect);
  EXPECT_EQ(s.vRemoveEffect2.size(), 0);
}

TEST_F(SceneTest, PaintDrawsEachLayerInItsPlace) {
  std::vector<size_t> at;
  auto& s = Effect2::st();
  efsTemplate(3, 1, 0, 905);
  icon(905, 17, 13);
  ServerEffect::playAt(3, 50, 50, 1);  // held in the main list: never drawn by the scene
  auto speaker = character(8, 120, 150);
  ChatPopup::addChatPopup("xin chao", 30, speaker);
  s.vAnimateEffect.addElement(std::make_shared<Marker>(batch, at));
  s.vEffect2Outside.addElement(std::make_shared<Marker>(batch, at));
  icon(21, 3, 3);
  auto pet = std::make_shared<AnimationPetAttack>(speaker, speaker, 20, 21, 1, 0, 0, 0, false);
  auto ended = std::make_shared<AnimationPetAttack>(speaker, speaker, 20, 19, 1, 0, 0, 0, false);
  auto onTop = std::make_shared<AnimationPetAttack>(speaker, speaker, 20, 20, 1, 0, 0, 0, true);
  for (auto& a : {pet, ended, onTop}) GameScr::st().animationPetAttacks.addElement(a);
  screen->paint(g);
  EXPECT_EQ(GameScr::st().animationPetAttacks.snapshot(),
            (std::vector<std::shared_ptr<AnimationPetAttack>>{pet, onTop}));
  EXPECT_EQ(onTop->countTick, 0);
  screen->logout();  // the logout drops them
  EXPECT_EQ(GameScr::st().animationPetAttacks.size(), 0);
  ASSERT_EQ(at.size(), 2u);
  EXPECT_GT(at[0], 1u);  // the pet attack and the bubble came first
  // Between the weather and the outside list only the mini-map panel.
  batch.clear();
  TileMap::paintMiniMap(g);
  EXPECT_EQ(at[1], at[0] + batch.quads().size());
  for (const Recorded& q : batch.quads())
    EXPECT_FALSE(q.bounds().w == 17 && q.bounds().h == 13) << "a server effect drawn";
}

}  // namespace
}  // namespace qel
