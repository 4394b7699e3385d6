// The players-in-zone window in the real client in a real window (run under xvfb-run) against
// the scripted game server: a character arrives in the map, the window lists him, Down and the
// Select key choose him, the own character keeps him focused while he is in the map, "Bỏ chọn"
// gives him up, and his leaving ends the choice.
#include "handlers/WorldWindowTest.h"
#include "peer/WorldKit.h"
#include "screen/GameScr.h"
#include "world/Char.h"

namespace qel {
namespace {

namespace kit = peer::kit;

constexpr int kOther = 2001;

class PlayersWindowTest : public test::WorldWindowTest {
 protected:
  void SetUp() override {
    oneCharacterRoad(entryAt("Rừng", 500), 40, 12);
    oneFightSkill();
    ClientWindowTest::SetUp();
    storeWorldRecords(1);
  }
  // The players-in-zone window's step of the key update, run on the keys of the last frame.
  void windowStep() {
    slot1([](GameCanvasState&) {
      GameScr::gI().updateKeyWindows();
      return 0;
    });
  }
  static int focusedId() {
    const auto& f = Char::gI().charFocus;
    return f ? f->charID : -1;
  }
};

TEST_F(PlayersWindowTest, TheChosenPlayerStaysFocusedUntilGivenUpOrGone) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  kit::PeerCharInfo other;
  other.name = "Bình";
  other.x = 540;
  other.y = 72;
  road.push(3, kit::charArrives(kOther, other));
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().vCharInMap.size() == 1; }))
      << peer->dump();
  // The change-target button's long press opens the window on the first row (the world input
  // calls this opener and the window step; here the test calls them for it).
  slot1([](GameCanvasState&) {
    GameScr::gI().openCharInMap();
    return 0;
  });
  app->input().keyDown(GLFW_KEY_DOWN, false);
  windowStep();
  app->input().keyUp(GLFW_KEY_DOWN);
  EXPECT_TRUE(slot1([](GameCanvasState&) {
    const auto& s = GameScr::st();
    const auto& left = GameScr::gI().left;
    return s.isPaintCharInMap && s.indexRow == 0 && left && left->caption == "Chọn";
  }));
  key(GLFW_KEY_ENTER);
  EXPECT_TRUE(slot1([](GameCanvasState&) {
    return focusedId() == kOther && GameScr::gI().cLastFocusID == kOther &&
           !GameScr::st().isPaintCharInMap;
  }));
  // Frames later he is still the focus.
  for (int i = 0; i < 30; ++i) app->frame();
  EXPECT_TRUE(slot1([](GameCanvasState&) { return focusedId() == kOther; }));
  shot("players_window_chosen");
  // Reopened, his row offers "Bỏ chọn" on the left soft key, which gives him up.
  slot1([](GameCanvasState&) {
    GameScr::gI().openCharInMap();
    GameScr::gI().setCharFocusCommand();
    return 0;
  });
  ASSERT_TRUE(slot1([](GameCanvasState&) {
    const auto& left = GameScr::gI().left;
    return left && left->caption == "Bỏ chọn";
  }));
  key(GLFW_KEY_F1);
  EXPECT_TRUE(slot1([](GameCanvasState&) {
    return focusedId() == -1 && GameScr::gI().cLastFocusID == -1 && !GameScr::st().isPaintCharInMap;
  }));
  // Chosen again, his leaving the map ends the choice.
  slot1([](GameCanvasState&) {
    GameScr::gI().openCharInMap();
    GameScr::gI().setCharFocusCommand();
    return 0;
  });
  key(GLFW_KEY_ENTER);
  ASSERT_TRUE(slot1([](GameCanvasState&) { return focusedId() == kOther; }));
  road.push(2, kit::charId(kOther));
  EXPECT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::gI().cLastFocusID == -1; }))
      << peer->dump();
}

}  // namespace
}  // namespace qel
