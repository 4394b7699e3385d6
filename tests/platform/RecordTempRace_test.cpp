// A record write whose temporary file the tidy of another process meets between the file's
// making and its lock: taken away, or locked by the tidy while it removes the file, the file is
// made again and the save lands.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/RMS.h"
#include "platform/Slot.h"
#include "support/TestSupport.h"

namespace qel {
namespace {

namespace fs = std::filesystem;

// What the tidy does to the first temporary file of the write, before the write locks it.
enum class Tidy { removes, holdsTheLockWhileRemoving };

// The race the hook plays, and what it saw; only the writer's thread touches it while the save
// runs, and the test reads it once the save has returned.
struct Race {
  Tidy tidy = Tidy::removes;
  std::vector<fs::path> made;  // the temporary files of the write, in their order
  int held = -1;               // the tidy's descriptor of the file it holds locked
  bool locked = false;         // the tidy took the lock
};
std::atomic<Race*> g_race{nullptr};

void tidyBeforeTheLock(const fs::path& temp) {
  Race& race = *g_race.load();
  race.made.push_back(temp);
  if (race.made.size() > 1) return;
  if (race.tidy == Tidy::removes) {
    removeAbandonedTempFile(temp);  // the tidy's own rule: no write holds the file yet
    return;
  }
  race.held = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
  race.locked = race.held >= 0 && ::flock(race.held, LOCK_EX | LOCK_NB) == 0;
  if (race.locked) ::unlink(temp.c_str());
}

// Installs the race for one save; the hook is gone and the tidy's descriptor closed at the end.
class RaceScope {
 public:
  explicit RaceScope(Tidy tidy) {
    race_.tidy = tidy;
    g_race.store(&race_);
    setBeforeTempLockForTests(&tidyBeforeTheLock);
  }
  ~RaceScope() {
    setBeforeTempLockForTests(nullptr);
    g_race.store(nullptr);
    if (race_.held >= 0) ::close(race_.held);
  }
  RaceScope(const RaceScope&) = delete;
  RaceScope& operator=(const RaceScope&) = delete;
  const Race& race() const { return race_; }

 private:
  Race race_;
};

// The names in a folder.
std::vector<std::string> names(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  return out;
}

TEST(RecordTempRace, ATemporaryFileATidyTakesBeforeItsLockIsMadeAgainAndTheSaveLands) {
  test::TempHome home;
  Slot slot(0);
  SlotBinding bind(slot);  // no slot lock: the save is waited for
  const fs::path folder = home.slotFolder(1);
  RMS::saveRMS("acc", test::bytes({'o', 'l', 'd'}));
  for (Tidy tidy : {Tidy::removes, Tidy::holdsTheLockWhileRemoving}) {
    SCOPED_TRACE(tidy == Tidy::removes ? "removed" : "locked by the tidy");
    RaceScope scope(tidy);
    std::string failure;
    try {
      RMS::saveRMS("acc", test::bytes({'h', 'e', 'r', 'o'}));
    } catch (const std::exception& e) {
      failure = e.what();
    }
    EXPECT_EQ(failure, "") << "the save failed";
    EXPECT_EQ(test::readFile(folder / "acc"), "hero");
    const Race& race = scope.race();
    ASSERT_EQ(race.made.size(), 2u) << "the write did not make its temporary file again";
    EXPECT_NE(race.made[0], race.made[1]);
    EXPECT_FALSE(fs::exists(race.made[0]));
    EXPECT_EQ(race.locked, tidy == Tidy::holdsTheLockWhileRemoving);
    EXPECT_EQ(names(folder), std::vector<std::string>{"acc"});  // no temporary file left
    test::writeFile(folder / "acc", "old");
  }
}

}  // namespace
}  // namespace qel
