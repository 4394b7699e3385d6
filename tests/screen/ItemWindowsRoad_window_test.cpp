// The item windows through the real client in a real window (run under xvfb-run) against the
// scripted server: the server opens the box, the four medicine and food shops, the consignment
// sale, the gem roasting and extraction windows and the online shop (command 30) and the stall
// list (103); the user switches tabs with Left and Right on the title and moves the selection
// with the arrow keys; each window is kept in the gallery as road_items_<name>.png. On this
// large layout a focused bag gem shows its details at once (two 42: the roasting window asks by
// the item's container first); put into the roasting window with "Chọn" the cell asks again
// only once 2,000 ms of game time have passed while they are missing, also while slot 2's tab
// is shown, and no more once they came.
#include <GLFW/glfw3.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "peer/DataRoad.h"
#include "peer/DetailsRoad.h"
#include "peer/ItemPayloads.h"
#include "peer/ShopRoad.h"
#include "peer/WorldKit.h"
#include "screen/GameScr.h"
#include "screen/ItemRoadTestSupport.h"
#include "support/GameTime.h"
#include "ui/Command.h"
#include "world/Char.h"
#include "world/Item.h"

namespace qel {
namespace {

namespace kit = peer::kit;

constexpr int kGemTemplate = 34, kGemSlot = 4;
constexpr int kSlowPeriodMs = 50;  // real ms for each 10 ms of game time

class ItemWindowsRoadTest : public test::ItemRoadTest {
 protected:
  void SetUp() override {
    oneCharacterRoad(entryAt("Chợ", 120));
    kit::PeerOwnChar own = richOwn(18);
    const int equipment[][3] = {{0, 1, 0}, {1, 3, 4}, {2, 5, 8}, {3, 7, 12}, {6, 9, 16}, {8, 2, 1}};
    for (const auto& [slot, tmpl, up] : equipment)
      own.bag[static_cast<size_t>(slot)] = {tmpl, slot == 1, up, false, 1};
    own.bag[kGemSlot] = {kGemTemplate, false, 2, false, 1};
    own.bag[5] = {16, false, std::nullopt, false, 25};
    oneFightSkill(own);
    // Templates 0 to 59 of type n % 18, 34 and 35 gems, each with its stand-in icon.
    serveItems(templates(60, [](int i, peer::PeerItemTemplate& t) {
      t.type = i == 34 || i == 35 ? 34 : i % 18;
      t.upToUp = i == 16;
    }));
    road.onRequest = [this](peer::PeerConn& c, const peer::RoadRequest& r) { answer(c, r); };
    shop = std::make_unique<peer::ShopRoad>(road);
    for (int type : {6, 7, 8, 9}) {
      auto& list = shop->lists[type];
      for (int i = 0; i < (type == 8 ? 40 : 12); ++i) list.push_back({i, 16 + i % 20});
    }
    ClientWindowTest::SetUp();
    storeWorldRecords(1);
    storeWorldRecords(2);
  }
  // The server's answers of this road: icons at the window's zoom, the box, the online shop's
  // goods (store 52 is answered with the fashion list) and the details of the roasted gem,
  // answered at its second request.
  void answer(peer::PeerConn& c, const peer::RoadRequest& r) {
    if (answerIcon(c, r)) return;
    const peer::Buf& p = r.payload;
    if (r.command == -30 && p.size() == 2 && p[0] == 0x99 && p[1] == 4) {
      std::vector<std::optional<kit::PeerBagItem>> box(30);
      box[0] = kit::PeerBagItem{3, false, 6};
      box[4] = kit::PeerBagItem{16, true, std::nullopt, false, 7};
      c.send(31, kit::box(2'500, box));
    } else if (r.command == -30 && p.size() == 2 && p[0] == 0x99 && p[1] == 52) {
      std::vector<kit::PeerEntry> goods;
      for (int i = 0; i < 37; ++i) goods.push_back({i, 20 + i % 30});
      c.send(33, kit::windowList(32, goods));
    } else if (r.command == 42 && p.size() == 2 && p[0] == 3 && p[1] == kGemSlot &&
               ++gemAsked == 3) {
      peer::PeerItemDetails d;
      d.prices = {100};
      d.sys = 1;
      d.options = {{5, 120}};
      c.send(42, peer::itemDetails(3, kGemSlot, d));
    }
  }
  // The details requests (42) of the roasted gem on slot 1's connection.
  size_t gemRequests() {
    size_t n = 0;
    for (const peer::RoadRequest& r : road.requests())
      if (r.conn == conn && r.command == 42 && r.payload == peer::Buf{3, kGemSlot}) ++n;
    return n;
  }
  static int tab() { return GameScr::st().indexMenu; }
  void TearDown() override {
    ItemRoadTest::TearDown();  // the slots' threads end while game time still moves
    gameTime.stop();
  }
  // Notes when each details request of the gem last went out (game time, by request kind), as
  // the watched slot keeps them; called by the frames' conditions.
  void noteGemAsks() {
    for (const GameScrState::DetailsAsked& a : GameScr::st().detailsAsked) {
      if (a.request.command != 42 || a.request.first != 3 || a.request.index != kGemSlot) continue;
      std::vector<int64_t>& seen = gemAsks[a.request.window];
      if (seen.empty() || seen.back() != a.at) seen.push_back(a.at);
    }
  }
  size_t gemAskCount() const {
    size_t n = 0;
    for (const auto& [window, at] : gemAsks) n += at.size();
    return n;
  }

  test::GameTime gameTime;
  std::map<bool, std::vector<int64_t>> gemAsks;
  // The bag tab is painted.
  bool bagShown() {
    return frameUntil([](GameCanvasState&) {
      for (const std::string& p : GameScr::st().windowsPainted)
        if (p.starts_with("paintBag:")) return true;
      return false;
    });
  }
  // Down into the window's body and three cells right in a grid (the details panel beside the
  // window takes the up and down keys once a cell holding an item has the focus).
  void walkTheGrid(int expectSelect) {
    key(GLFW_KEY_DOWN);
    EXPECT_TRUE(slot1([](GameCanvasState&) { return GameScr::st().indexTitle >= 1; }));
    key(GLFW_KEY_RIGHT);
    key(GLFW_KEY_RIGHT);
    key(GLFW_KEY_RIGHT);
    EXPECT_EQ(slot1([](GameCanvasState&) { return GameScr::st().indexSelect; }), expectSelect);
  }

  // A window the server opens by its command 30, walked by the user and kept in the gallery.
  struct Window {
    int typeUI;
    const char* name;
    const char* painter;
    bool tabs;  // Left and Right on the title switch to the bag and back
    int select;
  };
  void openAndWalk(const Window& w) {
    SCOPED_TRACE(w.name);
    road.push(30, kit::titledWindow(w.typeUI, "", ""), conn);
    ASSERT_TRUE(shown(w.painter)) << peer->dump();
    for (int i = 0; i < 10; ++i) app->frame();  // its list and icons arrive
    if (w.tabs) {
      key(GLFW_KEY_RIGHT);
      EXPECT_EQ(slot1([](GameCanvasState&) { return tab(); }), 1);
      EXPECT_TRUE(bagShown());
      key(GLFW_KEY_LEFT);
      EXPECT_EQ(slot1([](GameCanvasState&) { return tab(); }), w.typeUI == 52 ? 52 : 0);
    }
    if (w.typeUI == 36 || w.typeUI == 50) {
      key(GLFW_KEY_DOWN);  // onto the cell
      EXPECT_EQ(slot1([](GameCanvasState&) { return GameScr::st().indexTitle; }), 1);
    } else {
      walkTheGrid(w.select);
    }
    shot(std::string("road_items_") + w.name);
    closeAll();
  }

  std::unique_ptr<peer::ShopRoad> shop;
  std::atomic<int> gemAsked{0};
};

// The windows are three tests, each in a process of its own: the road through all of them took
// more than a test's time under the sanitizers on a loaded machine.
TEST_F(ItemWindowsRoadTest, TheServerOpensEachShopAndTheUserWalksIt) {
  ASSERT_TRUE(enterWithBag(18)) << peer->dump();
  for (const Window& w : {Window{6, "medicine", "paintStack", true, 3},
                          Window{7, "bound_medicine", "paintStackLock", true, 3},
                          Window{8, "food", "paintGrocery", true, 3},
                          Window{9, "bound_food", "paintGroceryLock", true, 3}})
    ASSERT_NO_FATAL_FAILURE(openAndWalk(w));
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

TEST_F(ItemWindowsRoadTest, TheServerOpensTheBoxTheOtherSalesAndTheStallListAndTheUserWalksThem) {
  ASSERT_TRUE(enterWithBag(18)) << peer->dump();
  for (const Window& w : {Window{4, "box", "paintBox", true, 3},
                          Window{52, "online_shop", "paintShopOnline", false, 3},
                          Window{36, "consignment", "paintAuctionSale", true, 0},
                          Window{50, "gem_extraction", "paintGemExtract", true, 0}})
    ASSERT_NO_FATAL_FAILURE(openAndWalk(w));
  // The stall list opens the auction window on its category; Down enters its rows (the first
  // one's details beside them) and Right steps five rows on.
  std::vector<kit::PeerStand> stands;
  for (int i = 0; i < 8; ++i)
    stands.push_back({100 + i, i == 1 ? 59 : 3600 * i + 60, 1 + i % 3, i % 2 ? "Bình" : "Chi",
                      2'500'750 / (i + 1), 20 + i});
  road.push(103, kit::standList(0, stands), conn);
  ASSERT_TRUE(shown("paintAuctionBuy")) << peer->dump();
  for (int i = 0; i < 10; ++i) app->frame();
  key(GLFW_KEY_DOWN);
  key(GLFW_KEY_RIGHT);
  EXPECT_EQ(slot1([](GameCanvasState&) { return GameScr::st().indexSelect; }), 5);
  shot("road_items_auction");
  closeAll();
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

TEST_F(ItemWindowsRoadTest, AGemInTheRoastingWindowAsksForItsDetailsAgainOnlyAfterItsPause) {
  ASSERT_TRUE(enterWithBag(18)) << peer->dump();
  // The roasting window: Right on the title to the bag, down into it and right to the gem,
  // whose details show at once; "Chọn" puts it into the cell. Game time runs at a fifth of the
  // real rate while slot 1's tab is shown, so that the pause is not over before slot 2's tab is
  // (each frame still takes its paced 40 ms or so of game time, however slow it is to draw).
  gameTime.start(kSlowPeriodMs);
  road.push(30, kit::titledWindow(49, "", ""), conn);
  ASSERT_TRUE(shown("paintGemRoast")) << peer->dump();
  key(GLFW_KEY_RIGHT);
  ASSERT_EQ(slot1([](GameCanvasState&) { return tab(); }), 1);
  key(GLFW_KEY_DOWN);
  for (int i = 0; i < kGemSlot; ++i) key(GLFW_KEY_RIGHT);
  ASSERT_TRUE(slot1([](GameCanvasState&) {
    const auto& left = GameScr::gI().left;
    return GameScr::st().indexSelect == kGemSlot && left && left->caption == "Chọn";
  }));
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) {
    noteGemAsks();
    return gemRequests() >= 2 && gemAskCount() >= 2;
  })) << peer->dump();
  key(GLFW_KEY_F1);
  ASSERT_TRUE(slot1([](GameCanvasState&) {
    const auto& gem = GameScr::st().itemSplit;
    return gem && gem->template_ && gem->template_->id == kGemTemplate;
  }));
  // The title band's left arrow back to the roasting tab: the gem in the cell with its price.
  const auto [arrowX, arrowY] = slot1([](GameCanvasState&) {
    const auto& s = GameScr::st();
    return std::make_pair(s.gW2 - 50, s.popupY + 20);
  });
  click(arrowX, arrowY);
  EXPECT_EQ(slot1([](GameCanvasState&) { return tab(); }), 0);
  for (int i = 0; i < 10; ++i) app->frame();
  shot("road_items_gem_roasting");
  EXPECT_EQ(gemRequests(), 2u) << "asked again before the pause ended";
  // Behind slot 2's tab, with game time at the real rate on its 10 ms grid, the request comes
  // again once the pause is over, and is answered. The asks are noted after every frame: an
  // answer in, the next frame takes its ask out of the slot's list.
  QEL::doitab(2);
  for (int i = 0; i < 3; ++i) {
    app->frame();
    slot1([this](GameCanvasState&) { return noteGemAsks(), 0; });
  }
  ASSERT_NE(QEL::shownSlot(), 1);
  gameTime.setPeriod(10);
  EXPECT_TRUE(frameUntil([&](GameCanvasState&) {
    noteGemAsks();
    return gemRequests() >= 3 && gemAskCount() >= 3;
  })) << peer->dump();
  // The request asked twice went again 2,000 ms of game time after its first time, no sooner.
  for (const auto& [window, at] : gemAsks) {
    SCOPED_TRACE(window);
    if (at.size() < 2) continue;
    ASSERT_EQ(at.size(), 2u);
    EXPECT_GE(at[1] - at[0], 2'000);
    EXPECT_LE(at[1] - at[0], 3'000);
  }
  EXPECT_EQ(gemAskCount(), 3u);
  EXPECT_TRUE(frameUntil([](GameCanvasState&) {
    const auto& gem = GameScr::st().itemSplit;
    return gem && gem->options;
  })) << peer->dump();
  for (int i = 0; i < 20; ++i) app->frame();
  EXPECT_EQ(gemRequests(), 3u);
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
