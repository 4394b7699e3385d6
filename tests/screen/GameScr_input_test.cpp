// The in-game key update, frame by frame on the manual clock: the popup menu, the fire double
// press and the automatic attack tick, the movement table by state, the window lock, move
// points, the skill and letter keys, the quick potions and the small input operations.
#include <gtest/gtest.h>

#include "autoplay/Code.h"
#include "screen/InputTestSupport.h"
#include "ui/InfoMe.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"
#include "world/FightTestSupport.h"
#include "world/ItemMap.h"
#include "world/MovePoint.h"

namespace qel {
namespace {

// Shared by the key tests below. notices() reads the texts waiting in the InfoMe queue without
// taking them out, so a test can compare them or look at the last one.
class KeysTest : public test::InputTest {
 protected:
  static std::vector<std::string> notices() {
    std::vector<std::string> out;
    for (const auto& i : InfoMe::st().infoWaitToShow.snapshot()) out.push_back(i->s);
    return out;
  }
};

// With the menu up, neither key has an effect on the world: no request is sent, no strike starts
// on the monster in reach, and the character keeps facing right although left is held.
TEST_F(KeysTest, ThePopupMenuSwallowsEverything) {
  focusMob(520, 300);
  canvas().menu->showMenu = true;
  press(5);
  hold(4);
  EXPECT_TRUE(frame().empty());
  EXPECT_TRUE(canvas().keyPressedz[5]);  // left for the menu
  EXPECT_FALSE(me().skillPaint);
  EXPECT_EQ(me().cdir, 1);
  release();
}

// The limit is strict: a gap of 799 ms counts as a double press, 800 ms does not. Either way the
// press becomes the new lastFireTime, so a late second press can still be the first of a later
// pair.
TEST_F(KeysTest, TheSecondFirePressWithin800MsStartsTheAutomaticAttack) {
  struct Case {
    int64_t gap;
    int autoAfter;
  };
  // The counter starts at 10 and counts down in the same frame.
  for (const Case& c : {Case{799, 9}, Case{800, 0}}) {
    // Both are reset for each case. Otherwise the first press of the 800 ms case would follow
    // closely on the last press of the 799 ms case and count as a double press itself.
    screen().auto_ = 0;
    scr().lastFireTime = 0;
    focusMob(700, 300);  // out of reach: each act only walks
    press(5);
    frame(1);
    release();
    clock->advance(c.gap);
    press(5);
    frame(1);
    EXPECT_EQ(screen().auto_, c.autoAfter) << c.gap;
    EXPECT_EQ(scr().lastFireTime, clock->nowMs()) << c.gap;
    // The starting press does not also act on the focus.
    EXPECT_EQ(canvas().keyPressedz[5], false) << c.gap;
    release();
  }
}

// While the automatic attack runs, fire no longer starts anything: one press turns standing still
// on, the next ends the attack and clears both flags. auto_ at 1 means the attack is running, 0
// that it is off.
TEST_F(KeysTest, TheThirdPressTogglesStandAndFightAndADirectionEndsIt) {
  focusMob(700, 300);  // out of reach: each act only walks
  test::startAutoFight();
  press(5);
  // The held left key is the probe: had the frame gone on to the movement step, the character
  // would have turned and cdir would be -1.
  hold(4);
  frame(1);
  EXPECT_TRUE(scr().standFireToggle);
  EXPECT_TRUE(me().standFire);
  EXPECT_FALSE(canvas().keyPressedz[5]);  // taken by the toggle
  EXPECT_EQ(me().cdir, 1);                // the frame ended there
  EXPECT_EQ(screen().auto_, 1);
  release();
  frame(1);  // the next frame leaves the fight on
  EXPECT_EQ(screen().auto_, 1);
  EXPECT_TRUE(me().standFire);
  // A fourth press ends the attack and both flags.
  press(5);
  frame(1);
  EXPECT_EQ(screen().auto_, 0);
  EXPECT_FALSE(scr().standFireToggle);
  EXPECT_FALSE(me().standFire);
  release();
  // A direction press while it runs ends it too.
  test::startAutoFight();
  // standFire is asserted before the direction key, so the final check proves that the key cleared
  // it and not that it was never set.
  test::holdPlace();
  ASSERT_TRUE(me().standFire);
  press(4);
  frame(1);
  EXPECT_EQ(screen().auto_, 0);
  EXPECT_FALSE(me().standFire);
}

// The argument of frame() is the frame's number, not a count of frames: auto_ drops by just one
// per call, 3 to 2 to 1. Frames 11 and 25 do not act, frames 20 and 30 do, being multiples of ten.
TEST_F(KeysTest, TheAutomaticAttackActsEveryTenthFrameOnTheMonsterThenTheItem) {
  auto m = focusMob(700, 300);
  auto ground = std::make_shared<ItemMap>(77, 1, 510, 300);
  me().itemFocus = ground;
  screen().auto_ = 3;
  frame(11);
  EXPECT_FALSE(me().currentMovePoint);
  EXPECT_EQ(screen().auto_, 2);
  frame(20);
  ASSERT_TRUE(me().currentMovePoint);  // the monster first: walked towards it
  // The walk ends at 712, which is 12 past the monster's x of 700.
  EXPECT_EQ(me().currentMovePoint->xEnd, 712);
  EXPECT_EQ(screen().auto_, 1);
  // The countdown stops at 1 instead of reaching 0, so the attack goes on until a key or other
  // code ends it.
  frame(25);
  EXPECT_EQ(screen().auto_, 1);  // stays at 1
  // Without a monster the ground item is picked up.
  me().mobFocus.reset();
  me().currentMovePoint.reset();
  // Command -14 carries the item id as two bytes, high byte first, so id 77 reads as 0 77.
  EXPECT_EQ(frame(30), (std::vector<std::string>{"-14: 0 77"}));
  (void)m;
}

TEST_F(KeysTest, MovementByStateAndHeldDirection) {
  // state, dir, cvy, cp1 and the two flags are set before the frame, key is the one held, and the
  // want fields are compared after it. Negative cvy is upwards.
  struct Case {
    const char* what;
    int state, dir, key, cvy, cp1;
    bool standFire, canJumpHigh;
    int wantState, wantDir, wantVx, wantVy, wantCp1;
  };
  // Keys 1, 2 and 3 are up-left, up and up-right; 4 and 6 are left and right. A jump starts at -10
  // with canJumpHigh and at -8 without. The second jump needs canJumpHigh, cp1 still 0 and a cvy
  // of -3 or more: from -3 it sets cvy to -7 and cp1 to 1, while -4 is still rising too fast and
  // stays as it is.
  const Case cases[] = {
      {"stand: left turns first", 1, 1, 4, 0, 0, false, true, 1, -1, 0, 0, 0},
      {"stand: then runs", 1, -1, 4, 0, 0, false, true, 2, -1, -4, 0, 0},
      {"stand: right turns first", 1, -1, 6, 0, 0, false, true, 1, 1, 0, 0, 0},
      {"stand: up jumps high", 1, 1, 2, 0, 0, false, true, 3, 1, 0, -10, 0},
      {"stand: up jumps low", 1, 1, 2, 0, 0, false, false, 3, 1, 0, -8, 0},
      {"stand: up-left jumps left", 1, 1, 1, 0, 0, false, true, 3, -1, -4, -10, 0},
      {"stand: standFire refuses the jump", 1, 1, 2, 0, 0, true, true, 1, 1, 0, 0, 0},
      {"stand: standFire refuses the run", 1, -1, 4, 0, 0, true, true, 1, -1, 0, 0, 0},
      {"stand: standFire still turns", 1, 1, 3, 0, 0, true, true, 1, 1, 0, 0, 0},
      {"run: jumps even with standFire", 2, 1, 2, 0, 0, true, true, 3, 1, 0, -10, 0},
      {"run: steers", 2, 1, 6, 0, 0, false, true, 2, 1, 4, 0, 0},
      {"run: up-right jumps right", 2, -1, 3, 0, 0, false, true, 3, 1, 4, -10, 0},
      {"jump: double jump at -3", 3, 1, 2, -3, 0, false, true, 3, 1, 0, -7, 1},
      {"jump: not while rising faster", 3, 1, 2, -4, 0, false, true, 3, 1, 0, -4, 0},
      {"jump: only once", 3, 1, 2, 0, 1, false, true, 3, 1, 0, 0, 1},
      {"jump: only with the high jump", 3, 1, 2, 0, 0, false, false, 3, 1, 0, 0, 0},
      {"jump: up-left steers and jumps", 3, -1, 1, -2, 0, false, true, 3, -1, -4, -7, 1},
      {"fall: steers", 4, 1, 6, 2, 0, false, true, 4, 1, 4, 2, 0},
      {"state 7: slower left", 7, -1, 4, 0, 0, false, true, 7, -1, -2, 0, 0},
      {"state 7: slower right", 7, 1, 6, 0, 0, false, true, 7, 1, 2, 0, 0},
      {"state 10: jumps", 10, 1, 2, 0, 0, false, true, 3, 1, 0, -10, 0},
      {"state 10: right at 5", 10, 1, 6, 0, 0, false, true, 10, 1, 5, 0, 0},
      {"state 11: jumps", 11, 1, 2, 0, 0, false, true, 3, 1, 0, -10, 0},
      {"state 11: no steering", 11, -1, 4, 0, 0, false, true, 11, -1, 0, 0, 0},
      {"dying: nothing", 5, -1, 4, 0, 0, false, true, 5, -1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The cases share one character, so whatever the last one left, such as a jump's cvy or a
    // spent cp1, is overwritten here. cvx starts at 0, so wantVx is what this single frame set.
    me().statusMe = c.state;
    me().cdir = c.dir;
    me().cvx = 0;
    me().cvy = c.cvy;
    me().cp1 = c.cp1;
    me().standFire = c.standFire;
    me().canJumpHigh = c.canJumpHigh;
    hold(c.key);
    frame(1);
    EXPECT_EQ(me().statusMe, c.wantState) << c.what;
    EXPECT_EQ(me().cdir, c.wantDir) << c.what;
    EXPECT_EQ(me().cvx, c.wantVx) << c.what;
    EXPECT_EQ(me().cvy, c.wantVy) << c.what;
    EXPECT_EQ(me().cp1, c.wantCp1) << c.what;
    release();
  }
}

TEST_F(KeysTest, FireActsBeforeMovementAndStopsItOnTheGround) {
  focusMob(520, 300);
  press(5);
  hold(4);
  // Already facing left, the character would start to run in this very frame instead of only
  // turning, so staying in state 1 shows that the strike stopped the movement.
  me().cdir = -1;
  frame(1);
  EXPECT_TRUE(me().skillPaint);  // struck
  EXPECT_EQ(me().statusMe, 1);   // no run this frame
  // In the air the fire press acts and the held key still steers.
  me().skillPaint.reset();
  // The clock has not moved since the first strike, so the skill's last use is set back; otherwise
  // its waiting time could refuse the second press.
  attack->lastTimeUseThisSkill = 0;
  me().statusMe = 3;
  press(5);
  hold(6);
  frame(1);
  EXPECT_EQ(me().cdir, 1);
}

// Unlike the popup menu, which leaves the presses for itself, an open window has them cleared:
// anyKey() is false after the frame. Facing left beforehand matters, since the held key would
// otherwise only turn the character and the state would be 1 in any case.
TEST_F(KeysTest, AWindowOpenedByTheScreenSwallowsWorldKeys) {
  scr().actionPerform(1100063, {});  // the friend list
  ASSERT_TRUE(screen().isPaintFriend);
  me().cdir = -1;
  hold(4);
  press(5);
  frame(1);
  EXPECT_EQ(me().statusMe, 1);
  EXPECT_FALSE(anyKey());
}

// The press of key 0 gives no direction, so it is the press itself that cancels the walk, not a
// new movement. The held left key does not cancel it.
TEST_F(KeysTest, AKeyPressDropsTheMovePoint) {
  me().currentMovePoint = std::make_shared<MovePoint>(600, 300);
  hold(4);  // a hold alone keeps it
  frame(1);
  EXPECT_TRUE(me().currentMovePoint);
  press(0);
  frame(1);
  EXPECT_FALSE(me().currentMovePoint);
}

// The letters q, w, e or the digits 7, 8, 9 pick slots 0, 1, 2, depending on isQwerty. For example
// 101 is e, slot 2, template 22, and the server is told "41: 0 22". An empty slot sends nothing.
TEST_F(KeysTest, SkillAndLetterKeys) {
  auto s0 = skill({.templateId = 20, .type = 1});
  auto s2 = skill({.templateId = 22, .type = 1});
  screen().keySkill = {s0, nullptr, s2};
  struct Case {
    const char* what;
    bool qwerty;
    int code;
    int selected;  // template id told to the server, -1 none
    bool chat;
  };
  const Case cases[] = {
      {"q", true, 113, 20, false},
      {"e", true, 101, 22, false},
      {"w empty", true, 119, -1, false},
      {"a opens chat", true, 97, -1, true},
      {"space opens chat", true, 32, -1, true},
      {"7", false, 55, 20, false},
      {"9", false, 57, 22, false},
      {"8 empty", false, 56, -1, false},
      {"0 opens chat", false, 48, -1, true},
      {"a in keypad", false, 97, -1, false},
  };
  for (const Case& c : cases) {
    TField::st().isQwerty = c.qwerty;
    // An earlier case may have opened the chat, which would make the check of a later case that
    // expects it closed fail.
    ChatTextField::gI().isShow = false;
    canvas().keyAsciiPress = c.code;
    auto out = frame(1);
    // The key code is used up even when it does nothing, as for an empty slot or a letter in
    // keypad mode, so it cannot act again in the next frame.
    EXPECT_EQ(canvas().keyAsciiPress, 0) << c.what;
    const std::vector<std::string> want =
        c.selected < 0 ? std::vector<std::string>{}
                       : std::vector<std::string>{"41: 0 " + std::to_string(c.selected)};
    EXPECT_EQ(out, want) << c.what;
    EXPECT_EQ(ChatTextField::gI().isShow, c.chat) << c.what;
    release();
  }
}

// A player who may not be attacked is focused and near, so acting on the focus would open the
// player menu. Choosing a skill must only select it; the menu waits for the fire press.
TEST_F(KeysTest, ASkillKeyChangesTheSkillWithoutThePlayerMenuThenFireOpensIt) {
  auto friendly = other(530, 300);  // 30 px away, may not be attacked
  ASSERT_FALSE(me().canAttack(friendly));
  struct Case {
    bool qwerty;
    int code, slot;
  };
  const Case cases[] = {{false, 55, 0}, {false, 56, 1}, {false, 57, 2},
                        {true, 113, 0}, {true, 119, 1}, {true, 101, 2}};
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.code);
    TField::st().isQwerty = c.qwerty;
    auto chosen = skill({.templateId = 30 + c.slot, .type = 1});
    // Only the slot under test is filled, with a template id of 30 plus the slot, so the request
    // proves which slot the key chose: 57 gives slot 2 and "41: 0 32".
    screen().keySkill = {};
    screen().keySkill[static_cast<size_t>(c.slot)] = chosen;
    me().myskill = attack;
    me().charFocus = friendly;
    canvas().keyAsciiPress = c.code;
    EXPECT_EQ(frame(1), (std::vector<std::string>{"41: 0 " + std::to_string(30 + c.slot)})) << what;
    EXPECT_EQ(me().myskill, chosen) << what;
    EXPECT_TRUE(menuCaptions().empty()) << what;
    press(5);
    frame(1);
    EXPECT_FALSE(menuCaptions().empty()) << what;
    // A menu left open would swallow the keys of the next case.
    canvas().menu->showMenu = false;
    release();
  }
}

// On the keypad the 8 arrives twice, as the down key and as character code 56. The frame must send
// the skill choice for slot 1 and nothing else.
TEST_F(KeysTest, TheDownKeyGivesWayToTheDigitEight) {
  TField::st().isQwerty = false;
  auto s1 = skill({.templateId = 21, .type = 1});
  screen().keySkill = {nullptr, s1, nullptr};
  press(8);
  canvas().keyAsciiPress = 56;
  EXPECT_EQ(frame(1), (std::vector<std::string>{"41: 0 21"}));
}

// --- Quick potions ---

class PotionTest : public KeysTest {
 protected:
  // The base set-up has to run first, as the lines after it change its character. Level 20 lies
  // between the potion levels used below: 10 can be drunk, 30 cannot.
  void SetUp() override {
    KeysTest::SetUp();
    me().arrItemBag.assign(10, nullptr);
    me().clevel = 20;
  }
  // Type 16 is the HP kind and 17 the MP kind. The template id follows from the slot, so no two
  // potions in a bag share one.
  void potion(size_t slot, int type, int level) {
    put(me().arrItemBag, slot, item(tmpl(static_cast<int>(500 + slot), type, level)));
  }
  // Puts effect 21 on the character with the given seconds left. The template table is first
  // filled up to index 21, each id equal to its index.
  void effect21(int secondsLeft) {
    auto& table = Effect::st().effTemplates;
    while (table.size() < 22) {
      auto t = std::make_shared<EffectTemplate>();
      t->id = static_cast<int8_t>(table.size());
      table.push_back(t);
    }
    // The start is in seconds, the length in milliseconds. With secondsLeft 2 the effect began 10
    // s ago and lasts 12,000 ms, so 2 s remain.
    const int now = static_cast<int>(clock->nowMs() / 1000);
    me().vEff.addElement(std::make_shared<Effect>(21, now - 10, (10 + secondsLeft) * 1000, 0));
  }
};

// The search passes over a potion above the character's level and takes a later usable one. With
// auto_ at 1 an empty bag is not reported, but a level that is too low still is.
TEST_F(PotionTest, TheFirstUsableHpPotionOrWhyNone) {
  const TextTable& t = mResources::t();
  struct Case {
    const char* what;
    std::vector<std::pair<size_t, int>> potions;  // slot, level
    int auto_;
    std::vector<std::string> sent, notices;
  };
  const Case cases[] = {
      {"slot 3 too high, slot 7 usable", {{3, 30}, {7, 10}}, 0, {"11: 7"}, {}},
      {"only too high", {{3, 30}}, 1, {}, {t.levelTooLowToUseNotice}},
      {"none, auto 1", {}, 1, {}, {}},
      {"none", {}, 0, {}, {t.noHpPotionNotice}},
  };
  for (const Case& c : cases) {
    me().arrItemBag.assign(10, nullptr);
    for (auto [slot, level] : c.potions) potion(slot, 16, level);
    screen().auto_ = c.auto_;
    // Old notices are dropped and the clock moves past the 500 ms between requests, so no case is
    // affected by the one before.
    InfoMe::st() = InfoMeState{};
    clock->advance(1'000);
    GameScr::useHpPotion();
    EXPECT_EQ(sent(), c.sent) << c.what;
    EXPECT_EQ(notices(), c.notices) << c.what;
  }
}

// Two seconds left on the effect hold the HP potion back, one second does not. The refused try
// does not start the 500 ms wait: the later HP request goes out with the clock unmoved.
TEST_F(PotionTest, TheHpEffectHoldsTheHpPotionOnly) {
  potion(0, 16, 1);
  potion(1, 17, 1);
  effect21(2);
  GameScr::useHpPotion();
  EXPECT_TRUE(sent().empty());
  GameScr::useMpPotion();
  EXPECT_EQ(sent(), (std::vector<std::string>{"11: 1"}));
  me().vEff.removeAllElements();
  effect21(1);
  GameScr::useHpPotion();
  EXPECT_EQ(sent(), (std::vector<std::string>{"11: 0"}));
  // The MP kind tells its own notice.
  me().arrItemBag.assign(10, nullptr);
  clock->advance(1'000);
  GameScr::useMpPotion();
  EXPECT_EQ(notices().back(), mResources::t().noMpPotionNotice);
}

// Each kind has its own wait, so the MP request passes right after the HP one. A refused call is
// silent and does not restart the wait: refused at 499 ms, the HP potion goes out at 500 ms.
TEST_F(PotionTest, OneRequestOfAKindEvery500Ms) {
  potion(2, 16, 1);
  potion(4, 17, 1);
  GameScr::useHpPotion();
  GameScr::useHpPotion();
  GameScr::useMpPotion();
  EXPECT_EQ(sent(), (std::vector<std::string>{"11: 2", "11: 4"}));
  clock->advance(499);
  GameScr::useHpPotion();
  GameScr::useMpPotion();
  EXPECT_TRUE(sent().empty());
  clock->advance(1);
  GameScr::useHpPotion();
  EXPECT_EQ(sent(), (std::vector<std::string>{"11: 2"}));
  EXPECT_TRUE(notices().empty());
}

// Both potion keys are pressed but the bag holds only an MP potion, so a single request is sent.
// Facing left beforehand lets the held key start the run in the same frame.
TEST_F(PotionTest, ThePotionKeysDrinkAndClearThePressesButNotTheHolds) {
  potion(5, 17, 1);
  press(11);
  press(0);
  hold(4);
  me().cdir = -1;
  EXPECT_EQ(frame(1), (std::vector<std::string>{"11: 5"}));
  for (bool b : canvas().keyPressedz) EXPECT_FALSE(b);
  EXPECT_EQ(me().statusMe, 2);  // the held left still runs
}

// --- The small operations ---

TEST_F(KeysTest, KeyEntryAnswers) {
  me().isCaptcha = true;
  hold(4);
  hold(6);
  // Two keys are held but only one answer is sent per frame: left, as answer 0.
  EXPECT_EQ(frame(1), (std::vector<std::string>{"-28: 122 4 0"}));
  EXPECT_FALSE(anyKey());
  // Answers enter at the right end of the six places and push the older ones left; -1 marks an
  // empty place.
  EXPECT_EQ(scr().captchaKeys, (std::array<int8_t, 6>{-1, -1, -1, -1, -1, 0}));
  EXPECT_EQ(me().statusMe, 1);  // the keys did not move the character
  scr().captchaKeys.fill(-1);
  for (int k : {1, 2}) scr().captchaAnswer(k);
  EXPECT_EQ(scr().captchaKeys, (std::array<int8_t, 6>{-1, -1, -1, -1, 1, 2}));
  for (int k : {0, 1, 2, 0, 1, 2, 1}) scr().captchaAnswer(k);
  // Nine answers were given in all, 1 2 0 1 2 0 1 2 1, and the row keeps the last six. Each is
  // still sent, also those that have since left the row.
  EXPECT_EQ(scr().captchaKeys, (std::array<int8_t, 6>{1, 2, 0, 1, 2, 1}));
  auto out = sent();
  ASSERT_EQ(out.size(), 9u);
  EXPECT_EQ(out.back(), "-28: 122 4 1");
}

// startJump takes the sideways speed as its argument and leaves cp1 at 0, so a second jump is
// still to be had.
TEST_F(KeysTest, TheJumpAndTheStoreTabs) {
  me().canJumpHigh = false;
  GameScr::startJump(4);
  EXPECT_EQ(me().cvy, -8);
  EXPECT_EQ(me().cvx, 4);
  EXPECT_EQ(me().statusMe, 3);
  EXPECT_EQ(me().cp1, 0);
  // Pairs of tab and the store type asked for; -1 stands for no request. Tab 52 asks for the same
  // type 32 as tab 2.
  const std::pair<int, int> tabs[] = {{0, 14}, {1, 15}, {2, 32}, {3, 34}, {52, 32}, {5, -1}};
  for (auto [tab, typeUI] : tabs) {
    screen().indexMenu = tab;
    scr().getCurrentStoreData();
    const std::vector<std::string> want =
        typeUI < 0 ? std::vector<std::string>{}
                   : std::vector<std::string>{"-30: 153 " + std::to_string(typeUI)};
    EXPECT_EQ(sent(), want) << tab;
  }
}

// The first call runs before any field is set and must simply do nothing. After that the same key
// changes the text only once the field has the focus, removing the character before the caret.
TEST_F(KeysTest, KeyPressesReachOnlyAFocusedPriceField) {
  scr().keyPress(-8);  // no field yet
  auto field = std::make_shared<TField>();
  field->setText("12");
  field->caretPos = 2;
  scr().textField = field;
  scr().keyPress(-8);  // the delete key
  EXPECT_EQ(field->text, "12");
  field->isFocus = true;
  scr().keyPress(-8);
  EXPECT_EQ(field->text, "1");
}

}  // namespace
}  // namespace qel
