#include "platform/RMS.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "platform/Log.h"
#include "platform/Paths.h"
#include "support/TestSupport.h"

namespace qel {
namespace {

namespace fs = std::filesystem;

using test::bytes;

using test::readFile;
using test::writeFile;

int modeOf(const fs::path& p) {
  struct stat sb {};
  EXPECT_EQ(::stat(p.c_str(), &sb), 0) << p;
  return static_cast<int>(sb.st_mode & 0777);
}

class RMSTest : public ::testing::Test {
 protected:
  test::TempHome home;
  Slot slot{2};  // slot 3
  SlotScope scope{slot};
};

TEST_F(RMSTest, SaveCreatesOwnerOnlyFoldersAndReadsBack) {
  EXPECT_EQ(RMS::path(), "game3");
  EXPECT_FALSE(fs::exists(home.path() / "Qel"));
  RMS::saveRMS("acc", bytes({1, 2, 3}));
  EXPECT_EQ(modeOf(home.path() / "Qel"), 0700);
  EXPECT_EQ(modeOf(home.slotFolder(3)), 0700);
  EXPECT_EQ(modeOf(home.slotFolder(3) / "acc"), 0600);
  EXPECT_EQ(RMS::loadRMS("acc"), bytes({1, 2, 3}));
  RMS::saveRMS("acc", bytes({9}));  // replaced, not appended
  EXPECT_EQ(RMS::loadRMS("acc"), bytes({9}));
  // Only the record is left in the folder: no temporary file stays behind.
  int entries = 0;
  for (const auto& e : fs::directory_iterator(home.slotFolder(3))) entries += e.exists();
  EXPECT_EQ(entries, 1);
}

TEST_F(RMSTest, ReadsOfMissingEmptyAndOneByteRecords) {
  struct Case {
    const char* what;
    std::optional<Bytes> content;  // none: no file
    std::optional<std::string> text;
    int firstByte;
  } cases[] = {
      {"missing", std::nullopt, std::nullopt, -1},
      {"empty", Bytes{}, std::string(), -1},
      {"byte 255", bytes({255}), std::string("\xEF\xBF\xBD"), -1},
      {"byte 200", bytes({200}), std::string("\xEF\xBF\xBD"), -56},
      {"byte 7", bytes({7, 1}), std::string("\x07\x01"), 7},
      {"utf-8", encodeUtf8("Tiếng Việt"), std::string("Tiếng Việt"), 'T'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RMS::deleteRMS("r");
    if (c.content) RMS::saveRMS("r", *c.content);
    EXPECT_EQ(RMS::loadRMS("r"), c.content);
    EXPECT_EQ(RMS::loadRMSString("r"), c.text);
    EXPECT_EQ(RMS::gameAC("r"), c.firstByte);
  }
}

TEST_F(RMSTest, TextAndGuardedWrites) {
  LogCapture log;
  RMS::gameAA("lang", std::optional<std::string>("vi"));
  EXPECT_EQ(RMS::loadRMSString("lang"), "vi");
  RMS::gameAA("lang", std::nullopt);  // printed, nothing written
  EXPECT_TRUE(log.errHas("RMS.gameAA"));
  EXPECT_EQ(RMS::loadRMSString("lang"), "vi");
  RMS::gameAB("123", bytes({4, 5}));
  EXPECT_EQ(RMS::loadRMS("123"), bytes({4, 5}));
  // Deleting a missing record is silent.
  LogCapture quiet;
  RMS::deleteRMS("nothing");
  RMS::deleteRMS("123");
  EXPECT_EQ(RMS::loadRMS("123"), std::nullopt);
  EXPECT_EQ(quiet.err(), "");
}

TEST_F(RMSTest, FailedWriteKeepsTheOldRecord) {
  RMS::saveRMS("acc", bytes({1}));
  // A file size limit makes the write of a larger record fail half way (root ignores modes).
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  EXPECT_THROW(RMS::saveRMS("acc", Bytes(5000, 2)), GameError);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(RMS::loadRMS("acc"), bytes({1}));
  int entries = 0;
  for (const auto& e : fs::directory_iterator(home.slotFolder(3))) entries += e.exists();
  EXPECT_EQ(entries, 1);  // the temporary file is gone too
}

TEST_F(RMSTest, RefusedNamesTouchNothingOutsideTheFolder) {
  writeFile(home.path() / "Qel" / "x", "outside");
  writeFile(home.slotFolder(1) / "acc", "other slot");
  const std::string refused[] = {"../x", "../game1/acc",         "a/b",  "a\\b", ".", "..",
                                 "",     std::string("a\0b", 3), "a\nb", "\x7f"};
  for (const std::string& name : refused) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(RMS::isValidName(name));
    EXPECT_EQ(RMS::loadRMS(name), std::nullopt);
    EXPECT_EQ(RMS::gameAC(name), -1);
    EXPECT_THROW(RMS::saveRMS(name, bytes({1})), GameError);
    LogCapture log;
    RMS::gameAB(name, bytes({1}));
    RMS::gameAA(name, std::optional<std::string>("t"));
    EXPECT_TRUE(log.errHas("RMS.gameAB"));
    EXPECT_TRUE(log.errHas("RMS.gameAA"));
    RMS::deleteRMS(name);
  }
  EXPECT_EQ(readFile(home.path() / "Qel" / "x"), "outside");
  EXPECT_EQ(readFile(home.slotFolder(1) / "acc"), "other slot");
  EXPECT_TRUE(RMS::isValidName("xq_image"));
  EXPECT_TRUE(RMS::isValidName("effect 12"));
  EXPECT_TRUE(RMS::isValidName("dataDanhVong Tên"));
}

TEST_F(RMSTest, SlotsSeeOnlyTheirOwnFolder) {
  RMS::saveRMS("acc", bytes({3}));
  {
    SlotUnlock unlock;
    Slot one(0);
    SlotScope s1(one);
    EXPECT_EQ(RMS::path(), "game1");
    EXPECT_EQ(RMS::loadRMS("acc"), std::nullopt);
    RMS::saveRMS("acc", bytes({1}));
  }
  EXPECT_EQ(RMS::loadRMS("acc"), bytes({3}));
  EXPECT_EQ(readFile(home.slotFolder(1) / "acc"), "\x01");
}

TEST(RMSUnbound, NoSlotBoundUsesTheFirstFolder) {
  test::TempHome home;
  ASSERT_EQ(Slot::currentOrNull(), nullptr);
  RMS::saveRMS("typeClient", bytes({2}));
  EXPECT_TRUE(fs::exists(home.slotFolder(1) / "typeClient"));
  EXPECT_EQ(RMS::gameAC("typeClient"), 2);
}

TEST_F(RMSTest, ClearListDeletesTheGameDataRecordsOnly) {
  const char* cleared[] = {"xq_arrow",     "xq_effect",   "xq_image",   "xq_part",    "xq_skill",
                           "data",         "dataVersion", "map",        "mapVersion", "skill",
                           "skillVersion", "item",        "itemVersion"};
  const char* kept[] = {"acc", "typeClient", "123", "XQlink", "itemX"};
  for (const char* n : cleared) RMS::saveRMS(n, bytes({1}));
  for (const char* n : kept) RMS::saveRMS(n, bytes({1}));
  RMS::gameAA();
  for (const char* n : cleared) EXPECT_EQ(RMS::loadRMS(n), std::nullopt) << n;
  for (const char* n : kept) EXPECT_EQ(RMS::loadRMS(n), bytes({1})) << n;
}

TEST_F(RMSTest, DeleteAllResInQelRemovesNumberedEntriesOfEverySlot) {
  for (int k : {2, 5}) {
    for (const char* n : {"123", "9abc", "acc", "typeClient", "xq_image", "a1"})
      writeFile(home.slotFolder(k) / n, "x");
    fs::create_directories(home.slotFolder(k) / "7empty");
    writeFile(home.slotFolder(k) / "8full" / "inner", "x");
  }
  writeFile(home.path() / "Qel" / "game4", "a file, not a folder");
  RMS::deleteAllResInQel();
  for (int k : {2, 5}) {
    SCOPED_TRACE(k);
    for (const char* n : {"123", "9abc", "7empty"})
      EXPECT_FALSE(fs::exists(home.slotFolder(k) / n)) << n;
    for (const char* n : {"acc", "typeClient", "xq_image", "a1", "8full"})
      EXPECT_TRUE(fs::exists(home.slotFolder(k) / n)) << n;
  }
  EXPECT_FALSE(fs::exists(home.slotFolder(1)));  // missing folders are skipped, not made
}

TEST(RMSScreenConfig, ReadsTheFirstLine) {
  test::TempHome home;
  fs::path file = home.path() / RMS::kScreenConfig;
  struct Case {
    const char* what;
    std::optional<std::string> content;
    int value;
    bool printed;
  } cases[] = {
      {"missing", std::nullopt, 0, false},
      {"empty", std::string(), 0, false},
      {"one", std::string("1"), 1, false},
      {"padded with line end", std::string(" 1 \r\n2"), 1, false},
      {"lf", std::string("7\n"), 7, false},
      {"negative", std::string("-3"), -3, false},
      {"letters", std::string("abc"), 0, true},
      {"blank first line", std::string("\n1"), 0, true},
      {"too large", std::string("2147483648"), 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(file);
    if (c.content) writeFile(file, *c.content);
    LogCapture log;
    EXPECT_EQ(RMS::loadLevelScreen(), c.value);
    EXPECT_EQ(log.errHas("RMS.loadLevelScreen"), c.printed);
  }
  fs::remove(file);
  fs::create_directory(file);  // a folder of that name
  LogCapture log;
  EXPECT_EQ(RMS::loadLevelScreen(), 0);
  EXPECT_TRUE(log.errHas("RMS.loadLevelScreen"));
}

TEST(RMSScreenConfig, WritesOnlyTheNumber) {
  test::TempHome home;
  fs::path file = home.path() / RMS::kScreenConfig;
  RMS::saveGameAC(0);
  EXPECT_EQ(readFile(file), "0");
  RMS::saveGameAC(1);
  EXPECT_EQ(readFile(file), "1");
  EXPECT_EQ(RMS::loadLevelScreen(), 1);
  fs::remove(file);
  fs::create_directory(file);
  LogCapture log;
  RMS::saveGameAC(1);
  EXPECT_TRUE(log.errHas("RMS.saveGameAC"));
}

}  // namespace
}  // namespace qel
