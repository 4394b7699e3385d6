// The hit display, the movement speed, the focus reset by kind, the class colour and element
// group, and the fixed maps.
#include "autoplay/Code.h"
#include "ui/ChatPopup.h"
#include "world/ItemMap.h"
#include "world/Mob.h"
#include "world/MoveTestSupport.h"
#include "world/NClass.h"
#include "world/Npc.h"
#include "world/ServerEffect.h"

namespace qel {
namespace {

// Adds nothing to MoveTest; the tests below use its screen() and its other(), which supplies a
// second character.
class CharHitTest : public test::MoveTest {};

// Each row sets up a character, calls showHit once and checks health, mana, pose timer and the
// first flying text. The own character works out its health from the damage: 100 less 150 stops at
// 1, and mana 50 less 80 stops at 0. In states 5 and 14 the result is 0 instead. A negative damage
// heals: 2,147,483,600 plus 100 would pass the int limit by 53, so it ends at 2,147,483,647.
TEST_F(CharHitTest, HitPointsAndText) {
  struct Case {
    const char* name;
    bool own;
    // hpNew matters for another character, whose health becomes this value, with 0 raised to 1.
    // The own rows leave it 0, and their results show it is not used.
    int hp, hpNew, mp, state, dmg, dmgMp;
    int hpAfter, mpAfter, pose;
    std::string text;
    int style;
  } cases[] = {
      {"own: the damage is taken", true, 100, 0, 50, 1, 30, 10, 70, 40, 4, "-30", 0},
      {"own: never to 0 by a hit", true, 100, 0, 50, 1, 150, 80, 1, 0, 4, "-150", 0},
      {"own dying: stays 0", true, 10, 0, 50, 5, 30, 0, 0, 50, 4, "-30", 0},
      {"own dead: stays 0", true, 10, 0, 50, 14, 30, 0, 0, 50, 4, "-30", 0},
      {"own missed: no pose", true, 100, 0, 50, 1, 0, 0, 100, 50, 0, "", 7},
      {"another: the server's value", false, 100, 55, 50, 1, 30, 0, 55, 50, 4, "-30", 0},
      {"another at 0 lives on", false, 100, 0, 50, 1, 30, 0, 1, 50, 4, "-30", 0},
      {"another missed", false, 100, 100, 50, 1, 0, 0, 100, 50, 0, "", 4},
      {"a heal past the int range stays in range", true, 2'147'483'600, 0, 0, 1, -100, 0,
       2'147'483'647, 0, 0, "", 7},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    auto c = k.own ? Char::gIPtr() : other(10, 50, 1);
    c->cx = 10;
    c->cy = 50;
    c->cHP = k.hp;
    c->cHpNew = k.hpNew;
    c->cMP = k.mp;
    c->statusMe = k.state;
    // The own character is the same object in every own row, so a 4 left by an earlier hit would
    // spoil the rows that expect no pose.
    c->attackPoseTimer = 0;
    // With every age at -1 the new text lands in slot 0, the one read below; its age then becomes
    // 0.
    screen().flyTextAge.fill(-1);
    c->showHit(k.dmg, k.dmgMp, false, 0);
    EXPECT_EQ(c->cHP, k.hpAfter);
    EXPECT_EQ(c->cMP, k.mpAfter);
    EXPECT_EQ(c->attackPoseTimer, k.pose);
    const auto& s = screen();
    ASSERT_EQ(s.flyTextAge[0], 0);
    EXPECT_EQ(s.flyText[0], k.text);
    EXPECT_EQ(s.flyTextStyle[0], k.style);
    EXPECT_EQ(s.flyTextX[0], 10);
    EXPECT_EQ(s.flyTextY[0], 50 - 32);
    EXPECT_EQ(s.flyTextDy[0], -2);
  }
}

// With the flag set, the effect id picks what starts: 114 and 115 place an effect at a point, 139
// and 144 tie effect 91 to the character, and 7 starts nothing. Only 139 shakes the screen.
TEST_F(CharHitTest, HitEffects) {
  struct Case {
    int effectId;
    int startedId;  // -1: none
    bool onChar;
    int x, y, loops;
    bool shakes;
  } cases[] = {
      {114, 32, false, 10, 50 - 16, 1, false}, {115, 85, false, 10, 50, 1, false},
      {139, 91, true, 0, 0, 2, true},          {144, 91, true, 0, 0, 1, false},
      {7, -1, false, 0, 0, 0, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.effectId);
    Effect2::st().vEffect2.removeAllElements();
    screen().shaking = 0;
    // A non-zero start shows whether the shake restarts the counter: it drops to 0 with a shake
    // and stays 5 without one.
    screen().count = 5;
    auto c = other(10, 50, 1);
    c->effOneShot = nullptr;
    c->showHit(5, 0, true, k.effectId);
    EXPECT_EQ(c->effOneShot, nullptr);
    EXPECT_EQ(screen().shaking, k.shakes ? 1 : 0);
    EXPECT_EQ(screen().count, k.shakes ? 0 : 5);
    if (k.startedId < 0) {
      EXPECT_EQ(Effect2::st().vEffect2.size(), 0);
      continue;
    }
    ASSERT_EQ(Effect2::st().vEffect2.size(), 1);
    auto e = std::dynamic_pointer_cast<ServerEffect>(Effect2::st().vEffect2.elementAt(0));
    EXPECT_EQ(e->eff->idEf, k.startedId);
    EXPECT_EQ(e->loopCount, k.loops);
    // An effect tied to a character is checked by its owner, so x and y in those rows are
    // placeholders.
    if (k.onChar) {
      EXPECT_EQ(e->c, c);
    } else {
      EXPECT_EQ(e->x, k.x);
      EXPECT_EQ(e->y, k.y);
    }
  }
  // Without the effect flag the hit effect of the table is shown from its start.
  auto c = other(10, 50, 1);
  // Starts away from 0 so that the reset by showHit can be seen.
  c->indexEffOneShot = 9;
  c->showHit(5, 0, false, 139);
  EXPECT_EQ(c->effOneShot, screen().efs[49]);
  EXPECT_EQ(c->indexEffOneShot, 0);
  EXPECT_EQ(screen().shaking, 0);
  // Cuts the table below index 49. The hit must then clear the effect left by the previous call,
  // not read past the end.
  screen().efs.resize(40);
  c->showHit(5, 0, false, 0);
  EXPECT_EQ(c->effOneShot, nullptr);
}

// Either mount raises 4 to 6. The fake speed replaces the result, mounted or not: a wolf rider
// gets 9, with nothing added.
TEST_F(CharHitTest, Speed) {
  struct Case {
    bool wolf, moto, fake;
    int speed;
  } cases[] = {{false, false, false, 4},
               {true, false, false, 6},
               {false, true, false, 6},
               {true, false, true, 9},
               {false, false, true, 9}};
  auto& code = Code::st();
  code.aSpeedValue = 9;
  for (const auto& k : cases) {
    Char c;
    c.cspeed = 4;
    c.isWolf = k.wolf;
    c.isMoto = k.moto;
    code.isAFakeSpeed = k.fake;
    EXPECT_EQ(c.moveSpeed(), k.speed);
  }
  // Code::st() is shared and the last row leaves the flag on, so it is cleared for later tests.
  code.isAFakeSpeed = false;
}

// The own character keeps just the focus named by kinds 0 to 3, while 4 and -1 change nothing.
// Another character also keeps its npcFocus whatever the kind: 0 leaves "mn" where the own one is
// left with "m".
TEST_F(CharHitTest, FocusResetByKind) {
  struct Case {
    bool own;
    int kind;
    const char* kept;  // m, n, c, i: the focuses left
  } cases[] = {
      {true, 0, "m"},     {true, 1, "n"},   {true, 2, "c"},   {true, 3, "i"},   {true, 4, "mnci"},
      {true, -1, "mnci"}, {false, 0, "mn"}, {false, 2, "nc"}, {false, 3, "ni"}, {false, 1, "n"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.own ? "own " : "other ") + std::to_string(k.kind));
    auto c = k.own ? Char::gIPtr() : other(10, 50, 1);
    // Held here as well, so the popup can still be checked after the character drops its npcFocus.
    auto npc = std::make_shared<Npc>();
    npc->chatPopup = std::make_shared<ChatPopup>();
    c->mobFocus = std::make_shared<Mob>();
    c->npcFocus = npc;
    c->charFocus = std::make_shared<Char>();
    c->itemFocus = std::make_shared<ItemMap>(1, 1, 0, 0);
    c->keepFocusKind(k.kind);
    const std::string kept = k.kept;
    EXPECT_EQ(c->mobFocus != nullptr, kept.find('m') != std::string::npos);
    EXPECT_EQ(c->npcFocus != nullptr, kept.find('n') != std::string::npos);
    EXPECT_EQ(c->charFocus != nullptr, kept.find('c') != std::string::npos);
    EXPECT_EQ(c->itemFocus != nullptr, kept.find('i') != std::string::npos);
    // A non-player character let go of loses its bubble.
    EXPECT_EQ(npc->chatPopup != nullptr, kept.find('n') != std::string::npos);
  }
}

TEST_F(CharHitTest, ClassColourAndElement) {
  struct Case {
    int classId, colour, group;
  } cases[] = {{1, 0xFF0000, 1}, {2, 0xFF0000, 1}, {3, 0x0080FF, 2}, {4, 0x0080FF, 2},
               {5, 0x719563, 3}, {6, 0x719563, 3}, {0, 0x8B8B8B, 0}, {7, 0x8B8B8B, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.classId);
    Char c;
    c.nClass = std::make_shared<NClass>();
    c.nClass->classId = k.classId;
    EXPECT_EQ(c.classColor(), k.colour);
    EXPECT_EQ(c.elementGroup(), k.group);
    EXPECT_EQ(c.getSys(), k.group);
  }
  // Without a class, the colour and group fall back to the values of an unknown id, but getSys
  // throws.
  Char none;
  EXPECT_EQ(none.classColor(), 0x8B8B8B);
  EXPECT_EQ(none.elementGroup(), 0);
  EXPECT_THROW(none.getSys(), GameError);
}

TEST_F(CharHitTest, FixedMaps) {
  for (int id = -1; id < 200; ++id) {
    // isNoFightMap is static and takes no id; it reads the current map from here.
    TileMap::st().mapID = id;
    const bool fixed = id == 1 || id == 10 || id == 17 || id == 22 || id == 27 || id == 32 ||
                       id == 38 || id == 43 || id == 48 || id == 72;
    EXPECT_EQ(Char::isNoFightMap(), fixed) << id;
  }
}

}  // namespace
}  // namespace qel
