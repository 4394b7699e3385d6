// The automatic re-login against the scripted server over loopback, on the manual clock: who
// starts it, what it sends, what wakes and what ends it.
#include "autoplay/Auto_ReLogin.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "handlers/Controller.h"
#include "host/GameCanvas.h"
#include "host/GameMidlet.h"
#include "host/mScreen.h"
#include "net/SessionRig.h"
#include "net/Session_ME.h"
#include "net/service/Service.h"
#include "peer/LoginRoad.h"
#include "peer/Peer.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "render/Display.h"
#include "screen/GameScr.h"
#include "ui/CreateCharScr.h"
#include "ui/MsgDlg.h"
#include "ui/SelectCharScr.h"
#include "ui/SelectServerScr.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Char.h"

namespace qel {
namespace {

using peer::Buf;
using peer::ClientFrame;
using peer::PeerChar;
using peer::PeerConn;
using peer::PeerWriter;
using peer::Signal;
using Step = Auto_ReLoginState::Step;
using test::breaksWhen;

constexpr int kMapEntry = -18;
constexpr int kAlert = -26;
const std::string kReEntryPrefix = "Bạn chỉ có thể vào lại game sau ";
const std::string kDeviceId = "123456781234";
// The runner's lines when it ends without a character: a list came empty (standard output), or
// no list came and none was kept (the failure, on standard error).
constexpr const char* kNoCharacter = "re-login: the account has no character";
constexpr const char* kNoList = "re-login: no character list came";

// The client's dispatcher, with stand-ins for the two cases the re-login meets beyond the
// pre-game ones: the map entry (the in-game screen made current, as its switch-to does) and the
// server's refusal of re-entry (the session closed, the re-login called off).
class Dispatcher : public Controller {
 public:
  void onMessage(const MessagePtr& m) override {
    if (m->command == kMapEntry) {
      GameScr::gI().switchToMe();
      Session_ME::gI().endReLogin();
    } else if (m->command == kAlert) {
      std::string text = m->reader().readUTF();
      GameCanvas::startOKDlg(text);
      if (text.starts_with(kReEntryPrefix)) {
        Session_ME::gI().close();
        Session_ME::gI().endReLogin();
      }
    } else {
      Controller::onMessage(m);
    }
  }
};

PeerChar hero(const std::string& name) {
  PeerChar c;
  c.gender = 1;
  c.name = name;
  c.phai = "Kiếm";
  c.level = 40;
  return c;
}

// What the server of a re-login connection does.
struct Plan {
  std::vector<PeerChar> characters{hero("Kiếm Thần"), hero("Đao Khách")};
  bool answerLogin = true;
  // The answer to the character choice: the map entry, the refusal, or none (0).
  int onSelect = kMapEntry;
};

peer::Script reLoginServer(const Plan& plan) {
  return [&plan](PeerConn& c) {
    c.expectKeyRequest();
    c.sendKey({0x21, 0x43, 0x65});
    c.serve(
        [&plan](PeerConn& conn, const ClientFrame& f) {
          peer::RoadRequest r = peer::decodeRequest(f);
          if (r.kind == "login" && plan.answerLogin)
            conn.send(-28, peer::charListPayload(plan.characters));
          if (r.kind == "select" && plan.onSelect == kMapEntry) conn.send(kMapEntry);
          if (r.kind == "select" && plan.onSelect == kAlert)
            conn.send(kAlert, PeerWriter().utf(kReEntryPrefix + "30 giây nữa").take());
          return true;
        },
        60'000);
  };
}

// A re-login connection that takes the key and the login without answering, then breaks when
// told.
peer::Script silentThenBreaks(Signal& now) {
  return [&now](PeerConn& c) {
    c.expectKeyRequest();
    c.sendKey({0x0C, 0x0D});
    c.expectCommand(-29);  // the client type
    c.expectCommand(-29);  // the login
    now.wait(30'000);
    c.close();
    c.waitClientClose(30'000);
  };
}

Buf loginPayload(const std::string& user, const std::string& pass, int loginByte) {
  return PeerWriter()
      .i8(-127)
      .utf(user)
      .utf(pass)
      .utf("2.4.0")
      .utf("")
      .utf("")
      .utf(kDeviceId)
      .i8(loginByte)
      .boolean(true)
      .take();
}

class ReLoginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.locked([&] {
      rig.session->messageHandler = std::make_shared<Dispatcher>();
      Char::st().isAReConnect = true;
      Code::st().auto_ = std::make_shared<Auto>();
      auto& account = SelectServerScr::st();
      account.uname = "kiem";
      account.pass = "mật khẩu";
      account.ipSelect = 3;
      GameMidlet::st().serverLogin = 7;
      RMS::saveRMS("random", encodeUtf8(kDeviceId));
      RMS::saveRMS("xq_part", Bytes{0, 0});  // no body parts: the list is read all the same
      Display::setSize(1024, 600);
      // A loss returns the slot to its server selection, a screen of its own here.
      auto& canvas = GameCanvas::st();
      canvas.selectsvScr = canvas.currentScreen = std::make_shared<mScreen>();
      return 0;
    });
  }

  // The server answers neither the login nor the choice; the slot keeps the list of the login
  // before the loss.
  void silentServerAndAnOldList() {
    plan.answerLogin = false;
    plan.onSelect = 0;
    rig.locked([] {
      SelectCharScr::gI().name[0] = "Cũ";
      return 0;
    });
  }
  // The slot plays on the game connection, which then breaks after 600 ms.
  void playThenLose() {
    peer.queueScript(breaksWhen(lose));
    rig.connect(peer.port());
    ASSERT_TRUE(rig.until([&] { return rig.session->keyReceived(); })) << peer.dump();
    rig.enterGame();
    rig.locked([] {
      SelectServerScr::st().ipSelect = 0;  // the user looks at another server meanwhile
      GameMidlet::st().serverLogin = 0;
      return 0;
    });
    clock->advance(600);
    lose.set();
    ASSERT_TRUE(rig.until([&] { return !rig.session->connected; })) << peer.dump();
  }
  // The slot plays on a game connection, then leaves the game by its menu ("Thoát", then "Có"):
  // the session closes and, once the logout's delay has passed, a frame puts the slot back on
  // server selection. Its task stays set.
  void playThenLeave() {
    peer.queueScript([](PeerConn& c) {
      c.expectKeyRequest();
      c.sendKey({0x0E});
      c.waitClientClose(30'000);
    });
    rig.connect(peer.port());
    ASSERT_TRUE(rig.until([&] { return rig.session->keyReceived(); })) << peer.dump();
    rig.enterGame();
    rig.locked([&] {
      GameCanvas::st().instance = gameCanvas;  // the logout's way back goes through it
      GameScr::gI().logout();
      return 0;
    });
    auto back = [&] {
      return rig.locked([] { return GameCanvas::st().currentScreen == selectsv(); });
    };
    for (int frames = 0; frames < 100 && !back(); ++frames) {
      clock->advance(100);
      frame();
    }
    ASSERT_TRUE(back());
    ASSERT_TRUE(rig.locked([] { return Code::st().auto_ != nullptr; }));
    ASSERT_TRUE(rig.quiet()) << peer.dump();
    ASSERT_TRUE(peer.waitIdle()) << peer.dump();
  }
  static std::shared_ptr<mScreen> selectsv() { return GameCanvas::st().selectsvScr; }
  // One update of the slot, as the frame loop gives it (the silence rule is checked there).
  void frame() {
    rig.locked([&] {
      GameCanvasState& c = GameCanvas::st();
      c.bRun = true;
      c.lastActionTime = Clock::now();
      gameCanvas->update();
      return 0;
    });
  }
  // Waits until the runner is at the step (it is then inside that step's wait).
  ::testing::AssertionResult at(Step step) {
    if (rig.until([&] { return Auto_ReLogin::st().step == step; }))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "runner at step "
           << static_cast<int>(rig.locked([] { return Auto_ReLogin::st().step; })) << "\n"
           << peer.dump();
  }
  // The runner is gone and the slot has none.
  bool ended() {
    return rig.until([&] { return !rig.session->reLoginRunning && !rig.session->isReLogin; });
  }
  // The requests of one connection, decoded.
  std::vector<peer::RoadRequest> requests(int conn) {
    std::vector<peer::RoadRequest> out;
    for (const ClientFrame& f : peer.frames(conn)) out.push_back(peer::decodeRequest(f));
    return out;
  }
  // The game time at which connection conn's first request of the kind arrived, or -1.
  int64_t arrivedAt(int conn, const std::string& kind) {
    for (const peer::Event& e : peer.transcript())
      if (e.kind == peer::Event::Kind::frame && e.conn == conn &&
          peer::decodeRequest(e.frame).kind == kind)
        return e.clockMs;
    return -1;
  }
  bool serverGot(int conn, const std::string& kind) {
    return peer.waitFor(
        [&](const std::vector<peer::Event>& ev) {
          for (const peer::Event& e : ev)
            if (e.kind == peer::Event::Kind::frame && e.conn == conn &&
                peer::decodeRequest(e.frame).kind == kind)
              return true;
          return false;
        },
        10'000);
  }

  test::TempHome home;
  ManualClockScope clock;
  Plan plan;
  Signal lose, breakAgain;  // outlive the scripts that wait on them
  peer::Peer peer{reLoginServer(plan)};
  test::SessionRig rig;
  std::shared_ptr<GameCanvas> gameCanvas = std::make_shared<GameCanvas>();
};

TEST_F(ReLoginTest, OnlyTheSettingWithATaskStartsIt) {
  struct Case {
    const char* name;
    bool setting;
    bool task;
  };
  for (const Case& k : {Case{"setting off", false, true}, Case{"no task", true, false}}) {
    SCOPED_TRACE(k.name);
    rig.locked([&] {
      Char::st().isAReConnect = k.setting;
      if (!k.task) Code::st().auto_ = nullptr;
      return 0;
    });
    Signal breakNow;
    peer.queueScript(breaksWhen(breakNow));
    rig.connect(peer.port());
    ASSERT_TRUE(rig.until([&] { return rig.session->keyReceived(); })) << peer.dump();
    rig.enterGame();
    clock->advance(600);
    breakNow.set();
    ASSERT_TRUE(rig.until([&] { return !rig.session->connected; }));
    clock->advance(Auto_ReLogin::kPauseMs + Auto_ReLogin::kListWaitMs);
    EXPECT_EQ(rig.locked([&] { return rig.session->reLoginStarts; }), 0);
    EXPECT_FALSE(rig.locked([&] { return rig.session->isReLogin || rig.session->reLoginRunning; }));
    EXPECT_TRUE(rig.quiet());
    ASSERT_TRUE(peer.waitIdle());  // the script is done with its signal
  }
  EXPECT_EQ(peer.accepted(), 2);  // the two game connections, nothing more
}

TEST_F(ReLoginTest, LogsInWithTheStoredAccountAndEntersWithTheFirstCharacter) {
  playThenLose();
  ASSERT_TRUE(at(Step::pause));
  std::vector<std::string> dialogs = rig.dialogs();
  ASSERT_FALSE(dialogs.empty());
  EXPECT_TRUE(dialogs.back().starts_with("WAITNC:"));
  const int64_t resumeAt = Clock::now() + Auto_ReLogin::kPauseMs;
  clock->advance(Auto_ReLogin::kPauseMs);

  // The list answers the login at once: the runner chooses without waiting out its 10 s, and
  // the map entry ends it.
  ASSERT_TRUE(ended()) << peer.dump();
  EXPECT_TRUE(rig.locked([] { return GameScr::isCurrent(); }));
  EXPECT_EQ(rig.locked([] { return Auto_ReLogin::st().cycles; }), 1);
  EXPECT_EQ(rig.locked([] { return SelectServerScr::st().ipSelect; }), 3);

  std::vector<ClientFrame> sent = peer.frames(2);
  ASSERT_EQ(sent.size(), 4u) << peer.dump();
  EXPECT_EQ(peer::decodeRequest(sent[1]).kind, "clientType");
  EXPECT_EQ(sent[2].command, -29);
  EXPECT_EQ(sent[2].payload, loginPayload("kiem", "mật khẩu", 7));
  EXPECT_EQ(sent[3].command, -28);
  EXPECT_EQ(sent[3].payload, PeerWriter().i8(-126).utf("Kiếm Thần").take());
  EXPECT_EQ(arrivedAt(2, "select"), resumeAt);
  EXPECT_EQ(rig.locked([&] { return rig.session->reLoginStarts; }), 1);
  EXPECT_EQ(peer.accepted(), 2);
}

TEST_F(ReLoginTest, ASilentServerGetsTheOldFirstNameAfterTenSecondsThenANewCycle) {
  silentServerAndAnOldList();
  playThenLose();
  ASSERT_TRUE(at(Step::pause));
  const int64_t loginAt = Clock::now() + Auto_ReLogin::kPauseMs;
  clock->advance(Auto_ReLogin::kPauseMs);
  ASSERT_TRUE(at(Step::awaitList));
  ASSERT_TRUE(serverGot(2, "login")) << peer.dump();
  clock->advance(Auto_ReLogin::kListWaitMs);
  ASSERT_TRUE(at(Step::awaitEntry));
  ASSERT_TRUE(serverGot(2, "select")) << peer.dump();
  EXPECT_EQ(arrivedAt(2, "login"), loginAt);
  EXPECT_EQ(arrivedAt(2, "select"), loginAt + Auto_ReLogin::kListWaitMs);
  EXPECT_EQ(requests(2).back().texts, std::vector<std::string>{"Cũ"});

  clock->advance(Auto_ReLogin::kEntryWaitMs);
  ASSERT_TRUE(at(Step::pause));  // the second cycle closed the connection and pauses
  EXPECT_EQ(rig.locked([] { return Auto_ReLogin::st().cycles; }), 2);
  clock->advance(Auto_ReLogin::kPauseMs);
  ASSERT_TRUE(serverGot(3, "login")) << peer.dump();
  EXPECT_EQ(rig.locked([&] { return rig.session->reLoginStarts; }), 1);
}

TEST_F(ReLoginTest, ASecondLossOnlyWakesTheRunner) {
  silentServerAndAnOldList();
  peer.queueScript(breaksWhen(lose));
  peer.queueScript(silentThenBreaks(breakAgain));
  rig.connect(peer.port());
  ASSERT_TRUE(rig.until([&] { return rig.session->keyReceived(); }));
  rig.enterGame();
  clock->advance(600);
  lose.set();
  ASSERT_TRUE(at(Step::pause));
  clock->advance(Auto_ReLogin::kPauseMs);
  ASSERT_TRUE(at(Step::awaitList));
  ASSERT_TRUE(serverGot(2, "login")) << peer.dump();
  clock->advance(600);
  breakAgain.set();
  // The wake ends the 10 s wait at once; the choice queued on the dead session never leaves.
  ASSERT_TRUE(at(Step::awaitEntry));
  EXPECT_EQ(rig.locked([&] { return rig.session->reLoginStarts; }), 1);
  EXPECT_EQ(rig.locked([&] { return rig.session->reLoginWakes; }), 1);
  clock->advance(Auto_ReLogin::kEntryWaitMs);
  ASSERT_TRUE(at(Step::pause));
  clock->advance(Auto_ReLogin::kPauseMs);
  ASSERT_TRUE(serverGot(3, "login")) << peer.dump();
  EXPECT_EQ(arrivedAt(2, "select"), -1);
  EXPECT_EQ(rig.locked([&] { return rig.session->reLoginStarts; }), 1);
}

TEST_F(ReLoginTest, ALossWhileTheRunnerIsEndingKeepsItGoing) {
  silentServerAndAnOldList();
  playThenLose();
  ASSERT_TRUE(at(Step::pause));
  // Called off and lost again before the runner can look at its flag: the same runner goes on
  // (and the two wakes end its wait for the list at once).
  rig.locked([&] {
    rig.session->endReLogin();
    rig.session->handleConnectionLost();
    return 0;
  });
  clock->advance(Auto_ReLogin::kPauseMs);
  ASSERT_TRUE(at(Step::awaitEntry));
  clock->advance(Auto_ReLogin::kEntryWaitMs);
  ASSERT_TRUE(at(Step::pause));
  EXPECT_EQ(rig.locked([] { return Auto_ReLogin::st().cycles; }), 2);
  EXPECT_EQ(rig.locked([&] { return rig.session->reLoginStarts; }), 1);
  EXPECT_EQ(rig.locked([&] { return rig.session->reLoginWakes; }), 1);
}

TEST_F(ReLoginTest, TheServersRefusalToLetInEndsIt) {
  plan.onSelect = kAlert;
  playThenLose();
  ASSERT_TRUE(at(Step::pause));
  clock->advance(Auto_ReLogin::kPauseMs);
  ASSERT_TRUE(ended()) << peer.dump();
  EXPECT_FALSE(rig.locked([&] { return rig.session->connected.load(); }));
  std::vector<std::string> dialogs = rig.dialogs();
  ASSERT_FALSE(dialogs.empty());
  EXPECT_EQ(dialogs.back(), "OK:" + kReEntryPrefix + "30 giây nữa");
  clock->advance(Auto_ReLogin::kPauseMs + Auto_ReLogin::kListWaitMs + Auto_ReLogin::kEntryWaitMs);
  EXPECT_TRUE(rig.quiet());
  EXPECT_EQ(peer.accepted(), 2);
}

TEST_F(ReLoginTest, AnEmptyListEndsItAndALaterLossStartsAnother) {
  plan.characters.clear();
  LogCapture log;
  playThenLose();
  ASSERT_TRUE(at(Step::pause));
  clock->advance(Auto_ReLogin::kPauseMs);
  ASSERT_TRUE(ended()) << peer.dump();
  EXPECT_TRUE(test::eventually([&] { return log.outHas(kNoCharacter); })) << log.out();
  EXPECT_FALSE(log.errHas(kNoList)) << log.err();
  EXPECT_TRUE(
      rig.locked([] { return GameCanvas::st().currentScreen == CreateCharScr::st().instance; }));
  EXPECT_EQ(requests(2).back().kind, "login");
  // The server let the slot in: the connection stays for the creation.
  EXPECT_TRUE(rig.locked([&] { return rig.session->connected.load(); }));

  // The runner left no flag behind: the next loss starts a runner again.
  rig.locked([&] {
    rig.session->handleConnectionLost();
    return 0;
  });
  EXPECT_EQ(rig.locked([&] { return rig.session->reLoginStarts; }), 2);
  ASSERT_TRUE(at(Step::pause));
}

// The account has no character left when the re-login logs in. The runner ends and leaves the
// session open on the screen the list showed, which works as after a login by hand: character
// selection with its empty places for a slot that showed characters before, creation for one
// that never did. A place, a name and "Tạo mới" send the creation on the same connection, and
// no wait dialog is left over the screen.
class EmptyListReLoginTest : public ReLoginTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EmptyListReLoginTest, LeavesTheCharacterScreenWorking) {
  const bool shownBefore = GetParam();
  plan.characters.clear();
  if (shownBefore) {
    rig.locked([] {
      SelectCharScr& scr = SelectCharScr::gI();
      scr.name[0] = "Kiếm Thần";
      scr.switchToMe();
      return 0;
    });
  }
  playThenLose();
  ASSERT_TRUE(at(Step::pause));
  clock->advance(Auto_ReLogin::kPauseMs);
  ASSERT_TRUE(ended()) << peer.dump();
  rig.locked([&] {
    GameCanvasState& c = GameCanvas::st();
    EXPECT_EQ(c.currentScreen, shownBefore
                                   ? std::shared_ptr<mScreen>(SelectCharScr::st().instance)
                                   : std::shared_ptr<mScreen>(CreateCharScr::st().instance));
    EXPECT_EQ(c.currentDialog, nullptr);
    EXPECT_FALSE(c.isLoading);
    EXPECT_TRUE(rig.session->connected);
    return 0;
  });

  rig.locked([&] {
    if (shownBefore) {
      SelectCharScr& scr = SelectCharScr::gI();
      scr.indexSelect = 0;
      scr.perform(SelectCharScr::kSelect, {});
    }
    EXPECT_EQ(GameCanvas::st().currentScreen, CreateCharScr::st().instance);
    CreateCharScr::st().tAddName->setText("TanBinh");
    CreateCharScr::gI().perform(CreateCharScr::kCreate, {});
    return 0;
  });
  ASSERT_TRUE(serverGot(2, "create")) << peer.dump();
  EXPECT_EQ(requests(2).back().texts, std::vector<std::string>{"TanBinh"});
  EXPECT_EQ(peer.accepted(), 2);
  EXPECT_EQ(rig.locked([&] { return rig.session->reLoginStarts; }), 1);
}

INSTANTIATE_TEST_SUITE_P(Accounts, EmptyListReLoginTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "CharactersShownBefore" : "NeverACharacter";
                         });

// The slot never had a character list and the server takes the login without a word: the
// runner fails when its wait for the list ends, and leaves no connection open.
TEST_F(ReLoginTest, NoListAfterTheLoginEndsItWithItsConnectionClosed) {
  plan.answerLogin = false;
  plan.onSelect = 0;
  LogCapture log;
  playThenLose();
  ASSERT_TRUE(at(Step::pause));
  clock->advance(Auto_ReLogin::kPauseMs);
  ASSERT_TRUE(at(Step::awaitList));
  ASSERT_TRUE(serverGot(2, "login")) << peer.dump();
  clock->advance(Auto_ReLogin::kListWaitMs);
  ASSERT_TRUE(ended()) << peer.dump();
  EXPECT_TRUE(test::eventually([&] { return log.errHas(kNoList); })) << log.err();
  EXPECT_FALSE(log.outHas(kNoCharacter)) << log.out();
  EXPECT_FALSE(rig.locked([&] { return rig.session->connected.load(); }));
  EXPECT_TRUE(rig.quiet());
  ASSERT_TRUE(peer.waitIdle()) << peer.dump();  // the server saw the client go
  EXPECT_EQ(arrivedAt(2, "select"), -1);
  EXPECT_EQ(peer.accepted(), 2);
}

// Quick play against a server that takes the connection and never sends its key: once the
// silence rule runs out, the slot, which never reached the game, gets the server-unavailable
// dialog with its session closed, and no re-login starts, then or minutes later. The automatic
// reconnection is on with a task, as the fixture sets it.
TEST_F(ReLoginTest, AServerThatNeverSendsItsKeyGetsTheUnavailableDialogAndNoReLogin) {
  peer.queueScript([](PeerConn& c) {
    c.expectKeyRequest();
    c.waitClientClose(60'000);
  });
  rig.locked([] {
    SelectServerScr::st().uname = "-1";
    return 0;
  });
  rig.connect(peer.port());
  rig.locked([] {
    Service::gI().login("-1", "quick", "2.0.2.5");
    return 0;
  });
  ASSERT_TRUE(peer.waitFrames(1)) << peer.dump();
  ASSERT_TRUE(rig.until([&] { return !rig.session->connecting; })) << peer.dump();
  const std::string unavailable = "OK8884:" + mResources::vietnamese().serverBusyNotice;
  clock->advance(300'000);
  frame();
  EXPECT_TRUE(rig.locked([&] { return rig.session->connected.load(); }));
  clock->advance(1);
  frame();
  EXPECT_EQ(rig.dialogs(), std::vector<std::string>{unavailable});
  EXPECT_FALSE(rig.locked([&] { return rig.session->connected.load(); }));
  EXPECT_TRUE(rig.quiet());
  ASSERT_TRUE(peer.waitIdle()) << peer.dump();

  // Later minutes and frames bring nothing more.
  clock->advance(305'000);
  frame();
  EXPECT_EQ(rig.locked([&] { return rig.session->reLoginStarts; }), 0);
  EXPECT_FALSE(rig.locked([&] { return rig.session->isReLogin || rig.session->reLoginRunning; }));
  EXPECT_EQ(rig.dialogs(), std::vector<std::string>{unavailable});
  EXPECT_EQ(peer.accepted(), 1);
  EXPECT_EQ(peer.frames(1).size(), 1u);  // the key request: the login waits for a key
}

// A slot that left the game keeps its task. Quick play against a host that never completes the
// connect then ends as without a task: when the watchdog gives up, the server-unavailable
// dialog, with no re-login behind it and no connection left.
TEST_F(ReLoginTest, AConnectThatNeverCompletesAfterLeavingTheGameGetsTheUnavailableDialog) {
  playThenLeave();
  peer::StallListener stall;
  rig.connect(stall.port());
  rig.locked([] {
    Service::gI().login("-1", "quick", "2.0.2.5");
    return 0;
  });
  ASSERT_TRUE(rig.until([&] { return rig.session->connecting.load(); }));
  ASSERT_TRUE(clock->awaitWaiters(1));  // the watchdog
  clock->advance(rig.locked([&] { return rig.session->watchdogMs; }));
  const std::string unavailable = "OK8884:" + mResources::vietnamese().serverBusyNotice;
  ASSERT_TRUE(rig.until([&] {
    const std::vector<std::string> d = GameCanvas::st().dialogLog;
    return !rig.session->connected && !d.empty() && d.back() == unavailable;
  })) << testing::PrintToString(rig.dialogs());
  rig.locked([&] {
    GameCanvasState& c = GameCanvas::st();
    EXPECT_EQ(c.currentDialog, std::shared_ptr<Dialog>(c.msgdlg));
    EXPECT_FALSE(c.msgdlg->isWait);  // no "Xin chờ" left over it
    EXPECT_EQ(rig.session->reLoginStarts, 0);
    EXPECT_FALSE(rig.session->isReLogin || rig.session->reLoginRunning);
    return 0;
  });
  EXPECT_TRUE(rig.quiet());
  EXPECT_EQ(peer.accepted(), 1);
}

// After leaving the game the player logs in by hand, and the server drops the connection while
// the character screen is shown: the slot is not in the game, so it gets the on-disconnected
// dialog and goes back to server selection, as without a task; no re-login logs it in.
TEST_F(ReLoginTest, AConnectionLostOnTheCharacterScreenAfterLeavingTheGameStartsNoReLogin) {
  playThenLeave();
  peer.queueScript([this](PeerConn& c) {
    c.expectKeyRequest();
    c.sendKey({0x0F});
    c.expectCommand(-29);  // the client type
    c.expectCommand(-29);  // the login
    c.send(-28, peer::charListPayload(plan.characters));
    lose.wait(30'000);
    c.close();
    c.waitClientClose(30'000);
  });
  rig.connect(peer.port());
  rig.locked([] {
    Service::gI().login("kiem", "mật khẩu", "2.0.2.5");
    return 0;
  });
  ASSERT_TRUE(rig.until([] {
    return GameCanvas::st().currentScreen == SelectCharScr::st().instance;
  })) << peer.dump();
  clock->advance(600);
  lose.set();
  const std::string cannotConnect = "OK:Không thể kết nối đến Máy Chủ. Hãy thử lại sau!!!";
  ASSERT_TRUE(rig.until([&] {
    const std::vector<std::string> d = GameCanvas::st().dialogLog;
    return !rig.session->connected && std::find(d.begin(), d.end(), cannotConnect) != d.end();
  })) << testing::PrintToString(rig.dialogs());
  EXPECT_EQ(rig.locked([&] { return rig.session->reLoginStarts; }), 0);
  ASSERT_TRUE(rig.quiet()) << peer.dump();
  frame();
  rig.locked([&] {
    GameCanvasState& c = GameCanvas::st();
    EXPECT_EQ(c.currentScreen, c.selectsvScr);
    EXPECT_FALSE(rig.session->isReLogin || rig.session->reLoginRunning);
    return 0;
  });
  EXPECT_EQ(peer.accepted(), 2);
}

// The server goes down while the slot logs in again: the runner's connect is refused, which
// shows no dialog and only wakes the runner, which goes on; its next cycle finds the server back
// and brings the slot into the game.
TEST_F(ReLoginTest, AFailedConnectOfTheReLoginOnlyWakesItAndItGoesOn) {
  rig.locked([] {
    SelectCharScr::gI().name[0] = "Kiếm Thần";  // the list of the login before the loss
    return 0;
  });
  playThenLose();
  ASSERT_TRUE(at(Step::pause));
  rig.locked([&] { return rig.session->lastPort = peer::Peer::refusedPort(); });
  clock->advance(Auto_ReLogin::kPauseMs);
  ASSERT_TRUE(at(Step::awaitEntry));  // the refusal ended the wait for the list
  EXPECT_EQ(rig.locked([&] { return rig.session->reLoginWakes; }), 1);
  rig.locked([&] { return rig.session->lastPort = peer.port(); });
  clock->advance(Auto_ReLogin::kEntryWaitMs);
  ASSERT_TRUE(at(Step::pause));
  clock->advance(Auto_ReLogin::kPauseMs);
  ASSERT_TRUE(ended()) << peer.dump();
  EXPECT_TRUE(rig.locked([] { return GameScr::isCurrent(); }));
  EXPECT_EQ(rig.locked([] { return Auto_ReLogin::st().cycles; }), 2);
  EXPECT_EQ(rig.locked([&] { return rig.session->reLoginStarts; }), 1);
  for (const std::string& d : rig.dialogs()) EXPECT_FALSE(d.starts_with("OK8884:")) << d;
  EXPECT_EQ(peer.accepted(), 2);
}

TEST_F(ReLoginTest, AShutdownEndsEachWaitAtOnce) {
  plan.onSelect = 0;
  for (Step step : {Step::pause, Step::awaitList, Step::awaitEntry}) {
    SCOPED_TRACE(static_cast<int>(step));
    plan.answerLogin = step == Step::awaitEntry;
    test::SessionRig slot(1);  // a slot of its own per wait
    slot.locked([&] {
      slot.session->messageHandler = std::make_shared<Dispatcher>();
      SelectServerScr::st().uname = "kiem";
      RMS::saveRMS("random", encodeUtf8(kDeviceId));
      RMS::saveRMS("xq_part", Bytes{0, 0});
      slot.session->lastHost = "127.0.0.1";
      slot.session->lastPort = peer.port();
      slot.session->handleConnectionLost();  // the loss
      return 0;
    });
    ASSERT_TRUE(slot.until([] { return Auto_ReLogin::st().step == Step::pause; }));
    if (step != Step::pause) {
      clock->advance(Auto_ReLogin::kPauseMs);
      ASSERT_TRUE(slot.until([&] { return Auto_ReLogin::st().step == step; })) << peer.dump();
    }
    // No more game time passes: only the shutdown can end the wait.
    test::finishesWithin(30'000, "the shutdown", [&] { slot.session->shutdown(); });
    EXPECT_EQ(slot.session->threadCount(), 0);
    EXPECT_EQ(slot.locked([] { return Auto_ReLogin::st().step; }), Step::none);
    ASSERT_TRUE(peer.waitIdle(10'000));  // no connection reads the plan while it changes
  }
}

TEST_F(ReLoginTest, AWakeGivenBeforeTheWaitIsNotLost) {
  silentServerAndAnOldList();
  playThenLose();
  ASSERT_TRUE(at(Step::pause));
  // A handler wakes the runner while it pauses, before it waits for the list.
  rig.locked([&] {
    rig.session->reLoginMonitor.notifyAll();
    return 0;
  });
  const int64_t loginAt = Clock::now() + Auto_ReLogin::kPauseMs;
  clock->advance(Auto_ReLogin::kPauseMs);
  ASSERT_TRUE(at(Step::awaitEntry));
  ASSERT_TRUE(serverGot(2, "select")) << peer.dump();
  EXPECT_EQ(arrivedAt(2, "select"), loginAt);  // the 10 s wait ended at once
}

}  // namespace
}  // namespace qel
