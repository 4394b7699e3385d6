// The windows the auto-play layer drives, through the real client in a real window (run under
// xvfb-run) against the scripted server: the server's trade opens the trade window, the own
// offer is locked by the left key, the partner's locked offer of coins and two items starts the
// wait, which ends; the server's lucky draw opens its window;
// the card board opens and the server's cards turn; the main menu's "Tính năng", "Tự động" opens
// the auto-play settings panel and Right steps the first row's value. Each is kept in the gallery
// as road_auto_<window>.png, painted with no failure line. The panel's percent prompts, opened by a
// tap on a value box, take the digits typed next, and the panel's next tap is a tap.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "peer/ItemPayloads.h"
#include "peer/PeerBytes.h"
#include "peer/WorldKit.h"
#include "platform/Clock.h"
#include "screen/GameScr.h"
#include "screen/ItemRoadTestSupport.h"
#include "ui/InputDlg.h"
#include "ui/Scroll.h"
#include "ui/TField.h"
#include "world/Char.h"

namespace qel {
namespace {

namespace kit = peer::kit;

peer::Buf cards() {
  peer::PeerWriter w;
  w.i8(-72);
  for (int i = 0; i < 9; ++i) w.i16(16);
  return w.take();
}

class AutoWindowsRoadTest : public test::ItemRoadTest {
 protected:
  void SetUp() override {
    oneCharacterRoad(entryAt("Làng", 120));
    serveItems(templates(20, [](int, peer::PeerItemTemplate&) {}));
    road.onRequest = [this](peer::PeerConn& c, const peer::RoadRequest& r) { answerIcon(c, r); };
    ClientWindowTest::SetUp();
    storeWorldRecords(1);
  }
  void picture(const std::string& name) {
    for (int i = 0; i < 5; ++i) app->frame();
    shot("road_auto_" + name);
  }
  // The colour at the centre of card k's picture in a frame rendered now, 0xRRGGBB.
  uint32_t cardColour(int k) {
    const auto [x, y] = slot1([k](GameCanvasState&) {
      const auto& s = GameScr::st();
      return std::make_pair(s.xstart + 40 * (k % 3) + 14, s.ystart + 40 * (k / 3) + 24);
    });
    app->render();
    glFinish();
    const int z = QEL::zoomLevel();
    return app->window().pixel(x * z, y * z) >> 8;
  }
  // The auto-play settings panel from the main menu: "Tính năng", "Tự động".
  void openSettingsPanel() {
    openMainMenu();
    choose("Tính năng");
    ASSERT_TRUE(menuShown("Tự động"));
    choose("Tự động");
    ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().isPaintAuto; }));
  }
  void closeWindows() {
    slot1([](GameCanvasState&) {
      GameScr::gI().resetButton();
      return 0;
    });
    app->frame();
  }
};

TEST_F(AutoWindowsRoadTest, TradeDrawCardsAndSettings) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  testing::internal::CaptureStderr();

  // The trade: opened by the server, the own empty offer locked by the left key, the partner's
  // offer of coins and two items locks the other side and starts the wait.
  road.push(37, kit::tradeOpen("Lan"));
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().isPaintTrade; }))
      << peer->dump();
  picture("trade");
  ASSERT_TRUE(leftIs(11032));
  key(GLFW_KEY_F1);
  ASSERT_TRUE(requested(45, peer::Buf{0, 0, 0, 0, 0})) << peer->dump();
  EXPECT_EQ(slot1([](GameCanvasState&) { return GameScr::st().typeTrade; }), 1);
  road.push(45, kit::partnerOffer(20'000, {{3, 2, false, 1}, {7, 0, false, 5}}));
  ASSERT_TRUE(frameUntil([](GameCanvasState&) {
    const auto& s = GameScr::st();
    return s.typeTradeOrder == 1 && s.timeTrade > Clock::now() / 1000;
  })) << peer->dump();
  EXPECT_EQ(slot1([](GameCanvasState&) {
              const auto& s = GameScr::st();
              int filled = 0;
              for (const auto& it : s.arrItemTradeOrder) filled += it != nullptr;
              return std::vector<int>{s.coinTradeOrder, filled};
            }),
            (std::vector<int>{20'000, 2}));
  picture("trade_wait");
  EXPECT_TRUE(frameUntil(
      [](GameCanvasState&) { return GameScr::st().timeTrade <= Clock::now() / 1000; }, 2000));
  closeWindows();

  // The lucky draw from the server.
  road.push(53, kit::luckyDraw("Vòng xoay may mắn", 120, "9000 Xu", 12, "5", 3, "Lan thắng 800Xu",
                               1, ""));
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().isPaintVXMM; }))
      << peer->dump();
  picture("draw");
  closeWindows();

  // The card board, and the server's cards turned.
  slot1([](GameCanvasState&) {
    GameScr::gI().actionPerform(909090, {});
    GameScr::st().indexCard = 4;
    GameScr::st().indexSelect = 4;
    return 0;
  });
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().isPaintLatHinh; }));
  picture("cards");
  road.push(-28, cards());
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().arrItemSprin.size() == 9; }))
      << peer->dump();
  // Every card turns to the server's item (template 16: icon 2016, the red stand-in), the
  // corners and the chosen one alike.
  constexpr uint32_t kItemIcon = 0xE04040;
  bool turned = false;
  for (int i = 0; i < 300 && !turned; ++i) {
    app->frame();
    turned = cardColour(0) == kItemIcon && cardColour(4) == kItemIcon && cardColour(8) == kItemIcon;
  }
  EXPECT_TRUE(turned) << std::hex << cardColour(0) << " " << cardColour(4) << " " << cardColour(8);
  picture("cards_turned");
  closeWindows();

  // The settings panel from the main menu; Right steps the first row's value.
  openSettingsPanel();
  if (HasFatalFailure()) return;
  slot1([](GameCanvasState&) {
    GameScr::st().indexTitle = 1;
    GameScr::st().indexRow = 0;
    Char::st().aHpValue = 20;
    return 0;
  });
  key(GLFW_KEY_RIGHT);
  EXPECT_EQ(slot1([](GameCanvasState&) { return Char::st().aHpValue; }), 30);
  picture("settings");
  closeWindows();

  const std::string failures = testing::internal::GetCapturedStderr();
  EXPECT_EQ(failures.find("paintWindows"), std::string::npos) << failures;
  EXPECT_EQ(failures.find("paintVXMM"), std::string::npos) << failures;
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

// As a new player tries it: "Tính năng", "Tự động", a tap on the HP row's box ticks it, a tap on
// its "20%" box opens the percent prompt on the press; the press's release, on a later frame
// and outside the prompt's field, leaves the field taking the digits typed next, and "OK" keeps
// them. The MP row's box the same (road_auto_prompt.png, the digits typed).
TEST_F(AutoWindowsRoadTest, TheValueBoxesPromptsTakeTheDigitsTypedAtOnce) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  slot1([](GameCanvasState&) {
    TField::st().isQwerty = true;  // letters were typed at the login
    Char::st().isAHP = Char::st().isAMP = false;
    Char::st().aHpValue = Char::st().aMpValue = 20;
    return 0;
  });
  openSettingsPanel();
  if (HasFatalFailure()) return;
  // A point of row k's switch box (left 16) or value box (left 131), on the screen.
  auto boxOf = [&](int k, int left) {
    return slot1([&](GameCanvasState&) {
      const Scroll& list = need(GameScr::st().scrMain, "no list");
      return std::make_pair(list.xPos - list.cmx + left + 8, list.yPos - list.cmy + 30 * k + 12);
    });
  };
  struct Row {
    int line;
    bool CharState::*on;
    int CharState::*value;
    const char* digits;
    int want;
  };
  const Row rows[] = {{0, &CharState::isAHP, &CharState::aHpValue, "35", 35},
                      {1, &CharState::isAMP, &CharState::aMpValue, "40", 40}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    const auto [sx, sy] = boxOf(row.line, 16);
    click(sx, sy);
    ASSERT_TRUE(slot1([&](GameCanvasState&) { return Char::st().*row.on; }));
    const std::pair<int, int> box = boxOf(row.line, 131);
    const int vx = box.first, vy = box.second;
    const int z = QEL::zoomLevel();
    app->input().touchDown(vx * z, vy * z, 0, 0);
    app->frame();
    ASSERT_TRUE(slot1([](GameCanvasState& c) { return c.currentDialog == c.inputDlg; }));
    app->frame();
    app->input().touchUp(vx * z, vy * z, 0, 0);
    app->frame();
    const bool outside = slot1([&](GameCanvasState& c) {
      const TField& f = *c.inputDlg->tfInput;
      return vx < f.x || vx > f.x + f.width || vy < f.y || vy > f.y + f.height;
    });
    ASSERT_TRUE(outside);
    typeDigits(row.digits);
    EXPECT_EQ(slot1([](GameCanvasState& c) { return c.inputDlg->tfInput->text; }), row.digits);
    if (row.line == 0) picture("prompt");
    key(GLFW_KEY_ENTER);
    EXPECT_EQ(slot1([&](GameCanvasState&) { return Char::st().*row.value; }), row.want);
    EXPECT_TRUE(frameUntil([](GameCanvasState& c) { return c.currentDialog == nullptr; }, 60));
  }
  // The tap on the MP row after the HP prompt ticked the MP row alone (the list took it as no
  // drag from the press that opened the prompt).
  EXPECT_TRUE(slot1([](GameCanvasState&) { return Char::st().isAHP && Char::st().isAMP; }));
}

}  // namespace
}  // namespace qel
