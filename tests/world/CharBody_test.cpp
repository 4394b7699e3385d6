// The body painter and its pickers: part pictures by the frame table, default head, coat and
// clan effect rhythms, invisible and dead pictures, the attack pause, mount offsets and frames.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/Clock.h"
#include "world/CharPaintTestSupport.h"
#include "world/CharPartInfo.h"
#include "world/DataSkillEff.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/TimedEffectSupport.h"

namespace qel::test {
namespace {

std::shared_ptr<Item> itemOf(int templateId, int sys = 0, int16_t part = 0) {
  auto t = std::make_shared<ItemTemplate>();
  t->id = static_cast<int16_t>(templateId);
  t->part = part;
  auto item = std::make_shared<Item>();
  item->template_ = t;
  item->sys = sys;
  return item;
}

class CharBodyTest : public CharPaintTest {
 protected:
  // Frame 0's pictures of the dressed character at (x, y): slot 3 weapon, 1 leg, 2 body, 0 head.
  static std::vector<Shot> body(int x, int y, int dir, bool headFirst, int head = 100) {
    auto at = [&](int id, int dx, int h) {
      return dir == 1 ? Shot{id, x + dx, y - h, false} : Shot{id, x - dx - kW, y - h, true};
    };
    Shot w = at(401, -9, 45), l = at(201, -7, 7), b = at(301, -11, 15), hd = at(head, -10, 32);
    return headFirst ? std::vector<Shot>{w, l, hd, b} : std::vector<Shot>{w, l, b, hd};
  }
  // The server's freezing effect (type 2) started on or ended for a character at (100, 200): the
  // character of that id or the own one.
  static void freeze(bool on, bool own, int id = 1) {
    efsTemplate(77, 2);  // the thaw's animation
    timedEffect(on, 2, own, 100, 200, id);
  }
};

TEST_F(CharBodyTest, PartsArePlacedByTheFrameTableAndFacing) {
  for (int dir : {1, -1}) {
    auto c = dressed(1, 100, 200);
    c->cdir = dir;
    c->tryPaintBody(g);
    EXPECT_EQ(shots(), body(100, 200, dir, false)) << dir;  // standing: the head over the body
    c->statusMe = 2;
    c->tryPaintBody(g);
    EXPECT_EQ(shots(), body(100, 200, dir, true)) << dir;
  }
}

TEST_F(CharBodyTest, HeadsOutOfTheTableAbsentOrIncompleteFallBack) {
  part(27, 0, 500);  // the default head of gender 0
  part(5, 0, 600);
  SmallImage::st().imgNew.remove(603);  // one picture of head 5 not arrived
  auto c = dressed(1, 100, 200);
  c->head = 40;
  c->tryPaintBody(g);
  EXPECT_TRUE(shots().empty());
  c->head = 4;  // in the table, no part
  c->tryPaintBody(g);
  EXPECT_TRUE(shots().empty());
  c->head = 5;
  c->tryPaintBody(g);
  EXPECT_EQ(shots(), body(100, 200, 1, false, 500));
  // Asked for once, the picture counts as present until its next request is due.
  SmallImage::st().imgNew.remove(603);
  c->cgender = 1;  // part 2, a body set standing in as head
  c->tryPaintBody(g);
  EXPECT_EQ(shots(), body(100, 200, 1, false, 300));
  pics({603});
  c->tryPaintBody(g);
  EXPECT_EQ(shots(), body(100, 200, 1, false, 600));
  // The own character's slot 11 item gives the head its part, for good.
  Char& me = ownDressed(100, 200);
  me.arrItemBody.assign(16, nullptr);
  me.arrItemBody[11] = itemOf(1, 0, 5);
  me.tryPaintBody(g);
  EXPECT_EQ(me.head, 5);
  EXPECT_EQ(shots(), body(100, 200, 1, false, 600));
  me.arrItemBody.assign(11, nullptr);  // too short: nothing
  me.tryPaintBody(g);
  EXPECT_TRUE(shots().empty());
}

// Within one paint a head found whole is not tested again; an icon stored meanwhile, the next
// paint, or a picture that only counted as present between two requests tests it again.
TEST_F(CharBodyTest, AHeadFoundWholeHoldsForItsPaintOnly) {
  part(27, 0, 500);  // the default head of gender 0
  part(5, 0, 600);
  auto c = dressed(1, 100, 200);
  c->head = 5;
  const auto headShot = [&] { return shots().at(3).id; };
  {
    SmallImage::PaintClock paint;
    c->tryPaintBody(g);
    EXPECT_EQ(headShot(), 600);
    c->tryPaintBody(g);
    EXPECT_EQ(headShot(), 600);
    SmallImage::st().imgNew.remove(603);
    SmallImage::storeIcon(604, png(kW, kH));  // forgets what the paint found
    c->tryPaintBody(g);
    EXPECT_EQ(headShot(), 500);  // 603 asked for
    EXPECT_EQ(sent().size(), 1u);
  }
  {
    SmallImage::PaintClock paint;
    c->tryPaintBody(g);
    EXPECT_EQ(headShot(), 600);  // asked for: present until the next request is due
    clock->advance(SmallImage::kRequestRetryMs + 1);
    c->tryPaintBody(g);
    EXPECT_EQ(headShot(), 500);  // asked again
    EXPECT_EQ(sent().size(), 1u);
  }
  pics({603});
  {
    SmallImage::PaintClock paint;
    c->tryPaintBody(g);
    EXPECT_EQ(headShot(), 600);
    SmallImage::st().imgNew.remove(603);
  }
  SmallImage::PaintClock paint;
  c->tryPaintBody(g);
  EXPECT_EQ(headShot(), 500);
}

TEST_F(CharBodyTest, CoatAndClanEffectFollowTheirRhythms) {
  pics({1652, 1653, 1654, 1682, 1683, 1684, 1685, 1686});
  auto c = dressed(1, 100, 200);
  c->coat = 421;
  struct Case {
    int status, tick, coat;
  } cases[] = {{1, 10, 1653}, {1, 15, 1653}, {1, 20, 1654}, {1, 30, 1653}, {1, 40, 1652},
               {2, 42, 1653}, {2, 43, 1653}, {3, 45, 1654}, {4, 46, 1654}, {4, 48, 1653}};
  for (const auto& k : cases) {
    c->statusMe = k.status;
    tick(k.tick);
    c->tryPaintBody(g);
    auto s = shots();
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s[0], shot(k.coat, 100 - 7, 200 - 18, 17)) << k.status << " " << k.tick;
  }
  // A head picture below 5: no coat.
  part(6, 0, 2);
  c->head = 6;
  c->tryPaintBody(g);
  EXPECT_EQ(shots().front().id, 401);

  // Glove 426: tick 0 shows the fourth frame 2 left of its point.
  c = dressed(2, 100, 200);
  c->glove = 426;
  tick(0);
  c->tryPaintBody(g);
  auto stand = body(100, 200, 1, false);
  stand.insert(stand.begin() + 2, shot(1685, 100 + 7 - 2, 198, 33));
  stand.push_back(shot(1685, 100 - 7 - 2, 198, 33));
  stand.push_back(shot(1686, 100 + 11 - 2, 198, 33));
  EXPECT_EQ(shots(), stand);
  tick(11);
  c->tryPaintBody(g);
  EXPECT_EQ(shots()[2], shot(1682, 107, 198, 33));
  // Running: one turned effect behind, the still frame in front; none while jumping.
  c->statusMe = 2;
  c->tryPaintBody(g);
  auto s = shots();
  ASSERT_EQ(s.size(), 6u);
  EXPECT_EQ(s[4].id, 1682);
  EXPECT_EQ((std::array{s[4].x, s[4].y}), (std::array{100 - 14, 198 - kH}));
  EXPECT_EQ(s[5], shot(1686, 100 + 7 - 2, 198, 33));
  c->statusMe = 3;
  c->tryPaintBody(g);
  EXPECT_EQ(shots().size(), 4u);
}

TEST_F(CharBodyTest, InvisibleDeadAndMarked) {
  pics({1195, 1196, 290, 1040, 2064, 2068});
  Char& me = ownDressed(100, 200);
  me.isInvisible = true;
  for (int t : {47, 48}) {
    tick(t);
    me.tryPaintBody(g);
    EXPECT_EQ(shots(), (std::vector<Shot>{shot(t == 48 ? 1196 : 1195, 100, 182, 3)}));
  }
  auto c = dressed(1, 100, 200);
  c->isInvisible = true;
  c->tryPaintBody(g);
  EXPECT_TRUE(shots().empty());
  freeze(true, false);
  c->tryPaintBody(g);
  EXPECT_EQ(shots(), (std::vector<Shot>{shot(290, 100, 200, 33)}));
  // Dead with a motorbike 524: the parked picture by grade, then the body.
  c->isInvisible = false;
  freeze(false, false);
  c->statusMe = 14;
  c->lcx = 60;
  c->lcy = 190;
  for (int grade : {1, 2}) {
    c->arrItemMounts[4] = itemOf(524, grade);
    c->tryPaintBody(g);
    EXPECT_EQ(shots(), (std::vector<Shot>{shot(grade == 1 ? 2064 : 2068, 60, 190, 33, true),
                                          shot(1040, 100, 200, 33)}));
  }
}

// A character frozen by the server shows the mark at its foot, standing, dead or invisible, until
// the effect ends; another character and the own one alike.
TEST_F(CharBodyTest, AFrozenCharacterShowsTheMarkUntilTheThaw) {
  pics({1040, 1195, 1196});
  pics({290}, 6, 8);
  enum class State { standing, dead, invisible };
  for (bool own : {false, true}) {
    for (State state : {State::standing, State::dead, State::invisible}) {
      SCOPED_TRACE(testing::Message() << (own ? "own " : "other ") << static_cast<int>(state));
      GameScr::st().vCharInMap.removeAllElements();
      Char& c = own ? ownDressed(100, 200) : *dressed(1, 100, 200);
      auto marks = [&] {
        c.tryPaintBody(g);
        std::vector<Shot> out;
        for (const Shot& s : shots())
          if (s.id == 290) out.push_back(s);
        return out;
      };
      freeze(true, own);
      c.statusMe = state == State::dead ? 14 : 1;
      c.isInvisible = state == State::invisible;
      EXPECT_EQ(marks(), (std::vector<Shot>{shot(290, 100, 200, 33, false, 6, 8)}));
      freeze(false, own);
      EXPECT_TRUE(marks().empty());
      c.isInvisible = false;
    }
  }
}

TEST_F(CharBodyTest, TheAttackPauseUnmountsOnce) {
  efsTemplate(60, 2);
  Char& me = ownDressed(100, 200);
  me.isWolf = true;
  me.isMoto = true;
  me.getLastTimeUseSkill = Clock::now() + 5000;
  const size_t before = effects().size();
  me.tryPaintBody(g);
  EXPECT_FALSE(me.isWolf);
  EXPECT_FALSE(me.isMoto);
  EXPECT_TRUE(me.isMotoBehind);
  EXPECT_EQ(me.attackRecentTime, Clock::now());
  EXPECT_EQ(effects().size(), before + 1);
  clock->advance(10);
  me.tryPaintBody(g);
  EXPECT_EQ(me.attackRecentTime, Clock::now() - 10);
  EXPECT_EQ(effects().size(), before + 1);
}

TEST_F(CharBodyTest, MountOffsetsByMountAndFacing) {
  struct Case {
    bool wolf, moto, fresh;
    int tmpl, status, cfRight, cfLeft, ce, cg;
  } cases[] = {
      {false, false, false, 0, 1, 0, 0, 0, 0},    {true, false, false, 523, 1, -3, 3, 0, 12},
      {false, true, false, 485, 1, -4, 4, 4, 12}, {false, true, false, 524, 1, -7, 7, 6, 12},
      {true, true, false, 524, 1, -7, 7, 6, 12},  {false, false, true, 900, 1, -1, 1, 2, 12},
      {true, true, true, 485, 3, -1, 1, 4, 12},
  };
  for (const auto& k : cases) {
    auto c = character(1, 100, 200, false);
    c->isWolf = k.wolf;
    c->isMoto = k.moto;
    c->isNewMount = k.fresh;
    c->statusMe = k.status;
    if (k.tmpl) c->arrItemMounts[4] = itemOf(k.tmpl);
    EXPECT_EQ(c->costumeMountDx(), k.cfRight) << k.tmpl;
    EXPECT_EQ(c->costumeMountLift(), k.ce) << k.tmpl;
    EXPECT_EQ(c->seatHeight(), k.cg) << k.tmpl;
    c->cdir = -1;
    EXPECT_EQ(c->costumeMountDx(), k.cfLeft) << k.tmpl;
  }
  // A mount flag without a mount item fails (the body painter's guard ends the frame).
  auto c = character(1, 100, 200, false);
  c->isMoto = true;
  EXPECT_THROW(c->costumeMountDx(), std::exception);
}

TEST_F(CharBodyTest, ExhaustLegPicturesAndFramePickers) {
  auto c = character(1, 100, 200, false);
  EXPECT_FALSE(c->motoFlameFrames());
  c->isMoto = true;
  for (auto [tmpl, grade, some] :
       {std::tuple{485, 2, false}, {485, 3, true}, {485, 7, true}, {524, 5, false}}) {
    c->arrItemMounts[4] = itemOf(tmpl, grade);
    EXPECT_EQ(c->motoFlameFrames().has_value(), some) << tmpl << " " << grade;
    if (some) {
      EXPECT_EQ(*c->motoFlameFrames(), (std::array{2094, 2095, 2096}));
    }
  }
  c->isMoto = false;

  for (auto [leg, id] : {std::pair{0, 26}, {4, 58}, {43, 982}, {157, 1519}, {999, 26}}) {
    c->leg = static_cast<int16_t>(leg);
    EXPECT_EQ(c->mountedLegImage(), id) << leg;
  }
  auto info = std::make_shared<CharPartInfo>();
  info->imageId = 77;
  CharPartInfo::st().headJumpTable.put("4", info);
  c->leg = 4;
  EXPECT_EQ(c->mountedLegImage(), 77);
  CharPartInfo::st().headJumpTable.clear();

  // On foot: set x 30 + cf; riding and moving: the run frame of the riding step.
  c->cf = 3;
  c->capeSet = 2;
  c->bodyCostumeSet = 1;
  c->statusMe = 2;
  EXPECT_EQ(c->capeFrame(), 63);
  EXPECT_EQ(c->bodyCostumeFrame(), 33);
  c->ID_HORSE = 5;  // the mount costume counts as riding for the cape only
  const int run[] = {2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
  for (int step = 0; step < 10; ++step) {
    c->fPP = step;
    EXPECT_EQ(c->capeFrame(), 60 + run[step]) << step;
  }
  EXPECT_EQ(c->bodyCostumeFrame(), 33);
  c->isWolf = true;
  c->fBody = 9;
  EXPECT_EQ(c->bodyCostumeFrame(), 36);
  c->statusMe = 6;
  EXPECT_EQ(c->bodyCostumeFrame(), 33);
  EXPECT_EQ(c->capeFrame(), 63);
}

TEST_F(CharBodyTest, TheMountFrameWrapsInEightBits) {
  auto e = std::make_shared<DataSkillEff>(int16_t{7}, true);
  e->isLoadData = true;
  e->blockFrames = 40;
  e->standFrames = Bytes{5, 7, 8};
  e->riderDy0 = 3;
  Char::st().partEffectCache.put("7", e);
  auto c = character(1, 100, 200, false);
  c->ID_HORSE = 7;
  c->horseSet = 3;
  c->statusMe = 1;
  for (auto [fho, frame] : {std::pair{0, 125}, {1, 127}, {2, -128}, {9, -128}}) {
    c->fho = fho;
    EXPECT_EQ(c->horseFrameIndex(), frame) << fho;
  }
  // The lift of a loaded mount costume: its rider height and the frame's entry; a frame outside
  // the lift list fails.
  e->riderDy = Bytes(100, 2);
  c->fho = 0;
  c->horseSet = 0;
  EXPECT_EQ(c->seatHeight(), 5);
  c->horseSet = 3;
  EXPECT_THROW(c->seatHeight(), std::exception);
}

}  // namespace
}  // namespace qel::test
