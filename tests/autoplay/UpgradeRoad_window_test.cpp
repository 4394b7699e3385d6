// The item-upgrade task through the real client in a real window (run under xvfb-run) against
// the scripted server: on map 22 beside the upgrade NPC, the worn weapon at +3 with a target of
// +6 is taken off, put into the upgrade window and sent with one crystal per request, one request
// per answer, until the answer says +6; then the weapon is put back on and the task ends.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "autoplay/AutoDapDo.h"
#include "autoplay/Code.h"
#include "peer/ItemPayloads.h"
#include "screen/ItemRoadTestSupport.h"
#include "world/ItemTemplate.h"

namespace qel {
namespace {

namespace kit = peer::kit;

constexpr int kWeapon = 20, kGrade = 3, kFreeSlot = 11;

class UpgradeRoadTest : public test::ItemRoadTest {
 protected:
  void SetUp() override {
    kit::PeerMapEntry e = entryAt("Làng", 120);
    e.mapId = 22;
    e.npcs = {{1, 130, 72, AutoDapDo::kUpgradeNpc}};
    oneCharacterRoad(e);
    kit::PeerOwnChar own = richOwn(12);
    own.set1[1] = {kWeapon, 3, 0};
    for (size_t k = 0; k < 5; ++k) own.bag[k] = {kGrade, false, std::nullopt, false, 1};
    oneFightSkill(own);
    road.mapFiles[e.mapId] = groundRowMap();
    serveItems(templates(kWeapon + 1, [](int i, peer::PeerItemTemplate& t) {
      t.type = i == kWeapon ? 1 : ItemTemplate::kStone;
      t.level = i == kWeapon ? 65 : 1;
    }));
    // Every level costs 10 points and 1,000 yen with a best chance of 80 %; a grade-3 crystal
    // is worth 8 points, so one crystal makes a request.
    peer::StandInData data = peer::standInData();
    auto& tables = data.data.tables;
    for (auto& t : tables) t.values.assign(20, 0);
    for (int g = 0; g < 12; ++g) tables[0].values[static_cast<size_t>(g)] = 1 << g;
    for (size_t t : {1u, 2u, 3u}) tables[t].values.assign(20, 10);
    for (size_t t : {5u, 6u, 7u}) tables[t].values.assign(20, 1000);
    tables[9].values.assign(20, 80);
    road.blobReplies[-122] = peer::blobPayload(-122, data.data.build());
    road.onRequest = [this](peer::PeerConn& c, const peer::RoadRequest& r) {
      if (answerIcon(c, r)) return;
      if (r.command == 15 && r.payload == peer::Buf{1}) c.send(15, kit::bodyToBag(1, kFreeSlot, 0));
      if (r.command == 21) c.send(21, kit::upgrade(1, 5'000, 2'500'750, 150'000, ++level));
    };
    ClientWindowTest::SetUp();
    storeWorldRecords(1, std::vector<peer::PeerNpcTemplate>(AutoDapDo::kUpgradeNpc + 1));
  }
  int count(int command) {
    int n = 0;
    for (const peer::ClientFrame& f : peer->frames(conn)) n += f.command == command;
    return n;
  }

  std::atomic<int> level{3};  // the weapon's, as the server answers
};

TEST_F(UpgradeRoadTest, OneRequestPerAnswerUpToTheTargetAndThePieceBackOn) {
  ASSERT_TRUE(enterWithBag(12)) << peer->dump();
  slot1([](GameCanvasState&) {
    auto task = std::make_shared<AutoDapDo>();
    task->isVuKhi = true;
    task->maxUpgrade = 6;
    Code::st().aDapDo = task;
    Code::handOver(task, nullptr);
    return 0;
  });
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return Code::st().auto_ == nullptr; }))
      << peer->dump();
  EXPECT_EQ(level.load(), 6);
  EXPECT_EQ(count(21), 3) << peer->dump();
  // The piece back on from the bag slot it was taken off to.
  EXPECT_TRUE(requested(11, peer::Buf{kFreeSlot})) << peer->dump();
  EXPECT_EQ(slot1([](GameCanvasState&) { return GameScr::st().itemUpGrade == nullptr; }), true);
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
