// The main game menu through the real client in a real window (run under xvfb-run) against the
// scripted server, in touch mode as the client runs: the "Menu" key opens it, the arrow keys and
// Return choose its items and those of its sub-menus ("Khu Vực" asks for the zone list, the
// clan's members are asked for and the clan window opens), and "Thoát" then "Có" log slot 1
// out: its connection closes within the frame, nothing more goes out, server selection shows a
// second later and no re-login follows in the next 30 s of game time, while slot 2 stays
// connected in its map.
#include <GLFW/glfw3.h>

#include <string>
#include <vector>

#include "handlers/WorldWindowTest.h"
#include "net/Session_ME.h"
#include "support/GameTime.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"

namespace qel {
namespace {

using peer::RoadRequest;

constexpr int64_t kGameSpanMs = 30'000;

class MenuWindowTest : public test::WorldWindowTest {
 protected:
  void SetUp() override {
    oneCharacterRoad(entryAt("Làng", 120));
    road.mapFiles[kMap] = groundRowMap();
    oneFightSkill();
    WorldWindowTest::SetUp();
    for (int k = 1; k <= 2; ++k) storeWorldRecords(k);
  }
  void TearDown() override {
    WorldWindowTest::TearDown();  // the slots' threads end while game time still moves
    gameTime.stop();
  }
  void closeMenu() {
    slot1([](GameCanvasState& c) { return c.menu->showMenu = false; });
  }
  size_t requests(int conn, int command, int sub = 0) {
    size_t n = 0;
    for (const RoadRequest& r : road.requests())
      if (r.conn == conn && r.command == command && (sub == 0 || r.sub == sub)) ++n;
    return n;
  }
  bool sent(int conn, int command, int sub = 0) {
    return frameUntil([&](GameCanvasState&) { return requests(conn, command, sub) > 0; }, 600);
  }
  int connOf(int k) {
    int seen = 0;
    for (const RoadRequest& r : road.requests())
      if (r.kind == "select" && ++seen == k) return r.conn;
    return 0;
  }

  test::GameTime gameTime;
};

TEST_F(MenuWindowTest, TheMainMenuItsSubMenusAndTheLogout) {
  ASSERT_TRUE(enterTwoSlots()) << peer->dump();
  QEL::doitab(1);
  watched = 1;
  for (int i = 0; i < 3; ++i) app->frame();
  const int conn1 = connOf(1), conn2 = connOf(2);
  ASSERT_NE(conn1, conn2);
  ASSERT_TRUE(slot1([](GameCanvasState& c) { return c.isTouch; }));

  // The menu, and "Khu Vực": the zone list is asked for (36).
  openMainMenu();
  shot("road_menu_main");
  key(GLFW_KEY_LEFT);
  key(GLFW_KEY_LEFT);
  ASSERT_EQ(menu().at(static_cast<size_t>(
                slot1([](GameCanvasState& c) { return c.menu->menuSelectedItem; }))),
            "Khu Vực");
  key(GLFW_KEY_ENTER);
  EXPECT_TRUE(sent(conn1, 36)) << peer->dump();

  // "Tổng hợp", "Gia tộc", "Thành viên": the clan's members are asked for (-28 0x90).
  openMainMenu();
  choose("Tổng hợp");
  ASSERT_TRUE(menuShown("Vòng xoay may mắn"));
  shot("road_menu_general");
  choose("Gia tộc");
  ASSERT_TRUE(menuShown("Thành viên"));
  shot("road_menu_clan");
  choose("Thành viên");
  EXPECT_TRUE(sent(conn1, -28, -112)) << peer->dump();
  EXPECT_EQ(slot1([](GameCanvasState&) { return GameScr::st().indexMenu; }), 1);
  // The clan window opened on its member tab; closed for the next menus.
  EXPECT_TRUE(slot1([](GameCanvasState&) { return GameScr::st().isPaintClan; }));
  slot1([](GameCanvasState&) {
    GameScr::gI().resetButton();
    return 0;
  });
  app->frame();

  // The other sub-menus, pictured.
  openMainMenu();
  choose("Bản thân");
  ASSERT_TRUE(menuShown("Hành trang"));
  shot("road_menu_myself");
  closeMenu();
  openMainMenu();
  choose("Tính năng");
  ASSERT_TRUE(menuShown("Bảo vệ tài khoản"));
  shot("road_menu_feature");
  choose("Trạng thái PK");
  ASSERT_TRUE(menuShown("PK Đồ Sát"));
  shot("road_menu_pk");
  closeMenu();
  openMainMenu();
  choose("Tính năng");
  ASSERT_TRUE(menuShown("Bảo vệ tài khoản"));
  choose("Bảo vệ tài khoản");
  ASSERT_TRUE(menuShown("Kích hoạt"));
  shot("road_menu_protection");
  closeMenu();

  // "Thoát" asks; "Có" (the left soft key) closes the connection within the frame.
  openMainMenu();
  choose("Thoát");
  ASSERT_TRUE(frameUntil(
      [](GameCanvasState& c) {
        return c.currentDialog && c.currentDialog == c.msgdlg && c.msgdlg->left &&
               c.msgdlg->left->idAction == 1100041;
      },
      300));
  shot("road_menu_exit");
  requestsSoFar();  // what the slot sent before has all come
  const size_t framesBefore = peer->frames(conn1).size();
  // Taken before the frame that logs out: the slot's second starts within it.
  const int64_t loggedOutAt = Clock::now();
  app->input().keyDown(GLFW_KEY_F1, false);
  app->frame();
  EXPECT_FALSE(slot1([](GameCanvasState&) { return Session_ME::gI().connected.load(); }));
  app->input().keyUp(GLFW_KEY_F1);
  EXPECT_TRUE(peer->waitFor(
      [&](const std::vector<peer::Event>& events) {
        for (const peer::Event& e : events)
          if (e.conn == conn1 && e.kind == peer::Event::Kind::clientClosed) return true;
        return false;
      },
      20'000))
      << peer->dump();

  // Server selection a second later.
  ASSERT_TRUE(frameUntil([](GameCanvasState& c) { return c.currentScreen == c.selectsvScr; }, 0))
      << peer->dump();
  EXPECT_GE(Clock::now() - loggedOutAt, 1000);

  // No re-login in the next 30 s of game time: no new connection, nothing more sent; slot 2
  // stays connected in its map.
  const int accepted = peer->accepted();
  gameTime.start();
  const int64_t until = Clock::now() + kGameSpanMs;
  while (Clock::now() < until) app->frame();
  EXPECT_EQ(peer->accepted(), accepted);
  EXPECT_EQ(peer->frames(conn1).size(), framesBefore);
  EXPECT_TRUE(slot1([](GameCanvasState& c) {
    const Session_ME& s = Session_ME::gI();
    return c.currentScreen == c.selectsvScr && s.reLoginStarts == 0 && !s.reLoginRunning &&
           !s.connected;
  }));
  watched = 2;
  EXPECT_TRUE(slot1([](GameCanvasState& c) {
    return Session_ME::gI().connected && GameScr::isCurrent() && !c.isLoading;
  }));
}

}  // namespace
}  // namespace qel
