// The list windows through the real client in a real window (run under xvfb-run) against the
// scripted server, which fills the lists: the party (82), the parties found, the friends and the
// enemies (their requests -30 -77, -85 and -84 answered), the zone list ("Khu Vực" of the main
// menu sends 36, the answer opens it), the players of the zone (a long press on the change-target
// button), the ranking (121) and the versus list (100). Up and Down move the selection; each
// window is kept in the gallery as road_lists_<name>.png; the versus list's "Chọn" asks for the
// match of the row moved to. The party, find-party, friends and
// enemies windows are opened by the actions of their menu rows.
#include <GLFW/glfw3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "handlers/WorldWindowTest.h"
#include "peer/PeerBytes.h"
#include "peer/SocialPayloads.h"
#include "peer/WorldKit.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "ui/Menu.h"
#include "world/Friend.h"

namespace qel {
namespace {

namespace kit = peer::kit;

const char* const kNames[] = {"Lan",  "Bình", "Chi",  "Dũng", "Hà",  "Khoa",
                              "Minh", "Nga",  "Phúc", "Quân", "Sơn", "Tâm"};

class ListWindowsRoadTest : public test::WorldWindowTest {
 protected:
  void SetUp() override {
    oneCharacterRoad(entryAt("Làng", 120));
    oneFightSkill();  // the classes the others' records name
    road.onRequest = [this](peer::PeerConn& c, const peer::RoadRequest& r) { answer(c, r); };
    WorldWindowTest::SetUp();
    storeWorldRecords(1);
  }
  // The server's answers: the parties found, the friends (a request waiting among them, every
  // type), the enemies, and 15 zones of every load.
  void answer(peer::PeerConn& c, const peer::RoadRequest& r) {
    if (r.command == 36) {
      std::vector<std::pair<int, int>> zones;
      for (int z = 0; z < 15; ++z) zones.push_back({z * 3 % 26, z % 5});
      c.send(36, kit::zoneList(zones));
      return;
    }
    if (r.command != -30 || r.payload.empty()) return;
    const int sub = static_cast<int8_t>(r.payload[0]);
    peer::PeerWriter w;
    w.i8(sub);
    if (sub == -77) {
      for (int i = 0; i < 6; ++i) w.i8(i).u8(30 + 5 * i).utf(kNames[i]).i8(1 + i % 5);
    } else if (sub == -85) {
      for (int i = 0; i < 12; ++i) w.utf(kNames[i]).i8(i == 0 ? 4 : i % 4);
    } else if (sub == -84) {
      for (int i = 0; i < 5; ++i) w.utf(kNames[11 - i]).i8(1 + i % 3);
    } else {
      return;
    }
    c.send(-30, w.take());
  }
  // The window is painted with its n rows.
  bool shown(const std::string& painter, int n = -1) {
    return frameUntil([&](GameCanvasState&) {
      const auto& p = GameScr::st().windowsPainted;
      return std::find(p.begin(), p.end(), painter) != p.end() &&
             (n < 0 || GameScr::st().indexRowMax == n);
    });
  }
  // Opens a list window through its menu row's action.
  void openBy(int action) {
    slot1([&](GameCanvasState&) {
      GameScr::gI().actionPerform(action, {});
      return 0;
    });
  }
  static int row() { return GameScr::st().indexRow; }
  // Down moves the selection one row and Up back.
  void walkRows(const char* what) {
    SCOPED_TRACE(what);
    const int first = slot1([](GameCanvasState&) { return row(); });
    key(GLFW_KEY_DOWN);
    EXPECT_EQ(slot1([](GameCanvasState&) { return row(); }), first + 1);
    key(GLFW_KEY_DOWN);
    key(GLFW_KEY_UP);
    EXPECT_EQ(slot1([](GameCanvasState&) { return row(); }), first + 1);
  }
  void closeAll() {
    slot1([](GameCanvasState&) {
      GameScr::gI().resetButton();
      return 0;
    });
    for (int i = 0; i < 3; ++i) app->frame();
  }
  int conn = 0;
};

TEST_F(ListWindowsRoadTest, TheServersListsFillEachListWindow) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  conn = road.requests().back().conn;
  // Four others on the map, the first two in the own party.
  const int me = slot1([](GameCanvasState&) { return Char::gI().charID; });
  for (int i = 0; i < 4; ++i) {
    kit::PeerCharInfo other;
    other.name = kNames[i];
    other.level = 20 + 5 * i;
    other.head = 27;  // a head set of the stand-in table
    other.x = 60 + 20 * i;
    road.push(3, kit::charArrives(3001 + i, other), conn);
  }
  road.push(82,
            kit::partyList(false, {{me, 0, "Kiếm"}, {3001, 1, kNames[0]}, {3002, 2, kNames[1]}}),
            conn);
  ASSERT_TRUE(frameUntil([](GameCanvasState&) {
    const auto& s = GameScr::st();
    return s.vCharInMap.size() == 4 && s.vParty.size() == 3;
  })) << peer->dump();

  openBy(1100062);
  ASSERT_TRUE(shown("paintParty", 3));
  walkRows("party");
  shot("road_lists_party");
  closeAll();

  openBy(1100061);
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().vPtMap.size() == 6; }))
      << peer->dump();
  ASSERT_TRUE(shown("paintFindParty", 6));
  walkRows("find party");
  shot("road_lists_find_party");
  closeAll();

  openBy(1100063);
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().vFriend.size() == 12; }))
      << peer->dump();
  ASSERT_TRUE(shown("paintFriendList", 12));
  walkRows("friends");
  shot("road_lists_friends");
  // The online-only view: the shown friends on consecutive rows, row 1 the second online one.
  const std::string second = slot1([](GameCanvasState&) {
    auto& s = GameScr::st();
    s.isViewClanMemOnline = true;
    int online = 0;
    for (const auto& f : s.vFriend.snapshot())
      if (f->type == 3 && online++ == 1) return f->friendName;
    return std::string();
  });
  ASSERT_FALSE(second.empty());
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().indexRowMax == 3; }));
  EXPECT_EQ(slot1([](GameCanvasState&) { return GameScr::friendAtRow(1)->friendName; }), second);
  shot("road_lists_friends_online");
  slot1([](GameCanvasState&) { return GameScr::st().isViewClanMemOnline = false; });
  closeAll();

  openBy(1100064);
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().vEnemies.size() == 5; }))
      << peer->dump();
  ASSERT_TRUE(shown("paintFriendList", 5));
  walkRows("enemies");
  shot("road_lists_enemies");
  closeAll();

  // "Khu Vực" of the main menu asks for the zone list; the answer opens it.
  key(GLFW_KEY_F1);
  ASSERT_TRUE(frameUntil([](GameCanvasState& c) { return c.menu->showMenu; }, 300));
  for (int i = 0; i < 30 && slot1([](GameCanvasState& c) {
                    const auto items = c.menu->menuItems->snapshot();
                    const int at = c.menu->menuSelectedItem;
                    return at < 0 || at >= static_cast<int>(items.size()) ||
                           items[static_cast<size_t>(at)]->caption != "Khu Vực";
                  });
       ++i)
    key(GLFW_KEY_LEFT);
  key(GLFW_KEY_ENTER);
  ASSERT_TRUE(shown("paintZone")) << peer->dump();
  EXPECT_EQ(slot1([](GameCanvasState&) { return GameScr::st().zones.size(); }), 15u);
  const int zone = slot1([](GameCanvasState&) { return GameScr::st().indexSelect; });
  key(GLFW_KEY_RIGHT);
  EXPECT_EQ(slot1([](GameCanvasState&) { return GameScr::st().indexSelect; }), zone + 1);
  shot("road_lists_zones");
  closeAll();

  // A long press on the change-target button opens the players of the zone.
  const auto [bx, by] = slot1([](GameCanvasState&) {
    const auto& s = GameScr::st();
    return std::make_pair(s.focusBtnX + 17, s.focusBtnY + 17);
  });
  const int z = QEL::zoomLevel();
  app->input().touchDown(bx * z, by * z, 0, 0);
  const bool opened = frameUntil([](GameCanvasState&) { return GameScr::st().isPaintCharInMap; });
  app->input().touchUp(bx * z, by * z, 0, 0);
  app->frame();
  ASSERT_TRUE(opened);
  ASSERT_TRUE(shown("paintCharInMap", 4));
  walkRows("zone players");
  shot("road_lists_zone_players");
  closeAll();

  // The ranking and the match list open with their answers.
  std::vector<std::tuple<std::string, int, std::string>> ranked;
  for (int i = 0; i < 10; ++i)
    ranked.emplace_back(kNames[i], i + 1, "Thắng " + std::to_string(20 - i) + " trận");
  road.push(121, kit::ranking(ranked), conn);
  ASSERT_TRUE(shown("paintRankedList", 10)) << peer->dump();
  walkRows("ranking");
  shot("road_lists_ranking");
  closeAll();
  std::vector<std::tuple<int, std::string, std::string>> matches;
  for (int i = 0; i < 6; ++i) matches.emplace_back(40 + i, kNames[i], kNames[11 - i]);
  road.push(100, kit::matchList(matches), conn);
  ASSERT_TRUE(shown("paintDunList", 6)) << peer->dump();
  walkRows("versus");
  shot("road_lists_versus");
  // "Chọn" on the row moved to asks for that row's match, and the list stays open.
  key(GLFW_KEY_DOWN);
  ASSERT_EQ(slot1([](GameCanvasState&) { return row(); }), 2);
  ASSERT_EQ(slot1([](GameCanvasState&) {
              const auto& c = GameScr::gI().center;
              return c ? c->idAction : 0;
            }),
            14021);
  key(GLFW_KEY_ENTER);
  EXPECT_TRUE(frameUntil([&](GameCanvasState&) {
    for (const peer::RoadRequest& r : road.requests())
      if (r.command == 100) return r.payload == peer::Buf{42};
    return false;
  })) << peer->dump();
  EXPECT_TRUE(slot1([](GameCanvasState&) { return GameScr::st().isPaintDunList; }));
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
