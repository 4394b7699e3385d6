// Mount and destiny slots and the own bag, box, worn items and coins (-30 / -54, 109, -91, -80,
// -75, -107, -106, -105, -104).
#include "handlers/HandlerTestSupport.h"
#include "world/CharPartInfo.h"
#include "world/Item.h"
#include "world/ItemTemplates.h"

namespace qel::test {
namespace {

using peer::PeerWriter;

// Sends sub-commands of -30 and checks the containers they fill, empty or sort, along with the
// coin counters. An Entry is one item as the server would send it: write() turns it into bytes,
// and mounts() puts five of them behind a character id. A template id of -1 stands for an empty
// slot, and count lets a test send an option count that disagrees with the options. SetUp
// registers the templates the mount and destiny tests look up, and gives frames to template 600
// alone, which makes it the new kind of mount.
struct Entry {
  int templateId = -1;
  int upgrade = 0;
  int64_t expires = 0;
  int sys = 0;
  std::vector<std::pair<int, int>> options;
  int count = -100;  // the option count written; -100: the options' size
};

class ContainersTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    // Number 701 is left out on purpose: a later test uses it as an unknown template.
    for (int id : {443, 485, 523, 524, 600, 700}) {
      auto t = std::make_shared<ItemTemplate>();
      t->id = static_cast<int16_t>(id);
      t->type = 33;
      ItemTemplates::add(t);
    }
    frames = std::make_shared<const MountFrames>(MountFrames{{1, 2}});
    // The frame table is keyed by the template id written as text.
    CharPartInfo::st().mountFrameTable.put("600", frames);
  }
  static void write(PeerWriter& w, const Entry& e) {
    w.i16(e.templateId);
    // An empty slot is these two bytes and nothing more; writing further fields would shift every
    // slot behind it.
    if (e.templateId == -1) return;
    w.i8(e.upgrade).i64(e.expires).i8(e.sys);
    // The marker is -100 because 0 and -3 are counts the tests really send.
    w.i8(e.count == -100 ? static_cast<int>(e.options.size()) : e.count);
    for (auto [id, param] : e.options) w.u8(id).i32(param);
  }
  static Buf mounts(int charId, const std::vector<Entry>& five) {
    PeerWriter w;
    w.i8(-54).i32(charId);
    for (const Entry& e : five) write(w, e);
    return w.take();
  }
  static Buf small(int s, int v, bool wide = false) {
    PeerWriter w;
    w.i8(s);
    // Slot numbers travel as one byte, coin amounts as four.
    wide ? w.i32(v) : w.i8(v);
    return w.take();
  }
  static std::string lastNotice() { return lastPersonalNotice(); }
  std::shared_ptr<const MountFrames> frames;
};

TEST_F(ContainersTest, MountSlotsAndTheMountKind) {
  struct Case {
    int mountTemplate;  // -1: slot 4 empty
    bool moto, wolf, isNew;
  };
  for (const Case& c : {Case{-1, false, false, false}, Case{485, true, false, false},
                        Case{524, true, false, false}, Case{443, false, true, false},
                        Case{523, false, true, false}, Case{600, false, false, true}}) {
    SCOPED_TRACE(c.mountTemplate);
    // All flags start true, so each case shows that the old kind is cleared as well as the new one
    // set. isMotoBehind ends false in every case.
    me().isMoto = me().isWolf = me().isNewMount = me().isMotoBehind = true;
    me().frameMount.reset();
    std::vector<Entry> five(5);
    five[1] = {3, 2, 99, 1, {{7, -5}}};
    // The item in slot 4 alone decides the kind of mount. For -1 only the id is written and the
    // remaining values here are ignored.
    five[4] = {c.mountTemplate, 4, 1234, 2, {{1, 10}, {2, 20}}};
    dispatch(-30, mounts(world::kOwnId, five));
    const auto& slots = me().arrItemMounts;
    ASSERT_EQ(slots.size(), 5u);
    EXPECT_FALSE(slots[0] || slots[2] || slots[3]);
    ASSERT_TRUE(slots[1]);
    EXPECT_EQ(slots[1]->template_->id, 3);
    EXPECT_EQ(slots[1]->indexUI, 1);
    EXPECT_EQ(slots[1]->typeUI, 41);
    EXPECT_TRUE(slots[1]->isLock);
    EXPECT_EQ(slots[1]->upgrade, 2);
    EXPECT_EQ(slots[1]->expires, 99);
    EXPECT_EQ(slots[1]->sys, 1);
    ASSERT_EQ(slots[1]->options->size(), 1);
    EXPECT_EQ(slots[1]->options->elementAt(0)->optionTemplate, scr().iOptionTemplates[7]);
    // The option value is signed and comes through as -5.
    EXPECT_EQ(slots[1]->options->elementAt(0)->param, -5);
    EXPECT_FALSE(slots[1]->options->elementAt(0)->active);
    EXPECT_EQ(static_cast<bool>(slots[4]), c.mountTemplate != -1);
    if (slots[4]) {
      EXPECT_EQ(slots[4]->options->size(), 2);
    }
    EXPECT_EQ(me().isMoto, c.moto);
    EXPECT_EQ(me().isWolf, c.wolf);
    EXPECT_EQ(me().isNewMount, c.isNew);
    EXPECT_FALSE(me().isMotoBehind);
    // The very same shared frames object is expected for template 600, and none for the other
    // kinds.
    EXPECT_EQ(me().frameMount, c.isNew ? frames : nullptr);
  }
}

TEST_F(ContainersTest, MountSlotFailuresKeepWhatWasRead) {
  std::vector<Entry> five(5);
  five[0] = {3, 1, 5, 0, {}, 0};      // option count 0: an empty list
  five[1] = {6, 1, 5, 0, {}, -3};     // a negative count: no options
  // Option 12 does not exist, which stops the reading there: slot 2 stays with an empty option
  // list and slot 3 is never filled.
  five[2] = {1, 1, 5, 0, {{12, 1}}};  // option index outside the table
  five[3] = {2, 1, 5, 0, {}};
  dispatch(-30, mounts(world::kOwnId, five));
  const auto& slots = me().arrItemMounts;
  ASSERT_TRUE(slots[0] && slots[1] && slots[2]);
  ASSERT_TRUE(slots[0]->options);
  EXPECT_EQ(slots[0]->options->size(), 0);
  EXPECT_EQ(slots[1]->options->size(), 0);
  EXPECT_EQ(slots[2]->options->size(), 0);
  EXPECT_FALSE(slots[3]);  // after the failure

  // A payload cut inside slot 2: slots 0 and 1 filled, the later ones empty.
  five[2] = {1, 1, 5, 0, {{1, 1}}};
  Buf b = mounts(world::kOwnId, five);
  // The 17 bytes taken off are the 13 of slot 3, the 2 of the empty slot 4 and the last 2 of slot
  // 2's option value, so the reading ends in the middle of that value.
  Buf cut(b.begin(), b.end() - 4 - 5 * 2 - 3);
  dispatch(-30, cut);
  EXPECT_TRUE(slots[0] && slots[1]);
  EXPECT_TRUE(slots[2]);  // stored before its fields were read
  EXPECT_FALSE(slots[3] || slots[4]);

  // A mount whose template is unknown ends the case at its kind.
  five = std::vector<Entry>(5);
  five[4] = {701, 1, 5, 0, {{1, 1}}};
  // Set beforehand to show that the old kind is cleared even though the new one cannot be
  // determined.
  me().isMoto = true;
  dispatch(-30, mounts(world::kOwnId, five));
  EXPECT_TRUE(slots[4]);
  EXPECT_FALSE(me().isMoto || me().isWolf || me().isNewMount);
  // The kind is settled before the options are read, so the failure leaves the item without an
  // option list.
  EXPECT_FALSE(slots[4]->options);

  // Another character of the map; an unknown id reads nothing more.
  auto other = GameScr::findCharById(world::kOtherId);
  five[4] = {524, 1, 5, 0, {}};
  dispatch(-30, mounts(world::kOtherId, five));
  EXPECT_TRUE(other->isMoto);
  MessagePtr m = dispatch(-30, mounts(4242, five));
  // Behind the id lie four empty slots of 2 bytes and one item of 13, 21 bytes in all, and they
  // must still be unread.
  EXPECT_GT(m->reader().available(), 10u);
}

TEST_F(ContainersTest, DestinySlots) {
  PeerWriter w;
  // The destiny message has a text and one more byte between the character id and its four slots.
  w.i8(109).i32(world::kOtherId).utf("Mệnh").i8(3);
  write(w, {});
  write(w, {20, 1, 7, 2, {{4, 40}}});
  write(w, {});
  write(w, {700, 0, 0, 0, {}});
  dispatch(-30, w.take());
  auto other = GameScr::findCharById(world::kOtherId);
  EXPECT_EQ(other->textMenhCach, "Mệnh");
  EXPECT_TRUE(other->activeMenhCach);
  const auto& slots = other->arrItemMenhCach;
  ASSERT_EQ(slots.size(), 4u);
  EXPECT_FALSE(slots[0] || slots[2]);
  ASSERT_TRUE(slots[1] && slots[3]);
  EXPECT_EQ(slots[1]->typeUI, 51);
  EXPECT_EQ(slots[1]->options->elementAt(0)->param, 40);
  EXPECT_EQ(slots[3]->template_->id, 700);
  EXPECT_FALSE(other->isNewMount);  // no mount kinds here
}

TEST_F(ContainersTest, BagEnlarged) {
  me().arrItemBag.assign(30, nullptr);
  auto kept = std::make_shared<Item>();
  auto used = std::make_shared<Item>();
  me().arrItemBag[0] = kept;
  me().arrItemBag[29] = used;
  PeerWriter w;
  // The first byte is the new size, the second the slot of the item that was used up. Slot 29 is
  // therefore emptied while the others are carried over.
  w.i8(-91).u8(42).u8(29);
  dispatch(-30, w.take());
  ASSERT_EQ(me().arrItemBag.size(), 42u);
  EXPECT_EQ(me().arrItemBag[0], kept);
  EXPECT_FALSE(me().arrItemBag[29]);
  EXPECT_EQ(lastNotice(), "Hành trang đã được mở rộng 42 ô");

  // Smaller than the bag: nothing replaced, nothing posted.
  InfoMe::st().infoWaitToShow.removeAllElements();
  // An item in the last slot, which a bag cut to 40 could not hold. The message also names slot 0,
  // whose item must stay.
  me().arrItemBag[41] = used;
  PeerWriter small;
  small.i8(-91).u8(40).u8(0);
  dispatch(-30, small.take());
  EXPECT_EQ(me().arrItemBag.size(), 42u);
  EXPECT_EQ(me().arrItemBag[0], kept);
  EXPECT_EQ(lastNotice(), "");
}

TEST_F(ContainersTest, SlotsEmptiedSortsAndCoins) {
  // With 48 worn slots, 47 is the last valid index and 48 the first one outside, which must be
  // ignored.
  me().arrItemBody.assign(48, nullptr);
  me().arrItemBox.assign(10, nullptr);
  me().arrItemBody[47] = std::make_shared<Item>();
  for (int i : {3, 4}) {
    me().arrItemBox[i] = std::make_shared<Item>();
    me().arrItemBox[i]->template_ = ItemTemplates::get(3);
  }
  dispatch(-30, small(-80, 47));
  // Emptying slot 3 leaves a single item in slot 4, which the sort then has to bring to slot 0.
  dispatch(-30, small(-75, 3));
  dispatch(-30, small(-75, -1));  // outside: nothing
  dispatch(-30, small(-80, 48));
  EXPECT_FALSE(me().arrItemBody[47]);
  EXPECT_FALSE(me().arrItemBox[3]);
  dispatch(-30, small(-106, 0));  // the box sorted: its items at the front
  EXPECT_TRUE(me().arrItemBox[0]);
  EXPECT_FALSE(me().arrItemBox[4]);

  me().xu = 100;
  me().xuInBox = 50;
  struct Move {
    int sub, amount;
    int64_t xu, box;
  };
  // -105 moves coins into the box and -104 takes them out, each row going on from the one before:
  // 100 - 30 = 70 and 50 + 30 = 80, then 70 + 80 = 150 and 0. Negative amounts move the other way
  // without a limit. The last row passes the 32-bit range, so both sums must be done in 64 bits.
  for (Move c : {Move{-105, 30, 70, 80}, Move{-104, 80, 150, 0}, Move{-105, -20, 170, -20},
                 Move{-104, INT32_MIN, 170LL + INT32_MIN, -20LL - INT32_MIN}}) {
    dispatch(-30, small(c.sub, c.amount, true));
    EXPECT_EQ(me().xu, c.xu);
    EXPECT_EQ(me().xuInBox, c.box);
  }
}

}  // namespace
}  // namespace qel::test
