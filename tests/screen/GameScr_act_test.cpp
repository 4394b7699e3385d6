// Acting on the own character's focus: the gate, event sides, self skills, the reach test of
// ranged and close-combat classes, the player menu, talking, picking up, the candy menus, the
// mounts put away, the attack check; skill use and the revive request.
#include <gtest/gtest.h>

#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "screen/InputTestSupport.h"
#include "ui/InfoDlg.h"
#include "ui/InfoMe.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/EffectCharPaint.h"
#include "world/FightTestSupport.h"
#include "world/ItemMap.h"
#include "world/MobTemplate.h"
#include "world/MovePoint.h"
#include "world/Npc.h"
#include "world/NpcTemplate.h"
#include "world/TileMap.h"

namespace qel {
namespace {

// Gives the own character, standing at (500, 300), a focus, calls actOnFocus or useSkill and reads
// what came of it: a strike as a set skillPaint, a walk as a move point, a menu by its captions, a
// talk or pick-up as a queued message. Results and focuses stay set after a call, so loops over
// several targets call reset() before each case. It leaves the selected skill, side, class, status
// and any open menu as they were, and the tests set those themselves. sent() empties the queue it
// reads.
class ActTest : public test::InputTest {
 protected:
  // The x the own character walks to, or -1 when it does not walk.
  static int walkX() { return me().currentMovePoint ? me().currentMovePoint->xEnd : -1; }
  static bool struck() { return me().skillPaint != nullptr; }
  static void reset() {
    me().skillPaint.reset();
    me().currentMovePoint.reset();
    me().mobFocus.reset();
    me().charFocus.reset();
    me().npcFocus.reset();
    me().itemFocus.reset();
    screen().vMob.removeAllElements();
  }
  static std::shared_ptr<Npc> npc(int x, int y, int templateId) {
    auto n = std::make_shared<Npc>();
    n->cx = x;
    n->cy = y;
    n->template_ = std::make_shared<NpcTemplate>();
    n->template_->npcTemplateId = templateId;
    me().npcFocus = n;
    return n;
  }
  // Reads the waiting notices without taking them out, so they pile up over several calls and a
  // later check looks at the last one.
  static std::vector<std::string> notices() {
    std::vector<std::string> out;
    for (const auto& i : InfoMe::st().infoWaitToShow.snapshot()) out.push_back(i->s);
    return out;
  }
  // Monster templates 0 to n - 1, template i with mobTemplateId i.
  static void mobTemplates(int n) {
    auto& table = Mob::st().arrMobTemplate;
    // Only grows the table, so entries already there stay. The size before each push becomes the
    // new id, which keeps index and id equal.
    while (static_cast<int>(table.size()) < n) {
      auto t = std::make_shared<MobTemplate>();
      t->mobTemplateId = static_cast<int16_t>(table.size());
      table.push_back(t);
    }
  }
};

TEST_F(ActTest, TheGateAndTheClosingStep) {
  // The monster is 20 away and in reach, so a missing strike comes from the gate and not from the
  // distance.
  focusMob(520, 300);
  struct Case {
    const char* what;
    int status;
    bool waitBox, charLock, attackLock, act;
    bool normalTaken;
  };
  const Case cases[] = {
      {"dead, fire key", 14, false, false, false, false, true},
      {"dead, automatic", 14, false, false, false, true, false},
      {"wait box", 1, true, false, false, false, true},
      {"keys locked (stunned)", 1, false, true, false, false, true},
      {"attack lock", 1, false, false, true, false, true},
  };
  for (const Case& c : cases) {
    me().statusMe = c.status;
    InfoDlg::st().isLock = c.waitBox;
    if (c.charLock) stun();
    // Nothing in the loop ends this lock, unlike the stun, so its case has to come last.
    if (c.attackLock) test::dash();  // just now
    me().lastNormalSkill.reset();
    scr().actOnFocus(c.act);
    EXPECT_FALSE(struck()) << c.what;
    // The closing step runs although the gate refuses the strike: lastNormalSkill is set in each
    // case except the dead character with the automatic flag.
    EXPECT_EQ(me().lastNormalSkill != nullptr, c.normalTaken) << c.what;
    if (c.charLock) endStun();
  }
}

TEST_F(ActTest, TheOwnSidesStructuresAreNeverStruck) {
  const std::pair<int, int> own[] = {{97, 4}, {98, 4},  {200, 4}, {96, 5},
                                     {99, 5}, {199, 5}, {198, 6}};
  for (auto [templateId, pk] : own) {
    reset();
    focusMob(520, 300)->templateId = templateId;
    me().cTypePk = static_cast<int8_t>(pk);
    scr().actOnFocus(false);
    EXPECT_FALSE(struck()) << templateId << "/" << pk;
  }
  reset();
  // Side 4 may not strike template 97, but side 5 may: the pair decides, not the template alone.
  focusMob(520, 300)->templateId = 97;
  me().cTypePk = 5;
  scr().actOnFocus(false);
  EXPECT_TRUE(struck());
}

TEST_F(ActTest, SelfSkillsSkipTheReachAndTheRunningAnimation) {
  auto buff = skill({.templateId = 15, .type = 2});
  me().myskill = buff;
  me().skillPaint = paint(9, 1);
  // At 400 away an attack would walk first. The self skill starts at once and replaces the running
  // animation.
  focusMob(900, 300);  // far away
  scr().actOnFocus(true);
  EXPECT_EQ(me().skillPaint, screen().sks[15]);
  EXPECT_EQ(walkX(), -1);
  // With a non-player character focused the talk route runs instead.
  reset();
  me().myskill = buff;
  npc(510, 300, 7);
  scr().actOnFocus(false);
  EXPECT_EQ(sent(), (std::vector<std::string>{"40: 0 7"}));
}

TEST_F(ActTest, NothingFocusedOnlyClosesAndDownMonstersAreLeftAlone) {
  me().lastNormalSkill.reset();
  scr().actOnFocus(false);
  EXPECT_EQ(me().lastNormalSkill, attack);
  EXPECT_EQ(walkX(), -1);
  // A monster 400 away that could be struck would be walked to, so the missing walk shows that it
  // is ignored altogether.
  for (int status : {0, 1}) {
    reset();
    focusMob(900, 300)->status = status;
    scr().actOnFocus(false);
    EXPECT_FALSE(struck()) << status;
    EXPECT_EQ(walkX(), -1) << status;
  }
}

TEST_F(ActTest, TheReachTest) {
  struct Case {
    const char* what;
    int classId, skillId, mobDx, mobDy, mobDir;
    bool strike;
    // Ranged classes walk to the monster's own x, here 601. Close ones go 12 to the side it faces:
    // 300 - 12 = 288 facing left, 520 + 12 = 532 facing right. Close ones also refuse a monster 11
    // lower, unless the skill id is 24, 40 or 42.
    int walk;  // walk target x when not striking
  };
  // Skill reach 100 x 60 here; the own character at (500, 300).
  const Case cases[] = {
      {"ranged at 100", 2, 12, 100, 0, 1, true, -1},
      {"ranged at 101 walks to the x", 4, 12, 101, 0, 1, false, 601},
      {"ranged ignores the height", 6, 12, 0, 30, 1, true, -1},
      {"close beyond, facing left", 1, 12, -200, 0, -1, false, 288},
      {"close beyond, facing right", 1, 12, 200, 0, 1, false, 712},
      {"close, 10 lower", 1, 12, 20, 10, 1, true, -1},
      {"close, 11 lower", 1, 12, 20, 11, 1, false, 532},
      {"close, 11 lower with 24", 1, 24, 20, 11, 1, true, -1},
      {"close, 11 lower with 40", 1, 40, 20, 11, 1, true, -1},
      {"close, 11 lower with 42", 1, 42, 20, 11, 1, true, -1},
  };
  for (const Case& c : cases) {
    reset();
    ownClass(c.classId);
    auto s = skill({.templateId = c.skillId, .type = 1, .dx = 100, .dy = 60});
    s->point = 1;
    me().myskill = s;
    focusMob(500 + c.mobDx, 300 + c.mobDy, c.mobDir);
    // This speed has to be 0 afterwards, whether the character strikes or walks.
    me().cvx = 3;
    scr().actOnFocus(false);
    EXPECT_EQ(struck(), c.strike) << c.what;
    EXPECT_EQ(walkX(), c.walk) << c.what;
    EXPECT_EQ(me().cvx, 0) << c.what;
    // At the same x the character faces left, since only a target strictly to the right gives 1.
    EXPECT_EQ(me().cdir, c.mobDx > 0 ? 1 : -1) << c.what;
  }
}

TEST_F(ActTest, APlayerHigherThanACloseFighterIsOutOfReach) {
  ownClass(1);
  // A monster 10 lower is still struck by a close fighter, but a player at the same offset is not
  // and is walked to instead.
  auto target = other(520, 310, 100);  // lower on the screen than the own character
  target->cTypePk = 3;                 // free for all
  me().cTypePk = 3;
  me().charFocus = target;
  ASSERT_TRUE(me().canAttack(target)) << "both free for all: the attack rule lets them fight";
  scr().actOnFocus(false);
  EXPECT_FALSE(struck());
  EXPECT_EQ(walkX(), 520 + 12 * target->cdir);
}

TEST_F(ActTest, ThePlayerMenu) {
  const TextList& m = mResources::t().charMenuTexts;
  // These are the last distances that open the menu; at 60 across or 40 down the character walks
  // instead.
  auto target = other(559, 339, 100);  // 59 and 39 away
  me().charFocus = target;
  ASSERT_FALSE(me().canAttack(target));
  scr().actOnFocus(false);
  EXPECT_EQ(menuCaptions(), (std::vector<std::string>{m[6], m[4], m[7], m[0], m[1], m[2], m[3]}));
  EXPECT_EQ(canvas().menu->pressGuard, MenuStrip::kOpeningPressGuard);
  canvas().menu->showMenu = false;
  // Dead: "Recover" with a revive skill selected, else nothing in place of trade and fight; the
  // clan entries and the auto-revive switch of class 6.
  target->statusMe = 14;
  target->ctypeClan = 3;
  ownClass(6);
  me().myskill = skill({.templateId = 30, .type = 4});
  scr().actOnFocus(false);
  // The caption names what choosing the entry will do, so it shows the on word while the switch is
  // off and the off word once isAResuscitate is true.
  const std::string autoRevive = m[11] + ": " + mResources::t().onWord;
  EXPECT_EQ(menuCaptions(),
            (std::vector<std::string>{m[6], m[4], m[9], m[7], autoRevive, m[5], m[3]}));
  canvas().menu->showMenu = false;
  // Skill and clan change together here: entries 9 and 5 disappear and entry 8 comes in.
  me().myskill = attack;
  me().ctypeClan = 4;
  me().cClanName = "Moon";
  Char::st().isAResuscitate = true;
  scr().actOnFocus(false);
  EXPECT_EQ(menuCaptions(),
            (std::vector<std::string>{m[6], m[4], m[8], m[7],
                                      m[11] + ": " + mResources::t().offWord, m[3]}));
  canvas().menu->showMenu = false;
  // A skill key, even on an empty slot, suppresses the next one once.
  TField::st().isQwerty = false;
  screen().keySkill = {};
  canvas().keyAsciiPress = 55;
  frame(1);
  // This call uses up the suppression, so the identical one after it opens the menu.
  scr().actOnFocus(false);
  EXPECT_TRUE(menuCaptions().empty());
  scr().actOnFocus(false);
  EXPECT_FALSE(menuCaptions().empty());
  canvas().menu->showMenu = false;
  // A living player on a map of type 1 gets none.
  target->statusMe = 1;
  TileMap::st().typeMap = 1;
  scr().actOnFocus(false);
  EXPECT_TRUE(menuCaptions().empty());
}

TEST_F(ActTest, APlayerFartherOrWithoutIdIsWalkedTo) {
  struct Case {
    int dx, dy, id;
  };
  // The third player is only 10 away, but its id of -1 rules out the menu.
  for (const Case& c : {Case{60, 0, 100}, Case{0, 40, 100}, Case{10, 0, -1}}) {
    reset();
    // reset() does not close a menu, and one left open would be read as this case's result.
    canvas().menu->showMenu = false;
    me().charFocus = other(500 + c.dx, 300 + c.dy, c.id);
    scr().actOnFocus(false);
    EXPECT_TRUE(menuCaptions().empty()) << c.dx << "," << c.dy << "," << c.id;
    // A player who is not attacked is approached at its exact x, without the offset of 12 that a
    // close attack adds.
    EXPECT_EQ(walkX(), 500 + c.dx) << c.dx << "," << c.dy << "," << c.id;
  }
}

TEST_F(ActTest, TalkingAndTheWaitBox) {
  auto guide = npc(559, 339, 13);
  // Template 13 is asked with message 36 and no payload, while template 7 further down gets
  // message 40 with its id in two bytes.
  scr().actOnFocus(false);
  EXPECT_EQ(sent(), (std::vector<std::string>{"36:"}));
  EXPECT_TRUE(InfoDlg::st().isLock);
  EXPECT_EQ(InfoDlg::st().delay, 5000);
  EXPECT_EQ(guide->cdir, -1);  // turned to the own character
  EXPECT_EQ(me().cdir, 1);
  scr().actOnFocus(false);  // locked: nothing more
  EXPECT_TRUE(sent().empty());
  // The lock would swallow the next talk, so it is lifted by hand.
  InfoDlg::hide();
  npc(441, 300, 7);
  scr().actOnFocus(false);
  EXPECT_EQ(sent(), (std::vector<std::string>{"40: 0 7"}));
  InfoDlg::hide();
  npc(560, 300, 7);
  scr().actOnFocus(false);
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(walkX(), 560);
}

TEST_F(ActTest, PickingUp) {
  struct Case {
    const char* what;
    int dx, dy, status, auto_;
    bool picked;
    int walk;
  };
  // Without auto_ the reach is 35 across but only 34 down; with it, 48 is accepted both ways.
  // Status 2 neither picks up nor walks, even with the item at the character's own position.
  const Case cases[] = {
      {"35 and 34", 35, 34, 1, 0, true, -1},     {"36 walks", 36, 0, 1, 0, false, 536},
      {"35 down", 0, 35, 1, 0, false, 500},      {"automatic 48", 48, 48, 1, 1, true, -1},
      {"automatic 49", 49, 0, 1, 1, false, 549}, {"running", 0, 0, 2, 0, false, -1},
  };
  for (const Case& c : cases) {
    reset();
    me().statusMe = c.status;
    screen().auto_ = c.auto_;
    me().itemFocus = std::make_shared<ItemMap>(300, 1, 500 + c.dx, 300 + c.dy);
    scr().actOnFocus(false);
    // The item id 300 goes out as two bytes: 1 * 256 + 44.
    const std::vector<std::string> want =
        c.picked ? std::vector<std::string>{"-14: 1 44"} : std::vector<std::string>{};
    EXPECT_EQ(sent(), want) << c.what;
    EXPECT_EQ(walkX(), c.walk) << c.what;
  }
}

TEST_F(ActTest, TheCandyMenus) {
  const TextTable& t = mResources::t();
  mobTemplates(150);
  auto store = focusMob(520, 300);
  store->templateId = 142;
  me().cTypePk = 4;
  // Cleared to show that the store menu ends the action before the step that would set it again.
  me().lastNormalSkill.reset();
  scr().actOnFocus(false);
  EXPECT_EQ(menuCaptions(), (std::vector<std::string>{t.storeCandyCaption}));
  EXPECT_FALSE(me().lastNormalSkill);
  canvas().menu->showMenu = false;
  store->templateId = 144;
  me().cTypePk = 0;
  // The giving menu depends on the map: template 144 opens it on map 130, while on map 20 the same
  // monster is struck.
  TileMap::st().mapID = 130;
  scr().actOnFocus(false);
  EXPECT_EQ(menuCaptions(), (std::vector<std::string>{t.giveCandyCaption}));
  canvas().menu->showMenu = false;
  TileMap::st().mapID = 20;
  scr().actOnFocus(false);
  EXPECT_TRUE(struck());
  // A template id outside the table is neither.
  reset();
  // The table has 150 entries, so the check must answer false without indexing it, and the monster
  // is struck like an ordinary one.
  focusMob(520, 300)->templateId = 400;
  EXPECT_FALSE(GameScr::isFocusCandyStore());
  scr().actOnFocus(false);
  EXPECT_TRUE(struck());
}

TEST_F(ActTest, TheCandyStoreCheck) {
  mobTemplates(150);
  struct Case {
    int templateId, pk;
    bool store;
  };
  // 142 is a store for side 4 and 143 for sides 5 and 6. The same monsters are no store for the
  // other side tried, and neither is 144.
  const Case cases[] = {{142, 4, true}, {142, 5, false}, {143, 5, true},
                        {143, 6, true}, {143, 4, false}, {144, 4, false}};
  auto m = focusMob(520, 300);
  for (const Case& c : cases) {
    m->templateId = c.templateId;
    me().cTypePk = static_cast<int8_t>(c.pk);
    EXPECT_EQ(GameScr::isFocusCandyStore(), c.store) << c.templateId << "/" << c.pk;
  }
  me().mobFocus.reset();
  EXPECT_FALSE(GameScr::isFocusCandyStore());
}

TEST_F(ActTest, AStrikePutsTheWolfAway) {
  auto& efs = screen().efs;
  while (efs.size() < 61) efs.push_back(std::make_shared<EffectCharPaint>());
  focusMob(520, 300);
  me().isWolf = true;
  me().vitaWolf = 500;
  scr().actOnFocus(false);
  EXPECT_TRUE(struck());
  EXPECT_FALSE(me().isWolf);
  // The test clock moves only when advanced, so the stamp must equal the present time exactly.
  EXPECT_EQ(me().timeSummon, clock->nowMs());
}

TEST_F(ActTest, TheAttackCheckTellsTheFirstFailure) {
  const TextTable& t = mResources::t();
  focusMob(520, 300);
  attack->manaUse = 50;
  // 49 is one short of the cost of 50. Further down 50 is enough, as the exact cost passes.
  me().cMP = 49;
  scr().actOnFocus(false);
  EXPECT_EQ(notices(), (std::vector<std::string>{t.notEnoughMpNotice}));
  EXPECT_FALSE(struck());
  me().cMP = 50;
  attack->getTemplate();  // the template stays alive in the fixture
  attack->point = 0;
  // A skill that can take points but has none is refused, and this is told in a dialog where the
  // missing mana was a notice.
  attack->template_.lock()->maxPoint = 1;
  scr().actOnFocus(false);
  EXPECT_EQ(canvas().dialogLog.back(), "OK:" + t.noSkillNotice);
  attack->template_.lock()->maxPoint = 0;  // a skill without points passes unlearnt
  me().arrItemBody[1].reset();
  scr().actOnFocus(false);
  EXPECT_EQ(notices().back(),
            t.wrongWeaponNotice);  // the monster route tells the missing weapon first
  // Asked directly, the check tells of the missing weapon in a dialog, while the call through
  // actOnFocus left a notice.
  EXPECT_EQ(GameScr::canAttack(), false);
  EXPECT_EQ(canvas().dialogLog.back(), "OK:" + t.noWeaponNotice);
  // A body shorter than two slots holds no weapon.
  me().arrItemBody.assign(1, nullptr);
  EXPECT_FALSE(GameScr::canAttack());
}

TEST_F(ActTest, AMissingDrawingEntryStartsNothing) {
  // Five entries no longer cover the attack's drawing, so no strike starts, yet the closing step
  // still sets lastNormalSkill.
  screen().sks.resize(5);
  focusMob(520, 300);
  me().lastNormalSkill.reset();
  scr().actOnFocus(false);
  EXPECT_FALSE(struck());
  EXPECT_EQ(me().lastNormalSkill, attack);
}

// --- Skill use and revive ---

TEST_F(ActTest, SkillUse) {
  auto revive = skill({.templateId = 30, .type = 4});
  auto target = other(520, 300, 100);
  me().charFocus = target;
  target->statusMe = 14;
  GameScr::useSkill(revive, true, true);
  // The revive request goes first, with the player id in four bytes, then the selection with the
  // skill id in two.
  EXPECT_EQ(sent(), (std::vector<std::string>{"-30: 177 0 0 0 100", "41: 0 30"}));
  EXPECT_EQ(me().myskill, revive);
  EXPECT_EQ(me().skillPaint, screen().sks[49]);
  // Living: only selected. Excluded: not even that.
  target->statusMe = 1;
  GameScr::useSkill(revive, true, true);
  EXPECT_EQ(sent(), (std::vector<std::string>{"41: 0 30"}));
  target->untargetable = true;
  // Another skill is selected beforehand, so a selection of the revive skill would show.
  me().myskill = attack;
  GameScr::useSkill(revive, true, true);
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(me().myskill, attack);
  // Without its drawing entry the request still goes.
  target->untargetable = false;
  target->statusMe = 5;
  // This cuts off entry 49. Status 5 is revived like 14, and with the last argument false no
  // selection message follows. The clock has not moved since the first request, so the wait in
  // reviveChar() does not hold back this route.
  screen().sks.resize(40);
  GameScr::useSkill(revive, true, false);
  EXPECT_EQ(sent(), (std::vector<std::string>{"-30: 177 0 0 0 100"}));
}

TEST_F(ActTest, SkillUseKeepsWindowsForSelfSkillsAndSetsTheAutoSkill) {
  auto buff = skill({.templateId = 15, .type = 2});
  Code::st().auto_ = std::make_shared<Auto>();
  screen().isPaintZone = true;
  // A self skill leaves the zone window open and is not handed to the running task, whereas the
  // attack below closes the window and becomes the task's skill.
  GameScr::useSkill(buff, false, true);
  EXPECT_TRUE(screen().isPaintZone);
  EXPECT_NE(Auto::st().skill, buff);
  GameScr::useSkill(attack, false, true);
  EXPECT_FALSE(screen().isPaintZone);
  EXPECT_EQ(Auto::st().skill, attack);
  // A focused non-player character: selected, nothing acted on.
  sent();
  // At 10 away actOnFocus would send a talk request; useSkill sends only the selection and clears
  // the marked skill bar slot.
  npc(510, 300, 7);
  scr().skillBarSlot = 3;
  GameScr::useSkill(attack, false, true);
  EXPECT_EQ(sent(), (std::vector<std::string>{"41: 0 12"}));
  EXPECT_EQ(scr().skillBarSlot, -1);
  GameScr::useSkill(nullptr, true, true);
  EXPECT_TRUE(sent().empty());
}

TEST_F(ActTest, TheReviveRequestIsPaced) {
  GameScr::reviveChar(7);
  // Exactly 500 after the first request is still too soon, and 501 passes. The refused call does
  // not restart the wait, or the third would be refused too.
  clock->advance(500);
  GameScr::reviveChar(7);
  clock->advance(1);
  GameScr::reviveChar(8);
  EXPECT_EQ(sent(), (std::vector<std::string>{"-30: 177 0 0 0 7", "-30: 177 0 0 0 8"}));
}

}  // namespace
}  // namespace qel
