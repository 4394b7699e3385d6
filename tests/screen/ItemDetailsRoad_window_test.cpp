// The item details through the real client in a real window (run under xvfb-run), on its
// large-screen touch layout, against the scripted server: the server opens the weapon shop (30)
// and sends its goods; Down into the grid shows the first item's details at once and Right the
// second's, one request (42) each; the server's answer fills the second's details; thirty frames
// later nothing more is asked; Left and the left soft key on the first item open its Buy menu.
// In the bag tab of the personal panel a tapped bag item is the same. The gallery keeps
// road_details_shop.png and road_details_bag_tab.png.
#include <GLFW/glfw3.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "peer/DataRoad.h"
#include "peer/DetailsRoad.h"
#include "peer/ItemPayloads.h"
#include "peer/ShopRoad.h"
#include "peer/WorldKit.h"
#include "screen/GameScr.h"
#include "screen/ItemRoadTestSupport.h"
#include "ui/Command.h"
#include "ui/Menu.h"
#include "world/Char.h"
#include "world/Item.h"

namespace qel {
namespace {

namespace kit = peer::kit;

constexpr int kBagSlot = 2;

class ItemDetailsRoadTest : public test::ItemRoadTest {
 protected:
  void SetUp() override {
    oneCharacterRoad(entryAt("Chợ", 120));
    kit::PeerOwnChar own;
    own.xu = 90'000;
    own.bag.assign(12, {});
    own.bag[0] = {1, false, 0, false, 1};
    own.bag[kBagSlot] = {5, false, 3, false, 1};
    oneFightSkill(own);
    // Templates 0 to 19, equipment of type n % 10, each with its stand-in icon.
    serveItems(templates(20, [](int i, peer::PeerItemTemplate& t) {
      t.type = i % 10;
      t.name = "Kiếm " + std::to_string(i);
    }));
    road.onRequest = [this](peer::PeerConn& c, const peer::RoadRequest& r) { answer(c, r); };
    shop = std::make_unique<peer::ShopRoad>(road);
    shop->lists[2] = {{0, 3}, {1, 7}, {2, 9}};
    ClientWindowTest::SetUp();
    storeWorldRecords(1);
  }
  // Icons at the window's zoom, and the details of the shop's second item and of the bag item.
  void answer(peer::PeerConn& c, const peer::RoadRequest& r) {
    if (answerIcon(c, r) || r.command != 42) return;
    peer::PeerItemDetails d;
    d.sys = 2;
    d.options = {{5, 40}};
    if (r.payload == peer::Buf{2, 1}) {
      d.prices = {1200, 0, 0};
      c.send(42, peer::itemDetails(2, 1, d));
    } else if (r.payload == peer::Buf{3, kBagSlot}) {
      d.prices = {60};
      c.send(42, peer::itemDetails(3, kBagSlot, d));
    }
  }
  // The details requests (42) with that payload on slot 1's connection.
  size_t asked(const peer::Buf& payload) {
    size_t n = 0;
    for (const peer::RoadRequest& r : road.requests())
      if (r.conn == conn && r.command == 42 && r.payload == payload) ++n;
    return n;
  }
  size_t allAsked() {
    size_t n = 0;
    for (const peer::RoadRequest& r : road.requests())
      if (r.conn == conn && r.command == 42) ++n;
    return n;
  }
  // The details panel shows the item with that template, its details come.
  bool panelShows(int templateId) {
    return frameUntil([templateId](GameCanvasState&) {
      const auto& shown = GameScr::gI().infoItem;
      return GameScr::st().isPaintItemInfo && shown && shown->template_ &&
             shown->template_->id == templateId && shown->expires != 0 && shown->options;
    });
  }
  static std::string shownName() {
    const auto& shown = GameScr::gI().infoItem;
    return shown && shown->template_ ? shown->template_->name : "";
  }

  std::unique_ptr<peer::ShopRoad> shop;
};

TEST_F(ItemDetailsRoadTest, TheFocusedItemsDetailsShowAtOnceAndAreAskedOnce) {
  ASSERT_TRUE(enterWithBag(12)) << peer->dump();
  ASSERT_TRUE(slot1([](GameCanvasState& c) { return c.isTouchControlLargeScreen; }));
  road.push(30, kit::titledWindow(2, "", ""), conn);
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().arrItemWeapon.size() >= 2; }))
      << peer->dump();
  for (int i = 0; i < 10; ++i) app->frame();  // the icons
  EXPECT_EQ(allAsked(), 0u);

  // Down into the grid: the first item's details at once; Right: the second's.
  key(GLFW_KEY_DOWN);
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return asked({2, 0}) >= 1; })) << peer->dump();
  EXPECT_EQ(slot1([](GameCanvasState&) { return GameScr::gI().center == nullptr; }), true)
      << "no View key on this layout";
  key(GLFW_KEY_RIGHT);
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return asked({2, 1}) >= 1; })) << peer->dump();
  ASSERT_TRUE(panelShows(7)) << peer->dump();
  EXPECT_EQ(slot1([](GameCanvasState&) { return shownName(); }), "Kiếm 7");
  EXPECT_TRUE(frameUntil([](GameCanvasState&) {
    const auto& p = GameScr::st().windowsPainted;
    return std::find(p.begin(), p.end(), "paintItemInfo") != p.end();
  }));
  for (int i = 0; i < 30; ++i) app->frame();
  EXPECT_EQ(asked({2, 0}), 1u);
  EXPECT_EQ(asked({2, 1}), 1u);
  EXPECT_EQ(allAsked(), 2u);
  shot("road_details_shop");

  // Left back to the first item and its Buy key: the item's Buy menu.
  key(GLFW_KEY_LEFT);
  EXPECT_EQ(slot1([](GameCanvasState&) { return GameScr::st().indexSelect; }), 0);
  key(GLFW_KEY_F1);
  const auto entries = slot1([](GameCanvasState& c) {
    std::vector<std::pair<std::string, int>> out;
    if (c.menu && c.menu->showMenu && c.menu->menuItems)
      for (int i = 0; i < c.menu->menuItems->size(); ++i) {
        const auto& e = c.menu->menuItems->elementAt(i);
        out.push_back({e->caption, e->idAction});
      }
    return out;
  });
  EXPECT_EQ(entries,
            (std::vector<std::pair<std::string, int>>{{"Mua", 110921}, {"Mua nhiều", 110922}}));

  // The personal panel's bag tab (opened here for the main menu): Down into it, a tap on the
  // bag item shows its details at once, asked once.
  slot1([](GameCanvasState& c) {
    if (c.menu) c.menu->showMenu = false;
    GameScr::gI().resetButton();
    GameScr::st().indexMenu = 0;
    GameScr::gI().doMiniMenuInforMe();
    return 0;
  });
  for (int i = 0; i < 3; ++i) app->frame();
  key(GLFW_KEY_DOWN);
  ASSERT_EQ(slot1([](GameCanvasState&) { return GameScr::st().indexTitle; }), 1);
  const auto [cx, cy] = slot1([](GameCanvasState&) {
    const auto& s = GameScr::st();
    const int k = s.indexSize, column = kBagSlot % s.columns, row = kBagSlot / s.columns;
    return std::make_pair(s.xstart + column * k + k / 2, s.ystart + row * k + k / 2);
  });
  click(cx, cy);
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) {
    return asked({3, kBagSlot}) >= 1;
  })) << peer->dump();
  EXPECT_EQ(slot1([](GameCanvasState&) { return GameScr::st().indexSelect; }), kBagSlot);
  ASSERT_TRUE(panelShows(5)) << peer->dump();
  for (int i = 0; i < 30; ++i) app->frame();
  EXPECT_EQ(asked({3, kBagSlot}), 1u);
  shot("road_details_bag_tab");
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
