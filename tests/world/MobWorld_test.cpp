// Monster souls, eggs, training dummies and non-player characters, frame by frame on the manual
// clock, with their paint on the recording batch.
#include <cstdlib>
#include <optional>

#include "render/RecordingBatch.h"
#include "render/mGraphics.h"
#include "world/BuNhin.h"
#include "world/EggMonters.h"
#include "world/MobSoul.h"
#include "world/MobTestSupport.h"
#include "world/NClass.h"
#include "world/Npc.h"
#include "world/Part.h"
#include "world/SmallImage.h"
#include "world/Task.h"

namespace qel {
namespace {

class MobWorldTest : public test::MobPaintTestBase {
 protected:
  static void tickOnce() { ++GameCanvas::st().gameTick; }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const Recorded& r : batch.items)
      if (r.kind == Recorded::Kind::text) out.push_back(r.text);
    return out;
  }
};

TEST_F(MobWorldTest, BurstSouls) {
  auto& list = screen().vMobSoul;
  // Particles start 10 above the point: a burst 9 below the top goes in its first update.
  auto high = std::make_shared<MobSoul>(100, 9);
  list.addElement(high);
  GameCanvas::st().gameTick = 1;
  GameScr::updateMobSouls();
  EXPECT_FALSE(list.contains(high));
  // The others sweep the band xdest +- 20 while they rise by tick mod 5.
  auto burst = std::make_shared<MobSoul>(100, 200);
  list.addElement(burst);
  burst->x0 = {80, 80, 100, 119, 90};
  GameCanvas::st().gameTick = 3;
  GameScr::updateMobSouls();
  EXPECT_EQ(burst->x0, (std::array<int, 5>{81, 79, 101, 118, 91}));
  EXPECT_EQ(burst->dir, (std::array<int, 5>{1, 1, 1, -1, 1}));
  EXPECT_EQ(burst->y0[0], 187);
  GameScr::updateMobSouls();
  EXPECT_EQ(burst->x0[1], 80);
}

TEST_F(MobWorldTest, SingleSoulRisesThenFollowsItsCharacter) {
  auto c = std::make_shared<Char>();
  c->cx = 300;
  c->cy = 300;
  auto& list = screen().vMobSoul;
  auto soul = std::make_shared<MobSoul>(100, 100, c);
  list.addElement(soul);
  soul->ydest = 96;
  GameCanvas::st().gameTick = 0;
  for (int i = 0; i < 3; ++i) soul->update();
  EXPECT_EQ(std::make_pair(soul->status, soul->y), std::make_pair(2, 96));
  // 50 or more on both axes: a tenth of the gap.
  soul->update();
  EXPECT_EQ(std::make_pair(soul->x, soul->y), std::make_pair(121, 116));
  // 49 on one axis: a quarter.
  soul->x = 251;
  soul->y = 100;
  soul->update();
  EXPECT_EQ(std::make_pair(soul->x, soul->y), std::make_pair(263, 150));
  // The character moves; the soul goes after it and leaves the list within 10 of it.
  c->cx = 400;
  for (int i = 0; i < 40 && list.contains(soul); ++i) soul->update();
  EXPECT_FALSE(list.contains(soul));
  EXPECT_LT(std::abs(soul->x - 400), 10);
}

TEST_F(MobWorldTest, EggsFallLandHatchAndWakeTheirOwner) {
  tmpl(202);
  auto first = mob(202, 100, 200);
  auto second = mob(202, 300, 250);
  auto& eggs = Mob::st().vEggMonter;
  ASSERT_EQ(eggs.size(), 2);
  auto a = eggs.elementAt(0), b = eggs.elementAt(1);
  // Hidden owner: no egg moves.
  for (int i = 0; i < 3; ++i) EggMonters::updateAll();
  EXPECT_EQ(std::make_pair(a->y, a->frame), std::make_pair(100, 0));
  second->status = 2;
  a->y = 260;
  a->frame = 2;
  EggMonters::updateAll();
  EXPECT_EQ((std::vector<int>{a->y, a->vy, a->frame, a->status}), (std::vector<int>{261, 1, 3, 0}));
  // Lands on the floor at 288 showing frame 3, hatches through 4 and 5, goes at 6.
  a->y = 286;
  a->vy = 1;
  EggMonters::updateAll();
  EXPECT_EQ((std::vector<int>{a->y, a->frame, a->status, a->vy}), (std::vector<int>{288, 0, 1, 0}));
  a->frame = 3;
  for (int i = 0; i < 2; ++i) EggMonters::updateAll();
  EXPECT_EQ(a->frame, 5);
  EXPECT_TRUE(eggs.contains(a));
  EggMonters::updateAll();
  EXPECT_FALSE(eggs.contains(a));
  EXPECT_EQ(second->status, 5);
  EXPECT_EQ(first->status, 8);
  // An egg past the map's last column keeps falling while in view, never landing.
  b->x = 300;
  b->y = 100;
  TileMap::st().tmw = 10;  // the floor's cells lie past the map's width for this egg
  for (int i = 0; i < 10; ++i) EggMonters::updateAll();
  EXPECT_EQ(b->status, 0);
  EXPECT_TRUE(eggs.contains(b));
  // The paint draws the egg's frame of the egg picture, bottom-centred.
  screen().imgEggMonters = Image::_createImage(32, 32 * 6);
  b->frame = 2;
  b->paint(g);
  ASSERT_EQ(batch.quads().size(), 1u);
  const RectF r = batch.quads()[0].bounds();
  const int z = mGraphics::zoomLevel();
  EXPECT_EQ((std::vector<int>{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w)}),
            (std::vector<int>{(b->x - 16) * z, (b->y - 32) * z, 32 * z}));
}

TEST_F(MobWorldTest, DummiesFlashOnceInView) {
  BuNhin b("Bu nhin", 100, 200);
  b.isInjure = true;
  screen().cmx = 400;  // off screen
  b.paint(g);
  EXPECT_TRUE(b.isInjure);
  EXPECT_TRUE(batch.items.empty());
  screen().cmx = 0;
  b.paint(g);
  EXPECT_FALSE(b.isInjure);
  EXPECT_EQ(icons(), (std::vector<int>{1180, 288}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"Bu nhin"}));
  b.paint(g);
  EXPECT_EQ(icons(), (std::vector<int>{}));  // asked once; no flash now
  // The dummy lookup: none for an empty list, an error outside a list that is not.
  EXPECT_EQ(GameScr::buNhinAt(0), nullptr);
  screen().vBuNhin.addElement(std::make_shared<BuNhin>("a", 1, 1));
  EXPECT_TRUE(GameScr::buNhinAt(0));
  EXPECT_THROW(GameScr::buNhinAt(1), GameError);
}

class NpcTest : public MobWorldTest {
 protected:
  static std::shared_ptr<NpcTemplate> npcTemplate(int id, const std::string& name = "npc") {
    auto& table = Npc::st().arrNpcTemplate;
    if (static_cast<int>(table.size()) <= id) table.resize(static_cast<size_t>(id) + 1);
    auto t = std::make_shared<NpcTemplate>();
    t->npcTemplateId = id;
    t->name = name;
    table[static_cast<size_t>(id)] = t;
    return t;
  }
  static std::shared_ptr<Npc> npc(int id, int x = 100, int y = 200) {
    auto n = std::make_shared<Npc>(0, 1, x, y, id);
    screen().vNpc.addElement(n);
    return n;
  }
  // The own character of class classId on quest q, step index (none when -1) of n steps.
  static void quest(int classId, int q, int index, int n = 3) {
    Char& me = Char::gI();
    me.nClass = std::make_shared<NClass>();
    me.nClass->classId = classId;
    me.ctaskId = q;
    if (index < 0) {
      me.taskMaint.reset();
      return;
    }
    me.taskMaint = std::make_shared<Task>(q, index, "quest", "", std::vector<int16_t>(n, -1),
                                          std::vector<std::optional<std::string>>(n, "step"), 0);
  }
  static int effectOf(const std::shared_ptr<Npc>& n) {
    n->pxw();
    return n->effTask ? n->effTask->idEf : -1;
  }
};

TEST_F(NpcTest, GuideEffects) {
  for (int id : {5, 9, 10, 11}) npcTemplate(id);
  // The guide table: quest 0 leads to 5 at every step; quest 9 names none (the class teacher).
  screen().tasks = {Bytes{5, 5, 5, 5},    {}, {}, {}, {}, {}, {}, {}, {}, Bytes{-1, -1, -1, -1},
                    Bytes{-1, -1, -1, -1}};
  struct Row {
    const char* name;
    int classId, quest, index, npc, effect;
  };
  for (const Row& r : std::vector<Row>{
           {"teacher before the quest starts", 1, 9, -1, 9, 57},
           {"teacher between the steps", 2, 9, 0, 9, -1},
           {"teacher on the last step", 3, 10, 2, 10, 62},
           {"not this class's teacher", 3, 9, -1, 9, -1},
           {"the guide's character", 0, 0, 0, 5, 57},
           {"the guide's character, last step", 0, 0, 2, 5, 62},
           {"someone else", 0, 0, 0, 9, -1},
           {"a class id past 6 takes the general rule", 7, 9, 0, 9, -1},
       }) {
    SCOPED_TRACE(r.name);
    screen().vNpc.removeAllElements();
    quest(r.classId, r.quest, r.index);
    EXPECT_EQ(effectOf(npc(r.npc)), r.effect);
  }
  // An effect once started stays until the marks are removed, then the current one starts.
  screen().vNpc.removeAllElements();
  quest(0, 0, 0);
  auto five = npc(5);
  EXPECT_EQ(effectOf(five), 57);
  EXPECT_EQ(five->indexEffTask, 0);
  quest(0, 0, 2);
  EXPECT_EQ(effectOf(five), 57);
  auto other = npc(9);
  Npc::stopGuideEffects();
  EXPECT_EQ(std::make_pair(five->effTask, five->indexEffTask),
            std::make_pair(std::shared_ptr<EffectCharPaint>(), -1));
  EXPECT_EQ(other->indexEffTask, -1);
  EXPECT_EQ(effectOf(five), 62);
  // The template table must hold the character's template.
  EXPECT_THROW(Npc(0, 1, 0, 0, 99), GameError);
}

TEST_F(NpcTest, PicturePaints) {
  npcTemplate(13, "zone keeper");
  npcTemplate(27, "gate");
  npcTemplate(31, "well");
  TileMap::st().zoneID = 7;
  auto zone = npc(13);
  zone->paint(g);
  EXPECT_EQ(icons(), (std::vector<int>{1060}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"7"}));
  batch.clear();
  auto gate = npc(27);
  Char::gI().npcFocus = gate;
  gate->paint(g);
  EXPECT_EQ(icons(), (std::vector<int>{988, 1224}));
  Char::gI().npcFocus.reset();
  gate->paint(g);
  auto well = npc(31);
  well->paint(g);
  EXPECT_EQ(icons(), (std::vector<int>{1291}));
  EXPECT_TRUE(texts().empty());
  // Off camera or in state 15 nothing is drawn.
  auto away = npc(31, 2000, 200);
  auto gone = npc(31);
  gone->statusMe = 15;
  away->paint(g);
  gone->paint(g);
  EXPECT_TRUE(batch.items.empty());
}

TEST_F(NpcTest, PartDrawnCharacters) {
  auto t = npcTemplate(40, "Ba Ba");
  t->headId = 0;
  t->legId = 1;
  t->bodyId = 2;
  auto& parts = screen().parts;
  parts.clear();
  for (int type : {0, 2, 1}) {
    auto p = std::make_shared<Part>(type);
    for (size_t i = 0; i < p->pi.size(); ++i) {
      p->pi[i] = std::make_shared<PartImage>();
      p->pi[i]->id = static_cast<int16_t>(2000 + 100 * type + static_cast<int>(i));
    }
    parts.push_back(p);
  }
  auto n = npc(40);
  n->cf = 0;
  n->cdir = -1;
  n->paint(g);
  const auto& e = Char::CharInfo[0];
  EXPECT_EQ(icons(), (std::vector<int>{2000 + e[0][0], 2200 + e[1][0], 2100 + e[2][0]}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"Ba Ba"}));
  // A part id outside the part table draws nothing, the name neither.
  batch.clear();
  t->bodyId = 9;
  n->paint(g);
  EXPECT_TRUE(batch.items.empty());
  t->bodyId = 2;
  n->cf = 1000;
  n->paint(g);
  EXPECT_TRUE(batch.items.empty());
}

}  // namespace
}  // namespace qel
