// Spending potential points through the real client in a real window (run under xvfb-run)
// against the scripted server: the server's points update gives 10 points; the Myself menu
// opens the potential tab (road_points_tab.png); a tap on the first row and a second tap show
// "Cộng" / "Cộng nhiều" (road_points_menu.png); "Cộng" spends one point on the first attribute;
// "Cộng nhiều" asks for the amount (road_points_input.png) and "3" spends three; "40000" is more
// than the points and sends nothing.
#include <GLFW/glfw3.h>

#include <string>
#include <utility>
#include <vector>

#include "handlers/WorldWindowTest.h"
#include "peer/PeerBytes.h"
#include "peer/WorldKit.h"
#include "screen/GameScr.h"
#include "ui/InputDlg.h"
#include "ui/MsgDlg.h"
#include "world/Char.h"

namespace qel {
namespace {

class PointsRoadTest : public test::WorldWindowTest {
 protected:
  void SetUp() override {
    oneCharacterRoad(entryAt("Làng", 120));
    oneFightSkill();
    ClientWindowTest::SetUp();
    storeWorldRecords(1);
  }
  // The potential spends the server got, as their payloads after the sub-command.
  std::vector<peer::Buf> spends() {
    std::vector<peer::Buf> out;
    for (const peer::RoadRequest& r : road.requests())
      if (r.command == -30 && !r.payload.empty() && r.payload[0] == 0x93)
        out.emplace_back(r.payload.begin() + 1, r.payload.end());
    return out;
  }
  bool spent(size_t n) {
    return frameUntil([&](GameCanvasState&) { return spends().size() >= n; }, 600);
  }
  bool inputShown() {
    return frameUntil(
        [](GameCanvasState& c) { return c.currentDialog && c.currentDialog == c.inputDlg; }, 300);
  }
  // A tap on the first attribute row of the potential tab.
  void tapFirstRow() {
    const auto [x, y] = slot1([](GameCanvasState&) {
      const auto& s = GameScr::st();
      return std::make_pair(s.popupX + 30, s.popupY + 52 + 16);
    });
    click(x, y);
  }
  bool menuOpen() {
    return slot1([](GameCanvasState& c) { return c.menu->showMenu; });
  }
  // The menu of the first row: a tap focuses the row, a tap on the focused row opens the menu.
  void pointMenu() {
    tapFirstRow();
    ASSERT_EQ(slot1([](GameCanvasState&) { return GameScr::st().indexTitle; }), 1);
    if (!menuOpen()) tapFirstRow();
    ASSERT_TRUE(menuShown("Cộng nhiều"));
  }
};

TEST_F(PointsRoadTest, PlusAndPlusMoreOnThePotentialTab) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  // Experience and points: 10 potential points, none for skills.
  peer::PeerWriter w;
  w.i8(-124).i8(6).i32(900).i32(10).i64(0).i16(0).i16(10).i16(5).i16(5).i32(5).i32(5);
  road.push(-30, w.take());
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return Char::gI().pPoint == 10; }, 600))
      << peer->dump();
  // The fields take the keyboard's digits (a client that has seen typed letters).
  slot1([](GameCanvasState&) { return TField::st().isQwerty = true; });

  openMainMenu();
  choose("Bản thân");
  ASSERT_TRUE(menuShown("Tiềm năng"));
  choose("Tiềm năng");
  ASSERT_TRUE(frameUntil(
      [](GameCanvasState&) {
        const auto& s = GameScr::st();
        return s.isPaintInfoMe && s.indexMenu == 2;
      },
      300));
  for (int i = 0; i < 5; ++i) app->frame();
  shot("road_points_tab");

  tapFirstRow();
  EXPECT_FALSE(menuOpen());  // the first tap only focuses the row
  pointMenu();
  EXPECT_EQ(menu(), (std::vector<std::string>{"Cộng", "Cộng nhiều"}));
  shot("road_points_menu");
  choose("Cộng");
  ASSERT_TRUE(spent(1)) << peer->dump();
  EXPECT_EQ(spends().back(), (peer::Buf{0, 0, 1}));

  pointMenu();
  choose("Cộng nhiều");
  ASSERT_TRUE(inputShown());
  typeDigits("3");
  shot("road_points_input");
  key(GLFW_KEY_ENTER);
  ASSERT_TRUE(spent(2)) << peer->dump();
  EXPECT_EQ(spends().back(), (peer::Buf{0, 0, 3}));

  // More than the 10 points: the message, nothing sent.
  pointMenu();
  choose("Cộng nhiều");
  ASSERT_TRUE(inputShown());
  typeDigits("40000");
  key(GLFW_KEY_ENTER);
  ASSERT_TRUE(frameUntil(
      [](GameCanvasState& c) {
        return c.currentDialog && c.currentDialog == c.msgdlg && !c.dialogLog.empty() &&
               c.dialogLog.back() == "OK:Bạn không đủ điểm cộng";
      },
      300));
  for (int i = 0; i < 20; ++i) app->frame();
  EXPECT_EQ(spends().size(), 2u);
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
