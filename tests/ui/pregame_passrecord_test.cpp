// The protected password record "pass": round trip, the legacy plain record, the key file's
// place and mode, and what happens when the record or the key does not fit.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/RMS.h"
#include "platform/Slot.h"
#include "support/TestSupport.h"
#include "ui/PassRecord.h"

namespace qel {
namespace {

class PassRecordTest : public ::testing::Test {
 protected:
  Bytes stored() { return RMS::loadRMS(PassRecord::kRecord).value_or(Bytes{}); }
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
    PassRecord::save(password);
    Bytes record = stored();
    EXPECT_TRUE(PassRecord::isSealed(record));
    if (!password.empty()) {
      EXPECT_FALSE(contains(record, password));
    }
    EXPECT_EQ(PassRecord::load(), password);
    EXPECT_EQ(log.out() + log.err(), "");
  }
  // Two saves of the same password differ (a fresh nonce each time).
  PassRecord::save("same1");
  Bytes a = stored();
  PassRecord::save("same1");
  EXPECT_NE(a, stored());
}

TEST_F(PassRecordTest, KeyFileSitsBesideTheSlotFoldersOwnerOnly) {
  PassRecord::save("pw1");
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
    PassRecord::save("pw5");
  }
  SlotScope s(slot);
  RMS::deleteAllResInQel();
  EXPECT_EQ(PassRecord::load(), "pw1");
  SlotBinding b(other);
  EXPECT_EQ(PassRecord::load(), "pw5");
}

TEST_F(PassRecordTest, PlainRecordOfAnEarlierVersionIsReadAndRewrittenProtected) {
  RMS::saveRMS(PassRecord::kRecord, encodeUtf8("oldpass7"));
  EXPECT_EQ(PassRecord::load(), "oldpass7");
  EXPECT_TRUE(PassRecord::isSealed(stored()));
  EXPECT_FALSE(contains(stored(), "oldpass7"));
  EXPECT_EQ(PassRecord::load(), "oldpass7");
}

TEST_F(PassRecordTest, MissingDamagedOrForeignRecordsReadAsEmpty) {
  EXPECT_EQ(PassRecord::load(), "");  // missing, and no key made for it
  EXPECT_FALSE(std::filesystem::exists(PassRecord::keyFile()));

  PassRecord::save("abc123");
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
    EXPECT_EQ(PassRecord::load(), "");
    EXPECT_TRUE(log.errHas("PassRecord.load"));
    EXPECT_FALSE(log.errHas("abc123"));
  }

  // A key file that was replaced (another user's home copied over) opens nothing.
  RMS::saveRMS(PassRecord::kRecord, good);
  std::filesystem::remove(PassRecord::keyFile());
  LogCapture log;
  EXPECT_EQ(PassRecord::load(), "");
  PassRecord::save("new456");
  EXPECT_EQ(PassRecord::load(), "new456");
}

TEST_F(PassRecordTest, AKeyFileThatIsNotAKeyRefusesToSave) {
  std::filesystem::create_directories(PassRecord::keyFile().parent_path());
  std::ofstream(PassRecord::keyFile()) << "short";
  LogCapture log;
  PassRecord::save("pw");
  EXPECT_TRUE(log.errHas("not a key"));
  EXPECT_FALSE(RMS::loadRMS(PassRecord::kRecord).has_value());
}

TEST_F(PassRecordTest, SealOpensOnlyUnderItsKey) {
  PassRecord::Key k1{}, k2{};
  k1.fill(1);
  k2.fill(2);
  Bytes sealed = PassRecord::seal("pw", k1);
  EXPECT_EQ(PassRecord::open(sealed, k1), "pw");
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
      PassRecord::save("pw" + std::to_string(i));
    });
  for (auto& t : threads) t.join();
  for (int i = 0; i < 6; ++i) {
    SlotScope s(*slots[static_cast<size_t>(i)]);
    EXPECT_EQ(PassRecord::load(), "pw" + std::to_string(i));
  }
}

}  // namespace
}  // namespace qel
