// The massacre, the player-kill task and the pig hunt through the real client in a real window
// (run under xvfb-run) against the scripted server, each started by its word typed into the
// public chat line: "tsa" attacks the map's monsters and picks up their drop, and hands over to
// the cave task at the cave time; "akn1" teleports
// next to a player in slaughter mode and attacks it; "dh" hunts template 69 and picks up item
// 221 until the server's quest update to the last step ends auto-play.
#include <memory>
#include <string>
#include <vector>

#include "autoplay/Auto.h"
#include "autoplay/Auto_HD.h"
#include "autoplay/Code.h"
#include "autoplay/forms/FormHD.h"
#include "autoplay/tasks/Auto_TanSat.h"
#include "handlers/WorldWindowTest.h"
#include "peer/FightRoad.h"
#include "peer/SocialPayloads.h"
#include "platform/RMS.h"
#include "world/Char.h"

namespace qel {
namespace {

namespace kit = peer::kit;
using peer::RoadRequest;

constexpr int kPigMap = 74, kPig = 69, kQuestItem = 221, kPlayer = 5001;

class MassacreRoadWindowTest : public test::KeyboardWindowTest {
 protected:
  void SetUp() override {
    kit::PeerMapEntry e = entryAt("Rừng", 120);
    e.mapId = kPigMap;
    e.y = 96;
    for (int x : {150, 160}) {
      kit::PeerMob m;
      m.templateId = kPig;
      m.isDontMove = true;
      m.x = x;
      m.y = 96;
      e.mobs.push_back(m);
    }
    oneCharacterRoad(e);
    road.mapFiles[kPigMap] = groundRowMap();
    kit::PeerOwnChar own;
    own.bag.assign(10, {});  // room for the quest item
    oneFightSkill(own);
    fight = std::make_unique<peer::FightRoad>(road);
    KeyboardWindowTest::SetUp();
    beforeStart([] {
      RMS::saveRMS("typeClient", Bytes{0});
      RMS::saveRMS("xq_part", Bytes{0, 0});
      peer::MapBlob map;
      map.mobs.assign(kPig + 1, {0, "Quái", 100, 30, 0});
      map.mobs[kPig].name = "Heo";
      const peer::Buf blob = map.build();
      RMS::saveRMS("map", Bytes(blob.begin(), blob.end()));
      RMS::saveRMS("mapVersion", Bytes{static_cast<int8_t>(map.version)});
      peer::ItemBlob items;
      for (int i = 0; i <= kQuestItem; ++i)
        items.items.push_back({i, i < 20 ? i : 0, "Vật " + std::to_string(i), "", 1});
      const peer::Buf itemBlob = items.build();
      RMS::saveRMS("item", Bytes(itemBlob.begin(), itemBlob.end()));
      RMS::saveRMS("itemVersion", Bytes{static_cast<int8_t>(items.version)});
    });
  }
  std::vector<RoadRequest> requestsOf(int command) {
    std::vector<RoadRequest> out;
    for (const RoadRequest& r : road.requests())
      if (r.command == command) out.push_back(r);
    return out;
  }
  int countOf(int command) { return static_cast<int>(requestsOf(command).size()); }
  // The index of the first request of the command from index `from` on (-1: none).
  int firstAt(int command, size_t from) {
    const std::vector<RoadRequest> all = road.requests();
    for (size_t k = from; k < all.size(); ++k)
      if (all[k].command == command) return static_cast<int>(k);
    return -1;
  }

  std::unique_ptr<peer::FightRoad> fight;
};

TEST_F(MassacreRoadWindowTest, TsaAknAndDhFightTheirTargets) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  for (int i = 0; i < 30; ++i) app->frame();  // the character lands
  ASSERT_TRUE(focusWindow());
  slot1([](GameCanvasState&) {
    fightGear();
    Char::gI().myskill->coolDown = 300;
    Char::gI().myskill->maxFight = 3;
    return 0;
  });

  // The massacre: the skill, then the attack on both monsters; their drop is picked up.
  const size_t atTsa = road.requests().size();
  say("tsa");
  EXPECT_EQ(ownBubble(), "Tàn sát all");
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return firstAt(60, atTsa) >= 0; }, 0))
      << peer->dump();
  EXPECT_LT(firstAt(41, atTsa), firstAt(60, atTsa));
  EXPECT_EQ(road.requests()[static_cast<size_t>(firstAt(60, atTsa))].payload, (peer::Buf{0, 1}));
  fight->yen(9, 500);
  fight->monsterDies(0, 100, 9, 19, 130, 96);
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return !fight->pickUps().empty(); }, 0))
      << peer->dump();
  EXPECT_EQ(fight->pickUps(), std::vector<int>{9});

  // "Hang động" on with the cave time at this minute in UTC+7: the massacre hands over to the
  // cave task of the bracket (not in the last seconds of a minute, which may turn meanwhile).
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return Code::calendarNow().second < 58; }, 0));
  slot1([](GameCanvasState&) {
    const Code::Calendar now = Code::calendarNow();
    FormHDState& cave = FormHD::st();
    cave.gioHD = now.hour;
    cave.phutHD = now.minute;
    Char::gI().clevel = 35;
    cave.isAAutoHangDong = true;
    return 0;
  });
  ASSERT_TRUE(frameUntil(
      [](GameCanvasState&) { return Code::st().auto_ && Code::st().auto_ == Code::st().auto_hd; },
      0))
      << peer->dump();
  EXPECT_TRUE(
      slot1([](GameCanvasState&) { return Code::st().auto_hd->auto_ == Code::st().tanSat; }));
  slot1([](GameCanvasState&) {
    FormHD::st().isAAutoHangDong = false;
    return 0;
  });

  // A player in slaughter mode arrives; "akn1" teleports next to it and attacks it.
  kit::PeerCharInfo pk;
  pk.name = "Sát";
  pk.typePk = 3;
  pk.x = 400;
  pk.y = 96;
  road.push(3, kit::charArrives(kPlayer, pk));
  const size_t atAkn = road.requests().size();
  say("akn1");
  EXPECT_EQ(ownBubble(), "Bật auto đánh người(Tele)");
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return firstAt(61, atAkn) >= 0; }, 0))
      << peer->dump();
  const int attack = firstAt(61, atAkn);
  EXPECT_LT(firstAt(41, atAkn), attack);
  EXPECT_EQ(road.requests()[static_cast<size_t>(attack)].payload,
            peer::PeerWriter().i32(kPlayer).take());
  EXPECT_GE(slot1([](GameCanvasState&) { return Char::gI().cx; }), 400 - 60);

  // The pig hunt at step 3 of 5 of quest 20: template 69, then item 221.
  road.push(2, kit::charId(kPlayer));  // the player leaves
  slot1([](GameCanvasState&) {
    Char::gI().ctaskId = 20;
    return 0;
  });
  kit::PeerQuest quest;
  quest.taskId = 20;
  quest.index = 3;
  quest.steps = {"a", "b", "c", "d", "e"};
  road.push(47, kit::newQuest(quest));
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return Char::gI().taskMaint != nullptr; }, 0));
  fight->monsterBack(0, 100);
  const size_t atDh = road.requests().size();
  say("dh");
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return firstAt(60, atDh) >= 0; }, 0))
      << peer->dump();
  fight->monsterDies(1, 100, 12, kQuestItem, 130, 96);
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return fight->pickUps().size() >= 2; }, 0))
      << peer->dump();
  EXPECT_EQ(fight->pickUps().back(), 12);
  EXPECT_TRUE(slot1([](GameCanvasState&) { return Code::st().auto_ != nullptr; }));

  // The last step: auto-play ends, nothing more is asked (the swing under way strikes without
  // a request of its own).
  road.push(48, {});
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return Code::st().auto_ == nullptr; }, 0))
      << peer->dump();
  const size_t after = requestsSoFar();
  for (int f = 0; f < 60; ++f) app->frame();
  const std::vector<RoadRequest> all = road.requests();
  for (size_t k = after; k < all.size(); ++k)
    EXPECT_TRUE(all[k].command != 60 && all[k].command != 41 && all[k].command != -14)
        << int(all[k].command);
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
