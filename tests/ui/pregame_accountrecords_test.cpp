// The records of the player's identity ("acc", "pass", "random") against a store that refuses
// writes (a plain file where the slot folder stands, which root cannot pass either): the slot
// keeps what it could not write and writes it once the store takes writes again, and the window
// says once that the account cannot be saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "handlers/Controller.h"
#include "net/Message.h"
#include "net/service/Service.h"
#include "peer/LoginRoad.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "platform/RecordWriter.h"
#include "ui/AccountRecords.h"
#include "ui/PassRecord.h"
#include "ui/PreGameSettings.h"
#include "ui/PreGameTestSupport.h"
#include "ui/SelectServerScr.h"
#include "ui/mResources.h"

namespace qel {
namespace {

namespace fs = std::filesystem;

class AccountRecordsTest : public test::PreGameTest {
 protected:
  void TearDown() override {
    test::refuseRecordWrites(false);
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
    std::vector<std::string> out;
    for (const std::string& d : GameCanvas::st().dialogLog)
      if (d.find(AccountRecords::kNotSavedVi) != std::string::npos ||
          d.find(AccountRecords::kNotSavedEn) != std::string::npos)
        out.push_back(d);
    return out;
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
      EXPECT_EQ(said[0], "OK:" + AccountRecords::notice(reason));
      EXPECT_EQ(
          said[0],
          "OK:" + std::string(english ? AccountRecords::kNotSavedEn : AccountRecords::kNotSavedVi) +
              folder.string() + " (" + reason + ")." +
              (english ? AccountRecords::kTryingEn : AccountRecords::kTryingVi));
      // Standard error: the failure once per record ("indServer" too), not once per try.
      EXPECT_EQ(count(log.err(), reason), 4u) << log.err();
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

// A password that cannot be sealed, the user's key not to be had (a folder at the key file's
// name), waits in the slot: the screen's "Chơi tiếp" logs in with it, and it is sealed and
// written at the first interval after the key can be made.
TEST_F(AccountRecordsTest, APasswordWaitsForTheKeyAndIsSealedOnceItCanBe) {
  const fs::path key = PassRecord::keyFile();
  fs::create_directories(key / "entry");
  LogCapture log;
  accountMessage("tmpusr5", "secret");
  RMS::flush();
  EXPECT_EQ(RMS::loadRMSString("acc", RMS::Kind::value), "tmpusr5");
  EXPECT_FALSE(RMS::loadRMS("pass", RMS::Kind::value).has_value());
  screen()->switchToMe();
  EXPECT_EQ(SelectServerScr::st().pass, "secret");
  clock->advance(RecordWriter::kRetryMs);
  frame();  // tried again: the same failure, not printed again
  EXPECT_EQ(count(log.err(), "AccountRecords.savePassword"), 1u) << log.err();

  fs::remove_all(key);
  clock->advance(RecordWriter::kRetryMs);
  frame();
  RMS::flush();
  EXPECT_EQ(fs::file_size(key), PassRecord::kKeySize);
  EXPECT_EQ(PassRecord::load("tmpusr5"), "secret");
  EXPECT_FALSE(AccountRecords::st().unsealed.has_value());
}

}  // namespace
}  // namespace qel
