// Reads of records that cannot be misled by what stands at a record's name: a link is not
// followed (a linked slot folder still works), a FIFO is refused without waiting for a writer, and
// a file larger than its kind of record holds is refused unread, and one that cannot be read is
// told apart from a missing one; each reads as a missing record and prints one line naming the
// file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "platform/RecordWriter.h"
#include "platform/Slot.h"
#include "support/TestSupport.h"
#include "support/Unprivileged.h"

namespace qel {
namespace {

namespace fs = std::filesystem;

using test::bytesRead;
using test::readFile;
using test::writeFile;
using test::writeSparse;

// How a record is read, and what it gives as text (none: missing). A first-byte read is a read
// of a value record whatever the kind given.
enum class Read { whole, text, firstByte };
std::optional<std::string> load(Read how, RMS::Kind kind, const std::string& name) {
  switch (how) {
    case Read::whole: {
      std::optional<Bytes> b = RMS::loadRMS(name, kind);
      if (!b) return std::nullopt;
      return std::string(b->begin(), b->end());
    }
    case Read::text: return RMS::loadRMSString(name, kind);
    case Read::firstByte: {
      int v = RMS::loadRMSByte(name);
      if (v == -1) return std::nullopt;
      return std::string(1, static_cast<char>(v));
    }
  }
  return std::nullopt;
}

class RecordReadsTest : public ::testing::Test {
 protected:
  Slot slot{2};  // slot 3
  SlotBinding bind{slot};
};

TEST_F(RecordReadsTest, ALinkAtARecordsNameIsNotFollowed) {
  struct Case {
    const char* name;
    Read how;
    RMS::Kind kind;
  } cases[] = {
      {"acc", Read::text, RMS::Kind::value},
      {"pass", Read::whole, RMS::Kind::value},
      {"typeClient", Read::firstByte, RMS::Kind::value},
      {"data", Read::whole, RMS::Kind::data},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempHome home;
    fs::path outside = home.path() / "elsewhere" / "secret.txt";
    writeFile(outside, "\x01 text of a file outside the records");
    fs::create_directories(home.slotFolder(3));
    fs::create_symlink(outside, home.slotFolder(3) / c.name);
    LogCapture log;
    EXPECT_EQ(load(c.how, c.kind, c.name), std::nullopt);
    EXPECT_TRUE(log.errHas("refused " + (home.slotFolder(3) / c.name).string() + ": a link"))
        << log.err();
    // A save replaces the link, not the file it points at.
    RMS::saveRMS(c.name, Bytes{2});
    RMS::flush();
    EXPECT_EQ(load(c.how, c.kind, c.name), std::string(1, '\x02'));
    EXPECT_EQ(readFile(outside), "\x01 text of a file outside the records");
    EXPECT_FALSE(fs::is_symlink(home.slotFolder(3) / c.name));
  }
}

TEST_F(RecordReadsTest, ASlotFolderThatIsALinkKeepsWorking) {
  test::TempHome home;
  fs::path real = home.path() / "elsewhere" / "slot3";
  writeFile(real / "acc", "hero");
  fs::create_directories(home.path() / "Qel");
  fs::create_directory_symlink(real, home.slotFolder(3));
  LogCapture log;
  EXPECT_EQ(RMS::loadRMSString("acc", RMS::Kind::value), "hero");
  RMS::saveRMS("typeClient", Bytes{1});
  RMS::flush();
  EXPECT_EQ(readFile(real / "typeClient"), "\x01");
  EXPECT_EQ(log.err(), "");
}

TEST_F(RecordReadsTest, AFifoAtARecordsNameReadsAsNoneWithoutWaiting) {
  struct Case {
    const char* name;
    Read how;
    RMS::Kind kind;
  } cases[] = {
      {"typeClient", Read::firstByte, RMS::Kind::value},
      {"acc", Read::text, RMS::Kind::value},
      {"data", Read::whole, RMS::Kind::data},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempHome home;
    fs::create_directories(home.slotFolder(3));
    fs::path fifo = home.slotFolder(3) / c.name;
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    LogCapture log;
    std::optional<std::string> got = std::string("not read");
    EXPECT_TRUE(test::endsWithoutAWriter(fifo, [&] {
      SlotBinding b(slot);
      got = load(c.how, c.kind, c.name);
    })) << "the read waited for a writer";
    EXPECT_EQ(got, std::nullopt);
    EXPECT_TRUE(log.errHas("refused " + fifo.string() + ": not a regular file")) << log.err();
  }
}

TEST_F(RecordReadsTest, ARecordLargerThanItsKindHoldsIsRefusedUnread) {
  constexpr uint64_t kMiB = 1024 * 1024;
  constexpr uint64_t kValue = RMS::kValueRecordMaxBytes, kData = RMS::kDataRecordMaxBytes;
  // Whether the file loads: by the bound of its kind, or refused whatever the bounds say (the
  // files that stopped the client: a 64 MB account read whole, a 64 GB client type).
  enum class Expect { byBound, refused };
  struct Case {
    const char* what;
    const char* name;
    Read how;
    RMS::Kind kind;
    uint64_t bound;  // of the record's kind
    uint64_t size;   // of the file; up to the bound it loads whole
    Expect expect = Expect::byBound;
  } cases[] = {
      {"an account of 64 MB", "acc", Read::text, RMS::Kind::value, kValue, 64 * kMiB,
       Expect::refused},
      {"a client type of 64 GB", "typeClient", Read::firstByte, RMS::Kind::value, kValue,
       64 * 1024 * kMiB, Expect::refused},
      {"an account at the bound", "acc", Read::text, RMS::Kind::value, kValue, kValue},
      {"an account past the bound", "acc", Read::text, RMS::Kind::value, kValue, kValue + 1},
      {"a password record past the bound", "pass", Read::whole, RMS::Kind::value, kValue,
       kValue + 1},
      {"a device id past the bound", "random", Read::text, RMS::Kind::value, kValue, kValue + 1},
      {"a switch at the bound", "isCuuSat", Read::firstByte, RMS::Kind::value, kValue, kValue},
      {"a switch past the bound", "isCuuSat", Read::firstByte, RMS::Kind::value, kValue,
       kValue + 1},
      {"a settings record past the value bound", "W9MaxSetting", Read::whole, RMS::Kind::data,
       kData, kValue + 1},
      {"the data blob at the bound", "data", Read::whole, RMS::Kind::data, kData, kData},
      {"the data blob past the bound", "data", Read::whole, RMS::Kind::data, kData, kData + 1},
      {"a cached icon past the bound", "123", Read::whole, RMS::Kind::data, kData, kData + 1},
      {"the server list past the bound", "XQlink", Read::whole, RMS::Kind::data, kData, kData + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempHome home;
    fs::path file = home.slotFolder(3) / c.name;
    const std::string front = "\x01hero";
    writeSparse(file, front, c.size);
    LogCapture log;
    uint64_t before = bytesRead();
    std::optional<std::string> got = load(c.how, c.kind, c.name);
    uint64_t read = bytesRead() - before;
    if (c.expect == Expect::byBound && c.size <= c.bound) {
      ASSERT_TRUE(got.has_value());
      if (c.how == Read::firstByte) {
        EXPECT_EQ(*got, "\x01");
      } else {
        EXPECT_EQ(got->size(), c.size);
        EXPECT_EQ(got->substr(0, front.size()), front);
      }
      EXPECT_EQ(log.err(), "");
      continue;
    }
    EXPECT_FALSE(got.has_value()) << "read as " << got->size() << " bytes";
    EXPECT_LT(read, kMiB);
    EXPECT_EQ(log.err(), "refused " + file.string() + ": " + std::to_string(c.size) +
                             " bytes, more than the " + std::to_string(c.bound) + " it may hold\n");
    // The refusal stands until the record is written.
    EXPECT_FALSE(load(c.how, c.kind, c.name).has_value());
    RMS::saveRMS(c.name, Bytes{3});
    EXPECT_EQ(load(c.how, c.kind, c.name), std::string(1, '\x03'));
  }
}

// A record that is there but cannot be opened or read reads as none, with one line naming it and
// the reason, and is told apart from a missing one until it is written: an input error, for root
// too (the start of this process's memory, which is not mapped), and a mode that binds a user
// other than root (the unprivileged child runs that part when this runs as root).
TEST_F(RecordReadsTest, ARecordThereButNotToBeReadIsNoneWithALineAndToldApart) {
  {
    LogCapture log;
    bool unreadable = false;
    EXPECT_EQ(readWholeFile("/proc/self/mem", 10, &unreadable), std::nullopt);
    EXPECT_TRUE(unreadable);
    EXPECT_EQ(log.err(), "cannot read /proc/self/mem: Input/output error\n");
  }
  if (test::modesIgnored()) {
    EXPECT_TRUE(test::passesAsUnprivilegedUser());
    return;
  }
  test::TempHome home;
  const fs::path file = home.slotFolder(3) / "random";
  writeFile(file, "123456780123");
  fs::permissions(file, fs::perms::none);
  LogCapture log;
  EXPECT_EQ(RMS::loadRMSString("random", RMS::Kind::value), std::nullopt);
  EXPECT_TRUE(RMS::unreadable("random"));
  EXPECT_EQ(RMS::loadRMSByte("random"), -1);  // once told, not read again
  EXPECT_EQ(log.err(), "cannot read " + file.string() + ": Permission denied\n");
  EXPECT_EQ(RMS::loadRMSString("acc", RMS::Kind::value), std::nullopt);
  EXPECT_FALSE(RMS::unreadable("acc"));  // missing
  // A write makes it a record like any other.
  RMS::saveRMSString("random", "8");
  EXPECT_FALSE(RMS::unreadable("random"));
  EXPECT_EQ(RMS::loadRMSString("random", RMS::Kind::value), "8");
  EXPECT_EQ(readFile(file), "8");
}

// What a read of the disk found stays its outcome, kept and, for a record that cannot be read,
// told apart, whatever is handed over for other records during the read; a write or deletion of
// the same record handed over meanwhile is what the reads after it see. (A mode that binds a
// user other than root: the unprivileged child runs it when this runs as root.)
TEST_F(RecordReadsTest, AReadsOutcomeIsKeptUnlessItsOwnRecordChangesDuringIt) {
  if (test::modesIgnored()) {
    EXPECT_TRUE(test::passesAsUnprivilegedUser());
    return;
  }
  struct AfterRead {
    ~AfterRead() { RecordWriter::setAfterDiskRead(nullptr); }
  } afterRead;
  const std::string stored = "123456780123";
  struct Case {
    const char* what;
    bool readable;
    const char* changed;              // the record written (or deleted) during the read of "random"
    bool deleted;                     // deleted, not written with "8"
    std::optional<std::string> next;  // what the next read gives, the disk changed meanwhile
  } cases[] = {
      {"unreadable, another record written", false, "acc", false, std::nullopt},
      {"unreadable, the record written", false, "random", false, "8"},
      {"unreadable, the record deleted", false, "random", true, std::nullopt},
      {"readable, another record written", true, "acc", false, stored},
      {"readable, the record written", true, "random", false, "8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempHome home;
    const fs::path file = home.slotFolder(3) / "random";
    writeFile(file, stored);
    if (!c.readable) fs::permissions(file, fs::perms::none);
    bool handedOver = false;
    RecordWriter::setAfterDiskRead([&](const fs::path& read) {
      if (read != file || std::exchange(handedOver, true)) return;
      if (c.deleted)
        RMS::deleteRMS(c.changed);
      else
        RMS::saveRMSString(c.changed, "8");
      RMS::flush();  // landed before the read's outcome is taken in
    });
    LogCapture log;
    EXPECT_EQ(RMS::loadRMSString("random", RMS::Kind::value),
              c.readable ? std::optional<std::string>(stored) : std::nullopt);
    RecordWriter::setAfterDiskRead(nullptr);
    EXPECT_TRUE(handedOver);
    const bool changedItself = std::string(c.changed) == "random";
    EXPECT_EQ(RMS::unreadable("random"), !c.readable && !changedItself);
    // Behind the client's back: a kept outcome does not see it.
    if (fs::exists(file)) {
      fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
      writeFile(file, "999");
    }
    EXPECT_EQ(RMS::loadRMSString("random", RMS::Kind::value), c.next);
    EXPECT_EQ(log.err(),
              c.readable ? "" : "cannot read " + file.string() + ": Permission denied\n");
  }
}

TEST(ReadWholeFile, ReadsARegularFileUpToItsBoundAndNothingElse) {
  test::TempHome home;
  fs::path dir = home.path() / "files";
  writeFile(dir / "ten", "0123456789");
  writeFile(dir / "empty", "");
  fs::create_symlink(dir / "ten", dir / "link");
  fs::create_directory(dir / "folder");
  struct Case {
    const char* name;
    size_t most;
    std::optional<std::string> content;
    const char* line;  // the refusal printed, none when empty
  } cases[] = {
      {"ten", 10, "0123456789", ""},
      {"ten", 9, std::nullopt, "10 bytes, more than the 9 it may hold"},
      {"empty", 0, "", ""},
      {"missing", 10, std::nullopt, ""},
      {"link", 10, std::nullopt, "a link, not followed"},
      {"folder", 10, std::nullopt, "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    std::optional<Bytes> got = readWholeFile(dir / c.name, c.most);
    EXPECT_EQ(
        got ? std::optional<std::string>(std::string(got->begin(), got->end())) : std::nullopt,
        c.content);
    if (*c.line)
      EXPECT_TRUE(log.errHas("refused " + (dir / c.name).string() + ": " + c.line)) << log.err();
    else
      EXPECT_EQ(log.err(), "");
  }
}

}  // namespace
}  // namespace qel
