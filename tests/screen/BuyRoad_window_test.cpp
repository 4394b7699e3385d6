// Buying through the real client in a real window (run under xvfb-run) against the scripted
// server, keys only: the weapon shop's item bought three at a time from its Buy menu and the
// quantity dialog, one piece from the store, and coins withdrawn from the box by its menu. The
// Buy menu, the quantity dialog and the box's coin menu are kept as road_buy_<name>.png.
#include <GLFW/glfw3.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "peer/ItemPayloads.h"
#include "peer/ShopRoad.h"
#include "peer/WorldKit.h"
#include "screen/GameScr.h"
#include "screen/ItemRoadTestSupport.h"
#include "ui/Command.h"
#include "ui/Dialog.h"
#include "ui/InputDlg.h"
#include "ui/Menu.h"
#include "ui/TField.h"
#include "world/Char.h"
#include "world/Item.h"

namespace qel {
namespace {

namespace kit = peer::kit;

class BuyRoadTest : public test::ItemRoadTest {
 protected:
  void SetUp() override {
    oneCharacterRoad(entryAt("Chợ", 120));
    kit::PeerOwnChar own = richOwn(18);
    oneFightSkill(own);
    peer::ItemBlob items;
    for (int i = 0; i <= 20; ++i) items.items.push_back({i, 1, "Vật " + std::to_string(i), "", 1});
    road.blobReplies[-119] = peer::blobPayload(-119, items.build());
    // The box and its coins: the list when asked for, the coins less when some are withdrawn.
    road.onRequest = [this](peer::PeerConn& c, const peer::RoadRequest& r) {
      const peer::Buf& p = r.payload;
      if (r.command == -30 && p.size() == 2 && p[0] == 0x99 && p[1] == 4)
        c.send(31, kit::box(boxCoins, std::vector<std::optional<kit::PeerBagItem>>(30)));
      else if (r.command == -30 && p.size() == 5 && p[0] == 0x98)
        c.send(31, kit::box(boxCoins - p[4], std::vector<std::optional<kit::PeerBagItem>>(30)));
    };
    shop = std::make_unique<peer::ShopRoad>(road);
    shop->lists[2] = {{0, 3}, {1, 4}, {2, 5}};
    shop->lists[14] = {{0, 6}, {1, 7}};
    ClientWindowTest::SetUp();
    storeWorldRecords(1);
  }
  std::vector<std::string> menu() {
    return slot1([](GameCanvasState& c) {
      std::vector<std::string> out;
      if (c.menu && c.menu->showMenu && c.menu->menuItems)
        for (const auto& cmd : c.menu->menuItems->snapshot()) out.push_back(cmd->caption);
      return out;
    });
  }
  bool menuShows(const std::string& caption) {
    return frameUntil([&](GameCanvasState& c) {
      if (!c.menu || !c.menu->showMenu || !c.menu->menuItems) return false;
      for (const auto& cmd : c.menu->menuItems->snapshot())
        if (cmd->caption == caption) return true;
      return false;
    });
  }
  // Chooses the entry of the shown menu: Left from the first entry, counted from the end, then
  // Return.
  void choose(const std::string& caption) {
    ASSERT_TRUE(menuShows(caption)) << caption;
    const std::vector<std::string> items = menu();
    const auto at = std::find(items.begin(), items.end(), caption);
    const int i = static_cast<int>(at - items.begin());
    const int n = static_cast<int>(items.size());
    for (int step = 0; step < (n - i) % n; ++step) key(GLFW_KEY_LEFT);
    ASSERT_EQ(slot1([](GameCanvasState& c) { return c.menu->menuSelectedItem; }), i);
    key(GLFW_KEY_ENTER);
  }
  // Types digits into the shown input dialog, a key and its character each.
  void typeDigits(const std::string& digits) {
    ASSERT_TRUE(frameUntil([](GameCanvasState& c) {
      return c.currentDialog && c.currentDialog.get() == static_cast<Dialog*>(c.inputDlg.get());
    }));
    app->frame();  // the field takes characters once its dialog has been updated
    // A keyboard user: the fields take digits as typed.
    slot1([](GameCanvasState&) { return TField::st().isQwerty = true; });
    for (char ch : digits) {
      app->input().keyDown(GLFW_KEY_0 + (ch - '0'), false);
      app->input().charTyped(static_cast<unsigned>(ch));
      app->input().keyUp(GLFW_KEY_0 + (ch - '0'));
      app->frame();
    }
  }
  bool requested(int command, const peer::Buf& payload) {
    return frameUntil([&](GameCanvasState&) {
      for (const peer::RoadRequest& r : road.requests())
        if (r.command == command && r.payload == payload) return true;
      return false;
    });
  }
  std::string leftKey() {
    return slot1([](GameCanvasState&) {
      const auto& l = GameScr::gI().left;
      return l ? l->caption : std::string("-");
    });
  }

  std::unique_ptr<peer::ShopRoad> shop;
  int boxCoins = 2500;
};

TEST_F(BuyRoadTest, ShopsTheStoreAndTheBoxByKeys) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return Char::gI().arrItemBag.size() == 18; }));

  // The weapon shop: Down onto its first item, "Mua", "Mua nhiều", three, "Đồng ý".
  road.push(30, kit::titledWindow(2, "", ""));
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().gameKR; })) << peer->dump();
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { const ItemArray* list = GameScr::itemList(2);
    return list && list->size() == 3; }));
  key(GLFW_KEY_DOWN);
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) {
    const auto& l = GameScr::gI().left;
    return l && l->idAction == 11092;
  })) << leftKey();
  key(GLFW_KEY_F1);
  ASSERT_TRUE(menuShows("Mua nhiều"));
  shot("road_buy_menu");
  choose("Mua nhiều");
  typeDigits("3");
  shot("road_buy_quantity");
  key(GLFW_KEY_ENTER);
  EXPECT_TRUE(requested(13, peer::Buf{0x02, 0x00, 0x00, 0x03})) << peer->dump();
  // The server's answer puts the item into the bag.
  EXPECT_TRUE(frameUntil([&](GameCanvasState&) {
    const auto& bag = Char::gI().arrItemBag;
    return bag.size() > static_cast<size_t>(shop->freeBagSlot) &&
           bag[static_cast<size_t>(shop->freeBagSlot)] != nullptr;
  }));
  EXPECT_TRUE(frameUntil([](GameCanvasState& c) { return c.currentDialog == nullptr; }));
  closeAll();

  // The store: Down onto its first item, "Mua", "Mua".
  road.push(30, kit::titledWindow(14, "", ""));
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().isPaintStore; }));
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().arrItemStore.size() == 2; }));
  key(GLFW_KEY_DOWN);
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) {
    const auto& l = GameScr::gI().left;
    return l && l->idAction == 11020;
  })) << leftKey();
  key(GLFW_KEY_F1);
  choose("Mua");
  EXPECT_TRUE(requested(13, peer::Buf{0x0E, 0x00})) << peer->dump();
  closeAll();

  // The box: on its title row "Menu", "Rút xu", fifty, "Đồng ý"; the answer's coins show.
  road.push(30, peer::Buf{0x04, 0, 0, 0, 0});
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return Char::gI().xuInBox == 2500; }));
  ASSERT_TRUE(frameUntil([](GameCanvasState&) {
    const auto& l = GameScr::gI().left;
    return l && l->idAction == 11115;
  })) << leftKey();
  key(GLFW_KEY_F1);
  ASSERT_TRUE(menuShows("Rút xu"));
  shot("road_buy_box_menu");
  choose("Rút xu");
  typeDigits("50");
  key(GLFW_KEY_ENTER);
  EXPECT_TRUE(requested(-30, peer::Buf{0x98, 0, 0, 0, 0x32})) << peer->dump();
  EXPECT_TRUE(frameUntil([](GameCanvasState&) { return Char::gI().xuInBox == 2450; }));
  closeAll();
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
