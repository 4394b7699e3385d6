// The auto-play menus through the real client in a real window (run under xvfb-run) against the
// scripted server: the main menu's "MenuAuto" shows the auto menu (road_automenu_menu.png);
// "SPGame: 30", its 30 cleared and "45" typed (road_automenu_delay.png) and "Đặt" make 45 the
// frame time and store it; "MenuAuto VIP", "Cài Đặt Kích Yên" opens its form
// (road_automenu_form.png); the server's fast-attack grant on a map of three monsters with the
// auto-fight mode on sends command 119 for them one at a time, never two within 2 s; "NPC" and
// the map's one non-player character, far away (road_automenu_npc.png), move the character
// there, then open its menu (command 40 with its template id).
#include <GLFW/glfw3.h>

#include <memory>
#include <optional>
#include <vector>

#include "autoplay/Code.h"
#include "autoplay/forms/FormKichYen.h"
#include "handlers/WorldWindowTest.h"
#include "peer/FightRoad.h"
#include "peer/PeerBytes.h"
#include "peer/WorldKit.h"
#include "platform/RMS.h"
#include "screen/GameScr.h"
#include "ui/InputDlg.h"
#include "ui/TField.h"
#include "world/Char.h"

namespace qel {
namespace {

namespace kit = peer::kit;
using peer::RoadRequest;

constexpr int kNpc = 5;

class AutoMenusRoadTest : public test::WorldWindowTest {
 protected:
  void SetUp() override {
    kit::PeerMapEntry e = entryAt("Đồng", 120);
    e.y = 96;
    for (int x : {150, 200, 250}) {
      kit::PeerMob m;
      m.isDontMove = true;
      m.x = x;
      m.y = 96;
      e.mobs.push_back(m);
    }
    e.npcs = {{1, 420, 96, kNpc}};  // 300 pixels from the own character, beyond the monsters
    oneCharacterRoad(e);
    road.mapFiles[kMap] = groundRowMap();
    oneFightSkill();
    fight = std::make_unique<peer::FightRoad>(road);
    ClientWindowTest::SetUp();
    std::vector<peer::PeerNpcTemplate> npcs(kNpc + 1);
    npcs[kNpc].name = "Bà lão";
    storeWorldRecords(1, npcs);
  }
  bool inputShown() {
    return frameUntil(
        [](GameCanvasState& c) { return c.currentDialog && c.currentDialog == c.inputDlg; }, 300);
  }
  // The fast attacks the server got: the monster ids, and when each was seen.
  std::vector<int> fastAttacks() {
    std::vector<int> ids;
    for (const RoadRequest& r : road.requests())
      if (r.command == 119 && r.payload.size() == 1) ids.push_back(r.payload[0]);
    return ids;
  }

  // The index in the transcript of the first request of that command and payload from index
  // `from` on (-1: none).
  int firstOf(int command, const peer::Buf& payload, int from) {
    const std::vector<RoadRequest> all = road.requests();
    for (int k = from; k < static_cast<int>(all.size()); ++k)
      if (all[static_cast<size_t>(k)].command == command &&
          (payload.empty() || all[static_cast<size_t>(k)].payload == payload))
        return k;
    return -1;
  }

  std::unique_ptr<peer::FightRoad> fight;
};

TEST_F(AutoMenusRoadTest, TheAutoMenuTheFrameTimeASettingsFormAndTheFastAttack) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  for (int i = 0; i < 30; ++i) app->frame();  // the character lands
  slot1([](GameCanvasState&) { return TField::st().isQwerty = true; });

  openMainMenu();
  choose("MenuAuto");
  ASSERT_TRUE(menuShown("SPGame: 30"));
  EXPECT_EQ(menu().front(), "Tàn sát");
  shot("road_automenu_menu");
  choose("SPGame: 30");
  ASSERT_TRUE(inputShown());
  // The field shows 30: cleared first.
  key(GLFW_KEY_BACKSPACE);
  key(GLFW_KEY_BACKSPACE);
  typeDigits("45");
  shot("road_automenu_delay");
  key(GLFW_KEY_ENTER);
  ASSERT_TRUE(frameUntil(
      [](GameCanvasState& c) {
        const std::optional<Bytes> saved = RMS::loadRMS("W9MaxSetting");
        return !c.currentDialog && Code::st().aSPgameValue == 45 && saved && saved->size() > 67 &&
               (*saved)[67] == 45;
      },
      300));

  openMainMenu();
  choose("MenuAuto VIP");
  ASSERT_TRUE(menuShown("Cài Đặt Kích Yên"));
  choose("Cài Đặt Kích Yên");
  ASSERT_TRUE(frameUntil(
      [](GameCanvasState& c) {
        return std::dynamic_pointer_cast<FormKichYen>(c.currentDialog) != nullptr;
      },
      300));
  for (int i = 0; i < 5; ++i) app->frame();
  shot("road_automenu_form");
  slot1([](GameCanvasState& c) {
    c.currentDialog.reset();
    return 0;
  });

  // The grant of the whole map (radius 400) with the game's auto-fight mode on.
  road.push(119, peer::Buf{0xFF, 0x00, 0x00, 0x01, 0x90});
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().isAllmap; }, 300));
  slot1([](GameCanvasState&) { return GameScr::st().auto_ = 1; });
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return !fastAttacks().empty(); }, 600))
      << peer->dump();
  // When the slot sent it, by its own clock (whole milliseconds): the test's clock sees the
  // request later and reads it in finer steps, so the pause is measured on the slot's.
  auto sentAt = [&] {
    return slot1([](GameCanvasState&) { return GameScr::st().lastFastAttackTime.value_or(-1); });
  };
  const int64_t first = sentAt();
  ASSERT_GE(first, 0);
  EXPECT_EQ(fastAttacks(), std::vector<int>{0});
  // The first one dies: the next monster, not before 2 s of the slot clock.
  fight->monsterDies(0, 100, 9, 3, 400, 96);
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return fastAttacks().size() >= 2; }, 0))
      << peer->dump();
  EXPECT_GE(sentAt() - first, 2000);
  EXPECT_EQ(fastAttacks(), (std::vector<int>{0, 1}));
  slot1([](GameCanvasState&) { return GameScr::st().auto_ = 0; });

  // "NPC": the map's one non-player character, far away: the move there, then its menu.
  openMainMenu();
  choose("MenuAuto");
  ASSERT_TRUE(menuShown("NPC"));
  choose("NPC");
  ASSERT_TRUE(menuShown("Bà lão"));
  EXPECT_EQ(menu(), std::vector<std::string>{"Bà lão"});
  shot("road_automenu_npc");
  const int from = static_cast<int>(road.requests().size());
  choose("Bà lão");
  ASSERT_TRUE(frameUntil(
      [&](GameCanvasState&) {
        return firstOf(40, {0, kNpc}, from) >= 0;
      },
      600))
      << peer->dump();
  const int moved = firstOf(1, {}, from);
  ASSERT_GE(moved, 0);
  EXPECT_LT(moved, firstOf(40, {0, kNpc}, from));

  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
