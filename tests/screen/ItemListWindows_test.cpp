// The auto-play item-list windows on the recording batch: opening, the grid's rows (a partial
// last row counts, so every entry is reachable), the icons, the focus, the bag tab, and the
// add, remove and sort rows through the soft key the command bar offers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "autoplay/Code.h"
#include "screen/ItemWindowsTestSupport.h"
#include "ui/Command.h"
#include "ui/Scroll.h"
#include "world/ItemTemplates.h"

namespace qel {
namespace {

using test::ItemWindowsTest;
namespace windows = test::windows;
using List = std::vector<int16_t> CodeState::*;

constexpr uint32_t kListLine = 0xBB1166;
constexpr int kIconTemplate = 50;  // a template of the fixture's table

struct Window {
  const char* name;
  int open;
  bool GameScrState::*flag;
  List list;
  const char* painter;
  const char* title;
  int remove, sort, add;
};
const Window kWindows[] = {
    {"pick", 1100076, &GameScrState::isPaintPickItem, &CodeState::arrItemPickUp, "paint_PickItem",
     "Nhặt đồ", 1100077, 1100078, 1100079},
    {"delete", 11000761, &GameScrState::isPaintDelItem, &CodeState::arrItemDel, "paint_DelItem",
     "Del đồ", 11000771, 11000781, 11000791},
    {"throw", 11000799, &GameScrState::isPaintThrowItem, &CodeState::arrItemThrow,
     "paint_ThrowItem", "Vứt đồ", 11000800, 11000801, 11000802},
};

class ItemListWindowsTest : public ItemWindowsTest {
 protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    windows::closeAll();
    iconOf(kIconTemplate);
    ItemTemplates::add(windows::item(kIconTemplate, 3, 0)->template_);
    auto& code = Code::st();
    code.arrItemPickUp.assign(128, -1);
    code.arrItemDel.assign(128, -1);
    code.arrItemThrow.assign(300, -1);
  }
  // Cells outlined in the list's colour.
  int listCells() const {
    const float c = static_cast<float>(GameScr::st().indexSize);
    const std::vector<RectF> lines = fills(kListLine);
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const RectF& r) { return r.w == c && r.h == 1; }));
  }
  // The soft key the command bar gives for the focus, performed.
  void performLeft() {
    screen->updateCommandForUI();
    ASSERT_TRUE(screen->left);
    screen->actionPerform(screen->left->idAction, screen->left->p);
  }
};

TEST_F(ItemListWindowsTest, OpeningKeepsTheOtherWindowsAndShowsTheListTab) {
  for (const Window& w : kWindows) {
    SCOPED_TRACE(w.name);
    windows::closeAll();
    s().isPaintTrade = true;
    s().indexMenu = 3;
    screen->actionPerform(w.open, {});
    EXPECT_TRUE(s().*w.flag);
    EXPECT_TRUE(s().isPaintTrade);
    EXPECT_EQ(s().indexMenu, 0);
    EXPECT_EQ(screen->right, screen->cmdCloseAll);
    EXPECT_EQ(s().popupW, 175);
    EXPECT_EQ(s().popupH, 200);
    s().isPaintTrade = false;
    paintBlock();
    EXPECT_NE(std::find(s().windowsPainted.begin(), s().windowsPainted.end(), w.painter),
              s().windowsPainted.end());
  }
}

TEST_F(ItemListWindowsTest, TheGridHasARowForEveryEntryAndDrawsTheirIcons) {
  struct Case {
    const Window& window;
    size_t length;
    int rows;
  };
  const Case cases[] = {{kWindows[0], 128, 22},
                        {kWindows[1], 128, 22},
                        {kWindows[2], 300, 50},
                        {kWindows[0], 6, 1},
                        {kWindows[0], 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window.name) + " " + std::to_string(c.length));
    windows::closeAll();
    (Code::st().*c.window.list).assign(c.length, -1);
    screen->actionPerform(c.window.open, {});
    s().indexTitle = 0;
    paintBlock();
    EXPECT_EQ(s().rows, c.rows);
    // The five rows of the view and the one partly in it below.
    EXPECT_EQ(listCells(), std::min(c.rows, 6) * 6);
    EXPECT_TRUE(drawnIn(kIconRgb).empty());
  }
}

TEST_F(ItemListWindowsTest, TheLastEntryOfAFullPickListCanBeReachedAndRemoved) {
  auto& list = Code::st().arrItemPickUp;
  list[127] = kIconTemplate;
  screen->actionPerform(1100076, {});
  paintBlock();
  EXPECT_TRUE(drawnIn(kIconRgb).empty());  // row 21 lies below the view
  // Scrolled to the end, the entry's icon is in its cell (column 1 of row 21).
  s().scrMain->cmy = s().scrMain->cmyLim;
  paintBlock();
  ASSERT_EQ(s().scrMain->cmyLim, (22 - 5) * s().indexSize);
  const std::vector<RectF> icons = drawnIn(kIconRgb);
  ASSERT_EQ(icons.size(), 1u);
  const int c = s().indexSize;
  const float cx = static_cast<float>(s().xstart + c + c / 2);
  const float cy = static_cast<float>(s().ystart + 21 * c + c / 2 - s().scrMain->cmy);
  EXPECT_FLOAT_EQ(icons[0].x + icons[0].w / 2, cx);
  EXPECT_FLOAT_EQ(icons[0].y + icons[0].h / 2, cy);
  // The focus on it: the white outline, the cursor 5 pixels up and left, and "Xóa" removes it.
  s().indexTitle = 1;
  s().indexSelect = 127;
  paintBlock();
  const float x = static_cast<float>(s().xstart + c);
  const float y = static_cast<float>(s().ystart + 21 * c - s().scrMain->cmy);
  EXPECT_TRUE(outlined(0xFFFFFF, x, y, static_cast<float>(c)));
  const std::vector<RectF> cursor = drawnIn(kSelectRgb);
  ASSERT_EQ(cursor.size(), 1u);
  EXPECT_FLOAT_EQ(cursor[0].x, x - 5);
  EXPECT_FLOAT_EQ(cursor[0].y, y - 5);
  performLeft();
  EXPECT_EQ(list[127], -1);
}

TEST_F(ItemListWindowsTest, AddRemoveAndSortThroughTheSoftKey) {
  for (const Window& w : kWindows) {
    SCOPED_TRACE(w.name);
    windows::closeAll();
    auto& list = Code::st().*w.list;
    screen->actionPerform(w.open, {});
    // The bag tab paints the bag; "Thêm" adds the focused bag item's template, once.
    s().indexMenu = 1;
    auto& bag = me().arrItemBag;
    bag.assign(30, nullptr);
    bag[4] = windows::item(kIconTemplate, 3, 0, false, 1);
    s().indexSelect = 4;
    paintBlock();
    EXPECT_EQ(s().windowsPainted.back(), std::string("paintBag:") + w.title);
    screen->updateCommandForUI();
    ASSERT_TRUE(screen->left);
    EXPECT_EQ(screen->left->caption, "Thêm");
    EXPECT_EQ(screen->left->idAction, w.add);
    performLeft();
    performLeft();
    EXPECT_EQ(std::count(list.begin(), list.end(), kIconTemplate), 1);
    // An empty bag slot offers the bag's sort instead and adds nothing.
    s().indexSelect = 5;
    screen->updateCommandForUI();
    ASSERT_TRUE(screen->left);
    EXPECT_EQ(screen->left->idAction, 110221);
    // The list tab: an empty cell or a focus outside the list offers the list's sort.
    s().indexMenu = 0;
    list.assign(list.size(), -1);
    list[3] = 9;
    list[1] = kIconTemplate;
    for (int focus : {-1, 0, static_cast<int>(list.size())}) {
      s().indexSelect = focus;
      screen->updateCommandForUI();
      ASSERT_TRUE(screen->left) << focus;
      EXPECT_EQ(screen->left->idAction, w.sort) << focus;
    }
    screen->actionPerform(w.sort, {});
    EXPECT_EQ(list[0], kIconTemplate);
    EXPECT_EQ(list[1], 9);
    // An id listed twice is freed at both places.
    list[7] = kIconTemplate;
    s().indexSelect = 0;
    performLeft();
    EXPECT_EQ(std::count(list.begin(), list.end(), kIconTemplate), 0);
    EXPECT_EQ(std::count(list.begin(), list.end(), 9), 1);
    // A focus outside the list and an empty bag slot change nothing.
    const std::vector<int16_t> before = list;
    s().indexSelect = static_cast<int>(list.size());
    screen->actionPerform(w.remove, {});
    s().indexMenu = 1;
    s().indexSelect = 5;
    screen->actionPerform(w.add, {});
    EXPECT_EQ(list, before);
  }
}

}  // namespace
}  // namespace qel
