// The not-login family (-29): the SMS request, the game-data reset and values without a case.
#include <gtest/gtest.h>

#include "handlers/GameDataTestSupport.h"
#include "platform/Log.h"
#include "ui/MsgDlg.h"

namespace qel {
namespace {

using peer::Buf;

// Feeds -29 payloads to the handler and checks it from outside: the captured log, the messages
// sent and the records left in RMS. The canvas and the record store are shared objects, so a test
// puts them in a known state first and then looks for change. Silence counts as a result too: both
// log streams are compared with the empty string.
class NotLoginTest : public test::GameDataTest {};

const char* const kGameData[] = {
    "xq_arrow", "xq_effect",  "xq_image", "xq_part",      "xq_skill", "data",       "dataVersion",
    "map",      "mapVersion", "skill",    "skillVersion", "item",     "itemVersion"};

TEST_F(NotLoginTest, AnSmsRequestIsPrintedAndNothingIsSent) {
  struct Case {
    const char* what;
    Buf payload;
  } cases[] = {
      {"an empty number", peer::smsPayload("", "Nạp thẻ")},
      {"a number and a text", peer::smsPayload("8785", "NAP 10000")},
      {"a number without its text",
       [] {
         Buf b = peer::smsPayload("8785", "");
         // An empty text is written as its two length bytes alone, so dropping two bytes ends the
         // payload right after the number.
         b.resize(b.size() - 2);
         return b;
       }()},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto& c = canvas();
    // The canvas is shared by the three cases; clearing the dialog ties the null check below to
    // this payload.
    c.currentDialog = nullptr;
    LogCapture log;
    handle(-29, k.payload);
    EXPECT_EQ(log.out(), "SEND SMS\n");
    EXPECT_EQ(log.err(), "");
    EXPECT_TRUE(sentKinds().empty());
    EXPECT_EQ(c.currentDialog, nullptr);
  }
}

TEST_F(NotLoginTest, TheGameDataResetDeletesTheThirteenRecordsOnly) {
  LogCapture log;
  handle(-29, peer::notLoginPayload(2));  // none of them exists
  for (const char* r : kGameData) RMS::saveRMS(r, Bytes{1});
  RMS::saveRMS("acc", Bytes{2});
  RMS::saveRMS("77", Bytes{3});
  handle(-29, peer::notLoginPayload(2));
  for (const char* r : kGameData) EXPECT_FALSE(hasRecord(r)) << r;
  EXPECT_TRUE(hasRecord("acc"));
  EXPECT_TRUE(hasRecord("77"));
  EXPECT_EQ(log.out() + log.err(), "");
}

TEST_F(NotLoginTest, ValuesWithoutACaseDoNothing) {
  // This record is bait: a value that wrongly fell into the reset would delete it.
  RMS::saveRMS("data", Bytes{1});
  for (const Buf& payload : {Buf{5}, Buf{0x85}, Buf{3, 0}, Buf{}}) {
    LogCapture log;
    handle(-29, payload);
    EXPECT_EQ(log.out() + log.err(), "");
    EXPECT_TRUE(sentKinds().empty());
    EXPECT_TRUE(hasRecord("data"));
  }
}

}  // namespace
}  // namespace qel
