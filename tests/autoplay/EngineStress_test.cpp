// Many rounds of the special-monster and PK lists under threads at once (a run for the thread
// sanitizer): the real reader adds and replaces monsters and has flagged players arrive and
// leave, from the scripted server over loopback, while the worker runs the danger tests and the
// monster window on every pass.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "autoplay/Auto.h"
#include "autoplay/AutoThread.h"
#include "autoplay/Code.h"
#include "autoplay/tasks/Auto_TuDanh.h"
#include "handlers/GameSlotSupport.h"
#include "net/SessionRig.h"
#include "peer/MonsterPayloads.h"
#include "peer/PeerBytes.h"
#include "peer/WorldKit.h"
#include "screen/GameScr.h"
#include "support/TestSupport.h"
#include "world/Char.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"

namespace qel::test {
namespace {

namespace kit = peer::kit;
using peer::PeerConn;

constexpr int kRounds = 400;

// Hands every message to the real dispatcher and counts them.
class CountingController : public Controller {
 public:
  void onMessage(const MessagePtr& m) override {
    ++handled;
    Controller::onMessage(m);
  }
  std::atomic<int> handled{0};
};

// Each pass asks every danger test and the monster window around the own character a few
// times, letting the reader in between.
class ScanningTask : public Auto_TuDanh {
 public:
  void update() override {
    for (int i = 0; i < 4; ++i) {
      const Char& me = Char::gI();
      for (int flags : {-1, 1, 3}) dangerous += isDangerousBossNearby(flags, me.cx, me.cy);
      dodges += isNePK(this, me.cx, me.cy);
      found += findMobAt(me.cx, me.cy) != nullptr;
      autoSleep(1);
    }
    ++passes;
  }
  std::atomic<int> passes{0};
  int dangerous = 0, dodges = 0, found = 0;
};

TEST(EngineStress, TheReaderChangesTheListsWhileTheWorkerRunsTheDangerTests) {
  TempHome home;
  peer::Peer server([](PeerConn& c) {
    c.expectKeyRequest();
    c.sendKey({0x0A, 0x0B});
    for (int r = 0; r < kRounds; ++r) {
      std::vector<kit::PeerAddedMob> mobs(3);
      for (int k = 0; k < 3; ++k) {
        kit::PeerAddedMob& m = mobs[static_cast<size_t>(k)];
        m.id = 10 + (r + k) % 6;  // the same ids again: the old monster gives way
        m.templateId = 1 + k;
        m.levelBoss = (r + k) % 4;
        m.isBoss = (r + k) % 5 == 0;
        m.hp = r % 7 == 0 ? 0 : 100;
        m.x = 60 + 20 * ((r + k) % 10);
        m.y = 96;
      }
      c.send(122, kit::addedMobs(mobs));
      kit::PeerCharInfo pk;
      pk.name = "Kẻ " + std::to_string(r % 4);
      pk.typePk = r % 3 == 0 ? 0 : 3;
      pk.x = 100 + 50 * (r % 8);
      pk.y = 96;
      c.send(3, kit::charArrives(3000 + r % 4, pk));
      if (r % 2 == 1) c.send(2, kit::charId(3000 + (r + 1) % 4));
      c.pause(1);  // the worker's passes come in between
    }
    c.waitClientClose(120'000);
  });
  SessionRig rig;
  auto dispatcher = std::make_shared<CountingController>();
  auto task = std::make_shared<ScanningTask>();
  auto skillTemplate = std::make_shared<SkillTemplate>();
  rig.locked([&] {
    prepareGameSlot();
    rig.session->messageHandler = dispatcher;
    auto skill = std::make_shared<Skill>();
    skill->template_ = skillTemplate;
    skill->dx = 100;
    skill->dy = 40;
    Char::gI().myskill = skill;
    Char::st().isANePk = true;
    Code::startTask(task);
    Code::st().instance->startWorker();
    return 0;
  });
  const int messages = kRounds * 2 + kRounds / 2;
  rig.connect(server.port());
  const bool all = eventually([&] { return dispatcher->handled >= messages; }, 120'000);
  const int passesThen = task->passes;
  const bool moreScans = eventually([&] { return task->passes > passesThen + 2; }, 20'000);
  rig.locked([&] {
    Code::st().isAuto = false;
    Code::stopWorker();
    return 0;
  });
  finishesWithin(20'000, "the worker's end", [&] { Code::joinWorker(rig.slot); });
  EXPECT_TRUE(all) << dispatcher->handled << " of " << messages << "\n" << server.dump();
  EXPECT_TRUE(moreScans);
  rig.locked([&] {
    // A flagged player that left the map is no longer listed.
    const auto& inMap = GameScr::st().vCharInMap;
    for (const auto& c : Auto::st().vCharPK.snapshot()) EXPECT_TRUE(inMap.contains(c)) << c->cName;
    EXPECT_GT(task->passes, 0);
    return 0;
  });
}

}  // namespace
}  // namespace qel::test
