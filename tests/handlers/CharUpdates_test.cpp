// Other characters' values, parts and fight mode, the non-player characters' cases, the pets
// and the map time limit of the sub-command family (-30), from their bytes.
#include "autoplay/Auto.h"
#include "handlers/HandlerTestSupport.h"
#include "render/mFont.h"
#include "ui/InfoMe.h"
#include "world/Mob.h"
#include "world/Npc.h"
#include "world/NpcTemplate.h"

namespace qel::test {
namespace {

using peer::PeerWriter;

// The fixture for sub-commands sent under command -30, whose payload begins with a byte that
// selects the case. Most cases then carry a character id, and an id that is not found ends the
// reading there.
class CharUpdateTest : public HandlerTest {
 protected:
  static std::shared_ptr<Char> other() { return GameScr::findCharById(world::kOtherId); }
  // Returned by value, so a test can chain the remaining fields and finish with take().
  static PeerWriter sub(int code) {
    PeerWriter w;
    w.i8(code);
    return w;
  }
};

TEST_F(CharUpdateTest, ValuesAndPartsOfTheUpdateFamily) {
  // One sub-command with its values, the gender to set beforehand and the check to run on the
  // character that was updated.
  struct Case {
    const char* name;
    int sub;
    Buf values;  // after the id
    int gender;
    std::function<void(const Char&)> check;
  };
  // A part of -1 asks for a default. By gender, 0 gets leg 9 and body 10, and 1 gets leg 0 and
  // body 1; the weapon becomes 15 in the row shown. The head has no default and keeps -1.
  const std::vector<Case> cases = {
      {"-128 HP, maximum and an unsigned level", -128, sub(0).i32(5).i32(9).u8(200).take(), 0,
       [](const Char& c) {
         EXPECT_EQ(c.cHP, 5);
         EXPECT_EQ(c.cMaxHP, 9);
         // The level is an unsigned byte; a signed read would give 200 - 256 = -56.
         EXPECT_EQ(c.clevel, 200);
       }},
      {"-119 HP and maximum", -119, sub(0).i32(6).i32(7).take(), 0,
       [](const Char& c) { EXPECT_EQ(c.cMaxHP, 7); }},
      {"-111 HP alone", -111, sub(0).i32(-3).take(), 0,
       [](const Char& c) {
         // A negative value is stored as it came, not raised to zero.
         EXPECT_EQ(c.cHP, -3);
         // The maximum is the 100 set before the dispatch, since this sub-command carries HP
         // alone.
         EXPECT_EQ(c.cMaxHP, 100);
       }},
      {"-112 buffs", -112, sub(0).i32(1).i32(2).i16(-4).i16(300).take(), 0,
       [](const Char& c) {
         EXPECT_EQ(c.eff5BuffHp, -4);
         EXPECT_EQ(c.eff5BuffMp, 300);
       }},
      {"-64 head -1 kept", -64, sub(0).i32(1).i32(2).i16(0).i16(0).i16(-1).take(), 0,
       [](const Char& c) { EXPECT_EQ(c.head, -1); }},
      {"-113 leg -1, gender 0", -113, sub(0).i32(1).i32(2).i16(0).i16(0).i16(-1).take(), 0,
       [](const Char& c) { EXPECT_EQ(c.leg, 9); }},
      {"-113 leg -1, gender 1", -113, sub(0).i32(1).i32(2).i16(0).i16(0).i16(-1).take(), 1,
       [](const Char& c) { EXPECT_EQ(c.leg, 0); }},
      {"-113 leg 44", -113, sub(0).i32(1).i32(2).i16(0).i16(0).i16(44).take(), 0,
       [](const Char& c) { EXPECT_EQ(c.leg, 44); }},
      {"-116 body -1, gender 0", -116, sub(0).i32(1).i32(2).i16(0).i16(0).i16(-1).take(), 0,
       [](const Char& c) { EXPECT_EQ(c.body, 10); }},
      {"-116 body -1, gender 1", -116, sub(0).i32(1).i32(2).i16(0).i16(0).i16(-1).take(), 1,
       [](const Char& c) { EXPECT_EQ(c.body, 1); }},
      {"-117 weapon -1", -117, sub(0).i32(1).i32(2).i16(0).i16(0).i16(-1).take(), 1,
       [](const Char& c) { EXPECT_EQ(c.wp, 15); }},
      {"-56 coat 65535 is -1", -56, sub(0).i32(1).i32(2).u8(0xFF).u8(0xFF).take(), 0,
       [](const Char& c) { EXPECT_EQ(c.coat, -1); }},
      {"-56 coat 70", -56, sub(0).i32(1).i32(2).i16(70).take(), 0,
       [](const Char& c) { EXPECT_EQ(c.coat, 70); }},
      {"-55 glove", -55, sub(0).i32(1).i32(2).i16(71).take(), 0,
       [](const Char& c) { EXPECT_EQ(c.glove, 71); }},
      {"-59 HP and maximum", -59, sub(0).i32(8).i32(8).take(), 0,
       [](const Char& c) { EXPECT_EQ(c.cHP, 8); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The rows build their values with sub(0), so the first byte is only a placeholder and is
    // dropped; the real code and id are written in its place below.
    Buf values(k.values.begin() + 1, k.values.end());
    auto c = other();
    // Both characters get the same starting values, so that one check serves for either.
    for (Char* each : {c.get(), &me()}) {
      each->cgender = k.gender;
      each->cHP = 80;
      each->cMaxHP = 100;
    }
    MessagePtr m = dispatch(-30, sub(k.sub).i32(world::kOtherId).bytes(values).take());
    // Nothing may be left over, which shows that the handler reads exactly the fields in the row.
    EXPECT_EQ(m->reader().available(), 0u);
    k.check(*c);
    // The own character is found by its id too.
    dispatch(-30, sub(k.sub).i32(world::kOwnId).bytes(values).take());
    k.check(me());
  }
}

TEST_F(CharUpdateTest, AnUnknownIdReadsOnlyTheId) {
  // The same codes as in the table above, so every one of them is also tried with an id that is
  // not on the map.
  for (int code : {-128, -119, -111, -112, -64, -113, -116, -117, -56, -55, -59}) {
    SCOPED_TRACE(code);
    MessagePtr m = dispatch(-30, sub(code).i32(4242).i32(1).i32(2).i32(3).take());
    // One byte of code and four of id; the twelve bytes after them stay unread.
    EXPECT_EQ(m->reader().position(), 5u);
  }
  // The seeded hit points of both characters are unchanged.
  EXPECT_EQ(other()->cHP, 80);
  EXPECT_EQ(me().cHP, 300);
}

TEST_F(CharUpdateTest, FightModeAndTheSide) {
  struct Case {
    int id, mode;
    bool sideBefore, sideAfter;
  };
  // Only the own character moves the side: mode 4 sets it, mode 5 clears it and mode 3 leaves it
  // as it was. The rows for the other character use modes 5 and 4 against a side that those modes
  // would have changed.
  for (Case k : {Case{world::kOwnId, 4, false, true}, Case{world::kOwnId, 5, true, false},
                 Case{world::kOwnId, 3, true, true}, Case{world::kOwnId, 3, false, false},
                 Case{world::kOtherId, 5, true, true}, Case{world::kOtherId, 4, false, false}}) {
    SCOPED_TRACE(std::to_string(k.id) + " mode " + std::to_string(k.mode));
    scr().isFirstPkSide = k.sideBefore;
    dispatch(-30, sub(-92).i32(k.id).u8(k.mode).take());
    EXPECT_EQ(scr().isFirstPkSide, k.sideAfter);
    // The mode itself is stored for either character, whatever happens to the side.
    EXPECT_EQ(GameScr::findCharInMap(k.id)->cTypePk, k.mode);
  }
  // The auto-play layer keeps the characters in fight mode 3 and lets the others go.
  auto& pk = Auto::st().vCharPK;
  dispatch(-30, sub(-92).i32(world::kOtherId).u8(3).take());
  EXPECT_TRUE(pk.contains(other()));
  dispatch(-30, sub(-92).i32(world::kOtherId).u8(0).take());
  EXPECT_FALSE(pk.contains(other()));
  MessagePtr m = dispatch(-30, sub(-92).i32(4242).u8(3).take());
  // The mode byte of an unknown character is not read: 1 + 4 = 5.
  EXPECT_EQ(m->reader().position(), 5u);
}

TEST_F(CharUpdateTest, NonPlayerCharacters) {
  auto& npcs = scr().vNpc;
  EXPECT_EQ(npcs.elementAt(1)->statusMe, 1);
  // The first value is a position in vNpc, not an id, and the second is the new state.
  dispatch(-30, sub(-94).i8(1).i8(15).take());
  EXPECT_EQ(npcs.elementAt(1)->statusMe, 15);
  dispatch(-30, sub(-94).i8(3).i8(15).take());  // outside the list: nothing
  dispatch(-30, sub(-94).i8(-1).i8(15).take());
  EXPECT_EQ(npcs.elementAt(0)->statusMe, 1);
  EXPECT_EQ(npcs.elementAt(2)->statusMe, 1);
  // The escort of template 31 carries a lantern into state 15; template 30 does not.
  auto& templates = Npc::st().arrNpcTemplate;
  for (int id : {30, 31}) {
    auto t = std::make_shared<NpcTemplate>();
    // Templates are looked up by position below, so at(30) and at(31) find these two only if the
    // list already held entries 0 to 29.
    t->npcTemplateId = id;
    templates.push_back(t);
  }
  auto& lanterns = scr().vLanterns;
  // Starting from an empty list lets the sizes below count only the lanterns made here.
  lanterns.removeAllElements();
  npcs.elementAt(0)->template_ = templates.at(30);
  npcs.elementAt(2)->template_ = templates.at(31);
  npcs.elementAt(2)->cx = 70;
  npcs.elementAt(2)->cy = 80;
  // Each of these two meets one half of the condition: template 30 going to state 15, then
  // template 31 going to state 14. Neither may add a lantern.
  dispatch(-30, sub(-94).i8(0).i8(15).take());
  dispatch(-30, sub(-94).i8(2).i8(14).take());
  EXPECT_EQ(lanterns.size(), 0);
  dispatch(-30, sub(-94).i8(2).i8(15).take());
  ASSERT_EQ(lanterns.size(), 1);
  EXPECT_EQ(lanterns.elementAt(0)->x, 70);
  EXPECT_EQ(lanterns.elementAt(0)->y, 80);
  EXPECT_EQ(lanterns.elementAt(0)->yStart, 80);
  // Both go back to state 1, so that the cases below start with only the escorts they set
  // themselves.
  npcs.elementAt(0)->statusMe = npcs.elementAt(2)->statusMe = 1;

  struct Case {
    int reason;
    const char* notice;  // none: no notice
  };
  for (Case k :
       {Case{1, "Khoảng cách hộ tống quá xa, nhiệm vụ đã thất bại"},
        Case{2, "Người được hộ tống đã trọng thương, nhiệm vụ đã thất bại"}, Case{3, nullptr}}) {
    SCOPED_TRACE(k.reason);
    // Two escorts are under way, and the handler must end only the one that comes first in the
    // list.
    npcs.elementAt(1)->statusMe = 15;
    npcs.elementAt(2)->statusMe = 15;
    // Notices queue up, so the one from the case before has to go before the size is checked.
    InfoMe::st().infoWaitToShow.removeAllElements();
    dispatch(-30, sub(-90).i8(k.reason).take());
    EXPECT_EQ(npcs.elementAt(1)->statusMe, 1);
    EXPECT_EQ(npcs.elementAt(2)->statusMe, 15);  // only the first escorted one
    if (k.notice) {
      ASSERT_EQ(InfoMe::st().infoWaitToShow.size(), 1);
      auto info = InfoMe::st().infoWaitToShow.elementAt(0);
      EXPECT_EQ(info->s, k.notice);
      EXPECT_EQ(info->speed, 20);
      // The font is compared by address: the notice must point at the shared yellow font, not at a
      // copy.
      EXPECT_EQ(info->f, &mFont::tahoma_7_yellow());
    } else {
      EXPECT_TRUE(InfoMe::st().infoWaitToShow.isEmpty());
    }
  }
  // Nobody escorted: the reason is read and its notice posted all the same.
  for (int i = 0; i < npcs.size(); ++i) npcs.elementAt(i)->statusMe = 1;
  InfoMe::st().infoWaitToShow.removeAllElements();
  dispatch(-30, sub(-90).i8(2).take());
  EXPECT_EQ(InfoMe::st().infoWaitToShow.size(), 1);
}

TEST_F(CharUpdateTest, Pets) {
  auto c = other();
  // After the id come the pet's template as 16 bits and the boss flag.
  dispatch(-30, sub(-68).i32(world::kOtherId).i16(7).u8(1).take());
  ASSERT_TRUE(c->mobMe);
  EXPECT_EQ(c->mobMe->templateId, 7);
  EXPECT_EQ(c->mobMe->mobId, -1);
  EXPECT_EQ(c->mobMe->x, c->cx);
  // The pet is placed 40 above its owner.
  EXPECT_EQ(c->mobMe->y, c->cy - 40);
  EXPECT_EQ(c->mobMe->status, 5);
  EXPECT_EQ(c->mobMe->sys, 1);
  EXPECT_TRUE(c->mobMe->isBoss);
  EXPECT_FALSE(c->mobMe->removeWhenDie);
  // Zero and a negative template both mean that the pet goes away.
  for (int removing : {0, -3}) {
    // Each pass needs a pet to remove, as the one before has just cleared it.
    c->mobMe = std::make_shared<Mob>();
    MessagePtr m = dispatch(-30, sub(-68).i32(world::kOtherId).i16(removing).u8(1).take());
    EXPECT_FALSE(c->mobMe);
    EXPECT_EQ(m->reader().available(), 0u);  // the flag is read all the same
  }
  MessagePtr m = dispatch(-30, sub(-68).i32(4242).i16(7).u8(0).take());
  EXPECT_EQ(m->reader().position(), 5u);
  // The own character; a template never asked for is asked for once.
  Mob::st().arrMobTemplate.at(9)->imgs.reset();
  // This sub-command is for the own character and carries no id, only the template and the flag.
  dispatch(-30, sub(-69).i16(9).u8(0).take());
  ASSERT_TRUE(me().mobMe);
  EXPECT_EQ(me().mobMe->templateId, 9);
  EXPECT_FALSE(me().mobMe->isBoss);
  // The list is compared whole, so a second request would fail. The payload ends in 0, 9, which is
  // template 9 as 16 bits with the high byte first.
  EXPECT_EQ(sent(), (std::vector<Sent>{{-28, {0x94, 0, 9}}}));
  dispatch(-30, sub(-69).i16(0).u8(0).take());
  EXPECT_FALSE(me().mobMe);
}

TEST_F(CharUpdateTest, MapTimeLimitRestarts) {
  // Moves the clock on by 5,000 seconds, so that the start time cannot match by being left at
  // zero.
  clock->advance(5'000'000);
  dispatch(-30, sub(-95).i32(600).take());
  GameScr& s = GameScr::gI();
  EXPECT_EQ(s.timeLengthMap, 600);
  EXPECT_EQ(s.timeStartMap, Clock::now() / 1000);
  // The clock moves on 61 seconds, so a start time kept from the first limit would be 61 too
  // small.
  clock->advance(61'000);
  dispatch(-30, sub(-95).i32(30).take());
  EXPECT_EQ(s.timeLengthMap, 30);
  EXPECT_EQ(s.timeStartMap, Clock::now() / 1000);
}

}  // namespace
}  // namespace qel::test
