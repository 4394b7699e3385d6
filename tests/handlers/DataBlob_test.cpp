// The data blob reader: its five ranges stored as records, the quest, experience and upgrade
// tables, the effect templates, and where a blob that ends early or holds a bad count leaves
// them.
#include <gtest/gtest.h>

#include "handlers/GameDataTestSupport.h"
#include "platform/Log.h"

namespace qel {
namespace {

using peer::Buf;
using peer::DataBlob;

// Builds blobs with peer::DataBlob, runs Controller::readDataBlob over them and checks the records
// and the tables kept in GameScr and Effect. Reading runs from front to back through version, five
// ranges, quests, experience, upgrade tables and effect templates, and stores each part as it gets
// there. A failure therefore leaves new values before the break and old ones behind it, which
// seedOldTables and expectOldTables make visible. Running out of data returns false and is logged,
// while a negative count throws GameError to the caller.
class DataBlobTest : public test::GameDataTest {
 protected:
  static bool read(const Buf& blob) {
    ByteReader r(test::toBytes(blob));
    return Controller::readDataBlob(r);
  }
  // A blob of five small ranges and one entry in every table.
  static DataBlob small() {
    DataBlob d;
    // Range i gets i + 1 bytes of the value 0xA0 + i, so a range stored under the wrong record
    // name differs in length and content.
    d.version = 2;
    for (size_t i = 0; i < d.ranges.size(); ++i)
      d.ranges[i].bytes = Buf(i + 1, static_cast<uint8_t>(0xA0 + i));
    d.quests = {{{{1, 20}, {2, 21}}, {}}, {{}, {}}};
    // The second value needs more than 32 bits, so a narrower read would show.
    d.exps = {100, int64_t{1} << 40};
    for (size_t t = 0; t < d.tables.size(); ++t) d.tables[t].values = {static_cast<int>(t), -1};
    d.effects = {{3, 11, "abc", 640}, {4, 1, "", -2}};
    return d;
  }
  // Tables that a parse must keep when it does not reach them.
  static void seedOldTables() {
    // None of these marks equals what small() would put in the same table, so a replaced table
    // cannot pass for a kept one.
    auto& s = GameScr::st();
    s.tasks = {{9}};
    s.mapTasks = {{8}};
    s.exps = {7};
    s.crystals = {6};
    s.maxPercents = {5};
    Effect::st().effTemplates = {std::make_shared<EffectTemplate>()};
  }
  static void expectOldTables() {
    const auto& s = GameScr::st();
    EXPECT_EQ(s.tasks, std::vector<Bytes>{{9}});
    EXPECT_EQ(s.mapTasks, std::vector<Bytes>{{8}});
    EXPECT_EQ(s.exps, std::vector<int64_t>{7});
    EXPECT_EQ(s.crystals, std::vector<int>{6});
    EXPECT_EQ(s.maxPercents, std::vector<int>{5});
    EXPECT_EQ(Effect::st().effTemplates.size(), 1u);
  }
  // The bytes of the version and the five ranges.
  static size_t headLength(const DataBlob& d) {
    // One version byte, then a four-byte length before each range. For small() that is 1 + 5 * 4 +
    // 15 = 36.
    size_t n = 1;
    for (const auto& r : d.ranges) n += 4 + r.bytes.size();
    return n;
  }
};

TEST_F(DataBlobTest, EveryFieldReachesItsTableAndTheRangesTheirRecords) {
  for (const DataBlob& d : {small(), peer::standInData().data}) {
    LogCapture log;
    EXPECT_TRUE(read(d.build()));
    test::expectDataTables(d);
    EXPECT_EQ(log.err(), "");
  }
  // Empty lists give empty tables; bytes after the last field are not read.
  DataBlob empty;
  empty.trailing = {1, 2, 3};
  // The reader is held here instead of using read(), so that the three trailing bytes can be
  // counted afterwards.
  ByteReader r(test::toBytes(empty.build()));
  EXPECT_TRUE(Controller::readDataBlob(r));
  test::expectDataTables(empty);
  EXPECT_EQ(r.available(), 3u);
}

TEST_F(DataBlobTest, AStepCountOfZeroGivesTwoEmptyStepArrays) {
  DataBlob d = small();
  // The first quest has no steps but keeps its place as an empty array, so the second quest stays
  // at index 1.
  d.quests = {{}, {{{5, 6}}, {}}};
  EXPECT_TRUE(read(d.build()));
  const auto& s = GameScr::st();
  EXPECT_EQ(s.tasks, (std::vector<Bytes>{{}, {5}}));
  EXPECT_EQ(s.mapTasks, (std::vector<Bytes>{{}, {6}}));
}

TEST_F(DataBlobTest, TheExperienceCountIsUnsignedTheOtherCountsSigned) {
  DataBlob d = small();
  // As a signed byte 200 would be -56 and fail, so this length proves the unsigned read.
  d.exps.assign(200, 3);
  EXPECT_TRUE(read(d.build()));
  EXPECT_EQ(GameScr::st().exps.size(), 200u);

  // A crystal count byte of 200 is -56: a format failure that passes to the caller, after the
  // tables before it were replaced.
  struct Case {
    const char* what;
    // Each function spoils one count and leaves the actual entries as they are.
    void (*bad)(DataBlob&);
  } cases[] = {
      {"quest count", [](DataBlob& b) { b.questCount = 200; }},
      {"step count", [](DataBlob& b) { b.quests[0].count = -1; }},
      {"crystal count", [](DataBlob& b) { b.tables[0].count = 200; }},
      {"maximum percent count", [](DataBlob& b) { b.tables[9].count = -3; }},
      {"effect template count", [](DataBlob& b) { b.effectCount = 128; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    DataBlob b = small();
    k.bad(b);
    EXPECT_THROW(read(b.build()), GameError);
  }
  DataBlob b = small();
  // The first upgrade table fails. The experience before it is already new, while the maximum
  // percents behind it still hold the old 5.
  b.tables[0].count = 200;
  seedOldTables();
  EXPECT_THROW(read(b.build()), GameError);
  EXPECT_EQ(GameScr::st().exps, small().exps);
  EXPECT_EQ(GameScr::st().maxPercents, std::vector<int>{5});
}

TEST_F(DataBlobTest, AnEffectTemplateNameIsSkippedAndItsIconReadAfterIt) {
  DataBlob d = small();
  // The icon follows the name directly, so 1234 comes out right only if the name's bytes were
  // passed over exactly.
  d.effects = {{7, 2, "abc", 1234}};
  EXPECT_TRUE(read(d.build()));
  const auto& t = Effect::st().effTemplates;
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0]->id, 7);
  EXPECT_EQ(t[0]->type, 2);
  EXPECT_EQ(t[0]->iconId, 1234);
}

TEST_F(DataBlobTest, ABlobEndingAfterItsRangesStoresThemAndKeepsTheLaterTables) {
  DataBlob d = small();
  d.version = 9;
  Buf b = d.build();
  // Cut exactly after the fifth range, so the next read, the quest count, finds no data.
  b.resize(headLength(d));
  seedOldTables();
  LogCapture log;
  EXPECT_FALSE(read(b));
  EXPECT_TRUE(log.errHas("end of data"));
  EXPECT_TRUE(log.errHas("Controller.readDataBlob"));
  EXPECT_EQ(GameScr::st().vcData, 9);
  for (size_t i = 0; i < d.ranges.size(); ++i)
    EXPECT_EQ(record(DataBlob::kRanges[i]), test::toBytes(d.ranges[i].bytes));
  expectOldTables();
}

TEST_F(DataBlobTest, ABlobCutInsideATableLeavesThatTablePartlyFilled) {
  DataBlob d = small();
  d.tables[1].values = {10, 20, 30};
  Buf b = d.build();
  // Up to the second value of the clothing table.
  size_t at = headLength(d) + 1 + (1 + 2 * 2) + (1 + 0) + 1 + 2 * 8 + (1 + 2 * 4) + 1 + 4 + 2;
  // For this blob the cut is at 36 + 7 + 17 + 9 + 7 = 76 bytes: head, quests, experience,
  // crystals, then the clothing count, its first value and half of the second. The table already
  // has its full length of 3 by then, which gives 10, 0, 0.
  b.resize(at);
  seedOldTables();
  EXPECT_FALSE(read(b));
  const auto& s = GameScr::st();
  EXPECT_EQ(s.crystals, (std::vector<int>{0, -1}));
  EXPECT_EQ(s.upClothe, (std::vector<int>{10, 0, 0}));
  EXPECT_EQ(s.maxPercents, std::vector<int>{5});
}

TEST_F(DataBlobTest, ARangeWithANegativeLengthYieldsNothingAndReadingGoesOn) {
  DataBlob d = small();
  // No bytes are written for this range, so the next length follows at once and the later ranges
  // still line up.
  d.ranges[1].length = -1;
  d.ranges[1].bytes = {};
  // An earlier record, to tell a range that was skipped from one stored as empty.
  RMS::saveRMS("xq_effect", Bytes{1, 2});
  LogCapture log;
  EXPECT_TRUE(read(d.build()));
  EXPECT_TRUE(log.errHas("negative range length -1"));
  EXPECT_EQ(record("xq_effect"), (Bytes{1, 2}));  // not written
  EXPECT_EQ(record("xq_image"), test::toBytes(d.ranges[2].bytes));
  EXPECT_EQ(GameScr::st().tasks.size(), 2u);
}

TEST_F(DataBlobTest, ARangeLongerThanWhatRemainsEndsTheBlobUnpadded) {
  DataBlob d = small();
  // The length claims far more than the blob holds. The range is not stored in part or filled up,
  // and the one after it is not reached either.
  d.ranges[3].length = 1'000'000;
  seedOldTables();
  LogCapture log;
  EXPECT_FALSE(read(d.build()));
  EXPECT_TRUE(log.errHas("range of 1000000 bytes beyond"));
  EXPECT_TRUE(hasRecord("xq_image"));
  EXPECT_FALSE(hasRecord("xq_part"));
  EXPECT_FALSE(hasRecord("xq_skill"));
  expectOldTables();
}

TEST_F(DataBlobTest, TheVersionIsStoredBeforeAnythingElseIsRead) {
  // The blob is the version byte alone: reading fails at the first range, yet the version is
  // already stored.
  EXPECT_FALSE(read({9}));
  EXPECT_EQ(GameScr::st().vcData, 9);
  DataBlob d = small();
  // The version is a signed byte, so 200 is kept as -56, even though the bad quest count then
  // throws.
  d.version = 200;
  d.questCount = -1;
  EXPECT_THROW(read(d.build()), GameError);
  EXPECT_EQ(GameScr::st().vcData, -56);
  // Without a single byte there is no version to store, and the previous one remains.
  EXPECT_FALSE(read({}));
  EXPECT_EQ(GameScr::st().vcData, -56);
}

}  // namespace
}  // namespace qel
