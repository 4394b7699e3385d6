/*
 * Checks the integer trigonometry, distance, time text, ranged random draws and string splitting
 * of Res, then the calendar split and the seeded generator on their own. The ResTest cases run
 * with a slot bound and locked, because the cosine and tangent tables live in per-slot state that
 * Res::init() fills. Cases that read the time first install a manual clock, so their expected
 * texts and dates are exact. The ZonedTime and Random cases bind no slot.
 */
#include "platform/Res.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Random.h"
#include "platform/Slot.h"

namespace qel {
namespace {

// Member order matters: the slot is made before the scope that binds it and outlives it, and both
// exist before SetUp() builds the tables in the bound slot.
class ResTest : public ::testing::Test {
 protected:
  void SetUp() override { Res::init(); }
  Slot slot{0};
  SlotScope scope{slot};
};

// Entries are scaled by 1024 and rounded: sin 1° gives 17.87, stored as 18, and sin 4° gives
// 71.43, stored as 71. TAN[80] is 5798 although 1024 * tan 80° is about 5807, so a more exact
// computation would fail here. TAN[90] has no finite value and holds the largest int.
TEST_F(ResTest, Tables) {
  EXPECT_EQ(Res::SIN[1], 18);
  EXPECT_EQ(Res::SIN[4], 71);
  EXPECT_EQ(Res::SIN[30], 512);
  EXPECT_EQ(Res::SIN[88], 1023);
  EXPECT_EQ(Res::SIN[89], 1024);
  const auto& s = Res::st();
  for (int i = 0; i <= 90; ++i) EXPECT_EQ(s.COS[i], Res::SIN[90 - i]);
  std::pair<int, int> tan[] = {{0, 0},     {1, 18},    {10, 180},  {30, 591},
                               {45, 1024}, {60, 1774}, {80, 5798}, {90, 2147483647}};
  for (auto [i, v] : tan) EXPECT_EQ(s.TAN[i], v) << i;
}

TEST_F(ResTest, SineAndCosine) {
  // One turn is added or taken off before the lookup: 719 becomes 359, whose sine is -SIN[1] =
  // -18, and -90 becomes 270.
  std::pair<int, int> sine[] = {{0, 0},       {30, 512},   {90, 1024}, {150, 512}, {210, -512},
                                {-90, -1024}, {450, 1024}, {360, 0},   {-360, 0},  {719, -18}};
  for (auto [a, v] : sine) EXPECT_EQ(Res::sine(a), v) << a;
  std::pair<int, int> cosine[] = {{0, 1024},   {180, -1024}, {60, 512},   {120, -512},
                                  {240, -512}, {300, 512},   {360, 1024}, {-60, 512}};
  for (auto [a, v] : cosine) EXPECT_EQ(Res::cosine(a), v) << a;
  // The product is rounded down, not toward zero: 512 * 101 / 1024 is 50.5 and gives 50, while
  // -50.5 gives -51.
  EXPECT_EQ(Res::scaledCosine(60, 101), 50);
  EXPECT_EQ(Res::scaledCosine(120, 101), -51);
  EXPECT_EQ(Res::scaledCosine(1020, 101), 50);  // normalised twice
  EXPECT_EQ(Res::scaledCosine(-660, 101), 50);
  EXPECT_EQ(Res::sine(720), 0);  // 360 behaves like 0
  for (int bad : {721, -361}) {
    EXPECT_THROW(Res::sine(bad), GameError) << bad;
    EXPECT_THROW(Res::cosine(bad), GameError) << bad;
  }
  EXPECT_EQ(Res::scaledCosine(1080, 101), 101);
  // Two turns are the limit: 1081 - 720 = 361 and -721 + 720 = -1 both stay outside 0 to 360.
  EXPECT_THROW(Res::scaledCosine(1081, 1), GameError);
  EXPECT_THROW(Res::scaledCosine(-721, 1), GameError);
}

// The result can be 360 as well as 0: (2000, -1) slopes by far less than a degree and is taken
// from a full turn. The zero vector gives 270, the same as (0, -1).
TEST_F(ResTest, VectorAngles) {
  struct Case {
    int dx, dy, angle;
  } cases[] = {{1, 0, 0},   {0, 1, 90},   {-1, 0, 180},   {0, -1, 270},
               {1, 1, 45},  {1, -1, 315}, {100, -1, 359}, {2000, -1, 360},
               {0, 0, 270}, {-1, 1, 135}, {-1, -1, 225},  {3, 5, 59}};
  for (const auto& c : cases) EXPECT_EQ(Res::angleOf(c.dx, c.dy), c.angle) << c.dx << "," << c.dy;
}

TEST_F(ResTest, TablesMustBeBuiltFirst) {
  Slot fresh(1);
  // The fixture's scope still holds its own slot, and binding a second slot while one is held
  // throws, so the lock is given up first.
  SlotUnlock unlock;
  SlotScope s(fresh);
  EXPECT_EQ(Res::sine(30), 512);  // the sine table is fixed
  EXPECT_THROW(Res::cosine(30), GameError);
  EXPECT_THROW(Res::angleOf(1, 1), GameError);
}

// The result may fall one short of the true root: a step of 1 measures 0 and 32767 measures 32766.
// A distance of 0 therefore does not prove that the points are equal.
TEST_F(ResTest, Distances) {
  struct Case {
    int x1, y1, x2, y2, d;
  } cases[] = {{0, 0, 3, 4, 5},       {0, 0, 1, 0, 0},    {0, 0, 1, 1, 1},        {0, 0, 0, 0, 0},
               {300, 400, 0, 0, 500}, {-5, -5, 5, 5, 14}, {0, 0, 32767, 0, 32766}};
  for (const auto& c : cases) EXPECT_EQ(Res::distance(c.x1, c.y1, c.x2, c.y2), c.d);
  // Within one of the integer square root.
  for (int x = 0; x < 300; x += 7)
    for (int y = 0; y < 300; y += 11) {
      int d = Res::distance(0, 0, x, y);
      int root = 0;
      while ((root + 1) * (root + 1) <= x * x + y * y) ++root;
      EXPECT_LE(std::abs(d - root), 1) << x << "," << y;
    }
}

TEST_F(ResTest, RemainingTime) {
  // With a running clock, a millisecond passing before the call would turn "05s" into "04s".
  ManualClockScope clock(1'700'000'000'000);
  int64_t now = Clock::now();
  // The two largest units are shown: 90061 s is 1 d 1 h 1 min 1 s and prints "1d01h". A zero
  // second unit is dropped after days and hours but kept after minutes, as in "1m00s".
  struct Case {
    int64_t seconds;
    const char* text;
  } cases[] = {{90061, "1d01h"}, {86400, "1d"}, {129600, "1d12h"}, {3660, "1h01m"}, {3600, "1h"},
               {7800, "2h10m"},  {60, "1m00s"}, {125, "2m05s"},    {754, "12m34s"}, {5, "05s"},
               {45, "45s"},      {0, ""},       {-10, ""}};
  for (const auto& c : cases)
    EXPECT_EQ(Res::formatTimeLeft(now, static_cast<int32_t>(c.seconds * 1000)), c.text)
        << c.seconds;
  EXPECT_EQ(Res::formatTimeLeft(now - 1000, 2999), "01s");  // 1999 ms left truncate to 1 s
  EXPECT_EQ(Res::formatTimeLeft(now, 999), "");
}

TEST_F(ResTest, NextIntStaysInTheSpan) {
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Res::nextInt(5, 5), 5);
  std::set<int> seen;
  for (int i = 0; i < 500; ++i) {
    // The bounds may come in either order, and both ends can be drawn.
    int v = Res::nextInt(9, 3);
    EXPECT_GE(v, 3);
    EXPECT_LE(v, 9);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 7u);
  // This span holds 2,147,483,647 values, the largest count an int32 bound can carry; the two
  // spans below hold more and are refused.
  EXPECT_NO_THROW(Res::nextInt(-1073741824, 1073741822));
  EXPECT_THROW(Res::nextInt(INT32_MIN, INT32_MAX), GameError);
  EXPECT_THROW(Res::nextInt(-1, INT32_MAX), GameError);
}

TEST_F(ResTest, Split) {
  using V = std::vector<std::string>;
  struct Case {
    const char* text;
    const char* sep;
    V pieces;
  } cases[] = {{"a,b", ",", {"a", "b"}},
               {"a", ",", {"a"}},
               {",", ",", {"", ""}},
               {"a,,b", ",", {"a", "", "b"}},
               {"a,b,", ",", {"a", "b", ""}},
               {"", ",", {""}},
               {"s1:h:1:0:0;;s2:h:2", ";;", {"s1:h:1:0:0", "s2:h:2"}},
               {"Máy chủ,Việt", ",", {"Máy chủ", "Việt"}}};
  for (const auto& c : cases) EXPECT_EQ(Res::split(c.text, c.sep, 0), c.pieces) << c.text;
  // The last argument puts that many empty pieces ahead of the real ones.
  EXPECT_EQ(Res::split("a,b", ",", 2), (V{"", "", "a", "b"}));
  // A long downloaded list splits without recursion.
  std::string big;
  for (int i = 0; i < 200000; ++i) big += "x,";
  EXPECT_EQ(Res::split(big, ",", 0).size(), 200001u);
}

TEST_F(ResTest, CalendarInUtc7) {
  ManualClockScope clock(1'700'000'000'000);  // 2023-11-14 22:13:20 UTC
  ZonedTime t = Res::nowUtc7();
  EXPECT_EQ(t.year, 2023);
  EXPECT_EQ(t.month, 11);
  EXPECT_EQ(t.day, 15);
  EXPECT_EQ(t.hour, 5);
  EXPECT_EQ(t.minute, 13);
  EXPECT_EQ(t.second, 20);
}

TEST(ZonedTime, Dates) {
  struct Case {
    int64_t ms;
    int offset, year, month, day, hour;
  } cases[] = {
      {0, 0, 1970, 1, 1, 0},
      {-1, 0, 1969, 12, 31, 23},
      {951782400000, 0, 2000, 2, 29, 0},         // leap day
      {1704041999999, kUtc7, 2023, 12, 31, 23},  // last ms of the year at +7
      {1704042000000, kUtc7, 2024, 1, 1, 0},
      {4107542400000, 0, 2100, 3, 1, 0},  // 2100 is not a leap year
  };
  // The row at -1 ms needs division that rounds down; truncation toward zero would give 1 January
  // 1970.
  for (const auto& c : cases) {
    ZonedTime t = zonedTime(c.ms, c.offset);
    EXPECT_EQ(t.year, c.year) << c.ms;
    EXPECT_EQ(t.month, c.month) << c.ms;
    EXPECT_EQ(t.day, c.day) << c.ms;
    EXPECT_EQ(t.hour, c.hour) << c.ms;
  }
  // A time before 1970 rounds down to its second.
  EXPECT_EQ(zonedTime(-1, 0).second, 59);
}

TEST(Random, Drand48Sequence) {
  Random r(42);
  EXPECT_EQ(r.nextInt(), -1170105035);
  Random a(7), b(7);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.nextInt(1000), b.nextInt(1000));
  EXPECT_THROW(a.nextInt(0), GameError);
  EXPECT_THROW(a.nextInt(-3), GameError);
  // Powers of two take the high bits.
  Random p(42), q(42);
  // Both generators start from one seed, so q.next(31) yields the very bits p used for its bounded
  // draw.
  EXPECT_EQ(p.nextInt(16), static_cast<int>((16LL * q.next(31)) >> 31));
  // Generators made at once differ.
  Random s1, s2;
  bool differ = false;
  for (int i = 0; i < 4; ++i) differ |= s1.nextInt() != s2.nextInt();
  EXPECT_TRUE(differ);
}

// The first 31-bit value is 1562431130: times 16 / 2^31 it gives 11, its remainder by 1000 is 130,
// and for the third bound it is too large and skipped. The second value, 117392763, is thus that
// row's first result and leaves 763 in the row for 1000.
TEST(Random, BoundedDrawsGiveTheGeneratorsKnownAnswers) {
  // Worked out by hand from the generator's formula with seed 42. A bound of 1,500,000,000 leaves
  // an incomplete last block of 647,483,648 values below 2^31: draws 1, 5 and 6 are redrawn there.
  struct Case {
    int32_t bound;
    std::vector<int32_t> draws;
  } cases[] = {
      {16, {11, 0, 10, 0, 4, 15}},
      {1000, {130, 763, 248, 884, 970, 525}},
      {1'500'000'000, {117392763, 1467211248, 102948884, 662969970, 595021505, 1429255519}},
  };
  for (const Case& c : cases) {
    Random r(42);
    std::vector<int32_t> got;
    for (size_t i = 0; i < c.draws.size(); ++i) got.push_back(r.nextInt(c.bound));
    EXPECT_EQ(got, c.draws) << c.bound;
  }
}

TEST(Random, ConcurrentDrawsNeverRepeatAState) {
  Random shared(1), reference(1);
  std::vector<int> a, b;
  std::thread t1([&] {
    for (int i = 0; i < 5000; ++i) a.push_back(shared.nextInt());
  });
  std::thread t2([&] {
    for (int i = 0; i < 5000; ++i) b.push_back(shared.nextInt());
  });
  t1.join();
  t2.join();
  // The threads interleave in an unknown order, so the draws are compared as multisets; two
  // threads using the same state would show as a duplicate.
  std::multiset<int> got(a.begin(), a.end());
  got.insert(b.begin(), b.end());
  std::multiset<int> expected;
  for (int i = 0; i < 10000; ++i) expected.insert(reference.nextInt());
  EXPECT_EQ(got, expected);  // every state drawn once, none lost
}

}  // namespace
}  // namespace qel
