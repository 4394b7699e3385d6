// The part-info reader over hand-built payloads: entry lengths, pairs, keys, repeats, a second
// payload, frame entries and messages that end early; and refills on a reader thread while the
// window thread draws riders.
#include "world/CharPartInfo.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>
#include <tuple>

#include "net/Message.h"
#include "peer/PartInfoKit.h"
#include "world/CharPartsTestSupport.h"
#include "world/CharTestSupport.h"

namespace qel {
namespace {

using peer::Buf;
using peer::PartInfoWriter;

// Hand-built part-info bytes go through inbound into CharPartInfo::readPartInfo, and the tables it
// leaves in CharPartInfo::st() are compared as text. The dump helpers sort their entries, so an
// expected string does not depend on a table's own order. The cases run in one shared state and
// clear the pair table between them, because a payload adds to it. Later tests cover the read
// position, empty messages and nodes held across a refill. The last one runs refills and draws on
// two threads that share the slot lock.
Message inbound(const Buf& b) {
  return Message(-28, Bytes(b.begin(), b.end()));
}

// A table as "key=image[mount:dx,dy ...]" entries in key order.
std::string dump(const PartInfoTable& t) {
  // Keys sort as text, not as numbers: "12" comes before "5". Expected strings must follow that
  // order.
  std::map<std::string, std::string> entries;
  for (const auto& [key, node] : t.snapshot()) {
    std::string s = std::to_string(node->imageId);
    std::map<std::string, std::string> mounts;
    for (const auto& [mk, m] : node->mountTable.snapshot())
      mounts[mk] = std::to_string(m->dx) + "," + std::to_string(m->dy);
    std::string joined;
    for (const auto& [mk, v] : mounts) joined += (joined.empty() ? "" : " ") + mk + ":" + v;
    if (!joined.empty()) s += "[" + joined + "]";
    entries[key] = s;
  }
  std::string out;
  for (const auto& [k, v] : entries) out += (out.empty() ? "" : " ") + k + "=" + v;
  return out;
}

// Frame entries as "mount=list|list|list|list|list|list", ids joined by ",".
std::string dumpFrames(const CharPartInfoState& s) {
  std::map<std::string, std::string> entries;
  for (const auto& [key, lists] : s.mountFrameTable.snapshot()) {
    std::string v;
    for (size_t i = 0; i < lists->size(); ++i) {
      if (i) v += "|";
      for (size_t j = 0; j < (*lists)[i].size(); ++j)
        v += (j ? "," : "") + std::to_string((*lists)[i][j]);
    }
    entries[key] = v;
  }
  std::string out;
  for (const auto& [k, v] : entries) out += (out.empty() ? "" : " ") + k + "=" + v;
  return out;
}

// The fields stand in the order in which the payload carries their blocks, so a message cut short
// shows filled fields first and empty ones after the cut.
std::string dumpAll(const CharPartInfoState& s) {
  return "hj{" + dump(s.headJumpTable) + "} hr{" + dump(s.headRideTable) + "} hw{" +
         dump(s.headWheelieTable) + "} p{" + dump(s.pairTable) + "} bj{" + dump(s.bodyJumpTable) +
         "} br{" + dump(s.bodyRideTable) + "} bw{" + dump(s.bodyWheelieTable) + "} f{" +
         dumpFrames(s) + "}";
}

// No pairs, no bodies, no frames.
PartInfoWriter& endEmpty(PartInfoWriter& w) {
  // Three zero counts close a payload whose head blocks are already written. The same writer comes
  // back, so .bytes() can follow directly.
  return w.u8(0).u8(0).s8(0);
}

struct ReaderCase {
  const char* what;
  std::vector<Buf> payloads;  // read in turn
  const char* tables;
};

std::vector<ReaderCase> readerCases() {
  std::vector<ReaderCase> cases;
  {
    PartInfoWriter w;
    // One count serves three head blocks in a row, jump, ride and wheelie. With a count of 1 the
    // three parts land in three different tables.
    w.u8(1).part(12, 7).part(13, 8).part(14, 9);
    cases.push_back({"a length of 2 keeps the image and no mounts",
                     {endEmpty(w).bytes()},
                     "hj{12=7} hr{13=8} hw{14=9} p{} bj{} br{} bw{} f{}"});
  }
  {
    PartInfoWriter w;
    // Entry 13 still reads correctly after this one, which shows that the reader consumed all
    // three values of the triple although the length given is only 4.
    w.u8(1).rawPart(4, 12, 7, {600, 1, -2}).part(13, 8).part(14, 9, {{485, 3, 4}, {524, 5, 6}});
    cases.push_back({"a length of 4 takes one whole triple",
                     {endEmpty(w).bytes()},
                     "hj{12=7[600:1,-2]} hr{13=8} hw{14=9[485:3,4 524:5,6]} p{} bj{} br{} bw{} "
                     "f{}"});
  }
  {
    PartInfoWriter w;
    // The count is of numbers, not pairs, and is taken two at a time: 3 covers positions 0 and 2,
    // so four numbers are read. The body entries behind them would come out wrong if the reader
    // stopped after three.
    w.u8(0).u8(3).s16(5).s16(50).s16(6).s16(60);
    w.u8(1).part(20, 2).part(21, 3).part(22, 4).s8(0);
    cases.push_back({"a pair count of 3 takes two pairs",
                     {w.bytes()},
                     "hj{} hr{} hw{} p{5=50 6=60} bj{20=2} br{21=3} bw{22=4} f{}"});
  }
  {
    PartInfoWriter w;
    w.u8(1).part(-3, -7, {{-485, -1, -2}}).part(-32768, 32767).part(0, 0);
    cases.push_back({"keys are the signed decimal texts",
                     {endEmpty(w).bytes()},
                     "hj{-3=-7[-485:-1,-2]} hr{-32768=32767} hw{0=0} p{} bj{} br{} bw{} f{}"});
  }
  {
    PartInfoWriter w;
    // A count of 2 gives two entries per block: 12 and 12 for jump, 12 and 13 for ride, 14 and 15
    // for wheelie. The second 12 replaces the first whole, so the mount 600 of image 7 is gone
    // too.
    w.u8(2).part(12, 7, {{600, 1, 1}}).part(12, 8).part(12, 9).part(13, 1).part(14, 1);
    w.part(15, 1, {{600, 1, 1}, {600, 2, 2}});
    cases.push_back({"a repeated id: the later entry wins, each block apart",
                     {endEmpty(w).bytes()},
                     "hj{12=8} hr{12=9 13=1} hw{14=1 15=1[600:2,2]} p{} bj{} br{} bw{} f{}"});
  }
  {
    PartInfoWriter first, second;
    // Every table gets an entry here, so whatever is empty after the second payload was emptied by
    // it.
    first.u8(1).part(12, 7).part(12, 7).part(12, 7).u8(2).s16(5).s16(50);
    first.u8(1).part(20, 1).part(20, 1).part(20, 1).s8(1).frames(600, {{{1}, {}, {}, {}, {}, {}}});
    second.u8(0).u8(2).s16(6).s16(60).u8(0).s8(0);
    cases.push_back({"a second payload empties all but the pairs",
                     {first.bytes(), second.bytes()},
                     "hj{} hr{} hw{} p{5=50 6=60} bj{} br{} bw{} f{}"});
  }
  {
    PartInfoWriter w;
    // The frame count is a signed byte: 200 reads as -56, so the frame entry behind it stays
    // unread.
    w.u8(0).u8(0).u8(0).s8(200).frames(600, {{{1}, {}, {}, {}, {}, {}}});
    cases.push_back({"a frame count of 200 reads no frames",
                     {w.bytes()},
                     "hj{} hr{} hw{} p{} bj{} br{} bw{} f{}"});
  }
  {
    PartInfoWriter w;
    // Entry 601 breaks off in its second list, where 255 reads as -1. It is not stored, while the
    // finished entry 600 stays. In the dump an empty list shows as nothing between two bars.
    w.u8(0).u8(0).u8(0).s8(3).frames(600, {{{3049, 3050}, {}, {3054}, {}, {}, {-1}}});
    w.s16(601).s8(1).s16(7).s8(255).s16(8).s16(9);
    cases.push_back({"a list count of 0 is an empty list, 255 ends the read",
                     {w.bytes()},
                     "hj{} hr{} hw{} p{} bj{} br{} bw{} f{600=3049,3050||3054|||-1}"});
  }
  {
    PartInfoWriter w;
    w.u8(1).part(12, 7).part(13, 8).part(14, 9).u8(2).s16(5).s16(50);
    // The last bytes are a length of 2 and the id 21, with the image missing. Entry 20 was
    // complete by then and is kept.
    w.u8(2).part(20, 1, {{600, 2, 3}}).s8(2).s16(21);  // ends inside the second entry
    cases.push_back({"a message ending inside block 5",
                     {w.bytes()},
                     "hj{12=7} hr{13=8} hw{14=9} p{5=50} bj{20=1[600:2,3]} br{} bw{} f{}"});
  }
  {
    PartInfoWriter w;
    w.u8(1).part(12, 7, {{600, 1, -2}}).part(13, 8).part(14, 9).u8(0).u8(0);
    cases.push_back({"a message ending before the frame count",
                     {w.bytes()},
                     "hj{12=7[600:1,-2]} hr{13=8} hw{14=9} p{} bj{} br{} bw{} f{}"});
  }
  {
    PartInfoWriter w;
    // The first triple arrives whole and is lost all the same, because an entry enters its table
    // only after its last triple is read.
    w.u8(1).part(12, 7, {{600, 1, -2}, {601, 3, 4}});
    Buf cut = w.bytes();
    cut.resize(cut.size() - 1);  // inside the second triple: the entry is dropped
    cases.push_back(
        {"an entry cut short is not stored", {cut}, "hj{} hr{} hw{} p{} bj{} br{} bw{} f{}"});
  }
  return cases;
}

class PartInfoReaderTest : public test::CharModelTest {};

TEST_F(PartInfoReaderTest, FillsTheTablesAsTheServerLaysThemOut) {
  for (const auto& c : readerCases()) {
    CharPartInfo::st().pairTable.clear();  // the only table a payload does not empty
    for (const Buf& b : c.payloads) {
      Message m = inbound(b);
      EXPECT_NO_THROW(CharPartInfo::readPartInfo(m)) << c.what;
    }
    EXPECT_EQ(dumpAll(CharPartInfo::st()), c.tables) << c.what;
  }
}

TEST_F(PartInfoReaderTest, ReadsFromTheReadPositionToTheEndOfTheFrames) {
  PartInfoWriter w;
  w.u8(-123).u8(1).u8(2).u8(3).u8(4);  // the version check's own bytes
  w.u8(0).u8(0).u8(1).part(20, 5).part(21, 6).part(22, 7).s8(1);
  w.frames(600, {{{1}, {2}, {3}, {4}, {5}, {6}}}).u8(9).u8(9);
  Message m = inbound(w.bytes());
  // Reading must start where the reader stands. From the beginning, -123 would be taken for the
  // head count.
  m.reader().skip(5);
  CharPartInfo::readPartInfo(m);
  // The two trailing nines are left over: nothing past the last frame list is consumed.
  EXPECT_EQ(m.reader().available(), 2u);
  EXPECT_EQ(dump(CharPartInfo::st().bodyWheelieTable), "22=7");
  EXPECT_EQ(dumpFrames(CharPartInfo::st()), "600=1|2|3|4|5|6");
}

TEST_F(PartInfoReaderTest, NothingEscapesAndTheTablesAreEmptiedFirst) {
  PartInfoWriter w;
  w.u8(1).part(12, 7).part(13, 8).part(14, 9).u8(2).s16(5).s16(50).u8(0).s8(0);
  Message full = inbound(w.bytes());
  CharPartInfo::readPartInfo(full);
  // Not even the first count can be read here, yet the head tables filled above must end up empty,
  // so the clearing comes before the first read.
  Message empty = inbound({});
  EXPECT_NO_THROW(CharPartInfo::readPartInfo(empty));
  Message outbound(-28);  // no payload to read at all
  EXPECT_NO_THROW(CharPartInfo::readPartInfo(outbound));
  EXPECT_EQ(dumpAll(CharPartInfo::st()), "hj{} hr{} hw{} p{5=50} bj{} br{} bw{} f{}");
}

TEST_F(PartInfoReaderTest, NodesHeldByAPainterOutliveARefill) {
  PartInfoWriter w;
  w.u8(1).part(12, 7, {{600, 1, -2}}).part(12, 8).part(12, 9);
  Message m = inbound(endEmpty(w).bytes());
  CharPartInfo::readPartInfo(m);
  auto held = CharPartInfo::st().headJumpTable.get("12");
  ASSERT_TRUE(held);
  // The temporary writer lives until the end of this statement, and inbound has copied its bytes
  // by then.
  Message again = inbound(endEmpty(PartInfoWriter().u8(0)).bytes());
  CharPartInfo::readPartInfo(again);
  EXPECT_FALSE(CharPartInfo::st().headJumpTable.get("12"));
  EXPECT_EQ(held->imageId, 7);
  EXPECT_EQ(held->mountTable.get("600")->dy, -2);
}

// The reader thread refills the tables, one message at a time under the slot lock, while the
// window thread draws a rider: every picture is the server's or the built-in one, never a mix.
TEST(PartInfoThreads, RefillsAndPaintsTakeTheSlotLockInTurn) {
  test::TempHome home;
  Slot slot(0);
  test::locked(slot, [] {
    // Index 50 exists but holds no part, so the picture comes from the server's entry itself,
    // image 77.
    GameScr::st().parts.assign(60, nullptr);
    test::mountOn(Char::gI(), 600);
    Char::gI().body = 50;
  });
  PartInfoWriter w;
  // The second body block is the riding one, so only the entry for body 50 matters to the rider.
  // The entries 49 and 51 just fill the jump and wheelie blocks.
  w.u8(0).u8(0).u8(1).part(49, 1).part(50, 77, {{600, 5, -3}}).part(51, 1).s8(0);
  const Buf payload = w.bytes();
  std::thread reader([&] {
    SlotBinding bind(slot);
    for (int i = 0; i < 200; ++i) {
      test::SlotLock lock(slot);
      // Four zero counts empty the tables and bring back the built-in row. Even rounds send them
      // and odd rounds send the payload.
      Message m = inbound(i % 2 ? payload : Buf{0, 0, 0, 0});
      CharPartInfo::readPartInfo(m);
    }
  });
  int server = 0, builtIn = 0;
  for (int i = 0; i < 200; ++i) {
    test::SlotLock lock(slot);
    auto& me = Char::gI();
    // The call also sets the two offsets, so image and offsets have to be read under one lock to
    // belong together.
    const int image = me.mountedBodyImage();
    const auto seen = std::make_tuple(image, me.bodyMountDx, me.bodyMountDy);
    if (seen == std::make_tuple(77, 5, -3))
      ++server;
    else if (seen == std::make_tuple(9, 0, 0))
      ++builtIn;
    else
      ADD_FAILURE() << image << " " << me.bodyMountDx << "," << me.bodyMountDy;
  }
  // No slot lock is held at this point. Joining while holding it would block the reader for good.
  test::finishesWithin(60'000, "the part-info reader thread", [&] { reader.join(); });
  // How the 200 draws split between the two pictures depends on thread timing, so only the sum is
  // checked.
  EXPECT_EQ(server + builtIn, 200);
}

}  // namespace
}  // namespace qel
