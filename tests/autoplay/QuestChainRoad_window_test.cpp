// The main quest chain through the real client in a real window (run under xvfb-run) against the
// scripted server: at quest 2, step 0, on the guide's map, "as10" uses item 194 from the bag; the
// server's step answer leaves the hand-in, which the chain does at the guide's NPC; the server
// finishes quest 2, and the chain goes on to take quest 3 there.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "autoplay/Code.h"
#include "peer/SocialPayloads.h"
#include "screen/ItemRoadTestSupport.h"
#include "world/Char.h"
#include "world/TileMap.h"

namespace qel {
namespace {

namespace kit = peer::kit;

constexpr int kGuideMap = 12, kGuide = 5, kQuestItem = 194;

class QuestChainRoadTest : public test::ItemRoadTest {
 protected:
  void SetUp() override {
    kit::PeerMapEntry e = entryAt("Làng", 120);
    e.mapId = kGuideMap;
    e.npcs = {{1, 130, 72, kGuide}};
    oneCharacterRoad(e);
    kit::PeerOwnChar own = richOwn(10);
    own.taskId = 2;
    own.bag[0] = {kQuestItem, false, std::nullopt, false, 1};
    oneFightSkill(own);
    road.mapFiles[kGuideMap] = groundRowMap();
    serveItems(templates(kQuestItem + 1, [](int, peer::PeerItemTemplate& t) { t.type = 20; }));
    // Quests 2 and 3 are given and handed in by the guide on this map.
    peer::StandInData data = peer::standInData();
    auto& quests = data.data.quests;
    quests.resize(5);
    quests[2].steps = {{kGuide, kGuideMap}, {kGuide, kGuideMap}, {kGuide, kGuideMap}};
    quests[3].steps = {{kGuide, kGuideMap}, {kGuide, kGuideMap}};
    road.blobReplies[-122] = peer::blobPayload(-122, data.data.build());
    road.onRequest = [this](peer::PeerConn& c, const peer::RoadRequest& r) {
      if (answerIcon(c, r)) return;
      if (r.command == 11 && r.payload == peer::Buf{0}) c.send(48, {});
      if (r.command == 47 && r.payload == peer::Buf{kGuide, 0} && handIns++ == 0) c.send(49, {});
    };
    ClientWindowTest::SetUp();
    storeWorldRecords(1, std::vector<peer::PeerNpcTemplate>(kGuide + 1));
  }

  std::atomic<int> handIns{0};
};

TEST_F(QuestChainRoadTest, AtQuestTwoTheItemIsUsedAndTheQuestHandedIn) {
  ASSERT_TRUE(enterWithBag(10)) << peer->dump();
  kit::PeerQuest q;
  q.taskId = 2;
  q.steps = {"Dùng vật phẩm", "Trả nhiệm vụ"};
  q.current = 0;
  q.required = {1, 1};
  road.push(47, kit::newQuest(q), conn);
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return Char::gI().taskMaint != nullptr; }));
  slot1([](GameCanvasState&) { return Code::handleChat("as10"); });
  // Quest 2 handed in, then quest 3 asked for at the same guide.
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) {
    return Char::gI().ctaskId == 3 && payloads(47).size() >= 2;
  })) << peer->dump();
  EXPECT_EQ(payloads(11), (std::vector<peer::Buf>{{0}}));  // item 194 used once
  const std::vector<peer::Buf> asked = payloads(47);
  EXPECT_EQ((std::vector<peer::Buf>(asked.begin(), asked.begin() + 2)),
            (std::vector<peer::Buf>{{kGuide, 0}, {kGuide, 0}}));
  EXPECT_EQ(slot1([](GameCanvasState&) { return TileMap::st().mapID; }), kGuideMap);  // no travel
  slot1([](GameCanvasState&) {
    Code::stopAuto();
    return 0;
  });
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
