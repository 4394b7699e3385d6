#pragma once
// The command bar's case tables: a slot with a bag (an item in slot 0, a stack of 5 in slot 1,
// slot 2 empty, ten slots), items made for a template, and the runner of a table. A case opens
// one window (every other item window closed), puts the focus, the screen condition and what
// the case prepares, starts with the details panel open and the soft keys set to a marker, runs
// the bar and checks the three keys (caption, id, argument, whether they are the screen's own
// commands or new ones), the details panel, the next-level preview and the requests sent; then
// it runs the bar a second time: the same keys again (the screen's own the very same commands,
// new ones made anew) and no request repeated.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screen/GameScr_cmdbar.h"
#include "screen/GameScr_nav_support.h"
#include "ui/Command.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace qel::test {

using S = GameScrState;
using Field = std::shared_ptr<Command> GameScr::*;
using ItemRef = std::function<std::shared_ptr<Item>()>;

// An expected key: caption and id; `field`: it is that command of the screen; `same`: the same
// command on every call (without being a field of the screen); `arg`: the item it carries
// (none: no argument). {"-"} is no key, {"kept"} the marker the case started with.
struct K {
  std::string caption = "-";
  int id = 0;
  Field field = nullptr;
  ItemRef arg = nullptr;
  bool same = false;
};

inline const K kNone{};
inline const K kKept{"kept", 1};
inline const K kClose{"Đóng", 11066};

struct Case {
  std::string name;
  int menu = 0, title = 1, select = 0;
  bool large = false;
  std::function<void()> prepare = nullptr;
  K left = kNone, center = kNone;
  std::optional<K> right = {};  // none: the table's right key
  bool detailsOpen = true;      // the panel starts open
  std::optional<bool> preview =
      {};  // isUpgradePreview afterwards (it starts the other way); none: untouched
  std::vector<Sent> sends = {};
};

// Every window flag of the item windows, in the bar's order.
inline const std::vector<bool S::*>& barFlags() {
  static const std::vector<bool S::*> flags = {
      &S::isPaintAuto,       &S::isPaintLatHinh,     &S::isPaintEliteShop,   &S::isPaintStore,
      &S::isPaintNonNam,     &S::isPaintNonNu,       &S::isPaintAoNam,       &S::isPaintAoNu,
      &S::isPaintGangTayNam, &S::isPaintGangTayNu,   &S::isPaintQuanNam,     &S::isPaintQuanNu,
      &S::isPaintGiayNam,    &S::isPaintGiayNu,      &S::isPaintLien,        &S::isPaintNhan,
      &S::isPaintNgocBoi,    &S::isPaintPhu,         &S::isPaintWeapon,      &S::isPaintStack,
      &S::isPaintStackLock,  &S::isPaintGrocery,     &S::isPaintGroceryLock, &S::isPaintUpGrade,
      &S::isPaintConvert,    &S::isPaintAuctionSale, &S::isPaintAuctionBuy,  &S::isPaintDotPha,
      &S::isPaintSplit,      &S::isPaintTinhLuyen,   &S::isPaintDichChuyen,  &S::isPaintUpPearl,
      &S::isPaintLuyenThach, &S::isPaintTrade,       &S::isPaintBox,         &S::isPaintPickItem,
      &S::isPaintDelItem,    &S::isPaintThrowItem,   &S::isPaintKhamNgoc,    &S::isPaintLuyenNgoc,
      &S::isPaintSocket,     &S::isPaintDelivery,    &S::isPaintGemRoast,    &S::isPaintGemExtract};
  return flags;
}

class CommandBarTest : public NavTest {
 protected:
  void SetUp() override {
    NavTest::SetUp();
    canvas().isTouchControlSmallScreen = canvas().isTouchControlLargeScreen = false;
    me().arrItemBag.assign(10, nullptr);
    me().arrItemBag[0] = bagItem = item(100, 0, 0, 0, 3);
    me().arrItemBag[1] = bagStack = item(101, 16, 0, 1, 3);
    bagStack->quantity = 5;
    marker = std::make_shared<Command>("kept", 1);
  }
  // An item of a template made for it: id, type, upgrade, slot, container; template level 10.
  static std::shared_ptr<Item> item(int templateId, int type, int upgrade, int indexUI, int typeUI,
                                    const std::string& name = "Vật", int level = 10) {
    auto i = std::make_shared<Item>();
    i->template_ =
        std::make_shared<ItemTemplate>(static_cast<int16_t>(templateId), static_cast<int8_t>(type),
                                       0, name, "", static_cast<int8_t>(level), 0, 0, false);
    i->upgrade = upgrade;
    i->indexUI = indexUI;
    i->typeUI = typeUI;
    i->quantity = 1;
    return i;
  }
  static void closeBar() {
    for (bool S::*flag : barFlags()) scr().*flag = false;
  }
  // One key against its expectation.
  static void expectKey(const char* which, const std::shared_ptr<Command>& got, const K& want,
                        const std::shared_ptr<Command>& marker) {
    SCOPED_TRACE(which);
    if (want.caption == "kept") {
      EXPECT_EQ(got, marker);
      return;
    }
    EXPECT_EQ(keyOf(got), (Key{want.caption, want.id}));
    if (!got) return;
    if (want.field) {
      EXPECT_EQ(got, screen().*want.field) << "the screen's own command";
    }
    if (want.arg) {
      const auto* carried = std::any_cast<std::shared_ptr<Item>>(&got->p);
      ASSERT_TRUE(carried) << "an item argument";
      EXPECT_EQ(*carried, want.arg());
    } else if (!want.field) {
      EXPECT_FALSE(got->p.has_value()) << "no argument";
    }
  }
  // The second run's key: the screen's own commands again, new keys made anew.
  static void expectAgain(const char* which, const std::shared_ptr<Command>& first,
                          const std::shared_ptr<Command>& again, const K& want) {
    SCOPED_TRACE(which);
    EXPECT_EQ(keyOf(again), keyOf(first));
    if (!first || want.caption == "kept") return;
    if (want.field || want.same)
      EXPECT_EQ(again, first);
    else
      EXPECT_NE(again, first) << "a key made for the call";
  }

  void run(bool S::*flag, const std::vector<Case>& cases, const K& right) {
    auto& s = scr();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      closeBar();
      s.*flag = true;
      s.indexMenu = c.menu;
      s.indexTitle = c.title;
      s.indexSelect = c.select;
      canvas().isTouchControlLargeScreen = c.large;
      s.isPaintItemInfo = true;
      s.isUpgradePreview = c.preview ? !*c.preview : false;
      screen().infoItem.reset();
      s.detailsAsked.clear();
      if (c.prepare) c.prepare();
      screen().left = screen().center = screen().right = marker;
      SendQueue::gI().clear();
      screen().updateCommandForUI();
      const auto l = screen().left, m = screen().center, r = screen().right;
      const K& wantRight = c.right ? *c.right : right;
      expectKey("left", l, c.left, marker);
      expectKey("centre", m, c.center, marker);
      expectKey("right", r, wantRight, marker);
      EXPECT_EQ(s.isPaintItemInfo, c.detailsOpen);
      EXPECT_EQ(s.isUpgradePreview, c.preview ? *c.preview : false);
      EXPECT_EQ(sent(), c.sends);
      SendQueue::gI().clear();
      screen().updateCommandForUI();
      expectAgain("left again", l, screen().left, c.left);
      expectAgain("centre again", m, screen().center, c.center);
      expectAgain("right again", r, screen().right, wantRight);
      EXPECT_TRUE(sent().empty()) << "asked again at once";
    }
    canvas().isTouchControlLargeScreen = false;
  }

  std::shared_ptr<Item> bagItem, bagStack;
  std::shared_ptr<Command> marker;
};

// The details request of a window's slot, command 42.
inline std::vector<Sent> asks(int typeUI, int index) {
  return {{42, {static_cast<uint8_t>(typeUI), static_cast<uint8_t>(index)}}};
}

}  // namespace qel::test
