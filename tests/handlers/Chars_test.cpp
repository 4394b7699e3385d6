// Characters on the map (1, 3, 116, 25, 88), the own revive (-10) and task step (49), and the
// character-information record.
#include "autoplay/Auto.h"
#include "autoplay/LockGame.h"
#include "handlers/HandlerTestSupport.h"
#include "world/Effect.h"
#include "world/EffectCharPaint.h"
#include "world/Item.h"
#include "world/Mob.h"
#include "world/NClass.h"
#include "world/Npc.h"
#include "world/Party.h"
#include "world/ServerEffect.h"

namespace qel::test {
namespace {

using kit::PeerCharInfo;

// The fixture for commands that add, move, refresh and revive characters. Most tests dispatch a
// record built from PeerCharInfo and then look the character up on the map by its id; where a row
// depends on the effects played, the effect list is read as well.
class CharsTest : public HandlerTest {
 protected:
  static std::shared_ptr<Char> inMap(int id) { return GameScr::findCharById(id); }
  // The ids come in the order in which the effects were started, so comparing the result checks
  // order as well as content.
  static std::vector<int> effectIds() {
    std::vector<int> ids;
    for (const Started& e : startedEffects()) ids.push_back(e.id);
    return ids;
  }
};

TEST_F(CharsTest, AWalkOfAnUnknownCharacterReadsOnlyItsId) {
  LogCapture log;
  MessagePtr m = dispatch(1, kit::charWalks(4242, std::pair{10, 20}));
  // The id takes four bytes; the coordinates after it stay unread, and nothing is logged.
  EXPECT_EQ(m->reader().position(), 4u);
  EXPECT_EQ(log.out() + log.err(), "");
  // Time moves on, so that lastUpdateTime has to be set by the walk to equal the clock.
  clock->advance(77);
  dispatch(1, kit::charWalks(world::kOtherId, std::pair{300, -4}));
  auto c = inMap(world::kOtherId);
  EXPECT_EQ(c->cxMoveLast, 300);
  EXPECT_EQ(c->cyMoveLast, -4);
  // The walk becomes one queued point that ends at the target.
  ASSERT_EQ(c->vMovePoints.size(), 1);
  EXPECT_EQ(c->vMovePoints.elementAt(0)->xEnd, 300);
  EXPECT_EQ(c->statusMe, 6);
  EXPECT_EQ(c->lastUpdateTime, Clock::now());
}

TEST_F(CharsTest, AnArrivingCharacterIsReadAndListed) {
  PeerCharInfo info;
  info.clanName = "Rồng";
  info.clanRole = 2;
  info.typePk = 3;
  info.classNumber = 4;
  info.gender = 1;
  info.head = 33;
  info.name = "Dũng";
  info.hp = 70;
  info.maxHp = 90;
  info.level = 200;
  info.x = 400;
  info.y = 120;
  // The third value is a time in milliseconds that is kept in whole seconds: 5999 / 1000 gives 5.
  info.effects = {{3, 100, 5999, 7}};
  dispatch(3, kit::charArrives(3001, info));
  auto c = inMap(3001);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->cClanName, "Rồng");
  EXPECT_EQ(c->ctypeClan, 2);
  // The class number is used as a position in the class table, so the character shares the table's
  // own entry.
  EXPECT_EQ(c->nClass, scr().nClasss.at(4));
  EXPECT_EQ(c->cgender, 1);
  EXPECT_EQ(c->cName, "Dũng");
  // The level is unsigned here too, so 200 does not turn negative.
  EXPECT_EQ(c->clevel, 200);
  EXPECT_EQ(c->cx, 400);
  EXPECT_EQ(c->cyMoveLast, 120);
  EXPECT_EQ(c->wp, 15);
  EXPECT_EQ(c->body, 1);  // gender 1's defaults
  EXPECT_EQ(c->leg, 0);
  ASSERT_EQ(c->vEff.size(), 1);
  EXPECT_EQ(c->vEff.elementAt(0)->timeLenght, 5);
  EXPECT_EQ(c->vEff.elementAt(0)->param, 7);
  EXPECT_TRUE(c->isHuman);
  EXPECT_EQ(effectIds(), std::vector<int>{60});
  // Fight mode 3: the auto-play layer keeps it.
  EXPECT_TRUE(Auto::st().vCharPK.contains(c));
  // Nobody leads the group: no party request, no selling hook.
  EXPECT_TRUE(sent().empty());
  EXPECT_TRUE(hooks().empty());
}

TEST_F(CharsTest, TheSameCharacterArrivingTwiceIsListedOnce) {
  PeerCharInfo info;
  info.name = "Bình mới";
  dispatch(3, kit::charArrives(world::kOtherId, info));
  dispatch(3, kit::charArrives(world::kOtherId, info));
  // The seed already lists three characters, this one among them, so the size stays at 3 while the
  // name is replaced.
  EXPECT_EQ(scr().vCharInMap.size(), 3);
  EXPECT_EQ(inMap(world::kOtherId)->cName, "Bình mới");
}

TEST_F(CharsTest, TheOwnCloneIsLinkedAndReleasesTheArrivalGate) {
  // The gate must be armed before the clone arrives, or there would be no wait for the arrival to
  // end.
  LockGame::arm(Gate::arrival);
  PeerCharInfo clone;
  clone.name = world::kOwnName;
  clone.clone = true;
  // The clone carries the own id with its sign turned round, together with the own name.
  dispatch(3, kit::charArrives(-world::kOwnId, clone));
  auto c = inMap(-world::kOwnId);
  EXPECT_EQ(me().cloneChar, c);
  EXPECT_EQ(me().escortChar, c);
  EXPECT_FALSE(c->isHuman);
  // Exactly one release is expected; the check after it shows that the wait has ended.
  EXPECT_EQ(LockGame::st().releaseCalls[static_cast<size_t>(Gate::arrival)], 1);
  EXPECT_FALSE(LockGame::isWaiting(Gate::arrival));
  // The non-player character of the clone's name gives it its place.
  auto npc = std::make_shared<Npc>(0, 1, 0, 0, 5);
  scr().vNpc.addElement(npc);
  // The clone is already on the map by now, so the refresh is what puts the non-player character
  // into state 15.
  dispatch(116, kit::charArrives(-world::kOwnId, clone));
  EXPECT_EQ(npc->statusMe, 15);
}

TEST_F(CharsTest, ARecordThatCannotBeReadAddsNobody) {
  struct Row {
    const char* what;
    PeerCharInfo info;
  };
  PeerCharInfo badClass, badEffect;
  // Both numbers lie outside their tables, which the handler must notice while it reads the
  // record.
  badClass.classNumber = 6;
  badEffect.effects = {{62, 0, 0, 0}};
  for (const Row& r :
       {Row{"class outside the table", badClass}, Row{"effect outside", badEffect}}) {
    SCOPED_TRACE(r.what);
    LogCapture log;
    dispatch(3, kit::charArrives(3002, r.info));
    EXPECT_FALSE(inMap(3002));
    // The record is dropped quietly, without a line in either log.
    EXPECT_EQ(log.out() + log.err(), "");
  }
  // Without its last byte the record runs out only at the very end. By then nearly everything has
  // been read, and still no half-read character may show up on the map.
  Buf cut = kit::charArrives(3002, PeerCharInfo{});
  cut.pop_back();
  dispatch(3, cut);
  EXPECT_FALSE(inMap(3002));
}

TEST_F(CharsTest, TheRecordsRulesForPartsFormsDeathAndPets) {
  // Each row changes a default record through make and tests the character that comes out of it
  // through check.
  struct Row {
    const char* what;
    std::function<void(PeerCharInfo&)> make;
    std::function<void(const Char&)> check;
  };
  std::vector<Row> rows = {
      {"an empty clan name has no role byte", [](PeerCharInfo& i) { i.invisible = true; },
       [](const Char& c) {
         EXPECT_TRUE(c.isInvisible);
         // The role byte exists only after a clan name; a handler that read one here would shift
         // every field after it.
         EXPECT_EQ(c.ctypeClan, 0);
       }},
      {"-1 parts take the defaults of gender 0, the head stays",
       [](PeerCharInfo& i) { i.head = -1; },
       [](const Char& c) {
         // The head is the one part without a default, so its -1 survives.
         EXPECT_EQ(c.head, -1);
         EXPECT_EQ(c.wp, 15);
         EXPECT_EQ(c.body, 10);
         EXPECT_EQ(c.leg, 9);
       }},
      {"overrides of 0 or more replace the parts",
       [](PeerCharInfo& i) {
         // Overrides come after the defaults, and only from 0 upward: the head goes from -1 to 0
         // and the body to 44, while the leg's -3 is ignored and its default 9 stays.
         i.head = -1;
         i.weapon = 20;
         i.headOver = 0;
         i.bodyOver = 44;
         i.legOver = -3;
       },
       [](const Char& c) {
         EXPECT_EQ(c.head, 0);
         EXPECT_EQ(c.wp, 20);
         EXPECT_EQ(c.body, 44);
         EXPECT_EQ(c.leg, 9);
       }},
      {"a sixth part of 3001 is form 1", [](PeerCharInfo& i) { i.parts[5] = 3001; },
       [](const Char& c) {
         // 3001 turns into form 1 and is not kept as a part id, so the field goes to -1; the next
         // row shows that 3000 is kept as an ordinary id.
         EXPECT_EQ(c.specialForm, 1);
         EXPECT_EQ(c.ID_FORM_ANIM, -1);
       }},
      {"a sixth part of 3000 stays",
       [](PeerCharInfo& i) { i.parts = {1, 2, 3, 4, 5, 3000, 7, 8, 9, 10}; },
       [](const Char& c) {
         EXPECT_EQ(c.specialForm, 0);
         EXPECT_EQ(c.ID_FORM_ANIM, 3000);
         // The parts are told apart by position: the first of the ten goes to the hair, the sixth
         // to the form animation and the last to ID_Bien_Hinh.
         EXPECT_EQ(c.ID_HAIR, 1);
         EXPECT_EQ(c.ID_Bien_Hinh, 10);
       }},
      {"no hit points: dead", [](PeerCharInfo& i) { i.hp = 0; },
       [](const Char& c) { EXPECT_EQ(c.statusMe, 14); }},
      {"an invisibility effect hides it, without effect 60",
       [](PeerCharInfo& i) {
         i.effects = {{11, 0, 1000, 0}, {12, 0, 1000, 0}};
       },
       [](const Char& c) {
         EXPECT_TRUE(c.isInvisible);
         // The character is hidden by the time the arrival effect would play, so effect 60 must be
         // missing.
         EXPECT_EQ(effectIds(), std::vector<int>{});
       }},
      {"protected: effect 141 at its place", [](PeerCharInfo& i) { i.isProtected = true; },
       [](const Char& c) {
         EXPECT_TRUE(c.untargetable);
         // The arrival effect starts first and the protection effect second, which is why the last
         // one is compared with the character's place below.
         EXPECT_EQ(effectIds(), (std::vector<int>{60, 141}));
         EXPECT_EQ(startedEffects().back().x, c.cx);
       }},
      {"a pet stands 40 above the place before the record", [](PeerCharInfo& i) { i.pet = 8; },
       [](const Char& c) {
         ASSERT_TRUE(c.mobMe);
         EXPECT_EQ(c.mobMe->templateId, 8);
         // The pet is placed before the record's position is applied, so it uses the 24, 24 the
         // new character starts with: y is 24 - 40 = -16.
         EXPECT_EQ(c.mobMe->x, 24);
         EXPECT_EQ(c.mobMe->y, 24 - 40);
         EXPECT_EQ(c.mobMe->status, 5);
       }},
      {"the last part id", [](PeerCharInfo& i) { i.susano = 77; },
       [](const Char& c) { EXPECT_EQ(c.ID_SUSANO, 77); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // The rows compare the whole effect list, so it must not hold effects from the row before.
    Effect2::st().vEffect2.removeAllElements();
    PeerCharInfo info;
    r.make(info);
    dispatch(3, kit::charArrives(3003, info));
    auto c = inMap(3003);
    ASSERT_TRUE(c);
    r.check(*c);
    // The next row uses id 3003 again and must meet it as a new arrival, without parts or effects
    // from this one.
    scr().vCharInMap.removeElement(c);
  }
}

TEST_F(CharsTest, TheOwnCharacterReadDeadClosesTheWindowsAndAPartyRowLinks) {
  // An open window is needed here to show that reading the own character as dead closes it.
  scr().isPaintInfoMe = true;
  PeerCharInfo dead;
  dead.hp = 0;
  dead.name = world::kOwnName;
  // Command 116 finds the own character only in the map list: put it there as another would be.
  scr().vCharInMap.addElement(Char::gIPtr());
  dispatch(116, kit::charArrives(world::kOwnId, dead));
  EXPECT_EQ(me().statusMe, 14);
  EXPECT_FALSE(scr().isPaintInfoMe);
  // The party row must point at the own character object itself, not at a copy of it.
  EXPECT_EQ(scr().vParty.elementAt(0)->c, Char::gIPtr());
}

TEST_F(CharsTest, ARefreshReadsTheRecordIntoTheListedCharacterOnly) {
  PeerCharInfo info;
  info.effects = {{1, 0, 2000, 0}};
  dispatch(116, kit::charArrives(world::kOtherId, info));
  info.effects = {{2, 0, 3000, 0}};
  dispatch(116, kit::charArrives(world::kOtherId, info));
  // Each refresh replaces the effects: an ended one does not stay.
  auto& effects = inMap(world::kOtherId)->vEff;
  // Two refreshes with one effect each still leave one; adding to the list would give two.
  ASSERT_EQ(effects.size(), 1);
  // From the second record: 3000 ms are 3 seconds.
  EXPECT_EQ(effects.elementAt(0)->timeLenght, 3);
  info.effects = {};
  // An empty list counts as news too and removes the last effect.
  dispatch(116, kit::charArrives(world::kOtherId, info));
  EXPECT_EQ(effects.size(), 0);
  MessagePtr m = dispatch(116, kit::charArrives(4242, info));
  // Unlike command 3, a refresh never adds a character: with an unknown id it stops after the four
  // bytes.
  EXPECT_EQ(m->reader().position(), 4u);
  EXPECT_FALSE(inMap(4242));
}

TEST_F(CharsTest, TheSubCommandRefreshReadsTheSameRecord) {
  PeerCharInfo info;
  info.hp = 42;
  info.effects = {{3, 0, 1000, 0}};
  peer::PeerWriter payload;
  // After the code byte come the same bytes as for command 116, id included, so both ways in must
  // read one format.
  payload.i8(-120).bytes(kit::charArrives(world::kOtherId, info));
  LogCapture log;
  dispatch(-30, payload.take());
  EXPECT_TRUE(log.outHas("PLAYER LOAD ALL"));
  EXPECT_EQ(inMap(world::kOtherId)->cHP, 42);
  EXPECT_EQ(inMap(world::kOtherId)->vEff.size(), 1);
}

TEST_F(CharsTest, PlacingSeveralCharacters) {
  // The middle entry names an unknown character. Its values still have to be read and dropped, or
  // the third entry would be taken from the wrong place.
  MessagePtr m = dispatch(
      25, kit::charsPlaced({{world::kOtherId, 1, 2, 3}, {4242, 9, 9, 9}, {world::kPkId, 4, 5, 0}}));
  EXPECT_EQ(m->reader().available(), 0u);
  auto a = inMap(world::kOtherId), b = inMap(world::kPkId);
  EXPECT_EQ(std::vector<int>({a->cx, a->cy, a->cHP, b->cx, b->cy, b->cHP}),
            std::vector<int>({1, 2, 3, 4, 5, 0}));
  EXPECT_EQ(a->lastUpdateTime, Clock::now());
  // The count is a signed byte: 0x80 is -128 and 0xFF is -1, and like 0 they place nobody.
  for (int count : {0, 0x80, 0xFF}) {
    SCOPED_TRACE(count);
    LogCapture log;
    m = dispatch(25, kit::charsPlaced({{world::kOtherId, 7, 7, 7}}, count));
    // Only the count is read, although a full entry follows it.
    EXPECT_EQ(m->reader().position(), 1u);
    EXPECT_EQ(inMap(world::kOtherId)->cx, 1);
    EXPECT_EQ(log.out(), "");
  }
}

TEST_F(CharsTest, ARevivalAtAPlaceRevivesTheOwnCharacterToo) {
  // A centre key is set beforehand, so that the own revival can be seen to remove it.
  GameScr::gI().center = std::make_shared<Command>("x", 1);
  dispatch(88, kit::charRevived(world::kOwnId, std::pair{55, 66}));
  EXPECT_EQ(me().cHP, me().cMaxHP);
  EXPECT_EQ(me().cMP, me().cMaxMP);
  EXPECT_EQ(me().cx, 55);
  EXPECT_EQ(me().cy, 66);
  EXPECT_EQ(me().statusMe, 1);
  EXPECT_EQ(effectIds(), std::vector<int>{20});
  EXPECT_FALSE(GameScr::gI().center);
  dispatch(88, kit::charRevived(world::kOtherId, std::pair{1, 2}));
  // Another character also comes back with full hit points, which are 100 in the seed.
  EXPECT_EQ(inMap(world::kOtherId)->cHP, 100);
  MessagePtr m = dispatch(88, kit::charRevived(4242, std::pair{1, 2}));
  EXPECT_EQ(m->reader().position(), 4u);
}

TEST_F(CharsTest, TheOwnRevivalComesBackToItsPointAndFreesTheKeys) {
  struct Row {
    int wdx, wdy;
    int x, y;
  };
  // The return point counts as unset only when both values are 0, and then the character goes to
  // 120, 96. One nonzero value is enough to use the pair as it stands: 300, 0 leads to 300, 0.
  for (const Row& r : {Row{0, 0, 120, 96}, Row{300, 0, 300, 0}, Row{0, 48, 0, 48}}) {
    SCOPED_TRACE(std::to_string(r.wdx) + "," + std::to_string(r.wdy));
    world::seed();
    dispatch(-16);  // leaving the map locks the keys
    // Makes sure that the keys are locked to begin with; otherwise the last check would pass
    // without the revival doing anything.
    ASSERT_TRUE(Char::st().isLockKey);
    me().wdx = static_cast<int16_t>(r.wdx);
    me().wdy = static_cast<int16_t>(r.wdy);
    dispatch(-10);
    EXPECT_EQ(me().cx, r.x);
    EXPECT_EQ(me().cy, r.y);
    // The point is used up by the revival, so a later one does not come back to it.
    EXPECT_EQ(me().wdx, 0);
    EXPECT_EQ(me().wdy, 0);
    EXPECT_EQ(me().cHP, me().cMaxHP);
    EXPECT_FALSE(Char::st().isLockKey);
  }
}

TEST_F(CharsTest, ATaskStepAdvancesTheTaskAndDropsTheTaskItems) {
  auto npc = scr().vNpc.elementAt(0);
  // The non-player character gets a task effect and a frame, so that clearing them can be seen.
  npc->effTask = scr().efs.at(3);
  npc->indexEffTask = 2;
  dispatch(49);
  EXPECT_EQ(me().ctaskId, 1);
  // The effect moves to the own character and starts at its first frame.
  EXPECT_EQ(me().effTask, scr().efs.at(21));
  EXPECT_EQ(me().indexEffTask, 0);
  // The items in these two slots go with the finished step, while the gear stays in the bag.
  EXPECT_FALSE(me().arrItemBag[world::kBoxSlot]);
  EXPECT_FALSE(me().arrItemBag[world::kTaskSlot]);
  EXPECT_TRUE(me().arrItemBag[world::kGearSlot]);
  EXPECT_FALSE(npc->effTask);
  EXPECT_EQ(npc->indexEffTask, -1);
  // With no task item in the bag it still counts.
  dispatch(49);
  // The slots were emptied by the first step, and the task still moves from 1 to 2.
  EXPECT_EQ(me().ctaskId, 2);
}

}  // namespace
}  // namespace qel::test
