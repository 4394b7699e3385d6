// The protected password record "pass": round trip, the records of earlier versions, the key
// file's place and mode, what happens when the record or the key does not fit (a key file that is
// no key replaced, one removed while running written back, one refused told in the window), the
// account and password read as a pair, the keys half made by killed processes tidied away, the
// key placed where the file system has no hard links, and records written by a process killed at
// random points.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "handlers/Controller.h"
#include "host/GameCanvas.h"
#include "peer/LoginRoad.h"
#include "platform/Files.h"
#include "platform/KeyFile.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/RMS.h"
#include "platform/Slot.h"
#include "support/ChildProcess.h"
#include "support/TestSupport.h"
#include "ui/PassRecord.h"
#include "ui/PreGameTestSupport.h"
#include "ui/SelectCharScr.h"

namespace qel {
namespace {

class PassRecordTest : public ::testing::Test {
 protected:
  Bytes stored() { return RMS::loadRMS(PassRecord::kRecord, RMS::Kind::value).value_or(Bytes{}); }
  static bool contains(const Bytes& haystack, const std::string& needle) {
    std::string s(haystack.begin(), haystack.end());
    return s.find(needle) != std::string::npos;
  }

  test::TempHome home;
  Slot slot{2};
  std::optional<SlotScope> scope{std::in_place, slot};
};

TEST_F(PassRecordTest, RoundTripKeepsThePasswordOutOfTheRecord) {
  for (const std::string& password :
       std::vector<std::string>{"secret99", "", "Mật khẩu có dấu", std::string(300, 'x')}) {
    LogCapture log;
    PassRecord::save("acc1", password);
    Bytes record = stored();
    EXPECT_TRUE(PassRecord::isSealed(record));
    if (!password.empty()) {
      EXPECT_FALSE(contains(record, password));
    }
    EXPECT_EQ(PassRecord::load("acc1"), password);
    EXPECT_EQ(log.out() + log.err(), "");
  }
  // Two saves of the same password differ (a fresh nonce each time).
  PassRecord::save("acc1", "same1");
  Bytes a = stored();
  PassRecord::save("acc1", "same1");
  EXPECT_NE(a, stored());
}

TEST_F(PassRecordTest, KeyFileSitsBesideTheSlotFoldersOwnerOnly) {
  PassRecord::save("a1", "pw1");
  std::filesystem::path key = PassRecord::keyFile();
  EXPECT_EQ(key, home.path() / "Qel" / "pass.key");
  EXPECT_EQ(key.parent_path(), home.slotFolder(3).parent_path());
  struct stat st {};
  ASSERT_EQ(::stat(key.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_size, static_cast<off_t>(PassRecord::kKeySize));
  // Every slot shares the one key, and clearing the cached images of the slot folders keeps it.
  scope.reset();
  Slot other{4};
  {
    SlotScope s(other);
    PassRecord::save("a5", "pw5");
  }
  SlotScope s(slot);
  RMS::deleteAllResInQel();
  EXPECT_EQ(PassRecord::load("a1"), "pw1");
  SlotBinding b(other);
  EXPECT_EQ(PassRecord::load("a5"), "pw5");
}

TEST_F(PassRecordTest, PlainRecordOfAnEarlierVersionIsReadAndRewrittenProtected) {
  RMS::saveRMS(PassRecord::kRecord, encodeUtf8("oldpass7"));
  EXPECT_EQ(PassRecord::load("u7"), "oldpass7");
  EXPECT_TRUE(PassRecord::isSealed(stored()));
  EXPECT_FALSE(contains(stored(), "oldpass7"));
  EXPECT_EQ(PassRecord::load("u7"), "oldpass7");
}

TEST_F(PassRecordTest, MissingDamagedOrForeignRecordsReadAsEmpty) {
  EXPECT_EQ(PassRecord::load("u"), "");  // missing, and no key made for it
  EXPECT_FALSE(std::filesystem::exists(PassRecord::keyFile()));

  PassRecord::save("u", "abc123");
  Bytes good = stored();
  struct Case {
    const char* what;
    Bytes record;
  } cases[] = {
      {"cut short", Bytes(good.begin(), good.begin() + 10)},
      {"marker only", Bytes(good.begin(), good.begin() + 4)},
      {"one byte changed",
       [&] {
         Bytes b = good;
         b.back() ^= 1;
         return b;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RMS::saveRMS(PassRecord::kRecord, c.record);
    LogCapture log;
    EXPECT_EQ(PassRecord::load("u"), "");
    EXPECT_TRUE(log.errHas("PassRecord.load"));
    EXPECT_FALSE(log.errHas("abc123"));
  }

  // A record copied into another user's home, whose key differs, opens nothing there.
  test::TempHome otherHome;
  RMS::saveRMS(PassRecord::kRecord, good);
  LogCapture log;
  EXPECT_EQ(PassRecord::load("u"), "");
  PassRecord::save("u", "new456");
  EXPECT_EQ(PassRecord::load("u"), "new456");
}

// The names in the folder of the key file that begin with "pass.key", sorted.
std::vector<std::string> keyNames() {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(PassRecord::keyFile().parent_path()))
    if (e.path().filename().string().starts_with(PassRecord::kKeyFile))
      out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// The key file is a regular file of a key's size.
void expectAKeyFile() {
  struct stat st {};
  ASSERT_EQ(::lstat(PassRecord::keyFile().c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_size, static_cast<off_t>(PassRecord::kKeySize));
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A slot on the server screen's canvas, where the window shows its dialogs.
class PassKeyFileTest : public test::PreGameTest {
 protected:
  // Nothing at or beside the key's name, and no key known: a new start.
  void freshStart() {
    std::filesystem::path dir = PassRecord::keyFile().parent_path();
    std::filesystem::create_directories(dir);
    for (const std::string& n : keyNames()) std::filesystem::remove_all(dir / n);
    RMS::deleteRMS(PassRecord::kRecord);
    PassRecord::forgetKeyForTests();
  }
  void TearDown() override {
    KeyFile::setBeforeSetAsideLockForTests(nullptr);
    KeyFile::setLinkForTests(nullptr);
    KeyFile::setExclusiveRenameForTests(nullptr);
    PassRecord::forgetKeyForTests();
    test::PreGameTest::TearDown();
  }
};

// Another process, between this one's look at a file that is no key and its lock on it, sets
// the file aside and places its own key (once).
bool g_otherSetAside = false;
void anotherSetsAsideFirst(const std::filesystem::path& key) {
  if (std::exchange(g_otherSetAside, true)) return;
  std::filesystem::rename(key, key.string() + KeyFile::kSetAsideSuffix + "1");
  const std::string made = key.string() + ".other";
  test::writeFile(made, std::string(PassRecord::kKeySize, 'A'));
  ::chmod(made.c_str(), 0600);
  std::filesystem::rename(made, key);
}

// The set-aside moves only the file it found: a key that another process placed at the name
// meanwhile is used, and stays.
TEST_F(PassKeyFileTest, AKeyPlacedAfterTheLookIsUsedAndNotSetAside) {
  const std::filesystem::path key = PassRecord::keyFile();
  freshStart();
  test::writeFile(key, std::string(31, 'k'));
  g_otherSetAside = false;
  KeyFile::setBeforeSetAsideLockForTests(&anotherSetsAsideFirst);
  EXPECT_TRUE(PassRecord::save("u", "pw"));
  KeyFile::setBeforeSetAsideLockForTests(nullptr);
  EXPECT_TRUE(g_otherSetAside);
  EXPECT_EQ(test::readFile(key), std::string(PassRecord::kKeySize, 'A'));
  EXPECT_EQ(keyNames(), (std::vector<std::string>{"pass.key", "pass.key.notakey-1"}));
  EXPECT_EQ(test::readFile(key.string() + KeyFile::kSetAsideSuffix + "1"), std::string(31, 'k'));
  PassRecord::Key other{};
  other.fill('A');
  std::optional<PassRecord::Sealed> opened = PassRecord::open(
      RMS::loadRMS(PassRecord::kRecord, RMS::Kind::value).value_or(Bytes{}), other);
  ASSERT_TRUE(opened.has_value());
  EXPECT_EQ(opened->password, "pw");
}

// A link refused with the errno value a file system without hard links gives.
int g_linkRefusal = 0;
int refuseLink(const char*, const char*) {
  errno = g_linkRefusal;
  return -1;
}
// Another process places its key at the key's name just before this one's exclusive rename.
const std::string kOtherKey(PassRecord::kKeySize, 'O');
int anotherKeyFirst(const char* from, const char* to) {
  if (std::string_view(to) == PassRecord::keyFile().string()) test::writeFile(to, kOtherKey);
  return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

// Where the file system refuses hard links, the key and a file set aside are placed by a rename
// that replaces nothing: a file set aside never takes a name that is there already, and the key
// another process placed first is the one used.
TEST_F(PassKeyFileTest, WithoutHardLinksTheKeyAndAFileSetAsideArePlacedExclusively) {
  const std::filesystem::path key = PassRecord::keyFile();
  const auto aside = [&](int n) {
    return key.string() + KeyFile::kSetAsideSuffix + std::to_string(n);
  };
  for (int refusal : {0, EPERM, EMLINK, ENOTSUP}) {
    SCOPED_TRACE(refusal ? std::strerror(refusal) : "hard links");
    g_linkRefusal = refusal;
    KeyFile::setLinkForTests(refusal ? &refuseLink : nullptr);
    freshStart();
    test::writeFile(aside(1), "earlier");
    test::writeFile(key, std::string(31, 'k'));
    LogCapture log;
    EXPECT_TRUE(PassRecord::save("u", "beside earlier"));
    EXPECT_EQ(test::readFile(aside(1)), "earlier");
    EXPECT_EQ(test::readFile(aside(2)), std::string(31, 'k'));
    expectAKeyFile();
    EXPECT_EQ(keyNames(),
              (std::vector<std::string>{"pass.key", "pass.key.notakey-1", "pass.key.notakey-2"}));
    PassRecord::forgetKeyForTests();
    EXPECT_EQ(PassRecord::load("u"), "beside earlier");

    freshStart();
    EXPECT_TRUE(PassRecord::save("u", "made"));
    expectAKeyFile();
    EXPECT_EQ(keyNames(), std::vector<std::string>{"pass.key"});
    PassRecord::forgetKeyForTests();
    EXPECT_EQ(PassRecord::load("u"), "made");
    EXPECT_EQ(log.err().find("PassRecord"), std::string::npos) << log.err();

    if (!refusal) continue;
    freshStart();
    KeyFile::setExclusiveRenameForTests(&anotherKeyFirst);
    EXPECT_TRUE(PassRecord::save("u", "under the other key"));
    KeyFile::setExclusiveRenameForTests(nullptr);
    EXPECT_EQ(test::readFile(key), kOtherKey);
    EXPECT_EQ(keyNames(), std::vector<std::string>{"pass.key"});
    PassRecord::Key other{};
    std::memcpy(other.data(), kOtherKey.data(), other.size());
    std::optional<PassRecord::Sealed> opened = PassRecord::open(
        RMS::loadRMS(PassRecord::kRecord, RMS::Kind::value).value_or(Bytes{}), other);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->password, "under the other key");
  }
}

TEST_F(PassKeyFileTest, AFileThatIsNoKeyIsSetAsideAndReplacedAFolderIsRefusedAndTold) {
  const std::filesystem::path key = PassRecord::keyFile();
  struct Case {
    const char* what;
    std::optional<std::string> bytes;  // a regular file of these bytes; none: a folder
  } cases[] = {
      {"empty", std::string()},
      {"31 bytes", std::string(31, 'k')},
      {"33 bytes", std::string(33, 'k')},
      {"a folder", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshStart();
    if (c.bytes) {
      test::writeFile(key, *c.bytes);
    } else {
      test::writeFile(key / "inside", "the user's");
    }
    canvas().dialogLog.clear();
    LogCapture log;
    PassRecord::save("u", std::string("pw ") + c.what);
    frame();
    if (c.bytes) {
      const std::string aside = key.string() + KeyFile::kSetAsideSuffix + "1";
      EXPECT_EQ(log.err(), "the password key file " + key.string() + " is not a key (" +
                               std::to_string(c.bytes->size()) + " bytes): set aside as " + aside +
                               "\n");
      EXPECT_EQ(test::readFile(aside), *c.bytes);
      expectAKeyFile();
      EXPECT_EQ(keyNames(), (std::vector<std::string>{"pass.key", "pass.key.notakey-1"}));
      PassRecord::forgetKeyForTests();
      EXPECT_EQ(PassRecord::load("u"), std::string("pw ") + c.what);
      EXPECT_TRUE(canvas().dialogLog.empty());
    } else {
      EXPECT_TRUE(log.errHas("refused " + key.string() + ": not a regular file")) << log.err();
      EXPECT_FALSE(RMS::loadRMS(PassRecord::kRecord, RMS::Kind::value).has_value());
      EXPECT_EQ(test::readFile(key / "inside"), "the user's");
      EXPECT_EQ(keyNames(), std::vector<std::string>{"pass.key"});
      EXPECT_EQ(canvas().dialogLog,
                std::vector<std::string>{"OK:Không lưu được mật khẩu: " + key.string() +
                                         " là một thư mục. Hãy xóa hoặc đổi tên nó."});
    }
  }
}

// The account message of a quick play with a refused key file: the notice waits for the wait
// message to end and the character list to show, then says it once.
TEST_F(PassKeyFileTest, TheAccountMessageTellsARefusedKeyOnceTheWindowIsFree) {
  const std::filesystem::path key = PassRecord::keyFile();
  mResources::setLanguage(1);
  freshStart();
  std::filesystem::create_symlink(home.path() / "elsewhere", key);
  need(canvas().selectsvScr).switchToMe();
  GameCanvas::startWaitDlg(mResources::t().PLEASEWAIT);
  auto inbound = [](int command, const peer::Buf& payload) {
    return std::make_shared<Message>(command, Bytes(payload.begin(), payload.end()));
  };
  peer::PeerChar hero;
  hero.name = "Hero";
  hero.phai = "Kiếm";
  const std::string told =
      "OK:Passwords cannot be saved: " + key.string() + " is a link. Remove or rename it.";
  for (int login = 0; login < 2; ++login) {
    SCOPED_TRACE(login);
    canvas().dialogLog.clear();
    Controller().onMessage(inbound(118, peer::accountPayload("tmpusr42", "pw42")));
    frame(3);
    EXPECT_TRUE(canvas().currentDialog) << "the wait message is still up";
    EXPECT_EQ(std::count(canvas().dialogLog.begin(), canvas().dialogLog.end(), told), 0);
    Controller().onMessage(inbound(-28, peer::charListPayload({hero})));
    EXPECT_EQ(canvas().currentScreen, SelectCharScr::st().instance);
    frame(3);
    // The list ends the wait message; the notice follows, at the first login only.
    std::vector<std::string> shown{"END"};
    if (login == 0) shown.push_back(told);
    EXPECT_EQ(canvas().dialogLog, shown);
    GameCanvas::endDlg();
    GameCanvas::startWaitDlg(mResources::t().PLEASEWAIT);
  }
  EXPECT_FALSE(RMS::loadRMS(PassRecord::kRecord, RMS::Kind::value).has_value());
}

TEST_F(PassRecordTest, AKeyFileGoneOrEmptiedWhileRunningGetsTheKeyInUseBack) {
  const std::filesystem::path key = PassRecord::keyFile();
  struct Case {
    const char* what;
    std::function<void()> change;
    std::string line;
  } cases[] = {
      {"removed", [&] { std::filesystem::remove(key); },
       "the password key file " + key.string() + " was gone: the key in use is back in place\n"},
      {"emptied", [&] { std::filesystem::resize_file(key, 0); },
       "the password key file " + key.string() + " is not a key (0 bytes): set aside as " +
           key.string() +
           ".notakey-1\n"
           "the password key file " +
           key.string() + " was gone: the key in use is back in place\n"},
  };
  scope.reset();
  Slot other{4};
  std::filesystem::create_directories(key.parent_path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& n : keyNames()) std::filesystem::remove(key.parent_path() / n);
    PassRecord::forgetKeyForTests();
    SlotBinding bind(slot);
    PassRecord::save("u", "first");
    {
      SlotBinding b(other);
      PassRecord::save("o", "the other slot's");
    }
    c.change();
    LogCapture log;
    PassRecord::save("u", "second");
    EXPECT_EQ(log.err(), c.line);
    expectAKeyFile();
    PassRecord::forgetKeyForTests();
    EXPECT_EQ(PassRecord::load("u"), "second");
    SlotBinding b(other);
    EXPECT_EQ(PassRecord::load("o"), "the other slot's");
  }
}

// What killed processes left beside the key, and what a process making a key now holds: the
// tidy at a start removes the first, keeps the second and every other name.
TEST_F(PassRecordTest, KeysHalfMadeByKilledProcessesAreRemovedAtTheNextStart) {
  const std::filesystem::path key = PassRecord::keyFile(), dir = key.parent_path();
  const std::string making = key.string() + KeyFile::kMakingSuffix;
  const std::string keyBytes(PassRecord::kKeySize, 'K');
  test::writeFile(key, keyBytes);
  test::writeFile(making + "Empty1", "");        // killed before the key was written
  test::writeFile(making + "Whole2", keyBytes);  // killed before the link
  ASSERT_EQ(::link(key.c_str(), (making + "Link3").c_str()), 0);  // killed after the link
  test::writeFile(making + "Under4", "");                         // being made by a live process
  int maker = ::open((making + "Under4").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(maker, 0);
  ASSERT_EQ(::flock(maker, LOCK_EX | LOCK_NB), 0);
  const std::filesystem::path outside = home.path() / "own-file";
  test::writeFile(outside, "the user's own");
  std::filesystem::create_symlink(outside, making + std::to_string(::getpid()));
  test::writeFile(key.string() + KeyFile::kSetAsideSuffix + "1", "old");

  PassRecord::tidyKeyFolder();
  ::close(maker);
  EXPECT_EQ(keyNames(),
            (std::vector<std::string>{"pass.key", "pass.key.new" + std::to_string(::getpid()),
                                      "pass.key.newUnder4", "pass.key.notakey-1"}));
  EXPECT_EQ(test::readFile(key), keyBytes);
  EXPECT_EQ(test::readFile(outside), "the user's own");
}

// A tidy of another start meets the key's temporary file between its making and its lock, and
// takes it: the key is made again beside and lands.
std::vector<std::filesystem::path>* g_keyTemps = nullptr;
void tidyBeforeTheKeysLock(const std::filesystem::path& temp) {
  if (!temp.filename().string().starts_with("pass.key.new")) return;
  g_keyTemps->push_back(temp);
  if (g_keyTemps->size() == 1) PassRecord::tidyKeyFolder();
}

TEST_F(PassRecordTest, ATidyMeetingAKeyBeingMadeBeforeItsLockDoesNotStopIt) {
  scope.reset();
  SlotBinding bind(slot);  // no slot lock: the record's write is done here, not handed over
  std::vector<std::filesystem::path> temps;
  g_keyTemps = &temps;
  setBeforeTempLockForTests(&tidyBeforeTheKeysLock);
  LogCapture log;
  PassRecord::save("u", "pw");
  setBeforeTempLockForTests(nullptr);
  g_keyTemps = nullptr;
  EXPECT_EQ(log.err(), "");
  ASSERT_EQ(temps.size(), 2u) << "the key's temporary file was not made again";
  EXPECT_TRUE(temps[0].filename().string().starts_with("pass.key.new"));
  EXPECT_EQ(keyNames(), std::vector<std::string>{"pass.key"});
  expectAKeyFile();
  PassRecord::forgetKeyForTests();
  EXPECT_EQ(PassRecord::load("u"), "pw");
}

TEST_F(PassRecordTest, SealOpensOnlyUnderItsKey) {
  PassRecord::Key k1{}, k2{};
  k1.fill(1);
  k2.fill(2);
  Bytes sealed = PassRecord::seal("Tài khoản", "pw", k1);
  std::optional<PassRecord::Sealed> opened = PassRecord::open(sealed, k1);
  ASSERT_TRUE(opened.has_value());
  EXPECT_EQ(opened->account, "Tài khoản");
  EXPECT_EQ(opened->password, "pw");
  EXPECT_FALSE(contains(sealed, "Tài khoản"));
  EXPECT_EQ(PassRecord::open(sealed, k2), std::nullopt);
  EXPECT_EQ(PassRecord::open(encodeUtf8("pw"), k1), std::nullopt);
}

TEST_F(PassRecordTest, SlotsMakingTheKeyAtOnceShareOne) {
  scope.reset();
  std::vector<std::unique_ptr<Slot>> slots;
  for (int i = 0; i < 6; ++i) slots.push_back(std::make_unique<Slot>(i));
  std::vector<std::thread> threads;
  for (int i = 0; i < 6; ++i)
    threads.emplace_back([&, i] {
      SlotScope s(*slots[static_cast<size_t>(i)]);
      PassRecord::save("u" + std::to_string(i), "pw" + std::to_string(i));
    });
  for (auto& t : threads) t.join();
  for (int i = 0; i < 6; ++i) {
    SlotScope s(*slots[static_cast<size_t>(i)]);
    EXPECT_EQ(PassRecord::load("u" + std::to_string(i)), "pw" + std::to_string(i));
  }
}

// Whatever stands at the key's name or at the name of an earlier version's temporary file (its
// pid), making or reading the key never writes, follows or reads it whole: the file a planted
// link points at keeps its bytes and mode. A regular file too large for a key is set aside.
TEST(PassKeyFile, NothingPlantedAtOrBesideTheKeyIsFollowed) {
  const std::string outsideBytes = "0123456789abcdef0123456789ABCDEF";  // the size of a key
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path& key, const std::filesystem::path& outside)>
        plant;
    std::string refusal;    // the line's reason; empty: the key is made and the save goes through
    bool setAside = false;  // the file at the key's name is kept beside it
  } cases[] = {
      {"a link at the temporary name",
       [](const auto& key, const auto& outside) {
         std::filesystem::create_symlink(outside,
                                         key.string() + ".new" + std::to_string(::getpid()));
       },
       ""},
      {"a link at the key's name",
       [](const auto& key, const auto& outside) { std::filesystem::create_symlink(outside, key); },
       "a link, not followed"},
      {"a FIFO at the key's name",
       [](const auto& key, const auto&) { ASSERT_EQ(::mkfifo(key.c_str(), 0600), 0); },
       "not a regular file"},
      {"a key file of 1 GB",
       [&](const auto& key, const auto&) { test::writeSparse(key, outsideBytes, 1u << 30); }, "",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempHome home;
    Slot slot(2);
    SlotBinding bind(slot);
    std::filesystem::path key = PassRecord::keyFile();
    std::filesystem::path outside = home.path() / "elsewhere" / "own-file";
    test::writeFile(outside, outsideBytes);
    ASSERT_EQ(::chmod(outside.c_str(), 0644), 0);
    std::filesystem::create_directories(key.parent_path());
    c.plant(key, outside);
    LogCapture log;
    uint64_t before = test::bytesRead();
    EXPECT_TRUE(test::endsWithoutAWriter(key, [&] {
      SlotBinding b(slot);
      PassRecord::save("u", "pw");
    })) << "the save waited for a writer";
    uint64_t read = test::bytesRead() - before;
    EXPECT_EQ(test::readFile(outside), outsideBytes);
    struct stat st {};
    ASSERT_EQ(::stat(outside.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_LT(read, 1u << 20);
    if (c.refusal.empty()) {
      ASSERT_EQ(::lstat(key.c_str(), &st), 0);
      EXPECT_TRUE(S_ISREG(st.st_mode));
      EXPECT_EQ(st.st_size, static_cast<off_t>(PassRecord::kKeySize));
      EXPECT_EQ(PassRecord::load("u"), "pw");
      const std::string aside = key.string() + KeyFile::kSetAsideSuffix + "1";
      EXPECT_EQ(log.err(), c.setAside ? "the password key file " + key.string() +
                                            " is not a key (1073741824 bytes): set aside as " +
                                            aside + "\n"
                                      : "");
      EXPECT_EQ(std::filesystem::exists(aside), c.setAside);
    } else {
      EXPECT_TRUE(log.errHas("refused " + key.string() + ": " + c.refusal)) << log.err();
      EXPECT_TRUE(log.errHas("PassRecord.save")) << log.err();
      EXPECT_FALSE(RMS::loadRMS(PassRecord::kRecord, RMS::Kind::value).has_value());
    }
  }
}

// The key maker child: started with the go file as its argument, it waits for the go file (30 s
// at the most), makes the user's key, prints "key: " and the key in hex, and ends (exit status 0
// once the key is printed).
constexpr const char* kKeyMaker = "key-maker";

std::string keyHex(const PassRecord::Key& key) {
  std::string out;
  for (uint8_t b : key) {
    out += "0123456789abcdef"[b >> 4];
    out += "0123456789abcdef"[b & 15];
  }
  return out;
}

[[maybe_unused]] const test::ChildRole g_keyMaker(kKeyMaker, [](const std::string& argument) {
  const std::filesystem::path go = argument;
  int status = 1;
  if (test::eventually([&] { return std::filesystem::exists(go); }, 30'000)) {
    // A file that another process holds a moment to set it aside is tried again later, as
    // the game's next interval does (a few hundred times at the most).
    for (int attempt = 1; status != 0; ++attempt) {
      try {
        std::cout << "key: " << keyHex(PassRecord::userKey(true)) << std::endl;
        status = 0;
      } catch (const PassRecord::KeyUnavailable& e) {
        if (e.trouble != PassRecord::KeyTrouble::heldElsewhere || attempt == 500) {
          std::cout << "failed: " << e.what() << std::endl;
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      } catch (const std::exception& e) {
        std::cout << "failed: " << e.what() << std::endl;
        break;
      }
    }
  }
  return status;
});

// A key maker child of this home, going once the go file exists, its output in the file.
test::ChildProcess startKeyMaker(const test::TempHome& home, const std::filesystem::path& go,
                                 const std::filesystem::path& out) {
  test::ChildSetup setup;
  setup.output(1, out);
  setup.open(2, "/dev/null", O_WRONLY);
  return test::startChildRole(kKeyMaker, home.path(), go.string(), &setup);
}

// Two processes make the key at once, each beside a link planted at the temporary name of an
// earlier version (its pid): both end with the one key, a regular file, and the linked files
// keep their bytes and mode.
TEST(PassKeyFile, TwoProcessesMakingItBesideLinksPlantedForTheirPidsShareOneKey) {
  test::TempHome home;
  std::filesystem::path key = PassRecord::keyFile(), go = home.path() / "go";
  std::filesystem::create_directories(key.parent_path());
  constexpr int kMakers = 2;
  test::ChildProcess makers[kMakers];
  for (int i = 0; i < kMakers; ++i) {
    makers[i] = startKeyMaker(home, go, home.path() / ("out" + std::to_string(i)));
    ASSERT_TRUE(makers[i].started());
    std::filesystem::path outside = home.path() / ("own-file" + std::to_string(i));
    test::writeFile(outside, "a file of the user's own");
    ::chmod(outside.c_str(), 0644);
    std::filesystem::create_symlink(outside,
                                    key.string() + ".new" + std::to_string(makers[i].pid()));
  }
  test::writeFile(go, "");
  for (test::ChildProcess& maker : makers) {
    maker.waitForEnd(60'000);
    maker.kill();
    EXPECT_EQ(maker.exitCode(), 0) << maker.status();
  }
  struct stat st {};
  ASSERT_EQ(::lstat(key.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  ASSERT_EQ(st.st_size, static_cast<off_t>(PassRecord::kKeySize));
  PassRecord::Key made{};
  std::string bytes = test::readFile(key);
  ASSERT_EQ(bytes.size(), made.size());
  std::memcpy(made.data(), bytes.data(), made.size());
  for (int i = 0; i < kMakers; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(
        test::readFile(home.path() / ("out" + std::to_string(i))).find("key: " + keyHex(made)),
        std::string::npos);
    std::filesystem::path outside = home.path() / ("own-file" + std::to_string(i));
    EXPECT_EQ(test::readFile(outside), "a file of the user's own");
    ASSERT_EQ(::stat(outside.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
  }
}

// Processes that find at once a key file that is no key: one of them sets it aside, and all end
// with the one new key.
TEST(PassKeyFile, ProcessesFindingAFileThatIsNoKeyAtOnceShareOneNewKey) {
  test::TempHome home;
  const std::filesystem::path key = PassRecord::keyFile(), go = home.path() / "go";
  test::writeFile(key, std::string(31, 'k'));
  constexpr int kMakers = 4;
  test::ChildProcess makers[kMakers];
  for (int i = 0; i < kMakers; ++i) {
    makers[i] = startKeyMaker(home, go, home.path() / ("out" + std::to_string(i)));
    ASSERT_TRUE(makers[i].started());
  }
  test::writeFile(go, "");
  for (test::ChildProcess& maker : makers) {
    maker.waitForEnd(60'000);
    maker.kill();
    EXPECT_EQ(maker.exitCode(), 0) << maker.status();
  }
  expectAKeyFile();
  std::string bytes = test::readFile(key);
  PassRecord::Key made{};
  ASSERT_EQ(bytes.size(), made.size());
  std::memcpy(made.data(), bytes.data(), made.size());
  for (int i = 0; i < kMakers; ++i)
    EXPECT_NE(
        test::readFile(home.path() / ("out" + std::to_string(i))).find("key: " + keyHex(made)),
        std::string::npos)
        << i;
  EXPECT_EQ(keyNames(), (std::vector<std::string>{"pass.key", "pass.key.notakey-1"}));
  EXPECT_EQ(test::readFile(key.string() + KeyFile::kSetAsideSuffix + "1"), std::string(31, 'k'));
}

// The key remaking child: it makes a new key again and again (the key forgotten and its file
// removed first) until it is killed.
constexpr const char* kKeyRemaker = "key-remaker";

[[maybe_unused]] const test::ChildRole g_keyRemaker(kKeyRemaker, [](const std::string&) {
  for (;;) {
    PassRecord::forgetKeyForTests();
    ::unlink(PassRecord::keyFile().c_str());
    try {
      PassRecord::userKey(true);
    } catch (const std::exception&) {
      return 1;
    }
  }
});

TEST(PassKeyFile, KeysMadeByAProcessKilledWhileMakingThemAreTidiedAtTheNextStart) {
  std::random_device seed;
  std::mt19937 rng(seed());
  int leftovers = 0;
  for (int run = 0; run < 8; ++run) {
    SCOPED_TRACE(run);
    test::TempHome home;
    const std::filesystem::path key = PassRecord::keyFile();
    std::filesystem::create_directories(key.parent_path());
    test::ChildSetup setup;
    setup.open(1, "/dev/null", O_WRONLY);
    test::ChildProcess maker = test::startChildRole(kKeyRemaker, home.path(), {}, &setup);
    ASSERT_TRUE(maker.started());
    bool making = test::eventually([&] { return std::filesystem::exists(key); }, 20000);
    std::this_thread::sleep_for(std::chrono::milliseconds(rng() % 40));
    maker.kill();
    ASSERT_TRUE(maker.ended());
    ASSERT_TRUE(making);
    ASSERT_TRUE(WIFSIGNALED(maker.status())) << maker.status();

    std::vector<std::string> names = keyNames();
    leftovers +=
        static_cast<int>(std::count_if(names.begin(), names.end(), [](const std::string& n) {
          return n.starts_with("pass.key.new");
        }));
    PassRecord::tidyKeyFolder();
    names = keyNames();
    EXPECT_TRUE(names.empty() || names == std::vector<std::string>{"pass.key"})
        << testing::PrintToString(names);
    if (!names.empty()) expectAKeyFile();
  }
  std::cout << "keys left half made: " << leftovers << " in 8 kills\n";
}

// A record of the earlier sealed form: the password alone, without its account.
Bytes earlierSealed(const std::string& password, const PassRecord::Key& key) {
  constexpr size_t kHeader = 4 + crypto_secretbox_NONCEBYTES;
  Bytes out(kHeader + crypto_secretbox_MACBYTES + password.size());
  auto* p = reinterpret_cast<unsigned char*>(out.data());
  p[0] = 0;
  p[1] = 'Q';
  p[2] = 'P';
  p[3] = '1';
  randombytes_buf(p + 4, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(p + kHeader, reinterpret_cast<const unsigned char*>(password.data()),
                        password.size(), p + 4, key.data());
  return out;
}

TEST_F(PassRecordTest, TheAccountAndItsPasswordReadAsAPair) {
  PassRecord::Key key = PassRecord::userKey(true);
  struct Case {
    const char* what;
    std::function<void()> store;  // the records "acc" and "pass"
    std::string password;         // read for the stored account
    bool printed;                 // a failure line (never with the password)
    bool resealed;                // rewritten in the current form with the stored account
  } cases[] = {
      {"written together",
       [] {
         RMS::saveRMSString("acc", std::string("hero1"));
         PassRecord::save("hero1", "pw1");
       },
       "pw1", false, false},
      {"account new, password old",
       [] {
         PassRecord::save("hero1", "pw1");
         RMS::saveRMSString("acc", std::string("hero2"));
       },
       "", true, false},
      {"password new, account old",
       [] {
         RMS::saveRMSString("acc", std::string("hero1"));
         PassRecord::save("hero2", "pw2");
       },
       "", true, false},
      {"sealed alone by an earlier version",
       [&] {
         RMS::saveRMSString("acc", std::string("hero3"));
         RMS::saveRMS(PassRecord::kRecord, earlierSealed("pw3", key));
       },
       "pw3", false, true},
      {"plain, of an earlier version",
       [] {
         RMS::saveRMSString("acc", std::string("hero4"));
         RMS::saveRMS(PassRecord::kRecord, encodeUtf8("pw4"));
       },
       "pw4", false, true},
      {"damaged",
       [&] {
         RMS::saveRMSString("acc", std::string("hero5"));
         PassRecord::save("hero5", "pw5");
         Bytes b = stored();
         b[b.size() / 2] ^= 0x40;
         RMS::saveRMS(PassRecord::kRecord, b);
       },
       "", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RMS::deleteRMS("acc");
    RMS::deleteRMS(PassRecord::kRecord);
    c.store();
    std::string account = RMS::loadRMSString("acc", RMS::Kind::value).value_or("");
    LogCapture log;
    EXPECT_EQ(PassRecord::load(account), c.password);
    EXPECT_EQ(log.errHas("PassRecord.load"), c.printed);
    for (const char* pw : {"pw1", "pw2", "pw3", "pw4", "pw5"}) EXPECT_FALSE(log.errHas(pw));
    if (!c.resealed) continue;
    std::optional<PassRecord::Sealed> now = PassRecord::open(stored(), key);
    ASSERT_TRUE(now.has_value());
    EXPECT_EQ(now->account, account);
    EXPECT_EQ(now->password, c.password);
    EXPECT_EQ(PassRecord::load(account), c.password);
    EXPECT_EQ(PassRecord::load("someone else"), "");
  }
}

// The kill test's child: it writes the account pair and a larger record under the slot lock, as
// the account handler does, until it is killed.
constexpr const char* kWriteLoop = "record-write-loop";
constexpr size_t kBlobSize = 20000;

// A record that tells whether it is whole: its index, then bytes that all depend on it.
Bytes blob(int i) {
  Bytes b(kBlobSize, static_cast<int8_t>(i % 251));
  for (size_t k = 0; k < 4; ++k) b[k] = static_cast<int8_t>(i >> (8 * (3 - k)));
  return b;
}
std::optional<int> blobIndex(const Bytes& b) {
  if (b.size() != kBlobSize) return std::nullopt;
  int i = 0;
  for (size_t k = 0; k < 4; ++k) i = (i << 8) | static_cast<uint8_t>(b[k]);
  for (size_t k = 4; k < b.size(); ++k)
    if (b[k] != static_cast<int8_t>(i % 251)) return std::nullopt;
  return i;
}

[[maybe_unused]] const test::ChildRole g_writeLoop(kWriteLoop, [](const std::string&) -> int {
  Slot slot(0);
  SlotScope scope(slot);
  for (int i = 0;; ++i) {
    std::string account = "hero" + std::to_string(i);
    RMS::saveRMSString("acc", account);
    PassRecord::save(account, "pw" + std::to_string(i));
    RMS::saveRMS("blob", blob(i));
  }
});

// This test program again, as the write loop child with the given home (standard output quiet).
test::ChildProcess startWriteLoop(const std::filesystem::path& home) {
  test::ChildSetup setup;
  setup.open(1, "/dev/null", O_WRONLY);
  return test::startChildRole(kWriteLoop, home, {}, &setup);
}

TEST(RecordWrites, AProcessKilledWhileWritingLeavesWholeRecordsAndItsNextStartTidiesUp) {
  std::random_device seed;
  std::mt19937 rng(seed());
  int torn = 0;
  size_t leftovers = 0;
  for (int run = 0; run < 16; ++run) {
    SCOPED_TRACE(run);
    test::TempHome home;
    std::filesystem::path folder = home.slotFolder(1);
    test::ChildProcess writer = startWriteLoop(home.path());
    ASSERT_TRUE(writer.started());
    bool writing =
        test::eventually([&] { return std::filesystem::exists(folder / "blob"); }, 20000);
    std::this_thread::sleep_for(std::chrono::milliseconds(rng() % 40));
    writer.kill();
    ASSERT_TRUE(writer.ended());
    ASSERT_TRUE(writing);
    ASSERT_TRUE(WIFSIGNALED(writer.status()));

    Slot slot(0);
    SlotBinding bind(slot);
    std::optional<Bytes> b = RMS::loadRMS("blob", RMS::Kind::data);
    ASSERT_TRUE(b.has_value());
    EXPECT_TRUE(blobIndex(*b).has_value());
    std::string account = RMS::loadRMSString("acc", RMS::Kind::value).value_or("");
    ASSERT_TRUE(account.starts_with("hero")) << account << [&] {
      std::string names;
      for (const auto& e : std::filesystem::directory_iterator(folder))
        names += e.path().filename().string() + " ";
      return names;
    }();
    LogCapture log;
    std::string password = PassRecord::load(account);
    if (password.empty())
      ++torn;  // the child died between the account and its password
    else
      EXPECT_EQ(password, "pw" + account.substr(4));

    leftovers += test::tempFiles(folder).size();
    RMS::tidyFolder();
    EXPECT_TRUE(test::tempFiles(folder).empty());
  }
  std::cout << "torn pairs: " << torn << ", temporary files left: " << leftovers
            << " in 16 kills\n";
}

}  // namespace
}  // namespace qel
