// Six slots at once through the real client in a real window (run under xvfb-run) against the
// scripted server, driven with xdotool: each slot logs in, enters the map, walks, says a line
// through the chat button and starts the automatic attack on the monster; every slot's requests
// come on its own connection, and the five slots behind the shown one go on striking.
#include <map>
#include <string>
#include <vector>

#include "handlers/WorldWindowTest.h"
#include "peer/ChatRoad.h"
#include "world/Char.h"
#include "world/Mob.h"

namespace qel {
namespace {

namespace kit = peer::kit;
using peer::RoadRequest;

constexpr int kSlots = 6;

class SixSlotsWindowTest : public test::KeyboardWindowTest {
 protected:
  void SetUp() override {
    kit::PeerMapEntry e = entryAt("Đồng", 120);
    e.y = 96;
    e.mobs = {standingBoss(220, 96, 1'000'000)};
    oneCharacterRoad(e);
    road.mapFiles[kMap] = groundRowMap();
    oneFightSkill();
    KeyboardWindowTest::SetUp();
    for (int k = 1; k <= kSlots; ++k) storeWorldRecords(k);
  }
  // Requests on connection conn that f accepts.
  size_t count(int conn, bool (*f)(const RoadRequest&)) {
    size_t n = 0;
    for (const RoadRequest& r : road.requests())
      if (r.conn == conn && f(r)) ++n;
    return n;
  }
  static bool isMove(const RoadRequest& r) { return r.command == 1; }
  static bool isAttack(const RoadRequest& r) {
    return r.command == 4 || r.command == 60 || r.command == 73;  // attacks on monsters
  }
  // The public chat lines sent on connection conn.
  std::vector<std::string> said(int conn) {
    std::vector<std::string> out;
    for (const RoadRequest& r : road.requests()) {
      if (r.conn != conn || r.command != -23) continue;
      peer::ClientFrame f;
      f.command = r.command;
      f.payload = r.payload;
      if (auto line = peer::ChatRoad::decode(f)) out.push_back(line->text);
    }
    return out;
  }
  // Shows slot k and watches it. (A slot left 30 s without a key sleeps; the key that wakes it
  // goes on as any other, so none is pressed first.)
  void show(int k) {
    QEL::doitab(k);
    watched = k;
    for (int i = 0; i < 3; ++i) app->frame();
  }
};

TEST_F(SixSlotsWindowTest, SixSlotsEnterWalkFightAndChatAtOnce) {
  app->create();
  for (int k = 1; k <= kSlots; ++k) {
    if (k > 1) show(k);
    playAndChoose(static_cast<size_t>(k));
    ASSERT_TRUE(inGame()) << "slot " << k << "\n" << peer->dump();
  }
  const std::map<int, int> conn = connections();
  ASSERT_EQ(conn.size(), static_cast<size_t>(kSlots));
  for (int k = 2; k <= kSlots; ++k)
    for (int j = 1; j < k; ++j) ASSERT_NE(conn.at(k), conn.at(j)) << k << " " << j;
  ASSERT_TRUE(focusWindow());

  for (int k = 1; k <= kSlots; ++k) {
    show(k);
    SCOPED_TRACE("slot " + std::to_string(k));
    for (int i = 0; i < 20; ++i) app->frame();  // the character lands
    // A step right with the arrow key: the server hears of the new position.
    const size_t moves = count(conn.at(k), isMove);
    xdo("keydown --window " + id + " Right", 15);
    xdo("keyup --window " + id + " Right", 15);
    EXPECT_TRUE(
        frameUntil([&](GameCanvasState&) { return count(conn.at(k), isMove) > moves; }, 300));
    // A line through the chat button, sent with the "Chat" key.
    const auto button = slot1([](GameCanvasState&) {
      const auto& s = GameScr::st();
      return std::make_pair(s.xC + 17, s.yC + 17);
    });
    tap(button);
    ASSERT_TRUE(lineShown());
    const std::string line = "Ô số " + std::to_string(k) + " chào";
    type(line);
    EXPECT_EQ(lineText(line), line);
    xdo("key --window " + id + " F1");
    EXPECT_TRUE(frameUntil([&](GameCanvasState&) { return !said(conn.at(k)).empty(); }, 300))
        << peer->dump();
    EXPECT_EQ(said(conn.at(k)), std::vector<std::string>{line});
    // The monster, tapped, and fire twice: the automatic attack walks up and strikes.
    slot1([](GameCanvasState&) {
      fightGear();
      return 0;
    });
    const auto mob = slot1([](GameCanvasState&) {
      auto m = GameScr::st().vMob.elementAt(0);
      const auto& s = GameScr::st();
      return std::make_pair(m->x - s.cmx, m->y - s.cmy - 8);
    });
    tap(mob);
    EXPECT_TRUE(slot1([](GameCanvasState&) { return Char::gI().mobFocus != nullptr; }));
    // Two presses within 800 ms start it (pressed again if the machine was too slow for that).
    for (int i = 0; i < 3 && slot1([](GameCanvasState&) { return GameScr::st().auto_; }) == 0;
         ++i) {
      xdo("key --window " + id + " Return", 3);
      xdo("key --window " + id + " Return", 3);
    }
    EXPECT_TRUE(frameUntil([&](GameCanvasState&) { return count(conn.at(k), isAttack) > 0; }, 600));
  }
  shot("six_slots");

  // Behind slot 6's tab every other slot's automatic attack goes on striking.
  std::map<int, size_t> before;
  for (int k = 1; k <= kSlots; ++k) before[k] = count(conn.at(k), isAttack);
  EXPECT_TRUE(frameUntil([&](GameCanvasState&) {
    for (int k = 1; k <= kSlots; ++k)
      if (count(conn.at(k), isAttack) <= before[k]) return false;
    return true;
  })) << peer->dump();
  for (int k = 1; k <= kSlots; ++k) {
    watched = k;
    EXPECT_TRUE(slot1([](GameCanvasState& c) {
      return GameScr::isCurrent() && !c.isLoading && GameScr::st().auto_ >= 1;
    })) << "slot "
        << k;
  }
}

}  // namespace
}  // namespace qel
