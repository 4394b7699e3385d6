// The character record: construction defaults, the own character's life cycle, equip, the
// parameter and part-id readers, revive, the task step, new-mount frames and the two lookups.
#include "world/Char.h"

#include <gtest/gtest.h>

#include "host/GameCanvas.h"
#include "platform/Log.h"
#include "ui/Command.h"
#include "world/CharPartInfo.h"
#include "world/CharTestSupport.h"
#include "world/EffectCharPaint.h"
#include "world/Npc.h"
#include "world/ServerEffect.h"
#include "world/Task.h"

namespace qel {
namespace {

using test::Payload;

// gtest builds a new fixture object for each test, so the slot, the manual clock and the temporary
// home start anew. State carries over only inside one test body, which is why the tests that loop
// reset what they reuse.
class CharTest : public test::CharModelTest {
 protected:
  // Effect templates 0 to n - 1 with idEf = index.
  static void effects(int n) {
    // Effects are appended, so idEf equals the position only when the list starts empty. A test
    // that calls this twice clears efs first.
    for (int i = 0; i < n; ++i) {
      auto e = std::make_shared<EffectCharPaint>();
      e->idEf = i;
      screen().efs.push_back(e);
    }
  }
};

TEST_F(CharTest, ANewCharacterHasTheRecordDefaults) {
  // The clock is set before the constructor runs, because lastUseHP is taken from it there. The
  // other time field, timelastSendmove, stays 0 for a plain character and is stamped for the own
  // one, as the next test shows.
  clock->set(5'000);
  Char c;
  EXPECT_EQ(c.statusMe, 6);
  EXPECT_EQ(c.cdir, 1);
  EXPECT_EQ(std::make_pair(c.cx, c.cy), std::make_pair(24, 24));
  EXPECT_EQ((std::vector<int>{c.cw, c.ch, c.chw, c.chh}), (std::vector<int>{22, 32, 11, 16}));
  for (int16_t part :
       {c.ID_HAIR, c.ID_Body, c.ID_LEG, c.ID_WEA_PONE, c.ID_PP, c.ID_FORM_ANIM, c.ID_HORSE,
        c.ID_BODY_ANIM, c.ID_MAT_NA, c.ID_Bien_Hinh, c.ID_SUSANO, c.coat, c.glove})
    EXPECT_EQ(part, -1);
  EXPECT_EQ((std::vector<int>{c.head, c.leg, c.body, c.wp}), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(c.testCharId, -9999);
  EXPECT_EQ(c.killCharId, -9999);
  EXPECT_EQ(c.indexEffTask, -1);
  EXPECT_EQ(c.indexEffOneShot, -1);
  EXPECT_TRUE(c.canJumpHigh);
  EXPECT_TRUE(c.paintName);
  EXPECT_FALSE(c.me);
  EXPECT_FALSE(c.cmtoChar);
  EXPECT_EQ(c.lastUseHP, 5'000);
  EXPECT_EQ(c.timelastSendmove, 0);
  EXPECT_EQ(c.cClanName, "");
  EXPECT_EQ(c.textMenhCach, "");
  // The mount, menhCach and viThu arrays have their sizes from the start, while the bag starts
  // empty. Tests that put items into the bag or the body therefore resize those arrays first.
  EXPECT_EQ(c.arrItemMounts.size(), 5u);
  EXPECT_EQ(c.arrItemMenhCach.size(), 4u);
  EXPECT_EQ(c.arrItemViThu.size(), 5u);
  EXPECT_TRUE(c.arrItemBag.empty());
  EXPECT_EQ(c.potential, (std::array<int, 4>{}));
  EXPECT_EQ(c.idWolfW, (std::array<int, 4>{1715, 1737, 1714, 1738}));
  EXPECT_EQ(c.fRun_PP, (std::array<int16_t, 10>{2, 2, 3, 3, 4, 4, 5, 5, 6, 6}));
  // The assertion ends the test here on null, before the next line dereferences the pointer.
  ASSERT_TRUE(c.frameMount);
  EXPECT_EQ(*c.frameMount, (MountFrames{{3049, 3050},
                                        {3051, 3051, 3052, 3052, 3053, 3053},
                                        {3054},
                                        {3055},
                                        {3056},
                                        {3049, 3049, 3049, 3050, 3050, 3050}}));
  EXPECT_EQ(c.vecEFfect.size(), 0);
  EXPECT_EQ(c.taskOrders.size(), 0);
  EXPECT_FALSE(c.moveFast);
  // No character id matches the "none" of the fighting relations.
  EXPECT_NE(c.testCharId, c.charID);
}

TEST_F(CharTest, TheOwnCharacterIsMadeOnceUntilTheSlotLeavesTheGame) {
  clock->set(7'000);
  auto first = Char::gIPtr();
  EXPECT_EQ(Char::gIPtr(), first);
  EXPECT_TRUE(first->me);
  EXPECT_TRUE(first->cmtoChar);
  EXPECT_EQ(first->timelastSendmove, 7'000);
  EXPECT_EQ(first->statusMe, 6);
  // The reset to the login screen drops it; the next call builds a fresh one.
  Char::st().myChar.reset();
  // The 500 ms step makes the second stamp 7,500, which tells a fresh character from the old one.
  // The variable first still owns the old object, so the new one cannot reuse its address and the
  // pointer comparison is sound.
  clock->advance(500);
  auto second = Char::gIPtr();
  EXPECT_NE(second, first);
  EXPECT_TRUE(second->me && second->cmtoChar);
  EXPECT_EQ(second->timelastSendmove, 7'500);
}

TEST_F(CharTest, EquipMovesTheBagItemToItsBodyOrMountSlot) {
  struct Case {
    const char* name;
    int type;
    bool occupied;          // the target slot already holds an item
    int slot;               // body or mount slot of the equipped item; -1: nothing moves
    int typeUI;             // the equipped item's kind
    int16_t wp, body, leg;  // base parts afterwards
  };
  // The rows show how the slot follows from the item type: a body item goes to the slot of its own
  // type (6 to slot 6), a mount to its type less 29 (33 to slot 4, 29 to slot 0). Types 16, 28 and
  // 34 sit just outside the two ranges and stay in the bag.
  const Case cases[] = {
      {"weapon into an empty slot", 1, false, 1, 5, 71, 0, 0},
      {"clothes over worn clothes", 2, true, 2, 5, 0, 72, 0},
      {"trousers", 6, false, 6, 5, 0, 0, 76},
      {"type 4 changes no base part", 4, false, 4, 5, 0, 0, 0},
      {"mount of type 33 into slot 4", 33, true, 4, 41, 0, 0, 0},
      {"mount of type 29 into slot 0", 29, false, 0, 41, 0, 0, 0},
      {"type 16 is not equipped", 16, false, -1, 3, 0, 0, 0},
      {"type 28 is not equipped", 28, false, -1, 3, 0, 0, 0},
      {"type 34 is not equipped", 34, false, -1, 3, 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Char c;
    c.arrItemBag.resize(6);
    // Sixteen entries give the body slots 0 to 15, so type 16 is the first one past the end.
    c.arrItemBody.resize(16);
    auto t = tmpl(100 + k.type, k.type);
    // The part number is derived from the type, so the expected base parts can be read off: type 1
    // gives wp 71, type 2 body 72, type 6 leg 76. Type 4 has part 74, which must show up in none
    // of the three.
    t->part = static_cast<int16_t>(70 + k.type);
    auto it = put(c.arrItemBag, 3, item(t));
    const bool mount = k.type >= 29;
    ItemArray& target = mount ? c.arrItemMounts : c.arrItemBody;
    std::shared_ptr<Item> old;
    if (k.occupied) {
      auto ot = tmpl(200 + k.type, k.type);
      // The worn item gets a part unlike the new one's 72, so taking the part from the wrong item
      // would show as 5.
      ot->part = 5;
      old = put(target, static_cast<size_t>(k.slot), item(ot), mount ? 41 : 5);
    }
    c.equipBagItem(3);
    if (k.slot < 0) {
      EXPECT_EQ(c.arrItemBag[3], it);
      EXPECT_EQ(it->indexUI, 3);
      EXPECT_FALSE(it->isLock);
      continue;
    }
    EXPECT_EQ(target[static_cast<size_t>(k.slot)], it);
    EXPECT_EQ(it->indexUI, k.slot);
    EXPECT_EQ(it->typeUI, k.typeUI);
    EXPECT_TRUE(it->isLock);
    // Equipping over a worn item is a swap: the old item takes the freed bag index 3 and the bag's
    // kind 3. With an empty target the bag slot becomes null.
    if (old) {
      EXPECT_EQ(c.arrItemBag[3], old);
      EXPECT_EQ(old->indexUI, 3);
      EXPECT_EQ(old->typeUI, 3);
    } else {
      EXPECT_EQ(c.arrItemBag[3], nullptr);
    }
    EXPECT_EQ((std::vector<int>{c.wp, c.body, c.leg}), (std::vector<int>{k.wp, k.body, k.leg}));
  }
}

// Four refusals are tried: an index equal to the bag size, a negative index, an item without a
// template, and a body array too short for the item's slot. The checks after them prove that
// nothing was written before the throw.
TEST_F(CharTest, EquipRefusesABadIndexBeforeWriting) {
  Char c;
  c.arrItemBag.resize(2);
  c.arrItemBody.resize(16);
  auto it = put(c.arrItemBag, 0, item(tmpl(1, 1)));
  auto bare = put(c.arrItemBag, 1, std::make_shared<Item>());  // without a template
  EXPECT_THROW(c.equipBagItem(2), GameError);
  EXPECT_THROW(c.equipBagItem(-1), GameError);
  EXPECT_THROW(c.equipBagItem(1), GameError);
  c.arrItemBody.clear();  // no worn array yet
  EXPECT_THROW(c.equipBagItem(0), GameError);
  // Items are compared as pointers, so this demands the same two objects in their old places.
  EXPECT_EQ(c.arrItemBag, (ItemArray{it, bare}));
  EXPECT_FALSE(it->isLock);
  EXPECT_EQ(it->indexUI, 0);
}

TEST_F(CharTest, ReadParamKeepsWhatItReadBeforeTheEnd) {
  Char c;
  // The speed byte is read back as signed: -3 is written as one byte and must not come out as 253.
  c.readParam(*std::make_shared<Message>(Payload().u8(-3).i32(500).i32(70).message(11)));
  EXPECT_EQ((std::vector<int>{c.cspeed, c.cMaxHP, c.cMaxMP}), (std::vector<int>{-3, 500, 70}));

  // The full block is 1 + 4 + 4 = 9 bytes and the cut leaves 7. Speed 9 and HP 800 are complete,
  // but two bytes remain for the last integer, so cMaxMP keeps the 70 of the first message. The
  // failed read is logged and does not reach the caller.
  Message shortMsg(11, Payload().u8(9).i32(800).i32(1).cut(2));
  LogCapture log;
  c.readParam(shortMsg);
  EXPECT_EQ((std::vector<int>{c.cspeed, c.cMaxHP, c.cMaxMP}), (std::vector<int>{9, 800, 70}));
  EXPECT_EQ(log.out(), "Char.readParam()\n");
  EXPECT_FALSE(log.err().empty());
}

TEST_F(CharTest, PartIdsFillTheTenExtraPartsAndTheSpecialForm) {
  Char c;
  // The sixth value, 3001, sets specialForm to 1 and leaves ID_FORM_ANIM at -1, whereas 3000 below
  // is stored as a part and sets specialForm to 0. The eleventh value, 99, is ignored, so
  // ID_SUSANO stays -1.
  c.setExtraParts(std::vector<int16_t>{5, 6, 7, 8, 9, 3001, 11, 12, 13, 14, 99});
  EXPECT_EQ(
      (std::vector<int>{c.ID_HAIR, c.ID_Body, c.ID_LEG, c.ID_WEA_PONE, c.ID_PP, c.ID_FORM_ANIM,
                        c.ID_HORSE, c.ID_BODY_ANIM, c.ID_MAT_NA, c.ID_Bien_Hinh, c.ID_SUSANO}),
      (std::vector<int>{5, 6, 7, 8, 9, -1, 11, 12, 13, 14, -1}));
  EXPECT_EQ(c.specialForm, 1);
  c.setExtraParts(std::vector<int16_t>{5, 6, 7, 8, 9, 3000, 11, 12, 13, 14});
  EXPECT_EQ(c.specialForm, 0);
  EXPECT_EQ(c.ID_FORM_ANIM, 3000);
  // Nine values are one too few. The list is refused before the first write: ID_HAIR is still 5,
  // not 1, and 3005 has not touched specialForm.
  EXPECT_THROW(c.setExtraParts(std::vector<int16_t>{1, 2, 3, 4, 5, 3005, 7, 8, 9}), GameError);
  EXPECT_EQ(c.ID_HAIR, 5);
  EXPECT_EQ(c.specialForm, 0);
}

TEST_F(CharTest, ReviveRestoresTheCharacterAndStartsEffect20) {
  effects(62);
  auto c = std::make_shared<Char>();
  c->cMaxHP = 900;
  c->cMaxMP = 300;
  // The fields start at values other than the expected ones, so each reset is visible afterwards.
  c->statusMe = 14;
  c->cp1 = c->cp2 = c->cp3 = 4;
  c->timeBocdau = 9;
  GameScr::gI().center = std::make_shared<Command>("", 1);
  clock->set(42'000);
  c->reviveInPlace();
  EXPECT_EQ(std::make_pair(c->cHP, c->cMP), std::make_pair(900, 300));
  EXPECT_EQ(c->statusMe, 1);
  EXPECT_EQ((std::vector<int>{c->cp1, c->cp2, c->cp3, c->timeBocdau}),
            (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(c->timeSummon, 42'000);
  EXPECT_EQ(GameScr::gI().center, nullptr);
  auto& started = Effect2::st().vEffect2;
  // The size is asserted first because the next line reads element 0. The list holds the effects
  // by a base type, hence the cast.
  ASSERT_EQ(started.size(), 1);
  auto e = std::dynamic_pointer_cast<ServerEffect>(started.elementAt(0));
  ASSERT_TRUE(e);
  EXPECT_EQ(e->eff, screen().efs[20]);
  EXPECT_EQ(e->c, c);
  EXPECT_EQ(e->loopCount, 2);
}

// With efs left empty there is no entry 20 to start. HP and state must be restored all the same,
// with the failure logged and no effect queued.
TEST_F(CharTest, ReviveWithoutTheEffectTableStillRevives) {
  auto c = std::make_shared<Char>();
  c->cMaxHP = 10;
  c->statusMe = 14;
  LogCapture log;
  c->reviveInPlace();
  EXPECT_EQ(c->cHP, 10);
  EXPECT_EQ(c->statusMe, 1);
  EXPECT_EQ(Effect2::st().vEffect2.size(), 0);
  EXPECT_FALSE(log.err().empty());
}

TEST_F(CharTest, TaskFinishedStartsTheEffectAndEmptiesTheTaskItems) {
  for (bool withEffects : {true, false}) {
    SCOPED_TRACE(withEffects);
    // Both passes share one slot. Without this reset the second pass would find indexEffTask at 0
    // from the first, where -1 is expected.
    Char::st().myChar.reset();
    screen().efs.clear();
    // 22 entries are the fewest that contain index 21, the effect started here.
    if (withEffects) effects(22);
    auto& bag = me().arrItemBag;
    bag.assign(6, nullptr);
    // Types 23, 24 and 25 are the task items to be removed. Types 1 and 26 must survive, 26 being
    // the first type past that range.
    const int types[] = {23, 1, 24, 25, 26};
    for (size_t i = 0; i < 5; ++i) put(bag, i, item(tmpl(300 + types[i], types[i])));
    me().taskMaint = std::make_shared<Task>(0, 0, "", "", std::vector<int16_t>{},
                                            std::vector<std::optional<std::string>>{}, 0);
    auto npc = std::make_shared<Npc>();
    npc->effTask = std::make_shared<EffectCharPaint>();
    npc->indexEffTask = 3;
    screen().vNpc.removeAllElements();
    screen().vNpc.addElement(npc);
    LogCapture log;
    Char::finishTaskStep();
    EXPECT_EQ(me().effTask, withEffects ? screen().efs[21] : nullptr);
    EXPECT_EQ(me().indexEffTask, withEffects ? 0 : -1);
    EXPECT_EQ(me().taskMaint, nullptr);
    EXPECT_EQ(bag[0], nullptr);
    EXPECT_NE(bag[1], nullptr);
    EXPECT_EQ(bag[2], nullptr);
    EXPECT_EQ(bag[3], nullptr);
    EXPECT_NE(bag[4], nullptr);
    EXPECT_EQ(npc->effTask, nullptr);
    EXPECT_EQ(npc->indexEffTask, -1);
  }
}

TEST_F(CharTest, NewMountFramesComeFromThePartInfoTable) {
  Char c;
  put(c.arrItemMounts, 4, item(tmpl(600, 33)), 41);
  auto rows = std::make_shared<const MountFrames>(MountFrames{{1}, {2}, {3}, {4}, {5}, {6}});
  // The table is keyed by the template id as decimal text. A hit shares the row's pointer, a
  // template without a row (601) sets frameMount to null, and an empty mount slot 4 throws.
  CharPartInfo::st().mountFrameTable.put("600", rows);
  c.loadNewMountFrames();
  EXPECT_EQ(c.frameMount, rows);
  c.arrItemMounts[4] = item(tmpl(601, 33));
  c.loadNewMountFrames();
  EXPECT_EQ(c.frameMount, nullptr);
  c.arrItemMounts[4] = nullptr;
  EXPECT_THROW(c.loadNewMountFrames(), GameError);
}

TEST_F(CharTest, TheScreenTestIncludesItsBoundsFromTenBelowTheCameraTop) {
  // With the camera at (100, 50), x runs from 100 to 100 + 200 = 300 and y from 50 + 10 = 60 to 50
  // + 120 = 170. The lower bound uses gH, not the canvas height: 150 would give 200 and let 171
  // through. State 15 and the invisible flag hide a character even inside these bounds.
  test::setCanvasSize(200, 150);
  screen().cmx = 100;
  screen().cmy = 50;
  screen().gH = 120;
  struct Case {
    int x, y, status;
    bool invisible, shown;
  };
  const Case cases[] = {
      {150, 59, 1, false, false},  {150, 60, 1, false, true},   {150, 170, 1, false, true},
      {150, 171, 1, false, false}, {99, 100, 1, false, false},  {100, 100, 1, false, true},
      {300, 100, 1, false, true},  {301, 100, 1, false, false}, {150, 100, 15, false, false},
      {150, 100, 14, false, true}, {150, 100, 1, true, false},
  };
  for (const Case& k : cases) {
    Char c;
    c.cx = k.x;
    c.cy = k.y;
    c.statusMe = k.status;
    c.isInvisible = k.invisible;
    EXPECT_EQ(c.isShownInView(), k.shown) << k.x << "," << k.y << " state " << k.status;
  }
}

TEST_F(CharTest, GetIndexCharWalksTheMapList) {
  EXPECT_EQ(Char::getIndexChar(5), -1);
  auto a = std::make_shared<Char>();
  a->charID = 5;
  // An Npc in the list is found by charID like a character and takes up an index of its own.
  auto npc = std::make_shared<Npc>();
  npc->charID = 8;
  screen().vCharInMap.addElement(a);
  screen().vCharInMap.addElement(npc);
  me().charID = 11;
  EXPECT_EQ(Char::getIndexChar(5), 0);
  EXPECT_EQ(Char::getIndexChar(8), 1);
  EXPECT_EQ(Char::getIndexChar(11), -1);  // the own character is not in the list
  screen().vCharInMap.addElement(Char::gIPtr());
  EXPECT_EQ(Char::getIndexChar(11), 2);
}

}  // namespace
}  // namespace qel
