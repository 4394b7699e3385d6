// The escort quest through the real client in a real window (run under xvfb-run) against the
// scripted server: on map 33 at quest 17, "dt" fetches the companion from NPC 17 (the server
// sends it in), then guards it against a hostile player near it: the skill is not selected again
// between the attacks and the player is attacked at most once per cool-down.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <vector>

#include "autoplay/Code.h"
#include "autoplay/tasks/Auto_DanTre.h"
#include "peer/SocialPayloads.h"
#include "screen/ItemRoadTestSupport.h"
#include "world/Char.h"

namespace qel {
namespace {

namespace kit = peer::kit;

constexpr int kOwnId = 1000, kFoe = 2000, kCoolDownMs = 1000;

class EscortRoadTest : public test::ItemRoadTest {
 protected:
  void SetUp() override {
    kit::PeerMapEntry e = entryAt("Làng", 120);
    e.mapId = Auto_DanTre::kMap;
    e.npcs = {{1, 130, 72, Auto_DanTre::kNpc}};
    oneCharacterRoad(e);
    kit::PeerOwnChar own = richOwn(10);
    own.charId = kOwnId;
    own.taskId = Auto_DanTre::kQuest;
    // One fight skill with a cool-down.
    peer::SkillBlob skills;
    peer::PeerSkillLevel level;
    level.skillId = 5;
    level.point = 1;
    level.coolDown = kCoolDownMs;
    level.dx = 60;
    level.dy = 40;
    skills.classes = {{"Ninja", {{0, "Chém", 0, 1, 0, "", {level}, {}}}, {}}};
    road.blobReplies[-120] = peer::blobPayload(-120, skills.build());
    own.skills = {5};
    road.ownChar = kit::ownChar(own);
    road.mapFiles[e.mapId] = groundRowMap();
    // The companion comes in answer to the NPC's menu, once.
    road.onRequest = [this](peer::PeerConn& c, const peer::RoadRequest& r) {
      if (answerIcon(c, r)) return;
      if (r.command == 29 && r.payload == peer::Buf{0, Auto_DanTre::kNpc, 0, 0} && kids++ == 0) {
        kit::PeerCharInfo kid;
        kid.name = "Bé";
        kid.x = 140, kid.y = 72;
        c.send(3, kit::charArrives(-kOwnId, kid));
      }
    };
    ClientWindowTest::SetUp();
    storeWorldRecords(1, std::vector<peer::PeerNpcTemplate>(Auto_DanTre::kNpc + 1));
  }

  std::atomic<int> kids{0};
};

TEST_F(EscortRoadTest, TheCompanionIsFetchedAndGuardedOncePerCoolDown) {
  ASSERT_TRUE(enterWithBag(10)) << peer->dump();
  kit::PeerQuest q;
  q.taskId = Auto_DanTre::kQuest;
  q.steps = {"Dẫn trẻ", "Trả nhiệm vụ"};
  q.current = 0;
  q.required = {1, 1};
  road.push(47, kit::newQuest(q), conn);
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return Char::gI().taskMaint != nullptr; }));
  slot1([](GameCanvasState&) {
    fightGear();
    return Code::handleChat("dt");
  });
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return Char::gI().escortChar != nullptr; }))
      << peer->dump();
  kit::PeerCharInfo foe;
  foe.name = "Hắc";
  foe.typePk = 3;
  foe.x = 200, foe.y = 72;
  road.push(3, kit::charArrives(kFoe, foe), conn);
  const peer::Buf attack = {0, 0, 0x07, 0xD0};  // command 61: the foe's id
  auto hits = [&] {
    int n = 0;
    for (const peer::Buf& p : payloads(61)) n += p == attack;
    return n;
  };
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return hits() >= 1; })) << peer->dump();
  const size_t selections = payloads(41).size();
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return hits() >= 4; })) << peer->dump();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  slot1([](GameCanvasState&) {
    Code::stopAuto();
    return 0;
  });
  EXPECT_LE(hits() - 1, static_cast<int>(seconds * 1000 / kCoolDownMs) + 1) << seconds << " s";
  EXPECT_EQ(payloads(41).size(), selections);  // no selection again between the attacks
  EXPECT_EQ(kids.load(), 1);
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
