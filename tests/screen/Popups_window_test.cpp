// The server-opened popups through the real client in a real window (run under xvfb-run)
// against the scripted server: "Khu Vực" asks for the zone list and the answer opens it, Return
// on the current zone sends nothing, Left and the left soft key change to zone 4; the lucky draw
// sends each stake as typed, "abc" and 500; "Hành trang" of the Myself menu opens
// the personal panel on the bag tab, Right steps through its tabs and "Đóng" brings the Myself
// menu back; the alert opens and closes. The gallery keeps road_popups_*.png.
#include <GLFW/glfw3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "handlers/WorldWindowTest.h"
#include "peer/SocialPayloads.h"
#include "peer/WorldKit.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "ui/InputDlg.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "world/Char.h"
#include "world/TileMap.h"

namespace qel {
namespace {

namespace kit = peer::kit;
using peer::RoadRequest;

constexpr int kZone = 5;

class PopupsRoadTest : public test::WorldWindowTest {
 protected:
  void SetUp() override {
    kit::PeerMapEntry e = entryAt("Làng", 120);
    e.zone = kZone;
    oneCharacterRoad(e);
    road.mapFiles[kMap] = groundRowMap();
    kit::PeerOwnChar own;
    own.xu = 1000;
    oneFightSkill(own);
    road.onRequest = [](peer::PeerConn& c, const RoadRequest& r) {
      if (r.command == 36)
        c.send(36, kit::zoneList({{10, 1}, {3, 0}, {4, 0}, {20, 2}, {6, 0}, {-128, 0}}));
    };
    ClientWindowTest::SetUp();
    storeWorldRecords(1);
  }
  // The payloads of that command (starting with `prefix`) on slot 1's connection.
  std::vector<peer::Buf> payloads(int command, const peer::Buf& prefix = {}) {
    std::vector<peer::Buf> out;
    for (const RoadRequest& r : road.requests())
      if (r.conn == conn && r.command == command && r.payload.size() >= prefix.size() &&
          std::equal(prefix.begin(), prefix.end(), r.payload.begin()))
        out.push_back(r.payload);
    return out;
  }
  size_t requests(int command, const peer::Buf& prefix = {}) {
    return payloads(command, prefix).size();
  }
  // Types text into the current dialog's field, a frame per character.
  void typeText(const std::string& text) {
    app->frame();  // the field takes characters once its dialog has been updated
    // Each letter as the window gives it: the key, then the character it types.
    for (char ch : text) {
      const int glfwKey =
          ch >= '0' && ch <= '9' ? GLFW_KEY_0 + (ch - '0') : GLFW_KEY_A + (ch - 'a');
      app->input().keyDown(glfwKey, false);
      app->input().charTyped(static_cast<unsigned>(ch));
      app->input().keyUp(glfwKey);
      app->frame();
    }
  }
  bool dialogIs(bool (*what)(GameCanvasState&)) { return frameUntil(what, 300); }

  int conn = 0;
};

TEST_F(PopupsRoadTest, ZonesLuckyDrawPanelAndAlert) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  conn = road.requests().back().conn;
  for (int i = 0; i < 30; ++i) app->frame();  // the character lands
  ASSERT_EQ(slot1([](GameCanvasState&) { return TileMap::st().zoneID; }), kZone);

  // "Khu Vực": the zone list is asked for and opens on the current zone.
  openMainMenu();
  choose("Khu Vực");
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().isPaintZone; }, 600))
      << peer->dump();
  EXPECT_EQ(requests(36), 1u);
  EXPECT_EQ(slot1([](GameCanvasState&) { return GameScr::st().indexSelect; }), kZone);
  shot("road_popups_zones");
  key(GLFW_KEY_ENTER);
  for (int i = 0; i < 5; ++i) app->frame();
  EXPECT_EQ(requests(28), 0u);
  key(GLFW_KEY_LEFT);
  key(GLFW_KEY_F1);
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return requests(28) > 0; }, 300)) << peer->dump();
  EXPECT_EQ(payloads(28), std::vector<peer::Buf>{(peer::Buf{0x04, 0xFF})});

  // The lucky draw: each stake goes as typed, one that is no number too (the server judges it).
  slot1([](GameCanvasState&) {
    GameScr::gI().resetButton();
    return 0;
  });
  road.push(
      53, kit::luckyDraw("Vòng xoay may mắn", 120, "9000 Xu", 12, "5", 3, "Lan thắng 800Xu", 1, ""),
      conn);
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().isPaintVXMM; }))
      << peer->dump();
  shot("road_popups_draw");
  ASSERT_EQ(slot1([](GameCanvasState&) { return Char::gI().xu; }), 1000);
  const peer::Buf stake{0x00, 0x64};
  std::vector<peer::Buf> stakes;
  for (const char* typed : {"abc", "500"}) {
    SCOPED_TRACE(typed);
    key(GLFW_KEY_ENTER);  // "Tham gia"
    ASSERT_TRUE(dialogIs(
        [](GameCanvasState& c) { return c.currentDialog && c.currentDialog == c.inputDlg; }));
    typeText(typed);
    EXPECT_EQ(slot1([](GameCanvasState& c) { return c.inputDlg->tfInput->text; }), typed);
    key(GLFW_KEY_ENTER);  // the prompt's "Tham gia"
    ASSERT_TRUE(dialogIs([](GameCanvasState& c) { return !c.currentDialog; }));
    stakes.push_back(peer::PeerWriter().i16(100).utf(typed).i8(1).take());
  }
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return requests(92, stake) >= 2; }, 300))
      << peer->dump();
  for (int i = 0; i < 5; ++i) app->frame();
  EXPECT_EQ(payloads(92, stake), stakes);

  // The Myself menu's "Hành trang": the panel on the bag tab, Right through the tabs, "Đóng"
  // brings the Myself menu back.
  slot1([](GameCanvasState&) {
    GameScr::gI().resetButton();
    return 0;
  });
  openMainMenu();
  choose("Bản thân");
  ASSERT_TRUE(menuShown("Hành trang"));
  choose("Hành trang");
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().isPaintInfoMe; }));
  EXPECT_EQ(slot1([](GameCanvasState&) { return GameScr::st().indexMenu; }), 0);
  shot("road_popups_panel");
  std::vector<int> tabs;
  for (int i = 0; i < 3; ++i) {
    key(GLFW_KEY_RIGHT);
    tabs.push_back(slot1([](GameCanvasState&) { return GameScr::st().indexMenu; }));
  }
  EXPECT_EQ(tabs, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(slot1([](GameCanvasState&) { return GameScr::gI().right->idAction; }), 11060);
  key(GLFW_KEY_F2);
  EXPECT_FALSE(slot1([](GameCanvasState&) { return GameScr::st().isPaintInfoMe; }));
  EXPECT_TRUE(menuShown("Hành trang"));
  slot1([](GameCanvasState& c) { return c.menu->showMenu = false; });

  // The alert: a long text, closed by its "Đóng".
  road.push(53,
            kit::alertWindow("Thông báo",
                             "Sự kiện vòng xoay may mắn bắt đầu lúc 20 giờ tối nay "
                             "tại làng, mời mọi người cùng tham gia."),
            conn);
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().isPaintAlert; }));
  EXPECT_GT(slot1([](GameCanvasState&) { return GameScr::gI().texts.size(); }), 1u);
  shot("road_popups_alert");
  key(GLFW_KEY_F2);
  EXPECT_FALSE(slot1([](GameCanvasState&) { return GameScr::st().isPaintAlert; }));
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
