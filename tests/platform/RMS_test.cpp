/*
 * Exercises the record store against real files in a temporary home, mostly with slot 3 bound.
 * Saves made under the slot lock go to a background writer: loads see the new bytes at once, but
 * the disk is checked only after RMS::flush, unless a test holds the writer on purpose to look at
 * the state in between. Files planted or changed directly on the disk show what is read anew, what
 * is kept in memory and what must stay untouched. The screen setting is tested apart, as a plain
 * file in the home that needs neither a slot nor a flush.
 */
#include "platform/RMS.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/RecordWriter.h"
#include "support/TestSupport.h"

namespace qel {
namespace {

namespace fs = std::filesystem;

using test::bytes;

using test::readFile;
using test::writeFile;

int modeOf(const fs::path& p) {
  struct stat sb {};
  // A failed stat marks the test as failed but does not stop it; the zeroed sb then makes the
  // result 0.
  EXPECT_EQ(::stat(p.c_str(), &sb), 0) << p;
  return static_cast<int>(sb.st_mode & 0777);
}

class RMSTest : public ::testing::Test {
 protected:
  test::TempHome home;
  Slot slot{2};  // slot 3
  // Declared last, so it ends before the slot it was made from, and the home outlives both. While
  // it holds the slot lock, saves are handed over instead of waited for.
  SlotScope scope{slot};
};

// Holds every record writer before each file write until opened (10 s at the most), and lists
// the files in the order they were written.
class WriterGate {
 public:
  WriterGate() {
    // Runs on the writer's side. The name is listed before the wait, so awaitWrites can see a
    // write that is still held, and the wait gives up m_, so open() can get in. Once open_ is set,
    // later writes pass without stopping.
    RecordWriter::setBeforeWrite([this](const fs::path& p) {
      std::unique_lock<std::mutex> lk(m_);
      files_.push_back(p.filename().string());
      cv_.notify_all();
      cv_.wait_for(lk, std::chrono::seconds(10), [&] { return open_; });
    });
  }
  ~WriterGate() {
    // Opening comes first, or the flush would sit out the hook's timeout. The flush comes before
    // the hook is removed, since a writer still inside it uses this object's members.
    open();
    RMS::flush();
    RecordWriter::setBeforeWrite(nullptr);
  }
  void open() {
    std::lock_guard<std::mutex> g(m_);
    open_ = true;
    cv_.notify_all();
  }
  // Counts writes that have reached the hook, not finished ones; false means the time ran out.
  bool awaitWrites(size_t n) {
    std::unique_lock<std::mutex> lk(m_);
    return cv_.wait_for(lk, std::chrono::seconds(10), [&] { return files_.size() >= n; });
  }
  std::vector<std::string> files() {
    std::lock_guard<std::mutex> g(m_);
    return files_;
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool open_ = false;
  std::vector<std::string> files_;
};

TEST_F(RMSTest, SaveCreatesOwnerOnlyFoldersAndReadsBack) {
  EXPECT_EQ(RMS::path(), "game3");
  EXPECT_FALSE(fs::exists(home.path() / "Qel"));
  RMS::saveRMS("acc", bytes({1, 2, 3}));
  RMS::flush();
  EXPECT_EQ(modeOf(home.path() / "Qel"), 0700);
  EXPECT_EQ(modeOf(home.slotFolder(3)), 0700);
  EXPECT_EQ(modeOf(home.slotFolder(3) / "acc"), 0600);
  EXPECT_EQ(RMS::loadRMS("acc", RMS::Kind::value), bytes({1, 2, 3}));
  RMS::saveRMS("acc", bytes({9}));  // replaced, not appended
  // No flush has run since this save, so the bytes must come from memory if the writer is not done
  // yet.
  EXPECT_EQ(RMS::loadRMS("acc", RMS::Kind::value), bytes({9}));
  RMS::flush();
  EXPECT_EQ(readFile(home.slotFolder(3) / "acc"), "\x09");
  // Only the record is left in the folder: no temporary file stays behind.
  int entries = 0;
  for (const auto& e : fs::directory_iterator(home.slotFolder(3))) entries += e.exists();
  EXPECT_EQ(entries, 1);
}

TEST_F(RMSTest, ReadsOfMissingEmptyAndOneByteRecords) {
  struct Case {
    const char* what;
    std::optional<Bytes> content;  // none: no file
    // Bytes that are not valid UTF-8 come back as U+FFFD, which is EF BF BD in the file's text
    // form.
    std::optional<std::string> text;
    // The byte is read as signed: 200 gives 200 - 256 = -56, and 255 gives -1, the same answer as
    // a missing or empty record.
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
    EXPECT_EQ(RMS::loadRMS("r", RMS::Kind::data), c.content);
    EXPECT_EQ(RMS::loadRMSString("r", RMS::Kind::data), c.text);
    EXPECT_EQ(RMS::loadRMSByte("r"), c.firstByte);
  }
}

TEST_F(RMSTest, TextAndGuardedWrites) {
  LogCapture log;
  RMS::saveRMSString("lang", std::optional<std::string>("vi"));
  EXPECT_EQ(RMS::loadRMSString("lang", RMS::Kind::data), "vi");
  RMS::saveRMSString("lang", std::nullopt);  // printed, nothing written
  EXPECT_TRUE(log.errHas("RMS.saveRMSString"));
  EXPECT_EQ(RMS::loadRMSString("lang", RMS::Kind::data), "vi");
  RMS::trySaveRMS("123", bytes({4, 5}));
  EXPECT_EQ(RMS::loadRMS("123", RMS::Kind::data), bytes({4, 5}));
  // Deleting a missing record is silent.
  LogCapture quiet;
  RMS::deleteRMS("nothing");
  RMS::deleteRMS("123");
  EXPECT_EQ(RMS::loadRMS("123", RMS::Kind::data), std::nullopt);
  // The second capture keeps the line printed by the earlier null save out of this check.
  EXPECT_EQ(quiet.err(), "");
}

TEST_F(RMSTest, FailedWriteKeepsTheOldRecord) {
  RMS::saveRMS("acc", bytes({1}));
  // A file size limit makes the write of a larger record fail half way (root ignores modes).
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // By default SIGXFSZ ends the process; ignored, it lets the oversized write return an error that
  // the code can handle.
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Lowering the soft limit alone leaves the hard one in place, so the old value can be restored
  // without privileges. 1000 lies between the 1-byte record and the 5000-byte ones.
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  {
    // Without a slot lock the write is waited for and its failure thrown.
    SlotUnlock unlock;
    EXPECT_THROW(RMS::saveRMS("acc", Bytes(5000, 2)), GameError);
  }
  EXPECT_EQ(RMS::loadRMS("acc", RMS::Kind::value), bytes({1}));
  {
    // Handed over under the slot lock, it is printed by the writer; reads see the pending bytes
    // until then, and the old record after.
    LogCapture log;
    RMS::saveRMS("acc", Bytes(5000, 3));
    // The writer reports the failure, so the log can be checked only once it has finished.
    RMS::flush();
    EXPECT_TRUE(log.errHas("RMS.saveRMS"));
  }
  ::setrlimit(RLIMIT_FSIZE, &old);
  // Both settings belong to the whole process and would reach later tests. The limit goes back
  // first, so that no write meets the small limit with the default signal action.
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(RMS::loadRMS("acc", RMS::Kind::value), bytes({1}));
  int entries = 0;
  for (const auto& e : fs::directory_iterator(home.slotFolder(3))) entries += e.exists();
  EXPECT_EQ(entries, 1);  // the temporary file is gone too
}

TEST_F(RMSTest, RefusedNamesTouchNothingOutsideTheFolder) {
  // Seen from game3, "../x" and "../game1/acc" lead to these two files, so a name that slipped
  // through would read, change or delete one of them.
  writeFile(home.path() / "Qel" / "x", "outside");
  writeFile(home.slotFolder(1) / "acc", "other slot");
  // The explicit length 3 keeps the zero byte in the name; without it the string would end after
  // "a".
  const std::string refused[] = {"../x", "../game1/acc",         "a/b",  "a\\b", ".", "..",
                                 "",     std::string("a\0b", 3), "a\nb", "\x7f"};
  for (const std::string& name : refused) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(RMS::isValidName(name));
    EXPECT_EQ(RMS::loadRMS(name, RMS::Kind::data), std::nullopt);
    EXPECT_EQ(RMS::loadRMSByte(name), -1);
    // The three ways to save differ on a refused name: this one throws, while the two below print
    // and return.
    EXPECT_THROW(RMS::saveRMS(name, bytes({1})), GameError);
    LogCapture log;
    RMS::trySaveRMS(name, bytes({1}));
    RMS::saveRMSString(name, std::optional<std::string>("t"));
    EXPECT_TRUE(log.errHas("RMS.trySaveRMS"));
    EXPECT_TRUE(log.errHas("RMS.saveRMSString"));
    // Deletion must not throw here; that it left the planted files alone is checked after the
    // loop.
    RMS::deleteRMS(name);
  }
  EXPECT_EQ(readFile(home.path() / "Qel" / "x"), "outside");
  EXPECT_EQ(readFile(home.slotFolder(1) / "acc"), "other slot");
  // Underscores, spaces and letters outside ASCII are accepted.
  EXPECT_TRUE(RMS::isValidName("xq_image"));
  EXPECT_TRUE(RMS::isValidName("effect 12"));
  EXPECT_TRUE(RMS::isValidName("dataDanhVong Tên"));
}

TEST_F(RMSTest, SlotsSeeOnlyTheirOwnFolder) {
  RMS::saveRMS("acc", bytes({3}));
  {
    // Lets go of slot 3's lock while slot 1 is bound; leaving the block brings slot 3 back for the
    // checks below.
    SlotUnlock unlock;
    Slot one(0);
    SlotScope s1(one);
    EXPECT_EQ(RMS::path(), "game1");
    // Slot 3 already has an "acc", perhaps still waiting to be written, so pending and kept
    // records must be told apart by slot as well as by name.
    EXPECT_EQ(RMS::loadRMS("acc", RMS::Kind::value), std::nullopt);
    RMS::saveRMS("acc", bytes({1}));
    RMS::flush();
  }
  EXPECT_EQ(RMS::loadRMS("acc", RMS::Kind::value), bytes({3}));
  EXPECT_EQ(readFile(home.slotFolder(1) / "acc"), "\x01");
}

TEST(RMSUnbound, NoSlotBoundUsesTheFirstFolder) {
  test::TempHome home;
  ASSERT_EQ(Slot::currentOrNull(), nullptr);
  RMS::saveRMS("typeClient", bytes({2}));
  // No flush is needed: without a slot lock the save returns after the write is done.
  EXPECT_TRUE(fs::exists(home.slotFolder(1) / "typeClient"));
  EXPECT_EQ(RMS::loadRMSByte("typeClient"), 2);
}

TEST_F(RMSTest, ClearListDeletesTheGameDataRecordsOnly) {
  const char* cleared[] = {"xq_arrow",     "xq_effect",   "xq_image",   "xq_part",    "xq_skill",
                           "data",         "dataVersion", "map",        "mapVersion", "skill",
                           "skillVersion", "item",        "itemVersion"};
  // "itemX" begins with the cleared name "item" and still stays, so that name is not taken as a
  // prefix. "123" stays too, being left to deleteAllResInQel.
  const char* kept[] = {"acc", "typeClient", "123", "XQlink", "itemX"};
  for (const char* n : cleared) RMS::saveRMS(n, bytes({1}));
  for (const char* n : kept) RMS::saveRMS(n, bytes({1}));
  RMS::deleteGameDataRecords();
  for (const char* n : cleared) EXPECT_EQ(RMS::loadRMS(n, RMS::Kind::data), std::nullopt) << n;
  for (const char* n : kept) EXPECT_EQ(RMS::loadRMS(n, RMS::Kind::data), bytes({1})) << n;
}

TEST_F(RMSTest, DeleteAllResInQelRemovesNumberedEntriesOfEverySlot) {
  for (int k : {2, 5}) {
    // A leading digit decides: "9abc" goes although letters follow, and "a1" stays although it
    // holds a digit.
    for (const char* n : {"123", "9abc", "acc", "typeClient", "xq_image", "a1"})
      writeFile(home.slotFolder(k) / n, "x");
    // An empty folder with a numbered name goes like a file, while the one with something in it
    // stays.
    fs::create_directories(home.slotFolder(k) / "7empty");
    writeFile(home.slotFolder(k) / "8full" / "inner", "x");
  }
  // A plain file in a slot folder's place must not stop the sweep: slot 5's entries still have to
  // go.
  writeFile(home.path() / "Qel" / "game4", "a file, not a folder");
  RMS::deleteAllResInQel();
  RMS::flush();
  for (int k : {2, 5}) {
    SCOPED_TRACE(k);
    for (const char* n : {"123", "9abc", "7empty"})
      EXPECT_FALSE(fs::exists(home.slotFolder(k) / n)) << n;
    for (const char* n : {"acc", "typeClient", "xq_image", "a1", "8full"})
      EXPECT_TRUE(fs::exists(home.slotFolder(k) / n)) << n;
  }
  EXPECT_FALSE(fs::exists(home.slotFolder(1)));  // missing folders are skipped, not made
}

TEST_F(RMSTest, HandedOverWritesAreReadAtOnceAndReachTheDiskInIssueOrder) {
  fs::path folder = home.slotFolder(3);
  RMS::saveRMS("a", bytes({0}));
  // Puts the zero byte on the disk before the gate exists, so this write is not in the gate's list
  // and the old content can be recognised later.
  RMS::flush();
  WriterGate gate;
  RMS::saveRMS("a", bytes({1}));  // taken by the writer and held
  // Until the writer has taken a=1, a newer save of "a" could simply replace it, and the order
  // checked below would not be certain.
  ASSERT_TRUE(gate.awaitWrites(1));
  RMS::saveRMS("b", bytes({1}));
  RMS::saveRMS("a", bytes({2}));  // queued behind the write under way
  RMS::saveRMS("b", bytes({2}));  // takes the place of b's waiting write
  RMS::saveRMS("a", bytes({3}));
  RMS::saveRMS("c", bytes({1}));
  // The deletion takes the place of c's waiting write, so "c" never reaches the hook.
  RMS::deleteRMS("c");
  EXPECT_EQ(RMS::loadRMS("a", RMS::Kind::data), bytes({3}));
  EXPECT_EQ(RMS::loadRMS("b", RMS::Kind::data), bytes({2}));
  EXPECT_EQ(RMS::loadRMS("c", RMS::Kind::data), std::nullopt);
  EXPECT_EQ(RMS::loadRMSByte("b"), 2);
  EXPECT_EQ(readFile(folder / "a"), std::string(1, '\0'));  // nothing on the disk yet
  EXPECT_FALSE(fs::exists(folder / "b"));
  gate.open();
  RMS::flush();
  // Six saves and a deletion end as three writes: a=1, which was under way, then b=2 in the place
  // of b=1, then a=3 in the place of a=2.
  EXPECT_EQ(gate.files(), (std::vector<std::string>{"a", "b", "a"}));
  EXPECT_EQ(readFile(folder / "a"), "\x03");
  EXPECT_EQ(readFile(folder / "b"), "\x02");
  EXPECT_FALSE(fs::exists(folder / "c"));
  EXPECT_EQ(RMS::loadRMS("a", RMS::Kind::data), bytes({3}));
}

TEST_F(RMSTest, SmallRecordsAreReadFromTheDiskOnceAndKept) {
  fs::path folder = home.slotFolder(3);
  struct Case {
    const char* name;
    std::optional<size_t> size;  // none: no file
    // Whether the second load still gives the first answer. The limit is inclusive: kKeepBytes is
    // kept, one byte more is read again. For "acc" the absence itself is kept, so a file that
    // turns up later is not seen.
    bool kept;
  } cases[] = {
      {"indServer", 1, true},
      {"random", RecordWriter::kKeepBytes, true},
      {"data", RecordWriter::kKeepBytes + 1, false},
      {"123", 1, false},  // numbered: the icon cache keeps its own
      {"acc", std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<Bytes> first;
    if (c.size) {
      first = Bytes(*c.size, 7);
      writeFile(folder / c.name, *first);
    }
    EXPECT_EQ(RMS::loadRMS(c.name, RMS::Kind::data), first);
    // Changed behind the client's back: a kept record does not see it.
    Bytes second(3, 9);
    writeFile(folder / c.name, second);
    EXPECT_EQ(RMS::loadRMS(c.name, RMS::Kind::data), c.kept ? first : std::optional<Bytes>(second));
  }
  // Written through: the kept copy follows the client's own writes.
  RMS::saveRMS("indServer", bytes({4}));
  RMS::flush();
  // The disk held three 9s and memory a 7 before this save; both must now give 4.
  EXPECT_EQ(RMS::loadRMSByte("indServer"), 4);
  EXPECT_EQ(readFile(folder / "indServer"), "\x04");
}

TEST_F(RMSTest, DeletingTheNumberedRecordsIsSeenAtOnce) {
  writeFile(home.slotFolder(3) / "77", "x");
  writeFile(home.slotFolder(5) / "88", "y");
  WriterGate gate;
  RMS::saveRMS("xq_image", bytes({1}));  // holds slot 3's writer
  ASSERT_TRUE(gate.awaitWrites(1));
  RMS::saveRMS("12", bytes({5}));
  // Covers what was issued before it, on the disk ("77", "88") or still waiting ("12"). "34" is
  // saved afterwards and must survive, although its name is numbered too.
  RMS::deleteAllResInQel();
  RMS::saveRMS("34", bytes({6}));
  EXPECT_EQ(RMS::loadRMS("77", RMS::Kind::data), std::nullopt);
  EXPECT_EQ(RMS::loadRMS("12", RMS::Kind::data), std::nullopt);
  EXPECT_EQ(RMS::loadRMS("34", RMS::Kind::data), bytes({6}));
  EXPECT_EQ(RMS::loadRMS("xq_image", RMS::Kind::data), bytes({1}));
  // The deletion waits behind the held write, so the file is still there while loads already
  // report it missing.
  EXPECT_TRUE(fs::exists(home.slotFolder(3) / "77"));
  gate.open();
  RMS::flush();
  for (const char* gone : {"77", "12"}) EXPECT_FALSE(fs::exists(home.slotFolder(3) / gone)) << gone;
  // The flush reaches beyond the bound slot: slot 5's deletion is done as well.
  EXPECT_FALSE(fs::exists(home.slotFolder(5) / "88"));
  EXPECT_EQ(readFile(home.slotFolder(3) / "34"), "\x06");
  EXPECT_EQ(RMS::loadRMS("34", RMS::Kind::data), bytes({6}));
}

TEST_F(RMSTest, TidyingTheFolderRemovesLeftoversAndMakesItOwnerOnly) {
  fs::path qel = home.path() / "Qel", folder = home.slotFolder(3);
  // Leftovers are told by the ".rms-" front. "rms-notours" lacks the dot, so it is kept and merely
  // gets its mode changed.
  writeFile(folder / ".rms-Ab12Cd", "half a record");
  writeFile(folder / "acc", "hero");
  writeFile(folder / "rms-notours", "kept");
  // Tidying stays within the bound slot's folder, so this one must remain.
  writeFile(home.slotFolder(2) / ".rms-Zz99Yy", "another slot's");
  writeFile(home.path() / "outside", "elsewhere");
  fs::create_symlink(home.path() / "outside", folder / "link");
  fs::create_directory(folder / ".rms-dir");
  // Wide modes are set by hand, so the later checks do not depend on the umask and show that
  // tidying narrowed them.
  for (const fs::path& p : {folder / "acc", folder / "rms-notours", home.path() / "outside"})
    ::chmod(p.c_str(), 0644);
  ::chmod(folder.c_str(), 0755);
  ::chmod(qel.c_str(), 0755);
  RMS::tidyFolder();
  // The tidying is handed to the writer too, so its results are looked at after the flush.
  RMS::flush();
  EXPECT_FALSE(fs::exists(folder / ".rms-Ab12Cd"));
  EXPECT_EQ(readFile(folder / "acc"), "hero");
  EXPECT_EQ(modeOf(folder / "acc"), 0600);
  EXPECT_EQ(modeOf(folder / "rms-notours"), 0600);
  EXPECT_EQ(modeOf(folder), 0700);
  EXPECT_EQ(modeOf(qel), 0700);
  EXPECT_EQ(modeOf(home.path() / "outside"), 0644);  // a link is not followed
  EXPECT_TRUE(fs::exists(folder / ".rms-dir"));
  EXPECT_TRUE(fs::exists(home.slotFolder(2) / ".rms-Zz99Yy"));
  // A slot without a folder yet makes none.
  Slot fresh(5);
  SlotUnlock unlock;
  SlotBinding bind(fresh);
  RMS::tidyFolder();
  // Slots count from 0 and folders from 1, so Slot(5) belongs to folder 6.
  EXPECT_FALSE(fs::exists(home.slotFolder(6)));
}

TEST(RMSScreenConfig, ReadsTheFirstLine) {
  test::TempHome home;
  fs::path file = home.path() / RMS::kScreenConfig;
  struct Case {
    const char* what;
    std::optional<std::string> content;
    int value;
    // An empty file quietly gives 0, but a first line without a number is reported, even a blank
    // one with a number below it. 2147483648 is one more than an int holds: it gives 0 and a line,
    // not a wrapped negative value.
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
  // Something stands at the name but cannot be read as a file, so unlike a missing file it is
  // reported.
  EXPECT_EQ(RMS::loadLevelScreen(), 0);
  EXPECT_TRUE(log.errHas("RMS.loadLevelScreen"));
}

TEST(RMSScreenConfig, WritesOnlyTheNumber) {
  test::TempHome home;
  fs::path file = home.path() / RMS::kScreenConfig;
  RMS::saveLevelScreen(0);
  // Compared whole, so a line end after the number would fail here.
  EXPECT_EQ(readFile(file), "0");
  RMS::saveLevelScreen(1);
  EXPECT_EQ(readFile(file), "1");
  EXPECT_EQ(RMS::loadLevelScreen(), 1);
  fs::remove(file);
  fs::create_directory(file);
  LogCapture log;
  // With a folder in the way the write cannot succeed; the failure is printed and must not throw.
  RMS::saveLevelScreen(1);
  EXPECT_TRUE(log.errHas("RMS.saveLevelScreen"));
}

}  // namespace
}  // namespace qel
