// Failure lines of the catch points: a failure repeated many times a second is counted, not
// printed, and the count comes once that second has ended.
#include <gtest/gtest.h>

#include <string>

#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Log.h"

namespace qel {
namespace {

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

void fail(const char* boundary, const std::string& message, int times) {
  for (int i = 0; i < times; ++i) guard(boundary, [&] { throw GameError(message); });
}

TEST(FailureLines, TheFirstTenOfASecondPrintInFullAndTheRestAsOneCount) {
  ManualClockScope clock;
  struct Case {
    const char* what;
    int times;
    int64_t waitMs;  // after the lines, before the next check
    int full;        // lines printed in full
    std::string countLine;
  } cases[] = {
      {"ten", 10, 1000, 10, ""},
      {"eleven", 11, 1000, 10, "caught at reader: 1 more failures \"qel::GameError: bad\""},
      {"a thousand", 1000, 1000, 10, "caught at reader: 990 more failures \"qel::GameError: bad\""},
      {"the second not yet over", 50, 999, 10, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    fail("reader", "bad", c.times);
    EXPECT_EQ(count(log.err(), "qel::GameError: bad\n\tcaught at reader"), c.full);
    EXPECT_EQ(count(log.err(), "more failures"), 0);  // nothing before the second ends
    clock->advance(c.waitMs);
    flushFailureLines();
    EXPECT_EQ(count(log.err(), "more failures"), c.countLine.empty() ? 0 : 1);
    if (!c.countLine.empty()) {
      EXPECT_TRUE(log.errHas(c.countLine)) << log.err();
    }
    clock->advance(1000);
  }
}

TEST(FailureLines, CatchPointsAndMessagesAreCountedApart) {
  ManualClockScope clock;
  LogCapture log;
  fail("reader", "bad", 15);
  fail("reader", "worse", 15);
  fail("Controller.onMessage", "bad", 15);
  EXPECT_EQ(count(log.err(), "\n\tcaught at "), 30);
  // A failure after the second has ended prints in full again, after the count of that second.
  clock->advance(1000);
  fail("reader", "bad", 1);
  std::string err = log.err();
  EXPECT_EQ(count(err, "caught at reader: 5 more failures \"qel::GameError: bad\""), 1);
  EXPECT_LT(err.find("5 more failures \"qel::GameError: bad\""),
            err.rfind("bad\n\tcaught at reader"));
  // At the process end the seconds not yet over give their counts too.
  fail("reader", "bad", 20);
  flushFailureLines(true);
  err = log.err();
  EXPECT_EQ(count(err, "caught at reader: 11 more failures \"qel::GameError: bad\""), 1);
  EXPECT_EQ(count(err, "caught at reader: 5 more failures \"qel::GameError: worse\""), 1);
  EXPECT_EQ(count(err, "caught at Controller.onMessage: 5 more failures"), 1);
}

}  // namespace
}  // namespace qel
