// The character class start-up: the frame table, the shared values, and the auto-play settings
// with their record "W9MaxSetting" (no record, a round trip, short records, list counts, the
// frame delay, the top-skill switch after the older layout's end).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "autoplay/Code.h"
#include "autoplay/CodePhu.h"
#include "platform/ByteStream.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "render/mFont.h"
#include "support/TestSupport.h"
#include "world/Char.h"

namespace qel {
namespace {

TEST(CharFrameTable, FrameZeroAndTheJumpFrames) {
  using Slots = std::array<std::array<int, 3>, 4>;
  EXPECT_EQ(Char::CharInfo[0], (Slots{{{0, -10, 32}, {1, -7, 7}, {1, -11, 15}, {1, -9, 45}}}));
  const std::array<int, 3> none{0, 0, 0};
  const std::array<std::array<int, 3>, 4> heads{
      {{4, -13, 26}, {5, -13, 25}, {6, -12, 26}, {7, -13, 25}}};
  for (int f = 8; f <= 11; ++f) {
    EXPECT_EQ(Char::CharInfo[f][0], heads[static_cast<size_t>(f - 8)]) << f;
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(Char::CharInfo[f][s], none) << f << " " << s;
  }
  // Every image number stays inside its set: head 8, leg 10, body 18, weapon 2.
  const int sizes[] = {8, 10, 18, 2};
  for (const auto& frame : Char::CharInfo)
    for (int s = 0; s < 4; ++s) {
      EXPECT_GE(frame[s][0], 0);
      EXPECT_LT(frame[s][0], sizes[s]);
    }
}

// A slot 1 bound and locked whose character state the test makes, with a temporary home for
// its records.
class CharStartupTest : public ::testing::Test {
 protected:
  void SetUp() override { freshSlot(); }
  void TearDown() override {
    scope_.reset();
    slot_.reset();
  }
  // Replaces the slot by a new one whose state is not made yet.
  void freshSlot() {
    scope_.reset();
    slot_ = std::make_unique<Slot>(0);
    scope_ = std::make_unique<SlotScope>(*slot_);
  }
  // Stores the settings record of slot 1 as the settings store does.
  void writeRecord(const Bytes& b) { RMS::saveRMS("W9MaxSetting", b); }
  // Makes the slot's character state (the start-up runs) and keeps what it printed.
  CharState& startUp() {
    LogCapture log;
    CharState& s = Char::st();
    printed = log.out();
    return s;
  }

  test::TempHome home;
  std::string printed;

 private:
  std::unique_ptr<Slot> slot_;
  std::unique_ptr<SlotScope> scope_;
};

TEST_F(CharStartupTest, SharedValuesAreSetOnceForTheSlot) {
  CharState& s = startUp();
  EXPECT_TRUE(s.isSendMove);
  EXPECT_EQ(s.slideReportDelay, 250);
  EXPECT_EQ(s.partEffectCache.size(), 0);
  EXPECT_EQ(s.nameFonts[0], &mFont::tahoma_7_white);
  EXPECT_EQ(s.nameFonts[1], &mFont::tahoma_7_blue1);
  EXPECT_EQ(s.nameFonts[2], &mFont::tahoma_7b_purple);
  EXPECT_EQ(s.nameFonts[3], &mFont::tahoma_7b_yellow);
  EXPECT_EQ(s.locate, (std::array<int8_t, 12>{0, 0, 0, -1, -1, -1, -2, -2, -2, -1, -1, -1}));
  for (int8_t bob : s.locate) {
    EXPECT_LE(bob, 0);  // never down
    EXPECT_GE(bob, -2);
  }
  EXPECT_EQ(printed, "Load Auto\n");
  LogCapture log;
  Char::st();
  Char::gI();
  EXPECT_EQ(log.out(), "");  // once per slot
}

// The switches of the record in its order, with the values a test gives them.
struct Settings {
  bool isAHP = true;
  int aHpValue = 41;
  bool isAMP = true;
  int aMpValue = 42;
  bool isAFood = true;
  int aFoodValue = 43;
  std::array<bool, 6> block7{false, true, true, false, false, false};
  int aHpMpValue = 44;
  bool isAPickYHMS = true;
  int aDaValue = 45;
  bool isALuyenDa = true;
  int aLuyenDaValue = 46;
  std::array<bool, 2> block13{true, true};
  int aTBValue = 47;
  // isAPickVPNV, isAPickVPSK, isAPickAll, isAPickSVC, isANoPick, isAReMap, isATsMapTrong,
  // isAMuaFood, isANoMP, isAReConnect, isAChuyenMapHetQuai, isANePk, isASanTaTl, isADanhQuai,
  // isADanhTA, isADanhTL, isACongTN, isACongKN, isADanhNhom: each the opposite of its default.
  std::array<bool, 19> block15{true,  false, true,  true,  true,  false, false, true, false, false,
                               false, true,  false, false, false, false, true,  true, false};
  std::vector<int> pick{5, 9, 300};
  int frameDelay = 45;
  std::array<bool, 3> block19{true, true, true};
  std::vector<int> del{77, 78};
  bool isUseCL = true;
  std::vector<std::pair<int, int>> sales{{12, 5'000}, {-3, 100}};
  std::array<bool, 2> block25{true, true};
  // The player-kill task's top-skill switch, after the older layout's end (none: a record of
  // that layout, without it).
  std::optional<bool> preferTopSkill = true;
};

// The record as the settings store writes it: integers big-endian, booleans one byte.
Bytes record(const Settings& v) {
  ByteWriter w;
  auto flags = [&](const auto& a) {
    for (bool b : a) w.writeBoolean(b);
  };
  auto list = [&](const std::vector<int>& ids) {
    w.writeInt(static_cast<int32_t>(ids.size()));
    for (int id : ids) w.writeShort(id);
  };
  w.writeBoolean(v.isAHP);
  w.writeInt(v.aHpValue);
  w.writeBoolean(v.isAMP);
  w.writeInt(v.aMpValue);
  w.writeBoolean(v.isAFood);
  w.writeInt(v.aFoodValue);
  flags(v.block7);
  w.writeInt(v.aHpMpValue);
  w.writeBoolean(v.isAPickYHMS);
  w.writeInt(v.aDaValue);
  w.writeBoolean(v.isALuyenDa);
  w.writeInt(v.aLuyenDaValue);
  flags(v.block13);
  w.writeInt(v.aTBValue);
  flags(v.block15);
  list(v.pick);
  w.writeInt(v.frameDelay);
  flags(v.block19);
  list(v.del);
  w.writeBoolean(v.isUseCL);
  w.writeInt(static_cast<int32_t>(v.sales.size()));
  for (auto [id, price] : v.sales) {
    w.writeShort(id);
    w.writeInt(price);
  }
  flags(v.block25);
  if (v.preferTopSkill) w.writeBoolean(*v.preferTopSkill);
  return w.take();
}

// The loaded values in record order, read back into the same shape.
Settings loaded(const CharState& s) {
  const CodeState& code = Code::st();
  Settings v;
  v.isAHP = s.isAHP;
  v.aHpValue = s.aHpValue;
  v.isAMP = s.isAMP;
  v.aMpValue = s.aMpValue;
  v.isAFood = s.isAFood;
  v.aFoodValue = s.aFoodValue;
  v.block7 = {s.isABuff, s.isAKhienMana, s.isADotQuai, s.isADungPT, s.isAPickYen, s.isAPickYHM};
  v.aHpMpValue = s.aHpMpValue;
  v.isAPickYHMS = s.isAPickYHMS;
  v.aDaValue = s.aDaValue;
  v.isALuyenDa = s.isALuyenDa;
  v.aLuyenDaValue = s.aLuyenDaValue;
  v.block13 = {s.isAPickTB, s.isAPickTBLa};
  v.aTBValue = s.aTBValue;
  v.block15 = {s.isAPickVPNV, s.isAPickVPSK,  s.isAPickAll,          s.isAPickSVC,
               s.isANoPick,   s.isAReMap,     s.isATsMapTrong,       s.isAMuaFood,
               s.isANoMP,     s.isAReConnect, s.isAChuyenMapHetQuai, s.isANePk,
               s.isASanTaTl,  s.isADanhQuai,  s.isADanhTA,           s.isADanhTL,
               s.isACongTN,   s.isACongKN,    s.isADanhNhom};
  auto used = [](const std::vector<int16_t>& list) {
    std::vector<int> ids;
    for (int16_t id : list)
      if (id >= 0) ids.push_back(id);
    return ids;
  };
  v.pick = used(code.arrItemPickUp);
  v.frameDelay = code.aSPgameValue;
  v.block19 = {s.isALuyenTTT, s.isALuyenTTC, CodePhu::st().isLocDo};
  v.del = used(code.arrItemDel);
  v.isUseCL = s.isUseCL;
  v.sales.clear();
  for (int i = 0; i < code.marketItemIds.size(); ++i)
    v.sales.emplace_back(code.marketItemIds.elementAt(i), code.marketPrices.elementAt(i));
  v.block25 = {s.isBuyCL, s.isAutoSkillDB};
  v.preferTopSkill = s.preferTopSkill;
  return v;
}

bool operator==(const Settings& a, const Settings& b) {
  return record(a) == record(b);
}

// The defaults of a slot without a record, in the same shape.
Settings defaults() {
  Settings v;
  v.isAHP = v.isAMP = v.isAFood = false;
  v.aHpValue = v.aMpValue = 20;
  v.aFoodValue = 70;
  v.block7 = {true, false, false, true, true, true};
  v.aHpMpValue = 30;
  v.isAPickYHMS = false;
  v.aDaValue = 3;
  v.isALuyenDa = false;
  v.aLuyenDaValue = 5;
  v.block13 = {false, false};
  v.aTBValue = 30;
  v.block15 = {false, true,  false, false, false, true, true,  false, true, true,
               true,  false, true,  true,  true,  true, false, false, true};
  v.pick.clear();
  v.frameDelay = 30;
  v.block19 = {false, false, false};
  v.del.clear();
  v.isUseCL = false;
  v.sales.clear();
  v.block25 = {false, false};
  v.preferTopSkill = false;
  return v;
}

TEST_F(CharStartupTest, WithoutARecordTheDefaultsStand) {
  CharState& s = startUp();
  EXPECT_TRUE(loaded(s) == defaults());
  EXPECT_FALSE(s.isManualFocus);
  const CodeState& code = Code::st();
  EXPECT_EQ(code.arrItemPickUp, std::vector<int16_t>(128, -1));
  EXPECT_EQ(code.arrItemDel, std::vector<int16_t>(128, -1));
  EXPECT_EQ(printed, "Load Auto\n");
}

TEST_F(CharStartupTest, ARecordOfTheStoreLoadsBackWhole) {
  const Settings given;
  ASSERT_FALSE(given == defaults());
  writeRecord(record(given));
  CharState& s = startUp();
  EXPECT_TRUE(loaded(s) == given);
  const CodeState& code = Code::st();
  EXPECT_EQ(std::vector<int16_t>(code.arrItemPickUp.begin(), code.arrItemPickUp.begin() + 4),
            (std::vector<int16_t>{5, 9, 300, -1}));
  EXPECT_EQ(code.arrItemPickUp.size(), 128u);
  EXPECT_EQ(code.arrItemDel[1], 78);
  EXPECT_EQ(printed, "Load Auto\nlent: 3\nlentDel: 2\n");
}

TEST_F(CharStartupTest, TheSavedSettingsLoadBackInTheNextSlot) {
  const Settings given;
  writeRecord(record(given));
  startUp().isAHP = false;
  Code::st().arrItemDel[5] = 91;
  Char::st().saveAutoSettings();
  Settings want = given;
  want.isAHP = false;
  want.del = {77, 78, 91};
  RMS::flush();
  freshSlot();
  EXPECT_TRUE(loaded(startUp()) == want);
  EXPECT_EQ(Code::st().arrItemDel.size(), 128u);
}

TEST_F(CharStartupTest, TheSaveWritesTheUsedSlotsOnly) {
  startUp();
  LogCapture log;
  Char::st().saveAutoSettings();
  const std::optional<Bytes> empty = RMS::loadRMS("W9MaxSetting", RMS::Kind::data);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->size(), 83u);
  EXPECT_EQ(*empty, record(defaults()));
  EXPECT_EQ(log.out(), "Save Auto\nlent: 0\nlentDel: 0\n");

  CodeState& code = Code::st();
  code.arrItemPickUp[0] = 5;
  code.arrItemPickUp[3] = 9;
  code.arrItemPickUp[7] = 300;
  code.arrItemPickUp[9] = -7;  // any negative slot is empty
  code.arrItemDel[2] = 77;
  Char::st().saveAutoSettings();
  Settings want = defaults();
  want.pick = {5, 9, 300};
  want.del = {77};
  EXPECT_EQ(RMS::loadRMS("W9MaxSetting", RMS::Kind::data), record(want));
  RMS::flush();
  freshSlot();
  startUp();
  EXPECT_EQ(
      std::vector<int16_t>(Code::st().arrItemPickUp.begin(), Code::st().arrItemPickUp.begin() + 4),
      (std::vector<int16_t>{5, 9, 300, -1}));
  EXPECT_EQ(Code::st().arrItemDel[0], 77);
}

TEST_F(CharStartupTest, AShortRecordKeepsWhatItHolds) {
  Settings given;
  Bytes b = record(given);
  b.resize(5);
  writeRecord(b);
  Settings expected = defaults();
  expected.isAHP = true;
  expected.aHpValue = 41;
  EXPECT_TRUE(loaded(startUp()) == expected);
  EXPECT_EQ(printed, "Load Auto\n");
}

TEST_F(CharStartupTest, ARecordEndingInsideTheDeleteListKeepsThePickList) {
  Settings given;
  Bytes b = record(given);
  b.resize(b.size() - 1 - 2 - 12 - 4 - 1 - 1);  // cut inside the second delete id
  writeRecord(b);
  Settings expected = given;
  expected.del.clear();
  expected.isUseCL = false;
  expected.sales.clear();
  expected.block25 = {false, false};
  expected.preferTopSkill = false;
  EXPECT_TRUE(loaded(startUp()) == expected);
  EXPECT_EQ(printed, "Load Auto\nlent: 3\nlentDel: 2\n");
}

TEST_F(CharStartupTest, ARecordOfTheOlderLayoutReadsWholeWithTheTopSkillSwitchOff) {
  Settings given;
  given.preferTopSkill.reset();
  const Bytes b = record(given);
  ASSERT_EQ(b.back(), 1);  // it ends with isAutoSkillDB
  writeRecord(b);
  CharState& s = startUp();
  Settings expected = given;
  expected.preferTopSkill = false;
  EXPECT_TRUE(loaded(s) == expected);
  EXPECT_FALSE(s.preferTopSkill);
  // The next save writes the switch at the end.
  s.preferTopSkill = true;
  s.saveAutoSettings();
  EXPECT_EQ(RMS::loadRMS("W9MaxSetting", RMS::Kind::data), record(Settings{}));
}

TEST_F(CharStartupTest, ALongPickListGrowsByTens) {
  Settings given;
  given.pick.clear();
  for (int i = 0; i < 130; ++i) given.pick.push_back(1000 + i);
  writeRecord(record(given));
  startUp();
  const auto& list = Code::st().arrItemPickUp;
  ASSERT_EQ(list.size(), 140u);
  EXPECT_EQ(list[0], 1000);
  EXPECT_EQ(list[129], 1129);
  for (size_t i = 130; i < 140; ++i) EXPECT_EQ(list[i], -1) << i;
  EXPECT_EQ(Code::st().arrItemDel.size(), 128u);
}

// A count field of the record replaced: the load ends there or skips that list.
struct CountCase {
  const char* what;
  int pick, del, sales;
  int frameDelay;  // 45 once read
  bool readOn;     // the fields after the sales are read
  const char* printed;
};

TEST_F(CharStartupTest, ListCountsBeyondTheRecordEndTheLoad) {
  const CountCase cases[] = {
      {"no picks", 0, 2, 2, 45, true, "Load Auto\nlent: 0\nlentDel: 2\n"},
      {"a negative pick count", -5, 2, 2, 45, true, "Load Auto\nlent: -5\nlentDel: 2\n"},
      {"picks beyond the record", 2'147'483'647, 2, 2, 30, false, "Load Auto\nlent: 2147483647\n"},
      {"picks just beyond the record", 60, 2, 2, 30, false, "Load Auto\nlent: 60\n"},
      {"deletes beyond the record", 3, 2'000'000'000, 2, 45, false,
       "Load Auto\nlent: 3\nlentDel: 2000000000\n"},
      {"sales beyond the record", 3, 2, 1'000'000, 45, false, "Load Auto\nlent: 3\nlentDel: 2\n"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    freshSlot();
    Bytes b = record(Settings{});
    // The three counts of this record: after the 60-byte head; after the three picks, the
    // delay and three switches; after the two deletes and one switch.
    const size_t pickAt = 60, delAt = pickAt + 4 + 6 + 4 + 3, salesAt = delAt + 4 + 4 + 1;
    for (auto [at, v] : {std::pair{pickAt, k.pick}, {delAt, k.del}, {salesAt, k.sales}}) {
      ByteWriter count;
      count.writeInt(v);
      std::copy(count.bytes().begin(), count.bytes().end(), b.begin() + static_cast<long>(at));
    }
    if (k.pick <= 0) b.erase(b.begin() + pickAt + 4, b.begin() + pickAt + 10);  // no ids
    writeRecord(b);
    CharState& s = startUp();
    EXPECT_EQ(printed, k.printed);
    const CodeState& code = Code::st();
    EXPECT_EQ(code.arrItemPickUp.size(), 128u);
    EXPECT_EQ(code.arrItemDel.size(), 128u);
    EXPECT_EQ(code.aSPgameValue, k.frameDelay);
    EXPECT_EQ(s.isBuyCL, k.readOn);
  }
}

TEST_F(CharStartupTest, AFrameDelayOutsideZeroToASecondKeepsTheDefault) {
  const std::pair<int, int> cases[] = {
      {0, 0}, {1'000, 1'000}, {-1, 30}, {1'001, 30}, {-2'147'483'647 - 1, 30}};
  for (auto [stored, used] : cases) {
    freshSlot();
    Settings given;
    given.frameDelay = stored;
    writeRecord(record(given));
    CharState& s = startUp();
    EXPECT_EQ(Code::st().aSPgameValue, used) << stored;
    EXPECT_TRUE(s.isAutoSkillDB) << stored;  // the load goes on
  }
}

TEST(CodeLists, AnIdTakesTheFirstEmptySlotAndAFullListGrowsByTen) {
  test::TempHome home;
  Slot slot(0);
  SlotScope scope(slot);
  auto& list = Code::st().arrItemPickUp;
  list.assign(128, 7);
  list[3] = -1;
  Code::addPickItem(40);
  EXPECT_EQ(list[3], 40);
  EXPECT_EQ(list.size(), 128u);
  Code::addPickItem(41);
  ASSERT_EQ(list.size(), 138u);
  EXPECT_EQ(list[128], 41);
  EXPECT_EQ(std::count(list.begin(), list.end(), -1), 9);
  Code::addDelItem(42);
  EXPECT_EQ(Code::st().arrItemDel[0], 42);
}

}  // namespace
}  // namespace qel
