/*
 * Lets a crafting test fill the bag, run a screen action and read back what was sent and shown. A
 * Kind describes an item, itemOf builds it and put places it in the bag; act and answerYes then
 * return the requests queued meanwhile. The fixture has no data of its own: its static helpers
 * work on the state behind me(), scr(), GameCanvas::st() and InfoMe::st(), which reset puts back
 * around each test.
 */
#pragma once
// The crafting windows' test slot: bag items of a chosen kind, every working slot empty and no
// window open before and after each test, actions run with the requests they queue, and the
// message dialog, its keys and the personal notices read back.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "render/mFont.h"
#include "screen/GameScr_nav_support.h"
#include "ui/Command.h"
#include "ui/InfoMe.h"
#include "ui/MsgDlg.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace qel::test {

using Sents = std::vector<Sent>;

inline constexpr int kBag = 30;
inline constexpr int kWeapon = 1, kStone = 26, kInsurance = 28, kGem = 34, kDestiny = 40;

// An aggregate that stone() fills by position, so the order of the fields matters.
struct Kind {
  int type = kWeapon;
  int level = 10;
  int id = 100;
  int upgrade = 0;
  std::string name = "Kiếm";
};

inline std::shared_ptr<Item> itemOf(const Kind& k, int slot) {
  auto item = std::make_shared<Item>();
  item->typeUI = 3;
  item->indexUI = slot;
  item->upgrade = k.upgrade;
  item->quantity = 1;
  // The casts narrow the ids to 16 bits and the type and level to 8, so a level above 127 does not
  // survive.
  item->template_ =
      std::make_shared<ItemTemplate>(static_cast<int16_t>(k.id), static_cast<int8_t>(k.type), 2,
                                     k.name, "", static_cast<int8_t>(k.level), 0, 0, false);
  return item;
}

inline Kind stone(int id = 1) {
  return {kStone, 1, id, 0, "Đá"};
}

class CraftingTest : public NavTest {
 protected:
  using ItemPtr = std::shared_ptr<Item>;
  void SetUp() override {
    NavTest::SetUp();
    reset();
  }
  // No window is left open for the next test.
  void TearDown() override {
    // Runs before the base teardown, while the state it clears is still set up.
    reset();
    NavTest::TearDown();
  }
  static void reset() {
    // Valid bag slots are 0 to 29 after this.
    me().arrItemBag = ItemArray(kBag);
    auto& s = scr();
    s.isPaintUpGrade = s.isPaintDotPha = s.isPaintSocket = s.isPaintConvert = s.isGoldUpgrade =
        false;
    s.isPaintUpPearl = s.isPaintLuyenThach = s.isPaintSplit = s.isPaintTinhLuyen = false;
    s.isPaintDichChuyen = s.isPaintLuyenNgoc = s.isPaintGemRoast = s.isPaintGemExtract =
        s.isPaintKhamNgoc = false;
    s.itemUpGrade = s.itemSplit = nullptr;
    s.arrItemUpGrade = ItemArray(18);
    s.arrItemConvert = ItemArray(3);
    s.arrItemUpPeal = ItemArray(24);
    s.arrItemSplit = ItemArray(24);
    s.indexSelect = 0;
    GameCanvas::st().currentDialog = nullptr;
    screen().left.reset();
    screen().center.reset();
    // Drops notices still waiting, so notices() does not return an earlier test's.
    InfoMe::st() = InfoMeState();
  }
  // Replaces what the slot held; the returned pointer shares the bag's item, so later changes
  // through it show there.
  static ItemPtr put(int slot, const Kind& k) {
    return me().arrItemBag[static_cast<size_t>(slot)] = itemOf(k, slot);
  }
  static Sents act(int id, const std::any& p = {}) {
    return requestsOf([&] { screen().actionPerform(id, p); });
  }
  // "Có" (or the centre key) of the current dialog.
  static Sents answerYes() {
    // Needs an open dialog with a left command, as neither pointer is checked.
    return requestsOf([] { GameCanvas::st().currentDialog->left->performAction(); });
  }
  static std::string shownText() {
    const auto& c = GameCanvas::st();
    if (!c.currentDialog || c.currentDialog != c.msgdlg) return "";
    std::string text;
    // Wrapped lines are joined with no separator: "ab" and "cd" read "abcd".
    for (const auto& line : c.msgdlg->info) text += line;
    return text;
  }
  // Wraps the expected text as wide as the dialog's and compares line by line; a canvas 240 wide
  // with padLeft 10 gives 240 - 20 - 40 = 180.
  static bool shows(const std::string& text) {
    const auto& c = GameCanvas::st();
    return c.currentDialog && c.currentDialog == c.msgdlg &&
           c.msgdlg->info ==
               mFont::tahoma_7b_white().wrapText(text, c.w - 2 * c.msgdlg->padLeft - 40);
  }
  static Key centre() { return keyOf(GameCanvas::st().currentDialog->center); }
  static Key leftKey() { return keyOf(GameCanvas::st().currentDialog->left); }
  static Key rightKey() { return keyOf(GameCanvas::st().currentDialog->right); }
  static std::vector<std::string> notices() {
    std::vector<std::string> out;
    // Reads a snapshot, checking the font by address and the speed of each notice; a mismatch
    // fails the test but the text is still collected.
    for (const auto& it : InfoMe::st().infoWaitToShow.snapshot()) {
      EXPECT_EQ(it->f, &mFont::tahoma_7_red());
      EXPECT_EQ(it->speed, 15);
      out.push_back(it->s);
    }
    return out;
  }
};

}  // namespace qel::test
