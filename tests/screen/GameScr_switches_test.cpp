// The value picker's switches: the same rules whether the focused row is switched (action 1510)
// or its box is clicked; the last row, the player-kill task's top-skill switch, stored on close.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ByteStream.h"
#include "platform/RMS.h"
#include "screen/GameScr_nav_support.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/Char_switches.h"

namespace qel::test {
namespace {

using Switches = std::vector<bool>;

Switches snapshot() {
  Switches out;
  for (int k = 0; k < switches::kSwitchLines; ++k) out.push_back(*switches::switchAt(k));
  return out;
}

void load(const Switches& v) {
  for (int k = 0; k < switches::kSwitchLines; ++k)
    *switches::switchAt(k) = v[static_cast<size_t>(k)];
}

Switches with(Switches v, std::initializer_list<int> rows, bool on) {
  for (int r : rows) v[static_cast<size_t>(r)] = on;
  return v;
}

bool noticePosted() {
  const std::string& text = mResources::t().accountProtectedNotice;
  const auto& st = InfoMe::st();
  if (st.info && st.info->s == text) return true;
  for (int i = 0; i < st.infoWaitToShow.size(); ++i)
    if (st.infoWaitToShow.elementAt(i)->s == text) return true;
  return false;
}

constexpr std::initializer_list<int> kPickUp = {7, 8, 9, 11, 12, 13, 14, 15, 16};

class SwitchesTest : public NavTest, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    NavTest::SetUp();
    screen().resetButton();
    scr().isPaintAuto = true;
    scr().indexMenu = 0;
    scr().indexTitle = 1;
    scr().indexSelect = 0;
    placeList(scr().scrMain);
    scr().scrMain->height = 2000;
  }
  void TearDown() override {
    scr().typeActive = 0;
    NavTest::TearDown();
  }
  // Switches row k through the road under test: the action on the focused row, or a click on
  // the row's box (its press and release, one frame each).
  static void flipRow(int k) {
    if (!GetParam()) {
      scr().indexRow = k;
      screen().flipAutoSwitch();
      return;
    }
    const int x = 20, y = 12 + 30 * k;
    scr().scrMain->pointerIsDowning = false;
    pointerDown(x, y);
    screen().updateKeyBuyItemUITitle();
    tap(x, y);
    screen().updateKeyBuyItemUITitle();
  }
};

TEST_P(SwitchesTest, EveryRowWithTheAccountOpenAndLocked) {
  const Switches off(switches::kSwitchLines, false);
  const Switches on(switches::kSwitchLines, true);
  const Switches noPick = with(off, {17}, true);
  for (int lock : {0, 1}) {
    for (int row = 0; row < switches::kSwitchLines; ++row) {
      // From all off, from all on, and from "pick up nothing" alone.
      struct Case {
        Switches from, want;
      };
      std::vector<Case> cases;
      if (row <= 2 && lock == 1) {
        cases = {{off, off}, {on, with(on, {row}, false)}};
      } else if (row == 12) {
        cases = {{off, with(off, {11, 12}, true)},
                 {on, with(on, {12}, false)},
                 {noPick, with(off, {11, 12}, true)}};
      } else if (row == 17) {
        cases = {{off, noPick},
                 {on, with(on, {17}, false)},
                 {with(on, {17}, false), with(on, kPickUp, false)}};
      } else if (switches::isPickUpLine(row)) {
        cases = {{off, with(off, {row}, true)},
                 {on, with(on, {row}, false)},
                 {noPick, with(off, {row}, true)}};
      } else {
        cases = {{off, with(off, {row}, true)},
                 {on, with(on, {row}, false)},
                 {noPick, with(noPick, {row}, true)}};
      }
      for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "lock " << lock << " row " << row << " case " << i);
        scr().typeActive = static_cast<int8_t>(lock);
        InfoMe::st() = InfoMeState();
        load(cases[i].from);
        flipRow(row);
        EXPECT_EQ(snapshot(), cases[i].want);
        EXPECT_EQ(noticePosted(), row <= 2 && lock == 1);
      }
    }
  }
}

TEST_P(SwitchesTest, PressesInARow) {
  load(Switches(switches::kSwitchLines, false));
  // Row 7 on clears row 17; off again leaves it off.
  *switches::switchAt(17) = true;
  flipRow(7);
  flipRow(7);
  EXPECT_FALSE(*switches::switchAt(7));
  EXPECT_FALSE(*switches::switchAt(17));
  // Row 12 off leaves row 11 on.
  flipRow(12);
  flipRow(12);
  EXPECT_TRUE(*switches::switchAt(11));
  EXPECT_FALSE(*switches::switchAt(12));
  // Row 10 is no pick-up row: row 17 leaves it.
  *switches::switchAt(10) = true;
  flipRow(17);
  EXPECT_TRUE(*switches::switchAt(10));
  EXPECT_FALSE(*switches::switchAt(11));
  // Locked: row 1 stays off on every press, and the notice comes back after it left.
  scr().typeActive = 1;
  for (int press = 0; press < 2; ++press) {
    InfoMe::st() = InfoMeState();
    flipRow(1);
    EXPECT_FALSE(*switches::switchAt(1));
    EXPECT_TRUE(noticePosted());
  }
}

TEST_P(SwitchesTest, TheLastRowIsThePlayerKillTasksTopSkillSwitchAndTheCloseStoresIt) {
  load(Switches(switches::kSwitchLines, false));
  EXPECT_EQ(switches::caption(switches::kTopSkillLine), "Đánh người: skill cấp cao");
  EXPECT_EQ(switches::caption(36), mResources::t().autoOptionLabels.back());
  EXPECT_EQ(switches::caption(38), "");
  RMS::deleteRMS("W9MaxSetting");
  flipRow(switches::kTopSkillLine);
  EXPECT_TRUE(Char::st().preferTopSkill);
  EXPECT_EQ(snapshot(), with(Switches(switches::kSwitchLines, false), {37}, true));
  // Closing the panel stores it as the record's last byte.
  screen().resetButton();
  const std::optional<Bytes> saved = RMS::loadRMS("W9MaxSetting", RMS::Kind::data);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->back(), 1);
  Char::st().preferTopSkill = false;
  ByteReader r(*saved);
  Char::st().readAutoSettings(r);
  EXPECT_TRUE(Char::st().preferTopSkill);
  EXPECT_EQ(r.available(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Roads, SwitchesTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p) {
                           return p.param ? "Click" : "Action";
                         });

using SwitchesActionTest = NavTest;

TEST_F(SwitchesActionTest, RowsOutsideThePickerChangeNothing) {
  load(Switches(switches::kSwitchLines, true));
  for (int row : {-1, switches::kSwitchLines}) {
    scr().indexRow = row;
    screen().flipAutoSwitch();
    EXPECT_EQ(snapshot(), Switches(switches::kSwitchLines, true));
  }
}

}  // namespace
}  // namespace qel::test
