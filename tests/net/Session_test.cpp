// The session against the scripted server over loopback.
#include "net/Session_ME.h"

#include <gtest/gtest.h>

#include <thread>

#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "host/GameMidlet.h"
#include "net/Connection.h"
#include "peer/Peer.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "ui/SelectServerScr.h"
#include "ui/mResources.h"
#include "world/Char.h"

#include "SessionRig.h"
#include "support/SteppedWall.h"
#include "support/TestSupport.h"

namespace qel {
namespace {

using peer::Buf;
using peer::Peer;
using peer::PeerConn;
using peer::Signal;
using test::bytes;
using test::SessionRig;
using Silence = Session_ME::Silence;

const std::string kCannotConnect = "OK:Không thể kết nối đến Máy Chủ. Hãy thử lại sau!!!";
std::string serverUnavailable() {
  return "OK8884:" + mResources::vietnamese().serverBusyNotice;
}

Bytes bytes(const Buf& b) {
  return Bytes(b.begin(), b.end());
}

TEST(Session, QueuedRequestsWaitForTheKeyAndLeaveInOrder) {
  Signal keyNow;
  Peer peer([&](PeerConn& c) {
    c.expectKeyRequest();
    keyNow.wait();
    c.sendKey({0x5A, 0xA5, 0x3C});
    c.waitClientClose(30'000);
  });
  SessionRig rig;
  rig.queue(10, bytes({1}));  // queued while idle: kept for the next connection
  rig.connect(peer.port());
  ASSERT_TRUE(peer.waitFrames(1)) << peer.dump();
  rig.queue(11, bytes({2, 2}));
  rig.queue(-31, bytes({3, 3, 3}));
  ASSERT_TRUE(rig.until([&] { return !rig.session->connecting; }));  // awaiting the key
  EXPECT_TRUE(rig.locked([&] { return rig.session->connected.load(); }));
  keyNow.set();
  ASSERT_TRUE(rig.until([&] { return rig.session->keyReceived(); }));
  rig.queue(12);
  ASSERT_TRUE(peer.waitFrames(5)) << peer.dump();

  auto f = peer.frames();
  EXPECT_EQ(f[0].raw, (Buf{0xE5, 0x00, 0x00}));
  EXPECT_FALSE(f[0].keyed);
  const int8_t want[] = {10, 11, -31, 12};
  const Buf payloads[] = {{1}, {2, 2}, {3, 3, 3}, {}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(f[i + 1].command, want[i]) << peer.dump();
    EXPECT_TRUE(f[i + 1].keyed);
    EXPECT_EQ(f[i + 1].payload, payloads[i]);
  }
  EXPECT_EQ(f[3].raw[1], 0x00);  // the length of -31 in clear
  EXPECT_EQ(f[3].raw[2], 0x03);
  EXPECT_TRUE(peer.errors().empty()) << peer.dump();
}

TEST(Session, ServerFramesReachTheDispatcherWhole) {
  Buf big(70'000);
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7);
  Peer peer([&](PeerConn& c) {
    c.expectKeyRequest();
    c.sendKey({0x01, 0xFE, 0x80, 0x7F});
    c.send(20, {1, 2, 3});
    c.send(25, {});         // empty payload
    c.send(21, big, true);  // the large form
    c.sendPieces(c.wire().frame(22, {9, 8, 7, 6, 5}), {1, 1, 1, 2, 1});
    Buf two = c.wire().frame(23, {4});
    Buf three = c.wire().frame(24, {5, 5});
    two.insert(two.end(), three.begin(), three.end());
    c.sendPieces(two, {2, 5});  // a piece ends inside the second frame
    c.waitClientClose(30'000);
  });
  SessionRig rig;
  rig.locked([] { return Code::st().auto_ = std::make_shared<Auto>(); });
  rig.connect(peer.port());
  ASSERT_TRUE(rig.until([&] { return rig.handler->messages.size() == 6; })) << peer.dump();
  auto got = rig.locked([&] { return rig.handler->messages; });
  auto peeked = rig.locked([&] { return rig.handler->peeked; });
  ASSERT_EQ(peeked.size(), 6u);
  const int8_t want[] = {20, 25, 21, 22, 23, 24};
  const Bytes payloads[] = {bytes({1, 2, 3}),       {},         bytes(big),
                            bytes({9, 8, 7, 6, 5}), bytes({4}), bytes({5, 5})};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(got[i]->command, want[i]);
    EXPECT_EQ(got[i]->getData(), payloads[i]) << "message " << i;
    // None of them is an attack message: the task was not handed them.
    EXPECT_EQ(peeked[i], std::make_pair(0, -1L));
    EXPECT_EQ(got[i]->dis().position(), 0u);
  }
}

// How the scripted server breaks the connection.
enum class Break { close, reset, midFrame, badLength, hugeLength };

void breakConnection(PeerConn& c, Break how) {
  switch (how) {
    case Break::close: c.close(); break;
    case Break::reset: c.reset(); break;
    case Break::midFrame: {
      Buf f = c.wire().frame(30, {1, 2, 3, 4, 5, 6});
      f.resize(5);
      c.sendBytes(f);
      c.close();
      break;
    }
    case Break::badLength: c.sendBytes(c.wire().frame(30, {}, true, -5)); break;
    case Break::hugeLength: c.sendBytes(c.wire().frame(30, {}, true, 16 * 1024 * 1024 + 1)); break;
  }
  c.waitClientClose(30'000);
}

struct LossCase {
  const char* name;
  int64_t afterMs;
  Break how;
  bool reconnectSetting;
  bool task;
  bool inGame;  // the in-game screen is current
  enum { connectFailed, disconnected, lostConnection } road;
};

TEST(Session, LossRoads) {
  const LossCase cases[] = {
      {"close at 300 ms", 300, Break::close, false, false, false, LossCase::connectFailed},
      {"close at 500 ms", 500, Break::close, false, false, false, LossCase::connectFailed},
      {"close at 501 ms", 501, Break::close, false, false, false, LossCase::disconnected},
      {"close at 600 ms", 600, Break::close, false, false, false, LossCase::disconnected},
      {"reset at 600 ms", 600, Break::reset, false, false, false, LossCase::disconnected},
      {"mid-frame close", 600, Break::midFrame, false, false, false, LossCase::disconnected},
      {"negative length", 600, Break::badLength, false, false, false, LossCase::disconnected},
      {"length over 16 MiB", 600, Break::hugeLength, false, false, false, LossCase::disconnected},
      {"setting on, no task", 600, Break::close, true, false, true, LossCase::disconnected},
      {"setting off, task", 300, Break::close, false, true, true, LossCase::connectFailed},
      {"setting and task, 300 ms", 300, Break::close, true, true, true, LossCase::lostConnection},
      {"setting and task, 600 ms", 600, Break::close, true, true, true, LossCase::lostConnection},
      // Not in the game (it left it, its task kept, or never reached it): nothing to log in
      // again to.
      {"setting and task, off the game, 300 ms", 300, Break::close, true, true, false,
       LossCase::connectFailed},
      {"setting and task, off the game, 600 ms", 600, Break::close, true, true, false,
       LossCase::disconnected},
  };
  for (const auto& lc : cases) {
    SCOPED_TRACE(lc.name);
    ManualClockScope clock;
    Signal breakNow;
    Peer peer([&](PeerConn& c) {
      c.expectKeyRequest();
      c.sendKey({0x33, 0x44});
      breakNow.wait(30'000);
      breakConnection(c, lc.how);
    });
    LogCapture log;
    SessionRig rig;
    rig.locked([&] {
      Char::st().isAReConnect = lc.reconnectSetting;
      if (lc.task) Code::st().auto_ = std::make_shared<Auto>();
      GameCanvas::st().isLoading = true;
      return 0;
    });
    rig.connect(peer.port());
    ASSERT_TRUE(rig.until([&] { return rig.session->keyReceived(); })) << peer.dump();
    if (lc.inGame) rig.enterGame();
    clock->advance(lc.afterMs);
    breakNow.set();
    ASSERT_TRUE(rig.until([&] { return !rig.session->connected; })) << peer.dump();
    if (lc.road == LossCase::lostConnection) {
      // The runner's first step shows its wait dialog.
      ASSERT_TRUE(rig.until([] {
        for (const auto& d : GameCanvas::st().dialogLog)
          if (d.starts_with("WAITNC:")) return true;
        return false;
      }));
    }

    auto dialogs = rig.dialogs();
    bool reset = rig.locked([] { return GameCanvas::st().resetToLoginScrz; });
    bool loading = rig.locked([] { return GameCanvas::st().isLoading; });
    int starts = rig.locked([&] { return rig.session->reLoginStarts; });
    EXPECT_TRUE(rig.locked([&] { return rig.handler->messages.empty(); }));
    EXPECT_TRUE(rig.locked([] { return SendQueue::gI().empty(); }));
    switch (lc.road) {
      case LossCase::connectFailed:
        EXPECT_EQ(dialogs, std::vector<std::string>{serverUnavailable()});
        EXPECT_FALSE(log.outHas("Disconnected"));
        EXPECT_FALSE(reset);
        EXPECT_EQ(starts, 0);
        break;
      case LossCase::disconnected:
        EXPECT_EQ(dialogs, std::vector<std::string>{kCannotConnect});
        EXPECT_TRUE(log.outHas("Disconnected"));
        EXPECT_TRUE(reset);
        EXPECT_FALSE(loading);
        EXPECT_EQ(starts, 0);
        break;
      case LossCase::lostConnection:
        ASSERT_FALSE(dialogs.empty());
        if (lc.afterMs > 500) {
          EXPECT_EQ(dialogs[0], kCannotConnect);
        }
        for (const auto& d : dialogs) EXPECT_NE(d, serverUnavailable());
        EXPECT_FALSE(reset);
        EXPECT_EQ(starts, 1);
        EXPECT_TRUE(rig.locked([&] { return rig.session->isReLogin; }));
        break;
    }
  }
}

TEST(Session, BadKeysCloseAndTakeTheConnectFailedRoad) {
  const Buf keys[] = {{0x00}, {0xFF, 1, 2}, {0x80}, {0x05, 1, 2}, {}};
  for (const Buf& key : keys) {
    SCOPED_TRACE(peer::hex(key));
    ManualClockScope clock;
    Signal sendNow;
    Peer peer([&](PeerConn& c) {
      c.expectKeyRequest();
      sendNow.wait(30'000);
      c.sendKeyPayload(key);
      c.waitClientClose(30'000);
    });
    LogCapture log;
    SessionRig rig;
    rig.connect(peer.port());
    ASSERT_TRUE(peer.waitFrames(1));
    rig.queue(50, bytes({1}));
    clock->advance(600);  // past the 500 ms rule: the key decides the road
    sendNow.set();
    ASSERT_TRUE(rig.until([&] { return !rig.dialogs().empty(); })) << peer.dump();
    EXPECT_EQ(rig.dialogs(), std::vector<std::string>{serverUnavailable()});
    EXPECT_FALSE(rig.locked([&] { return rig.session->connected.load(); }));
    EXPECT_FALSE(log.outHas("Disconnected"));
    ASSERT_TRUE(peer.waitFor([](const auto& ev) {
      for (const auto& e : ev)
        if (e.kind == peer::Event::Kind::clientClosed) return true;
      return false;
    })) << peer.dump();
    EXPECT_EQ(peer.frames().size(), 1u);  // the queued request never left
  }
}

TEST(Session, OversizedRequestIsRefusedAndTheStreamStaysInStep) {
  Peer peer(peer::keyAndHold({0x10, 0x20, 0x30, 0x40, 0x50}));
  LogCapture log;
  SessionRig rig;
  rig.connect(peer.port());
  ASSERT_TRUE(rig.until([&] { return rig.session->keyReceived(); }));
  rig.queue(60, bytes({1}));
  rig.queue(61, Bytes(65'536, 7));
  rig.queue(62, Bytes(65'535, 8));
  rig.queue(63, bytes({3}));
  ASSERT_TRUE(peer.waitFrames(4)) << peer.dump();
  auto f = peer.frames();
  EXPECT_EQ(f[1].command, 60);
  EXPECT_EQ(f[2].command, 62);
  EXPECT_EQ(f[2].payload.size(), 65'535u);
  EXPECT_EQ(f[3].command, 63);
  EXPECT_EQ(f[3].payload, Buf{3});
  EXPECT_TRUE(test::eventually([&] { return log.errHas("exceeds 65535"); }));
  EXPECT_TRUE(rig.locked([&] { return rig.session->connected.load(); }));
}

TEST(Session, RefusedPortTakesTheConnectFailedRoad) {
  SessionRig rig;
  rig.connect(Peer::refusedPort());
  ASSERT_TRUE(rig.until([&] { return !rig.dialogs().empty(); }));
  EXPECT_EQ(rig.dialogs(), std::vector<std::string>{serverUnavailable()});
  EXPECT_EQ(rig.locked([&] { return rig.handler->connectFailed; }), 1);
  EXPECT_FALSE(rig.locked([&] { return rig.session->connected || rig.session->connecting; }));
  EXPECT_TRUE(rig.quiet());
}

TEST(Session, WatchdogAbandonsAStalledConnect) {
  ManualClockScope clock;
  peer::StallListener stall;
  SessionRig rig;
  rig.locked([&] { return rig.session->watchdogMs = 1000; });
  rig.connect(stall.port());
  ASSERT_TRUE(rig.until([&] { return rig.session->connecting.load(); }));
  ASSERT_TRUE(clock->awaitWaiters(1));  // the watchdog
  clock->advance(999);
  EXPECT_TRUE(rig.locked([&] { return rig.session->connecting.load(); }));
  EXPECT_TRUE(rig.dialogs().empty());
  clock->advance(1);
  ASSERT_TRUE(rig.until([&] { return !rig.dialogs().empty(); }));
  EXPECT_EQ(rig.dialogs(), std::vector<std::string>{serverUnavailable()});
  EXPECT_FALSE(rig.locked([&] { return rig.session->connected.load(); }));
  EXPECT_TRUE(rig.quiet());
}

// The silence rule counts its 300,000 ms from the last frame, stamped on the monotonic clock: a
// frame that arrives after a step of the wall clock an hour back (or forward) neither ends the
// session at the next check nor puts its end off.
TEST(Session, SilenceRuleCountsFromTheLastFrame) {
  for (int64_t step : {0, -3'600'000, +3'600'000}) {
    SCOPED_TRACE(step);
    ManualClockScope clock;
    test::SteppedWall wall(clock.clock());
    Signal ping;
    Peer peer([&](PeerConn& c) {
      c.expectKeyRequest();
      c.sendKey({0x42});
      ping.wait(30'000);
      c.send(5, {1});
      c.waitClientClose(30'000);
    });
    SessionRig rig;
    rig.connect(peer.port());
    ASSERT_TRUE(rig.until([&] { return rig.session->keyReceived(); }));
    rig.enterGame();
    clock->advance(200'000);
    wall.step(step);
    ping.set();
    ASSERT_TRUE(rig.until([&] { return rig.handler->messages.size() == 1; }));
    EXPECT_EQ(rig.session->checkSilence(), Silence::none);
    clock->advance(300'000);
    EXPECT_EQ(rig.session->checkSilence(), Silence::none);  // 300,000 ms after the frame
    EXPECT_TRUE(rig.locked([&] {
      return rig.session->connected && rig.session->reLoginStarts == 0 &&
             GameCanvas::st().dialogLog.empty();
    }));
    clock->advance(1);
    EXPECT_EQ(rig.session->checkSilence(), Silence::lost);  // 300,001 ms without a frame
    EXPECT_EQ(rig.locked([&] { return rig.session->reLoginStarts; }), 1);
  }
}

// The silence rule counts on the monotonic clock: a step of the wall clock an hour forward (or
// back) while the server keeps quiet neither ends the session nor puts its end off.
TEST(Session, AStepOfTheWallClockLeavesTheSilenceRuleAsItWas) {
  for (int64_t step : {+3'600'000, -3'600'000}) {
    SCOPED_TRACE(step);
    ManualClockScope clock;
    test::SteppedWall wall(clock.clock());
    Peer peer([](PeerConn& c) {
      c.expectKeyRequest();
      c.sendKey({0x42});
      c.waitClientClose(30'000);
    });
    SessionRig rig;
    rig.connect(peer.port());
    ASSERT_TRUE(rig.until([&] { return rig.session->keyReceived(); }));
    rig.enterGame();
    wall.step(step);
    clock->advance(100);
    EXPECT_EQ(rig.session->checkSilence(), Silence::none);
    clock->advance(299'900);
    EXPECT_EQ(rig.session->checkSilence(), Silence::none);  // 300,000 ms without a frame
    EXPECT_TRUE(rig.locked([&] {
      return rig.session->connected && rig.session->reLoginStarts == 0 &&
             GameCanvas::st().dialogLog.empty();
    }));
    clock->advance(1);
    EXPECT_EQ(rig.session->checkSilence(), Silence::lost);
    EXPECT_EQ(rig.locked([&] { return rig.session->reLoginStarts; }), 1);
  }
}

// A server that takes the connection and never sends its key: requests wait, the watchdog does
// nothing, and only the silence rule ends it. A slot that never reached the game gets its
// session closed with no re-login; one in the game, or one whose re-login runs, takes the
// lost-connection road.
TEST(Session, SilentServerKeepsRequestsAndOnlyTheSilenceRuleEndsIt) {
  enum class Where { pregame, inGame, reLogging };
  struct Case {
    const char* name;
    Where slot;
    Silence silence;
    int starts, wakes;
  };
  for (const Case& k : {Case{"never in the game", Where::pregame, Silence::connectFailed, 0, 0},
                        Case{"in the game", Where::inGame, Silence::lost, 1, 0},
                        Case{"re-login under way", Where::reLogging, Silence::lost, 0, 1}}) {
    SCOPED_TRACE(k.name);
    ManualClockScope clock;
    Peer peer([](PeerConn& c) {
      c.expectKeyRequest();
      c.waitClientClose(60'000);
    });
    SessionRig rig;
    if (k.slot == Where::inGame) rig.enterGame();
    rig.connect(peer.port());
    ASSERT_TRUE(peer.waitFrames(1));
    rig.queue(70, bytes({1}));
    ASSERT_TRUE(rig.until([&] { return !rig.session->connecting; }));
    // Flagged, as a runner is between its waits (it never sees this connection's silence).
    if (k.slot == Where::reLogging) rig.locked([&] { return rig.session->isReLogin = true; });
    clock->advance(299'000);  // far past the watchdog time: it does nothing now
    EXPECT_EQ(rig.session->checkSilence(), Silence::none);
    EXPECT_FALSE(rig.session->checkSending());  // requests wait for the key by design
    EXPECT_TRUE(
        rig.locked([&] { return rig.session->connected && rig.session->reLoginStarts == 0; }));
    EXPECT_EQ(rig.locked([] { return SendQueue::gI().size(); }), 1u);
    clock->advance(1001);
    EXPECT_EQ(rig.session->checkSilence(), k.silence);
    EXPECT_EQ(rig.locked([&] { return rig.session->reLoginStarts; }), k.starts);
    EXPECT_EQ(rig.locked([&] { return rig.session->reLoginWakes; }), k.wakes);
    if (k.slot == Where::pregame) {
      EXPECT_FALSE(rig.locked([&] { return rig.session->connected.load(); }));
      EXPECT_EQ(rig.locked([] { return SendQueue::gI().size(); }), 0u);
      EXPECT_TRUE(rig.quiet());
      EXPECT_TRUE(peer.waitIdle());  // the server saw the client close
    }
    EXPECT_EQ(peer.frames().size(), 1u);
  }
}

// A server that never reads what the client sends: the queue passes its bound, or, once the
// socket's buffers are full, a write finds no room for 60 s of the manual clock. The connection
// is lost by the reader's failure road, the queue is emptied, and after the reset to server
// selection the dialog says why.
TEST(Session, AServerThatStopsReadingLosesTheConnectionOnceTheQueueStalls) {
  const std::string why = "OK:" + mResources::vietnamese().sendStalledNotice;
  constexpr size_t kSome = 1024 * 1024;
  enum class Rule { bytes, time };
  for (Rule rule : {Rule::bytes, Rule::time}) {
    SCOPED_TRACE(rule == Rule::bytes ? "bytes" : "time");
    ManualClockScope clock;
    Signal done;
    Peer peer([&](PeerConn& c) {
      c.expectKeyRequest();
      c.sendKey({0x21, 0x43});
      done.wait(60'000);  // reads nothing
      c.close();
    });
    LogCapture log;
    SessionRig rig;
    rig.connect(peer.port());
    ASSERT_TRUE(rig.until([&] { return rig.session->keyReceived(); })) << peer.dump();
    clock->advance(600);
    const Bytes request(60'000, 7);
    auto backlog = [&] { return rig.locked([] { return SendQueue::gI().backlog(); }); };
    // Each round queues requests (past the bound, or up to a megabyte waiting), gives the time
    // rule 60 s of the clock, and asks the rule as the slot's update does.
    const bool lost = test::eventually(
        [&] {
          const size_t upTo = rule == Rule::bytes ? Connection::kMostQueuedBytes : kSome;
          while (backlog().bytes <= upTo) rig.queue(70, request);
          if (rule == Rule::time) clock->advance(Connection::kStalledSendMs + 1);
          return rig.session->checkSending();
        },
        60'000);
    done.set();
    ASSERT_TRUE(lost);
    EXPECT_EQ(backlog().messages, 0u);
    EXPECT_EQ(backlog().bytes, 0u);
    EXPECT_FALSE(rig.locked([&] { return rig.session->connected.load(); }));
    EXPECT_EQ(rig.locked([&] { return rig.handler->disconnected; }), 1);
    EXPECT_TRUE(log.errHas("the server takes no more requests")) << log.err();
    EXPECT_EQ(rig.dialogs(), std::vector<std::string>{kCannotConnect});
    // The next frame's reset ends that dialog and tells why.
    rig.locked([] {
      GameCanvas::st().selectsvScr = std::make_shared<SelectServerScr>();
      GameCanvas::doResetToLoginScr();
      return 0;
    });
    EXPECT_EQ(rig.dialogs(), (std::vector<std::string>{kCannotConnect, "RESET", "END", why}));
  }
}

// A server that lets the socket fill once and then reads again: once everything has gone, the
// write that waited for room counts no more, however long the clock runs on.
TEST(Session, AServerThatReadsAgainAfterAFullSocketKeepsTheConnection) {
  ManualClockScope clock;
  Signal readAgain;
  Peer peer([&](PeerConn& c) {
    c.expectKeyRequest();
    c.sendKey({0x21, 0x43});
    readAgain.wait(60'000);  // reads nothing until a write has found no room
    c.waitClientClose(60'000);
  });
  SessionRig rig;
  rig.connect(peer.port());
  ASSERT_TRUE(rig.until([&] { return rig.session->keyReceived(); })) << peer.dump();
  clock->advance(600);
  const Bytes request(60'000, 7);
  size_t queued = 0;
  ASSERT_TRUE(test::eventually(
      [&] {
        if (rig.session->writeBlockedSince()) return true;
        if (rig.locked([] { return SendQueue::gI().backlog().bytes; }) <= 1024 * 1024) {
          rig.queue(70, request);
          ++queued;
        }
        return false;
      },
      60'000));
  EXPECT_EQ(rig.session->writeBlockedSince(), clock->nowMs());
  readAgain.set();
  ASSERT_TRUE(peer.waitFrames(1 + queued, 60'000)) << queued << " requests";
  // A last request on the emptied socket goes at once: the writer is past every earlier write.
  rig.queue(71);
  ASSERT_TRUE(peer.waitFrames(2 + queued, 10'000));
  clock->advance(Connection::kStalledSendMs + 1);
  EXPECT_FALSE(rig.session->checkSending());
  EXPECT_TRUE(rig.locked([&] { return rig.session->connected.load(); }));
  EXPECT_EQ(rig.locked([&] { return rig.handler->disconnected; }), 0);
  EXPECT_TRUE(rig.dialogs().empty());
}

TEST(Session, TwoLossesStartOneReLoginAndWakeItOnce) {
  ManualClockScope clock;
  Signal break1, break2;
  Peer peer;
  peer.queueScript(test::breaksWhen(break1));
  peer.queueScript(test::breaksWhen(break2));
  test::TempHome home;
  SessionRig rig;
  rig.locked([&] {
    Char::st().isAReConnect = true;
    Code::st().auto_ = std::make_shared<Auto>();
    SelectServerScr::st().ipSelect = 3;
    GameMidlet::st().serverLogin = 7;
    SelectServerScr::st().uname = "kiem";  // the runner logs in again with it
    RMS::saveRMS("random", encodeUtf8("123456781234"));
    return 0;
  });
  rig.connect(peer.port());
  ASSERT_TRUE(rig.until([&] { return rig.session->keyReceived(); }));
  rig.enterGame();
  rig.locked([&] {
    SelectServerScr::st().ipSelect = 0;  // the user looks at another server meanwhile
    GameMidlet::st().serverLogin = 0;
    return 0;
  });
  clock->advance(600);
  break1.set();
  ASSERT_TRUE(rig.until([&] { return rig.session->reLoginStarts == 1; }));
  // The runner closes the session and pauses 5 s before it connects again.
  ASSERT_TRUE(rig.until([&] {
    auto d = GameCanvas::st().dialogLog;
    return !d.empty() && d.back().starts_with("WAITNC:");
  }));
  ASSERT_TRUE(rig.quiet(1));  // the first connection's threads are gone: the runner is left
  ASSERT_TRUE(clock->awaitWaiters(1));
  clock->advance(5000);
  ASSERT_TRUE(peer.waitAccepted(2)) << peer.dump();
  ASSERT_TRUE(rig.until([&] { return rig.session->keyReceived(); }));
  EXPECT_EQ(rig.locked([] { return SelectServerScr::st().ipSelect; }), 3);
  EXPECT_EQ(rig.locked([] { return GameMidlet::st().serverLogin; }), 7);
  clock->advance(600);
  break2.set();
  ASSERT_TRUE(rig.until([&] { return rig.session->reLoginWakes == 1; })) << peer.dump();
  EXPECT_EQ(rig.locked([&] { return rig.session->reLoginStarts; }), 1);
}

TEST(Session, SixSlotsStayApart) {
  // The server echoes every request back on the connection it came from, with a key of its own.
  Peer peer([](PeerConn& c) {
    c.expectKeyRequest();
    c.sendKey({static_cast<uint8_t>(c.id() * 37), static_cast<uint8_t>(c.id() * 11 + 1)});
    c.serve(
        [](PeerConn& conn, const peer::ClientFrame& f) {
          conn.send(f.command, f.payload, f.payload.size() % 2 == 0);
          return true;
        },
        30'000);
  });
  std::vector<std::unique_ptr<SessionRig>> rigs;
  for (int i = 0; i < 6; ++i) rigs.push_back(std::make_unique<SessionRig>(i));
  for (auto& r : rigs) r->connect(peer.port());
  for (int round = 0; round < 20; ++round)
    for (int i = 0; i < 6; ++i)
      rigs[i]->queue(80 + i, round % 2 ? bytes({i, round, 0}) : bytes({i, round}));
  for (int i = 0; i < 6; ++i) {
    auto& r = *rigs[i];
    ASSERT_TRUE(r.until([&] { return r.handler->messages.size() == 20; })) << "slot " << i;
    auto got = r.locked([&] { return r.handler->messages; });
    for (int round = 0; round < 20; ++round) {
      EXPECT_EQ(got[round]->command, 80 + i);
      EXPECT_EQ(got[round]->getData(), round % 2 ? bytes({i, round, 0}) : bytes({i, round}));
    }
  }
  EXPECT_EQ(peer.accepted(), 6);
}

TEST(Session, CloseNeverTakesTheFailureRoad) {
  Peer peer;
  SessionRig rig;
  rig.connect(peer.port());
  ASSERT_TRUE(rig.until([&] { return rig.session->keyReceived(); }));
  rig.locked([&] {
    Code::st().isAuto = true;
    Code::st().workerThread = std::make_shared<AutoWorker>([](std::stop_token) {});
    return 0;
  });
  rig.session->close();
  EXPECT_TRUE(rig.quiet());
  rig.locked([&] {
    EXPECT_FALSE(rig.session->connected);
    EXPECT_FALSE(rig.session->connecting);
    EXPECT_FALSE(rig.session->keyReceived());
    EXPECT_FALSE(Code::st().isAuto);
    EXPECT_TRUE(Code::st().workerThread->get_stop_token().stop_requested());
    EXPECT_TRUE(GameCanvas::st().dialogLog.empty());
    EXPECT_EQ(rig.handler->disconnected + rig.handler->connectFailed, 0);
    return 0;
  });
  ASSERT_TRUE(peer.waitIdle()) << peer.dump();
}

TEST(Session, ConnectWhileConnectedClosesPausesAndStartsAfresh) {
  ManualClockScope clock;
  Peer peer;
  peer.queueScript([](PeerConn& c) {  // the first server never answers the key request
    c.expectKeyRequest();
    c.waitClientClose(30'000);
  });
  LogCapture log;
  SessionRig rig;
  rig.locked([] { return SelectServerScr::st().ipSelect = 2; });
  rig.connect(peer.port());
  ASSERT_TRUE(peer.waitFrames(1));
  rig.queue(90);  // waits for a key that never comes
  std::thread again([&] { rig.connect(peer.port()); });
  ASSERT_TRUE(peer.waitIdle()) << peer.dump();  // the first connection is closed before the pause
  ASSERT_TRUE(rig.quiet());                     // and its threads are gone
  ASSERT_TRUE(clock->awaitWaiters(1));          // so the one sleeper is the connect
  EXPECT_TRUE(rig.locked([] { return SendQueue::gI().empty(); }));
  clock->advance(500);
  again.join();
  ASSERT_TRUE(peer.waitAccepted(2));
  ASSERT_TRUE(rig.until([&] { return rig.session->keyReceived(); }));
  rig.queue(91);
  ASSERT_TRUE(peer.waitFrames(3)) << peer.dump();
  auto second = peer.frames(2);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[1].command, 91);
  EXPECT_TRUE(log.outHas("connect to socket://127.0.0.1:" + std::to_string(peer.port()) + " : 2"));
  EXPECT_TRUE(rig.dialogs().empty());
  EXPECT_EQ(rig.locked([&] { return rig.session->lastPort; }), peer.port());
}

}  // namespace
}  // namespace qel
