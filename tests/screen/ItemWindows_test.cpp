// The item windows on the recording batch: the bag grid with its money lines and hints, the
// shops, the online shop, the box, the gem service, consignment sale and auction windows, the
// list counter; the gem service's paced details request; and the window block's boundary.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "autoplay/Code.h"
#include "handlers/Controller.h"
#include "host/QEL.h"
#include "net/Message.h"
#include "platform/Log.h"
#include "platform/TarnuUtil.h"
#include "screen/ItemWindowsTestSupport.h"
#include "ui/Command.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/ItemStands.h"

namespace qel {
namespace {

using test::ItemWindowsTest;
namespace windows = test::windows;

// The fixture's windows by name.
void open(const std::string& name) {
  for (const windows::Window& w : windows::list())
    if (w.name == name) return w.open();
  ADD_FAILURE() << "no window " << name;
}

int countStarting(const std::vector<std::string>& texts, const std::string& head) {
  return static_cast<int>(std::count_if(texts.begin(), texts.end(),
                                        [&](const std::string& t) { return t.starts_with(head); }));
}

TEST_F(ItemWindowsTest, BagGridRowsCellsQuantitiesAndSelection) {
  struct Case {
    const char* name;
    int slots, held, quantity2Slot;
    int indexTitle, select, scroll;
    int rows, cells;
    bool selection;
  } cases[] = {
      {"30 slots, 12 items", 30, 12, 4, 1, 7, 0, 5, 30, true},
      {"the focus on the title", 30, 12, 4, 0, 3, 0, 5, 30, false},
      {"32 slots: six rows", 32, 32, 31, 1, 7, 0, 6, 36, true},
      {"32 slots scrolled to slots 30 and 31", 32, 32, 31, 1, 31, 28, 6, 30, true},
  };
  iconOf(100);
  for (const Case& c : cases) {
    open("bag");
    auto& bag = me().arrItemBag;
    bag.assign(static_cast<size_t>(c.slots), nullptr);
    for (int i = 0; i < c.held; ++i) {
      bag[static_cast<size_t>(i)] = windows::item(100, 3, 0, false, i == c.quantity2Slot ? 2 : 1);
    }
    s().indexTitle = c.indexTitle;
    s().indexSelect = c.select;
    s().scrMain->cmy = c.scroll;
    paintBlock();
    EXPECT_EQ(s().rows, c.rows) << c.name;
    const int x0 = s().xstart, y0 = s().ystart - c.scroll;
    int cells = 0;
    for (const RectF& r : fills(0xBB6611)) cells += r.w == 28 && r.h == 1;
    EXPECT_EQ(cells, c.cells) << c.name;
    const std::string use = std::to_string(c.held) + "/" + std::to_string(c.slots);
    EXPECT_EQ(mark(use).y, s().popupY + s().popupH - 26) << c.name;
    // The quantity 2 at the bottom-right corner of its cell; quantities of 1 show nothing.
    const int qx = x0 + (c.quantity2Slot % 6) * 28, qy = y0 + (c.quantity2Slot / 6) * 28;
    const Recorded& two = mark("2");
    EXPECT_EQ(two.x + mFont::number_yellow().getWidth("2"), qx + 28) << c.name;
    EXPECT_EQ(two.y, qy + 28 - mFont::number_yellow().fontHeight) << c.name;
    EXPECT_FALSE(hasText("1")) << c.name;
    // The selection: the white outline and the marker 5 pixels up and left of the cell.
    const int sx = x0 + (c.select % 6) * 28, sy = y0 + (c.select / 6) * 28;
    EXPECT_EQ(outlined(0xFFFFFF, sx, sy, 28), c.selection) << c.name;
    const auto marker = drawnIn(kSelectRgb);
    EXPECT_EQ(marker.size(), c.selection ? 1u : 0u) << c.name;
    if (c.selection && !marker.empty()) {
      EXPECT_EQ(marker[0].x, sx - 5) << c.name;
      EXPECT_EQ(marker[0].y, sy - 5) << c.name;
    }
    s().scrMain->cmy = 0;
  }
  // The 32-slot bag scrolls one row; slot 31's icon is drawn only in the scrolled view's rows.
  EXPECT_EQ(s().scrMain->cmyLim, 28);
}

// The bag grid draws no pixel under a cell's opaque fill before the fill (neither the grid's
// backdrop nor the empty cell's picture under it), and the backdrop everywhere else in the grid:
// cells of every fill (locked, unlocked, a level colour, the black of +17 and above, a gem with
// none, an empty slot), in view whole and cut by the grid's clip.
TEST_F(ItemWindowsTest, BagGridDrawsAPixelUnderACellFillOnce) {
  constexpr int kSize = 28, kBatchH = 600;
  struct Case {
    const char* name;
    int scroll;
  } cases[] = {{"at the top", 0}, {"half a row down", 14}, {"at the end", 56}};
  iconOf(100);
  for (const Case& c : cases) {
    open("bag");
    auto& bag = me().arrItemBag;
    bag.assign(40, nullptr);
    const int kinds[][3] = {{0, 0, 1},  {0, 2, 0},  {0, 5, 0}, {0, 17, 0},
                            {30, 0, 0}, {-1, 0, 0}, {0, 25, 1}};
    for (size_t i = 0; i < bag.size(); ++i) {
      const int* k = kinds[i % 7];
      if (k[0] >= 0) bag[i] = windows::item(100, k[0], k[1], k[2] == 1);
    }
    s().scrMain->cmy = c.scroll;
    s().popupX = s().popupY = 20;  // the whole grid in the window
    paintBlock();
    // The grid's backdrop and clip, and the fills of the cells in view within the clip.
    const int gx = s().xstart - 1, gy = s().ystart - 1, gw = 6 * kSize + 3, gh = 5 * kSize + 3;
    const int cx0 = s().xstart, cy0 = s().ystart, cx1 = cx0 + 6 * kSize + 2,
              cy1 = cy0 + 5 * kSize + 1;
    std::vector<int> fillAt(static_cast<size_t>(gw * gh), -1);  // the cell whose fill covers
    std::vector<RectF> fills;
    for (int i = 0; i < static_cast<int>(bag.size()); ++i) {
      const int* k = kinds[i % 7];
      if (k[0] != 0) continue;
      const int side = k[1] < 4 ? kSize - 2 : kSize - 1;
      const int x = s().xstart + i % 6 * kSize + 1, y = s().ystart + i / 6 * kSize - c.scroll + 1;
      fills.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<float>(side),
                       static_cast<float>(side)});
      for (int py = std::max(y, cy0); py < std::min(y + side, cy1); ++py)
        for (int px = std::max(x, cx0); px < std::min(x + side, cx1); ++px)
          fillAt[static_cast<size_t>((py - gy) * gw + px - gx)] =
              static_cast<int>(fills.size()) - 1;
    }
    // The quads the grid draws over each pixel before the items' paint (from the first fill on),
    // and whether the backdrop's colour was drawn there.
    bool painting = false;
    std::vector<int> before(fillAt.size(), 0);
    std::vector<bool> filled(fills.size(), false), backdrop(fillAt.size(), false);
    for (const Recorded& q : batch.quads()) {
      RectF b = q.bounds();
      const int rgb = static_cast<int>(rgbOf(q));
      int fill = -1;
      for (size_t f = 0; f < fills.size(); ++f)
        if (!filled[f] && rgb != static_cast<int>(kFrameRgb) && b.x == fills[f].x &&
            b.y == fills[f].y && b.w == fills[f].w && b.h == fills[f].h)
          fill = static_cast<int>(f);
      if (fill >= 0) filled[static_cast<size_t>(fill)] = painting = true;
      int x0 = static_cast<int>(b.x), y0 = static_cast<int>(b.y);
      int x1 = static_cast<int>(b.x + b.w), y1 = static_cast<int>(b.y + b.h);
      if (q.scissor) {
        const auto& sc = *q.scissor;
        x0 = std::max(x0, sc.x), x1 = std::min(x1, sc.x + sc.w);
        y0 = std::max(y0, kBatchH - sc.y - sc.h), y1 = std::min(y1, kBatchH - sc.y);
      }
      for (int py = std::max(y0, gy); py < std::min(y1, gy + gh); ++py)
        for (int px = std::max(x0, gx); px < std::min(x1, gx + gw); ++px) {
          const size_t at = static_cast<size_t>((py - gy) * gw + px - gx);
          const int under = fillAt[at];
          if (under >= 0 && !painting) ++before[at];
          if (near(static_cast<uint32_t>(rgb), 0x001919)) backdrop[at] = true;
        }
    }
    int drawnUnder = 0, bare = 0;
    for (size_t at = 0; at < fillAt.size(); ++at) {
      drawnUnder += before[at];
      bare += fillAt[at] < 0 && !backdrop[at];
    }
    EXPECT_EQ(drawnUnder, 0) << c.name;
    EXPECT_EQ(bare, 0) << c.name;
    EXPECT_TRUE(std::find(filled.begin(), filled.end(), true) != filled.end()) << c.name;
  }
  s().scrMain->cmy = 0;
}

TEST_F(ItemWindowsTest, MoneyLinesInBothLanguagesAndTheBlinkingHints) {
  struct Money {
    int64_t coins;
    int language;
    const char* text;
  } money[] = {{2'500'750, 0, "Xu: 2.500.750"},
               {999, 0, "Xu: 999"},
               {-1500, 0, "Xu: -1.500"},
               {2'500'750, 1, "Coin: 2.500.750"}};
  for (const Money& m : money) {
    mResources::setLanguage(m.language);
    me().xu = m.coins;
    open("bag");
    paintBlock();
    const Recorded& coins = mark(m.text);
    EXPECT_EQ(coins.x, s().popupX + 6) << m.text;
    EXPECT_EQ(coins.y, s().popupY + s().popupH - 26) << m.text;
    const std::string yen = (m.language ? "Kin: " : "Yên: ") + std::string("150.000");
    const Recorded& right = mark(yen);
    EXPECT_EQ(right.x + mFont::tahoma_7_white().getWidth(yen), s().popupX + s().popupW - 6);
    const std::string gold = (m.language ? "Gold bar: " : "Lượng: ") + std::string("5.000");
    EXPECT_EQ(mark(gold).y, s().popupY + s().popupH - 14) << m.text;
    EXPECT_EQ(fontOf(gold), &mFont::tahoma_7_yellow());
  }
  mResources::setLanguage(0);
  struct Hint {
    bool GameScrState::*window;
    int tick;
    const char* text;  // none: hidden this tick
  } hints[] = {
      {&GameScrState::isPaintTrade, 4, nullptr},
      {&GameScrState::isPaintTrade, 5, "Chọn Vật Phẩm và Xu trao đổi"},
      {&GameScrState::isPaintUpPearl, 9, "Chọn 2 viên đá trở lên"},
      {&GameScrState::isPaintUpPearl, 10, nullptr},
      {&GameScrState::isPaintSplit, 5, "Chọn Trang Bị cần tách Đá"},
  };
  for (const Hint& h : hints) {
    open("bag");
    s().*h.window = true;
    tick(h.tick);
    batch.clear();
    screen->paintBag(g, mResources::t().medicineShopTabs);
    const auto lines = textList();
    // The hint in place of the bag use and the gold bars.
    EXPECT_EQ(countStarting(lines, "22/30"), 0) << h.tick;
    EXPECT_EQ(countStarting(lines, "Lượng"), 0) << h.tick;
    if (h.text) {
      EXPECT_EQ(mark(h.text).y, s().popupY + s().popupH - 14);
      EXPECT_EQ(fontOf(h.text), &mFont::tahoma_7_yellow());
    }
    for (const char* other :
         {"Chọn Vật Phẩm và Xu trao đổi", "Chọn 2 viên đá trở lên", "Chọn Trang Bị cần tách Đá"})
      EXPECT_EQ(hasText(other), h.text && std::string(other) == h.text) << h.tick;
    s().*h.window = false;
  }
}

TEST_F(ItemWindowsTest, ShopGridsBeforeAndAfterTheirGoods) {
  for (int id = 16; id < 60; ++id) iconOf(id);
  struct Case {
    const char* window;
    size_t goods;
    int rows;
    const char* title;
  } cases[] = {
      {"bound food shop, waiting", 0, -1, "Thức ăn"},
      {"medicine shop", 12, 5, "Dược phẩm"},
      {"bound medicine shop", 12, 5, "Dược phẩm"},
      {"food shop", 40, 7, "Thức ăn"},
  };
  for (const Case& c : cases) {
    open(c.window);
    s().rows = -1;
    paintBlock();
    EXPECT_TRUE(hasText(c.title)) << c.window;
    EXPECT_EQ(s().rows, c.rows) << c.window;
    const bool waiting = c.rows < 0;
    EXPECT_EQ(hasText("Xin chờ"), waiting) << c.window;
    const auto spinner = drawnIn(kSpinnerRgb);
    EXPECT_EQ(spinner.size(), waiting ? 1u : 0u) << c.window;
    if (waiting) {
      EXPECT_EQ(spinner[0].x + 8, s().popupX + 90);
      EXPECT_EQ(spinner[0].y + 8, s().popupY + 75);
      continue;
    }
    // Five rows and the edge of the sixth are in view; shop cells show no quantity.
    const size_t inView = std::min<size_t>(c.goods, 36);
    EXPECT_EQ(drawnIn(kIconRgb).size(), inView) << c.window;
    EXPECT_EQ(countStarting(textList(), "1"), 0) << c.window;
  }
  // A good drawn at the cell of its indexUI, whatever its place; a locked good keeps the
  // backdrop.
  open("medicine shop");
  auto good = windows::item(16, 16, 0);
  good->indexUI = 8;
  auto locked = windows::item(16, 16, 0, true);
  locked->indexUI = 3;
  s().arrItemStack = {good, locked};
  paintBlock();
  const auto icons = drawnIn(kIconRgb);
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(icons[0].x, s().xstart + 2 * 28 + 8);
  EXPECT_EQ(icons[0].y, s().ystart + 28 + 8);
  const auto unlocked = fills(0x002F33);
  ASSERT_EQ(unlocked.size(), 1u);
  EXPECT_EQ(unlocked[0].x, s().xstart + 2 * 28 + 1);
  EXPECT_EQ(unlocked[0].w, 27);
  // Tab 1 is the bag; another tab draws nothing.
  s().indexMenu = 1;
  paintBlock();
  EXPECT_EQ(s().windowsPainted, (std::vector<std::string>{"paintStack", "paintBag:Dược phẩm"}));
  s().indexMenu = 2;
  GameCanvas::st().isTouchControlLargeScreen = false;  // no details placeholder beside it
  paintBlock();
  EXPECT_EQ(s().windowsPainted, std::vector<std::string>{"paintStack"});
  EXPECT_TRUE(batch.items.empty());
}

TEST_F(ItemWindowsTest, ShopGridPaintsTheGoodsOfTheCellsInViewAtEveryScroll) {
  for (int id = 16; id < 20; ++id) iconOf(id);
  // 300 goods over 50 rows at places out of order: some share a cell, some lie before the grid
  // or past its last row, some entries are empty.
  open("medicine shop");
  auto& goods = s().arrItemStack;
  goods.assign(300, nullptr);
  for (int i = 0; i < 300; ++i) {
    if (i % 37 == 5) continue;
    auto good = windows::item(16 + i % 4, 16, 0, i % 3 == 0);
    good->indexUI = i % 50 == 7 ? -1 - i : i % 50 == 13 ? 300 + i : (i * 7919) % 290;
    goods[static_cast<size_t>(i)] = good;
  }
  paintBlock();
  ASSERT_EQ(s().rows, 50);
  const int end = s().scrMain->cmyLim;
  ASSERT_EQ(end, 50 * 28 - 5 * 28);
  struct Case {
    const char* name;
    int scroll;
  } cases[] = {{"top", 0}, {"a row and a half down", 42}, {"middle", 25 * 28 - 5}, {"end", end}};
  for (const Case& c : cases) {
    s().scrMain->cmy = c.scroll;
    paintBlock();
    // The cells the grid draws this frame, by their top-left corners.
    std::vector<std::pair<float, float>> cells;
    for (const RectF& r : fills(0xBB6611))
      if (r.w == 28 && r.h == 1) cells.emplace_back(r.x, r.y);
    ASSERT_FALSE(cells.empty()) << c.name;
    // Every good whose cell is drawn, in list order, its icon at the cell's middle, and the
    // unlocked ones on their own fill.
    std::vector<std::pair<float, float>> icons, unlocked;
    for (const auto& good : goods) {
      if (!good || good->indexUI < 0) continue;
      const float x = static_cast<float>(s().xstart + good->indexUI % 6 * 28);
      const float y = static_cast<float>(s().ystart + good->indexUI / 6 * 28 - c.scroll);
      if (std::find(cells.begin(), cells.end(), std::make_pair(x, y)) == cells.end()) continue;
      icons.emplace_back(x + 8, y + 8);
      if (!good->isLock) unlocked.emplace_back(x + 1, y + 1);
    }
    EXPECT_GT(icons.size(), 15u) << c.name;
    std::vector<std::pair<float, float>> drawn, backs;
    for (const RectF& r : drawnIn(kIconRgb)) drawn.emplace_back(r.x, r.y);
    for (const RectF& r : fills(0x002F33)) backs.emplace_back(r.x, r.y);
    EXPECT_EQ(drawn, icons) << c.name;
    EXPECT_EQ(backs, unlocked) << c.name;
  }
}

TEST_F(ItemWindowsTest, OnlineShopShowsItsGoodsAtTheirPlaces) {
  for (int id = 300; id < 340; ++id) iconOf(id);
  struct Case {
    size_t goods;
    bool held;
    int language;
    int indexTitle;
    int rows;
  } cases[] = {{0, false, 0, 1, -1}, {12, true, 0, 1, 5}, {37, true, 1, 1, 7}, {37, true, 0, 0, 7}};
  picture(989, 6, 6, 0xFF00FF);
  for (const Case& c : cases) {
    mResources::setLanguage(c.language);
    windows::seed();
    open("online shop");
    s().indexTitle = c.indexTitle;
    s().rows = -1;
    auto& goods = s().arrItemFashion;
    goods.resize(c.goods);
    s().itemListHeld[32] = c.held;
    paintBlock();
    EXPECT_TRUE(hasText("Shop Online")) << c.goods;
    EXPECT_TRUE(fills(0xFF00FF).empty()) << "no tab arrows";
    EXPECT_TRUE(hasText(c.language ? "Gold bar: 5.000" : "Lượng: 5.000")) << c.goods;
    EXPECT_EQ(s().rows, c.rows) << c.goods;
    EXPECT_EQ(hasText(c.language ? "Please wait" : "Xin chờ"), c.rows < 0) << c.goods;
    EXPECT_EQ(drawnIn(kSelectRgb).size(), c.rows > 0 && c.indexTitle == 1 ? 1u : 0u) << c.goods;
    // No animation, backdrop or quantity: the icons plainly, at their indexUI.
    EXPECT_EQ(drawnIn(kIconRgb).size(), std::min<size_t>(c.goods, 36)) << c.goods;
  }
  mResources::setLanguage(0);
}

TEST_F(ItemWindowsTest, BoxBeforeAndAfterItsContents) {
  open("box");
  me().arrItemBox.clear();
  paintBlock();
  EXPECT_TRUE(hasText("Rương đồ"));
  EXPECT_TRUE(hasText("Xin chờ"));
  EXPECT_EQ(countStarting(textList(), "Xu đang gửi"), 0);
  windows::seed();
  open("box");
  s().rows = 0;
  paintBlock();
  const Recorded& coins = mark("Xu đang gửi: 2.500");
  EXPECT_EQ(coins.x + mFont::tahoma_7_white().getWidth("Xu đang gửi: 2.500") / 2,
            s().popupX + s().popupW / 2);
  EXPECT_EQ(coins.y, s().popupY + s().popupH - 18);
  EXPECT_EQ(s().rows, 5);
  EXPECT_FALSE(hasText("Xu: 2.500.750"));
  // Tab 1: the bag tab with its money lines.
  s().indexMenu = 1;
  paintBlock();
  EXPECT_TRUE(hasText("Xu: 2.500.750"));
  EXPECT_TRUE(hasText("Lượng: 5.000"));
  EXPECT_FALSE(hasText("Xu đang gửi: 2.500"));
}

TEST_F(ItemWindowsTest, ConsignmentTermsCellAndPriceField) {
  screen->textField = std::make_shared<TField>();
  struct Case {
    int64_t coins;
    bool item;
    int indexTitle;
    const mFont* terms;
    uint32_t outline;
  } cases[] = {
      {4999, true, 1, &mFont::tahoma_7_red(), 0xFFFFFF},
      {5000, true, 1, &mFont::tahoma_7_white(), 0xFFFFFF},
      {5000, true, 2, &mFont::tahoma_7_white(), 0xBB6611},
      {5000, false, 1, &mFont::tahoma_7_white(), 0xBB6611},
  };
  for (const Case& c : cases) {
    windows::seed();
    open("consignment sale");
    me().xu = c.coins;
    s().indexTitle = c.indexTitle;
    if (!c.item) s().itemSell.reset();
    paintBlock();
    EXPECT_EQ(fontOf("Mức phí cho mỗi lần bán là 5.000 xu"), c.terms) << c.coins;
    EXPECT_EQ(fontOf(" Vật phẩm bán được chịu thuế là 5%"), c.terms) << c.coins;
    EXPECT_TRUE(hasText("Mức giá (xu)"));
    EXPECT_TRUE(hasText("Vật phẩm, trang bị và đá"));
    const int cx = s().popupX + 74, cy = s().popupY + 28 + 40;
    EXPECT_TRUE(outlined(c.outline, cx, cy, 28)) << c.coins << " " << c.item;
    EXPECT_EQ(screen->textField->x, s().popupX + 40);
    EXPECT_EQ(screen->textField->y, s().popupY + 130);
    EXPECT_EQ(s().rows, 5);
  }
  s().indexMenu = 1;
  paintBlock();
  EXPECT_FALSE(hasText("Mức phí cho mỗi lần bán là 5.000 xu"));
  EXPECT_TRUE(hasText("Hành trang"));
  EXPECT_TRUE(hasText("Xu: 5.000"));
}

TEST_F(ItemWindowsTest, GemServicePricesCellAndExplanation) {
  iconOf(42);
  struct Case {
    const char* window;
    int upgrade;
    std::vector<int> extractionPrices;  // options of template 122, in order
    bool options;
    const char* price;  // none: not drawn
  } cases[] = {
      {"gem roasting", 2, {}, true, "40000Xu"},
      {"gem roasting", 10, {}, true, "5000000Xu"},
      {"gem roasting", 11, {}, true, nullptr},
      {"gem roasting", -1, {}, true, nullptr},
      {"gem extraction", 0, {90000, 150000}, true, "150000Yên"},
      {"gem extraction", 0, {}, false, "0Yên"},
  };
  for (const Case& c : cases) {
    windows::seed();
    open(c.window);
    auto& it = *s().itemSplit;
    it.upgrade = c.upgrade;
    if (!c.options) it.options.reset();
    for (int p : c.extractionPrices) windows::addOption(it, 122, p);
    paintBlock();
    const int mid = s().popupX + 74 + 14, cy = s().popupY + 28 + 40;
    const std::string label = c.window[4] == 'r' ? "Mức giá (xu)" : "Mức giá (yên)";
    EXPECT_EQ(mark(label).y, cy + 42 + 2) << c.upgrade;
    if (c.price) {
      const Recorded& price = mark(c.price);
      EXPECT_EQ(price.y, cy + 42 + 14);
      EXPECT_EQ(price.x + mFont::tahoma_7_yellow().getWidth(c.price) / 2, mid);
      EXPECT_EQ(fontOf(c.price), &mFont::tahoma_7_yellow());
    } else {
      EXPECT_EQ(textList().size(), 1u + 1 + 1 + 2) << "the title, the quantity, the label and "
                                                      "two lines of explanation";
    }
    const std::string first = mFont::tahoma_7_white().wrapText(
        c.window[4] == 'r' ? mResources::t().gemCutIntro : mResources::t().gemExtractIntro, 130)[0];
    EXPECT_EQ(mark(first).y, s().popupY + s().popupH - 27) << c.upgrade;
    // The stack of 3, right-aligned in the cell's middle.
    const Recorded& three = mark("3");
    EXPECT_EQ(three.x + mFont::number_yellow().getWidth("3"), s().popupX + 74 + 28);
    EXPECT_EQ(three.y, cy + 14 + 6);
  }
  // An empty cell: the outline alone, no texts, even with the focus on the cell.
  open("gem roasting");
  s().itemSplit.reset();
  paintBlock();
  EXPECT_EQ(textList(), std::vector<std::string>{"Gọt ngọc"});
  EXPECT_TRUE(outlined(0xBB6611, s().popupX + 74, s().popupY + 68, 28));
}

TEST_F(ItemWindowsTest, AuctionRowsTimesAndStates) {
  iconOf(400);
  GameCanvas::st().isTouchControlLargeScreen = false;
  open("auction");
  auto& stands = s().arrItemStands;
  // Not received yet: the wait sign and no counter.
  stands.clear();
  s().arrItemStandsHeld = false;
  s().indexRowMax = 77;
  paintBlock();
  EXPECT_TRUE(hasText("Xin chờ"));
  EXPECT_EQ(s().indexRowMax, 77);
  EXPECT_TRUE(hasText("Đá"));
  // Received, empty: the empty notice; the counter draws nothing for no entries.
  s().arrItemStandsHeld = true;
  paintBlock();
  EXPECT_EQ(textList(), (std::vector<std::string>{"Đá", "Chưa có thông tin"}));
  EXPECT_EQ(s().indexRowMax, 0);
  // Twelve rows with the scroll at the top: rows 0 to 5 drawn, 6 to 11 not.
  windows::seed();
  open("auction");
  paintBlock();
  const auto lines = textList();
  EXPECT_EQ(countStarting(lines, "Người bán: "), 6);
  EXPECT_EQ(s().indexRowMax, 12);
  EXPECT_EQ(s().xstart, s().popupX + 5);
  EXPECT_EQ(s().ystart, s().popupY + 33);
  EXPECT_TRUE(hasText("Giá: 2.500.750 Xu"));
  EXPECT_TRUE(hasText("3/12"));  // the counter follows indexSelect 2
  // Row 1 has 59 seconds, row 2 60: "gần hết giờ" in blue, then "còn" and the time in green.
  EXPECT_EQ(fontOf("gần"), &mFont::tahoma_7_blue());
  EXPECT_EQ(fontOf("hết giờ"), &mFont::tahoma_7_blue());
  EXPECT_EQ(fontOf("00:60"), &mFont::tahoma_7_green());
  EXPECT_EQ(countStarting(lines, "còn"), 4);
  EXPECT_EQ(countStarting(lines, "gần"), 2);
  // The selected row (2) and the others.
  const int size = 28, W = s().popupW;
  EXPECT_TRUE(outlined(0xFFFFFF, s().xstart + 2, s().ystart + 2 * size + 2, W - 15));
  EXPECT_TRUE(outlined(0xD49960, s().xstart + 2, s().ystart + 2, W - 15));
  EXPECT_EQ(fills(0x923200).size(), 1u);
  // The new item's mark.
  EXPECT_TRUE(outlined(0xAE00FF, s().xstart + 5, s().ystart + 2 * size + 5, size - 3));
  // The time left runs on the slot clock: 61 seconds, two seconds later, is below a minute.
  stands.resize(1);
  stands[0]->timeEnd = 61;
  stands[0]->timeStart = static_cast<int>(Clock::now() / 1000);
  paintBlock();
  EXPECT_TRUE(hasText("còn"));
  clock.clock().advance(2000);
  paintBlock();
  EXPECT_TRUE(hasText("gần"));
  // A large touch screen: rows popupW / 2 + 5 wide, the time column at xstart + popupW / 2 - 10.
  GameCanvas::st().isTouchControlLargeScreen = true;
  stands[0]->timeEnd = INT_MAX;
  paintBlock();
  EXPECT_TRUE(outlined(0xFFFFFF, s().xstart + 2, s().ystart + 2, W / 2 + 5) ||
              outlined(0xD49960, s().xstart + 2, s().ystart + 2, W / 2 + 5));
  const std::string left = TarnuUtil::formatDuration(INT_MAX - 2);
  const Recorded& time = mark(left);
  EXPECT_EQ(time.x + mFont::tahoma_7_green().getWidth(left) / 2, s().xstart + W / 2 - 10);
}

TEST_F(ItemWindowsTest, ListCounter) {
  struct Case {
    bool auction;
    int row, select, rows;
    const char* text;  // none: nothing drawn
  } cases[] = {
      {false, -1, 3, 12, nullptr}, {false, 0, 3, 0, nullptr}, {false, 9, 3, 5, "5/5"},
      {false, 0, -1, 12, "1/12"},  {true, 5, 2, 12, "3/12"},  {true, 5, -1, 12, nullptr},
  };
  for (const Case& c : cases) {
    s().isPaintAuctionBuy = c.auction;
    s().indexRow = c.row;
    s().indexSelect = c.select;
    s().indexRowMax = c.rows;
    batch.clear();
    g.translate(13, 17);
    screen->paintNumCount(g);
    if (!c.text) {
      EXPECT_TRUE(batch.items.empty()) << c.row;
      continue;
    }
    const Recorded& t = mark(c.text);
    EXPECT_EQ(t.x + mFont::tahoma_7_yellow().getWidth(c.text) / 2, s().popupX + s().popupW / 2);
    EXPECT_EQ(t.y, s().popupY + s().popupH - 12);
    // Each glyph's shadow in the grey font first, then the glyph in yellow.
    EXPECT_EQ(fontOf(c.text), &mFont::tahoma_7_grey());
    EXPECT_EQ(fontOf(c.text, 2), &mFont::tahoma_7_yellow());
  }
}

TEST_F(ItemWindowsTest, TitlesBeyondTheListShowTheFirst) {
  open("bag");
  s().indexMenu = 5;
  batch.clear();
  screen->paintItemFrame(g, mResources::t().medicineShopTabs, 0);
  EXPECT_EQ(textList(), std::vector<std::string>{"Dược phẩm"});
  batch.clear();
  screen->paintItemFrame(g, {}, 1);
  EXPECT_EQ(countStarting(textList(), "Xu: "), 1);
  // The auto-play delete and pick-up lists count their used entries on tab 0.
  s().indexMenu = 0;
  s().isPaintDelItem = true;
  Code::st().arrItemDel = {5, -1, 7, -1};
  batch.clear();
  screen->paintItemFrame(g, mResources::t().itemDel, 0);
  EXPECT_TRUE(hasText("2/4"));
}

// The gem service windows ask for the cell item's details from the window upkeep, paced on the
// slot clock, whether or not the slot is painted.
TEST_F(ItemWindowsTest, GemServiceAsksForTheDetailsPaced) {
  for (const bool shown : {true, false}) {
    windows::seed();
    windows::closeAll();
    s().itemSplit.reset();
    sent();
    QEL::setShownSlot(shown ? Slot::current().number() : Slot::current().number() + 1);
    open("gem roasting");
    s().indexMenu = 1;
    s().indexSelect = windows::kGemSlot;
    auto gem = me().arrItemBag[windows::kGemSlot];
    gem->options.reset();
    screen->actionPerform(405, {});
    ASSERT_EQ(s().itemSplit, gem);
    EXPECT_FALSE(me().arrItemBag[windows::kGemSlot]);
    // The details requests of a frame (the icons it draws are asked for too).
    const auto frame = [&] { return detailsFrame(shown); };
    const std::vector<test::Sent> one = {{42, {3, static_cast<int8_t>(windows::kGemSlot)}}};
    EXPECT_EQ(frame(), one) << shown;
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(frame().empty()) << shown;
    clock.clock().advance(1999);
    EXPECT_TRUE(frame().empty()) << shown;
    clock.clock().advance(1);
    EXPECT_EQ(frame(), one) << shown;
    // The answer (command 42 for bag slot 7, which the cell's item came from) fills its options.
    Bytes reply = {3, static_cast<int8_t>(windows::kGemSlot), 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0,
                   0};
    Controller::me()->onMessage(std::make_shared<Message>(42, reply));
    ASSERT_TRUE(gem->options);
    clock.clock().advance(5000);
    EXPECT_TRUE(frame().empty()) << shown;
    // A new item in the cell asks at once.
    s().indexSelect = windows::kGemSlot + 13;  // slot 20, the other gem
    auto other = me().arrItemBag[20];
    screen->actionPerform(405, {});
    ASSERT_EQ(s().itemSplit, other);
    EXPECT_EQ(frame(), (std::vector<test::Sent>{{42, {3, 20}}})) << shown;
    EXPECT_EQ(me().arrItemBag[windows::kGemSlot], gem) << "back in its slot";
  }
  QEL::setShownSlot(Slot::current().number());
}

// A painter's failure ends the window block for that frame only: the later painters wait, one
// line is printed, and the soft keys and the dialog over the screen still paint.
TEST_F(ItemWindowsTest, AFailingPainterEndsTheWindowBlockOnly) {
  auto& c = GameCanvas::st();
  c.currentScreen = screen;
  open("online shop");
  s().isPaintTask = true;  // the task window, painted after the item windows
  s().scrMain.reset();
  screen->left = std::make_shared<Command>("Menu", 11000);
  LogCapture log;
  batch.clear();
  GameCanvas::gI().paint(context);
  EXPECT_EQ(s().windowsPainted, std::vector<std::string>{"paintShopOnline"});
  EXPECT_TRUE(hasText("Menu"));
  std::string err = log.err();
  EXPECT_NE(err.find("caught at GameScr.paintWindows paintShopOnline"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
  EXPECT_EQ(err.find("GameCanvas.paint"), std::string::npos) << err;
  // A dialog over the screen paints too.
  GameCanvas::startOKDlg("Thử lại");
  batch.clear();
  GameCanvas::gI().paint(context);
  EXPECT_TRUE(hasText("Thử lại"));
  err = log.err();
  EXPECT_EQ(err.find("GameCanvas.paint"), std::string::npos) << err;
}

}  // namespace
}  // namespace qel
