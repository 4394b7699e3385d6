// The server list: parsing the fetched text, the record XQlink, loading and fetching.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/GameMidlet.h"
#include "host/HostTestSupport.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/RMS.h"
#include "ui/SelectServerScr.h"

namespace qel {
namespace {

using test::EnvScope;
using test::ListServer;

// An entry's serverST is its position, from 0, among the entries of the same language that stand
// before it in the text. Languages 0, 5, 0, -1 give 0, 0, 1, 0: the third entry is the second of
// group 0, while 5 and -1 each start a group of their own.
TEST(ServerListParseTest, GroupOrdinalsAreCounted) {
  struct Case {
    std::string text;
    std::vector<int8_t> language;
    std::vector<int> serverST;
  } cases[] = {
      {"A:h:1:2:0,B:h:3:4:1", {0, 1}, {0, 0}},
      {"a:h:1:0:0,b:h:1:0:0,c:h:1:0:0,d:h:1:0:1", {0, 0, 0, 1}, {0, 1, 2, 0}},
      {"a:h:1:0:0,b:h:1:0:5,c:h:1:0:0,d:h:1:0:-1", {0, 5, 0, -1}, {0, 0, 1, 0}},
      {"a:h:1:0:1,b:h:1:0:0,c:h:1:0:1", {1, 0, 1}, {0, 0, 1}},
  };
  for (const auto& k : cases) {
    auto list = GameMidlet::parse(k.text);
    ASSERT_TRUE(list) << k.text;
    EXPECT_EQ(list->language, k.language) << k.text;
    EXPECT_EQ(list->serverST, k.serverST) << k.text;
  }
}

// Blanks and line ends around an entry are dropped, those inside a name stay ("B b"), and fields
// after the fifth are ignored. The numbers are the limits of a signed 16-bit port and a signed
// 8-bit login value, which must still be accepted.
TEST(ServerListParseTest, FieldsAndBlanks) {
  auto list = GameMidlet::parse(
      " \r\n Máy chủ:10.0.0.1:-32768:-128:0 ,\r\n B b:host.x:32767:127:1:extra: \n");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->nameServer, (std::vector<std::string>{"Máy chủ", "B b"}));
  EXPECT_EQ(list->ipList, (std::vector<std::string>{"10.0.0.1", "host.x"}));
  EXPECT_EQ(list->portList, (std::vector<int>{-32768, 32767}));
  EXPECT_EQ(list->serverLoginList, (std::vector<int8_t>{-128, 127}));
  EXPECT_EQ(list->language, (std::vector<int8_t>{0, 1}));
  // Empty fields after the fifth neither refuse the entry nor start another one.
  auto trailing = GameMidlet::parse("a:h:1:0:0:::");
  ASSERT_TRUE(trailing);
  EXPECT_EQ(trailing->size(), 1);
}

// One bad entry refuses the whole text, even after a good one. The cases are a blank beside a
// number inside an entry, fewer than five fields, an empty entry, a port or byte just out of
// range, and error pages taken for a list.
TEST(ServerListParseTest, ATextThatIsNotAWholeListIsRefused) {
  for (const char* text :
       {"a:h: 1:0:0", "a:h:1 :0:0", "a:h:1:0", "a:h:1:0:0,", "a:h:1:0:0,,b:h:1:0:0", "",
        "a:h:32768:0:0", "a:h:-32769:0:0", "a:h:1:128:0", "a:h:1:0:-129", "a:h:x:0:0",
        "HTTP Error: 404", "<html><body>Not Found</body></html>", "a:h:1:0:0,HTTP Error: 500"}) {
    EXPECT_FALSE(GameMidlet::parse(text)) << text;
  }
}

// The record stores a text behind a two-byte length, so 65,535 encoded bytes are the most it can
// hold. Bytes count, not letters: 32,768 letters of two bytes each make 65,536 and are one byte
// too long.
TEST(ServerListParseTest, NamesAndHostsLongerThanTheRecordHoldsRefuseTheList) {
  const std::string e = "\xC3\xA9";  // "é": two bytes
  struct Case {
    const char* what;
    std::string name, host;
    bool accepted;
  } cases[] = {
      {"a name of 65,535 bytes", std::string(65535, 'n'), "h", true},
      {"a name of 65,536 bytes", std::string(65536, 'n'), "h", false},
      {"a name of 70,000 bytes", std::string(70000, 'n'), "h", false},
      {"a host of 70,000 bytes", "A", std::string(70000, 'h'), false},
      {"a name of 32,768 two-byte letters",
       [&] {
         std::string t;
         for (int i = 0; i < 32768; ++i) t += e;
         return t;
       }(),
       "h", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The entry under test comes second, so a refusal also shows that the good entry before it is
    // not kept alone.
    std::string text = "First:h:1:0:0," + c.name + ":" + c.host + ":1:0:1";
    std::optional<ServerList> list = GameMidlet::parse(text);
    EXPECT_EQ(list.has_value(), c.accepted);
    if (list) {
      EXPECT_EQ(list->nameServer[1], c.name);
      // A length of 65,535 is written as FF FF; the round trip fails if the reader takes it for a
      // signed number.
      EXPECT_EQ(GameMidlet::decodeRecord(GameMidlet::encodeRecord(*list)), *list);
    }
  }
}

// n servers; group(i) gives the language group of server i (by default alternating).
std::string listTextOf(
    int n, int (*group)(int) = [](int i) { return i % 2; }) {
  // Entry 8, for example, reads "S8:h8:1008:1:0" with the default groups: port 1000 + 8, login 8 %
  // 7, group 8 % 2. Names, hosts and ports differ between entries, so a mixed-up index shows.
  std::string text;
  for (int i = 0; i < n; ++i)
    text += (i ? "," : "") +
            ("S" + std::to_string(i) + ":h" + std::to_string(i) + ":" + std::to_string(1000 + i) +
             ":" + std::to_string(i % 7) + ":" + std::to_string(group(i)));
  return text;
}

ServerList listOf(int n) {
  // parse refuses the empty text, so an empty list has to be built directly; dereferencing its
  // result here would be undefined.
  if (n == 0) return {};
  return *GameMidlet::parse(listTextOf(n));
}

TEST(ServerListParseTest, OrdinalsOfOneLanguageGoPast127) {
  // Only server 5 is in group 1, so every server after it has an ordinal one below its index: 129
  // gives 128, which a signed byte could not hold. parse itself does not shorten the list to 127.
  auto list = GameMidlet::parse(listTextOf(300, [](int i) { return i == 5 ? 1 : 0; }));
  ASSERT_TRUE(list);
  EXPECT_EQ(list->serverST[4], 4);
  EXPECT_EQ(list->serverST[5], 0);
  EXPECT_EQ(list->serverST[129], 128);
  EXPECT_EQ(list->serverST[299], 298);
}

TEST(ServerListRecordTest, LayoutOfOneEntry) {
  Bytes rec = GameMidlet::encodeRecord(*GameMidlet::parse("A:h:12345:-2:1"));
  // The count comes first, then the name and the host, each behind a two-byte length, high byte
  // first. Port 12345 is 0x3039, and the login value -2 and language 1 take one byte each.
  EXPECT_EQ(rec, (Bytes{1, 0, 1, 'A', 0, 1, 'h', 0x30, 0x39, -2, 1, 0}));
  // Modified UTF-8 of the texts: a NUL as two bytes.
  ServerList nul;
  // The explicit length 3 is needed: built from the literal alone, the string would end at the
  // NUL.
  nul.nameServer = {std::string("a\0b", 3)};
  nul.ipList = {"h"};
  nul.portList = {1};
  nul.serverLoginList = nul.language = {0};
  nul.serverST = {0};
  Bytes withNul = GameMidlet::encodeRecord(nul);
  // The slice skips the count byte. The length is 4, not 3, because it counts the encoded bytes,
  // of which the NUL takes two.
  EXPECT_EQ(Bytes(withNul.begin() + 1, withNul.begin() + 7),
            (Bytes{0, 4, 'a', static_cast<int8_t>(0xC0), static_cast<int8_t>(0x80), 'b'}));
  EXPECT_EQ(GameMidlet::decodeRecord(withNul), nul);
}

// The entry count is one signed byte, so 127 is the largest that can be written; 200 would read
// back as -56, a count that decodeRecord refuses.
TEST(ServerListRecordTest, RoundTripUpTo127Entries) {
  for (int n : {0, 1, 2, 126, 127}) {
    ServerList list = listOf(n);
    EXPECT_EQ(GameMidlet::decodeRecord(GameMidlet::encodeRecord(list)), list) << n;
  }
  // A longer list keeps its first 127 entries in the record.
  ServerList many = listOf(200);
  ServerList back = GameMidlet::decodeRecord(GameMidlet::encodeRecord(many));
  EXPECT_EQ(back.size(), 127);
  EXPECT_EQ(back.nameServer.back(), "S126");
}

TEST(ServerListRecordTest, DamagedRecordsAreRefused) {
  Bytes good = GameMidlet::encodeRecord(listOf(3));
  Bytes negative = good;
  negative[0] = -1;
  EXPECT_THROW(GameMidlet::decodeRecord(negative), GameError);
  // Every proper prefix must throw, the empty record included, wherever the cut falls: in the
  // count, a length, a text or a number.
  for (size_t cut = 0; cut < good.size(); ++cut)
    EXPECT_THROW(GameMidlet::decodeRecord(Bytes(good.begin(), good.begin() + cut)), GameError)
        << cut;
  Bytes longer = good;
  // The count now promises a fourth entry that the bytes do not contain, so the reader runs out of
  // data.
  longer[0] = 4;
  EXPECT_THROW(GameMidlet::decodeRecord(longer), GameError);
}

class ServerListTest : public test::SlotTest {
 protected:
  // The record must exist: the loaded value is dereferenced without a check.
  ServerList stored() {
    return GameMidlet::decodeRecord(*RMS::loadRMS(GameMidlet::kRecord, RMS::Kind::data));
  }
  // A fetch, or a load, and its answer taken as the window thread takes it.
  void fetch() {
    GameMidlet::fetchServerList();
    // fetchServerList only starts the fetch, so the list is not settled until this wait succeeds.
    // A failed ASSERT leaves just this helper; the calling test runs on.
    ASSERT_TRUE(test::listFetched(slot));
  }
  void load() {
    GameMidlet::loadServerList();
    ASSERT_TRUE(test::listFetched(slot));
  }
  // A default list with a name of its own lets the tests tell a fallback from a fetched or a kept
  // list.
  EnvScope defaults{GameMidlet::kDefaultVariable, "Default:127.0.0.1:9:0:0"};
  const std::string listText = "One:10.0.0.1:14444:3:0,Two:10.0.0.2:14445:4:1";
};

TEST_F(ServerListTest, FetchStoresTheListAndTheRecord) {
  ListServer server(listText);
  LogCapture log;
  fetch();
  EXPECT_EQ(server.requests(), 1);
  EXPECT_EQ(server.server().lastRequest().target, "/list");
  ServerList expected = *GameMidlet::parse(listText);
  EXPECT_EQ(GameMidlet::current(), expected);
  EXPECT_EQ(stored(), expected);
  EXPECT_TRUE(log.outHas(server.server().url("/list") + "\n" + listText + "\n"));
}

TEST_F(ServerListTest, ANetworkFailureOrAnEmptyAnswerTakesTheDefaultList) {
  {
    // Nothing is expected to listen on port 1, so the connection itself fails and there is no HTTP
    // answer at all.
    EnvScope url(GameMidlet::kUrlVariable, "http://127.0.0.1:1/none");
    LogCapture log;
    fetch();
    EXPECT_EQ(GameMidlet::current().nameServer, (std::vector<std::string>{"Default"}));
    EXPECT_EQ(stored().nameServer, (std::vector<std::string>{"Default"}));
    // One line says so, once however often the same failure comes again; no trace.
    fetch();
    const std::string out = log.out();
    const std::string line = "The server list could not be fetched";
    EXPECT_NE(out.find(line), std::string::npos) << out;
    // The first and the last occurrence being the same one means that two failed fetches printed a
    // single line.
    EXPECT_EQ(out.find(line), out.rfind(line)) << out;
    EXPECT_NE(out.find("; the default list is used\n"), std::string::npos) << out;
    EXPECT_EQ(log.err(), "");
  }
  ListServer good(listText);
  fetch();
  EXPECT_EQ(GameMidlet::current().size(), 2);
  ListServer empty("");
  fetch();  // the empty text is no list: the default one, as for no answer
  EXPECT_EQ(GameMidlet::current().nameServer, (std::vector<std::string>{"Default"}));
}

// The same failure with other times in its text ("after 2 ms", "after 0 ms") is the same
// failure: one line; another cause prints its own.
TEST_F(ServerListTest, AFailureTellsItsCauseOnceWhateverItsTimes) {
  LogCapture log;
  // Sets the state up as if a fetch were under way and then hands in its failure, so exact failure
  // texts can be tested without a network.
  auto failed = [](const std::string& failure) {
    auto& s = GameMidlet::st();
    s.fetches.emplace_back();
    s.fetchRunning = true;
    GameMidlet::fetched(std::nullopt, failure);
  };
  // Each number is the total of lines printed so far, not those of that failure alone. Only times
  // are disregarded: port 2 instead of port 1 is another cause, and so is an empty text.
  const std::vector<std::pair<std::string, int>> cases = {
      {"Failed to connect to 127.0.0.1 port 1 after 2 ms: Couldn't connect to server", 1},
      {"Failed to connect to 127.0.0.1 port 1 after 0 ms: Couldn't connect to server", 1},
      {"Failed to connect to 127.0.0.1 port 1 after 1375 ms: Couldn't connect to server", 1},
      {"Resolving timed out after 5000 milliseconds", 2},
      {"Resolving timed out after 5000 milliseconds", 2},
      {"Failed to connect to 127.0.0.1 port 2 after 0 ms: Couldn't connect to server", 3},
      {"", 4},
  };
  const std::string line = "The server list could not be fetched";
  for (const auto& [failure, lines] : cases) {
    failed(failure);
    const std::string out = log.out();
    int n = 0;
    for (size_t at = out.find(line); at != std::string::npos; at = out.find(line, at + 1)) ++n;
    EXPECT_EQ(n, lines) << failure << "\n" << out;
  }
  // The printed line keeps the text of the first occurrence, with its own time of 2 ms.
  EXPECT_TRUE(
      log.outHas("(Failed to connect to 127.0.0.1 port 1 after 2 ms: Couldn't connect to "
                 "server); the default list is used\n"))
      << log.out();
}

TEST_F(ServerListTest, AnAnswerThatIsNotAListKeepsThePreviousListAndRecord) {
  {
    ListServer good(listText);
    fetch();
  }
  Bytes before = *RMS::loadRMS(GameMidlet::kRecord, RMS::Kind::data);
  // An error status counts as an unusable answer even with an empty body (304), unlike the empty
  // text of a successful answer, which brings the default list. In the last case a good first
  // entry does not save the list.
  for (auto [body, status] : std::vector<std::pair<std::string, int>>{
           {"<html>Not Found</html>", 404}, {"", 304}, {"One:h:1:0:0,Broken", 200}}) {
    ListServer bad(body, status);
    LogCapture log;
    fetch();
    EXPECT_EQ(GameMidlet::current(), *GameMidlet::parse(listText)) << body;
    EXPECT_EQ(*RMS::loadRMS(GameMidlet::kRecord, RMS::Kind::data), before) << body;
    EXPECT_TRUE(log.errHas("does not parse")) << body;
  }
}

TEST_F(ServerListTest, AListWithAnOverlongNameKeepsThePreviousListAndRecord) {
  {
    ListServer good(listText);
    fetch();
  }
  Bytes before = *RMS::loadRMS(GameMidlet::kRecord, RMS::Kind::data);
  // The entries after the overlong name are the good ones, yet nothing of this answer may be used.
  ListServer bad(std::string(70000, 'N') + ":10.0.0.9:14446:0:0," + listText);
  LogCapture log;
  fetch();
  EXPECT_EQ(GameMidlet::current(), *GameMidlet::parse(listText));
  EXPECT_EQ(*RMS::loadRMS(GameMidlet::kRecord, RMS::Kind::data), before);
  EXPECT_TRUE(log.errHas("does not parse"));
}

// The limit covers the whole fetch, not the silence between pieces: data arrives at 0 and at 25
// seconds, and the fetch still ends at 25 + 5 = 30. Only 80 of the promised 100,000 bytes are
// sent, so the answer never completes by itself.
TEST_F(ServerListTest, AListThatTricklesEndsThirtySecondsOnWithTheDefaultList) {
  ManualClockScope clock;
  test::TrickleHttpServer server("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
  EnvScope url(GameMidlet::kUrlVariable, server.url());
  GameMidlet::fetchServerList();
  // The clock may move only once the request has arrived; otherwise the steps could fall before
  // the fetch has begun.
  ASSERT_TRUE(server.awaitRequest());
  for (int piece = 0; piece < 2; ++piece) {
    if (piece > 0) clock->advance(25'000);
    server.send(std::string(40, 'x'));
    ASSERT_TRUE(server.awaitSent());
    slot.runPosted();
    EXPECT_TRUE(GameMidlet::fetching());
  }
  clock->advance(5'000);
  ASSERT_TRUE(test::listFetched(slot, 10'000));
  EXPECT_EQ(GameMidlet::current().nameServer, (std::vector<std::string>{"Default"}));
}

// The same kind of answer that leaves an earlier list in place falls back to the default here,
// because there is no list to keep; the default is stored as well.
TEST_F(ServerListTest, WithoutAnyListAnErrorAnswerGivesTheDefaultList) {
  ListServer bad("Service Unavailable", 503);
  fetch();
  EXPECT_EQ(GameMidlet::current().nameServer, (std::vector<std::string>{"Default"}));
  EXPECT_EQ(stored().nameServer, (std::vector<std::string>{"Default"}));
}

TEST_F(ServerListTest, TheFetchDoesNotHoldTheSlotLock) {
  // -1 means not tried yet, 0 that the lock was held, 1 that it was free.
  std::atomic<int> lockFree{-1};
  std::atomic<bool> released{false};  // the test thread has given its own hold up
  test::TestHttpServer server([&](const test::HttpRequest&) {
    test::eventually([&] { return released.load(); }, 10'000);
    // This runs on the server's side before the answer is sent, so the fetch is still waiting for
    // it. A fetch holding the slot lock would make try_lock fail.
    bool free = slot.mutex().try_lock();
    if (free) slot.mutex().unlock();
    lockFree = free ? 1 : 0;
    return test::TestHttpServer::response(200, "A:h:1:0:0");
  });
  EnvScope url(GameMidlet::kUrlVariable, server.url("/"));
  GameMidlet::fetchServerList();
  EXPECT_TRUE(GameMidlet::fetching());  // the call does not wait for the answer
  {
    // The test thread holds the slot lock itself and must let go before the handler tries it. The
    // lock is taken back at the end of this block, as heldByMe confirms below.
    SlotUnlock unlock;
    released = true;
    ASSERT_TRUE(test::eventually([&] { return lockFree.load() != -1; }, 10'000));
  }
  ASSERT_TRUE(test::listFetched(slot));
  EXPECT_EQ(lockFree.load(), 1);
  EXPECT_TRUE(slot.heldByMe());
  EXPECT_EQ(GameMidlet::current().size(), 1);
}

TEST_F(ServerListTest, LoadReadsTheRecordAndSelectsTheStoredServer) {
  RMS::saveRMS(GameMidlet::kRecord, GameMidlet::encodeRecord(*GameMidlet::parse(listText)));
  RMS::saveRMS("indServer", Bytes{1});
  // This server is there only to count requests: a readable record must be used without asking it.
  ListServer server("X:h:1:0:0");
  load();
  EXPECT_EQ(server.requests(), 0);
  EXPECT_EQ(GameMidlet::current(), *GameMidlet::parse(listText));
  auto& m = GameMidlet::st();
  EXPECT_EQ(SelectServerScr::st().ipSelect, 1);
  EXPECT_EQ(m.IP, "10.0.0.2");
  EXPECT_EQ(m.PORT, 14445);
  EXPECT_EQ(m.serverLogin, 4);
}

TEST_F(ServerListTest, AMissingOrUnreadableRecordIsFetchedAgain) {
  Bytes negative = GameMidlet::encodeRecord(*GameMidlet::parse(listText));
  // As a signed byte 0x80 is -128, a negative count.
  negative[0] = static_cast<int8_t>(0x80);
  Bytes cut = GameMidlet::encodeRecord(*GameMidlet::parse(listText));
  cut.resize(cut.size() - 1);
  for (const std::optional<Bytes>& record :
       {std::optional<Bytes>{}, std::optional<Bytes>{negative}, std::optional<Bytes>{cut}}) {
    RMS::deleteRMS(GameMidlet::kRecord);
    if (record) RMS::saveRMS(GameMidlet::kRecord, *record);
    // Empties the list in memory, so that what is checked below comes from this load and not from
    // the round before.
    GameMidlet::setCurrent({});
    ListServer server("Fetched:h:1:0:0");
    load();
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(GameMidlet::current().nameServer, (std::vector<std::string>{"Fetched"}));
    EXPECT_EQ(stored().nameServer, (std::vector<std::string>{"Fetched"}));
  }
}

TEST_F(ServerListTest, ALongListKeepsThe127ServersThatTheRecordsHoldAndRestoresEachChoice) {
  auto& m = GameMidlet::st();
  for (int n : {129, 200, 300}) {
    SCOPED_TRACE(n);
    RMS::deleteRMS("indServer");
    // With all servers in one group, the last ordinal kept equals the last index, 126.
    ListServer server(listTextOf(n, [](int) { return 0; }));
    LogCapture log;
    fetch();
    ASSERT_EQ(GameMidlet::current().size(), 127);
    EXPECT_EQ(m.nameServer.back(), "S126");
    EXPECT_EQ(m.serverST.back(), 126);
    EXPECT_EQ(stored(), GameMidlet::current());
    EXPECT_TRUE(log.outHas("the first 127 are used"));
    // The last server offered, chosen, is the one a new start restores.
    SelectServerScr scr;
    // Index 126 still fits the single byte in which the choice is stored; offering servers past
    // the 127 in the record would allow choices that a restart could not restore.
    scr.perform(SelectServerScr::kChooseServer, 126);
    EXPECT_EQ(RMS::loadRMSByte("indServer"), 126);
    // With the list in memory gone, load has to rebuild it from the record and apply the stored
    // choice: host h126, port 1000 + 126.
    GameMidlet::setCurrent({});
    load();
    EXPECT_EQ(SelectServerScr::st().ipSelect, 126);
    EXPECT_EQ(m.IP, "h126");
    EXPECT_EQ(m.PORT, 1126);
  }
}

TEST_F(ServerListTest, TheBuiltInAddressIsKeptEnciphered) {
  EnvScope none(GameMidlet::kUrlVariable, "");
  std::string address = GameMidlet::serverListAddress();
  // Only the scheme is checked, which keeps the address itself out of the test.
  EXPECT_TRUE(address.starts_with("https://")) << address;
  EnvScope set(GameMidlet::kUrlVariable, "http://127.0.0.1:5/x");
  EXPECT_EQ(GameMidlet::serverListAddress(), "http://127.0.0.1:5/x");
  EnvScope noDefault(GameMidlet::kDefaultVariable, "");
  // The default list has to parse without the override too, since a failed fetch falls back on it.
  EXPECT_TRUE(GameMidlet::parse(GameMidlet::defaultServerList()));
}

}  // namespace
}  // namespace qel
