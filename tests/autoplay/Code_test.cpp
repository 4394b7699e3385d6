// The hub's state: its set-up from the switch records, the group record and the built-in text,
// the zone-list parser and the item lists.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/Code.h"
#include "autoplay/tasks/AutoLuyenNgoc.h"
#include "host/HostTestSupport.h"
#include "peer/PeerBytes.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "world/Item.h"

namespace qel::test {
namespace {

using peer::PeerWriter;

// Checks how the hub's state is built from stored records and how its list helpers change it. The
// state is set up when Code::st() is first called in a slot, so the set-up tests first write their
// records into a temporary home, then enter a new slot through FreshSlot and read the fields. The
// parser and the array helpers are also called directly on plain vectors, without a slot. Tables
// of rows hold the edge cases, damaged records and overflowing numbers among them.
Bytes bytesOf(const PeerWriter& w) {
  const auto v = w.view();
  return Bytes(v.begin(), v.end());
}

std::vector<std::string> names(const MyVector<std::string>& list) {
  return list.snapshot();
}

// A slot of its own whose records are written before its hub state is made.
class FreshSlot {
 public:
  explicit FreshSlot(int index) : slot_(index) {}
  template <class F>
  auto operator()(F&& f) {
    // The slot is current only while f runs, so records have to be written and Code::st() read
    // inside the same callable or a later call on this object.
    SlotScope scope(slot_);
    return f();
  }

 private:
  Slot slot_;
};

// Any other first byte is off, 2 and -1 included, and so are an empty record and a missing one.
// Later bytes don't matter: {1, 0} is on.
TEST(CodeSetUp, TheSwitchRecordsAreOnExactlyWhenTheirFirstByteIsOne) {
  TempHome home;
  struct Row {
    const char* key;
    std::optional<Bytes> record;
    // A pointer to the member lets one loop test different switches.
    bool CodeState::*field;
    bool on;
  };
  const Row rows[] = {
      {"autoDan", Bytes{2}, &CodeState::isAUseDan, false},
      {"autoDan", Bytes{1}, &CodeState::isAUseDan, true},
      {"autoDan", std::nullopt, &CodeState::isAUseDan, false},
      {"autoDan", Bytes{}, &CodeState::isAUseDan, false},
      {"isCuuSat", Bytes{1, 0}, &CodeState::isACuuSat, true},
      {"isApk", Bytes{1}, &CodeState::isAapk, true},
      {"loc_nhom", Bytes{-1}, &CodeState::isALocNhom, false},
      {"isShowTL", Bytes{1}, &CodeState::isAShowTL, true},
  };
  int k = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.key) + " row " + std::to_string(k));
    // The index wraps to stay within 0 to 5, so row 6 uses index 0 again, though with a new Slot
    // object.
    FreshSlot slot(k++ % 6);
    const bool on = slot([&] {
      // Deleting first guarantees that the row without a value really meets a missing record. The
      // first Code::st() must come after the save, since a record written later would no longer be
      // seen by the set-up.
      RMS::deleteRMS(r.key);
      if (r.record) RMS::saveRMS(r.key, *r.record);
      const bool v = Code::st().*r.field;
      RMS::deleteRMS(r.key);
      return v;
    });
    EXPECT_EQ(on, r.on);
  }
}

TEST(CodeSetUp, TheStateStartsAsTheTwoStagesSetIt) {
  TempHome home;
  FreshSlot slot(0);
  slot([] {
    RMS::saveRMS("hc_hlct", Bytes{0, 0, 0, 7});  // the console's, never read back
    const CodeState& c = Code::st();
    EXPECT_EQ(c.cPK, 0);
    EXPECT_FALSE(c.isAuto);
    EXPECT_TRUE(c.instance);
    EXPECT_FALSE(c.workerThread);
    // In these arrays -1 marks a free place, so a new state has its full number of places and no
    // id in them.
    EXPECT_EQ(c.arrItemPickUp, std::vector<int16_t>(128, -1));
    EXPECT_EQ(c.arrItemDel, std::vector<int16_t>(128, -1));
    EXPECT_EQ(c.arrItemThrow, std::vector<int16_t>(300, -1));
    EXPECT_EQ(c.aPickUpRangeValue, 150);
    EXPECT_EQ(c.aAttackRangeValue, -1);
    EXPECT_EQ(c.PosX, -1);
    EXPECT_EQ(c.PosY, -1);
    EXPECT_EQ(c.aSPgameValue, 30);
    EXPECT_EQ(c.aSpeedValue, 5);
    EXPECT_EQ(c.aWidthValue, 100);
    EXPECT_EQ(c.aWaveValue, 100);
    EXPECT_TRUE(c.zoneList.empty());
    EXPECT_FALSE(c.cNameLeader);
    // Splitting an empty text still gives one piece, so the list holds one empty line and isn't
    // empty itself.
    EXPECT_EQ(c.lookerLines, std::vector<std::string>{""});  // the tree ships no text.txt
    // The task objects exist from the start, although auto_ is null and none of them is current.
    for (const void* task :
         {static_cast<const void*>(c.nvhn.get()), static_cast<const void*>(c.taThu.get()),
          static_cast<const void*>(c.tanSat.get()), static_cast<const void*>(c.tuDanh.get()),
          static_cast<const void*>(c.auto_vpsk.get()), static_cast<const void*>(c.aLatHinh.get()),
          static_cast<const void*>(c.aDapDo.get()), static_cast<const void*>(c.aDanhVong.get()),
          static_cast<const void*>(c.aLuyenNgoc.get()),
          static_cast<const void*>(c.choLenhVXMM.get())})
      EXPECT_NE(task, nullptr);
    EXPECT_FALSE(c.auto_);
  });
}

TEST(CodeSetUp, TheGroupRecordIsReadWholeOrUpToItsDamage) {
  TempHome home;
  struct Row {
    const char* what;
    Bytes record;
    std::optional<std::string> leader;
    std::vector<std::string> members, second;
    bool traced;
  };
  auto strings = [](PeerWriter& w, const std::vector<std::string>& s) {
    for (const auto& x : s) w.utf(x);
  };
  // Writes the leader, a one-byte member count, the members, a four-byte second count and the
  // second names. The counts are passed apart from the names so that a row can make them disagree.
  auto record = [&](const std::string& leader, int count, const std::vector<std::string>& members,
                    int32_t second, const std::vector<std::string>& seconds) {
    PeerWriter w;
    w.utf(leader).i8(count);
    strings(w, members);
    w.i32(second);
    strings(w, seconds);
    return bytesOf(w);
  };
  Bytes cut = record("A", 2, {"A", "Bình"}, 0, {});
  // The 11 bytes are the leader (2 for the length, 1 letter), the count, the first member (2 + 1),
  // then the length of "Bình" and 2 of its 5 bytes. The cut therefore falls in the middle of the
  // two-byte letter "ì"; the reader must drop this name and keep "A".
  cut.resize(2 + 1 + 1 + 2 + 1 + 2 + 2);  // inside the second name
  Bytes longName = record("A", 1, {}, 0, {});
  // Four bytes hold the leader and the count; the two added below are a length of 0x7F00, or
  // 32,512, with nothing behind it.
  longName.resize(4);  // the member count, then a name that claims more than is left
  longName.push_back(0x7F);
  longName.push_back(0x00);
  // Whatever was read before the damage is kept: with a second count of INT32_MAX and one name
  // present, "Z" stays and the error is logged. An empty leader becomes no leader at all, not an
  // empty string. A negative member count reads no members, isn't logged, and the second list
  // after it is still read.
  const Row rows[] = {
      {"leader A, members A and B", record("A", 2, {"A", "B"}, 0, {}), "A", {"A", "B"}, {}, false},
      {"empty leader", record("", 2, {"A", "B"}, 0, {}), std::nullopt, {"A", "B"}, {}, false},
      {"second names", record("Chi", 1, {"Chi"}, 2, {"X", "Y"}), "Chi", {"Chi"}, {"X", "Y"}, false},
      {"negative member count", record("A", -3, {}, 1, {"Z"}), "A", {}, {"Z"}, false},
      {"cut among the members", cut, "A", {"A"}, {}, true},
      {"second count beyond the record",
       record("A", 0, {}, INT32_MAX, {"Z"}),
       "A",
       {},
       {"Z"},
       true},
      {"a name longer than the record", longName, "A", {}, {}, true},
      {"empty record", Bytes{}, std::nullopt, {}, {}, true},
  };
  int k = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    FreshSlot slot(k++ % 6);
    slot([&] {
      RMS::saveRMS("W3Group", r.record);
      // The capture must be in place before Code::st(), because the set-up it triggers writes the
      // error.
      LogCapture log;
      const CodeState& c = Code::st();
      EXPECT_EQ(c.cNameLeader, r.leader);
      EXPECT_EQ(names(c.vMember), r.members);
      EXPECT_EQ(names(c.secondNames), r.second);
      EXPECT_EQ(log.errHas("W3Group"), r.traced);
      // Indexes repeat in this loop and index 0 is used again below for the case without a record,
      // so nothing may be left behind.
      RMS::deleteRMS("W3Group");
    });
  }
  // No record: no group.
  FreshSlot slot(0);
  slot([] {
    EXPECT_FALSE(Code::st().cNameLeader);
    EXPECT_EQ(Code::st().vMember.size(), 0);
  });
}

TEST(CodeSetUp, TheTextLinesComeFromTheResourceSplitAtEveryNewline) {
  TempHome home;
  // A missing file gives an empty text and no failure, and so does a name that leads out of the
  // folder.
  EXPECT_EQ(Code::readResourceText("no-such.txt"), "");
  EXPECT_EQ(Code::readResourceText("../escape.txt"), "");
  writeFile(home.path() / "Qel" / "text.txt", std::string_view("xin chào\r\n\nhết\n"));
  EXPECT_EQ(Code::readResourceText("text.txt"), "xin chào\r\n\nhết\n");
  FreshSlot slot(1);
  slot([] {
    // Three newlines make four lines: the "\r" stays at the end of the first, two newlines in a
    // row leave an empty line, and the final newline adds an empty last one.
    EXPECT_EQ(Code::st().lookerLines, (std::vector<std::string>{"xin chào\r", "", "hết", ""}));
  });
}

// Each blank separates two pieces, so a double or leading blank yields an empty piece, and an
// empty piece counts as -1 like an unreadable one. "3  5" thus gives 3, -1, 5. A sign before
// digits is accepted up to the limits of int; 2147483648 is one too many and gives -1.
TEST(CodeSetUp, TheZoneListTakesEveryPieceBetweenSingleBlanks) {
  struct Row {
    const char* text;
    std::vector<int> zones;
  };
  const Row rows[] = {
      {"3 5 x", {3, 5, -1}},
      {"3  5", {3, -1, 5}},
      {"", {-1}},
      {" 7", {-1, 7}},
      {"+7 -2 2147483647 -2147483648", {7, -2, INT_MAX, INT_MIN}},
      {"2147483648 1e3 0x10 +-1 - 12a", {-1, -1, -1, -1, -1, -1}},
  };
  for (const Row& r : rows) EXPECT_EQ(Code::parseZoneList(r.text), r.zones) << r.text;
  TempHome home;
  FreshSlot slot(0);
  slot([] {
    Code::setZoneList("1 2");
    EXPECT_EQ(Code::st().zoneList, (std::vector<int>{1, 2}));
    // A new list replaces the old one and isn't appended to it.
    Code::setZoneList("9");
    EXPECT_EQ(Code::st().zoneList, std::vector<int>{9});
  });
}

// ------------------------------------------------------------------ item lists

std::vector<int16_t> list(std::initializer_list<int> v) {
  return std::vector<int16_t>(v.begin(), v.end());
}

// The id goes into the first negative place unless the array already holds it. A full array of 128
// grows to 138, with 500 at index 128 and -1 in the nine places after it; an empty array grows to
// ten in the same way.
TEST(CodeItemLists, AnIdTakesTheFirstFreeSlotOrTenMore) {
  struct Row {
    const char* what;
    std::vector<int16_t> before;
    int16_t id;
    std::vector<int16_t> after;
  };
  std::vector<int16_t> full(128);
  for (size_t i = 0; i < full.size(); ++i) full[i] = static_cast<int16_t>(i + 1);
  std::vector<int16_t> grown = full;
  grown.resize(138, -1);
  grown[128] = 500;
  const Row rows[] = {
      {"a fifth id", list({1, 2, 3, 4, -1, -1}), 9, list({1, 2, 3, 4, 9, -1})},
      {"already there", list({1, 9, -1}), 9, list({1, 9, -1})},
      {"any negative slot is free", list({1, -5, -1}), 9, list({1, 9, -1})},
      {"an id of 0 is stored", list({-1, 3}), 0, list({0, 3})},
      {"full: ten slots more", full, 500, grown},
      {"empty array", {}, 4, list({4, -1, -1, -1, -1, -1, -1, -1, -1, -1})},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    std::vector<int16_t> a = r.before;
    Code::addTo(a, r.id);
    EXPECT_EQ(a, r.after);
  }
  // Removing, then adding another id, reuses the freed slot.
  std::vector<int16_t> a = list({4, 7, 4, 8});
  // Removal overwrites both 4s with -1 and leaves the length and the other positions alone, so the
  // next add lands at index 0. Removing the absent 99 changes nothing.
  Code::removeFrom(a, 4);
  EXPECT_EQ(a, list({-1, 7, -1, 8}));
  Code::removeFrom(a, 99);
  EXPECT_EQ(a, list({-1, 7, -1, 8}));
  Code::addTo(a, 5);
  EXPECT_EQ(a, list({5, 7, -1, 8}));
}

// A hole is exactly -1 and is filled with the next later id above 0. In {5, -1, -1, 7, 0, 9} the 7
// moves to index 1 and the 9 to index 2, leaving -1 where they stood, while the 0 stays at index
// 4. A -2 is neither filled nor moved.
TEST(CodeItemLists, CompactionFillsOnlyExactHolesAndKeepsTheOrder) {
  struct Row {
    std::vector<int16_t> before, after;
  };
  const Row rows[] = {
      {list({5, -1, -1, 7, 0, 9}), list({5, 7, 9, -1, 0, -1})},
      {list({-1, 4}), list({4, -1})},
      {list({0, -1, 3}), list({0, 3, -1})},
      {list({-2, 3, -1, 6}), list({-2, 3, 6, -1})},
      {list({1, 2, 3}), list({1, 2, 3})},
      {{}, {}},
  };
  for (const Row& r : rows) {
    std::vector<int16_t> a = r.before;
    Code::compact(a);
    EXPECT_EQ(a, r.after) << ::testing::PrintToString(r.before);
  }
}

TEST(CodeItemLists, TheHubsListsThroughTheirEditors) {
  TempHome home;
  FreshSlot slot(2);
  slot([] {
    CodeState& c = Code::st();
    Code::addPickItem(12);
    Code::addDelItem(13);
    Code::addThrowItem(14);
    EXPECT_EQ(c.arrItemPickUp[0], 12);
    EXPECT_EQ(c.arrItemDel[0], 13);
    EXPECT_EQ(c.arrItemThrow[0], 14);
    Code::addPickItem(15);
    // Removing 12 leaves a hole in front of 15; sorting then moves 15 to index 0.
    Code::removePickItem(12);
    Code::sortPickItem();
    EXPECT_EQ(c.arrItemPickUp[0], 15);
    EXPECT_EQ(c.arrItemPickUp[1], -1);
    Code::removeDelItem(13);
    Code::sortDelItem();
    Code::removeThrowItem(14);
    Code::sortThrowItem();
    // Comparing the whole arrays also shows that adding, removing and sorting left their lengths
    // unchanged.
    EXPECT_EQ(c.arrItemDel, std::vector<int16_t>(128, -1));
    EXPECT_EQ(c.arrItemThrow, std::vector<int16_t>(300, -1));

    // The use list: each id once; the first equal one removed.
    EXPECT_FALSE(Code::isItemInUse(7));
    Code::addItemUse(7);
    Code::addItemUse(7);
    EXPECT_EQ(c.vItemUse.size(), 1);
    EXPECT_TRUE(Code::isItemInUse(7));
    Code::removeItemUse(7);
    // The second removal finds nothing and must do no harm.
    Code::removeItemUse(7);
    EXPECT_FALSE(Code::isItemInUse(7));

    // The refine list holds item objects by identity.
    auto a = std::make_shared<Item>(), b = std::make_shared<Item>();
    Code::addTinhLuyenItem(a);
    Code::addTinhLuyenItem(a);
    Code::addTinhLuyenItem(b);
    // Both items are default-made, so their content can't tell them apart, yet both are kept; the
    // repeated a appears once because the pointers are what is compared.
    EXPECT_EQ(c.vItemTinhLuyen.snapshot(), (std::vector<std::shared_ptr<Item>>{a, b}));
  });
}

}  // namespace
}  // namespace qel::test
