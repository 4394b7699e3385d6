// The crafting windows' working slots through the real client in a real window (run under
// xvfb-run) against the scripted server, keys only: two bag items placed in the quest delivery
// window and handed over, the server's answer emptying it; twenty crystals and a +12 item placed
// in the transfer window, one crystal taken back by its menu and another placed. Both windows
// and their menus are kept as road_slots_<name>.png.
#include <GLFW/glfw3.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "peer/ItemPayloads.h"
#include "peer/WorldKit.h"
#include "screen/GameScr.h"
#include "screen/ItemRoadTestSupport.h"
#include "ui/Command.h"
#include "ui/Dialog.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "world/Char.h"
#include "world/Item.h"

namespace qel {
namespace {

namespace kit = peer::kit;

constexpr int kBag = 30, kCrystal = 454, kSword = 1, kCrystals = 21, kSwordSlot = 22;

class SlotsRoadTest : public test::ItemRoadTest {
 protected:
  void SetUp() override {
    oneCharacterRoad(entryAt("Chợ", 120));
    kit::PeerOwnChar own = richOwn(kBag);
    for (int i = 0; i < kCrystals; ++i)
      own.bag[static_cast<size_t>(i)] = {kCrystal, false, std::nullopt, false, 1};
    own.bag[kSwordSlot] = {kSword, false, 12, false, 1};
    own.bag[25] = {5, false, std::nullopt, false, 1};
    own.bag[26] = {6, false, std::nullopt, false, 1};
    oneFightSkill(own);
    serveItems(templates(kCrystal + 1, [](int i, peer::PeerItemTemplate& t) {
      t.type = i == kSword ? 1 : i == kCrystal ? 27 : 20;
    }));
    road.onRequest = [this](peer::PeerConn& c, const peer::RoadRequest& r) {
      if (answerIcon(c, r)) return;
      // The hand-over: the window opened anew (its slots empty, the items gone) and a word in
      // place of the wait dialog.
      if (r.command == 126) {
        c.send(30, kit::titledWindow(48, "", ""));
        c.send(-26, kit::text("Giao đồ thành công"));
      }
    };
    ClientWindowTest::SetUp();
    storeWorldRecords(1);
  }
  int held(ItemArray GameScrState::*slots) {
    return slot1([slots](GameCanvasState&) {
      const auto& a = GameScr::st().*slots;
      return static_cast<int>(std::count_if(a.begin(), a.end(), [](auto& i) { return i; }));
    });
  }
};

TEST_F(SlotsRoadTest, DeliveryAndTransferSlotsByKeys) {
  ASSERT_TRUE(enterWithBag(kBag)) << peer->dump();

  // The delivery window: "Chọn" on bag slots 25 and 26, then "Giao đồ" on an empty slot.
  road.push(30, kit::titledWindow(48, "", ""), conn);
  ASSERT_TRUE(shown("paintDelivery")) << peer->dump();
  toBag();
  stepTo(25);
  ASSERT_TRUE(leftIs(400)) << where();
  key(GLFW_KEY_F1);
  key(GLFW_KEY_RIGHT);
  ASSERT_TRUE(leftIs(400)) << where();
  key(GLFW_KEY_F1);
  ASSERT_EQ(held(&GameScrState::arrItemSplit), 2) << where();
  toWindow();
  // An empty slot offers the hand-over at once; a filled one its menu.
  upDown(GLFW_KEY_DOWN);
  stepTo(2);
  ASSERT_TRUE(leftIs(403)) << where();
  shot("road_slots_delivery");
  key(GLFW_KEY_LEFT);
  key(GLFW_KEY_LEFT);
  ASSERT_TRUE(leftIs(401)) << where();
  key(GLFW_KEY_F1);
  ASSERT_EQ(menu(), (std::vector<std::string>{"Bỏ ra", "Giao đồ"})) << where();
  shot("road_slots_delivery_menu");
  key(GLFW_KEY_LEFT);
  ASSERT_EQ(slot1([](GameCanvasState& c) { return c.menu->menuSelectedItem; }), 1);
  key(GLFW_KEY_ENTER);
  EXPECT_TRUE(requested(126, peer::Buf{25, 26})) << peer->dump();
  EXPECT_TRUE(frameUntil([](GameCanvasState&) {
    const auto& bag = Char::gI().arrItemBag;
    const auto& slots = GameScr::st().arrItemSplit;
    return !bag[25] && !bag[26] && slots.size() == 18 &&
           std::none_of(slots.begin(), slots.end(), [](auto& i) { return i; });
  })) << peer->dump();
  ASSERT_TRUE(frameUntil([](GameCanvasState& c) {
    return c.currentDialog && c.currentDialog.get() == static_cast<Dialog*>(c.msgdlg.get());
  }));
  key(GLFW_KEY_ENTER);
  ASSERT_TRUE(frameUntil([](GameCanvasState& c) { return c.currentDialog == nullptr; }));
  closeAll();

  // The transfer window: twenty crystals, the 21st refused, the +12 sword into the work slot.
  road.push(30, kit::titledWindow(45, "", ""), conn);
  ASSERT_TRUE(shown("paintDichChuyen")) << peer->dump();
  toBag();
  for (int i = 0; i < kCrystals; ++i) {
    stepTo(i);
    ASSERT_TRUE(leftIs(1606)) << where();
    key(GLFW_KEY_F1);
  }
  EXPECT_EQ(held(&GameScrState::arrItemSplit), 20);
  key(GLFW_KEY_ENTER);  // the "Amount is Full." dialog
  ASSERT_TRUE(frameUntil([](GameCanvasState& c) { return c.currentDialog == nullptr; }));
  stepTo(kSwordSlot);
  key(GLFW_KEY_F1);
  EXPECT_TRUE(requested(42, peer::Buf{3, kSwordSlot})) << peer->dump();
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().itemSplit != nullptr; }));
  // On the grid: "Chọn", "Bỏ ra" takes crystal 0 back to its bag slot.
  toWindow();
  upDown(GLFW_KEY_DOWN);
  ASSERT_TRUE(leftIs(1604)) << where();
  key(GLFW_KEY_F1);
  ASSERT_EQ(menu(), (std::vector<std::string>{"Bỏ ra", "Bắt đầu"})) << where();
  shot("road_slots_transfer_menu");
  key(GLFW_KEY_ENTER);
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return Char::gI().arrItemBag[0] != nullptr; }));
  EXPECT_EQ(held(&GameScrState::arrItemSplit), 19);
  // The 21st crystal now fits.
  toTitle();
  toBag();
  stepTo(20);
  key(GLFW_KEY_F1);
  EXPECT_TRUE(frameUntil([](GameCanvasState&) {
    const auto& s = GameScr::st();
    return s.arrItemSplit[0] && s.arrItemSplit[0]->indexUI == 20;
  })) << where();
  shot("road_slots_transfer");
  closeAll();
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
