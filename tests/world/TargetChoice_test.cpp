// The own character's automatic target choice: the entry, the hold of a hand-chosen target, the
// ground-item, monster, non-player character and character steps and the final comparison.
#include <gtest/gtest.h>

#include "ui/ChatPopup.h"
#include "world/CombatTestSupport.h"
#include "world/FightTestSupport.h"

namespace qel {
namespace {

// The own character stands at (500, 300); the screen rectangle is x 290 to 710, y 150 to 424.
class TargetChoiceTest : public test::CombatTest {
 protected:
  // Map 2 with type 0 serves as the ordinary map throughout, and all six pick switches start off,
  // so a test that needs a contested map, map type 1 or a switch sets it itself.
  void SetUp() override {
    CombatTest::SetUp();
    map(2, 0);
    pick(false, false, false, false, false, false);
  }
  static void choose() { me().autoFocus(); }
  // The double negation turns each pointer into 0 or 1, so the sum is the number of target kinds
  // held, 0 to 4. A result of 1 after a choice also proves that the other three kinds were
  // cleared.
  static int targetsSet() {
    auto& m = me();
    return !!m.mobFocus + !!m.npcFocus + !!m.charFocus + !!m.itemFocus;
  }
  // The pick switches: money, HP and MP, materials, equipment, task items, nothing.
  static void pick(bool yen, bool yhm, bool yhms, bool tb, bool vpnv, bool none) {
    // The switches are static and clearWorld() leaves them alone, so all six are written on each
    // call and no row of a table inherits a switch from the row before.
    auto& cs = Char::st();
    cs.isAPickYen = yen;
    cs.isAPickYHM = yhm;
    cs.isAPickYHMS = yhms;
    cs.isAPickTB = tb;
    cs.isAPickVPNV = vpnv;
    cs.isANoPick = none;
  }
  // A character that is not in the map list (a target the map has lost sight of).
  static std::shared_ptr<Char> stray(int x, int y) {
    auto c = std::make_shared<Char>();
    c->cx = x;
    c->cy = y;
    c->charID = -7;
    // Status 1 is the ordinary state in the tables below, which label 5 as dying, 14 as dead and
    // 15 as hidden. The character is therefore lost for its place, not for its state.
    c->statusMe = 1;
    return c;
  }
  // Replaces the whole skill. Its dx and dy feed the attack rectangle: dx 60 reaches 70 pixels
  // sideways on an ordinary map, as the rectangle test shows. clearWorld() keeps the skill, so it
  // lasts until the next call or a reset.
  void reach(int dx, int dy) { me().myskill = skill({.dx = dx, .dy = dy}); }
  // Empties the four map lists and the four targets. The targets have to go as well, because a
  // target held before the call changes which candidates are accepted. The map, the skill, the
  // switches, isManualFocus and the counters stay as they are, so each table row has to set those
  // it depends on.
  static void clearWorld() {
    auto& s = screen();
    s.vMob.removeAllElements();
    s.vNpc.removeAllElements();
    s.vCharInMap.removeAllElements();
    s.vItemMap.removeAllElements();
    auto& m = me();
    m.mobFocus.reset();
    m.npcFocus.reset();
    m.charFocus.reset();
    m.itemFocus.reset();
  }
};

TEST_F(TargetChoiceTest, EvenFramesOnlyDropAnUntargetableCharacter) {
  auto c = other(510, 300, -5);
  c->untargetable = true;
  me().charFocus = c;
  auto far = mob(900, 300);
  me().mobFocus = far;
  // This monster is only 5 pixels away, yet frame 2 leaves the distant one in place: an even frame
  // does not search. Frame 3 does, and replaces the target at x 900.
  mob(505, 300);
  GameCanvas::st().gameTick = 2;
  choose();
  EXPECT_FALSE(me().charFocus);
  EXPECT_EQ(me().mobFocus, far);
  GameCanvas::st().gameTick = 3;
  choose();
  ASSERT_TRUE(me().mobFocus);
  EXPECT_EQ(me().mobFocus->x, 505);
  EXPECT_EQ(targetsSet(), 1);
}

TEST_F(TargetChoiceTest, AnAttackableCharacterTargetIsNeverReplaced) {
  reach(60, 40);
  me().cTypePk = 3;
  // The character is 150 pixels away, well past the skill's reach, while the monster below is 5
  // pixels away. Neither distance nor a nearer candidate ends the hold on an attackable character.
  auto c = other(650, 200, 100);
  me().charFocus = c;
  auto near = mob(505, 300);
  choose();
  EXPECT_EQ(me().charFocus, c);
  EXPECT_FALSE(me().mobFocus);
  // A hand-chosen character that hides is dropped first; then the choice runs.
  Char::st().isManualFocus = true;
  c->statusMe = 15;
  // One call does both steps: it lets go of the hidden character and goes on to take the monster,
  // without waiting for another frame.
  choose();
  EXPECT_FALSE(me().charFocus);
  EXPECT_EQ(me().mobFocus, near);
}

TEST_F(TargetChoiceTest, AHandChosenTargetIsHeldWhileOnScreen) {
  struct Case {
    int x, y, status;
    bool held;
  };
  // The edges belong to the screen: x 290 and 710 and y 150 and 424 hold, one pixel further does
  // not. The last three rows are on screen but fail by status, so a monster in status 8, 1 or 0 is
  // released wherever it stands.
  const Case cases[] = {
      {290, 300, 3, true},  {289, 300, 3, false}, {710, 424, 3, true},  {711, 300, 3, false},
      {500, 150, 3, true},  {500, 149, 3, false}, {500, 425, 3, false}, {650, 300, 8, false},
      {650, 300, 1, false}, {650, 300, 0, false},
  };
  for (const auto& k : cases) {
    clearWorld();
    auto m = mob(k.x, k.y, k.status);
    me().mobFocus = m;
    // A failed hold turns this flag off, so it has to be set again for each row; after the row at
    // x 289, for example, it is false.
    Char::st().isManualFocus = true;
    choose();
    EXPECT_EQ(Char::st().isManualFocus, k.held) << k.x << "," << k.y << " status " << k.status;
    // The released positions also lie outside the automatic reach, so the same call cannot pick
    // the monster up again and hide the release.
    EXPECT_EQ(me().mobFocus == m, k.held) << k.x << "," << k.y << " status " << k.status;
  }
  // The other kinds hold at their positions too, far outside their own rectangles, and the hold
  // leaves every other target as it was.
  clearWorld();
  auto n = npc(700, 400);
  auto c = other(690, 410, 100);
  auto it = ground(705, 160, 19);
  // Status 0 cannot hold by itself, as the table shows, so the hold here comes from one of the
  // other kinds. That the dead monster is still the target afterwards shows that nothing is tidied
  // up while a hold lasts.
  auto dead = mob(600, 300, 0);
  me().mobFocus = dead;
  me().npcFocus = n;
  me().charFocus = c;
  me().itemFocus = it;
  Char::st().isManualFocus = true;
  choose();
  EXPECT_EQ(me().mobFocus, dead);
  EXPECT_EQ(me().npcFocus, n);
  EXPECT_EQ(me().charFocus, c);
  EXPECT_EQ(me().itemFocus, it);
  // With the NPC gone and the item off screen, the character still holds.
  it->x = 900;
  me().npcFocus.reset();
  choose();
  EXPECT_TRUE(Char::st().isManualFocus);
  EXPECT_EQ(me().charFocus, c);
}

TEST_F(TargetChoiceTest, TheNearestKindWinsAndTiesGoToTheEarlierKind) {
  struct Case {
    const char* what;
    int mobX, npcX, charX, itemX;  // 0: none of that kind
    int winner;                    // 0 monster, 1 NPC, 2 character, 3 item, -1 none
  };
  // The own character is at x 500. In the first row 530 and 470 are both 30 pixels away and the
  // monster wins; in the second 512 and 488 are both 12 away and the NPC wins. The third row has
  // distances of 20, 12 and 5, the fourth 40, 30 and 10, and the smallest decides.
  const Case cases[] = {
      {"monster and character at 30", 530, 0, 470, 0, 0},
      {"NPC and item at 12", 0, 512, 0, 488, 1},
      {"item nearest", 520, 512, 0, 495, 3},
      {"character nearest", 540, 530, 490, 0, 2},
      {"nothing", 0, 0, 0, 0, -1},
  };
  for (const auto& k : cases) {
    clearWorld();
    reach(60, 40);
    std::shared_ptr<Mob> m;
    std::shared_ptr<Npc> n;
    std::shared_ptr<Char> c;
    std::shared_ptr<ItemMap> it;
    if (k.mobX) m = mob(k.mobX, 300);
    if (k.npcX) n = npc(k.npcX, 300);
    // The id matters: on an ordinary map -2 is accepted with no earlier target, while -1 needs a
    // lost one and 5 is refused. With another id the character might never enter the comparison.
    if (k.charX) c = other(k.charX, 300, -2);
    if (k.itemX) it = ground(k.itemX, 300, 19);
    choose();
    EXPECT_EQ(targetsSet(), k.winner == -1 ? 0 : 1) << k.what;
    // The null test is needed because m is empty in rows without a monster. An empty mobFocus
    // would compare equal to it and count as a win for the monster. The next three checks follow
    // the same pattern.
    EXPECT_EQ(k.winner == 0, me().mobFocus && me().mobFocus == m) << k.what;
    EXPECT_EQ(k.winner == 1, me().npcFocus && me().npcFocus == n) << k.what;
    EXPECT_EQ(k.winner == 2, me().charFocus && me().charFocus == c) << k.what;
    EXPECT_EQ(k.winner == 3, me().itemFocus && me().itemFocus == it) << k.what;
  }
}

TEST_F(TargetChoiceTest, AGroundItemTargetOnScreenBeatsEverything) {
  // The item is 200 pixels to the right and 100 down, while the monster shares the own position.
  // Distance plays no part as long as the item target is on screen.
  auto it = ground(700, 400, 5);
  me().itemFocus = it;
  auto m = mob(500, 300);
  me().mobFocus = m;
  choose();
  EXPECT_EQ(me().itemFocus, it);
  EXPECT_FALSE(me().mobFocus);
  // Scrolled off: a new item may be anywhere on screen (with no nearer monster it wins).
  screen().vMob.removeAllElements();
  it->x = 900;
  // This item is 190 pixels away, far beyond the 48 allowed in the next test. The old item is
  // still held when the call starts, and that is what widens the search to the screen.
  auto far = ground(690, 200, 19);
  choose();
  EXPECT_EQ(me().itemFocus, far);
}

TEST_F(TargetChoiceTest, WithoutAnItemTargetOnlyItemsWithin48PixelsCount) {
  struct Case {
    int dx, dy;
    bool chosen;
  };
  // Each axis is compared on its own and the limit is included, so the corner at 48, 48 counts
  // although its straight-line distance is about 68.
  const Case cases[] = {{48, 48, true}, {-48, -48, true}, {49, 0, false},
                        {0, 49, false}, {-49, 0, false},  {0, 0, true}};
  for (const auto& k : cases) {
    clearWorld();
    auto it = ground(500 + k.dx, 300 + k.dy, 19);
    choose();
    EXPECT_EQ(me().itemFocus == it, k.chosen) << k.dx << "," << k.dy;
  }
  // Equal distances: the earlier item.
  clearWorld();
  auto a = ground(520, 300, 19);
  ground(480, 300, 19);
  choose();
  EXPECT_EQ(me().itemFocus, a);
}

TEST_F(TargetChoiceTest, ThePickSwitchesDecideWhichItemsCount) {
  struct Case {
    const char* what;
    bool yen, yhm, yhms, tb, vpnv, none;
    int auto_;
    bool bagFull;
    int type;
    bool chosen;
  };
  // The switches do not simply add up. Equipment alone filters nothing, and type 5 is still taken.
  // Together with HP and MP it does not let type 5 in, but together with materials it does let
  // type 15 in, which materials alone refuse. Task items added to materials admit 24 but not 22.
  const Case cases[] = {
      {"no switch", false, false, false, false, false, false, 0, false, 5, true},
      {"equipment alone keeps the gate open", false, false, false, true, false, false, 0, false, 5,
       true},
      {"money: money", true, false, false, false, false, false, 0, false, 19, true},
      {"money: HP", true, false, false, false, false, false, 0, false, 16, false},
      {"HP and MP: MP", false, true, false, false, false, false, 0, false, 17, true},
      {"HP and MP with equipment: equipment", false, true, false, true, false, false, 0, false, 5,
       false},
      {"materials: stone", false, false, true, false, false, false, 0, false, 26, true},
      {"materials: equipment", false, false, true, false, false, false, 0, false, 15, false},
      {"materials and equipment: equipment", false, false, true, true, false, false, 0, false, 15,
       true},
      {"materials and task items: 24", false, false, true, false, true, false, 0, false, 24, true},
      {"materials and task items: 22", false, false, true, false, true, false, 0, false, 22, false},
      {"nothing: money", false, false, false, false, false, true, 0, false, 19, false},
      {"nothing, fighting, bag full: money", false, false, false, false, false, true, 10, true, 19,
       true},
      {"fighting, bag full: HP", false, false, false, false, false, false, 10, true, 16, false},
      {"fighting, bag not full: HP", false, false, false, false, false, false, 10, false, 16, true},
      {"bag full, not fighting: HP", false, false, false, false, false, false, 0, true, 16, true},
  };
  for (const auto& k : cases) {
    clearWorld();
    pick(k.yen, k.yhm, k.yhms, k.tb, k.vpnv, k.none);
    screen().auto_ = k.auto_;
    // A full bag changes the rules only during a fight, here counter 10. Money is then taken even
    // with the switch for nothing on, and HP is refused even with no switch on. The last two rows
    // meet one condition each, and HP is taken as usual.
    me().arrItemBag.assign(3, k.bagFull ? item(tmpl(1, 1)) : nullptr);
    auto it = ground(510, 300, k.type);
    choose();
    EXPECT_EQ(me().itemFocus == it, k.chosen) << k.what;
  }
}

TEST_F(TargetChoiceTest, TheSpecialModeTakesNoItemButAnItemStillWins) {
  screen().isFullView = true;
  reach(60, 40);
  auto m = mob(520, 300);
  me().mobFocus = mob(900, 300);  // dropped: the walk runs
  // At 5 pixels against the monster's 20, the item wins the final comparison, but this mode does
  // not take it. The monster has already lost by then, so the call ends with no target at all.
  ground(505, 300, 19);
  choose();
  EXPECT_EQ(targetsSet(), 0);
  // Without the nearer item the monster is the target.
  screen().vItemMap.removeAllElements();
  choose();
  EXPECT_EQ(me().mobFocus, m);
}

TEST_F(TargetChoiceTest, TheAttackRectangle) {
  struct Case {
    const char* what;
    int classId;  // -1: no class record
    int dx, dy;   // 0, 0: no skill
    bool contested, fakeWidth, fakeHeight;
    int auto_;
    int x, y;
    bool chosen;
  };
  // Sideways the reach is dx plus 10, so 60 gives 70; a contested map drops the extra 10, and
  // without a skill only the 10 remains. Upwards it is dy, but with dy 60 only 30 downwards, and
  // dy 20 refuses 21 down, so the lower limit is not a fixed 30. Classes 0 and 3 reach 100 up in
  // these rows, while class 5 at counter 1 keeps to dy. The width override stands in for dx and
  // still gains the 10: 100 gives 110.
  const Case cases[] = {
      {"no skill, 10 right", 2, 0, 0, false, false, false, 0, 510, 300, true},
      {"no skill, 11 right", 2, 0, 0, false, false, false, 0, 511, 300, false},
      {"no skill, 10 left", 2, 0, 0, false, false, false, 0, 490, 300, true},
      {"no skill, 1 below", 2, 0, 0, false, false, false, 0, 500, 301, false},
      {"no skill contested, same x", 2, 0, 0, true, false, false, 0, 500, 300, true},
      {"no skill contested, 1 right", 2, 0, 0, true, false, false, 0, 501, 300, false},
      {"dy 60, 60 up", 2, 60, 60, false, false, false, 0, 500, 240, true},
      {"dy 60, 61 up", 2, 60, 60, false, false, false, 0, 500, 239, false},
      {"dy 60, 30 down", 2, 60, 60, false, false, false, 0, 500, 330, true},
      {"dy 60, 31 down", 2, 60, 60, false, false, false, 0, 500, 331, false},
      {"dy 20, 21 down", 2, 60, 20, false, false, false, 0, 500, 321, false},
      {"class 0 reaches 100 up", 0, 60, 60, false, false, false, 0, 500, 200, true},
      {"class 0, 101 up", 0, 60, 60, false, false, false, 0, 500, 199, false},
      {"class 5 at counter 1 reaches 60", 5, 60, 60, false, false, false, 1, 500, 239, false},
      {"class 3 at counter 2 reaches 100", 3, 60, 60, false, false, false, 2, 500, 200, true},
      {"no class record reaches 60", -1, 60, 60, false, false, false, 0, 500, 239, false},
      {"dx 60, 70 right", 2, 60, 60, false, false, false, 0, 570, 300, true},
      {"dx 60, 71 right", 2, 60, 60, false, false, false, 0, 571, 300, false},
      {"dx 60 contested, 61 right", 2, 60, 60, true, false, false, 0, 561, 300, false},
      {"width override 100, 110 right", 2, 60, 60, false, true, false, 0, 610, 300, true},
      {"width override 100, 111 right", 2, 60, 60, false, true, false, 0, 611, 300, false},
      {"height override 100, 100 up", 2, 60, 60, false, false, true, 0, 500, 200, true},
      {"height override 100, 101 up", 2, 60, 60, false, false, true, 0, 500, 199, false},
  };
  for (const auto& k : cases) {
    clearWorld();
    if (k.classId >= 0)
      ownClass(k.classId);
    else
      me().nClass.reset();
    // clearWorld() keeps the skill, so it is removed here; otherwise a row with 0, 0 would run
    // with the skill of an earlier row.
    me().myskill.reset();
    if (k.dx || k.dy) reach(k.dx, k.dy);
    map(k.contested ? 111 : 2, 0);
    auto& code = Code::st();
    // Both overrides are static, so they are written for each row, including with false, to stop
    // one row's 100 pixels from reaching the next.
    code.isAFakeWidth = k.fakeWidth;
    code.isAFakeHeight = k.fakeHeight;
    screen().auto_ = k.auto_;
    auto m = mob(k.x, k.y);
    choose();
    EXPECT_EQ(me().mobFocus == m, k.chosen) << k.what;
  }
}

TEST_F(TargetChoiceTest, TheSideTablesAndTemplateRules) {
  struct Case {
    const char* what;
    int templateId, ownPk;
    bool afterLoss, contested;
    int status, levelBoss;
    bool specialMode;
    bool chosen;
  };
  // Which table applies depends on whether a monster target was lost in the same call. Side 6 may
  // take 96 under table B but not under A; side 4 may take 200 under A but not under B. On a
  // contested map B applies even after a loss, so 200 is refused there again. Template 202 needs a
  // contested map and is still refused in status 8. Boss grade 3 is refused only in the special
  // mode.
  const Case cases[] = {
      {"96, side 6, no target before: table B", 96, 6, false, false, 3, 0, false, true},
      {"96, side 6, after a loss: table A", 96, 6, true, false, 3, 0, false, false},
      {"200, side 4: table B", 200, 4, false, false, 3, 0, false, false},
      {"200, side 4, after a loss: table A", 200, 4, true, false, 3, 0, false, true},
      {"198, side 6: table B", 198, 6, false, false, 3, 0, false, false},
      {"198, side 6, after a loss: table A", 198, 6, true, false, 3, 0, false, true},
      {"97, side 4, after a loss", 97, 4, true, false, 3, 0, false, false},
      {"97, side 5", 97, 5, false, false, 3, 0, false, true},
      {"200, side 4, contested after a loss: table B", 200, 4, true, true, 3, 0, false, false},
      {"202 on an ordinary map", 202, 0, false, false, 3, 0, false, false},
      {"202 contested", 202, 0, false, true, 3, 0, false, true},
      {"202 contested in status 8", 202, 0, false, true, 8, 0, false, false},
      {"boss grade 3 in the special mode", 1, 0, false, false, 3, 3, true, false},
      {"boss grade 2 in the special mode", 1, 0, false, false, 3, 2, true, true},
      {"boss grade 3", 1, 0, false, false, 3, 3, false, true},
      {"dying", 1, 0, false, false, 1, 0, false, false},
      {"gone", 1, 0, false, false, 0, 0, false, false},
  };
  for (const auto& k : cases) {
    clearWorld();
    reach(60, 40);
    map(k.contested ? 111 : 2, 0);
    me().cTypePk = static_cast<int8_t>(k.ownPk);
    screen().isFullView = k.specialMode;
    // A monster in status 0 cannot be kept, so the call starts with a target and loses it. It
    // stands on the own position, nearer than the candidate, but its status also keeps it from
    // being chosen again.
    if (k.afterLoss) me().mobFocus = mob(500, 300, 0);
    auto m = mob(520, 300, k.status, k.templateId);
    m->levelBoss = k.levelBoss;
    choose();
    EXPECT_EQ(me().mobFocus == m, k.chosen) << k.what;
  }
  // A held target is not asked the side rules again; equal distances go to the earlier monster.
  clearWorld();
  map(2, 0);
  screen().isFullView = false;
  me().cTypePk = 4;
  // The table above refuses 97 to side 4 after a loss. Here it is already the target and, at 20
  // pixels, within the reach left over from the loop, so it stays.
  auto held = mob(520, 300, 3, 97);
  me().mobFocus = held;
  choose();
  EXPECT_EQ(me().mobFocus, held);
  clearWorld();
  auto first = mob(520, 300);
  mob(480, 300);
  choose();
  EXPECT_EQ(me().mobFocus, first);
}

TEST_F(TargetChoiceTest, TheNonPlayerCharacterRectangles) {
  struct Case {
    int dx, dy, templateId;
    bool chosen;
  };
  // Limits are included on both axes and in both directions: 80 by 30 pixels for an ordinary NPC,
  // 20 by 10 for template 13.
  const Case cases[] = {{80, -30, 1, true}, {-80, 30, 1, true},  {81, 0, 1, false},
                        {0, 31, 1, false},  {20, -10, 13, true}, {21, 0, 13, false},
                        {0, 11, 13, false}, {-20, 10, 13, true}};
  for (const auto& k : cases) {
    clearWorld();
    auto n = npc(500 + k.dx, 300 + k.dy, k.templateId);
    choose();
    EXPECT_EQ(me().npcFocus == n, k.chosen) << k.dx << "," << k.dy << " template " << k.templateId;
  }
}

TEST_F(TargetChoiceTest, NonPlayerCharactersOnMapsOfType1AndInTheSpecialMode) {
  auto n = npc(510, 300);
  // At 10 pixels the NPC is well within its rectangle, so it is the map type that keeps it from
  // being chosen.
  map(2, 1);
  choose();
  EXPECT_FALSE(me().npcFocus);
  // Map 111 is contested whatever its type.
  map(111, 1);
  choose();
  EXPECT_EQ(me().npcFocus, n);
  // A hand-chosen one on a map of type 1 stays while on screen.
  map(2, 1);
  // 200 pixels is beyond the 80 of the automatic choice but still left of the screen edge at 710,
  // so only the hold by hand can keep this target.
  n->cx = 700;
  Char::st().isManualFocus = true;
  choose();
  EXPECT_EQ(me().npcFocus, n);
  // Released out of its rectangle, it loses its bubble.
  Char::st().isManualFocus = false;
  n->chatPopup = std::make_shared<ChatPopup>();
  choose();
  EXPECT_FALSE(me().npcFocus);
  EXPECT_FALSE(n->chatPopup);
  // The special mode at counter 1 stops the walk at the first NPC that would be taken.
  map(2, 0);
  n->cx = 530;
  // This NPC is second in the list but nearer, 5 pixels against 30. At counter 1 the walk ends at
  // the first one and takes neither; at counter 2 it goes on and the nearer one wins.
  npc(505, 300);
  screen().isFullView = true;
  screen().auto_ = 1;
  choose();
  EXPECT_FALSE(me().npcFocus);
  screen().auto_ = 2;
  choose();
  ASSERT_TRUE(me().npcFocus);
  EXPECT_EQ(me().npcFocus->cx, 505);
}

TEST_F(TargetChoiceTest, CharactersOnOrdinaryMaps) {
  struct Case {
    const char* what;
    int charID;
    bool afterLoss;
    int statusMe;
    bool chosen;
  };
  // The accepted ids depend on the earlier target: -2 passes without one, -1 only after a loss,
  // and 0 not even then. The last three rows use the accepted id -2, so their refusal comes from
  // the status alone.
  const Case cases[] = {
      {"id -2", -2, false, 1, true},
      {"id -1 without a target before", -1, false, 1, false},
      {"id -1 after a loss", -1, true, 1, true},
      {"id 0 after a loss", 0, true, 1, false},
      {"id 5", 5, false, 1, false},
      {"dead", -2, false, 14, false},
      {"dying", -2, false, 5, false},
      {"hidden", -2, false, 15, false},
  };
  for (const auto& k : cases) {
    clearWorld();
    // The old target is off screen at x 900 and missing from the map list, so this call loses it
    // and goes on to choose under the rule for a lost target.
    if (k.afterLoss) me().charFocus = stray(900, 300);
    auto c = other(530, 300, k.charID);
    c->statusMe = k.statusMe;
    choose();
    EXPECT_EQ(me().charFocus == c, k.chosen) << k.what;
  }
  // Untargetable, invisible, and a death spot not yet acted on.
  clearWorld();
  auto c = other(530, 300, -2);
  // Each pass switches on exactly one obstacle and clears the one before. The character is taken
  // once the last is gone, so nothing else was in the way.
  for (int step = 0; step < 3; ++step) {
    c->untargetable = step == 0;
    c->isInvisible = step == 1;
    me().wdx = step == 2 ? 40 : 0;
    choose();
    EXPECT_FALSE(me().charFocus) << step;
  }
  me().wdx = 0;
  choose();
  EXPECT_EQ(me().charFocus, c);
  // A held target that dies stays while in reach.
  c->statusMe = 14;
  // Status 14 rules out a new target in the table above, but not one already held. On a contested
  // map a held character is released when it goes to status 5, as the last part of that test
  // checks.
  choose();
  EXPECT_EQ(me().charFocus, c);
}

TEST_F(TargetChoiceTest, TheCharacterRectangleFollowsTheLastNonPlayerCharacter) {
  // The character walk uses the rectangle left by the NPC walk. Template 13 leaves 20 by 10, so 30
  // pixels is too far, while the later position, 15 across and 5 down, fits. Once that NPC is
  // hidden its small rectangle is not set, and 30 pixels is in reach again.
  auto c = other(530, 300, -2);
  auto narrow = npc(700, 300, 13);  // reached past its first two tests, out of reach
  choose();
  EXPECT_FALSE(me().charFocus);
  c->cx = 515;
  c->cy = 305;
  choose();
  EXPECT_EQ(me().charFocus, c);
  clearWorld();
  c = other(530, 300, -2);
  narrow = npc(700, 300, 13);
  narrow->statusMe = 15;  // passed over before its rectangle is computed
  choose();
  EXPECT_EQ(me().charFocus, c);
}

TEST_F(TargetChoiceTest, CharactersOnContestedMaps) {
  struct Case {
    const char* what;
    int ownPk, otherPk, statusMe, x;
    bool chosen;
  };
  // The sides must differ, and two characters of side 0 are not opponents. The limit is 40 pixels
  // sideways, included. The positive id 100 is accepted here, although an ordinary map refuses ids
  // such as 5.
  const Case cases[] = {
      {"another side", 4, 5, 1, 540, true},         {"41 to the side", 4, 5, 1, 541, false},
      {"the own side", 4, 4, 1, 520, false},        {"both side 0", 0, 0, 1, 520, false},
      {"another side, dead", 4, 5, 14, 520, false}, {"another side, dying", 4, 5, 5, 520, false},
  };
  // Map 111 has type 0 here and map 5 has type 3; the same rows have to give the same result on
  // both.
  for (int mapId : {111, 5}) {
    for (const auto& k : cases) {
      clearWorld();
      map(mapId, mapId == 111 ? 0 : 3);
      me().cTypePk = static_cast<int8_t>(k.ownPk);
      auto c = other(k.x, 300, 100);
      c->cTypePk = static_cast<int8_t>(k.otherPk);
      c->statusMe = k.statusMe;
      choose();
      EXPECT_EQ(me().charFocus == c, k.chosen) << k.what << " on map " << mapId;
    }
  }
  // A held target is released when it dies.
  clearWorld();
  map(5, 3);
  me().cTypePk = 4;
  auto c = other(520, 300, 100);
  c->cTypePk = 5;
  choose();
  ASSERT_EQ(me().charFocus, c);
  c->statusMe = 5;
  choose();
  EXPECT_FALSE(me().charFocus);
}

TEST_F(TargetChoiceTest, TheQuickAttackRunsOnChoosingFramesOfOrdinaryMaps) {
  struct Case {
    const char* what;
    bool contested, specialMode, toggle;
    int auto_, tick;
    int calls;
  };
  // The first row meets all the conditions, and each later row breaks exactly one of them: the odd
  // frame, counter 1, the special mode, the toggle being off or the ordinary map. A wrong count
  // therefore points to a single condition.
  const Case cases[] = {
      {"special mode at counter 1", false, true, false, 1, 1, 1},
      {"an even frame", false, true, false, 1, 2, 0},
      {"counter 2", false, true, false, 2, 1, 0},
      {"no special mode", false, false, false, 1, 1, 0},
      {"the stand-and-fight toggle", false, true, true, 1, 1, 0},
      {"a contested map", true, true, false, 1, 1, 0},
  };
  // The fight through the fire key on a monster that is gone afterwards; the stand-and-fight
  // toggle by a third press.
  me().arrItemBody.assign(2, nullptr);
  me().arrItemBody[1] = item(tmpl(900, 1));
  reach(60, 40);
  me().myskill->point = 1;
  for (const auto& k : cases) {
    clearWorld();
    // Ends the fight of the previous row, so that its counter or its stand-and-fight toggle does
    // not carry over into this one.
    test::endAutoFight();
    me().mobFocus = mob(520, 300);
    test::startAutoFight(k.auto_);
    if (k.toggle) test::holdPlace();
    clearWorld();
    map(k.contested ? 111 : 2, 0);
    screen().isFullView = k.specialMode;
    GameCanvas::st().gameTick = k.tick;
    // Set to zero after the fight has been started, so that only attacks from the choose() call
    // below are counted.
    screen().quickAttacks = 0;
    choose();
    EXPECT_EQ(screen().quickAttacks, k.calls) << k.what;
  }
}

}  // namespace
}  // namespace qel
