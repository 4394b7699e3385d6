// The tile map's map files, grid, tile-set choice, level chains and map-changed monitor.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "host/HostTestSupport.h"
#include "platform/ByteStream.h"
#include "platform/Log.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

// Runs each map test in the slot with this thread as its window thread and a hand-driven clock, so
// timeouts pass only when a test advances it.
class TileMapTest : public SlotTest {
 protected:
  void SetUp() override {
    SlotTest::SetUp();
    Slot::setWindowThread();  // the picture step of a flag build runs at once
  }
  static TileMapState& map() { return TileMap::st(); }
  static void store(int id, Bytes file) {
    ByteReader in(std::move(file));
    TileMap::fieldAA(id, in);
  }
  ManualClockScope clock;
};

TEST(LevelChains, NextAndPreviousLevels) {
  // These ids sit just outside the chains (90 and 98 around 91 to 97), plus -1 and 400 far away.
  for (int id : {90, 98, 104, 110, 113, 124, 129, 156, -1, 160, 400})
    EXPECT_FALSE(TileMap::isHang(id)) << id;
  for (int id : {91, 97, 105, 109, 114, 116, 125, 128, 157, 159})
    EXPECT_TRUE(TileMap::isHang(id)) << id;
  struct Row {
    int id, next, previous;
  };
  // -1 means no such neighbour: 93 has no next level although 94 lies in the same chain's range.
  for (const Row& r : {Row{91, 92, -1}, Row{93, -1, 92}, Row{96, 97, 95}, Row{97, -1, 96},
                       Row{105, 106, -1}, Row{109, -1, 108}, Row{116, -1, 115}, Row{128, -1, 127},
                       Row{157, 158, -1}, Row{159, 157, 158}, Row{50, -1, -1}}) {
    EXPECT_EQ(TileMap::fieldAH(r.id), r.next) << r.id;
    EXPECT_EQ(TileMap::fieldAI(r.id), r.previous) << r.id;
  }
  // The last chain is a ring, 157 to 158 to 159 and back to 157, so code that follows next levels
  // until -1 would not stop here.
  EXPECT_EQ(TileMap::fieldAH(TileMap::fieldAH(TileMap::fieldAH(157))), 157);
}

TEST_F(TileMapTest, MapFilesAreStoredByIdAndTheTableGrows) {
  EXPECT_EQ(map().fieldCE.size(), 160u);
  // An id past the end grows the table beyond the id itself: storing 200 takes it from 160 entries
  // to 210.
  store(200, {3, 1, 7, 8, 9});
  EXPECT_EQ(map().fieldCE.size(), 210u);
  EXPECT_EQ(*map().fieldCE.at(200), (Bytes{3, 1, 7, 8, 9}));
  // A negative id is ignored without growing the table or throwing.
  store(-1, {1});
  EXPECT_EQ(map().fieldCE.size(), 210u);
}

TEST_F(TileMapTest, TheGridOfTheCurrentMap) {
  Bytes file{50, 15};
  // Values run up to 199, past the int8_t range, so the check on cell 199 proves that cells are
  // read as unsigned bytes.
  for (int i = 0; i < 750; ++i) file.push_back(static_cast<int8_t>(i % 200));
  store(7, file);
  map().mapID = 7;
  TileMap::gameAE();
  EXPECT_EQ(map().tmw, 50);
  EXPECT_EQ(map().tmh, 15);
  EXPECT_EQ(map().maps->size(), 750u);
  EXPECT_EQ(map().maps->at(199), 199);
  EXPECT_EQ(map().types->size(), 750u);
  TileMap::gameAA(1);
  // Pixel sizes are cells times 24: 50 x 24 = 1200 and 15 x 24 = 360.
  EXPECT_EQ(map().pxw, 1200);
  EXPECT_EQ(map().pxh, 360);
  EXPECT_TRUE(map().imgMiniMap);

  // Short of its grid: padded with empty cells, one line.
  store(7, {4, 4, 9});
  LogCapture log;
  TileMap::gameAE();
  EXPECT_EQ(map().maps->size(), 16u);
  EXPECT_EQ(map().maps->at(0), 9);
  EXPECT_EQ(map().maps->at(1), 0);
  EXPECT_TRUE(log.errHas("the rest are empty"));
  // Under its two size bytes, or none at all: missing.
  for (Bytes f : {Bytes{4}, Bytes{}}) {
    store(7, f);
    EXPECT_THROW(TileMap::gameAE(), GameError);
  }
  // 150 is inside the 160-entry table but has no file stored, so this takes the missing-file path,
  // not the range one.
  map().mapID = 150;
  EXPECT_THROW(TileMap::gameAE(), GameError);
}

TEST_F(TileMapTest, TileSetsZeroToFour) {
  for (int t : {-1, 5, 200}) {
    map().tileID = t;
    EXPECT_THROW(TileMap::gameAF(), GameError) << t;
  }
  for (int t : {0, 4}) {
    map().tileID = t;
    EXPECT_NO_THROW(TileMap::gameAF()) << t;
  }
}

TEST_F(TileMapTest, AMapChangeSignalledBeforeTheWaitIsNotLost) {
  // The generation is read before the signal, so the wait can tell that a change has already
  // happened and return true at once.
  uint64_t since = map().fieldCD.generation();
  TileMap::fieldAG();  // the map entry lands before the waiter waits
  EXPECT_TRUE(TileMap::fieldAF(since));
  EXPECT_FALSE(map().fieldBF);
  // With no signal the wait ends after 10,000 ms, the flag still set.
  std::atomic<int> result{-1};
  std::thread waiter;
  {
    // The waiter binds the same slot, so this thread gives it up until the waiter has been joined.
    SlotUnlock unlock;
    waiter = std::thread([&] {
      SlotBinding bind(slot);
      result = TileMap::fieldAF() ? 1 : 0;
    });
    // Advancing before the waiter is on the clock could start its 10,000 ms late, and the two
    // advances would then fall short.
    ASSERT_TRUE(eventually([&] { return clock->waiters() == 1; }));
    clock->advance(9'999);
    EXPECT_EQ(result, -1);
    clock->advance(1);
    ASSERT_TRUE(eventually([&] { return result.load() != -1; }));
    waiter.join();
  }
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(map().fieldBF);
}

}  // namespace
}  // namespace qel::test
