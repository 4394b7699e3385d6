// A closing signal (SIGTERM) ends the client as its window's close does. The client runs the real
// frame loop in a child process (this program again, in a role), with slot 6 holding kept writes
// of the account and its password whose cause is gone (a slot that is not started: no frame tries
// them again); sent the signal, it ends through its own exit with status 0, the account and the
// password on the disk. A second signal while the end is held up ends it at once, by the signal.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "host/ClosingSignals.h"
#include "host/HostTestSupport.h"
#include "platform/GameError.h"
#include "platform/RMS.h"
#include "platform/RecordWriter.h"
#include "support/ChildProcess.h"
#include "ui/AccountRecords.h"
#include "ui/PassRecord.h"

namespace qel {
namespace {

namespace fs = std::filesystem;

constexpr const char* kList = "Một:127.0.0.1:14444:0:0";
// The slot whose writes are kept.
constexpr int kKeptSlot = QEL::kSlots;

// The client: started with a folder as its argument, it keeps slot 6's writes, runs frames, says
// so by the file "running" in the folder and runs the frame loop until the process ends. The end's
// write of the account makes the file "ending" there and, when the file "hold" is there, then
// waits a minute.
constexpr const char* kClient = "closing-signal-client";

// Its body; a failure gives a status of its own (it never returns otherwise).
int runClient(const fs::path& folder) {
  endOnClosingSignals();
  test::ListServer server{kList};
  QEL::WindowConfig config = QEL::launcherConfig();
  config.swapInterval = 0;
  QEL app(config);
  app.create();
  {
    SlotScope scope(QEL::slot(kKeptSlot));
    test::refuseRecordWrites(true);
    AccountRecords::save("u", "p");
    RMS::flush();
    if (!RMS::keptWriteFailure(AccountRecords::kRecord) ||
        !RMS::keptWriteFailure(PassRecord::kRecord))
      return 3;
    test::refuseRecordWrites(false);
  }
  const bool hold = fs::exists(folder / "hold");
  RecordWriter::setBeforeWrite([folder, hold](const fs::path& file) {
    if (file.filename() != AccountRecords::kRecord || file.parent_path() != RMS::folder(kKeptSlot))
      return;
    test::writeFile(folder / "ending", "");
    if (hold) test::eventually([] { return false; }, 60'000);
  });
  for (int i = 0; i < 3; ++i) app.frame();
  test::writeFile(folder / "running", "");
  app.run();
  return 4;
}

[[maybe_unused]] const test::ChildRole g_client(kClient, [](const std::string& argument) {
  try {
    return runClient(argument);
  } catch (const std::exception& e) {
    printBoundary(kClient, e);
    return 5;
  }
});

// The client started in the home, its output in the folder's files.
class ClosingSignalTest : public ::testing::Test {
 protected:
  void start() {
    test::ChildSetup setup;
    setup.folder(home.path()).output(1, folder.path() / "out.txt").output(2, errFile());
    {
      // The client ends with threads of its slots unjoined, as intended: the thread sanitizer's
      // report of threads left at the end is off in the child, every other report stays.
      const char* tsan = std::getenv("TSAN_OPTIONS");
      test::EnvScope env("TSAN_OPTIONS", std::string(tsan ? tsan : "") + " report_thread_leaks=0");
      client = test::startChildRole(kClient, home.path(), folder.str(), &setup);
    }
    ASSERT_TRUE(client.started());
    ASSERT_TRUE(test::eventually([&] { return client.ended() || saidSo("running"); }, 60'000))
        << errors();
    ASSERT_FALSE(client.ended()) << "status " << client.status() << "\n" << errors();
  }
  bool saidSo(const char* file) const { return fs::exists(folder.path() / file); }
  fs::path errFile() const { return folder.path() / "err.txt"; }
  std::string errors() const { return test::readFile(errFile()); }

  test::TempHome home;
  test::TempDir folder;
  test::ChildProcess client;
};

TEST_F(ClosingSignalTest, ASigtermEndsTheClientAsItsWindowsCloseDoesWithTheKeptWritesOnTheDisk) {
  start();
  ASSERT_EQ(::kill(client.pid(), SIGTERM), 0);
  ASSERT_TRUE(client.waitForEnd(40'000)) << errors();
  ASSERT_EQ(client.exitCode(), std::optional<int>(0))
      << "ended by signal " << client.endingSignal().value_or(0) << "\n"
      << errors();
  EXPECT_NE(errors().find("Asked to close (SIGTERM): the client ends"), std::string::npos)
      << errors();
  const fs::path slotFolder = home.slotFolder(kKeptSlot);
  EXPECT_EQ(test::readFile(slotFolder / AccountRecords::kRecord), "u");
  const std::string key = test::readFile(PassRecord::keyFile());
  ASSERT_EQ(key.size(), PassRecord::kKeySize);
  PassRecord::Key k{};
  std::copy(key.begin(), key.end(), k.begin());
  const std::string record = test::readFile(slotFolder / PassRecord::kRecord);
  std::optional<PassRecord::Sealed> opened =
      PassRecord::open(Bytes(record.begin(), record.end()), k);
  ASSERT_TRUE(opened.has_value()) << errors();
  EXPECT_EQ(opened->account, "u");
  EXPECT_EQ(opened->password, "p");
}

TEST_F(ClosingSignalTest, ASecondSignalWhileTheClientEndsEndsItAtOnce) {
  test::writeFile(folder.path() / "hold", "");
  start();
  ASSERT_EQ(::kill(client.pid(), SIGTERM), 0);
  ASSERT_TRUE(test::eventually([&] { return client.ended() || saidSo("ending"); }, 30'000))
      << errors();
  ASSERT_FALSE(client.ended()) << "status " << client.status() << "\n" << errors();
  ASSERT_EQ(::kill(client.pid(), SIGTERM), 0);
  ASSERT_TRUE(client.waitForEnd(15'000)) << "the end held the second signal\n" << errors();
  EXPECT_EQ(client.endingSignal(), std::optional<int>(SIGTERM)) << errors();
}

}  // namespace
}  // namespace qel
