// The temporary files of record writes with two processes on one slot folder: a start's tidy
// keeps the file of a write under way in the other process and removes the one an ended write
// left, and a process saving records beside starts of another one loses no write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/RMS.h"
#include "support/ChildProcess.h"
#include "support/TestSupport.h"

namespace qel {
namespace {

namespace fs = std::filesystem;

// The roles of a child of this test program, each on slot 1's folder of the child's home.
//  kPausedSave: saves the record "acc" ("hero"); with the temporary file written and not yet
//               renamed it writes one byte on descriptor 3 and waits for one on standard input (or
//               its end). Exit status 0 when the save succeeded, 1 when it failed.
//  kStart:      tidies the folder as a slot's start does, kTidiesPerStart times; exit status 0.
constexpr const char* kPausedSave = "paused-save";
constexpr const char* kStart = "slot-start";
constexpr int kReadyFd = 3;
constexpr int kTidiesPerStart = 50;
constexpr int kWaitMs = 30'000;

void pauseBeforeRename(const fs::path&) {
  char c = 'w';
  if (::write(kReadyFd, &c, 1) == 1) (void)!::read(0, &c, 1);
}

[[maybe_unused]] const test::ChildRole g_pausedSave(kPausedSave, [](const std::string&) {
  Slot slot(0);
  SlotBinding bind(slot);  // no slot lock: the write is waited for
  setBeforeRenameForTests(&pauseBeforeRename);
  try {
    RMS::saveRMS("acc", test::bytes({'h', 'e', 'r', 'o'}));
  } catch (const std::exception&) {
    return 1;
  }
  return 0;
});
[[maybe_unused]] const test::ChildRole g_start(kStart, [](const std::string&) {
  Slot slot(0);
  SlotBinding bind(slot);  // no slot lock: every tidy is waited for
  for (int i = 0; i < kTidiesPerStart; ++i) RMS::tidyFolder();
  return 0;
});

// A child process in its role; reaped (killed first when it still runs) at the end.
class Child {
 public:
  Child(const std::string& role, const fs::path& home) {
    int ready[2], go[2];
    if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(go, O_CLOEXEC) != 0) return;
    test::ChildSetup setup;
    setup.copy(go[0], 0).open(1, "/dev/null", O_WRONLY).copy(ready[1], kReadyFd);
    process_ = test::startChildRole(role, home, {}, &setup);
    ::close(ready[1]);
    ::close(go[0]);
    ready_ = ready[0];
    go_ = go[1];
  }
  ~Child() {
    process_.kill();
    for (int fd : {ready_, go_})
      if (fd >= 0) ::close(fd);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return process_.started(); }
  // Waits (bounded) for the paused child's byte.
  bool awaitPause() {
    pollfd p{ready_, POLLIN, 0};
    char c = 0;
    return ::poll(&p, 1, kWaitMs) == 1 && ::read(ready_, &c, 1) == 1;
  }
  void resume() {
    char c = 'g';
    EXPECT_EQ(::write(go_, &c, 1), 1);
  }
  // Its exit status once it ended by itself (waiting at most kWaitMs); none when it still runs
  // (the destructor kills it) or a signal ended it.
  std::optional<int> end() {
    process_.waitForEnd(kWaitMs);
    return process_.exitCode();
  }
  void killNow() {
    process_.kill();
    EXPECT_EQ(process_.endingSignal(), SIGKILL);
  }

 private:
  test::ChildProcess process_;
  int ready_ = -1, go_ = -1;
};

TEST(RecordTidy, AStartKeepsTheTemporaryFileOfAWriteUnderWayAndRemovesTheOneAnEndedWriteLeft) {
  test::TempHome home;
  Slot slot(0);
  SlotBinding bind(slot);
  const fs::path folder = home.slotFolder(1);
  RMS::saveRMS("acc", test::bytes({'o', 'l', 'd'}));
  for (bool ended : {false, true}) {
    SCOPED_TRACE(ended ? "the writer ended" : "the writer runs");
    Child writer(kPausedSave, home.path());
    ASSERT_TRUE(writer.started());
    ASSERT_TRUE(writer.awaitPause());
    std::vector<std::string> left = test::tempFiles(folder);
    ASSERT_EQ(left.size(), 1u);
    if (ended) writer.killNow();
    RMS::tidyFolder();
    EXPECT_EQ(fs::exists(folder / left[0]), !ended);
    if (!ended) {
      writer.resume();
      EXPECT_EQ(writer.end(), 0) << "the paused save failed";
    }
    EXPECT_EQ(test::readFile(folder / "acc"), ended ? "old" : "hero");
    EXPECT_TRUE(test::tempFiles(folder).empty());
    test::writeFile(folder / "acc", "old");
  }
}

TEST(RecordTidy, SavesBesideStartsOfAnotherProcessOnTheSameFolderNeverFail) {
  constexpr int kStarts = 20;
  test::TempHome home;
  Slot slot(0);
  SlotBinding bind(slot);
  RMS::saveRMS("acc", test::bytes({1}));  // the folder is there before the first start
  std::atomic<int> starts{0};
  std::vector<std::optional<int>> statuses;  // none: not started, or it did not end by itself
  std::thread starter([&] {
    for (int i = 0; i < kStarts; ++i) {
      {
        Child start(kStart, home.path());
        statuses.push_back(start.end());
      }
      ++starts;
    }
  });
  int saves = 0, failures = 0;
  std::string failure;
  for (; starts.load() < kStarts; ++saves) {
    Bytes record(65536, static_cast<int8_t>(saves));
    try {
      RMS::saveRMS(saves % 2 ? "acc" : "data", record);
    } catch (const std::exception& e) {
      if (failures++ == 0) failure = e.what();
    }
  }
  starter.join();
  EXPECT_EQ(statuses, std::vector<std::optional<int>>(kStarts, 0));
  EXPECT_EQ(failures, 0) << failures << " of " << saves << " saves failed, the first: " << failure;
  EXPECT_TRUE(test::tempFiles(home.slotFolder(1)).empty());
  std::cout << saves << " saves beside " << kStarts << " starts\n";
}

}  // namespace
}  // namespace qel
