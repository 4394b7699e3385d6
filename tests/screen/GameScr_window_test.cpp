// The in-game screen in the real client in a real window (run under xvfb-run) against the
// scripted game server: after quick play, the character choice and the map entry the screen is
// current, its worker runs, its camera stands on the own character and the map's lists move;
// a slot that is not shown keeps updating and is never painted.
#include "autoplay/Code.h"
#include "handlers/WorldWindowTest.h"
#include "peer/Blobs.h"
#include "peer/DataRoad.h"
#include "peer/WorldKit.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/CharCountDown.h"
#include "world/Effect2.h"
#include "world/ItemMap.h"
#include "world/TileMap.h"

namespace qel {
namespace {

namespace kit = peer::kit;

// An effect that counts its frames and its paints.
class Probe : public Effect2 {
 public:
  void update() override { ++updates; }
  void paint(mGraphics&) override { ++paints; }
  int updates = 0, paints = 0;
};

class InGameWindowTest : public test::WorldWindowTest {
 protected:
  void SetUp() override {
    kit::PeerMapEntry e = entryAt("Rừng", 500);
    e.zone = 3;
    e.mobs = {{}, {}};
    e.items = {{1, 16, 60, 120}};
    oneCharacterRoad(e, 40, 12);
    oneFightSkill();
    ClientWindowTest::SetUp();
    storeWorldRecords(1);
    storeWorldRecords(2);
  }
};

TEST_F(InGameWindowTest, TheScreenRunsTheWorldWithItsWorkerAndCamera) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  const int64_t passes = slot1([](GameCanvasState&) {
    EXPECT_TRUE(Code::st().isAuto);
    EXPECT_EQ(GameScr::st().vMob.size(), 2);
    EXPECT_EQ(GameScr::st().vItemMap.size(), 1);
    return Code::st().workerPasses;
  });
  // The camera closes in on its target before the own character and stays inside the map.
  auto settled = [](GameCanvasState&) {
    const auto& s = GameScr::st();
    const Char& me = Char::gI();
    return s.cmtoX == me.cx - s.gW2 + s.gW6 * me.cdir &&
           s.cmx == std::min(std::max(s.cmtoX, 24), s.cmxMax) &&
           s.cmy == std::min(std::max(s.cmtoY, 0), s.cmyMax) && s.cmx <= me.cx &&
           me.cx <= s.cmx + s.gW;
  };
  ASSERT_TRUE(frameUntil(settled, 200));
  // The worker's passes go on between the frames.
  EXPECT_TRUE(frameUntil([&](GameCanvasState&) { return Code::st().workerPasses > passes + 2; }));
  slot1([&](GameCanvasState&) {
    // The ground item dropped in and came to rest.
    EXPECT_EQ(GameScr::st().vItemMap.elementAt(0)->status, 1);
    return 0;
  });
  // The shortcut records are asked for in order; the server has none, so the defaults go back.
  ASSERT_TRUE(serverGot("saveRms", 2)) << peer->dump();
  std::vector<std::string> asked, stored;
  for (const peer::RoadRequest& r : road.requests()) {
    if (r.kind == "loadRMS") asked.push_back(r.texts.at(0));
    if (r.kind == "saveRms") stored.push_back(r.texts.at(0));
  }
  EXPECT_EQ(asked, (std::vector<std::string>{"KSkill", "OSkill", "CSkill"}));
  EXPECT_EQ(stored, (std::vector<std::string>{"KSkill", "OSkill"}));
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

TEST_F(InGameWindowTest, AHiddenSlotKeepsUpdatingAndIsNeverPainted) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  const int conn1 = road.requests().back().conn;
  QEL::doitab(2);
  watched = 2;
  playAndChoose(2);
  ASSERT_TRUE(inGame()) << peer->dump();
  watched = 1;
  auto probe = std::make_shared<Probe>();
  slot1([&](GameCanvasState&) {
    auto& s = GameScr::st();
    Effect2::st().vAnimateEffect.addElement(probe);
    GameScr::startFlyText("-5", Char::gI().cx, Char::gI().cy, 0);
    auto cd = std::make_shared<CharCountDown>(9, -1, "x", 1);
    cd->endTime = 0;  // already due
    s.vCountDown.addElement(cd);
    s.cmx -= 200;  // the camera has to catch up
    return 0;
  });
  // The server talks to slot 1 while slot 2 is shown.
  kit::PeerCharInfo other;
  other.name = "Bình";
  road.push(3, kit::charArrives(2001, other), conn1);
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::findCharById(2001) != nullptr; }))
      << peer->dump();
  ASSERT_TRUE(frameUntil(
      [](GameCanvasState&) {
        const auto& s = GameScr::st();
        return s.flyTextAge[0] == -1 && s.vCountDown.isEmpty() && s.cmx == s.cmtoX;
      },
      400));
  EXPECT_GT(probe->updates, 10);
  EXPECT_EQ(probe->paints, 0);
  // Chosen again, slot 1 is shown with its screen current, and painted.
  QEL::doitab(1);
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return probe->paints > 0; }, 50));
  EXPECT_EQ(QEL::shownSlot(), 1);
  EXPECT_TRUE(slot1([](GameCanvasState&) { return GameScr::isCurrent(); }));
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
