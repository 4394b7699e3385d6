// The logout against the scripted server over loopback, on the manual clock: the wait dialog
// shows and the connection closes at once, the chat starts over, the slot returns to server
// selection at 1,001 ms (not at 1,000) and stays there: the close is no lost connection, so no
// re-login starts, though an auto task is current and the auto-reconnect switch is on.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "handlers/RoadTestSupport.h"
#include "net/Session_ME.h"
#include "peer/WorldKit.h"
#include "platform/RMS.h"
#include "screen/GameScr.h"
#include "ui/ChatManager.h"
#include "ui/MsgDlg.h"
#include "world/AnimationPetAttack.h"
#include "world/Char.h"

namespace qel {
namespace {

namespace kit = peer::kit;

constexpr int kMap = 2;

class LogoutTest : public test::RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    road.mapFiles[kMap] = kit::mapFile(20, 10, std::vector<int>(200, 1));
    // The client variant is known: server selection is shown itself.
    test::locked(w.slot, [] {
      RMS::saveRMS("typeClient", Bytes{0});
      return 0;
    });
  }
  void enter() {
    connect();
    kit::PeerMapEntry e;
    e.mapId = kMap;
    e.tileSet = 1;
    e.name = "Bản đồ 2";
    e.x = e.y = 100;
    road.push(-18, kit::mapEntry(e));
    ASSERT_TRUE(inGameOn(kMap)) << peer->dump();
  }
  // One frame of the slot's update.
  void frame() {
    test::locked(w.slot, [] {
      GameCanvas::st().instance->update();
      return 0;
    });
  }
  bool clientClosed() const {
    for (const peer::Event& e : peer->transcript())
      if (e.kind == peer::Event::Kind::clientClosed) return true;
    return false;
  }
  template <class F>
  auto slot(F&& f) {
    return test::locked(w.slot, std::forward<F>(f));
  }
};

TEST_F(LogoutTest, TheSlotLeavesAtOnceAndReachesServerSelectionASecondLaterWithoutReLogin) {
  enter();
  slot([] {
    Code::st().auto_ = std::make_shared<Auto>();
    Char::st().isAReConnect = true;
    ChatManager::gI();
    GameScr::st().animationPetAttacks.addElement(nullptr);
    return 0;
  });
  const std::shared_ptr<ChatManager> chatBefore = slot([] { return ChatManager::st().instance; });
  const size_t framesBefore = peer->frames().size();

  slot([] {
    GameScr::gI().actionPerform(1100041, {});
    return 0;
  });
  // At once: the wait dialog, the session closed, the chat and the pet attacks dropped.
  EXPECT_TRUE(slot([] {
    const auto& c = GameCanvas::st();
    return c.currentDialog == c.msgdlg && !c.dialogLog.empty() &&
           c.dialogLog.back() == "WAIT:Xin chờ";
  }));
  EXPECT_FALSE(slot([] { return Session_ME::gI().connected.load(); }));
  EXPECT_TRUE(slot([] { return ChatManager::st().instance == nullptr; }));
  EXPECT_TRUE(slot([] { return GameScr::st().animationPetAttacks.size() == 0; }));
  EXPECT_TRUE(test::eventually([&] { return clientClosed(); }, kWaitMs)) << peer->dump();

  // Still in the game at 1,000 ms; back at server selection at 1,001 ms.
  auto returned = [&] {
    return slot([] {
      const auto& log = GameCanvas::st().dialogLog;
      return std::find(log.begin(), log.end(), "RESET") != log.end();
    });
  };
  auto atServerSelection = [&] {
    return slot([] {
      const auto& c = GameCanvas::st();
      return c.currentScreen == c.selectsvScr;
    });
  };
  clock->advance(1000);
  frame();
  EXPECT_FALSE(returned());
  EXPECT_TRUE(slot([] { return GameScr::isCurrent(); }));
  clock->advance(1);
  frame();
  EXPECT_TRUE(returned());
  EXPECT_TRUE(atServerSelection());

  // And it stays there: no re-login, no connection, nothing more sent.
  for (int i = 0; i < 300; ++i) {
    clock->advance(100);
    frame();
  }
  EXPECT_TRUE(atServerSelection());
  EXPECT_TRUE(slot([] {
    const Session_ME& s = Session_ME::gI();
    return s.reLoginStarts == 0 && !s.reLoginRunning && !s.isReLogin && !s.connected;
  }));
  EXPECT_EQ(peer->accepted(), 1);
  EXPECT_EQ(peer->frames().size(), framesBefore) << peer->dump();
  EXPECT_NE(chatBefore, nullptr);
}

}  // namespace
}  // namespace qel
