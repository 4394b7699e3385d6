// A monster template's pictures and frames (-28 / -108), the monsters the server adds (122 / 0)
// and the monster souls (-28 / -67, -66), from their bytes through the dispatcher entry.
#include "autoplay/Auto.h"
#include "handlers/HandlerTestSupport.h"
#include "peer/MonsterPayloads.h"
#include "render/RenderTestSupport.h"
#include "world/Mob.h"
#include "world/MobSoul.h"

// The cases name only the fields of a payload that they set.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace qel::test {
namespace {

using kit::PeerAddedMob;
using kit::PeerFrame;
using kit::PeerMobTemplate;
using kit::PeerRect;
using peer::PeerWriter;

// Payloads are built field by field and sent through the dispatcher, then the template table is
// checked. Fields that a case leaves out take the payload type's defaults.
class MobTemplateTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    // Templates up to 239, so that both layouts can be told; 30 on have no pictures asked yet.
    auto& table = Mob::st().arrMobTemplate;
    // The table ends at 239, so 240 is the first id outside it. Ids match positions, as the
    // lookups by index need.
    while (table.size() < 240) {
      auto t = std::make_shared<MobTemplate>();
      t->mobTemplateId = static_cast<int16_t>(table.size());
      table.push_back(t);
    }
  }
  // Uses at(), so an id outside the table throws instead of reading past its end.
  static MobTemplate& tpl(int id) { return *Mob::st().arrMobTemplate.at(id); }
  MessagePtr answer(const PeerMobTemplate& t) { return dispatch(-28, kit::mobTemplate(t)); }
  // A real 4 x 4 picture, since the handler decodes the bytes and leaves a slot empty when that
  // fails.
  static Buf picture() {
    Bytes b = pngBytes(4, 4, std::vector<uint32_t>(16, 0x336699FF));
    return Buf(b.begin(), b.end());
  }
  // Widens the signed bytes to int, so they compare with plain numbers and print as numbers when a
  // check fails.
  static std::vector<int> ints(const Bytes& b) { return std::vector<int>(b.begin(), b.end()); }
};

TEST_F(MobTemplateTest, PicturesOfATemplate) {
  const Buf png = picture();
  const Buf broken = {1, 2, 3};
  // The slot count and the filled slots are separate, because a picture that fails to decode still
  // takes up its slot.
  struct Case {
    const char* name;
    PeerMobTemplate t;
    size_t slots;
    std::vector<bool> filled;
    bool sharedPicture;
    bool bossRead;  // the boss sequences after the pictures were reached
  };
  const std::vector<Case> cases = {
      {"98 with a count of 5: one block, three slots",
       {.id = 98, .pictureCount = 5, .pictures = {{png}}, .boss = true, .move = {4}},
       3,
       {true, true, true},
       true,
       true},
      {"99 likewise",
       {.id = 99, .pictures = {{png}}, .boss = true, .move = {4}},
       3,
       {true, true, true},
       true,
       true},
      {"a count of 0 reads no block",
       {.id = 7, .pictures = {}, .boss = true, .move = {4}},
       0,
       {},
       false,
       true},
      {"one slot per block; bytes that do not decode leave theirs empty",
       {.id = 7, .pictures = {{broken}, {png}, {{}, -5}}, .boss = true, .move = {4}},
       3,
       {false, true, false},
       false,
       true},
      {"a block longer than the rest ends the case",
       {.id = 7, .pictures = {{png}, {png, 5000}}, .boss = true, .move = {4}},
       2,
       {true, false},
       false,
       false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    MobTemplate& t = tpl(k.t.id);
    // Several cases use template 7. Without the reset, a sequence left by an earlier one would
    // pass for one that was just read.
    t.frameBossMove.reset();
    answer(k.t);
    ASSERT_TRUE(t.imgs);
    // The slots are made before the blocks are read, so the entry cut short still has two of them,
    // the second one empty.
    ASSERT_EQ(t.imgs->size(), k.slots);
    for (size_t i = 0; i < k.slots; ++i) EXPECT_EQ((*t.imgs)[i] != nullptr, k.filled[i]) << i;
    if (k.sharedPicture) {
      // The three slots must point at the same picture object, not at three decoded copies.
      EXPECT_EQ((*t.imgs)[0], (*t.imgs)[1]);
      EXPECT_EQ((*t.imgs)[0], (*t.imgs)[2]);
    }
    // The boss sequences follow the pictures in the payload. A block with the length -5 is passed
    // over and they are still reached; one longer than the rest stops the reading.
    EXPECT_EQ(t.frameBossMove.has_value(), k.bossRead);
  }
}

TEST_F(MobTemplateTest, AnIdOutsideTheTableStoresNothing) {
  LogCapture log;
  const auto before = Mob::st().arrMobTemplate;
  MessagePtr m = answer({.id = 240, .typeFly = 1, .pictures = {{picture()}}});
  // The id takes two bytes: 1 + 2 + 1 + 1 = 5. The picture that follows is not read.
  EXPECT_EQ(m->reader().position(), 5u);  // sub-command, id, flying kind, count
  // Looks at the whole table, so a value stored under a wrong index would be found too.
  for (const auto& t : Mob::st().arrMobTemplate) EXPECT_EQ(t->typeFly, 0);
  EXPECT_EQ(Mob::st().arrMobTemplate.size(), before.size());
  answer({.id = -1, .typeFly = 1});
  EXPECT_EQ(log.out() + log.err(), "");
}

TEST_F(MobTemplateTest, BossSequencesAndTemplateDataSize) {
  MobTemplate& t = tpl(40);
  answer(
      {.id = 40, .typeFly = 200, .boss = true, .move = {0, 1, -2}, .attacks = {{3}, {}, {4, 5}}});
  // 200 - 256 = -56.
  EXPECT_EQ(t.typeFly, -56);  // kept as a byte
  ASSERT_TRUE(t.frameBossMove && t.frameBossAttack);
  EXPECT_EQ(ints(*t.frameBossMove), (std::vector<int>{0, 1, -2}));
  ASSERT_EQ(t.frameBossAttack->size(), 3u);
  EXPECT_EQ(ints((*t.frameBossAttack)[2]), (std::vector<int>{4, 5}));
  // An empty attack keeps its place, so the third one sent is still found at index 2.
  EXPECT_TRUE((*t.frameBossAttack)[1].empty());
  // Boss flag 0 keeps them; a data size of 0 or below reads no data, even when bytes follow.
  const Buf data = kit::classicTemplateData({{0, 1, 2, 3, 4}}, {{{{1, 2, 0}}}});
  for (int size : {0, -1}) {
    answer({.id = 40, .dataSize = size, .data = data});
    // The sequences of the first answer stay, since this one has no boss part; a later answer adds
    // to a template and does not reset it.
    EXPECT_EQ(ints(*t.frameBossMove), (std::vector<int>{0, 1, -2}));
    EXPECT_EQ(t.frameBossAttack->size(), 3u);
    EXPECT_TRUE(t.imginfo.empty());
    EXPECT_TRUE(t.frameBoss.empty());
  }
}

TEST_F(MobTemplateTest, TheTwoLayoutsSplitAt236) {
  const std::vector<PeerRect> rects = {{9, 1, 2, 250, 4}, {0, 255, 0, 1, 1}};
  // The parts carry flip and on-top values, but the layout below 236 does not send them. The
  // second frame has no parts, which is allowed.
  const std::vector<PeerFrame> frames = {{{{-3, 4, 1, 1, 0}, {300, -300, 0, 0, 1}}}, {{}}};
  answer({.id = 235, .data = kit::classicTemplateData(rects, frames, {7, 8})});
  MobTemplate& old = tpl(235);
  ASSERT_EQ(old.imginfo.size(), 2u);
  // The rectangle's first number, 9, is not a coordinate: x0 is the second one.
  EXPECT_EQ(old.imginfo[0].x0, 1);
  EXPECT_EQ(old.imginfo[0].w, 250);  // unsigned
  EXPECT_EQ(old.imginfo[1].x0, 255);
  ASSERT_EQ(old.frameBoss.size(), 2u);
  EXPECT_EQ(old.frameBoss[0].dx, (std::vector<int16_t>{-3, 300}));
  EXPECT_EQ(old.frameBoss[0].dy, (std::vector<int16_t>{4, -300}));
  EXPECT_EQ(old.frameBoss[0].idImg, (std::vector<int8_t>{1, 0}));
  // Code that draws such a frame must accept that these two lists are shorter than dx and dy.
  EXPECT_TRUE(old.frameBoss[0].flip.empty());
  EXPECT_TRUE(old.frameBoss[0].onTop.empty());
  EXPECT_TRUE(old.frameBoss[1].dx.empty());
  EXPECT_FALSE(old.sequence);

  MobTemplate& t = tpl(236);
  // A marker in the one slot that the payload does not fill: the three action sequences go to 0, 1
  // and 3.
  t.frameChar[2] = {42};
  answer({.id = 236,
          .data = kit::newTemplateData(rects, frames, {1, 0x1FF, -2},
                                       {{1, 2}, {3}, {4, 5, 6, 7, 8, 9, 10, 11}}, {-1, 2, 3})});
  ASSERT_EQ(t.imginfo.size(), 2u);
  ASSERT_EQ(t.frameBoss.size(), 2u);
  EXPECT_EQ(t.frameBoss[0].flip, (std::vector<int8_t>{1, 0}));
  EXPECT_EQ(t.frameBoss[0].onTop, (std::vector<int8_t>{0, 1}));
  ASSERT_TRUE(t.sequence);
  // 0x1FF is 511, and its low 8 bits are 0xFF, which is -1 as a signed byte.
  EXPECT_EQ(ints(*t.sequence), (std::vector<int>{1, -1, -2}));  // low 8 bits
  EXPECT_EQ(t.frameChar[0], (std::vector<int>{1, 2}));
  EXPECT_EQ(t.frameChar[1], (std::vector<int>{3}));
  EXPECT_EQ(t.frameChar[2], (std::vector<int>{42}));  // never touched
  EXPECT_EQ(t.frameChar[3], (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11}));
  // Three splash bytes are sent for four slots; the last slot takes the value of the third.
  EXPECT_EQ(t.indexSplash, (std::array<int8_t, 4>{-1, 2, 3, 3}));
}

TEST_F(MobTemplateTest, NewLayoutCountsAndCutPayloads) {
  // A sequence count byte of 200 is 200 entries.
  std::vector<int> seq(200, 5);
  answer({.id = 237, .data = kit::newTemplateData({}, {}, seq, {{}, {}, {}}, {0, 0, 0})});
  ASSERT_TRUE(tpl(237).sequence);
  // The sequence count is unsigned, unlike the part count below: read as signed, 200 would be -56
  // and give no entries.
  EXPECT_EQ(tpl(237).sequence->size(), 200u);
  // A part count byte of 200 is negative: the reader ends there, the later fields untouched.
  PeerFrame bad{{}, 200};
  answer({.id = 238, .data = kit::newTemplateData({}, {{{{1, 1, 1}}}, bad}, {1}, {{1}}, {})});
  MobTemplate& t = tpl(238);
  // Both frames exist because the list is sized from the count up front. The first keeps its part
  // and the second stays empty.
  ASSERT_EQ(t.frameBoss.size(), 2u);
  EXPECT_EQ(t.frameBoss[0].dx.size(), 1u);
  EXPECT_TRUE(t.frameBoss[1].dx.empty());
  EXPECT_FALSE(t.sequence);
  // Ending right after the third action sequence: the splash defaults (lengths minus 7).
  answer({.id = 239,
          .data = kit::newTemplateData({}, {}, {}, {{1, 2}, std::vector<int>(10, 0), {}}, {})});
  // The lengths 2, 10 and 0 give 2 - 7 = -5, 10 - 7 = 3 and 0 - 7 = -7, and slot 3 repeats slot 2.
  EXPECT_EQ(tpl(239).indexSplash, (std::array<int8_t, 4>{-5, 3, -7, -7}));
  // One splash byte read of three: slot 3 still equals slot 2.
  answer(
      {.id = 239, .data = kit::newTemplateData({}, {}, {}, {{}, {}, std::vector<int>(9, 1)}, {6})});
  // The byte 6 replaces the first default. The others stay: 0 - 7 = -7 for the empty sequence and
  // 9 - 7 = 2 for the one of nine.
  EXPECT_EQ(tpl(239).indexSplash, (std::array<int8_t, 4>{6, -7, 2, 2}));
}

TEST_F(MobTemplateTest, TemplateDataCountsBeyondTheMessageAllocateNothing) {
  PeerWriter w;
  w.i8(0).i16(0x7FFF);  // no rectangles, 32,767 frames announced, none sent
  answer({.id = 50, .data = w.take()});
  // The announced count is checked against the bytes that are left, so the list stays empty and
  // does not grow to 32,767 blank frames.
  EXPECT_TRUE(tpl(50).frameBoss.empty());
  PeerWriter w2;
  w2.i8(127);  // 127 rectangles announced, one sent
  w2.u8(0).u8(1).u8(2).u8(3).u8(4);
  answer({.id = 51, .data = w2.take()});
  // 127 rectangles of five bytes need 635 bytes and five are there. The one rectangle sent is not
  // kept either.
  EXPECT_TRUE(tpl(51).imginfo.empty());
}

TEST_F(MobTemplateTest, TheScriptedServersStandInsFillBothLayouts) {
  // One id on either side of 236, so both layouts are run with the scripted server's own payloads.
  for (int id : {5, 236}) {
    SCOPED_TRACE(id);
    dispatch(-28, peer::MonsterRoad::standInTemplate(id));
    MobTemplate& t = tpl(id);
    ASSERT_TRUE(t.imgs);
    ASSERT_EQ(t.imgs->size(), 2u);
    EXPECT_TRUE((*t.imgs)[0] && (*t.imgs)[1]);
    ASSERT_EQ(t.imginfo.size(), 1u);
    ASSERT_EQ(t.frameBoss.size(), 1u);
    // The on-top list tells which layout was read: it is filled from 236 on and empty below.
    EXPECT_EQ(t.frameBoss[0].onTop.size(), id < 236 ? 0u : 1u);
    EXPECT_EQ(t.sequence.has_value(), id >= 236);
  }
}

TEST_F(MobTemplateTest, MonstersOfANewTemplateAskForItOnce) {
  dispatch(122, kit::addedMobs({{.id = 20, .templateId = 60}, {.id = 21, .templateId = 60}}));
  // Two monsters of the same template make one request. Its bytes are the sub-command -108, which
  // is 0x94, and the template id in two bytes, 0 and 60.
  EXPECT_EQ(sent(), (std::vector<Sent>{{-28, {0x94, 0, 60}}}));
  // Empties the queue, so that a request seen afterwards must come from the second group of
  // monsters.
  SendQueue::gI().clear();
  answer({.id = 60, .pictures = {{picture()}}});
  ASSERT_EQ(tpl(60).imgs->size(), 1u);
  dispatch(122, kit::addedMobs({{.id = 22, .templateId = 60}}));
  EXPECT_TRUE(sent().empty());
}

// Adds monsters to the seeded map, so the cases compare with the ids that were there before and do
// not expect an empty list.
class AddedMobTest : public MobTemplateTest {
 protected:
  // Reads a snapshot in list order, which makes a monster added, lost or moved visible in one
  // comparison.
  static std::vector<int> ids() {
    std::vector<int> out;
    for (const auto& m : scr().vMob.snapshot()) out.push_back(m->mobId);
    return out;
  }
};

TEST_F(AddedMobTest, EntriesAndCounts) {
  LogCapture log;
  const std::vector<int> seeded = ids();
  // 0x80 is -128 as a signed byte: no monster is added and no error is printed.
  dispatch(122, kit::addedMobs({{.id = 30}}, 0x80));  // a negative count
  EXPECT_EQ(ids(), seeded);
  EXPECT_EQ(log.out(), "");
  // The id 200, template 150 and level 250 need unsigned reading, while sys -2 and x -5 need
  // signed reading.
  PeerAddedMob full{.id = 200,
                    .isDisable = true,
                    .isIce = true,
                    .templateId = 150,
                    .sys = -2,
                    .hp = 70,
                    .level = 250,
                    .maxHp = 90,
                    .x = -5,
                    .y = 300,
                    .status = 2,
                    .levelBoss = 1,
                    .isBoss = true};
  dispatch(122, kit::addedMobs({full}));
  auto m = Mob::findById(200);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->templateId, 150);
  EXPECT_TRUE(m->isDisable);
  // Stays false while its neighbours are true, so flags read in the wrong order would be noticed.
  EXPECT_FALSE(m->isDontMove);
  EXPECT_TRUE(m->isIce);
  EXPECT_EQ(m->sys, -2);
  EXPECT_EQ(m->hp, 70);
  EXPECT_EQ(m->level, 250);
  EXPECT_EQ(m->maxHp, 90);
  EXPECT_EQ(m->x, -5);
  EXPECT_EQ(m->yFirst, 300);
  EXPECT_EQ(m->status, 2);
  EXPECT_EQ(m->levelBoss, 1);
  EXPECT_TRUE(m->isBoss);
  EXPECT_TRUE(m->removeWhenDie);
  // Bosses are also put in the autoplay list, as they are when a map is entered.
  EXPECT_TRUE(Auto::st().vMob.contains(m));
  EXPECT_EQ(log.out(), "");
  // A payload ending inside the third monster: two added, then the line.
  const size_t cut = 2 + 24 * 2 + 10;
  // The cut is at 2 + 24 * 2 + 10 = 60 bytes: sub-command and count, two monsters of 24 bytes,
  // then ten bytes of the third. A monster goes into the list once it is read whole, so the first
  // two stay.
  dispatch(122, kit::addedMobs({{.id = 31}, {.id = 32}, {.id = 33}}, {}, cut));
  EXPECT_TRUE(Mob::findById(31) && Mob::findById(32));
  EXPECT_FALSE(Mob::findById(33));
  EXPECT_EQ(log.out(), "err addMob\n");
}

TEST_F(AddedMobTest, ARepeatedIdReplacesTheMonsterOfThatId) {
  // A boss is used because it is in two lists, the map's and the autoplay one, and the replacement
  // has to happen in both.
  dispatch(122, kit::addedMobs({{.id = 40, .templateId = 3, .isBoss = true}}));
  auto first = Mob::findById(40);
  const size_t count = ids().size();
  dispatch(122, kit::addedMobs({{.id = 40, .templateId = 4, .hp = 5, .isBoss = true}}));
  auto second = Mob::findById(40);
  ASSERT_TRUE(second);
  // A new object takes the place of the old one, so code that still holds the first pointer holds
  // a monster that is no longer on the map.
  EXPECT_NE(first, second);
  EXPECT_EQ(second->templateId, 4);
  // The number of monsters must not grow, which a second entry with the same id would cause.
  EXPECT_EQ(ids().size(), count);
  EXPECT_FALSE(scr().vMob.contains(first));
  EXPECT_FALSE(Auto::st().vMob.contains(first));
  EXPECT_TRUE(Auto::st().vMob.contains(second));
  // Twice in one message: the later one stays.
  dispatch(122, kit::addedMobs({{.id = 41, .hp = 1}, {.id = 41, .hp = 2}}));
  EXPECT_EQ(Mob::findById(41)->hp, 2);
  // Two entries with the same new id add one monster in all.
  EXPECT_EQ(ids().size(), count + 1);
}

TEST_F(AddedMobTest, OtherSubCommandsDoNothing) {
  LogCapture log;
  const std::vector<int> seeded = ids();
  for (int sub : {5, -1, 4}) {
    MessagePtr m = dispatch(122, {static_cast<uint8_t>(sub), 1, 2, 3});
    // The sub-command byte alone is read; the three bytes behind it are left where they are.
    EXPECT_EQ(m->reader().position(), 1u);
  }
  EXPECT_EQ(ids(), seeded);
  EXPECT_EQ(log.out() + log.err(), "");
}

TEST_F(MobTemplateTest, Souls) {
  auto& souls = scr().vMobSoul;
  // The monster has the id 200, which needs unsigned reading, and stands at (77, 88), where a soul
  // sent from it has to start.
  auto mob = std::make_shared<Mob>(200, false, false, false, false, false, 1, 0, 1, 1, 1, 77, 88, 5,
                                   0, false, false);
  scr().vMob.addElement(mob);
  struct Case {
    const char* name;
    Buf payload;
    bool added;
    // The start of a soul that flies to a character, or the centre of a burst that has no target.
    int x, y;
    std::shared_ptr<Char> target;
  };
  auto other = GameScr::findCharById(world::kOtherId);
  const std::vector<Case> cases = {
      {"-67 from an unsigned monster id to the own character, not in the map list",
       PeerWriter().i8(-67).u8(200).i32(world::kOwnId).take(), true, 77, 88, Char::gIPtr()},
      {"-67 to another character", PeerWriter().i8(-67).u8(200).i32(world::kOtherId).take(), true,
       77, 88, other},
      {"-67 from an unknown monster", PeerWriter().i8(-67).u8(201).i32(world::kOwnId).take(), false,
       0, 0, nullptr},
      {"-67 to an unknown character", PeerWriter().i8(-67).u8(200).i32(4242).take(), false, 0, 0,
       nullptr},
      {"-66 at the own character", PeerWriter().i8(-66).i32(world::kOwnId).take(), true, me().cx,
       me().cy, nullptr},
      {"-66 at another", PeerWriter().i8(-66).i32(world::kOtherId).take(), true, other->cx,
       other->cy, nullptr},
      {"-66 for nobody", PeerWriter().i8(-66).i32(4242).take(), false, 0, 0, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Souls pile up in one shared list, so it is emptied before each payload and the count below
    // belongs to that payload.
    souls.removeAllElements();
    dispatch(-28, k.payload);
    // An unknown monster or character id adds no soul at all.
    ASSERT_EQ(souls.size(), k.added ? 1 : 0);
    if (!k.added) continue;
    auto s = souls.elementAt(0);
    EXPECT_EQ(s->c, k.target);
    // Type 1 is the soul with a target character, from -67; type 2 is the burst without one, from
    // -66.
    EXPECT_EQ(s->type, k.target ? 1 : 2);
    if (k.target) {
      EXPECT_EQ(s->x, k.x);
      EXPECT_EQ(s->y, k.y);
    } else {  // a burst around the point
      EXPECT_EQ(s->xdest, k.x);
      // The burst's first particle starts 10 above the character's own y.
      EXPECT_EQ(s->y0[0], k.y - 10);
    }
  }
}

}  // namespace
}  // namespace qel::test
