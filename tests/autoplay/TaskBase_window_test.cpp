// The task base through the real client in a real window (run under xvfb-run) against the
// scripted server: a task started as the console starts one shows its status line and its
// rates on the HUD, the server's attack message from the own character lowers the MP the HUD
// shows, and a flagged player that leaves the map leaves the PK list.
#include <string>
#include <vector>

#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "autoplay/tasks/Auto_TuDanh.h"
#include "handlers/WorldWindowTest.h"
#include "peer/PeerBytes.h"
#include "render/RecordingBatch.h"
#include "world/Char.h"
#include "world/Skill.h"

namespace qel {
namespace {

namespace kit = peer::kit;

class TaskBaseWindowTest : public test::WorldWindowTest {
 protected:
  void SetUp() override {
    oneCharacterRoad(entryAt("Đồng", 120));
    road.mapFiles[kMap] = groundRowMap();
    oneFightSkill();
    WorldWindowTest::SetUp();
    storeWorldRecords(1);
  }
  // The texts the HUD's paint draws for the watched slot now (the character panel, the status
  // column and the info bar), painted into a recording batch.
  std::vector<std::string> hudTexts() {
    return slot1([](GameCanvasState&) {
      RecordingBatch batch;
      Graphics context(&batch);
      mGraphics g(&context);
      batch.begin();
      GameScr::gI().paintCharInfo(g);
      GameScr::gI().paintAutoStatus(g);
      GameScr::paintInfoBar(g);
      batch.end();
      std::vector<std::string> texts;
      for (const Recorded& r : batch.items)
        if (r.kind == Recorded::Kind::text) texts.push_back(r.text);
      return texts;
    });
  }
  // Frames (at most 120) until the HUD draws a text that begins with `text`.
  bool hudShows(const std::string& text) {
    for (int i = 0; i < 120; ++i) {
      for (const std::string& t : hudTexts())
        if (t.starts_with(text)) return true;
      app->frame();
    }
    return false;
  }
};

TEST_F(TaskBaseWindowTest, AStartedTaskShowsItsLineItsRatesAndLowersTheOwnMP) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  slot1([](GameCanvasState&) {
    fightGear();
    Char& me = Char::gI();
    me.myskill->manaUse = 20;
    me.cMP = 300;
    GameScr::st().exps.assign(256, 1'000'000);
    // Started as the chat console starts a task; then an hour of its run later, with gains.
    auto task = Code::st().tuDanh;
    Code::startTask(task);
    task->autoStartTime -= 3'600'000;
    me.yen += 9000;
    me.cEXP += 5'099;
    return 0;
  });
  EXPECT_TRUE(hudShows("Tự đánh"));
  // 9,000 over an hour and some seconds; 5,099 of a level of 1,000,000 over an hour and up to
  // 71 s: 5,000 to 5,099 an hour, 0.50% of the level.
  EXPECT_TRUE(hudShows("Yên/h: 7200/h"));
  EXPECT_TRUE(hudShows("Exp/h: 0.5%/h"));
  EXPECT_TRUE(hudShows("300"));
  shot("autoplay_task_line");

  // The server tells of an attack by the own character: the estimate drops by the cost.
  road.push(61, peer::PeerWriter().i32(1000).i8(0).i32(2001).take());
  EXPECT_TRUE(frameUntil([](GameCanvasState&) { return Char::gI().cMP == 280; }));
  EXPECT_TRUE(hudShows("280"));

  // A player in slaughter mode arrives, then leaves.
  kit::PeerCharInfo pk;
  pk.name = "Sát";
  pk.typePk = 3;
  road.push(3, kit::charArrives(3001, pk));
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return Auto::st().vCharPK.size() == 1; }));
  road.push(2, kit::charId(3001));
  EXPECT_TRUE(frameUntil([](GameCanvasState&) {
    return Auto::st().vCharPK.isEmpty() && !GameScr::findCharById(3001);
  }));
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
