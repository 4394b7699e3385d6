// The item blob reader: option templates, item templates into the slot's template table, the
// printed table size, and where a blob that ends early leaves them.
#include <gtest/gtest.h>

#include "handlers/GameDataTestSupport.h"
#include "platform/Log.h"

namespace qel {
namespace {

using peer::Buf;
using peer::ItemBlob;
using peer::PeerItemTemplate;

class ItemBlobTest : public test::GameDataTest {
 protected:
  static bool read(const Buf& blob) {
    ByteReader r(test::toBytes(blob));
    return Controller::readItemBlob(r);
  }
  static ItemBlob small() {
    ItemBlob b;
    b.version = 7;
    b.options = {{"Tấn công +#", 0}, {"Kháng lửa +#%", 3}};
    b.items = {{0, 2, "Nón vải", "Nón của tân thủ.", 1, 100, 11, 0},
               {1, 0, "Kiếm gỗ", "", 10, -5, -1, 2},
               {16, 1, "Bình HP", "Hồi 𝄞 máu", 127, 32767, 0, 1}};
    return b;
  }
  static int tableSize() { return ItemTemplates::st().itemTemplates.size(); }
};

TEST_F(ItemBlobTest, EveryFieldReachesItsTableAndTheSizeIsPrinted) {
  for (const ItemBlob& b : {small(), peer::standInData(40).item}) {
    LogCapture log;
    EXPECT_TRUE(read(b.build()));
    test::expectItemTables(b);
    EXPECT_EQ(log.out(), std::to_string(tableSize()) + "\n");
    EXPECT_EQ(log.err(), "");
  }
  read(small().build());
  EXPECT_TRUE(ItemTemplates::get(1)->isUpToUp);  // the boolean byte 0x02
}

TEST_F(ItemBlobTest, CountsThatReadNoTemplates) {
  read(small().build());
  struct Case {
    const char* what;
    std::optional<int> count;
  } cases[] = {{"zero", 0}, {"-1 (FF FF)", -1}, {"-32768", -32768}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ItemBlob b;
    b.version = 1;
    b.items = small().items;  // not read
    b.itemCount = k.count;
    LogCapture log;
    EXPECT_TRUE(read(b.build()));
    EXPECT_TRUE(GameScr::st().iOptionTemplates.empty());
    EXPECT_EQ(log.out(), "3\n");  // the table as it was
  }
}

TEST_F(ItemBlobTest, TheOptionCountIsUnsigned) {
  ItemBlob b;
  for (int i = 0; i < 200; ++i) b.options.push_back({"o" + std::to_string(i), -i});
  EXPECT_TRUE(read(b.build()));
  test::expectItemTables(b);
}

TEST_F(ItemBlobTest, AShorterSecondBlobKeepsTheTemplatesOnlyTheFirstHeld) {
  read(small().build());
  ItemBlob second;
  second.items = {{5, 2, "Nón mới", "", 2, 7, 7, 0}};
  LogCapture log;
  EXPECT_TRUE(read(second.build()));
  EXPECT_EQ(log.out(), "3\n");
  EXPECT_EQ(ItemTemplates::get(0)->name, "Nón mới");
  EXPECT_EQ(ItemTemplates::get(2)->name, "Bình HP");
  EXPECT_TRUE(GameScr::st().iOptionTemplates.empty());
}

TEST_F(ItemBlobTest, ABlobCutInsideATemplateLeavesThatTemplateOut) {
  Buf b = small().build();
  b.resize(b.size() - 1);  // the last template's boolean byte
  LogCapture log;
  EXPECT_FALSE(read(b));
  EXPECT_TRUE(log.errHas("end of data"));
  EXPECT_TRUE(log.errHas("Controller.readItemBlob"));
  EXPECT_EQ(log.out(), "");
  EXPECT_EQ(tableSize(), 2);
  EXPECT_EQ(ItemTemplates::get(2), nullptr);

  // Cut inside the option templates: the option table is in place with its later slots empty.
  ItemBlob c = small();
  c.items.clear();
  Buf cut = c.build();
  cut.resize(cut.size() - 2 - 1 - 3);  // the item count, the second option's type and name bytes
  EXPECT_FALSE(read(cut));
  const auto& options = GameScr::st().iOptionTemplates;
  ASSERT_EQ(options.size(), 2u);
  EXPECT_EQ(options[0]->name, "Tấn công +#");
  ASSERT_TRUE(options[1]);
  EXPECT_EQ(options[1]->name, "");
}

}  // namespace
}  // namespace qel
