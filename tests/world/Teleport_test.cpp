// Teleports by chains of position reports: the steps and their stand points, the refusals,
// the ground search, the staircase of map exits, and the pacing of long chains: on the window
// thread by the slot's runner, elsewhere by the calling thread's own pauses.
#include <thread>

#include "world/MoveTestSupport.h"

namespace qel {
namespace {

using test::drawMap;
using Reports = std::vector<std::string>;

// 20 x 5 cells: water in row 1, a block in row 2 under columns 6 to 8, ground in rows 3 and 4.
const std::vector<std::string> kField = {
    "....................", "wwwwwwwwwwwwwwwwwwww", "......###...........",
    "####################", "####################",
};

// 255 cells wide: a chain of 120 steps fits.
std::vector<std::string> wide() {
  return {std::string(255, '.'), std::string(255, '.'), std::string(255, '.'),
          std::string(255, '#')};
}

// A teleport to (x, y): whether it moved and the reports it sent.
struct Case {
  const char* name;
  int x, y;
  bool moved;
  Reports sent;
};

class TeleportTest : public test::MoveTest {
 protected:
  void SetUp() override {
    MoveTest::SetUp();
    drawMap(kField);
  }
  // The reports queued while the lock is released, gathered until there are n of them.
  bool gather(Reports& got, size_t n) {
    return test::eventually(
        [&] {
          test::locked(slot, [&] {
            for (auto& r : reports()) got.push_back(r);
          });
          return got.size() >= n;
        },
        20'000);
  }
  static std::string at(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
};

TEST_F(TeleportTest, Chains) {
  const Case cases[] = {
      {"-1, -1 is where it stands", -1, -1, false, {}},
      {"the same point", 100, 72, false, {}},
      {"49 pixels: the target only", 149, 72, true, {"149,72"}},
      // Steps at 150 and 200 stand on top of the block; the target keeps the y asked for.
      {"120 to the right", 220, 72, true, {"150,48", "200,48", "220,72"}},
      {"-1 keeps the y", 300, -1, true, {"150,48", "200,48", "250,72", "300,72"}},
      // 12 pixels under water the steps go to the row above the target's cell, 0.
      {"under water", 260, 40, true, {"150,0", "200,0", "250,0", "260,40"}},
      {"past the right edge", 480, 72, false, {}},
      {"above the map", 200, -5, false, {}},
      {"below the map", 200, 120, false, {}},
      {"a typed two billion", 2'000'000'000, 72, false, {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Char& c = own(100, 72, 1);
    Service::gI().charMove(100, 72);
    reports();
    const int64_t before = c.timeSendmove;
    clock->advance(10);
    EXPECT_EQ(Char::teleportTo(k.x, k.y), k.moved);
    EXPECT_EQ(reports(), k.sent);
    if (k.moved) {
      const int x = k.x == -1 ? 100 : k.x, y = k.y == -1 ? 72 : k.y;
      EXPECT_EQ(c.cx, x);
      EXPECT_EQ(c.cy, y);
      EXPECT_EQ(c.cxSend, x);
      EXPECT_EQ(c.cySend, y);
      EXPECT_EQ(c.timeSendmove, Clock::now());
    } else {
      EXPECT_EQ(c.cx, 100);
      EXPECT_EQ(c.timeSendmove, before);
    }
  }
}

TEST_F(TeleportTest, LeftwardSteps) {
  own(300, 72, 1);
  EXPECT_TRUE(Char::teleportTo(180, 72));
  EXPECT_EQ(reports(), (Reports{"250,72", "200,48", "180,72"}));
}

TEST_F(TeleportTest, OntoGround) {
  drawMap({
      "....................",
      "....................",
      "#..#...............#",
      "....................",
  });
  const Case cases[] = {
      {"a ground cell: its top", 80, 60, true, {"80,48"}},
      // Column 0 lies within 25 pixels of the left edge: 78 on column 3 is the first.
      {"the left border is skipped", 30, 20, true, {"78,48"}},
      // Column 19 lies within 24 pixels of the right edge.
      {"nothing near the right border", 450, 20, false, {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Char& c = own(100, 20, 4);
    Service::gI().charMove(100, 20);
    reports();
    EXPECT_EQ(Char::teleportToGround(k.x, k.y), k.moved);
    EXPECT_EQ(reports(), k.sent);
    if (k.moved) {
      EXPECT_EQ(c.cy, 48);
    }
  }
}

TEST_F(TeleportTest, ExitStaircase) {
  struct Case {
    const char* name;
    int x, y;
    Reports sent;
  } cases[] = {
      {"20 below",
       220,
       92,
       {"100,32", "150,32", "200,32", "220,32", "220,42", "220,52", "220,62", "220,92"}},
      // The steps go from 60 above toward the target, as for a target below.
      {"20 above",
       220,
       52,
       {"100,-8", "150,-8", "200,-8", "220,-8", "220,2", "220,12", "220,22", "220,52"}},
      {"40 above", 100, 32, {"100,62", "100,52", "100,42", "100,32"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Char& c = own(100, 72, 1);
    Service::gI().charMove(100, 72);
    reports();
    Char::teleportByStaircase(k.x, k.y);
    EXPECT_EQ(reports(), k.sent);
    EXPECT_EQ(c.cx, k.x);
    EXPECT_EQ(c.cySend, k.y);
  }
}

TEST_F(TeleportTest, TheWindowThreadHandsLongChainsToTheRunner) {
  test::WindowThreadScope window;
  drawMap(wide());
  Char& c = own(12, 72, 1);
  // Another slot updates meanwhile.
  Slot other(1);
  int otherFrames = 0;
  auto updateOther = [&] {
    test::SlotLock lock(other);
    drawMap(wide());
    Char& o = own(100, 72, 2);
    o.cvx = 3;
    frames(o);
    ++otherFrames;
  };

  EXPECT_TRUE(Char::teleportTo(6013, 72));  // 120 steps
  Reports got = reports();
  ASSERT_EQ(got.size(), 50u);
  EXPECT_EQ(got.back(), "2512,72");
  EXPECT_EQ(c.cx, 12);  // placed once the runner is through

  SlotUnlock unlock;
  for (int k = 51; k <= 120; ++k) {
    ASSERT_TRUE(gather(got, static_cast<size_t>(k))) << "step " << k;
    ASSERT_EQ(got.back(), at(12 + 50 * k, 72));
    ASSERT_TRUE(clock->awaitWaiters(1, 20'000));
    if (k == 51) {
      // 199 ms on, the next step waits; the own update holds its reports meanwhile.
      clock->advance(199);
      test::locked(slot, [&] {
        Char::st().isSendMove = true;
        frames(c);
        EXPECT_TRUE(reports().empty());
        EXPECT_TRUE(Char::st().isSendMove);
      });
      ASSERT_TRUE(clock->awaitWaiters(1, 20'000));
      clock->advance(1);
    } else {
      clock->advance(200);
    }
    updateOther();
  }
  ASSERT_TRUE(gather(got, 121));
  EXPECT_EQ(got.back(), "6013,72");
  ASSERT_TRUE(
      test::eventually([&] { return test::locked(slot, [&] { return c.cx == 6013; }); }, 20'000));
  test::locked(slot, [&] {
    EXPECT_EQ(c.cxSend, 6013);
    EXPECT_EQ(c.cySend, 72);
  });
  EXPECT_EQ(otherFrames, 70);
}

TEST_F(TeleportTest, ANewTeleportStopsTheRunningOne) {
  test::WindowThreadScope window;
  drawMap(wide());
  Char& c = own(12, 72, 1);
  EXPECT_TRUE(Char::teleportTo(6013, 72));
  Reports got = reports();
  {
    SlotUnlock unlock;
    ASSERT_TRUE(gather(got, 51));
    ASSERT_TRUE(clock->awaitWaiters(1, 20'000));
  }
  // From where the last report put it: 2562, 47 steps to the left.
  EXPECT_TRUE(Char::teleportTo(200, 72));
  EXPECT_EQ(c.cx, 200);
  got = reports();
  ASSERT_EQ(got.size(), 48u);
  EXPECT_EQ(got.front(), "2512,72");
  EXPECT_EQ(got.back(), "200,72");
  {
    SlotUnlock unlock;
    ASSERT_TRUE(test::eventually([&] { return clock->waiters() == 0; }, 20'000));
    clock->advance(1000);
  }
  EXPECT_TRUE(reports().empty());
  EXPECT_EQ(c.cx, 200);
}

TEST_F(TeleportTest, OtherThreadsPauseWithTheLockReleased) {
  drawMap(wide());
  own(12, 72, 1);
  bool moved = false;
  std::thread auto_([&] {
    SlotBinding bind(slot);
    test::SlotLock lock(slot);
    moved = Char::teleportTo(12 + 50 * 52 + 1, 72);  // 52 steps
  });
  Reports got;
  {
    SlotUnlock unlock;
    ASSERT_TRUE(gather(got, 51));
    for (int k = 52; k <= 53; ++k) {
      ASSERT_TRUE(clock->awaitWaiters(1, 20'000));
      EXPECT_EQ(got.size(), static_cast<size_t>(k - 1));
      clock->advance(200);
      ASSERT_TRUE(gather(got, static_cast<size_t>(k)));
    }
    test::finishesWithin(20'000, "the teleporting thread", [&] { auto_.join(); });
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(got[50], at(12 + 50 * 51, 72));
  EXPECT_EQ(got.back(), at(12 + 50 * 52 + 1, 72));
}

}  // namespace
}  // namespace qel
