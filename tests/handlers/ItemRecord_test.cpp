// The shared item record: a fresh item, the template by a signed id, the window list entry.
#include "handlers/trade/ItemRecord.h"
#include "handlers/HandlerTestSupport.h"
#include "world/Item.h"
#include "world/ItemTemplates.h"

namespace qel::test {
namespace {

using peer::PeerWriter;

class ItemRecordTest : public HandlerTest {};

ByteReader readerOf(const Buf& b) {
  return ByteReader(Bytes(b.begin(), b.end()));
}

TEST_F(ItemRecordTest, AFreshItemHasOnlyItsKindAndPlace) {
  auto item = ItemRecord::fresh(4, 7);
  EXPECT_EQ(item->typeUI, 4);
  EXPECT_EQ(item->indexUI, 7);
  EXPECT_FALSE(item->template_);
  EXPECT_FALSE(item->options);
  EXPECT_EQ(item->quantity, 0);
  EXPECT_EQ(item->expires, 0);
  EXPECT_FALSE(item->isLock);
}

// An entry is three bytes: an unsigned position, then the template id as a signed 16-bit number,
// high byte first, so 0x01 0x54 is 256 + 84 = 340. The lock is not in the data but follows from
// the typeUI: set for 7 and 9, clear for 8 and 14.
TEST_F(ItemRecordTest, ListEntries) {
  struct Row {
    int typeUI;
    Buf bytes;
    int index;
    int templateId;  // -2: no template
    bool locked;
  };
  // Added to the table only after the loop, so the FF FF row first finds nothing and the same id
  // is found later.
  auto missing = std::make_shared<ItemTemplate>();
  missing->id = -1;
  const Row rows[] = {
      {14, {3, 0, 20}, 3, 20, false},
      {8, {0xFF, 0, 16}, 255, 16, false},  // position byte unsigned
      {7, {1, 0, 17}, 1, 17, true},
      {9, {2, 0x01, 0x54}, 2, 340, true},
      {14, {5, 0xFF, 0xFF}, 5, -2, false},  // id -1, not in the table
      {14, {5, 0x7F, 0x00}, 5, -2, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typeUI);
    ByteReader in = readerOf(r.bytes);
    std::shared_ptr<Item> slot;
    ItemRecord::readListEntry(in, slot, r.typeUI);
    ASSERT_TRUE(slot);
    EXPECT_EQ(in.available(), 0u);
    EXPECT_EQ(slot->typeUI, r.typeUI);
    EXPECT_EQ(slot->indexUI, r.index);
    EXPECT_EQ(slot->isLock, r.locked);
    if (r.templateId == -2) {
      EXPECT_FALSE(slot->template_);
    } else {
      EXPECT_EQ(slot->template_, ItemTemplates::get(static_cast<int16_t>(r.templateId)));
    }
  }
  // The table does hold -1 once it is given: the id is read signed.
  ItemTemplates::add(missing);
  ByteReader in = readerOf({0, 0xFF, 0xFF});
  std::shared_ptr<Item> slot;
  ItemRecord::readListEntry(in, slot, 2);
  EXPECT_EQ(slot->template_, missing);
}

// The item is put in its slot, with typeUI and lock set, before the first byte is read. The error
// still reaches the caller, which then has a partly filled entry: one byte gives the position,
// while half an id gives no template.
TEST_F(ItemRecordTest, AnEntryCutShortStaysInItsSlotWithWhatWasRead) {
  for (size_t n : {0u, 1u, 2u}) {
    SCOPED_TRACE(n);
    Buf b{9, 0, 16};
    b.resize(n);
    ByteReader in = readerOf(b);
    std::shared_ptr<Item> slot;
    EXPECT_THROW(ItemRecord::readListEntry(in, slot, 7), EndOfDataError);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->typeUI, 7);
    EXPECT_TRUE(slot->isLock);
    EXPECT_EQ(slot->indexUI, n >= 1 ? 9 : 0);
    EXPECT_FALSE(slot->template_);
  }
}

TEST_F(ItemRecordTest, UpgradeByteByTemplateType) {
  struct Row {
    int templateId;
    bool upgrade;
  };
  // The numbers are template ids from the seeded table, not kinds; the answer depends on the type
  // of the template behind each id.
  for (Row r : {Row{0, true}, Row{15, true}, Row{16, false}, Row{29, false}, Row{34, true},
                Row{340, false}}) {
    SCOPED_TRACE(r.templateId);
    Item item;
    item.template_ = ItemTemplates::get(static_cast<int16_t>(r.templateId));
    EXPECT_EQ(ItemRecord::hasUpgrade(item), r.upgrade);
  }
  // Without a template there is no answer, not even false. An entry whose id is unknown has none,
  // so callers must check for it first.
  EXPECT_THROW(ItemRecord::hasUpgrade(Item{}), GameError);
}

}  // namespace
}  // namespace qel::test
