// The records of the player's identity ("acc", "pass", "random") against a store that refuses
// writes (a plain file where the slot folder stands, which root cannot pass either): the slot
// keeps what it could not write and writes it once the store takes writes again (at the latest
// when the process ends), and the window says once, in the screen's language, that the account
// cannot be saved; likewise for a password that its key or its record keeps from the disk.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "handlers/Controller.h"
#include "host/GameCanvas.h"
#include "host/QEL.h"
#include "net/Message.h"
#include "net/Session_ME.h"
#include "net/service/Service.h"
#include "peer/LoginRoad.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/KeyFile.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "platform/RecordWriter.h"
#include "support/ChildProcess.h"
#include "support/TestSupport.h"
#include "ui/AccountRecords.h"
#include "ui/PassRecord.h"
#include "ui/PreGameSettings.h"
#include "ui/PreGameTestSupport.h"
#include "ui/SelectServerScr.h"
#include "ui/mResources.h"

namespace qel {
namespace {

namespace fs = std::filesystem;

// What the password record of the folder opens to on the disk, under the key file read anew.
std::optional<PassRecord::Sealed> passwordOnDisk(const fs::path& folder) {
  const fs::path file = folder / PassRecord::kRecord;
  if (!fs::is_regular_file(file)) return std::nullopt;
  EXPECT_TRUE(fs::is_regular_file(PassRecord::keyFile())) << "a record without its key";
  if (!fs::is_regular_file(PassRecord::keyFile())) return std::nullopt;
  PassRecord::forgetKeyForTests();
  std::string sealed = test::readFile(file);
  return PassRecord::open(Bytes(sealed.begin(), sealed.end()), PassRecord::userKey(false));
}

// Every name to set a damaged key file aside taken, beside a damaged key file: no key can be
// made; and those names given back.
void takeEverySetAsideName() {
  test::writeFile(PassRecord::keyFile(), std::string(31, 'k'));
  for (int n = 1; n <= 1000; ++n)
    test::writeFile(PassRecord::keyFile().string() + KeyFile::kSetAsideSuffix + std::to_string(n),
                    "");
}
void freeEverySetAsideName() {
  for (int n = 1; n <= 1000; ++n)
    fs::remove(PassRecord::keyFile().string() + KeyFile::kSetAsideSuffix + std::to_string(n));
}

class AccountRecordsTest : public test::PreGameTest {
 protected:
  void TearDown() override {
    test::refuseRecordWrites(false);
    RecordWriter::setBeforeWrite(nullptr);
    KeyFile::setLinkForTests(nullptr);
    KeyFile::setExclusiveRenameForTests(nullptr);
    PassRecord::forgetKeyForTests();
    PreGameTest::TearDown();
  }
  std::shared_ptr<SelectServerScr> screen() {
    return std::dynamic_pointer_cast<SelectServerScr>(canvas().selectsvScr);
  }
  // The account message (118), handled as the reader thread handles it.
  static void accountMessage(const std::string& user, const std::string& password) {
    peer::Buf b = peer::accountPayload(user, password);
    Controller().onMessage(std::make_shared<Message>(118, Bytes(b.begin(), b.end())));
  }
  // The server screen shown and quick play's login queued, as "Chơi mới" does once connected;
  // the device id it sends.
  std::string quickPlayLogin() {
    screen()->switchToMe();
    SelectServerScr::makeDeviceId();
    Service::gI().login(SelectServerScr::kQuickPlayUser, PreGameSettings::quickPlayPassword(),
                        SelectServerScr::kVersion);
    std::vector<peer::RoadRequest> queued = sent();
    EXPECT_FALSE(queued.empty());
    return queued.empty() ? "" : queued.back().texts.at(5);
  }
  // The dialogs shown that say the account was not saved, in either language.
  std::vector<std::string> notices() const {
    return dialogsWith(AccountRecords::kNotSavedVi, AccountRecords::kNotSavedEn);
  }
  // The dialogs shown that say the password was not saved, in either language.
  std::vector<std::string> passwordNotices() const {
    return dialogsWith(AccountRecords::kPasswordNotSavedVi, AccountRecords::kPasswordNotSavedEn);
  }
  static std::vector<std::string> dialogsWith(const char* vi, const char* en) {
    std::vector<std::string> out;
    for (const std::string& d : GameCanvas::st().dialogLog)
      if (d.find(vi) != std::string::npos || d.find(en) != std::string::npos) out.push_back(d);
    return out;
  }
  // The password the screen's "Chơi tiếp" logs in with (no server listens: the login is read
  // from the queue).
  std::string playOnPassword() {
    SendQueue::gI().clear();
    screen()->switchToMe();
    screen()->perform(SelectServerScr::kPlayOn, {});
    std::vector<peer::RoadRequest> queued = sent();
    Session_ME::gI().close();
    canvas().currentDialog.reset();
    RMS::flush();  // the tries of the kept writes that the login's writes made
    for (const peer::RoadRequest& r : queued)
      if (r.kind == "login") return r.texts.at(1);
    ADD_FAILURE() << "no login queued";
    return "";
  }

  static size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }

  ManualClockScope clock;
};

// The account handed over while the store refuses writes reaches the disk once it takes them
// again, at the slot's next write or at the next interval (the screen in English there), with
// the device id the login sent; with a store that takes writes, they are there at once and
// nothing is said.
TEST_F(AccountRecordsTest, TheIdentityReachesTheDiskOnceTheStoreTakesWritesAgain) {
  enum class Lands { atOnce, atTheNextWrite, atTheInterval };
  const fs::path folder = RMS::folder();
  for (const Lands lands : {Lands::atTheNextWrite, Lands::atTheInterval, Lands::atOnce}) {
    const bool refusing = lands != Lands::atOnce;
    SCOPED_TRACE(lands == Lands::atOnce           ? "accepting store"
                 : lands == Lands::atTheNextWrite ? "lands at the next write"
                                                  : "lands at the interval");
    const bool english = lands == Lands::atTheInterval;
    mResources::setLanguage(english ? 1 : 0);
    test::refuseRecordWrites(false);
    for (const char* name : {"acc", "pass", "random"}) RMS::deleteRMS(name);
    RMS::flush();
    SelectServerScr::st().deviceId.reset();  // a session that has made no id yet
    test::refuseRecordWrites(refusing);
    SendQueue::gI().clear();
    auto& c = canvas();
    c.dialogLog.clear();
    c.currentDialog.reset();
    LogCapture log;

    const std::string sentId = quickPlayLogin();
    ASSERT_EQ(sentId.size(), 12u);
    accountMessage("u", "p");
    RMS::trySaveRMS("indServer", Bytes{1});  // a record of another kind: as it always was
    RMS::flush();
    // Until then reads see what the slot keeps: the account and the id sent.
    EXPECT_EQ(RMS::loadRMSString("acc", RMS::Kind::value), "u");
    EXPECT_EQ(PassRecord::load("u"), "p");
    EXPECT_EQ(RMS::loadRMSString("random", RMS::Kind::value), sentId);
    screen()->switchToMe();
    EXPECT_EQ(SelectServerScr::st().uname, "u");
    EXPECT_EQ(SelectServerScr::st().pass, "p");
    EXPECT_EQ(SelectServerScr::rowText(0), mResources::t().playOnCaption + ": u");

    // The notice waits for the open dialog to close, then shows once, whatever the tries.
    GameCanvas::startWaitDlg("Xin chờ");
    frame();
    EXPECT_TRUE(notices().empty()) << c.dialogLog.back();
    c.currentDialog.reset();
    for (int i = 0; i < 4; ++i) {
      frame();
      c.currentDialog.reset();  // the player closes it
      clock->advance(RecordWriter::kRetryMs);
      frame();
      RMS::flush();
    }
    if (!refusing) {
      EXPECT_TRUE(notices().empty()) << log.err();
      EXPECT_EQ(log.err().find("cannot write"), std::string::npos) << log.err();
    } else {
      const std::vector<std::string> said = notices();
      ASSERT_EQ(said.size(), 1u) << log.err();
      const std::string reason = "not a folder: " + folder.string() + ": Not a directory";
      EXPECT_EQ(said[0], "OK:" + AccountRecords::notice(FileFailure{reason, ENOTDIR, {}}));
      EXPECT_EQ(
          said[0],
          "OK:" + std::string(english ? AccountRecords::kNotSavedEn : AccountRecords::kNotSavedVi) +
              folder.string() + (english ? " (not a folder)." : " (không phải là thư mục).") +
              (english ? AccountRecords::kTryingEn : AccountRecords::kTryingVi));
      // Standard error: the failure once per record tried ("indServer" too; the account waits
      // with its password untried), not once per try.
      EXPECT_EQ(count(log.err(), reason), 3u) << log.err();
      EXPECT_FALSE(fs::exists(folder / "acc"));

      test::refuseRecordWrites(false);
      EXPECT_FALSE(fs::exists(folder / "acc"));
      if (lands == Lands::atTheNextWrite) {
        RMS::saveRMS("lowGraphic", Bytes{0});
      } else {
        frame();  // not yet
        RMS::flush();
        EXPECT_FALSE(fs::exists(folder / "acc"));
        clock->advance(RecordWriter::kRetryMs);
        frame();
      }
      RMS::flush();
    }
    EXPECT_EQ(test::readFile(folder / "acc"), "u");
    std::string sealed = test::readFile(folder / "pass");
    std::optional<PassRecord::Sealed> opened =
        PassRecord::open(Bytes(sealed.begin(), sealed.end()), PassRecord::userKey(false));
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->account, "u");
    EXPECT_EQ(opened->password, "p");
    EXPECT_EQ(test::readFile(folder / "random"), sentId);
    EXPECT_EQ(RMS::keptWriteFailure("acc"), std::nullopt);
    EXPECT_EQ(fs::exists(folder / "indServer"), !refusing);
    // Landed: nothing more is said, and nothing is written again.
    const size_t shown = notices().size();
    clock->advance(RecordWriter::kRetryMs);
    frame();
    EXPECT_EQ(notices().size(), shown);
  }
  mResources::setLanguage(0);
}

// Every write of the slot folder refused with the errno value, as the disk refuses it.
std::function<void(const fs::path&)> refusedWith(int error) {
  return [error](const fs::path& file) {
    throw FileError("cannot write " + file.string() + ": " + std::strerror(error), error);
  };
}

// The account's notice names the slot folder once and the reason in the screen's language (an
// error without words of its own in the system's text); standard error has the whole failure.
TEST_F(AccountRecordsTest, TheAccountNoticeSaysTheReasonInTheScreensLanguage) {
  const fs::path folder = RMS::folder();
  const std::string plainFile = "not a folder: " + folder.string() + ": Not a directory";
  const struct {
    const char* what;
    int error;  // the write's errno value; 0: a plain file at the slot folder
    bool english;
    std::string reason;
    std::string printed;
  } cases[] = {
      {"full disk", ENOSPC, false, "ổ đĩa đã đầy", "No space left on device"},
      {"full disk (English)", ENOSPC, true, "the disk is full", "No space left on device"},
      {"a plain file at the slot folder", 0, false, "không phải là thư mục", plainFile},
      {"a plain file at the slot folder (English)", 0, true, "not a folder", plainFile},
      {"no permission", EACCES, false, "không có quyền ghi", "Permission denied"},
      {"no permission (English)", EACCES, true, "no permission to write", "Permission denied"},
      {"a read-only disk", EROFS, false, "ổ đĩa chỉ cho phép đọc", "Read-only file system"},
      {"a read-only disk (English)", EROFS, true, "the disk is read-only", "Read-only file system"},
      {"an input error", EIO, false, "Input/output error", "Input/output error"},
      {"an input error (English)", EIO, true, "Input/output error", "Input/output error"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    mResources::setLanguage(k.english ? 1 : 0);
    test::refuseRecordWrites(k.error == 0);
    if (k.error != 0) RecordWriter::setBeforeWrite(refusedWith(k.error));
    auto& c = canvas();
    c.dialogLog.clear();
    c.currentDialog.reset();
    LogCapture log;
    accountMessage("u", "p");
    RMS::flush();
    frame();
    RecordWriter::setBeforeWrite(nullptr);
    const std::vector<std::string> said = notices();
    ASSERT_EQ(said.size(), 1u) << log.err();
    EXPECT_EQ(
        said[0],
        "OK:" + std::string(k.english ? AccountRecords::kNotSavedEn : AccountRecords::kNotSavedVi) +
            folder.string() + " (" + k.reason + ")." +
            (k.english ? AccountRecords::kTryingEn : AccountRecords::kTryingVi));
    EXPECT_EQ(count(said[0], folder.string()), 1u);
    EXPECT_NE(log.err().find(k.printed), std::string::npos) << log.err();
    test::refuseRecordWrites(false);
    RMS::retryKeptWrites(true);
    RMS::flush();
    EXPECT_EQ(test::readFile(folder / "acc"), "u");
    frame();  // the spell of failed writes seen to end
  }
  mResources::setLanguage(0);
}

// The account's notice waits, as every notice raised on the way does, while the window shows a
// dialog, a menu or a loading, and shows in the first frame that finds it free.
TEST_F(AccountRecordsTest, TheAccountNoticeWaitsForTheWindowToBeFree) {
  const struct {
    const char* what;
    std::function<void(GameCanvasState&, bool)> show;
  } cases[] = {
      {"a dialog",
       [](GameCanvasState& c, bool on) {
         if (on)
           GameCanvas::startWaitDlg("Xin chờ");
         else
           c.currentDialog.reset();
       }},
      {"a menu", [](GameCanvasState& c, bool on) { c.menu->showMenu = on; }},
      {"a loading", [](GameCanvasState& c, bool on) { c.isLoading = on; }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    auto& c = canvas();
    c.dialogLog.clear();
    c.currentDialog.reset();
    test::refuseRecordWrites(true);
    k.show(c, true);
    accountMessage("u", "p");
    RMS::flush();
    frame(2);
    EXPECT_TRUE(notices().empty()) << c.dialogLog.back();
    k.show(c, false);
    frame();
    EXPECT_EQ(notices().size(), 1u);
    test::refuseRecordWrites(false);
    RMS::retryKeptWrites(true);
    RMS::flush();
    c.currentDialog.reset();
    frame();  // the spell of failed writes seen to end
  }
}

// A newer account takes the place of one that waits: the last one handed over lands. A deletion
// takes its place too.
TEST_F(AccountRecordsTest, ANewerAccountOrADeletionTakesThePlaceOfOneThatWaits) {
  test::refuseRecordWrites(true);
  accountMessage("tmpusr1", "first");
  RMS::flush();
  accountMessage("tmpusr2", "second");
  RMS::flush();
  EXPECT_EQ(RMS::loadRMSString("acc", RMS::Kind::value), "tmpusr2");
  test::refuseRecordWrites(false);
  RMS::retryKeptWrites(true);
  RMS::flush();
  EXPECT_EQ(test::readFile(RMS::folder() / "acc"), "tmpusr2");
  EXPECT_EQ(PassRecord::load("tmpusr2"), "second");
  EXPECT_EQ(SelectServerScr::st().uname, "tmpusr2");

  test::refuseRecordWrites(true);
  accountMessage("tmpusr3", "third");
  RMS::flush();
  RMS::deleteRMS("acc");
  RMS::flush();
  EXPECT_EQ(RMS::loadRMSString("acc", RMS::Kind::value), std::nullopt);
  EXPECT_EQ(RMS::keptWriteFailure("acc"), std::nullopt);
  test::refuseRecordWrites(false);
  RMS::retryKeptWrites(true);
  RMS::flush();
  EXPECT_FALSE(fs::exists(RMS::folder() / "acc"));
  EXPECT_EQ(PassRecord::load("tmpusr3"), "third");  // the password's write still landed
}

// The batches the record writers take, by their files' names.
class WriterBatches {
 public:
  WriterBatches() {
    RecordWriter::setOnBatch([this](const std::vector<fs::path>& files) {
      std::vector<std::string> names;
      for (const fs::path& f : files) names.push_back(f.filename().string());
      std::lock_guard<std::mutex> g(m_);
      batches_.push_back(std::move(names));
    });
  }
  ~WriterBatches() { RecordWriter::setOnBatch(nullptr); }
  WriterBatches(const WriterBatches&) = delete;
  WriterBatches& operator=(const WriterBatches&) = delete;
  void clear() {
    std::lock_guard<std::mutex> g(m_);
    batches_.clear();
  }
  // Success when every batch that holds "acc" or "pass" holds both, "pass" first.
  ::testing::AssertionResult accountHandedWithItsPassword() {
    std::lock_guard<std::mutex> g(m_);
    for (const std::vector<std::string>& b : batches_) {
      const auto at = [&b](const char* name) { return std::find(b.begin(), b.end(), name); };
      const bool account = at(AccountRecords::kRecord) != b.end();
      const bool password = at(PassRecord::kRecord) != b.end();
      if ((account || password) &&
          !(account && password && at(PassRecord::kRecord) < at(AccountRecords::kRecord)))
        return ::testing::AssertionFailure() << "a batch of " << testing::PrintToString(b) << " in "
                                             << testing::PrintToString(batches_);
    }
    return ::testing::AssertionSuccess() << testing::PrintToString(batches_);
  }

 private:
  std::mutex m_;
  std::vector<std::vector<std::string>> batches_;
};

// Holds the record writers before they write the file named until opened (10 s at the most).
class WriterHeldAt {
 public:
  explicit WriterHeldAt(std::string name) : name_(std::move(name)) {
    RecordWriter::setBeforeWrite([this](const fs::path& file) {
      if (file.filename() != name_) return;
      std::unique_lock<std::mutex> lk(m_);
      held_ = true;
      cv_.notify_all();
      cv_.wait_for(lk, std::chrono::seconds(10), [&] { return open_; });
    });
  }
  ~WriterHeldAt() {
    open();
    RecordWriter::setBeforeWrite(nullptr);
  }
  WriterHeldAt(const WriterHeldAt&) = delete;
  WriterHeldAt& operator=(const WriterHeldAt&) = delete;
  bool awaitHeld() {
    std::unique_lock<std::mutex> lk(m_);
    return cv_.wait_for(lk, std::chrono::seconds(10), [&] { return held_; });
  }
  void open() {
    std::lock_guard<std::mutex> g(m_);
    open_ = true;
    cv_.notify_all();
  }

 private:
  std::string name_;
  std::mutex m_;
  std::condition_variable cv_;
  bool held_ = false, open_ = false;
};

// The key placed at its name once the record writers have done what was handed to them: what
// waits for the writer while the key is made is taken on its own.
std::atomic<int> g_keysPlaced{0};
int linkOnceTheWritersAreDone(const char* from, const char* to) {
  RecordWriter::flushAll();
  ++g_keysPlaced;
  return ::link(from, to);
}

// A stream of accounts hands each account to the writer with its sealed password, the password
// first, so that the pair is written back to back: while the key is made for each, while older
// pairs wait in the queue, while the password waits for its key, and while its record refuses
// writes (the account then waits with it, and both are tried again together). The last pair
// ends on the disk.
TEST_F(AccountRecordsTest, TheAccountIsHandedToTheWriterWithItsSealedPassword) {
  const fs::path key = PassRecord::keyFile();
  const fs::path folder = RMS::folder();
  std::optional<WriterHeldAt> held;
  struct Case {
    const char* what;
    std::function<void()> cause, beforeEach, mend;
    bool keptFromDisk;  // neither record lands before the mend
  } cases[] = {
      {"the key placed again at each account",
       [] { KeyFile::setLinkForTests(&linkOnceTheWritersAreDone); }, [&] { fs::remove(key); },
       [] {
         KeyFile::setLinkForTests(nullptr);
         EXPECT_EQ(g_keysPlaced, 3) << "the key was placed at each account";
       },
       false},
      {"newer accounts taking the place of one that waits in the queue",
       [&] {
         held.emplace("indServer");
         RMS::trySaveRMS("indServer", Bytes{1});
         ASSERT_TRUE(held->awaitHeld());
       },
       [] {}, [&] { held.reset(); }, false},
      {"the password waiting for its key",
       [&] {
         PassRecord::forgetKeyForTests();
         fs::remove(key);
         fs::create_directories(key / "entry");
       },
       [] {}, [&] { fs::remove_all(key); }, true},
      {"the password's record refusing writes",
       [&] { fs::create_directories(folder / PassRecord::kRecord / "inside"); }, [] {},
       [&] { fs::remove_all(folder / PassRecord::kRecord); }, true},
  };
  WriterBatches batches;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    for (const char* name : {"acc", "pass"}) RMS::deleteRMS(name);
    RMS::flush();
    batches.clear();
    g_keysPlaced = 0;
    k.cause();
    for (int i = 1; i <= 3; ++i) {
      k.beforeEach();
      accountMessage("tmpusr" + std::to_string(i), "pw" + std::to_string(i));
    }
    frame();
    if (k.keptFromDisk) {
      for (int i = 0; i < 2; ++i) {  // at the first try, and tried again at the interval
        RMS::flush();
        EXPECT_FALSE(fs::exists(folder / "acc")) << "the account ran ahead of its password";
        clock->advance(RecordWriter::kRetryMs);
        frame();
      }
      EXPECT_EQ(SelectServerScr::st().uname, "tmpusr3");
      EXPECT_EQ(AccountRecords::password("tmpusr3"), "pw3");
      // The last try done before the cause goes: its failure sets the next try's time from the
      // clock as it stands, before the clock moves on.
      RMS::flush();
    }
    k.mend();
    clock->advance(RecordWriter::kRetryMs);
    frame();
    RMS::flush();
    EXPECT_TRUE(batches.accountHandedWithItsPassword());
    EXPECT_EQ(test::readFile(folder / "acc"), "tmpusr3");
    std::optional<PassRecord::Sealed> landed = passwordOnDisk(folder);
    ASSERT_TRUE(landed.has_value());
    EXPECT_EQ(landed->account, "tmpusr3");
    EXPECT_EQ(landed->password, "pw3");
    EXPECT_FALSE(AccountRecords::st().unsealed.has_value());
    EXPECT_EQ(RMS::keptWriteFailure("acc"), std::nullopt);
    canvas().currentDialog.reset();
  }
}

// A password that cannot be sealed, the user's key not to be had (a folder at the key file's
// name), waits in the slot with its account: the screen's "Chơi tiếp" logs in with them, and
// they are written at the first interval after the key can be made.
TEST_F(AccountRecordsTest, APasswordWaitsForTheKeyAndIsSealedOnceItCanBe) {
  const fs::path key = PassRecord::keyFile();
  fs::create_directories(key / "entry");
  LogCapture log;
  accountMessage("tmpusr5", "secret");
  RMS::flush();
  EXPECT_FALSE(RMS::loadRMS("acc", RMS::Kind::value).has_value());
  EXPECT_FALSE(RMS::loadRMS("pass", RMS::Kind::value).has_value());
  screen()->switchToMe();
  EXPECT_EQ(SelectServerScr::st().uname, "tmpusr5");
  EXPECT_EQ(SelectServerScr::st().pass, "secret");
  clock->advance(RecordWriter::kRetryMs);
  frame();  // tried again: the same failure, not printed again
  EXPECT_EQ(count(log.err(), "AccountRecords.save"), 1u) << log.err();

  fs::remove_all(key);
  clock->advance(RecordWriter::kRetryMs);
  frame();
  RMS::flush();
  EXPECT_EQ(fs::file_size(key), PassRecord::kKeySize);
  EXPECT_EQ(RMS::loadRMSString("acc", RMS::Kind::value), "tmpusr5");
  EXPECT_EQ(PassRecord::load("tmpusr5"), "secret");
  EXPECT_FALSE(AccountRecords::st().unsealed.has_value());
}

// The calls a file system without hard links gives: no link, and with it no rename that
// replaces nothing.
int refuseLink(const char*, const char*) {
  errno = EPERM;
  return -1;
}
int noExclusiveRename(const char*, const char*) {
  errno = EINVAL;
  return -1;
}

// A password whose key cannot be made (for another reason than a refused key file) or whose
// record cannot be written waits in the slot, its account with it: the window says so once, in
// the password's notice, naming the key file or the password's record and the reason in the
// screen's language (no account's notice: "acc" has not failed); "Chơi tiếp" logs in with it
// meanwhile, and once the cause is gone the next interval puts both on the disk, where a fresh
// read of the key opens the password.
TEST_F(AccountRecordsTest, APasswordKeptFromTheDiskIsToldOnceAndLandsOnceItCan) {
  const fs::path key = PassRecord::keyFile();
  const fs::path folder = RMS::folder();
  struct Case {
    const char* what;
    std::function<void()> cause, mend;
    fs::path file;  // the file the notice names
    bool english;
    std::string reason;
  } cases[] = {
      {"every name to set a damaged key aside taken", &takeEverySetAsideName,
       &freeEverySetAsideName, key, false, "không còn tên trống để cất tệp khóa hỏng sang bên"},
      {"hard links refused and no exclusive rename",
       [] {
         KeyFile::setLinkForTests(&refuseLink);
         KeyFile::setExclusiveRenameForTests(&noExclusiveRename);
       },
       [] {
         KeyFile::setLinkForTests(nullptr);
         KeyFile::setExclusiveRenameForTests(nullptr);
       },
       key, false, "thao tác không được phép"},
      {"a folder at the password record (English)",
       [&] { fs::create_directories(folder / PassRecord::kRecord / "inside"); },
       [&] { fs::remove_all(folder / PassRecord::kRecord); }, folder / PassRecord::kRecord, true,
       "a folder stands in the file's place"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    mResources::setLanguage(k.english ? 1 : 0);
    fs::create_directories(key.parent_path());
    for (const auto& e : fs::directory_iterator(key.parent_path()))
      if (e.path().filename().string().starts_with(PassRecord::kKeyFile)) fs::remove_all(e.path());
    PassRecord::forgetKeyForTests();
    for (const char* name : {"acc", "pass"}) RMS::deleteRMS(name);
    RMS::flush();
    auto& c = canvas();
    c.dialogLog.clear();
    c.currentDialog.reset();
    LogCapture log;
    k.cause();
    accountMessage("u", "p");
    RMS::flush();
    for (int i = 0; i < 3; ++i) {
      frame();
      c.currentDialog.reset();  // the player closes it
      clock->advance(RecordWriter::kRetryMs);
      frame();
      RMS::flush();
    }
    const std::vector<std::string> said = passwordNotices();
    ASSERT_EQ(said.size(), 1u) << testing::PrintToString(c.dialogLog) << log.err();
    EXPECT_EQ(said[0], "OK:" +
                           std::string(k.english ? AccountRecords::kPasswordNotSavedEn
                                                 : AccountRecords::kPasswordNotSavedVi) +
                           k.file.string() + " (" + k.reason + ")." +
                           (k.english ? AccountRecords::kTryingEn : AccountRecords::kTryingVi));
    EXPECT_TRUE(notices().empty()) << testing::PrintToString(c.dialogLog);
    EXPECT_FALSE(fs::exists(folder / "acc")) << "the account ran ahead of its password";
    EXPECT_EQ(passwordOnDisk(folder), std::nullopt);
    EXPECT_EQ(playOnPassword(), "p");

    k.mend();
    clock->advance(RecordWriter::kRetryMs);
    frame();
    RMS::flush();
    std::optional<PassRecord::Sealed> landed = passwordOnDisk(folder);
    ASSERT_TRUE(landed.has_value()) << log.err();
    EXPECT_EQ(landed->account, "u");
    EXPECT_EQ(landed->password, "p");
    EXPECT_EQ(test::readFile(folder / "acc"), "u");
    EXPECT_EQ(PassRecord::load("u"), "p");
    EXPECT_FALSE(AccountRecords::st().unsealed.has_value());
    EXPECT_EQ(passwordNotices().size(), 1u);
    EXPECT_TRUE(notices().empty());
  }
  mResources::setLanguage(0);
}

// The key locker child: started with a folder as its argument, it holds an exclusive lock on
// its home's key file, says so by the file "locked" in the folder, and lets it go when the file
// "release" appears there (30 s at the most).
constexpr const char* kKeyLocker = "key-locker";

[[maybe_unused]] const test::ChildRole g_keyLocker(kKeyLocker, [](const std::string& argument) {
  const fs::path folder = argument;
  const int fd = ::open(PassRecord::keyFile().c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::flock(fd, LOCK_EX) != 0) return 1;
  test::writeFile(folder / "locked", "");
  test::eventually([&] { return fs::exists(folder / "release"); }, 30'000);
  return 0;
});

// A damaged key file that another process holds locked keeps the account message from sealing
// the password, never from returning: the message is handled while the lock is held, the
// password waits with its account (told once the lock lasts past the next try) and both are
// written at the first interval after the lock is let go.
TEST_F(AccountRecordsTest, AKeyFileLockedElsewhereNeverStopsTheWindow) {
  const fs::path key = PassRecord::keyFile();
  const fs::path signals = home.path() / "signals";
  fs::create_directories(signals);
  test::writeFile(key, "");
  test::ChildSetup setup;
  setup.open(1, "/dev/null", O_WRONLY);
  test::ChildProcess locker =
      test::startChildRole(kKeyLocker, home.path(), signals.string(), &setup);
  ASSERT_TRUE(locker.started());
  ASSERT_TRUE(test::eventually([&] { return fs::exists(signals / "locked"); }, 20'000));
  LogCapture log;

  accountMessage("u", "p");
  EXPECT_FALSE(locker.ended()) << "the message waited for the lock";
  RMS::flush();
  EXPECT_FALSE(fs::exists(RMS::folder() / "acc")) << "the account ran ahead of its password";
  EXPECT_TRUE(AccountRecords::st().unsealed.has_value());
  EXPECT_EQ(SelectServerScr::st().pass, "p");
  frame();
  EXPECT_TRUE(passwordNotices().empty()) << "a lock held a moment";
  clock->advance(RecordWriter::kRetryMs);
  frame();
  EXPECT_FALSE(locker.ended());
  EXPECT_EQ(passwordNotices(),
            std::vector<std::string>{"OK:" + std::string(AccountRecords::kPasswordNotSavedVi) +
                                     key.string() + " (một tiến trình khác đang giữ tệp)." +
                                     AccountRecords::kTryingVi});

  test::writeFile(signals / "release", "");
  EXPECT_TRUE(locker.waitForEnd(30'000));
  EXPECT_EQ(locker.exitCode(), 0);
  clock->advance(RecordWriter::kRetryMs);
  frame();
  RMS::flush();
  EXPECT_FALSE(AccountRecords::st().unsealed.has_value());
  std::optional<PassRecord::Sealed> landed = passwordOnDisk(RMS::folder());
  ASSERT_TRUE(landed.has_value()) << log.err();
  EXPECT_EQ(landed->password, "p");
  EXPECT_EQ(test::readFile(RMS::folder() / "acc"), "u");
  EXPECT_EQ(test::readFile(key.string() + KeyFile::kSetAsideSuffix + "1"), "");
}

// A case of the process's end: a home and a clock of its own, no key known, and the statuses the
// process ends with; the slots, their kept writes and the key forgotten after.
struct EndCase {
  EndCase() {
    PassRecord::forgetKeyForTests();
    QEL::setExitForTests([this](int status) { exits.push_back(status); });
  }
  ~EndCase() {
    QEL::setExitForTests(nullptr);
    RecordWriter::dropKeptForTests();
    QEL::resetForTests();
    PassRecord::forgetKeyForTests();
  }
  EndCase(const EndCase&) = delete;
  EndCase& operator=(const EndCase&) = delete;
  test::TempHome home;
  ManualClockScope clock;
  std::vector<int> exits;
};

// The process ends after the cause of the failed writes is gone, before any frame tries them
// again: what the slots kept, the first slot and the last (the account and its password in a
// refusing slot folder, or waiting for the password's key), is on the disk.
TEST(AccountRecordsAtTheEnd, WhatASlotKeptIsWrittenWhenTheProcessEnds) {
  const struct {
    const char* what;
    void (*cause)();
    void (*mend)();
  } cases[] = {
      {"the slot folder refusing writes", [] { test::refuseRecordWrites(true); },
       [] { test::refuseRecordWrites(false); }},
      {"no key to be made", &takeEverySetAsideName, &freeEverySetAsideName},
  };
  const int slots[] = {1, QEL::kSlots};
  const auto user = [](int k) { return "u" + std::to_string(k); };
  const auto password = [](int k) { return "p" + std::to_string(k); };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    EndCase end;
    for (int n : slots) {
      SlotScope scope(QEL::slot(n));
      fs::create_directories(PassRecord::keyFile().parent_path());
      k.cause();
      AccountRecords::save(user(n), password(n));
      RMS::flush();
      EXPECT_EQ(passwordOnDisk(RMS::folder()), std::nullopt);
    }
    for (int n : slots) {
      SlotScope scope(QEL::slot(n));
      k.mend();
    }
    QEL::exit(0);
    EXPECT_EQ(end.exits, std::vector<int>{0});
    for (int n : slots) {
      SCOPED_TRACE("slot " + std::to_string(n));
      const fs::path folder = RMS::folder(n);
      EXPECT_EQ(test::readFile(folder / "acc"), user(n));
      std::optional<PassRecord::Sealed> landed = passwordOnDisk(folder);
      EXPECT_TRUE(landed.has_value());
      if (landed) {
        EXPECT_EQ(landed->account, user(n));
        EXPECT_EQ(landed->password, password(n));
      }
    }
  }
}

// The key file removed while the client runs (a cleaner, a sync tool), and no save after: the end
// puts back the key the process holds, read at the start or made by a save, so that the next
// start, reading the key anew, opens the slot's password. A process that holds no key makes none.
TEST(AccountRecordsAtTheEnd, AKeyFileRemovedWhileRunningIsPutBackAtTheEnd) {
  enum class Held { none, readAtTheStart, madeByASave };
  const struct {
    const char* what;
    Held held;
  } cases[] = {
      {"no key held", Held::none},
      {"the key read at the start", Held::readAtTheStart},
      {"the key made by a save", Held::madeByASave},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    EndCase end;
    const fs::path folder = RMS::folder(2);
    if (k.held != Held::none) {
      SlotScope scope(QEL::slot(2));
      AccountRecords::save("u", "p");
      RMS::flush();
    }
    const std::string key =
        fs::exists(PassRecord::keyFile()) ? test::readFile(PassRecord::keyFile()) : "";
    if (k.held == Held::readAtTheStart) {
      PassRecord::forgetKeyForTests();  // a new process
      PassRecord::preloadKey();
    }
    fs::remove(PassRecord::keyFile());
    LogCapture log;
    QEL::exit(0);
    EXPECT_EQ(end.exits, std::vector<int>{0});
    if (k.held == Held::none) {
      EXPECT_FALSE(fs::exists(PassRecord::keyFile()));
    } else {
      EXPECT_EQ(key.size(), PassRecord::kKeySize);
      EXPECT_EQ(test::readFile(PassRecord::keyFile()), key) << log.err();
      EXPECT_TRUE(log.errHas("was gone: the key in use is back in place"));
      std::optional<PassRecord::Sealed> opened =
          fs::exists(PassRecord::keyFile()) ? passwordOnDisk(folder) : std::nullopt;
      EXPECT_TRUE(opened.has_value());
      if (opened) {
        EXPECT_EQ(opened->account, "u");
        EXPECT_EQ(opened->password, "p");
      }
    }
  }
}

// The key cannot be put back at the end: a folder stands at the key file's name. The end says so
// on standard error and goes on: the slot's kept writes are on the disk, and the process ends
// with its status.
TEST(AccountRecordsAtTheEnd, AKeyThatCannotBePutBackLeavesTheRestOfTheEnd) {
  EndCase end;
  const fs::path folder = RMS::folder(2);
  {
    SlotScope scope(QEL::slot(2));
    AccountRecords::save("u", "p");
    RMS::flush();
    test::refuseRecordWrites(true);
    AccountRecords::save("v", "q");
    RMS::flush();
    test::refuseRecordWrites(false);
  }
  const std::string key = test::readFile(PassRecord::keyFile());
  ASSERT_EQ(key.size(), PassRecord::kKeySize);
  fs::remove(PassRecord::keyFile());
  fs::create_directory(PassRecord::keyFile());
  LogCapture log;
  QEL::exit(0);
  EXPECT_EQ(end.exits, std::vector<int>{0});
  EXPECT_TRUE(log.errHas("PassRecord.putKeyInPlace")) << log.err();
  EXPECT_EQ(test::readFile(folder / "acc"), "v");
  fs::remove(PassRecord::keyFile());
  test::writeFile(PassRecord::keyFile(), key);
  std::optional<PassRecord::Sealed> landed = passwordOnDisk(folder);
  ASSERT_TRUE(landed.has_value()) << log.err();
  EXPECT_EQ(landed->account, "v");
  EXPECT_EQ(landed->password, "q");
}

}  // namespace
}  // namespace qel
