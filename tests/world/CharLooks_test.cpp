// The appearance and health steps of the per-frame update: health effects and regeneration,
// part animations and costume frames, pets, the blink countdown, mount vitality and trails,
// the costume horse, the new-type mount's frames and the trodden cells.
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/RMS.h"
#include "world/DataSkillEff.h"
#include "world/Domsang.h"
#include "world/Effect.h"
#include "world/Item.h"
#include "world/Mob.h"
#include "world/MoveTestSupport.h"

namespace qel {
namespace {

using test::drawMap;

const std::vector<std::string> kFloor = {"..........", "..........", "##########"};

class CharLooksTest : public test::MoveTest {
 protected:
  void SetUp() override {
    MoveTest::SetUp();
    drawMap(kFloor);
    for (int type : {0, 4, 7, 12, 13, 17, 3}) {
      auto t = std::make_shared<EffectTemplate>();
      t->id = static_cast<int8_t>(Effect::st().effTemplates.size());
      t->type = static_cast<int8_t>(type);
      Effect::st().effTemplates.push_back(t);
    }
  }
  // An effect of the template whose type is `type`.
  static std::shared_ptr<Effect> effect(int type, int param = 0) {
    const auto& t = Effect::st().effTemplates;
    for (size_t i = 0; i < t.size(); ++i)
      if (t[i]->type == type) return std::make_shared<Effect>(static_cast<int>(i), 0, 0, param);
    return nullptr;
  }
  // A frame with the 780 ms and 7,800 ms pulses as given.
  static void pulse(Char& c, bool eff1, bool eff2) {
    auto& canvas = GameCanvas::st();
    canvas.isEff1 = eff1;
    canvas.isEff2 = eff2;
    frames(c);
    canvas.isEff1 = canvas.isEff2 = false;
  }
  // A mount of template id with element sys in slot 4.
  static std::shared_ptr<Item> mount(Char& c, int id, int sys) {
    auto it = item(tmpl(id, 33));
    it->sys = sys;
    c.arrItemMounts[4] = it;
    return it;
  }
  static std::shared_ptr<DataSkillEff> horse(Char& c) {
    c.ID_HORSE = 5;
    auto d = Char::getPartEffect(5, true);
    d->isLoadData = true;
    return d;
  }
};

TEST_F(CharLooksTest, HealthEffects) {
  struct Case {
    const char* name;
    int type, param, hp, maxHp, mp;
    bool eff1;
    int hpAfter, mpAfter;
  } cases[] = {
      {"poison takes 3 % and never kills", 13, 0, 20, 1000, 50, true, 1, 50},
      {"poison off its pulse", 13, 0, 20, 1000, 50, false, 20, 50},
      {"poison on a huge maximum, in 64 bits", 13, 0, 2'000'000'000, 2'000'000'000, 0, true,
       1'940'000'000, 0},
      {"type 0 heals both, capped", 0, 50, 100, 100, 100, true, 100, 100},
      {"type 12 heals both", 12, 30, 10, 100, 10, true, 40, 40},
      {"type 4 heals hit points", 4, 30, 10, 100, 10, true, 40, 10},
      {"type 17 heals hit points", 17, 30, 10, 100, 10, true, 40, 10},
      {"a heal past the int range is capped", 4, 30'000, 2'147'480'000, 2'147'483'647, 0, true,
       2'147'483'647, 0},
      {"another type does nothing", 3, 30, 10, 100, 10, true, 10, 10},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    auto c = other(100, 48, 1);
    c->cHP = k.hp;
    c->cMaxHP = k.maxHp;
    c->cMP = k.mp;
    c->vEff.addElement(effect(k.type, k.param));
    pulse(*c, k.eff1, false);
    EXPECT_EQ(c->cHP, k.hpAfter);
    EXPECT_EQ(c->cMP, k.mpAfter);
    pulse(*c, k.eff1, false);
    if (k.type == 13) {
      EXPECT_EQ(c->cHP, k.eff1 ? std::max<int64_t>(1, k.hpAfter - int64_t{k.maxHp} * 3 / 100) : 20);
    }
  }
}

TEST_F(CharLooksTest, RegenerationBonusesAndCaps) {
  auto c = other(100, 48, 1);
  c->cHP = 10;
  c->cMP = 10;
  c->eff5BuffHp = 5;
  c->eff5BuffMp = 7;
  pulse(*c, false, false);
  EXPECT_EQ(c->cHP, 10);
  pulse(*c, false, true);
  EXPECT_EQ(c->cHP, 15);
  EXPECT_EQ(c->cMP, 17);
  c->cHP = 0;  // no regeneration and no caps at 0
  c->cMaxMP = 5;
  pulse(*c, false, true);
  EXPECT_EQ(c->cHP, 0);
  EXPECT_EQ(c->cMP, 17);
}

TEST_F(CharLooksTest, HealthFollowsTheCanvasPulses) {
  // The slot's own frames on the manual clock, 10 ms apart, with the in-game screen current.
  auto& canvas = GameCanvas::st();
  GameCanvas::gI();
  canvas.currentScreen = GameScr::st().instance = std::make_shared<GameScr>();
  Char::gI().cHP = 0;  // the own character stays out of it
  auto c = other(100, 48, 1);
  c->cHP = 500;
  c->cMaxHP = 1000;
  c->eff5BuffHp = 100;
  c->vEff.addElement(effect(13));
  for (int i = 0; i <= 780; ++i) {
    GameCanvas::gI().update();
    clock->advance(10);
  }
  // 7,800 ms: 11 pulses of 780 ms take 30 each, 2 of 7,800 ms give 100 each.
  EXPECT_EQ(c->cHP, 500 - 11 * 30 + 2 * 100);
}

TEST_F(CharLooksTest, StunCount) {
  auto c = other(100, 48, 1);
  c->vEff.addElement(effect(7));
  c->vEff.addElement(effect(7));
  frames(*c, 3);
  EXPECT_TRUE(c->stunnedThisFrame);
  EXPECT_EQ(c->count, 3);
  c->vEff.removeAllElements();
  frames(*c);
  EXPECT_FALSE(c->stunnedThisFrame);
  EXPECT_EQ(c->count, 0);
}

TEST_F(CharLooksTest, PartAnimations) {
  auto c = other(100, 48, 1);
  c->ID_FORM_ANIM = 11;
  Char::getPartEffect(11, false)->sequence = test::bytes({4, 5, 6});
  c->ID_BODY_ANIM = 12;
  Char::getPartEffect(12, false)->sequence = test::bytes({9});
  c->ID_SUSANO = 13;
  Char::getPartEffect(13, false)->sequence = Bytes{};  // nothing to show: skipped
  std::vector<int> mo;
  for (int i = 0; i < 4; ++i) {
    frames(*c);
    mo.push_back(c->formAnimFrame);
  }
  EXPECT_EQ(mo, (std::vector<int>{5, 6, 4, 5}));
  EXPECT_EQ(c->bodyAnimStep, 0);  // a sequence of one keeps step 0
  EXPECT_EQ(c->bodyAnimFrame, 9);
  EXPECT_EQ(c->susanoStep, 0);
}

TEST_F(CharLooksTest, EquipmentPartFramesWrap) {
  auto c = other(100, 48, 1);
  c->ID_MAT_NA = 1;
  c->ID_HAIR = 2;
  frames(*c, 10);
  EXPECT_EQ(c->fMatNa, 1);  // wraps at 9
  EXPECT_EQ(c->fHair, 0);   // wraps at 10
  EXPECT_EQ(c->fBody, 0);   // no part: no step
}

TEST_F(CharLooksTest, CostumeHorseIndexWrapsAtTheStandSequence) {
  auto c = other(100, 48, 1);
  auto d = horse(*c);
  d->standFrames = test::bytes({0, 1});
  for (int i = 0; i < 5; ++i) d->Frame.addElement(nullptr);
  GameCanvas::st().gameTick = 2;
  frames(*c);  // tick 3
  EXPECT_EQ(c->horseStandIndex, 1);
  GameCanvas::st().gameTick = 5;
  frames(*c);
  EXPECT_EQ(c->horseStandIndex, 0);
  frames(*c);  // tick 7: not a multiple of 3
  EXPECT_EQ(c->horseStandIndex, 0);
}

TEST_F(CharLooksTest, PetSlotEmptiedDropsThePet) {
  auto c = other(100, 48, 1);
  c->mobMe = std::make_shared<Mob>();
  c->arrItemBody.assign(16, nullptr);
  c->arrItemBody[10] = item(tmpl(1, 10));
  frames(*c);
  EXPECT_NE(c->mobMe, nullptr);
  c->arrItemBody[10] = nullptr;
  frames(*c);
  EXPECT_EQ(c->mobMe, nullptr);
}

TEST_F(CharLooksTest, Pets) {
  auto& templates = Mob::st().arrMobTemplate;
  templates.resize(300);
  auto flyer = std::make_shared<MobTemplate>();
  flyer->typeFly = 1;
  flyer->rangeMove = 20;
  templates[240] = templates[50] = flyer;
  struct Case {
    const char* name;
    bool vithu;
    int templateId, status, x, y;
    int xAfter, yAfter;
    bool owned;
  } cases[] = {
      // The character stands at (100, 48) facing right: behind is 80, 48 and 20 above.
      {"behind within 50: snaps", false, 10, 0, 120, 0, 80, 28, false},
      {"behind beyond 50: a tenth", false, 10, 0, 180, 0, 170, 28, false},
      {"a pet busy in state 3 stays", false, 10, 3, 180, 0, 180, 0, false},
      // The gameTick of the frame is 1: the sway is (3 - 1) * 6 = 12, 60 above.
      {"hover within 50: stays", false, 50, 0, 130, 10, 130, 10, false},
      {"hover beyond 50: a tenth", false, 50, 0, 200, -100, 192, -92, false},
      {"122 hovers", false, 122, 0, 200, -100, 192, -92, false},
      {"236 or more: owned, a flyer hovers", false, 240, 0, 200, -100, 192, -92, true},
      {"236 or more walking: owned, behind", false, 250, 0, 120, 0, 80, 28, true},
      {"a template outside the table: behind", false, 500, 0, 120, 0, 80, 28, true},
      {"a template below the table: behind", false, -1, 0, 120, 0, 80, 28, false},
      {"the other pet is always owned: behind", true, 10, 0, 120, 0, 80, 28, true},
      {"its flyer near keeps its place", true, 50, 0, 200, -10, 200, -10, true},
      {"its flyer far hovers, even busy", true, 50, 3, 300, -100, 282, -92, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    auto c = other(100, 48, 1);
    c->arrItemBody.assign(16, nullptr);
    c->arrItemBody[10] = item(tmpl(1, 10));
    auto pet = std::make_shared<Mob>();
    pet->templateId = k.templateId;
    pet->status = k.status;
    pet->x = k.x;
    pet->y = k.y;
    (k.vithu ? c->mobVithu : c->mobMe) = pet;
    GameCanvas::st().gameTick = 0;
    frames(*c);
    EXPECT_EQ(pet->x, k.xAfter);
    EXPECT_EQ(pet->y, k.yAfter);
    EXPECT_EQ(pet->owner.lock() == c, k.owned);
  }
}

TEST_F(CharLooksTest, BlinkCountdownBands) {
  for (int start : {29, 59, 89}) {
    SCOPED_TRACE(start);
    auto c = other(100, 48, 1);
    c->blinkCountdown = static_cast<int8_t>(start);
    GameCanvas::st().gameTick = 0;
    int steps = 0;
    while (c->blinkCountdown > 0 && steps < 100) {
      frames(*c, 2);  // one odd tick, one even
      ++steps;
    }
    EXPECT_EQ(steps, 29);
  }
}

TEST_F(CharLooksTest, MountVitalityAndTheWolf) {
  for (int vita : {499, 500}) {
    SCOPED_TRACE(vita);
    auto c = other(100, 48, 1);
    auto m = mount(*c, 443, 0);
    m->options = std::make_shared<ItemOptions>();
    optionTemplates(70);
    m->options->addElement(std::make_shared<ItemOption>(66, 100));
    m->options->addElement(std::make_shared<ItemOption>(65, 900));
    m->options->addElement(std::make_shared<ItemOption>(66, vita));
    c->isWolf = true;
    frames(*c);
    EXPECT_EQ(c->vitaWolf, vita);  // the last option 66 wins
    EXPECT_EQ(c->isWolf, vita >= 500);
  }
}

TEST_F(CharLooksTest, WolfTrailsAndTheirAge) {
  auto c = other(100, 48, 1);
  mount(*c, 443, 2);
  c->isWolf = true;
  c->vitaWolf = 500;
  c->timeSummon = Clock::now();
  c->EffdefautX = 125;  // the anchor the standing state set last frame
  frames(*c);
  // Two sprites a frame; standing ages them twice a frame, so a kind-0 sprite lives 3 frames.
  ASSERT_EQ(c->vDomsang.size(), 2);
  EXPECT_EQ(c->vDomsang.elementAt(0)->xS, 100 + 25 + 4);
  EXPECT_EQ(c->vDomsang.elementAt(1)->xS, 100 + 25 + 1);
  c->isWolf = false;
  c->arrItemMounts[4].reset();
  std::vector<int> sizes;
  for (int i = 0; i < 4; ++i) {
    frames(*c);
    sizes.push_back(c->vDomsang.size());
  }
  EXPECT_EQ(sizes, (std::vector<int>{2, 1, 0, 0}));
}

TEST_F(CharLooksTest, SpritesAgeByKind) {
  auto c = other(100, 48, 13);  // one ageing a frame
  c->vDomsang.addElement(std::make_shared<Domsang>(0, 0, 0));
  c->vDomsang.addElement(std::make_shared<Domsang>(0, 0, 1));
  c->vDomsang.addElement(std::make_shared<Domsang>(0, 0, 7));
  frames(*c, 5);
  EXPECT_EQ(c->vDomsang.size(), 3);
  frames(*c);
  EXPECT_EQ(c->vDomsang.size(), 2);  // kind 0 at its sixth
  // Kind 1 slid into the removed sprite's place and missed that frame's ageing.
  frames(*c, 6);
  EXPECT_EQ(c->vDomsang.size(), 2);
  frames(*c);
  EXPECT_EQ(c->vDomsang.size(), 1);  // kind 1 at its twelfth; kind 7 never ages
}

TEST_F(CharLooksTest, MotorbikeTrailsOnEveryThirdFrameWhileRunning) {
  auto c = other(100, 48, 2);
  mount(*c, 524, 2);
  c->isMoto = true;
  GameCanvas::st().gameTick = 0;
  frames(*c, 3);
  EXPECT_EQ(c->vDomsang.size(), 2);
  EXPECT_EQ(c->vDomsang.elementAt(0)->typeEff, 1);
}

TEST_F(CharLooksTest, CostumeHorse) {
  auto c = other(100, 48, 2);
  c->cdir = -1;
  auto d = horse(*c);
  d->runFrames = test::bytes({0, 1, 2});
  d->riderFrames = test::bytes({14, 15, 16});
  d->riderDx = test::bytes({1, 2, 3});
  d->riderDy = test::bytes({-1, -2, -3});
  d->riderDx0 = 10;
  d->riderDy0 = 20;
  GameCanvas::st().gameTick = 0;
  frames(*c);  // tick 1: the offsets follow, the sequence waits
  EXPECT_EQ(c->dxnewhorse, 11);
  EXPECT_EQ(c->dynewhhorse, 19);
  EXPECT_EQ(c->fho, 0);
  EXPECT_EQ(c->cf, 0);  // the rider's frame so far
  frames(*c, 2);        // tick 3
  EXPECT_EQ(c->fho, 1);
  EXPECT_EQ(c->cf, 15);
  frames(*c);  // tick 4: the body frame is rewritten every frame
  EXPECT_EQ(c->cf, 15);
  EXPECT_EQ(c->dxnewhorse, 12);
  c->cdir = 1;
  frames(*c);
  EXPECT_EQ(c->dxnewhorse, -12);

  // Fighting: no costume offsets.
  c->getLastTimeUseSkill = Clock::now() + 5000;
  frames(*c);
  EXPECT_EQ(c->dxnewhorse, 0);
  EXPECT_EQ(c->dynewhhorse, 0);
}

TEST_F(CharLooksTest, CostumeHorseWithoutFramesKeepsOffsetsAndFrame) {
  auto c = other(100, 48, 2);
  auto d = horse(*c);
  c->dxnewhorse = 7;
  c->FramecharRideHorse = 9;
  frames(*c, 3);  // no run sequence
  EXPECT_EQ(c->dxnewhorse, 7);
  EXPECT_NE(c->cf, 9);
  // A frame index outside the rider tables keeps them too.
  d->runFrames = test::bytes({5});
  d->riderFrames = test::bytes({14});
  frames(*c, 3);
  EXPECT_EQ(c->dxnewhorse, 7);
  EXPECT_EQ(c->cf, 9);
}

TEST_F(CharLooksTest, HorseFrameIndex) {
  auto c = other(100, 48, 3);
  EXPECT_EQ(c->horseFrameIndex(), 0);  // no horse
  auto d = horse(*c);
  d->jumpFrames = test::bytes({3, 4});
  d->blockFrames = 40;
  c->horseSet = 3;
  c->fho = 5;  // past the end: the last element
  EXPECT_EQ(c->horseFrameIndex(), 124);
  EXPECT_EQ(c->ActionHorse, (std::vector<int>{3, 4}));
  d->jumpFrames = test::bytes({8});
  EXPECT_EQ(c->horseFrameIndex(), static_cast<int8_t>(128));  // wraps to a negative frame
}

TEST_F(CharLooksTest, NewMountFrames) {
  auto c = other(100, 48, 1);
  c->isNewMount = true;
  std::vector<int> stand;
  GameCanvas::st().gameTick = 0;
  for (int i = 0; i < 20; ++i) {
    frames(*c);
    stand.push_back(c->mountFrame);
  }
  EXPECT_EQ(std::count(stand.begin(), stand.end(), 0), 13);
  EXPECT_EQ(std::count(stand.begin(), stand.end(), 1), 7);
  EXPECT_EQ(c->mountRow, 0);

  // Running through a row of 6: phase 0 below 2, 2 from 4 on.
  c->statusMe = 2;
  c->mountFrame = 0;
  c->cvx = 0;
  std::vector<int> phases;
  for (int i = 0; i < 6; ++i) {
    c->statusMe = 2;
    c->cx = 100;
    frames(*c);
    phases.push_back(c->mountPhase);
  }
  EXPECT_EQ(c->mountRow, 1);
  EXPECT_EQ(phases, (std::vector<int>{0, 1, 1, 2, 2, 2}));

  c->isMotoBehind = true;
  frames(*c);
  EXPECT_EQ(c->mountRow, 5);

  // An empty row keeps frame 0.
  c->frameMount = std::make_shared<const MountFrames>(MountFrames{{}, {}});
  c->isMotoBehind = false;
  c->statusMe = 3;
  frames(*c);
  EXPECT_EQ(c->mountRow, 2);
  EXPECT_EQ(c->mountFrame, 0);
}

TEST_F(CharLooksTest, TroddenCells) {
  drawMap({"....", "....", "ptpp"});
  auto c = other(36, 48, 1);  // standing in column 1
  frames(*c);
  EXPECT_TRUE(test::cellAt(1, 2) & tileset::kPressed);
  EXPECT_TRUE(test::cellAt(1, 1) & tileset::kPressed);  // two pixels above the feet
  EXPECT_FALSE(test::cellAt(0, 2) & tileset::kPressed);
  EXPECT_FALSE(test::cellAt(2, 2) & tileset::kPressed);
  EXPECT_TRUE(test::cellAt(3, 2) & tileset::kPressed);

  // At the map's right edge the neighbour outside is left alone.
  auto d = other(84, 48, 1);
  frames(*d);
  EXPECT_TRUE(test::cellAt(3, 2) & tileset::kPressed);

  drawMap({"....", "....", "ptp."});
  RMS::saveRMS(GameCanvas::kLowGraphicsRecord, Bytes{1});
  GameCanvas::loadGraphicsLevel();
  frames(*c);
  EXPECT_FALSE(test::cellAt(1, 2) & tileset::kPressed);
  EXPECT_TRUE(test::cellAt(0, 2) & tileset::kPressed);
  EXPECT_TRUE(test::cellAt(2, 2) & tileset::kPressed);
}

// The trodden cells where the map or its flags end: a feet row outside the map changes nothing,
// a column near 0 is its own neighbour (the division truncates toward zero), and cells beyond
// the flags are left alone.
TEST_F(CharLooksTest, TroddenCellsAtTheEdges) {
  struct Case {
    const char* name;
    int x, y;
    size_t flags;           // the flags kept of the 12 cells
    const char* bottomRow;  // after the frame: '1' pressed, '0' not, '-' beyond the flags
    const char* middleRow;
  };
  const Case cases[] = {
      {"in the middle", 36, 48, 12, "0101", "0100"},
      {"column 0, its own left neighbour", 10, 48, 12, "0011", "0000"},
      {"below the map", 36, 80, 12, "1011", "0000"},
      {"above the map", 36, -30, 12, "1011", "0000"},
      {"flags end after the cell under the feet", 60, 48, 11, "101-", "0010"},
      {"flags end before the cell under the feet", 60, 48, 10, "10--", "0000"},
      {"flags end before the row", 36, 48, 8, "----", "0000"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    drawMap({"....", "....", "ptpp"});
    auto& types = *TileMap::st().types;
    types.resize(k.flags);
    auto c = other(k.x, k.y, 1);
    frames(*c);
    std::string bottom, middle;
    for (int col = 0; col < 4; ++col) {
      const size_t below = 8 + col, above = 4 + col;
      bottom += below < types.size() ? (types[below] & tileset::kPressed ? '1' : '0') : '-';
      middle += above < types.size() ? (types[above] & tileset::kPressed ? '1' : '0') : '-';
    }
    EXPECT_EQ(bottom, k.bottomRow);
    EXPECT_EQ(middle, k.middleRow);
    screen().vCharInMap.removeAllElements();
  }
}

// A frame of a character whose lists are all empty takes none of their locks: it runs while
// another thread holds every one of them (which it gives up, failing, after 30 s), in each of
// the states an idle crowd is in.
TEST_F(CharLooksTest, AFrameTakesNoLockOfTheEmptyLists) {
  for (int state : {1, 2, 6}) {
    SCOPED_TRACE(state);
    auto c = other(100, 48, state);
    std::atomic<bool> held{false}, done{false}, gaveUp{false};
    std::thread holder([&] {
      auto effects = c->vecEFfect.lock();
      auto petAttacks = c->effectAttack.lock();
      auto points = c->vMovePoints.lock();
      auto timed = c->vEff.lock();
      auto trails = c->vDomsang.lock();
      held = true;
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (!done && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      gaveUp = !done;
    });
    const bool ready = test::eventually([&] { return held.load(); }, 20'000);
    if (ready) frames(*c, 10);
    done = true;
    holder.join();
    ASSERT_TRUE(ready);
    EXPECT_FALSE(gaveUp) << "a frame waited for the lock of an empty list";
  }
}

}  // namespace
}  // namespace qel
