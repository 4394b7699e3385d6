// A game server streaming the pre-game messages: account (118) and verification (123) messages
// while the window thread updates, and malformed messages. The window thread never waits long
// for the slot lock while records are written, the records end whole in the last message's
// content once the process end has flushed them, and malformed messages keep the log short.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "handlers/Controller.h"
#include "host/GameCanvas.h"
#include "host/QEL.h"
#include "net/Session_ME.h"
#include "peer/LoginRoad.h"
#include "peer/Peer.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "platform/RecordWriter.h"
#include "platform/Slot.h"
#include "support/TestSupport.h"
#include "ui/AccountRecords.h"
#include "ui/PassRecord.h"
#include "ui/SelectServerScr.h"

namespace qel {
namespace {

namespace fs = std::filesystem;
using Ms = std::chrono::duration<double, std::milli>;

class StreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PassRecord::userKey(true);  // read before any slot lock, as the launcher does
    test::SlotLock s(slot);
    GameCanvas::st();  // made by the slot's start
    SelectServerScr::st();
    Session_ME::gI().messageHandler = std::make_shared<Controller>();
  }
  void TearDown() override {
    RecordWriter::setBeforeWrite(nullptr);
    RecordWriter::setOnBatch(nullptr);
    QEL::setExitForTests(nullptr);
    SlotBinding bind(slot);
    test::shutDownSession(Session_ME::gI());
  }
  void connect(int port) {
    test::SlotLock s(slot);
    Session_ME::gI().connect("127.0.0.1", port);
  }

  // One update of the window thread: takes the slot lock (within a bound), reads what the
  // server row and the account rows read, and says how long it waited for the lock.
  template <class F>
  double update(F&& read) {
    auto start = std::chrono::steady_clock::now();
    test::SlotLock lock(slot);
    double waited = Ms(std::chrono::steady_clock::now() - start).count();
    RMS::loadRMSByte("indServer");
    read();
    return waited;
  }

  test::TempHome home;
  Slot slot{0};
  // Seen by the writer's thread until TearDown lets its hook go.
  std::atomic<bool> streamed{false};
  std::atomic<int> accountWritesLeft{0};
};

TEST_F(StreamTest, AccountAndVerificationStreamsNeverKeepTheWindowThreadWaiting) {
  constexpr int kPairs = 150;
  const std::string last = "hero" + std::to_string(kPairs - 1);
  // A slow disk while the stream comes: every record write takes kWriteMs. A write made under the
  // slot lock would keep the window thread waiting at least that long; scheduling noise on a
  // loaded machine stays far below it.
  constexpr double kWriteMs = 400;
  RecordWriter::setBeforeWrite([this](const fs::path&) {
    if (!streamed)
      std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(kWriteMs)));
  });
  // The account's writes that the writer takes once the last pair has been handed over. A pair
  // handed over while an older one waits in the queue takes its place, so that however far the
  // slow disk lags behind the stream, what is left to write is the last pair (beside the one
  // under way, whose batch may be seen just after), never a write for each pair streamed.
  RecordWriter::setOnBatch([this](const std::vector<fs::path>& files) {
    if (!streamed) return;
    for (const fs::path& f : files)
      if (f.filename() == AccountRecords::kRecord) ++accountWritesLeft;
  });
  peer::Peer server([&](peer::PeerConn& c) {
    c.expectKeyRequest();
    c.sendKey({0x11, 0x22, 0x33});
    for (int i = 0; i < kPairs; ++i) {
      c.send(118, peer::accountPayload("hero" + std::to_string(i), "pw" + std::to_string(i)));
      c.send(123, peer::verificationPayload(i % 2 ? 2 : 3));  // 2 and 3 write "isKiemduyet"
      if (i % 10 == 9) c.pause(2);
    }
    c.waitClientClose(60'000);
  });
  if (getenv("PREKEY")) PassRecord::userKey(true);
  connect(server.port());
  double longest = 0;
  bool handled = false;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!handled && std::chrono::steady_clock::now() < until) {
    double waited = update([&] {
      // The last pair: its account, then the verification kind 2.
      handled = SelectServerScr::st().uname == last && GameCanvas::st().isKiemduyet &&
                RMS::loadRMSByte("isKiemduyet") == 0;
    });
    longest = std::max(longest, waited);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(handled) << server.dump();
  streamed = true;
  EXPECT_LT(longest, kWriteMs) << "the window thread waited " << longest << " ms for the slot lock";
  std::cout << "longest wait for the slot lock: " << longest << " ms\n";

  // The process end writes every record first.
  std::string acc, verification;
  std::optional<PassRecord::Sealed> pass;
  int leftovers = -1;
  QEL::setExitForTests([&](int) {
    fs::path folder = home.slotFolder(1);
    acc = test::readFile(folder / "acc");
    verification = test::readFile(folder / "isKiemduyet");
    std::string sealed = test::readFile(folder / PassRecord::kRecord);
    pass = PassRecord::open(Bytes(sealed.begin(), sealed.end()), PassRecord::userKey(false));
    leftovers = static_cast<int>(test::tempFiles(folder).size());
  });
  QEL::exit(0);
  EXPECT_EQ(acc, last);
  ASSERT_TRUE(pass.has_value());
  EXPECT_EQ(pass->account, last);
  EXPECT_EQ(pass->password, "pw" + std::to_string(kPairs - 1));
  EXPECT_EQ(verification, std::string(1, '\0'));
  EXPECT_EQ(leftovers, 0);
  EXPECT_LE(accountWritesLeft, 2) << "the account's writes left after " << kPairs << " pairs";
}

TEST_F(StreamTest, AThousandMalformedMessagesPrintAFewLines) {
  ManualClockScope clock;  // the whole stream within one second of the clock
  peer::Peer server([&](peer::PeerConn& c) {
    c.expectKeyRequest();
    c.sendKey({0x11, 0x22, 0x33});
    for (int i = 0; i < 1000; ++i) c.send(118, {});  // an account message without its texts
    c.send(118, peer::accountPayload("after", "pw"));
    c.waitClientClose(60'000);
  });
  LogCapture log;
  connect(server.port());
  bool handled = false;
  ASSERT_TRUE(test::eventually(
      [&] {
        update([&] { handled = SelectServerScr::st().uname == "after"; });
        return handled;
      },
      30'000))
      << server.dump();
  flushFailureLines(true);
  std::string err = log.err();
  int lines = static_cast<int>(std::count(err.begin(), err.end(), '\n'));
  EXPECT_LE(lines, 36) << err;
  EXPECT_TRUE(log.errHas("caught at Controller.onMessage: 990 more failures")) << err;
}

}  // namespace
}  // namespace qel
