// Skill effect data: the blob parser, the one request per id, the play modes of attached
// records, the four layer painters, the part cache and the attached-effect lists of characters
// and monsters, on the manual clock and the recording batch.
#include "world/DataSkillEff.h"

#include <gtest/gtest.h>

#include "handlers/Controller.h"
#include "net/Message.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "render/Image.h"
#include "world/Effect.h"
#include "world/EffectBlob.h"
#include "world/EffectData.h"
#include "world/EffectTemplate.h"
#include "world/EffectTestSupport.h"
#include "world/GameData.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"

namespace qel {
namespace {

using test::BlobPart;
using test::EffectBlob;

// Checks skill effect records from raw bytes to drawn quads. A blob is built field by field, then
// either parsed straight into a record or put in the slot's table under its id, where a record
// finds it at construction or at a later paint. The play modes are stepped on a clock that moves
// when told, the painters are compared by recorded quads, and attached records run through the
// lists of characters and monsters. sent() and drawn() hand over what has gathered and empty it,
// so a call whose result is unused sets a fresh start.
Bytes bytesOf(std::initializer_list<int> v) {
  return test::bytes(v);
}

class SkillEffectTest : public test::WorldTest {
 protected:
  // The blob of id in the slot's table, as if the server had answered.
  static void answer(int id, const Bytes& blob) {
    auto& table = GameData::st().listbyteData;
    auto entry = table.get(std::to_string(id));
    // An entry may already be there as the placeholder of a record that asked for the blob. It is
    // kept and only its data is replaced, so whoever holds the entry sees the answer.
    if (!entry) {
      entry = std::make_shared<EffectData>();
      table.put(std::to_string(id), entry);
    }
    entry->data = std::make_shared<const Bytes>(blob);
  }
  // A parsed record (not a mount) of a blob.
  static DataSkillEff parsed(const Bytes& blob, bool isHorse = false) {
    // The blob is handed to the record directly and does not enter the table, so the id 1 plays no
    // part in the result.
    DataSkillEff r(1, isHorse);
    r.parse(blob);
    return r;
  }
  // Names the parts by their dx, in list order, so a test that gives each part its own dx can see
  // which layer it went to.
  static std::vector<int16_t> ids(const MyVector<std::shared_ptr<PartFrame>>& list) {
    std::vector<int16_t> out;
    for (const auto& p : list.snapshot()) out.push_back(p->dx);
    return out;
  }
};

TEST_F(SkillEffectTest, EmptyBlobLoadsWithDefaultExtraValues) {
  DataSkillEff r = parsed(EffectBlob{}.bytes());
  EXPECT_TRUE(r.isLoadData);
  EXPECT_EQ(r.Frame.size(), 0);
  ASSERT_TRUE(r.sequence);
  EXPECT_TRUE(r.sequence->empty());
  // With no values in the blob, each one is worked out from a list's length minus 7, so empty
  // lists give 0 - 7 = -7.
  EXPECT_EQ(r.extraValues, (std::array<int8_t, 4>{-7, -7, -7, -7}));
  EXPECT_FALSE(r.standFrames);
}

TEST_F(SkillEffectTest, FramesRectanglesLayersAndSequenceBytes) {
  EffectBlob b;
  b.rects = {{1, 2, 3, 4}, {200, 201, 202, 255}};
  // A part is dx, dy, rectangle index, flip and layer. Layer 0 goes to the top list and the layers
  // 1 and 2 to the bottom one, each list keeping the blob's order.
  b.frames = {{}, {{1, 9, 1, 1, 0}, {2, 9, 0, 0, 2}, {3, 9, 1, 7, 1}, {4, -9, 0, 0, 0}}};
  b.sequence = {0x0105, 0xFFFF, 3};
  DataSkillEff r = parsed(b.bytes());
  ASSERT_EQ(r.smallImage.size(), 2u);
  EXPECT_EQ(r.smallImage[1], (EffRect{200, 201, 202, 255}));
  ASSERT_EQ(r.Frame.size(), 2);
  EXPECT_EQ(r.Frame.elementAt(0)->listPartTop.size(), 0);  // a frame of no parts still counts
  EXPECT_EQ(r.Frame.elementAt(0)->listPartBottom.size(), 0);
  auto f = r.Frame.elementAt(1);
  EXPECT_EQ(ids(f->listPartTop), (std::vector<int16_t>{1, 4}));
  EXPECT_EQ(ids(f->listPartBottom), (std::vector<int16_t>{2, 3}));  // layers 2 and 1
  EXPECT_EQ(f->listPartTop.elementAt(1)->dy, -9);
  EXPECT_EQ(f->listPartBottom.elementAt(1)->flip, 7);
  // An entry keeps its low byte, read as signed: 0x0105 becomes 5 and 0xFFFF becomes -1.
  EXPECT_EQ(*r.sequence, bytesOf({5, -1, 3}));
}

TEST_F(SkillEffectTest, MountGroupsOfTheSequence) {
  EffectBlob b;
  // For a mount, -1 ends a group. Group 0 is the header 6, 0, -2, 30, group 1 is empty, group 2 is
  // the rider's {1}, group 3 standing {0, 1, 2} and group 4 running {3, 4}. The sequence stops
  // there, so the jump and fall groups come out empty but set.
  b.sequence = {6, 0, -2, 30, -1, -1, 1, -1, 0, 1, 2, -1, 3, 4};
  DataSkillEff m = parsed(b.bytes(), true);
  EXPECT_TRUE(m.isLoadData);
  EXPECT_EQ(m.blockFrames, 6);
  EXPECT_EQ(m.riderDx0, -2);
  EXPECT_EQ(m.riderDy0, 30);
  EXPECT_EQ(m.riderFrames, bytesOf({1}));
  EXPECT_EQ(m.standFrames, bytesOf({0, 1, 2}));
  EXPECT_EQ(m.runFrames, bytesOf({3, 4}));
  EXPECT_EQ(m.jumpFrames, Bytes{});
  EXPECT_EQ(m.fallFrames, Bytes{});
  // Without groups 7 and 8 the rider offsets are zeros, one for each of the 6 block frames.
  EXPECT_EQ(m.riderDx, Bytes(6, 0));
  EXPECT_EQ(m.riderDy, Bytes(6, 0));
  EXPECT_EQ(m.sequence->size(), 14u);  // markers stay

  // The same bytes without the mount flag stay a plain sequence: the -1 entries split nothing and
  // the mount tables stay unset.
  DataSkillEff plain = parsed(b.bytes());
  EXPECT_EQ(plain.sequence->size(), 14u);
  EXPECT_FALSE(plain.riderFrames || plain.standFrames || plain.riderDx || plain.riderDy);

  // Groups 7 and 8 give the rider offsets; groups after 8 are not used.
  b.sequence = {2, 0, 1, 1, -1, -1, -1, -1, -1, -1, -1, 5, -1, 6, 7, -1, 9};
  DataSkillEff offsets = parsed(b.bytes(), true);
  // A group that is given is taken at its own length, not stretched or cut to the block frames:
  // here they are 2, but this table has one entry.
  EXPECT_EQ(offsets.riderDx, bytesOf({5}));
  EXPECT_EQ(offsets.riderDy, bytesOf({6, 7}));
}

// The defaults are list lengths minus 7: 10 - 7 = 3, 8 - 7 = 1, and 9 - 7 = 2 from list 3 for both
// the third and the fourth value. The blob may give up to three values, which replace the defaults
// from the front. The third fills the last two places, and 250 read as a signed byte is -6.
TEST_F(SkillEffectTest, ExtraListsAndTheOptionalValues) {
  EffectBlob b;
  b.list0.assign(10, 1);
  b.list1.assign(8, 2);
  b.list3.assign(9, 200);
  struct Case {
    std::vector<int> values;
    std::array<int8_t, 4> expected;
  };
  for (const Case& c :
       {Case{{}, {3, 1, 2, 2}}, Case{{20}, {20, 1, 2, 2}}, Case{{20, 30, 250}, {20, 30, -6, -6}}}) {
    b.values = c.values;
    DataSkillEff r = parsed(b.bytes());
    EXPECT_TRUE(r.isLoadData);
    EXPECT_EQ(r.extraValues, c.expected);
    EXPECT_EQ(r.extraLists[3], Bytes(9, static_cast<int8_t>(200)));
    // List 2 stays empty, and its length of 0 does not enter the values; otherwise a -7 would show
    // among them.
    EXPECT_TRUE(r.extraLists[2].empty());
  }
}

// What was read before the failure stays in the record, so isLoadData, not the presence of frames,
// tells whether it can be used. A frame counts once all its parts are read.
TEST_F(SkillEffectTest, FailedParseLeavesTheRecordUnloadedAsFarAsItGot) {
  EffectBlob good;
  good.frames = {{{1, 1, 0, 0, 0}}};
  good.sequence = {0};
  good.list0 = {1, 2};
  const Bytes whole = good.bytes();
  // The blob ends in 2, 1, 2, 0, 0: list 0's count and its two bytes, then the counts of two empty
  // lists. Cutting three bytes leaves list 0 one byte short.
  Bytes endsInList(whole.begin(), whole.end() - 3);
  Bytes negativeList = whole;
  // The fifth byte from the end is that count of 2; 0x80 turns it into -128.
  negativeList[negativeList.size() - 5] = static_cast<int8_t>(0x80);  // list 0's count
  EffectBlob shortMount;
  // The mount header needs four entries, the last being the rider's dy, so three are too few. The
  // blob has no frames, hence the expected 0.
  shortMount.sequence = {6, 0, -2};
  struct Case {
    const char* name;
    Bytes blob;
    bool isHorse;
    int frames;
  };
  for (const Case& c : {Case{"negative image count", bytesOf({-1}), false, 0},
                        Case{"ends in a frame", bytesOf({0, 0, 2, 1, 0}), false, 0},
                        Case{"ends in list 0", endsInList, false, 1},
                        Case{"negative list count", negativeList, false, 1},
                        Case{"mount sequence of three", shortMount.bytes(), true, 0}}) {
    DataSkillEff r = parsed(c.blob, c.isHorse);
    EXPECT_FALSE(r.isLoadData) << c.name;
    EXPECT_EQ(r.Frame.size(), c.frames) << c.name;
  }
}

// A parse keeps nothing of an earlier one: a blob that fails at once leaves an empty, unloaded
// record, also after a mount blob with frames, lists and tables.
TEST_F(SkillEffectTest, AParseStartsFromAnEmptyRecord) {
  EffectBlob full;
  full.rects = {{1, 2, 3, 4}};
  full.frames = {{{1, 1, 0, 0, 0}}};
  // Nine groups follow the header, so each mount table gets a value and a leftover in one of them
  // would show after the second parse.
  full.sequence = {6, 0, -2, 30, -1, -1, 1, -1, 0, 1, -1, 3, -1, 4, -1, 5, -1, 6, -1, 7, -1, 8};
  full.list0.assign(10, 1);
  full.list1 = {2, 2};
  full.list3.assign(9, 3);
  full.values = {20, 30, 40};
  // These fail at different depths: no image count at all, a negative one, and a frame that
  // promises one part and ends before it.
  for (const Bytes& second : {Bytes{}, bytesOf({-1}), bytesOf({0, 0, 1, 1})}) {
    SCOPED_TRACE(second.size());
    DataSkillEff r = parsed(full.bytes(), true);
    ASSERT_TRUE(r.isLoadData);
    ASSERT_EQ(r.extraLists[0].size(), 10u);
    ASSERT_TRUE(r.riderDy);
    r.parse(second);
    EXPECT_FALSE(r.isLoadData);
    EXPECT_EQ(r.Frame.size(), 0);
    EXPECT_TRUE(r.smallImage.empty());
    EXPECT_FALSE(r.sequence);
    EXPECT_FALSE(r.riderFrames || r.standFrames || r.runFrames || r.jumpFrames || r.fallFrames ||
                 r.riderDx || r.riderDy);
    EXPECT_EQ(r.blockFrames + r.riderDx0 + r.riderDy0, 0);
    for (const Bytes& l : r.extraLists) EXPECT_TRUE(l.empty());
    // Zeros, not the -7 of an empty blob that parses: the defaults come from the list lengths, and
    // these parses fail before the lists.
    EXPECT_EQ(r.extraValues, (std::array<int8_t, 4>{}));
  }
}

// A record of an id whose blob came by the server's reply, made and then given an empty blob:
// no list of the reply's blob stays.
TEST_F(SkillEffectTest, AnEmptyBlobAfterTheRepliedOneLeavesNoList) {
  { DataSkillEff asks(1, false); }  // the placeholder of id 1
  EffectBlob blob;                  // 11 bytes: two lists of one byte and one value
  blob.list0 = {5};
  blob.list1 = {6};
  blob.values = {9};
  const Bytes bytes = blob.bytes();
  ASSERT_EQ(bytes.size(), 11u);
  ByteWriter reply;
  reply.writeByte(2);
  reply.writeByte(1);
  reply.writeShort(static_cast<int>(bytes.size()));
  for (int8_t b : bytes) reply.writeByte(b);
  // The blob takes the controller's path here instead of answer(), so the record parses the bytes
  // as the message handler stored them.
  Controller().onMessage(std::make_shared<Message>(125, reply.take()));
  DataSkillEff r(1, false);
  ASSERT_TRUE(r.isLoadData);
  ASSERT_EQ(r.extraLists[1], bytesOf({6}));
  r.parse(Bytes{});
  EXPECT_FALSE(r.isLoadData);
  for (const Bytes& l : r.extraLists) EXPECT_TRUE(l.empty());
}

// The request belongs to the id, not to the record: the second record of id 5 sends nothing,
// though its mount flag differs, and neither does painting while the answer is awaited. Once the
// blob is in the table, the next paint parses it.
TEST_F(SkillEffectTest, BlobIsAskedForOncePerIdAndParsedWhenItArrives) {
  DataSkillEff a(5, false);
  EXPECT_EQ(sent(), (std::vector<test::Sent>{{125, bytesOf({2, 0, 5})}}));
  DataSkillEff b(5, true);
  a.paintPartBack(g, 0, 0, 0, 0);
  b.paintPartFront(g, 0, 0, 0, 0);
  EXPECT_TRUE(sent().empty());
  EXPECT_FALSE(a.isLoadData);
  EffectBlob blob;
  blob.frames = {{}};
  answer(5, blob.bytes());
  a.paintPartBack(g, 0, 0, 0, 0);  // loads, draws nothing this time
  EXPECT_TRUE(a.isLoadData);
  EXPECT_EQ(a.Frame.size(), 1);
  // A record made once the blob is there is loaded at once.
  DataSkillEff c(5, 0, 0, false);
  EXPECT_TRUE(c.isLoadData);
  EXPECT_TRUE(sent().empty());
}

class PlayModeTest : public SkillEffectTest {
 protected:
  void SetUp() override {
    SkillEffectTest::SetUp();
    EffectBlob blob;
    blob.rects = {{0, 0, 4, 4}};
    blob.frames = {{{0, 0, 0, 0, 0}}, {{0, 0, 0, 0, 0}}, {{0, 0, 0, 0, 0}}};
    blob.sequence = {0, 1, 2};
    answer(9, blob.bytes());
    // The picture is stored under "effect" and the id. Without it a paint would have nothing to
    // draw from, and the tests that count quads could not tell a pause from a missing picture.
    RMS::saveRMS("effect 9", png(8, 8));
  }
  // shownFrame after each of n steps (-1 once the record wants to end).
  static std::vector<int> steps(DataSkillEff& r, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) {
      r.update();
      out.push_back(r.wantDetroy ? -1 : r.shownFrame);
    }
    return out;
  }
};

// A time of 0 selects mode 1. The first frame shows from construction on, so three entries take
// three steps: to 1, to 2, and past the end, where the record asks to be removed and its shown
// frame is back at 0.
TEST_F(PlayModeTest, PlayOnceEndsWithTheSequence) {
  DataSkillEff r(9, 0, 0, false);
  EXPECT_EQ(r.playMode, 1);
  EXPECT_EQ(r.shownFrame, 0);
  EXPECT_EQ(steps(r, 3), (std::vector<int>{1, 2, -1}));
  EXPECT_EQ(r.shownFrame, 0);
}

TEST_F(PlayModeTest, PlayOnceOfALongSequenceEnds) {
  EffectBlob blob;
  blob.frames = {{}};
  // 200 entries are more than a signed byte can count (127), so a position kept that narrow would
  // not reach the end. The limit of 1000 steps turns such a case into a failure instead of an
  // endless loop.
  blob.sequence.assign(200, 0);
  answer(10, blob.bytes());
  DataSkillEff r(10, 0, 0, false);
  int n = 0;
  while (!r.wantDetroy && n < 1000) {
    r.update();
    ++n;
  }
  EXPECT_EQ(n, 200);
}

// A time of -1 selects mode 3. The step that wraps to frame 0 also starts the pause, during which
// the record is neither stepped nor drawn. Leaving the pause costs one update of its own, so frame
// 1 comes with the update after it.
TEST_F(PlayModeTest, EndlessPlayPausesBetweenPasses) {
  DataSkillEff r(9, -1, 2000, false);
  EXPECT_EQ(r.playMode, 3);
  EXPECT_EQ(steps(r, 3), (std::vector<int>{1, 2, 0}));
  EXPECT_TRUE(r.isPausing);
  for (int ms = 0; ms < 2000; ms += 500) {
    clock->advance(500);
    r.paintAttachedFront(g, 10, 10);
    r.paintAttachedBack(g, 10, 10);
    EXPECT_TRUE(drawn().empty());
    r.update();
  }
  EXPECT_TRUE(r.isPausing);  // 2000 ms on: not yet later than the end of the pause
  clock->advance(1);
  r.update();  // only clears the pause
  EXPECT_FALSE(r.isPausing);
  EXPECT_EQ(r.shownFrame, 0);
  r.paintAttachedFront(g, 10, 10);
  EXPECT_EQ(drawn().size(), 1u);
  EXPECT_EQ(steps(r, 1), (std::vector<int>{1}));
  EXPECT_FALSE(r.wantDetroy);
}

// A positive time selects mode 2, which repeats the sequence without a pause: four steps show 1,
// 2, 0, 1. The stop is tested as part of a step, so a record whose time has run out stays until
// its next update.
TEST_F(PlayModeTest, TimedPlayEndsAtTheFirstStepPastItsStop) {
  DataSkillEff r(9, 5000, 0, true);
  EXPECT_EQ(r.playMode, 2);
  EXPECT_EQ(r.stopTime, Clock::now() + 5000);
  EXPECT_TRUE(r.isHead);
  EXPECT_EQ(steps(r, 4), (std::vector<int>{1, 2, 0, 1}));
  clock->advance(5001);
  r.update();
  EXPECT_TRUE(r.wantDetroy);
  EXPECT_EQ(r.shownFrame, 2);  // still advanced once
}

// A record that plays once must not run out while its blob is still awaited. It stays at position
// 0, with its whole sequence ahead of it.
TEST_F(PlayModeTest, UnparsedRecordIsNeitherSteppedNorDrawn) {
  DataSkillEff r(11, 0, 0, false);
  sent();
  for (int i = 0; i < 3; ++i) {
    r.update();
    r.paintAttachedFront(g, 0, 0);
    r.paintAttachedBack(g, 0, 0);
  }
  EXPECT_EQ(r.framePos, 0);
  EXPECT_FALSE(r.wantDetroy);
  EXPECT_TRUE(drawn().empty());
  EXPECT_TRUE(sent().empty());  // the one request was sent at construction
}

class PainterTest : public SkillEffectTest {
 protected:
  void SetUp() override {
    SkillEffectTest::SetUp();
    RMS::saveRMS("effect 5", png(50, 40));
    EffectBlob blob;
    // The picture is 50 wide. The second rectangle runs from 40 to 70 and is cut to 10, while the
    // third starts at 60, outside the picture, and is read from 0 with its width of 10.
    blob.rects = {{0, 0, 20, 10}, {40, 0, 30, 10}, {60, 5, 10, 10}};
    blob.frames = {
        {{5, 3, 0, 0, 0}, {2, 2, 0, 0, 1}},  // 0: a front part, a back part
        {{5, 3, 0, 1, 0}},                   // 1: flipped
        {{5, 3, 0, 2, 0}},                   // 2: flip 2 counts as not flipped
        {{0, 0, 1, 0, 0}},                   // 3: clipped to the picture's width
        {{0, 0, 2, 0, 0}},                   // 4: starts past the picture: from 0
        {{0, 0, 9, 0, 0}, {1, 1, 0, 0, 0}},  // 5: a rectangle outside the table
    };
    blob.sequence = {0};
    answer(5, blob.bytes());
    part = std::make_shared<DataSkillEff>(5, false);
    ASSERT_TRUE(part->isLoadData);
  }
  struct Quad {
    float x, y, w;
    bool mirror;
    float srcX;
  };
  std::vector<Quad> quads() {
    std::vector<Quad> out;
    for (const Recorded& q : drawn()) {
      // Mirroring swaps the left and right texture coordinates, so the smallest of the four
      // corners is the source's left edge either way. Times the width of 50 it is in picture
      // pixels.
      float u = std::min({q.v[0].u, q.v[1].u, q.v[2].u, q.v[3].u});
      out.push_back({q.bounds().x, q.bounds().y, q.bounds().w, mirrored(q), u * 50});
    }
    return out;
  }
  std::shared_ptr<DataSkillEff> part;
};

// Plain placement adds the offset: 100 + 5 = 105. Mirrored placement takes off the offset and the
// width: 100 - 5 - 20 = 75. Only x changes; y is 50 + 3 in both. A flipped part under a mirroring
// transform is turned twice and so comes out unmirrored.
TEST_F(PainterTest, PartLayersWithPlainAndMirroredPlacement) {
  struct Case {
    const char* name;
    bool front;
    int transform, frame;
    std::vector<Quad> expected;
  };
  const std::vector<Case> cases = {
      {"front plain", true, 0, 0, {{105, 53, 20, false, 0}}},
      {"front mirrored", true, 2, 0, {{75, 53, 20, true, 0}}},
      {"transform 6 mirrors", true, 6, 0, {{75, 53, 20, true, 0}}},
      {"transform 1 is plain", true, 1, 0, {{105, 53, 20, false, 0}}},
      {"back plain", false, 0, 0, {{102, 52, 20, false, 0}}},
      {"flip 1 plain", true, 0, 1, {{105, 53, 20, true, 0}}},
      {"flip 1 mirrored", true, 2, 1, {{75, 53, 20, false, 0}}},
      {"flip 2", true, 0, 2, {{105, 53, 20, false, 0}}},
      {"clipped to 50 px", true, 0, 3, {{100, 50, 10, false, 40}}},
      {"past the picture", true, 0, 4, {{100, 50, 10, false, 0}}},
      {"rectangle outside the table", true, 0, 5, {{101, 51, 20, false, 0}}},
      {"frame equal to the count", true, 0, 6, {}},
      {"frame below 0", true, 0, -1, {}},
  };
  for (const Case& c : cases) {
    LogCapture log;
    if (c.front)
      part->paintPartFront(g, 100, 50, c.transform, c.frame);
    else
      part->paintPartBack(g, 100, 50, c.transform, c.frame);
    auto got = quads();
    ASSERT_EQ(got.size(), c.expected.size()) << c.name;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].x, c.expected[i].x) << c.name;
      EXPECT_EQ(got[i].y, c.expected[i].y) << c.name;
      EXPECT_EQ(got[i].w, c.expected[i].w) << c.name;
      EXPECT_EQ(got[i].mirror, c.expected[i].mirror) << c.name;
      EXPECT_FLOAT_EQ(got[i].srcX, c.expected[i].srcX) << c.name;
    }
    // Bad rectangle and frame indexes are skipped without an error in the log. In frame 5 the part
    // after the bad one is still drawn.
    EXPECT_TRUE(log.err().empty()) << c.name;
  }
}

TEST_F(PainterTest, AttachedLayersDrawTheShownFrame) {
  DataSkillEff r(5, -1, 0, false);
  r.paintAttachedFront(g, 100, 50);
  r.paintAttachedBack(g, 100, 50);
  auto q = quads();
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0].x, 105);  // front part
  EXPECT_EQ(q[1].x, 102);  // back part
  // Frame 6 equals the frame count, the first index past the end, and -3 lies below the range.
  // Both layers must leave them out without a log entry.
  for (int8_t frame : {int8_t{6}, int8_t{-3}}) {
    LogCapture log;
    r.shownFrame = frame;
    r.paintAttachedFront(g, 100, 50);
    r.paintAttachedBack(g, 100, 50);
    EXPECT_TRUE(drawn().empty());
    EXPECT_TRUE(log.err().empty());
  }
}

// The key is the id alone, so the mount flag of the first look-up holds until the entry is purged.
// Id -1 stands for no part and makes no entry, while -2 is cached like the others.
TEST_F(SkillEffectTest, PartCacheByIdWithItsPurge) {
  auto& cache = Char::st().partEffectCache;
  EXPECT_EQ(Char::getPartEffect(-1, false), nullptr);
  EXPECT_EQ(cache.size(), 0);
  EXPECT_TRUE(Char::getPartEffect(-2, false));
  EXPECT_TRUE(cache.get("-2"));
  auto seven = Char::getPartEffect(7, true);
  EXPECT_EQ(Char::getPartEffect(7, false), seven);  // built with the first flag
  EXPECT_TRUE(seven->isHorse);
  sent();
  clock->advance(200'999);
  // This look-up renews entry -2, which is therefore 1 ms old at the second purge. Entry 7 was
  // last looked up at the start and reaches 201,000 ms there. Reading the cache with get, as the
  // checks do, does not renew it.
  Char::getPartEffect(-2, false);
  Char::purgePartEffectCache();
  EXPECT_TRUE(cache.get("7"));  // 200,999 ms after its last look-up
  clock->advance(1);
  Char::purgePartEffectCache();
  EXPECT_FALSE(cache.get("7"));  // 201,000 ms
  EXPECT_TRUE(cache.get("-2"));
  auto again = Char::getPartEffect(7, false);
  EXPECT_NE(again, seven);
  EXPECT_FALSE(again->isHorse);
  EXPECT_TRUE(sent().empty());  // the blob entry stays: no second request
}

class AttachedTest : public PlayModeTest {
 protected:
  // An attached record of id 9 (sequence 0, 1, 2) in mode 1, or of id 12 (one entry) ending at
  // its first step.
  static std::shared_ptr<DataSkillEff> record(int id, int64_t time = 0, bool head = false) {
    return std::make_shared<DataSkillEff>(static_cast<int16_t>(id), time, 0, head);
  }
  void SetUp() override {
    PlayModeTest::SetUp();
    EffectBlob once;
    once.rects = {{0, 0, 4, 4}};
    once.frames = {{{0, 0, 0, 0, 0}}};
    // A sequence of one entry is used up by the first step, which gives the list tests records
    // that end at once.
    once.sequence = {0};
    answer(12, once.bytes());
  }
};

// Two records in a row end in the same pass. If the removal of the first moved the index on as
// well, the second would be skipped and stay in the list. State 5 clears nothing, so the third
// record stays and has been stepped once.
TEST_F(AttachedTest, RemovalStillStepsTheNextRecord) {
  Mob m;
  auto a = record(12), b = record(12), c = record(9, -1);
  for (auto& r : {a, b, c}) m.vecEFfect.addElement(r);
  m.MainObject::updateEffects(1, 5);
  EXPECT_EQ(m.vecEFfect.snapshot(), (std::vector<std::shared_ptr<DataSkillEff>>{c}));
  EXPECT_EQ(c->shownFrame, 1);
}

TEST_F(AttachedTest, DeathAndStatusZeroDropEveryRecordAfterOneMoreStep) {
  struct Case {
    int kind, state;
    bool cleared;
  };
  // Kind 0 is a character, cleared by state 14; kind 1 is a monster, cleared by status 0. The
  // crossed pairs 0/0 and 1/14 show that neither value works for the other kind.
  for (const Case& k : {Case{0, 14, true}, Case{1, 0, true}, Case{0, 0, false}, Case{1, 14, false},
                        Case{0, 5, false}}) {
    Char who;
    auto r = record(9, -1);
    who.vecEFfect.addElement(r);
    who.MainObject::updateEffects(k.kind, k.state);
    // The step comes before the clearing, so even a dropped record has moved to frame 1.
    EXPECT_EQ(r->shownFrame, 1);
    EXPECT_EQ(who.vecEFfect.isEmpty(), k.cleared) << k.kind << "/" << k.state;
  }
  // The monster's update passes its status (a sunk monster reaches 0 in its frame); the
  // character's its state.
  auto& table = Mob::st().arrMobTemplate;
  table.assign(99, nullptr);
  table[98] = std::make_shared<MobTemplate>();
  table[98]->imgs.emplace(1, Image::_createImage(4, 4));
  auto m = std::make_shared<Mob>();
  m->templateId = 98;
  m->status = 1;
  // Status 1 and a death 1201 ms back make this update set the status to 0 itself. The records go
  // in the same call only because the status is passed on after that change.
  m->timeStartDie = Clock::now() - 1201;
  m->vecEFfect.addElement(record(9, -1));
  m->update();
  EXPECT_EQ(m->status, 0);
  EXPECT_TRUE(m->vecEFfect.isEmpty());
  auto c = std::make_shared<Char>();
  c->vecEFfect.addElement(record(9, -1));
  c->statusMe = 14;
  c->pxw();
  EXPECT_TRUE(c->vecEFfect.isEmpty());
}

TEST_F(AttachedTest, HeadRecordsAreDrawnAtTheHeadOffset) {
  // A framed monster without frames: its body draws nothing.
  auto& table = Mob::st().arrMobTemplate;
  table.assign(1, std::make_shared<MobTemplate>());
  table[0]->imgs.emplace();
  Mob m;
  m.isBoss = true;
  m.status = 5;
  m.x = 100;
  m.y = 60;
  m.vecEFfect.addElement(record(9, -1, true));
  m.vecEFfect.addElement(record(9, -1, false));
  m.paint(g);
  auto q = drawn();
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0].bounds().y, 64);  // h 0: 4 below the drawing y
  EXPECT_EQ(q[1].bounds().y, 60);
  Char c;
  c.cx = 100;
  c.cy = 80;
  // This 30 does not decide the result. The height comes from the block painted just before the
  // records, 37, so the head record lands at 80 - 37 + 4 = 47; with 30 it would be 54.
  c.headTopHeight = 30;
  c.paintName = false;
  c.vecEFfect.addElement(record(9, -1, true));
  c.paint(g);
  q = drawn();
  ASSERT_EQ(q.size(), 1u);
  // The record's parts are front ones, drawn on the block just painted: ch + 5 = 37 high.
  EXPECT_EQ(q[0].bounds().y, 47);
}

// The length arrives in milliseconds and is kept in whole seconds, cut towards zero: 1999 gives 1,
// 999 gives 0, and -1999 gives -1 where rounding down would give -2.
TEST_F(SkillEffectTest, TimedStatusEffectRecord) {
  auto& templates = Effect::st().effTemplates;
  templates.resize(3);
  templates[1] = std::make_shared<EffectTemplate>();
  templates[1]->type = 7;
  EXPECT_EQ(Effect(1, 100, 1999, 3).timeLenght, 1);
  EXPECT_EQ(Effect(1, 100, 999, 3).timeLenght, 0);
  EXPECT_EQ(Effect(1, 100, -1999, 3).timeLenght, -1);
  Effect e(1, 100, 5000, -4);
  EXPECT_EQ(e.template_, templates[1]);
  EXPECT_EQ(e.timeStart, 100);
  EXPECT_EQ(e.param, -4);
  // One id below the table, one whose entry is empty and one equal to the table's size of 3: each
  // must throw instead of leaving a record without a template.
  for (int id : {-1, 0, 3}) EXPECT_THROW(Effect(id, 0, 0, 0), GameError) << id;
}

}  // namespace
}  // namespace qel
