// The head and body pictures of mounted characters (built-in rows, the server's values and the
// mode rules) and the part effect cache (look-ups, the flag, the purge and its ticks).
#include <gtest/gtest.h>

#include <tuple>

#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "world/CharPartsTestSupport.h"
#include "world/CharTestSupport.h"
#include "world/DataSkillEff.h"

namespace qel {
namespace {

using peer::PartInfoWriter;
using test::mountOn;
using test::partOf;
using test::readPartInfo;

// Mounted pictures are checked by putting a character on a mount in a given pose, asking for its
// head or body image and reading back the offsets that the call leaves in the character. Built-in
// rows come first, then values sent by the server, then broken preconditions. The part effect
// cache is tested on a clock moved by hand: look-ups stamp an entry, a purge drops stale ones, and
// the canvas tick decides when a purge runs.
enum class Pose { ride, jump, wheelie, jumpInWheelie };

void pose(Char& c, Pose p) {
  // Status 3 is the jump and 2 stands for the other poses. The wheelie flag is set apart from it,
  // so jumpInWheelie has both, and the jump is expected to win.
  c.statusMe = p == Pose::jump || p == Pose::jumpInWheelie ? 3 : 2;
  c.isBocdau = p == Pose::wheelie || p == Pose::jumpInWheelie;
}

// The picture and offsets of the head (head true) or the body of a character on that mount.
std::tuple<int, int, int> picture(Char& c, bool head, int partId, int mount, Pose p) {
  mountOn(c, mount);
  pose(c, p);
  if (head) {
    c.head = static_cast<int16_t>(partId);
    // The image call writes the offsets, so it must run before they are read. The same holds for
    // the body below.
    const int image = c.mountedHeadImage();
    return {image, c.headMountDx, c.headMountDy};
  }
  c.body = static_cast<int16_t>(partId);
  const int image = c.mountedBodyImage();
  return {image, c.bodyMountDx, c.bodyMountDy};
}

class MountedPictureTest : public test::CharModelTest {
 protected:
  // Ids 0 to 259 are inside the table but have no part, so pictures come from the built-in rows
  // unless a test adds a part or server values.
  void SetUp() override { screen().parts.assign(260, nullptr); }
  Char c;
};

struct BuiltInCase {
  const char* what;
  bool head;
  int partId, mount;
  Pose pose;
  int image, dx, dy;
};

TEST_F(MountedPictureTest, BuiltInRowsGiveThePictureAndTheOffsetsOfTheMode) {
  // The rows for head 2 in a wheelie show the shift between mounts: (0, -4) on 485 becomes (-5,
  // -6) on 524. One character runs through all rows, so offsets left over from the row before
  // would show up as well.
  const BuiltInCase cases[] = {
      {"new mount, riding", true, 50, 600, Pose::ride, 33, -1, -3},
      {"new mount, jumping", true, 50, 600, Pose::jump, 33, 2, -5},
      {"new mount, riding", false, 50, 600, Pose::ride, 9, 0, 0},
      {"new mount, jumping", false, 50, 600, Pose::jump, 13, 0, 0},
      {"524 adds -5, -2 to 485", true, 125, 524, Pose::jump, 1237, -8, -4},
      {"head 2 riding", true, 2, 485, Pose::ride, 33, -1, -2},
      {"head 2 jumping", true, 2, 485, Pose::jump, 33, -2, -2},
      {"head 2 in a wheelie takes the first row", true, 2, 485, Pose::wheelie, 33, 0, -4},
      {"head 2 in a wheelie on 524", true, 2, 524, Pose::wheelie, 33, -5, -6},
      {"head 2 in a wheelie on a wolf", true, 2, 443, Pose::wheelie, 33, 2, -5},
      {"a jump during a wheelie is a jump", true, 2, 485, Pose::jumpInWheelie, 33, -2, -2},
      {"head 163 riding", true, 163, 485, Pose::ride, 1604, -5, 1},
      {"head 213 jumping on a new mount", true, 213, 700, Pose::jump, 2525, 0, -3},
      {"head 11 in a wheelie on 524", true, 11, 524, Pose::wheelie, 147, -7, -4},
      {"head 214 riding a wolf", true, 214, 523, Pose::ride, 2526, -1, -1},
      {"an unlisted head", true, 3, 485, Pose::jump, 33, 0, -4},
      {"body 186 riding", false, 186, 485, Pose::ride, 2135, -2, -1},
      {"body 189 riding", false, 189, 485, Pose::ride, 2135, -2, -1},
      {"body 186 jumping", false, 186, 485, Pose::jump, 2117, -6, -2},
      {"body 189 jumping", false, 189, 485, Pose::jump, 2144, -6, -2},
      {"body 3 riding a wolf", false, 3, 443, Pose::ride, 41, 0, -3},
      {"body 154 jumping on 524", false, 154, 524, Pose::jump, 1487, -15, -3},
      {"body 141 in a wheelie on 485", false, 141, 485, Pose::wheelie, 1348, -1, -4},
      {"body 94 in a wheelie on a wolf", false, 94, 523, Pose::wheelie, 1142, 0, -4},
      {"body 206 riding 524", false, 206, 524, Pose::ride, 2456, -9, -1},
      {"body 29 jumping in a wheelie on 524", false, 29, 524, Pose::jumpInWheelie, 472, -11, -6},
      {"an unlisted body on a wolf", false, 2, 443, Pose::ride, 9, 2, -1},
      {"an unlisted body jumping on 485", false, 250, 485, Pose::jump, 13, 0, -4},
      {"body 206 on a new mount", false, 206, 701, Pose::ride, 2456, 0, 0},
  };
  for (const auto& k : cases)
    EXPECT_EQ(picture(c, k.head, k.partId, k.mount, k.pose), std::make_tuple(k.image, k.dx, k.dy))
        << k.what << " (" << (k.head ? "head " : "body ") << k.partId << " on " << k.mount << ")";
}

TEST_F(MountedPictureTest, BothWolvesGiveTheSameValuesEverywhere) {
  const int bodies[] = {1, 3, 5, 29, 94, 141, 154, 156, 186, 197, 206, 4, 250};
  const int heads[] = {2, 11, 25, 125, 139, 160, 210, 213, 214, 4, 250};
  // The jump inside a wheelie is left out, since it counts as a plain jump.
  for (Pose p : {Pose::ride, Pose::jump, Pose::wheelie}) {
    for (int id : bodies)
      EXPECT_EQ(picture(c, false, id, 443, p), picture(c, false, id, 523, p)) << "body " << id;
    for (int id : heads)
      EXPECT_EQ(picture(c, true, id, 443, p), picture(c, true, id, 523, p)) << "head " << id;
  }
}

TEST_F(MountedPictureTest, TheServersValuesComeFirstForTheirModeAndMount) {
  // Picture k of this part has the id 5000 + k, so 5002 in the results means picture 2 was taken.
  // The entry images 800 to 802 must not appear while the body has a part.
  screen().parts[206] = partOf(1, 5000);
  PartInfoWriter w;
  // The three entries fill the jump, ride and wheelie tables in that order. Riding therefore gives
  // 901 with (9, 10), and the wheelie 902 with (11, 12).
  w.u8(1).part(2, 900, {{485, 7, 8}}).part(2, 901, {{485, 9, 10}}).part(2, 902, {{485, 11, 12}});
  w.u8(0).u8(1);
  w.part(206, 800, {{700, 1, 1}}).part(206, 801, {{700, 5, -3}}).part(206, 802, {{700, 2, 2}});
  readPartInfo(w.s8(0).bytes());
  // Body 206 has a part: its picture at mountedPartFrame (2) with the server's offsets.
  EXPECT_EQ(picture(c, false, 206, 700, Pose::ride), std::make_tuple(5002, 5, -3));
  // With both the status and the flag set, the jump table's offsets (1, 1) are used, not the
  // wheelie's (2, 2).
  EXPECT_EQ(picture(c, false, 206, 700, Pose::jumpInWheelie), std::make_tuple(5002, 1, 1));
  EXPECT_EQ(picture(c, false, 206, 700, Pose::wheelie), std::make_tuple(5002, 2, 2));
  // No mount node for 701: the built-in row, its offsets reset from the server's.
  EXPECT_EQ(picture(c, false, 206, 701, Pose::ride), std::make_tuple(2456, 0, 0));
  // Head 2 has no part: the entry's own image.
  EXPECT_EQ(picture(c, true, 2, 485, Pose::ride), std::make_tuple(901, 9, 10));
  EXPECT_EQ(picture(c, true, 2, 485, Pose::wheelie), std::make_tuple(902, 11, 12));
  // Head 2 has a wheelie entry, but without mount 524 in it. The whole entry is passed over, its
  // image 902 included, and the built-in row applies.
  EXPECT_EQ(picture(c, true, 2, 524, Pose::wheelie), std::make_tuple(33, -5, -6));
}

TEST_F(MountedPictureTest, BrokenPreconditionsFailWithTheOffsetsReset) {
  screen().parts[206] = partOf(3, 5000);  // a weapon set: two pictures only
  readPartInfo(PartInfoWriter()
                   .u8(0)
                   .u8(0)
                   .u8(1)
                   .part(1, 1)
                   .part(206, 2, {{700, 5, 5}})
                   .part(1, 1)
                   .s8(0)
                   .bytes());
  // Starting from 9 makes the reset visible: neither this value nor the server's 5 may remain
  // after the failure.
  c.bodyMountDx = c.bodyMountDy = 9;
  mountOn(c, 700);
  c.body = 206;
  EXPECT_THROW(c.mountedBodyImage(), GameError);  // no picture at mountedPartFrame
  EXPECT_EQ(std::make_pair(c.bodyMountDx, c.bodyMountDy), std::make_pair(0, 0));
  // The table has 260 places, so 260 is the first index past its end.
  c.head = 260;
  EXPECT_THROW(c.mountedHeadImage(), GameError);  // outside the part table
  c.head = -1;
  EXPECT_THROW(c.mountedHeadImage(), GameError);
  // The head is valid again, which leaves the missing mount as the only reason to fail.
  c.head = 2;
  c.arrItemMounts[4].reset();
  EXPECT_THROW(c.mountedHeadImage(), GameError);  // no mount
}

TEST(PartImageSet, TheTypeFixesTheNumberOfImages) {
  // Types 0 to 3 have fixed sizes. The values 4 and -1 on either side give an empty set instead of
  // an error.
  const std::pair<int, size_t> cases[] = {{0, 8}, {1, 18}, {2, 10}, {3, 2}, {4, 0}, {-1, 0}};
  for (auto [type, images] : cases) {
    Part p(type);
    EXPECT_EQ(p.pi.size(), images) << type;
    // A new part has only empty places, and the pictures must be filled in afterwards, as partOf
    // does.
    for (const auto& image : p.pi) EXPECT_FALSE(image) << type;
  }
}

class PartEffectCacheTest : public test::CharModelTest {
 protected:
  // A reference to the slot's own cache, so the tests can inspect and clear what the character
  // code uses.
  static mHashtable<std::string, std::shared_ptr<DataSkillEff>>& cache() {
    return Char::st().partEffectCache;
  }
};

TEST_F(PartEffectCacheTest, LooksUpByTheIdsTextAndKeepsTheFirstFlag) {
  // The id -1 stands for no effect: the result is null and nothing is stored. Other negative ids,
  // such as -2 below, get an entry like any other.
  EXPECT_EQ(Char::getPartEffect(-1, false), nullptr);
  EXPECT_EQ(cache().size(), 0);
  auto minus2 = Char::getPartEffect(-2, false);
  ASSERT_TRUE(minus2);
  EXPECT_EQ(cache().get("-2"), minus2);
  EXPECT_EQ(minus2->effId, -2);
  auto mount = Char::getPartEffect(7, true);
  // The flag counts only when the entry is made. This look-up passes false and still gets the
  // entry made with true.
  auto again = Char::getPartEffect(7, false);
  EXPECT_EQ(again, mount);
  EXPECT_TRUE(again->isHorse);
  EXPECT_FALSE(Char::getPartEffect(8, false)->isHorse);
  EXPECT_EQ(cache().size(), 3);
}

TEST_F(PartEffectCacheTest, ThePurgeDropsWhatWasNotLookedUpFor201Seconds) {
  Char::purgePartEffectCache();  // an empty cache
  EXPECT_EQ(cache().size(), 0);
  auto kept = Char::getPartEffect(1, false);
  auto dropped = Char::getPartEffect(2, false);
  // Entry 1 is stamped again at 100,000 ms while entry 2 keeps its stamp of 0. At 201,000 ms their
  // ages are 101,000 and 201,000, and only the second reaches the limit.
  clock->advance(100'000);
  Char::getPartEffect(1, false);  // a hit stamps the time again
  clock->advance(100'999);
  Char::getPartEffect(3, false);  // made just before the purge
  Char::purgePartEffectCache();
  EXPECT_EQ(cache().size(), 3);  // 2 was last looked up 200,999 ms ago
  clock->advance(1);
  Char::purgePartEffectCache();
  EXPECT_FALSE(cache().get("2"));
  EXPECT_EQ(cache().get("1"), kept);
  EXPECT_TRUE(cache().get("3"));
  clock->advance(201'000);
  Char::purgePartEffectCache();
  EXPECT_EQ(cache().size(), 0);
  // Held entries stay whole; a look-up after the purge makes a new one.
  EXPECT_EQ(dropped->effId, 2);
  // The cache has let go of its reference, so the test is the last owner.
  EXPECT_EQ(kept.use_count(), 1);
  auto fresh = Char::getPartEffect(2, true);
  // The old entry is still held here, so the new one cannot sit at the same address and the
  // comparison is meaningful.
  EXPECT_NE(fresh, dropped);
  EXPECT_TRUE(fresh->isHorse);
  EXPECT_EQ(fresh->timeRemove, clock->nowMs());
}

TEST_F(PartEffectCacheTest, ThePurgeRunsEvery200TicksTwiceWhereTheTickWraps) {
  auto& c = GameCanvas::st();
  std::vector<int> purged;
  // The canvas counts 9,600 to 10,000, then 0 to 400.
  for (int n = 0; n < 802; ++n) {
    // Steps 0 to 400 give the ticks 9,600 to 10,000, and steps 401 to 801 give 0 to 400. Both
    // 10,000 and 0 are multiples of 200, so two purges follow on neighbouring steps.
    c.gameTick = n <= 400 ? 9'600 + n : n - 401;
    Char::getPartEffect(5, false);
    clock->advance(201'000);  // stale before every step
    Char::updatePartEffectCache();
    // The entry was stale before the update, so its absence shows that a purge ran on this tick.
    if (!cache().get("5")) purged.push_back(c.gameTick);
    // Clearing makes the next step start with a new entry, whether or not this one was purged.
    cache().clear();
  }
  EXPECT_EQ(purged, (std::vector<int>{9'600, 9'800, 10'000, 0, 200, 400}));
}

}  // namespace
}  // namespace qel
