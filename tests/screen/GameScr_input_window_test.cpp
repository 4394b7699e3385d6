// The world input through the real client in a real window (run under xvfb-run) against the
// scripted server, driven by the window's keys (xdotool) and pointer: the own character walks
// with the arrow keys and its position reports reach the server; a tapped non-player character
// in reach is talked to, a tapped ground item picked up; a tapped monster and two fire presses
// start the automatic attack, whose attack requests go on while another slot is shown; the
// arrow keys answer the key-entry check that the server starts and ends, and walk again after.

#include "handlers/WorldWindowTest.h"
#include "peer/FightRoad.h"
#include "screen/GameScr.h"
#include "ui/InfoDlg.h"
#include "world/Char.h"
#include "world/ItemMap.h"
#include "world/Mob.h"
#include "world/Npc.h"
#include "world/TileMap.h"

namespace qel {
namespace {

namespace kit = peer::kit;
using peer::RoadRequest;

class InputWindowTest : public test::KeyboardWindowTest {
 protected:
  void SetUp() override {
    road.characters = {peer::PeerChar{0, "Kiếm", "Ninja", 12, 27, 15, 10, 9}};
    road.versionCheck = kit::versionCheck(1, 1, 1, 1);
    oneFightSkill();
    kit::PeerMapEntry e;
    e.mapId = kMap;
    e.name = "Đồng";
    e.x = 120;
    e.y = 96;
    e.exits = {{0, 0, 24, 144}};
    e.npcs = {{1, 150, 96, 0}};
    e.items = {{33, 1, 100, 96}};
    e.mobs = {standingBoss(300, 96, 100'000)};
    e.displayName = "Đồng";
    road.mapEntry = kit::mapEntry(e);
    road.mapFiles[kMap] = groundRowMap();
    ClientWindowTest::SetUp();
    beforeStart([] {
      RMS::saveRMS("typeClient", Bytes{0});
      RMS::saveRMS("xq_part", Bytes{0, 0});
      peer::MapBlob map;
      peer::PeerNpcTemplate elder;
      elder.name = "Ông Lão";
      map.npcs = {elder};
      map.mobs = {{0, "Quái", 100, 30, 0}};
      const peer::Buf blob = map.build();
      RMS::saveRMS("map", Bytes(blob.begin(), blob.end()));
      RMS::saveRMS("mapVersion", Bytes{static_cast<int8_t>(map.version)});
    });
  }
  // The screen point (game pixels) a little above a world point's feet.
  std::pair<int, int> onScreen(int x, int y) {
    return slot1([&](GameCanvasState&) {
      const auto& s = GameScr::st();
      return std::make_pair(x - s.cmx, y - s.cmy - 8);
    });
  }
  size_t count(const std::function<bool(const RoadRequest&)>& f) {
    size_t n = 0;
    for (const RoadRequest& r : road.requests())
      if (f(r)) ++n;
    return n;
  }
};

TEST_F(InputWindowTest, WalkTalkPickUpFightAndAnswerTheKeyEntryCheck) {
  app->create();
  playAndChoose(1);
  ASSERT_TRUE(inGame()) << peer->dump();
  for (int i = 0; i < 30; ++i) app->frame();  // the character lands
  ASSERT_TRUE(focusWindow());
  auto moves = [&] { return count([](const RoadRequest& r) { return r.command == 1; }); };

  // Walking right with the arrow key: the server hears of the new position.
  const int x0 = slot1([](GameCanvasState&) { return Char::gI().cx; });
  const size_t movesBefore = moves();
  xdo("keydown --window " + id + " Right", 20);
  xdo("keyup --window " + id + " Right", 20);
  const int x1 = slot1([](GameCanvasState&) { return Char::gI().cx; });
  EXPECT_GT(x1, x0);
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return moves() > movesBefore; }, 200))
      << peer->dump();
  shot("input_walked");

  // The non-player character, tapped and in reach, then fire: its menu is asked for.
  auto npcAt = slot1([](GameCanvasState&) {
    auto n = GameScr::st().vNpc.elementAt(0);
    return std::make_pair(n->cx, n->cy);
  });
  auto [nx, ny] = onScreen(npcAt.first, npcAt.second);
  click(nx, ny);
  xdo("key --window " + id + " Return");
  ASSERT_TRUE(frameUntil(
      [&](GameCanvasState&) {
        return count([](const RoadRequest& r) {
                 return r.command == 40 && r.payload == peer::Buf{0, 0};
               }) == 1;
      },
      200))
      << peer->dump();
  slot1([](GameCanvasState&) {
    InfoDlg::hide();  // the server's menu would end the wait box
    return 0;
  });
  shot("input_npc_menu");

  // The ground item, tapped: fire walks to it, then picks it up.
  auto [ix, iy] = onScreen(100, 96);
  click(ix, iy);
  auto picks = [&] {
    return count([](const RoadRequest& r) {
      return r.command == -14 && r.payload == peer::Buf{0, 33};
    });
  };
  for (int i = 0; i < 10 && picks() == 0; ++i) xdo("key --window " + id + " Return", 40);
  EXPECT_EQ(picks(), 1u) << peer->dump();

  // The monster, tapped, and fire twice: the automatic attack walks up and strikes, and goes on
  // while slot 2 is shown.
  slot1([](GameCanvasState&) {
    fightGear();
    return 0;
  });
  auto mobAt = slot1([](GameCanvasState&) {
    auto m = GameScr::st().vMob.elementAt(0);
    return std::make_pair(m->x, m->y);
  });
  auto [mx, my] = onScreen(mobAt.first, mobAt.second);
  click(mx, my);
  EXPECT_TRUE(slot1([](GameCanvasState&) { return Char::gI().mobFocus != nullptr; }));
  xdo("key --window " + id + " Return", 3);
  xdo("key --window " + id + " Return", 3);
  EXPECT_GE(slot1([](GameCanvasState&) { return GameScr::st().auto_; }), 1);
  auto attacks = [&] {
    return count([](const RoadRequest& r) {
      return r.command == 4 || r.command == 60 || r.command == 73;  // attacks on monsters
    });
  };
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return attacks() >= 1; }, 600)) << peer->dump();
  shot("input_auto_attack");
  // Behind slot 2's tab the automatic attack goes on: its strikes still reach the server.
  QEL::doitab(2);
  EXPECT_EQ(QEL::shownSlot(), 2);
  const size_t before = attacks();
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return attacks() > before; }, 600))
      << peer->dump();
  EXPECT_GE(slot1([](GameCanvasState&) { return GameScr::st().auto_; }), 1);
  QEL::doitab(1);
  slot1([](GameCanvasState&) {
    GameScr::st().auto_ = 0;
    Char::gI().mobFocus.reset();
    Char::gI().skillPaint.reset();
    return 0;
  });

  // The server starts its key-entry check (-30 / -123, flag 1): Left, Up, Right answer 0, 1, 2
  // as -28 / 122 requests, and the row of answers shows above the character.
  road.push(-30, kit::moneyHealthCheck(10, 20, 30, 400, 300, 1));
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return Char::gI().isCaptcha; }, 200))
      << peer->dump();
  auto answers = [&] {
    std::vector<peer::Buf> out;
    for (const RoadRequest& r : road.requests())
      if (r.command == -28 && !r.payload.empty() && r.payload[0] == 122) out.push_back(r.payload);
    return out;
  };
  for (const char* key : {"Left", "Up", "Right"}) {
    xdo(std::string("keydown --window ") + id + " " + key, 4);
    xdo(std::string("keyup --window ") + id + " " + key, 4);
  }
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return answers().size() >= 3; }, 200))
      << peer->dump();
  EXPECT_EQ(answers(), (std::vector<peer::Buf>{{0x7a, 4, 0}, {0x7a, 4, 1}, {0x7a, 4, 2}}));
  EXPECT_EQ(slot1([](GameCanvasState&) { return GameScr::gI().captchaKeys; }),
            (std::array<int8_t, 6>{-1, -1, -1, 0, 1, 2}));
  shot("input_key_entry");

  // Flag 0 ends the check: the arrows walk again and answer nothing.
  road.push(-30, kit::moneyHealthCheck(10, 20, 30, 400, 300, 0));
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return !Char::gI().isCaptcha; }, 200))
      << peer->dump();
  const int x2 = slot1([](GameCanvasState&) { return Char::gI().cx; });
  xdo("keydown --window " + id + " Right", 20);
  xdo("keyup --window " + id + " Right", 20);
  EXPECT_GT(slot1([](GameCanvasState&) { return Char::gI().cx; }), x2);
  EXPECT_EQ(answers().size(), 3u);
}

}  // namespace
}  // namespace qel
