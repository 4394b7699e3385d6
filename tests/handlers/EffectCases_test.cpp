// Timed effects starting and ending on the own and other characters, the first effect
// replaced, the revive and the animations at a place (-30), from their bytes.
#include "handlers/HandlerTestSupport.h"
#include "ui/InfoMe.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"
#include "world/Mob.h"

namespace qel::test {
namespace {

using peer::PeerWriter;

// Sends sub-commands of -30 as raw bytes and checks the characters they change: effect lists,
// locks, hit points, place, status and the animations started. The start() and end() helpers build
// the own-character and by-id forms of a message, so one table can run both. Rows share the same
// singletons, therefore each loop first brings locks, lists and keys to a known state and clears
// the recorded animations last, just before the message under test. The later cases cover
// replacing the first effect, reviving, animations at a place and the flash.
class EffectCaseTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    // Template n has type n for the types the cases tell apart; 30 has type 5 (no handling).
    for (int type : {1, 2, 3, 4, 7, 11, 12, 13, 14, 17, 23}) templateOfType(type, type);
    templateOfType(30, 5);
    templateOfType(0, 0);
    // Monster 200 stands at 77, 88 for the animation at a monster. Its id is above 127, so it is
    // found only if the byte is read as unsigned.
    GameScr::st().vMob.addElement(std::make_shared<Mob>(200, false, false, false, false, false, 1,
                                                        0, 1, 1, 1, 77, 88, 5, 0, false, false));
  }
  // Changes the type of an existing template, so the table must already hold one at the index;
  // at() throws for an index outside it.
  static void templateOfType(int index, int type) {
    Effect::st().effTemplates.at(index)->type = static_cast<int8_t>(type);
  }
  static std::shared_ptr<Char> other() { return GameScr::findCharById(world::kOtherId); }
  static void holdKeys() {
    auto& c = GameCanvas::st();
    c.keyPressedz[3] = true;
    c.keyHold[5] = true;
    c.isPointerJustRelease = true;
  }
  // One flag of each input kind is looked at; all three must be cleared before this turns false.
  static bool keysHeld() {
    auto& c = GameCanvas::st();
    return c.keyPressedz[3] || c.keyHold[5] || c.isPointerJustRelease;
  }
  // -101 (own) or -98 (by id) with the place written when given.
  void start(bool own, int templateId, int param, std::optional<std::pair<int, int>> place = {}) {
    PeerWriter w;
    w.i8(own ? -101 : -98);
    if (!own) w.i32(world::kOtherId);
    // Two seconds have elapsed and the length is 5000 ms; the cases expect a start two seconds ago
    // and a length of 5.
    w.i8(templateId).i32(2).i32(5000).i16(param);
    // The tables pass a place for types 2, 3 and 14, whose starts move the character.
    if (place) w.i16(place->first).i16(place->second);
    dispatch(-30, w.take());
  }
  // -99 (own) or -96 (by id), then the type's fields.
  MessagePtr end(bool own, int templateId, const Buf& fields = {}) {
    PeerWriter w;
    w.i8(own ? -99 : -96);
    if (!own) w.i32(world::kOtherId);
    // What follows the template index depends on the type: nothing, one or two 32-bit values, or a
    // place.
    w.i8(templateId).bytes(fields);
    return dispatch(-30, w.take());
  }
  // Ids come in the order the animations were started, and the expected vectors are compared in
  // that order.
  static std::vector<int> animations() {
    std::vector<int> ids;
    for (const Started& e : startedEffects()) ids.push_back(e.id);
    return ids;
  }
  static void clearAnimations() { Effect2::st().vEffect2.removeAllElements(); }
};

TEST_F(EffectCaseTest, StartsOnTheOwnAndAnotherCharacter) {
  struct Case {
    const char* name;
    int type;
    bool own;
    bool placed;
    std::vector<int> animations;
    // Receives the affected character. The type 3 rows ignore it and look at Char::st(), because
    // the key lock belongs to the own character whoever is stunned.
    std::function<void(const Char&)> check;
    // True for the own character's types 2, 3 and 14, where keys held before the message must be
    // let go.
    bool keysReleased;
  };
  const std::vector<Case> cases = {
      {"own 1", 1, true, false, {48}, [](const Char&) {}, false},
      {"other 1", 1, false, false, {48}, [](const Char&) {}, false},
      {"own 2 locks moving and attacking",
       2,
       true,
       true,
       {},
       [](const Char& c) {
         EXPECT_TRUE(c.isLockMove);
         EXPECT_TRUE(c.isLockAttack);
         // The last-move place of the own character stays at the 0 set by the loop, while another
         // character's follows the new place, as the next row shows.
         EXPECT_EQ(c.cxMoveLast, 0);
       },
       true},
      {"other 2 locks only attacking",
       2,
       false,
       true,
       {},
       [](const Char& c) {
         EXPECT_FALSE(c.isLockMove);
         EXPECT_TRUE(c.isLockAttack);
         // Unlike the own character, another one gets its last-move place set together with its
         // position.
         EXPECT_EQ(c.cxMoveLast, 300);
         EXPECT_EQ(c.cyMoveLast, -20);
       },
       false},
      {"own 3 locks the keys",
       3,
       true,
       true,
       {43},
       [](const Char&) { EXPECT_TRUE(Char::st().isLockKey); },
       true},
      {"other 3",
       3,
       false,
       true,
       {43},
       [](const Char&) { EXPECT_FALSE(Char::st().isLockKey); },
       false},
      {"own 7 raises the dodge",
       7,
       true,
       false,
       {},
       [](const Char& c) { EXPECT_EQ(c.cMiss, 25); },
       false},
      {"other 7 changes nothing",
       7,
       false,
       false,
       {},
       [](const Char& c) { EXPECT_EQ(c.cMiss, 0); },
       false},
      {"own 11 hides",
       11,
       true,
       false,
       {60},
       [](const Char& c) { EXPECT_TRUE(c.isInvisible); },
       false},
      {"other 12 hides",
       12,
       false,
       false,
       {60},
       [](const Char& c) { EXPECT_TRUE(c.isInvisible); },
       false},
      {"own 14 locks moving",
       14,
       true,
       true,
       {76},
       [](const Char& c) {
         // Type 14 takes away movement but leaves attacking, which tells it apart from type 2.
         EXPECT_TRUE(c.isLockMove);
         EXPECT_FALSE(c.isLockAttack);
       },
       true},
      {"other 14", 14, false, true, {76}, [](const Char& c) { EXPECT_FALSE(c.isLockMove); }, false},
      {"own 5 only listed", 5, true, false, {}, [](const Char&) {}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto c = k.own ? Char::gIPtr() : other();
    // Emptied first, so that the end sent next finds no effect to remove and merely resets the
    // locks.
    c->vEff.removeAllElements();
    end(k.own, 2);  // a thaw, which applies matching no effect: the move and attack locks off
    c->isInvisible = false;
    // The type 7 row relies on this zero: a param of 25 added to it gives the expected 25.
    c->cMiss = 0;
    c->cxMoveLast = c->cyMoveLast = 0;
    // Status 4 is a marker. A start with a place turns it into 1, and one without a place must
    // leave it.
    c->statusMe = 4;
    end(true, 3);  // a stun's end: the own keys free
    ASSERT_FALSE(Char::st().isLockKey);
    // Comes after both ends above, so that nothing they start is counted for the row.
    clearAnimations();
    // Held just before the start under test; an earlier message could otherwise have released the
    // keys already.
    holdKeys();
    // Type 5 lives at index 30, while every other type in the table has its own number as index.
    const int index = k.type == 5 ? 30 : k.type;
    start(k.own, index, 25,
          k.placed ? std::optional<std::pair<int, int>>({300, -20}) : std::nullopt);
    ASSERT_EQ(c->vEff.size(), 1);
    EXPECT_EQ(c->vEff.elementAt(0)->template_, Effect::st().effTemplates.at(index));
    // Start times are whole seconds: the clock's milliseconds divided by 1000, less the two
    // seconds elapsed.
    EXPECT_EQ(c->vEff.elementAt(0)->timeStart, Clock::now() / 1000 - 2);
    EXPECT_EQ(c->vEff.elementAt(0)->timeLenght, 5);
    EXPECT_EQ(animations(), k.animations);
    if (k.placed) {
      // The place is read as signed 16-bit values, so -20 survives as a negative coordinate.
      EXPECT_EQ(c->cx, 300);
      EXPECT_EQ(c->cy, -20);
      EXPECT_EQ(c->statusMe, 1);
    } else {
      EXPECT_EQ(c->statusMe, 4);
    }
    EXPECT_EQ(keysHeld(), !k.keysReleased);
    k.check(*c);
  }
}

TEST_F(EffectCaseTest, EndsOnTheOwnAndAnotherCharacter) {
  // Writes its arguments as 32-bit values from left to right; fields(11, 12) makes eight bytes, 11
  // first.
  auto fields = [](auto&&... v) {
    PeerWriter w;
    (w.i32(v), ...);
    return w.take();
  };
  struct Case {
    const char* name;
    int type;
    bool own;
    Buf fields;
    std::vector<int> animations;
    std::function<void(const Char&)> check;
    // True just for the end of type 0 on the own character, which tells the player that the food
    // wore off.
    bool notice;
  };
  const std::vector<Case> cases = {
      {"own 0: food gone",
       0,
       true,
       fields(11, 12),
       {},
       [](const Char& c) {
         EXPECT_EQ(c.cHP, 11);
         EXPECT_EQ(c.cMP, 12);
       },
       true},
      {"other 0", 0, false, fields(11, 12), {}, [](const Char& c) { EXPECT_EQ(c.cMP, 12); }, false},
      {"own 12",
       12,
       true,
       fields(13, 14),
       {60},
       [](const Char& c) {
         EXPECT_EQ(c.cHP, 13);
         EXPECT_FALSE(c.isInvisible);
       },
       false},
      {"own 11 reads nothing",
       11,
       true,
       {},
       {60},
       [](const Char& c) { EXPECT_FALSE(c.isInvisible); },
       false},
      {"other 11 comes back at an unsigned place",
       11,
       false,
       PeerWriter().u8(0xFF).u8(0xFF).i16(40).take(),
       {60},
       [](const Char& c) {
         // The bytes FF FF give 65535 here, not -1: this x is read as unsigned, unlike the place
         // in a start.
         EXPECT_EQ(c.cx, 65535);
         EXPECT_EQ(c.cxMoveLast, 65535);
         EXPECT_EQ(c.cy, 40);
         EXPECT_FALSE(c.isInvisible);
       },
       false},
      {"own 4", 4, true, fields(15), {}, [](const Char& c) { EXPECT_EQ(c.cHP, 15); }, false},
      {"other 13", 13, false, fields(16), {}, [](const Char& c) { EXPECT_EQ(c.cHP, 16); }, false},
      {"own 17", 17, true, fields(17), {}, [](const Char& c) { EXPECT_EQ(c.cHP, 17); }, false},
      {"other 23",
       23,
       false,
       fields(18, 19),
       {},
       [](const Char& c) {
         // Type 23 carries the current hit points first and the maximum second.
         EXPECT_EQ(c.cHP, 18);
         EXPECT_EQ(c.cMaxHP, 19);
       },
       false},
      {"own 2 frees both",
       2,
       true,
       {},
       {77},
       [](const Char& c) {
         EXPECT_FALSE(c.isLockMove);
         EXPECT_FALSE(c.isLockAttack);
       },
       false},
      {"other 2 frees attacking",
       2,
       false,
       {},
       {77},
       [](const Char& c) {
         // The move lock was not set by another character's freeze, so this holds before the end
         // as well; the attack lock is what changes.
         EXPECT_FALSE(c.isLockMove);
         EXPECT_FALSE(c.isLockAttack);
       },
       false},
      {"own 14", 14, true, {}, {}, [](const Char& c) { EXPECT_FALSE(c.isLockMove); }, false},
      {"other 14", 14, false, {}, {}, [](const Char& c) { EXPECT_FALSE(c.isLockMove); }, false},
      {"own 3", 3, true, {}, {}, [](const Char&) { EXPECT_FALSE(Char::st().isLockKey); }, false},
      {"other 3", 3, false, {}, {}, [](const Char&) { EXPECT_TRUE(Char::st().isLockKey); }, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto c = k.own ? Char::gIPtr() : other();
    // Frozen: the attack lock on, and the move lock on the own character.
    start(k.own, 2, 0, std::pair{50, 60});
    // Needed in the rows for other characters too: "other 3" must leave this lock in place, which
    // shows nothing unless it was on.
    start(true, 3, 0, std::pair{50, 60});  // the own character stunned: its keys locked
    ASSERT_TRUE(Char::st().isLockKey);
    // Emptying the lists drops the effects but leaves the locks they set, so the end under test
    // has to lift those itself.
    me().vEff.removeAllElements();
    c->vEff.removeAllElements();
    // A bystander of type 5 stands before the effect to be ended, so the search has to pass it and
    // must not simply drop the first entry.
    c->vEff.addElement(std::make_shared<Effect>(30, 0, 0, 0));
    // The type doubles as template index, since SetUp gave template n the type n.
    c->vEff.addElement(std::make_shared<Effect>(k.type, 0, 0, 0));
    // Set by hand, so that the ends of types 11 and 12 have something to undo.
    c->isInvisible = true;
    c->cx = 50;
    c->cy = 60;
    clearAnimations();
    InfoMe::st().infoWaitToShow.removeAllElements();
    MessagePtr m = end(k.own, k.type, k.fields);
    // Nothing left over means the type read exactly the fields the row supplied.
    EXPECT_EQ(m->reader().available(), 0u);
    ASSERT_EQ(c->vEff.size(), 1);  // the ended one removed, the other kept
    EXPECT_EQ(c->vEff.elementAt(0)->template_->type, 5);
    EXPECT_EQ(animations(), k.animations);
    for (const Started& e : startedEffects()) {
      if (e.id == 77) {
        // The character stands at y = 60, so this animation sits nine pixels above it.
        EXPECT_EQ(e.y, 51);
      }
      if (e.id == 60) {
        // Compared with the position after the message: in the row with the unsigned place the
        // animation appears at 65535, not at the old 50.
        EXPECT_EQ(e.x, c->cx);
      }
    }
    EXPECT_EQ(InfoMe::st().infoWaitToShow.size(), k.notice ? 1 : 0);
    if (k.notice) {
      EXPECT_EQ(InfoMe::st().infoWaitToShow.elementAt(0)->s, "Đã hết hiệu quả thức ăn");
    }
    k.check(*c);
  }
}

TEST_F(EffectCaseTest, TheDodgeOfATypeSevenEffectComesOffWithItsOwnValue) {
  Char& c = me();
  c.vEff.removeAllElements();
  c.cMiss = 3;
  start(true, 7, 40);
  EXPECT_EQ(c.cMiss, 43);
  c.vEff.elementAt(0)->param = 30;  // what the effect holds, not what started it, comes off
  end(true, 7);
  // 43 - 30 = 13. Taking off the 40 from the start message would have given 3.
  EXPECT_EQ(c.cMiss, 13);
  EXPECT_TRUE(c.vEff.isEmpty());
  // Another character's dodge stays as it is either way.
  start(false, 7, 40);
  end(false, 7);
  EXPECT_EQ(other()->cMiss, 0);
}

TEST_F(EffectCaseTest, AnEndMatchingNoEffectIsReadByItsTemplatesType) {
  for (bool own : {true, false}) {
    SCOPED_TRACE(own);
    auto c = own ? Char::gIPtr() : other();
    start(own, 2, 0, std::pair{50, 60});  // frozen: the attack lock on
    // Removes the effect but not its lock, so the second end below has a lock to lift without a
    // matching effect.
    c->vEff.removeAllElements();
    c->vEff.addElement(std::make_shared<Effect>(0, 0, 0, 0));  // type 0 examined last
    // The list holds type 0 alone, yet both values are read as type 23 wants them, and the
    // unrelated effect stays.
    MessagePtr m = end(own, 23, PeerWriter().i32(70).i32(71).take());
    EXPECT_EQ(m->reader().available(), 0u);
    EXPECT_EQ(c->cHP, 70);
    EXPECT_EQ(c->cMaxHP, 71);
    EXPECT_EQ(c->vEff.size(), 1);
    end(own, 2);
    EXPECT_FALSE(c->isLockAttack);
    EXPECT_EQ(c->vEff.size(), 1);
    // An id no template has ends the case.
    c->vEff.removeAllElements();
    m = end(own, 100, PeerWriter().i32(1).i32(2).take());
    // Still 70 from the earlier end, and the two 32-bit values, eight bytes, remain unread.
    EXPECT_EQ(c->cHP, 70);
    EXPECT_EQ(m->reader().available(), 8u);
  }
  // An end for nobody reads only the id.
  MessagePtr m = dispatch(-30, PeerWriter().i8(-96).i32(4242).i8(0).i32(1).i32(2).take());
  // One byte of sub-command and four of id make 5.
  EXPECT_EQ(m->reader().position(), 5u);
}

TEST_F(EffectCaseTest, FirstEffectReplaced) {
  auto c = other();
  // The message holds the id, the new template index, 4 seconds elapsed, a length of 9999 ms and a
  // param of -7.
  auto replace = [&](int id, int index) {
    return dispatch(-30, PeerWriter().i8(-97).i32(id).i8(index).i32(4).i32(9999).i16(-7).take());
  };
  c->vEff.removeAllElements();
  MessagePtr m = replace(world::kOtherId, 3);
  // One byte, four of id and one of index make 6; the elapsed time and the rest are left.
  EXPECT_EQ(m->reader().position(), 6u);  // without effects nothing after the index
  c->vEff.addElement(std::make_shared<Effect>(1, 0, 0, 0));
  c->vEff.addElement(std::make_shared<Effect>(2, 0, 0, 0));
  clearAnimations();
  replace(world::kOtherId, 3);
  auto first = c->vEff.elementAt(0);
  EXPECT_EQ(first->template_, Effect::st().effTemplates.at(3));
  EXPECT_EQ(first->timeStart, Clock::now() / 1000 - 4);
  // 9999 ms are cut down to 9 whole seconds, not rounded to 10.
  EXPECT_EQ(first->timeLenght, 9);
  EXPECT_EQ(first->param, -7);
  EXPECT_EQ(c->vEff.elementAt(1)->template_->type, 2);
  // A start with template 3 would play animation 43, and on the own character lock the keys;
  // replacing an effect does neither.
  EXPECT_FALSE(Char::st().isLockKey);
  EXPECT_TRUE(animations().empty());
  replace(world::kOtherId, 120);  // outside the table
  EXPECT_EQ(c->vEff.elementAt(0)->template_, Effect::st().effTemplates.at(3));
  m = replace(4242, 3);
  EXPECT_EQ(m->reader().position(), 5u);
}

TEST_F(EffectCaseTest, ReviveAndAnimationsAtAPlace) {
  auto c = other();
  // Any status other than 1 would do; the revive must bring it to 1.
  c->statusMe = 14;
  // After the id come hit points 40, maximum 90, then x = -5 and y = 70 as 16-bit values.
  dispatch(-30, PeerWriter().i8(-110).i32(world::kOtherId).i32(40).i32(90).i16(-5).i16(70).take());
  EXPECT_EQ(c->cHP, 40);
  EXPECT_EQ(c->cMaxHP, 90);
  EXPECT_EQ(c->cx, -5);
  EXPECT_EQ(c->cxMoveLast, -5);
  EXPECT_EQ(c->cyMoveLast, 70);
  EXPECT_EQ(c->statusMe, 1);
  auto started = startedEffects();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].id, 20);
  EXPECT_EQ(started[0].loop, 2);
  EXPECT_TRUE(started[0].overChar);
  MessagePtr m = dispatch(-30, PeerWriter().i8(-110).i32(4242).i32(40).take());
  // With nobody to revive, reading stops after the id and the 40 stays in the message.
  EXPECT_EQ(m->reader().position(), 5u);

  clearAnimations();
  // This form names the animation with 16 bits and plays it at the own character's place.
  dispatch(-30, PeerWriter().i8(-78).i16(33).take());
  // This form names a monster by an unsigned byte; 200 is the one from SetUp, and its animation is
  // 67.
  dispatch(-30, PeerWriter().i8(-73).u8(200).take());
  dispatch(-30, PeerWriter().i8(-73).u8(201).take());  // no such monster
  started = startedEffects();
  // Three messages give two animations, since 201 matches no monster.
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0].id, 33);
  EXPECT_EQ(started[0].x, me().cx);
  EXPECT_EQ(started[0].y, me().cy);
  EXPECT_FALSE(started[0].overChar);
  EXPECT_EQ(started[1].id, 67);
  EXPECT_EQ(started[1].x, 77);
  EXPECT_EQ(started[1].y, 88);
}

TEST_F(EffectCaseTest, TheFlashClosesTheWindows) {
  // Two windows are open beforehand, and isPaintUI() must report none afterwards.
  scr().isPaintStore = true;
  scr().isPaintBox = true;
  dispatch(-30, PeerWriter().i8(-58).take());
  EXPECT_FALSE(GameScr::isPaintUI());
}

}  // namespace
}  // namespace qel::test
