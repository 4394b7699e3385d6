// The effect lists and their passes, and server effects frame by frame on the manual clock and
// the recording batch.
#include "world/Effect2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameError.h"
#include "ui/ChatPopup.h"
#include "world/Char.h"
#include "world/EffectPaint.h"
#include "world/EffectTestSupport.h"
#include "world/Mob.h"
#include "world/ServerEffect.h"

namespace qel {
namespace {

// An effect that logs its calls and can remove itself from vEffect2 at an update.
class Probe : public Effect2 {
 public:
  // The log is held by reference, so entries land straight in the fixture's vector, which has to
  // outlive every call made on the probe.
  Probe(std::vector<std::string>& log, std::string name, bool leave = false)
      : log_(log), name_(std::move(name)), leave_(leave) {}
  void update() override {
    // The name is logged before the removal, so a probe that leaves still shows the step in which
    // it left.
    log_.push_back("u" + name_);
    if (leave_) removeFromEffect2();
  }
  void paint(mGraphics&) override { log_.push_back("p" + name_); }

 private:
  std::vector<std::string>& log_;
  std::string name_;
  bool leave_;
};

class EffectListTest : public test::WorldTest {
 protected:
  std::shared_ptr<Probe> probe(const std::string& name, bool leave = false) {
    return std::make_shared<Probe>(log, name, leave);
  }
  std::vector<std::string> log;
};

// A is purged before the walk and so never logs. The rest log in the order vEffect2,
// vEffect2Outside, vAnimateEffect.
TEST_F(EffectListTest, PurgeThenWalksInListOrder) {
  auto& s = Effect2::st();
  auto a = probe("A"), b = probe("B", true), c = probe("C"), d = probe("D"), e = probe("E");
  for (auto& x : {a, b, c}) s.vEffect2.addElement(x);
  s.vEffect2Outside.addElement(d);
  s.vAnimateEffect.addElement(e);
  // One waiting removal still in vEffect2, one that is not there any more.
  auto gone = probe("X");
  s.vRemoveEffect2.addElement(a);
  s.vRemoveEffect2.addElement(gone);
  Effect2::updateLists();
  // A left at the purge; B removed itself, and C, moved into its place, still has its step.
  EXPECT_EQ(log, (std::vector<std::string>{"uB", "uC", "uD", "uE"}));
  // Both requests are used up, including the one for X, which was in none of the lists.
  EXPECT_EQ(s.vRemoveEffect2.size(), 0);
  log.clear();
  // The second pass shows that B's removal lasted and that D and E are stepped each time.
  Effect2::updateLists();
  EXPECT_EQ(log, (std::vector<std::string>{"uC", "uD", "uE"}));
}

TEST_F(EffectListTest, OnlyChatPopupsOfTheMainListArePainted) {
  auto& s = Effect2::st();
  auto speaker = character(7, 100, 100);
  s.vEffect2.addElement(probe("A"));
  // The test never adds the bubble to a list itself; the drawn() check below relies on
  // addChatPopup having entered it in vEffect2.
  auto bubble = ChatPopup::addChatPopup("xin chao", 50, speaker);
  s.vEffect2.addElement(probe("B"));
  s.vEffect2Outside.addElement(probe("C"));
  s.vEffect2Outside.addElement(probe("D"));
  s.vAnimateEffect.addElement(probe("E"));
  Effect2::paintChatPopups(g);
  // A and B share the bubble's list, so an empty log means that they were passed over rather than
  // not reached.
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(drawn().empty());  // the bubble's box
  Effect2::paintAnimateEffects(g);
  Effect2::paintOutside(g);
  EXPECT_EQ(log, (std::vector<std::string>{"pE", "pC", "pD"}));
}

TEST_F(EffectListTest, ResetEmptiesThreeListsAndKeepsTheRemovals) {
  auto& s = Effect2::st();
  for (EffectList* l : {&s.vEffect2, &s.vEffect2Outside, &s.vRemoveEffect2, &s.vAnimateEffect})
    l->addElement(probe("A"));
  GameScr::resetAllvector();
  EXPECT_EQ(s.vEffect2.size(), 0);
  EXPECT_EQ(s.vEffect2Outside.size(), 0);
  EXPECT_EQ(s.vAnimateEffect.size(), 0);
  EXPECT_EQ(s.vRemoveEffect2.size(), 1);
  // The entry left in vRemoveEffect2 names a probe that the reset already took out of vEffect2,
  // and the purge still drops it.
  Effect2::purge();
  EXPECT_EQ(s.vRemoveEffect2.size(), 0);
}

// The objects hold one another in rings of shared pointers, such as other to mob by mobFocus and
// back by injureBy. Emptying the map's lists alone would leave them alive, so the reset must also
// cut these links.
TEST_F(EffectListTest, ResetLetsGoTheCharactersAndMonstersThatHeldOneAnother) {
  auto& s = GameScr::st();
  auto other = std::make_shared<Char>();
  other->charID = 5;
  auto mob = std::make_shared<Mob>();
  auto pet = std::make_shared<Mob>();
  other->mobFocus = mob;
  other->attMobs = std::vector<std::shared_ptr<Mob>>{mob};
  other->mobMe = pet;
  pet->cFocus = other;
  mob->injureBy = other;
  mob->charToAttack = other;
  Mob::st().interestChar = other;
  auto hit = std::make_shared<EffectPaint>();
  hit->eMob = mob;
  other->hitPaints = {hit};
  s.vCharInMap.addElement(other);
  s.vMob.addElement(mob);
  // The own character keeps its own focus.
  Char& me = Char::gI();
  auto kept = std::make_shared<Mob>();
  me.mobFocus = kept;
  // Weak pointers watch the objects without keeping them alive. The local shared pointers are let
  // go below, before the reset, or expired() could not become true.
  std::weak_ptr<Char> otherSeen = other;
  std::weak_ptr<Mob> mobSeen = mob, petSeen = pet;
  other.reset();
  mob.reset();
  pet.reset();
  hit.reset();
  GameScr::resetAllvector();
  EXPECT_TRUE(otherSeen.expired());
  EXPECT_TRUE(mobSeen.expired());
  EXPECT_TRUE(petSeen.expired());
  EXPECT_EQ(me.mobFocus, kept);
  me.mobFocus.reset();
}

class ServerEffectTest : public test::WorldTest {
 protected:
  // The base set-up runs first. Template 3 has three frames, template 120 has two and also carries
  // idEf 120, and template 8 has none.
  void SetUp() override {
    WorldTest::SetUp();
    efsTemplate(3, 3);
    efsTemplate(120, 2, 120);
    efsTemplate(8, 0);
    tick(1);
  }
  std::shared_ptr<ServerEffect> last() {
    return std::dynamic_pointer_cast<ServerEffect>(effects().lastElement());
  }
  // The frame after each update while the effect stays, and the update that removed it.
  static std::pair<std::vector<int>, int> play(const std::shared_ptr<ServerEffect>& e, int most) {
    std::vector<int> frames;
    for (int n = 1; n <= most; ++n) {
      e->update();
      if (!effects().contains(e)) return {frames, n};
      frames.push_back(e->i0);
    }
    return {frames, 0};
  }
};

// An effect starts at frame 0 and its first update already moves to 1. With two loops the third
// update returns to 0 and the sixth removes the effect. A loop count of 0 plays like 1.
TEST_F(ServerEffectTest, CountedPassesOfAThreeFrameTemplate) {
  struct Case {
    int16_t loops;
    std::vector<int> frames;
    int removedAt;
  };
  for (const Case& c : {Case{1, {1, 2}, 3}, Case{2, {1, 2, 0, 1, 2}, 6}, Case{0, {1, 2}, 3}}) {
    ServerEffect::playAt(3, 10, 20, c.loops);
    auto e = last();
    EXPECT_EQ(e->dir, 1);
    auto [frames, removedAt] = play(e, 20);
    EXPECT_EQ(frames, c.frames) << c.loops;
    EXPECT_EQ(removedAt, c.removedAt) << c.loops;
  }
  // No frames: a counted effect of one pass ends at its first update.
  ServerEffect::playAt(8, 0, 0, 1);
  EXPECT_EQ(play(last(), 5).second, 1);
}

TEST_F(ServerEffectTest, TimedEffectCyclesUntilOneMillisecondPastItsEnd) {
  auto me = Char::gIPtr();
  // Zero seconds puts the end at the present time. While the manual clock stands still the effect
  // keeps cycling, since it goes only once the clock is past endTime.
  ServerEffect::playOnForSeconds(3, me, 0);
  auto e = last();
  EXPECT_EQ(e->endTime, Clock::now());
  for (int expected : {1, 2, 0, 1}) {
    e->update();
    EXPECT_EQ(e->i0, expected);
  }
  clock->advance(1);
  e->update();
  EXPECT_FALSE(effects().contains(e));

  // The product of the seconds is formed in 32 bits.
  ServerEffect::playOnForSeconds(3, me, 3'000'000);
  // 3,000,000 * 1000 is 3,000,000,000, which wraps to -1,294,967,296 as a signed 32-bit value, so
  // this end lies before the present. The unsigned factors keep the expected value free of signed
  // overflow.
  EXPECT_EQ(last()->endTime, Clock::now() + static_cast<int32_t>(3'000'000u * 1000u));
}

TEST_F(ServerEffectTest, FollowedCharacterLeavingTheMapEndsTheEffectOnATickOfEleven) {
  auto other = character(5, 50, 60);
  // A hundred passes of three frames need far more updates than the twelve at most made here, so
  // the loop count cannot be what ends either effect.
  ServerEffect::playOn(3, other, int16_t{100});
  auto e = last();
  ServerEffect::playOn(3, Char::gIPtr(), int16_t{100});
  auto own = last();
  GameScr::st().vCharInMap.removeElement(other);
  for (int t = 1; t <= 10; ++t) {
    tick(t);
    e->update();
    own->update();
    ASSERT_TRUE(effects().contains(e)) << t;
  }
  tick(11);
  e->update();
  own->update();
  EXPECT_FALSE(effects().contains(e));
  EXPECT_TRUE(effects().contains(own));
  // Zero is a multiple of eleven too. The own character's effect stays on both ticks, though this
  // test never puts that character in vCharInMap.
  tick(0);
  own->update();
  EXPECT_TRUE(effects().contains(own));
}

TEST_F(ServerEffectTest, TemplateOneTwentyEndsTheBackgroundFlash) {
  auto& canvas = GameCanvas::st();
  for (bool timed : {false, true}) {
    canvas.isBallEffect = true;
    if (timed)
      ServerEffect::playOnForSeconds(120, Char::gIPtr(), 0);
    else
      ServerEffect::playAt(120, 0, 0, 1);
    auto e = last();
    // Neither effect ends here: the counted one moves to the second of its two frames, and the
    // timed one is not yet past its end. The flag is cleared only by the update that removes the
    // effect.
    e->update();
    if (timed) {
      EXPECT_TRUE(canvas.isBallEffect);
      clock->advance(1);
      e->update();
    } else {
      e->update();
    }
    EXPECT_FALSE(effects().contains(e));
    EXPECT_FALSE(canvas.isBallEffect) << timed;
  }
  // Template 3, whose idEf is 0, plays to its end and leaves the flag set.
  canvas.isBallEffect = true;
  ServerEffect::playAt(3, 0, 0, 1);
  play(last(), 5);
  EXPECT_TRUE(canvas.isBallEffect);
}

// For x 200 the left edge is 200 + 5 - 3 = 202, or 200 - 5 - 3 = 192 when mirrored. Sideways
// culling goes by the shifted centre: 94 + 5 and 104 - 5 both give 99, left of the camera's 100,
// while 495 + 5 = 500 is still drawn and 501 is not. Downwards, y may pass the view's bottom by
// 30.
TEST_F(ServerEffectTest, PaintMirrorsAndCullsWithTheBottomMargin) {
  efsTemplate(4, 1, 0, 901, 5, 0);
  icon(901, 6, 4);
  camera(100, 50);
  struct Case {
    int dir, x, y;
    bool drawn;
    float left;  // of the 6-wide image centred on x + dir * 5
    bool mirror;
  };
  const int bottom = 50 + kViewH;
  for (const Case& c :
       {Case{1, 200, 100, true, 202, false}, Case{-1, 200, 100, true, 192, true},
        Case{1, 200, bottom + 30, true, 202, false}, Case{1, 200, bottom + 31, false, 0, false},
        Case{1, 94, 100, false, 0, false}, Case{-1, 104, 100, false, 0, false},
        Case{1, 100 + kViewW - 5, 100, true, 100 + kViewW - 3, false},
        Case{1, 100 + kViewW - 4, 100, false, 0, false}}) {
    ServerEffect::playAt(4, c.x, c.y, 1, c.dir);
    auto e = last();
    e->paint(g);
    // Reading the quads also clears the batch, so each case counts only its own.
    auto q = drawn();
    ASSERT_EQ(q.size(), c.drawn ? 1u : 0u) << c.x << "," << c.y;
    if (!c.drawn) continue;
    EXPECT_EQ(q[0].bounds().x, c.left);
    EXPECT_EQ(q[0].bounds().y, c.y - 2);
    EXPECT_EQ(mirrored(q[0]), c.mirror);
  }
  // Following a character: the position is the character's at each paint.
  auto other = character(5, 150, 120);
  ServerEffect::playOn(4, other, int16_t{1});
  auto e = last();
  e->paint(g);
  EXPECT_EQ(e->x, 150);
  EXPECT_EQ(e->y, 120);
  EXPECT_EQ(drawn().at(0).bounds().x, 152);
}

TEST_F(ServerEffectTest, MissingTemplateFailsTheCreator) {
  // The valid indexes become 0 to 11. The three ids cover one below the range, an entry inside it
  // that was never filled, and one just past the end.
  GameScr::st().efs.resize(12);
  for (int id : {-1, 11, 12}) {
    EXPECT_THROW(ServerEffect::playAt(id, 0, 0, 1), GameError) << id;
    EXPECT_THROW(ServerEffect::playOnForSeconds(id, Char::gIPtr(), 1), GameError) << id;
  }
  // A failed creation must leave nothing behind in vEffect2.
  EXPECT_EQ(effects().size(), 0);
}

}  // namespace
}  // namespace qel
