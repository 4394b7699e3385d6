// The auto-play menus through the real client in a real window (run under xvfb-run) against the
// scripted server, two slots in the game and slot 1 played: the main menu's "MenuAuto" shows the
// auto menu (road_automenu_menu.png); "SPGame: 30", its 30 cleared and "45" typed
// (road_automenu_delay.png) and "Đặt" make 45 the frame time and store it; "MenuAuto VIP", "Cài
// Đặt Kích Yên" opens its form (road_automenu_form.png); the server's fast-attack grant on a map
// of three monsters with the auto-fight mode on sends command 119 for them one at a time, never
// two within 2 s; "NPC" and the map's one non-player character, 100 pixels away
// (road_automenu_npc.png), move the character there, then open its menu (command 40 with its
// template id); "Item Nhặt", the bag tab, "Thêm" on a bag item and the close key put its template
// in the stored pick list (road_automenu_pick.png). Slot 2 keeps its own settings throughout.
#include <GLFW/glfw3.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "autoplay/Code.h"
#include "autoplay/forms/FormKichYen.h"
#include "host/QEL.h"
#include "peer/FightRoad.h"
#include "peer/PeerBytes.h"
#include "peer/WorldKit.h"
#include "platform/ByteStream.h"
#include "platform/RMS.h"
#include "screen/GameScr.h"
#include "screen/ItemRoadTestSupport.h"
#include "ui/InputDlg.h"
#include "ui/TField.h"
#include "world/Char.h"

namespace qel {
namespace {

namespace kit = peer::kit;
using peer::RoadRequest;

constexpr int kNpc = 5;
constexpr int kPicked = 7;      // the template of the bag item put in the pick list
constexpr int kBagSlot = 2;     // its bag slot
constexpr size_t kPickAt = 60;  // the pick list's count in the settings record

class AutoMenusRoadTest : public test::ItemRoadTest {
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
    e.npcs = {{1, 20, 96, kNpc}};  // 100 pixels from the own character, away from the monsters
    oneCharacterRoad(e);
    road.mapFiles[kMap] = groundRowMap();
    kit::PeerOwnChar own = richOwn(4);
    own.bag[kBagSlot] = {kPicked, false, 0, false, 1};  // worn kinds carry their upgrade
    oneFightSkill(own);
    serveItems(templates(kPicked + 1, [](int, peer::PeerItemTemplate&) {}));
    fight = std::make_unique<peer::FightRoad>(road);
    ClientWindowTest::SetUp();
    std::vector<peer::PeerNpcTemplate> npcs(kNpc + 1);
    npcs[kNpc].name = "Bà lão";
    for (int k : {1, 2}) storeWorldRecords(k, npcs);
  }
  // The pick list stored in the watched slot's settings record (none: no record).
  static std::optional<std::vector<int>> storedPickList() {
    const std::optional<Bytes> saved = RMS::loadRMS("W9MaxSetting", RMS::Kind::data);
    if (!saved || saved->size() < kPickAt + 4) return std::nullopt;
    ByteReader r(Bytes(saved->begin() + static_cast<long>(kPickAt), saved->end()));
    std::vector<int> ids(static_cast<size_t>(r.readInt()));
    for (int& id : ids) id = r.readShort();
    return ids;
  }
  static bool holds(const std::vector<int16_t>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
  }
  bool inputShown() {
    return frameUntil(
        [](GameCanvasState& c) { return c.currentDialog && c.currentDialog == c.inputDlg; }, 300);
  }
  // The fast attacks a connection sent: the monster ids.
  std::vector<int> fastAttacks(int from) {
    std::vector<int> ids;
    for (const RoadRequest& r : road.requests())
      if (r.conn == from && r.command == 119 && r.payload.size() == 1) ids.push_back(r.payload[0]);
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

TEST_F(AutoMenusRoadTest, TheAutoMenuTheFrameTimeAFormTheFastAttackAnNpcAndThePickList) {
  ASSERT_TRUE(enterTwoSlots()) << peer->dump();
  const std::map<int, int> conns = connections();
  ASSERT_EQ(conns.size(), 2u);
  const int conn1 = conns.at(1), conn2 = conns.at(2);
  ASSERT_NE(conn1, conn2);
  QEL::doitab(1);
  watched = 1;
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return Char::gI().arrItemBag.size() == 4; }))
      << peer->dump();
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
        const std::optional<Bytes> saved = RMS::loadRMS("W9MaxSetting", RMS::Kind::data);
        return !c.currentDialog && Code::st().aSPgameValue == 45 && saved && saved->size() > 67 &&
               (*saved)[67] == 45;
      },
      300));
  EXPECT_EQ(QEL::frameTimeMs(), 45);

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
  road.push(119, peer::Buf{0xFF, 0x00, 0x00, 0x01, 0x90}, conn1);
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().isAllmap; }, 300));
  slot1([](GameCanvasState&) { return GameScr::st().auto_ = 1; });
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return !fastAttacks(conn1).empty(); }, 600))
      << peer->dump();
  // When the slot sent it, by its own clock (whole milliseconds): the test's clock sees the
  // request later and reads it in finer steps, so the pause is measured on the slot's.
  auto sentAt = [&] {
    return slot1([](GameCanvasState&) { return GameScr::st().lastFastAttackTime.value_or(-1); });
  };
  const int64_t first = sentAt();
  ASSERT_GE(first, 0);
  EXPECT_EQ(fastAttacks(conn1), std::vector<int>{0});
  // The first one dies: the next monster, not before 2 s of the slot clock.
  fight->monsterDies(0, 100, 9, 3, 400, 96, conn1);
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return fastAttacks(conn1).size() >= 2; }, 0))
      << peer->dump();
  EXPECT_GE(sentAt() - first, 2000);
  EXPECT_EQ(fastAttacks(conn1), (std::vector<int>{0, 1}));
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

  // "Item Nhặt": the bag tab, "Thêm" on the bag item, the close key: the stored pick list holds
  // its template.
  openMainMenu();
  choose("MenuAuto");
  ASSERT_TRUE(menuShown("Item Nhặt"));
  choose("Item Nhặt");
  ASSERT_TRUE(shown("paint_PickItem")) << where();
  toTitle();
  toBag();
  stepTo(kBagSlot);
  ASSERT_TRUE(leftIs(1100079)) << where();
  shot("road_automenu_pick");
  key(GLFW_KEY_F1);
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return holds(Code::st().arrItemPickUp, kPicked); }))
      << where();
  // Stored on closing: until then the record holds the list as the delay's "Đặt" left it.
  EXPECT_EQ(slot1([](GameCanvasState&) { return storedPickList(); }), std::vector<int>{});
  key(GLFW_KEY_F2);
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return !GameScr::st().isPaintPickItem; }));
  EXPECT_EQ(slot1([](GameCanvasState&) { return storedPickList(); }), std::vector<int>{kPicked});

  // Slot 2 played nothing of it: its frame time, pick list and record are its own, and its
  // connection sent no fast attack and asked no menu.
  watched = 2;
  EXPECT_EQ(slot1([](GameCanvasState&) { return Code::st().aSPgameValue; }), 30);
  EXPECT_FALSE(slot1([](GameCanvasState&) { return holds(Code::st().arrItemPickUp, kPicked); }));
  EXPECT_EQ(slot1([](GameCanvasState&) { return storedPickList(); }), std::nullopt);
  EXPECT_FALSE(slot1([](GameCanvasState&) { return GameScr::st().isAllmap; }));
  EXPECT_TRUE(fastAttacks(conn2).empty());
  for (const RoadRequest& r : road.requests()) EXPECT_FALSE(r.conn == conn2 && r.command == 40);

  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
