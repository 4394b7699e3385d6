// The in-game windows through the real client in a real window (run under xvfb-run) against the
// scripted server: the soft keys after map entry (F1 reaches the menu action), the server's box
// asked for and closed with F2, a second trade cancelling the first and handing its offer back,
// the personal panel of another player closed from its tab row and another tab with the world's
// keys back, the players in the zone picked and unchecked, and a window of slot 1 leaving slot
// 2's windows alone.
#include "handlers/WorldWindowTest.h"
#include "peer/ItemPayloads.h"
#include "peer/SocialPayloads.h"
#include "peer/WorldKit.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Item.h"

namespace qel {
namespace {

namespace kit = peer::kit;
using peer::RoadRequest;

constexpr int kOther = 2001;

class WindowsRoadTest : public test::WorldWindowTest {
 protected:
  void SetUp() override {
    kit::PeerMapEntry e = entryAt("Đồng", 120);
    e.y = 96;
    oneCharacterRoad(e);
    road.mapFiles[kMap] = groundRowMap();
    kit::PeerOwnChar own;
    own.bag = {{16, false, {}, false, 5}, {}, {}, {}, {}, {}};
    oneFightSkill(own);
    peer::ItemBlob items;
    for (int i = 0; i <= 20; ++i) items.items.push_back({i, 2, "Vật " + std::to_string(i), "", 1});
    road.blobReplies[-119] = peer::blobPayload(-119, items.build());
    ClientWindowTest::SetUp();
    storeWorldRecords(1);
    storeWorldRecords(2);
  }
  // The right arrow held for some frames: true when the own character moved right. The world
  // walks on the hold and leaves the press itself pending, so it is dropped here: else the next
  // window the server opens takes it as its own right arrow, or not, by the frame it opens in.
  bool walksRight() {
    const int x0 = slot1([](GameCanvasState&) { return Char::gI().cx; });
    app->input().keyDown(GLFW_KEY_RIGHT, false);
    for (int i = 0; i < 10; ++i) app->frame();
    app->input().keyUp(GLFW_KEY_RIGHT);
    app->frame();
    return slot1([](GameCanvasState& c) {
             c.keyPressedz.fill(false);
             return Char::gI().cx;
           }) > x0;
  }
  // The soft keys as "left|centre|right" captions ("-" none).
  std::string keys() {
    return slot1([](GameCanvasState&) {
      const GameScr& gs = GameScr::gI();
      auto cap = [](const std::shared_ptr<Command>& c) { return c ? c->caption : "-"; };
      return cap(gs.left) + "|" + cap(gs.center) + "|" + cap(gs.right);
    });
  }
  bool plainWorld() {
    return slot1([](GameCanvasState&) { return !GameScr::isPaintPopup(); }) &&
           keys() == "Menu|-|Focus";
  }
  size_t framesOf(int8_t command) {
    size_t n = 0;
    for (const auto& f : peer->frames()) n += f.command == command;
    return n;
  }
  // A still press on the change-target button held until the players window opens.
  bool longPressChangeTarget() {
    const auto [x, y] = slot1([](GameCanvasState&) {
      const auto& s = GameScr::st();
      return std::make_pair(s.focusBtnX + 17, s.focusBtnY + 17);
    });
    const int z = QEL::zoomLevel();
    app->input().touchDown(x * z, y * z, 0, 0);
    const bool opened = frameUntil([](GameCanvasState&) { return GameScr::st().isPaintCharInMap; });
    app->input().touchUp(x * z, y * z, 0, 0);
    app->frame();
    return opened;
  }
  static int focusedId() {
    const auto& f = Char::gI().charFocus;
    return f ? f->charID : -1;
  }
  // The connection each slot chose its character on, by slot.
  std::vector<int> connections() {
    std::vector<int> out;
    for (const RoadRequest& r : road.requests())
      if (r.kind == "select") out.push_back(r.conn);
    return out;
  }
};

TEST_F(WindowsRoadTest, WindowsOpenFromTheServerAndCloseWithTheirKeys) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  for (int i = 0; i < 30; ++i) app->frame();  // the character lands
  // After map entry: Menu and Focus, and F1 reaches the menu action.
  EXPECT_TRUE(plainWorld()) << keys();
  auto recorder = std::make_shared<test::RecordingListener>();
  slot1([&](GameCanvasState&) {
    GameScr::gI().menu->actionListener = recorder;
    return 0;
  });
  key(GLFW_KEY_F1);
  slot1([](GameCanvasState&) {
    GameScr::gI().menu->actionListener.reset();
    return 0;
  });
  EXPECT_EQ(recorder->actions, std::vector<int>{11000});

  // The box: asked for, shown, closed by F2 (Close).
  road.push(30, peer::Buf{0x04, 0, 0, 0, 0});
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().isPaintBox; }));
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) {
    for (const RoadRequest& r : road.requests())
      if (r.command == -30 && r.payload == peer::Buf{0x99, 0x04}) return true;
    return false;
  })) << peer->dump();
  EXPECT_EQ(keys(), "Menu|-|Đóng");
  shot("road_windows_box");
  key(GLFW_KEY_F2);
  EXPECT_TRUE(plainWorld()) << keys();

  // A trade while one is open: one cancel, the offered item back, a new empty window.
  road.push(37, kit::tradeOpen("Bình"));
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().isPaintTrade; }));
  const auto offered = slot1([](GameCanvasState&) {
    auto& bag = Char::gI().arrItemBag;
    std::shared_ptr<Item> item = bag[0];
    GameScr::st().arrItemTradeMe[0] = item;
    bag[0].reset();
    return item;
  });
  ASSERT_TRUE(offered);
  ASSERT_EQ(framesOf(57), 0u);
  road.push(37, kit::tradeOpen("Chi"));
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::gI().tradeName == "Chi"; }));
  EXPECT_TRUE(frameUntil([&](GameCanvasState&) { return framesOf(57) == 1; }, 200));
  slot1([&](GameCanvasState&) {
    const auto& s = GameScr::st();
    EXPECT_TRUE(s.isPaintTrade);
    EXPECT_EQ(s.arrItemTradeMe, std::vector<std::shared_ptr<Item>>(12));
    EXPECT_EQ(s.arrItemTradeOrder, std::vector<std::shared_ptr<Item>>(12));
    EXPECT_EQ(Char::gI().arrItemBag[0], offered);
    return 0;
  });
  shot("road_windows_trade");
  key(GLFW_KEY_F2);
  EXPECT_TRUE(plainWorld()) << keys();

  // Another player's panel: Close from its tab row, then from another tab; the world's keys back.
  kit::PeerPanel panel;
  panel.charId = kOther;
  for (bool otherTab : {false, true}) {
    SCOPED_TRACE(otherTab);
    road.push(93, kit::playerPanel(panel));
    ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().isPaintInfoMe; }));
    if (otherTab) {
      key(GLFW_KEY_RIGHT);
      EXPECT_EQ(slot1([](GameCanvasState&) { return GameScr::st().indexMenu; }), 4);
      EXPECT_EQ(slot1([](GameCanvasState&) { return GameScr::gI().right->idAction; }), 11060);
    }
    key(GLFW_KEY_F2);
    EXPECT_TRUE(plainWorld()) << keys();
    EXPECT_TRUE(walksRight());
  }

  // The players in the zone: the long press opens the window, Down and Select pick him, the
  // window again and "Bỏ chọn" unchecks him.
  kit::PeerCharInfo other;
  other.x = 400;
  other.y = 96;
  road.push(3, kit::charArrives(kOther, other));
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().vCharInMap.size() == 1; }));
  ASSERT_TRUE(longPressChangeTarget()) << peer->dump();
  key(GLFW_KEY_DOWN);
  EXPECT_EQ(keys(), "Chọn||Đóng");
  shot("road_windows_players");
  key(GLFW_KEY_F1);
  EXPECT_EQ(slot1([](GameCanvasState&) { return focusedId(); }), kOther);
  EXPECT_TRUE(plainWorld()) << keys();
  ASSERT_TRUE(longPressChangeTarget());
  EXPECT_EQ(keys(), "Bỏ chọn|-|Đóng");
  key(GLFW_KEY_F1);
  EXPECT_TRUE(slot1([](GameCanvasState&) {
    return focusedId() == -1 && GameScr::gI().cLastFocusID == -1 && !Char::st().isManualFocus;
  }));
  EXPECT_TRUE(plainWorld()) << keys();
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

TEST_F(WindowsRoadTest, AWindowOfOneSlotLeavesTheOtherSlotsWindows) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  QEL::doitab(2);
  watched = 2;
  playAndChoose(2);
  ASSERT_TRUE(inGame()) << peer->dump();
  const std::vector<int> conn = connections();
  ASSERT_EQ(conn.size(), 2u);
  // Slot 2 has a shop open.
  road.push(30, kit::titledWindow(2, "", ""), conn[1]);
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().isPaintWeapon; }));
  QEL::doitab(1);
  watched = 1;
  for (int i = 0; i < 3; ++i) app->frame();
  // Slot 1's box opens and closes; slot 2's shop stays, its box never opens.
  road.push(30, kit::titledWindow(4, "", ""), conn[0]);
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().isPaintBox; }));
  auto slot2 = [&] {
    return test::inSlot(2, [](GameCanvasState&) {
      const auto& s = GameScr::st();
      return std::make_pair(s.isPaintWeapon, s.isPaintBox);
    });
  };
  EXPECT_EQ(slot2(), std::make_pair(true, false));
  key(GLFW_KEY_F2);
  EXPECT_TRUE(plainWorld()) << keys();
  EXPECT_EQ(slot2(), std::make_pair(true, false));
}

}  // namespace
}  // namespace qel
