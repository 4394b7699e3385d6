// Journeys between maps against the scripted server over loopback, on the manual clock: the
// slot's real session and dispatcher, the map files asked of the server, the requests the
// journey sends and the pauses between them.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "autoplay/CodePhu.h"
#include "fixture/WorldFixture.h"
#include "handlers/Controller.h"
#include "handlers/RoadTestSupport.h"
#include "host/GameCanvas.h"
#include "host/HostTestSupport.h"
#include "net/SendQueue.h"
#include "net/Session_ME.h"
#include "net/service_golden.h"
#include "peer/LoginRoad.h"
#include "peer/Peer.h"
#include "peer/TravelRoad.h"
#include "peer/WorldKit.h"
#include "platform/Log.h"
#include "screen/GameScr.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/TileMap.h"
#include "world/WorldTestSupport.h"

namespace qel {
namespace {

namespace kit = peer::kit;
using peer::Buf;
using peer::ChangeRequest;

constexpr int kStart = 2;  // the map every journey starts from
const std::string kRefusal = "Bạn chưa thể đi đến khu vực này.Hãy hoàn thành nhiệm vụ trước.";

// An entry of map `id` (50 x 20 cells of 24 pixels: 1200 x 480) with the own character at
// 100, 100.
kit::PeerMapEntry mapEntry(int id, std::vector<kit::PeerExit> exits = {},
                           std::vector<kit::PeerNpc> npcs = {}) {
  kit::PeerMapEntry e;
  e.mapId = id;
  e.tileSet = 1;
  e.name = "Bản đồ " + std::to_string(id);
  e.zone = 1;
  e.x = 100;
  e.y = 100;
  e.exits = std::move(exits);
  e.npcs = std::move(npcs);
  e.displayName = e.name;
  return e;
}

Buf wholeFile() {
  return kit::mapFile(50, 20, std::vector<int>(1000, 1));
}

// A map with two exits, at its left and right edges (map 2's lead to maps 6 and 1).
kit::PeerMapEntry startMap(int id = kStart) {
  return mapEntry(id, {{0, 200, 20, 260}, {1180, 200, 1200, 260}});
}

class JourneyRoadTest : public test::RoadTest {
 protected:
  peer::TravelRoad travel{road};
  // An arrival's pause begins only once the server's answers were read and the map built: its
  // waits are given longer.
  test::ClockedTravel trip{w.slot, clock.clock()};

  void SetUp() override {
    RoadTest::SetUp();
    road.mapFiles[kStart] = wholeFile();
  }

  // Connects the slot (its map files set beforehand) and enters map 2 through the server.
  void start() {
    connect();
    road.push(-18, kit::mapEntry(startMap()));
    ASSERT_TRUE(inGameOn(kStart)) << peer->dump();
  }
  // Back on a map whose file the slot holds (nothing asked).
  void backToStart(int id = kStart) {
    uint64_t seq = test::locked(w.slot, [] { return TileMap::mapChangeSeq(); });
    road.push(-18, kit::mapEntry(startMap(id)));
    ASSERT_TRUE(until([seq] { return TileMap::mapChangeSeq() != seq; })) << peer->dump();
    ASSERT_TRUE(inGameOn(id)) << peer->dump();
  }

  void travelTo(int target) { trip.start(target); }
  void nextWait() { trip.nextWait(kWaitMs); }
  void pass(int ms) { trip.pass(ms, kWaitMs); }
  // One step whose map change arrives: an exit step pauses 10 ms before its request; then the
  // arrival wait, and the pause of 100 ms once the new map is entered.
  void arrive(bool exitStep) {
    if (exitStep) pass(10);
    nextWait();
    pass(100);
  }
  bool finish() { return trip.finish(kWaitMs); }
  std::vector<int> mapFilesAsked() {
    std::vector<int> out;
    for (const peer::RoadRequest& r : road.requests())
      if (r.kind == "mapFile") out.push_back(r.mapId);
    return out;
  }
  // The change requests with their times from t0.
  std::vector<ChangeRequest> changesSince(int64_t t0) {
    std::vector<ChangeRequest> out = travel.changes();
    for (ChangeRequest& c : out) c.clockMs -= t0;
    return out;
  }
};

}  // namespace

namespace peer {
std::ostream& operator<<(std::ostream& os, const ChangeRequest& c) {
  return os << c.text << " @" << c.clockMs;
}
}  // namespace peer

namespace {

TEST_F(JourneyRoadTest, JourneysSendTheirRequestsInOrderWithThePausesAndNoStall) {
  struct Hop {
    bool exitStep;
    kit::PeerMapEntry entry;
  };
  struct Journey {
    std::string name;
    int target;
    bool token;
    std::vector<Hop> hops;
    std::vector<ChangeRequest> want;
  };
  const std::vector<Journey> journeys{
      {"an exit, a menu, an exit",
       92,
       false,
       {{true, mapEntry(1, {}, {{1, 300, 240, 0}})},
        {false, mapEntry(91, {{1180, 0, 1200, 479}})},
        {true, mapEntry(92)}},
       {{"-17", 10}, {"29: 00 00 02 01", 110}, {"-17", 220}}},
      {"the travel token, an exit",
       136,
       true,
       {{false,
         mapEntry(138, {{0, 0, 10, 10}, {20, 0, 30, 10}, {600, 200, 640, 260}, {40, 0, 50, 10}})},
        {true, mapEntry(136)}},
       {{"11: 03", 0}, {"-17", 110}}},
  };
  for (const Journey& j : journeys)
    for (const Hop& h : j.hops) road.mapFiles[h.entry.mapId] = wholeFile();
  start();
  std::vector<int> asked{kStart};
  for (const Journey& j : journeys) {
    SCOPED_TRACE(j.name);
    size_t before = travel.changes().size();
    test::locked(w.slot, [&] {
      Char::st().isUseCL = j.token;
      Char::gI().arrItemBag[3] = j.token ? test::item(3, 490) : nullptr;
      return 0;
    });
    for (const Hop& h : j.hops) {
      travel.enter(h.entry);
      asked.push_back(h.entry.mapId);
    }
    int64_t t0 = Clock::now(), pauses = 0;
    travelTo(j.target);
    for (const Hop& h : j.hops) {
      arrive(h.exitStep);
      pauses += (h.exitStep ? 10 : 0) + 100;
    }
    EXPECT_TRUE(finish());
    EXPECT_EQ(Clock::now() - t0, pauses);  // never the 10 s of an arrival wait
    std::vector<ChangeRequest> got = changesSince(t0);
    EXPECT_EQ(std::vector<ChangeRequest>(got.begin() + static_cast<long>(before), got.end()),
              j.want);
    EXPECT_TRUE(inGameOn(j.target)) << peer->dump();
    backToStart();
  }
  // Each map's file was asked once, under its own id.
  EXPECT_EQ(mapFilesAsked(), asked);
  test::locked(w.slot, [&] {
    for (int m : asked) EXPECT_TRUE(TileMap::hasUsableMapFile(m)) << m;
    return 0;
  });
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

enum class Answer { enter, refuse, ignore };

TEST_F(JourneyRoadTest, AStepEndsWithTheServersAnswerOrAfterTenSeconds) {
  struct Case {
    std::string name;
    int from, to;
    Answer answer;
    std::optional<Buf> file;  // the answer to the file request; none: never answered
    bool arrives;
    int64_t elapsed;
    std::string line;  // printed on standard output
  };
  const std::vector<Case> cases{
      {"the entry and its file", 2, 1, Answer::enter, wholeFile(), true, 110, ""},
      {"a file cut short", 2, 6, Answer::enter, kit::mapFile(50, 20, {1, 1}, true), true, 110,
       "map 6: grid cut short at 2 of 1000 cells, padded with empty cells"},
      {"an empty file", 3, 4, Answer::enter, Buf{}, false, 110, "Map 4 cannot be entered"},
      {"a refusal", 2, 4, Answer::refuse, std::nullopt, false, 110, ""},
      {"no answer", 2, 6, Answer::ignore, std::nullopt, false, 10'110, ""},
      {"the entry, its file never", 5, 7, Answer::enter, std::nullopt, false, 10'110, ""},
  };
  for (int m : {3, 5}) road.mapFiles[m] = wholeFile();
  for (const Case& c : cases)
    if (c.file) road.mapFiles[c.to] = *c.file;
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    backToStart(c.from);
    size_t asked = mapFilesAsked().size(), changes = travel.changes().size();
    if (c.answer == Answer::enter) travel.enter(mapEntry(c.to));
    if (c.answer == Answer::refuse) travel.refuse(kRefusal);
    if (c.answer == Answer::ignore) travel.ignore();
    LogCapture log;
    int64_t t0 = Clock::now();
    travelTo(c.to);
    pass(10);
    nextWait();  // the arrival wait
    if (c.elapsed > 10'000) {
      ASSERT_TRUE(travel.waitChanges(changes + 1)) << peer->dump();
      if (c.answer == Answer::enter) {
        ASSERT_TRUE(road.waitFor("mapFile", asked + 1));
      }
      clock->advance(10'000);
    }
    pass(100);
    EXPECT_EQ(finish(), c.arrives);
    EXPECT_EQ(Clock::now() - t0, c.elapsed);
    EXPECT_EQ(travel.changes().size(), changes + 1);  // the journey went no further
    if (!c.line.empty()) {
      EXPECT_TRUE(log.outHas(c.line)) << log.out();
    }
    test::locked(w.slot, [&] {
      TileMapState& map = TileMap::st();
      EXPECT_FALSE(map.isGoMap);
      EXPECT_EQ(map.mapID, c.arrives || c.answer == Answer::enter ? c.to : c.from);
      // An entry waiting for its file keeps the slot loading, and nothing else.
      EXPECT_EQ(GameCanvas::st().isLoading, c.answer == Answer::enter && !c.file);
      if (c.answer == Answer::refuse) {
        EXPECT_EQ(GameCanvas::st().dialogLog.back(), "OK:" + kRefusal);
      }
      return 0;
    });
  }
  // The file that never came comes late: its entry is finished then.
  road.push(-28, kit::mapFileReply(wholeFile()));
  EXPECT_TRUE(inGameOn(7)) << peer->dump();
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

TEST_F(JourneyRoadTest, GoToMapTwiceStartsOneJourneyWhoseWaitDialogAlwaysCloses) {
  struct Case {
    std::string name;
    int to;
    Answer answer;
  };
  const std::vector<Case> cases{{"arrival", 1, Answer::enter},
                                {"a refusal", 1, Answer::refuse},
                                {"an unusable file", 6, Answer::enter}};
  road.mapFiles[1] = wholeFile();
  road.mapFiles[6] = Buf{0x32};
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    backToStart();
    size_t changes = travel.changes().size();
    if (c.answer == Answer::enter) travel.enter(mapEntry(c.to));
    if (c.answer == Answer::refuse) travel.refuse(kRefusal);
    trip.markNow();
    test::locked(w.slot, [&] {
      GameCanvas::st().dialogLog.clear();
      TileMap::goToMap(c.to);
      TileMap::goToMap(c.to == 1 ? 6 : 1);
      EXPECT_EQ(GameCanvas::st().dialogLog.size(), 1u);
      return 0;
    });
    pass(10);
    nextWait();
    pass(100);
    EXPECT_TRUE(until([] {
      const auto& log = GameCanvas::st().dialogLog;
      return !TileMap::st().journeyBusy && !log.empty() && log.back() == "END" &&
             !GameCanvas::st().isLoading;
    })) << peer->dump();
    TileMap::joinJourney(w.slot);
    EXPECT_EQ(travel.changes().size(), changes + 1);
    test::locked(w.slot, [&] {
      EXPECT_TRUE(GameCanvas::st().dialogLog.front().starts_with("WAITNC:"));
      EXPECT_EQ(TileMap::st().routeTarget, c.to);
      return 0;
    });
  }
}

TEST_F(JourneyRoadTest, AnEntryForAnotherMapBetweenRequestAndReplyLeavesEachFileUnderItsOwnId) {
  start();
  road.push(-18, kit::mapEntry(mapEntry(12)));
  ASSERT_TRUE(road.waitFor("mapFile", 2));
  road.push(-18, kit::mapEntry(mapEntry(13)));
  ASSERT_TRUE(road.waitFor("mapFile", 3));
  road.push(-28, kit::mapFileReply(kit::mapFile(3, 3)));
  road.push(-28, kit::mapFileReply(kit::mapFile(4, 4)));
  ASSERT_TRUE(inGameOn(13)) << peer->dump();
  EXPECT_EQ(mapFilesAsked(), (std::vector<int>{kStart, 12, 13}));
  test::locked(w.slot, [] {
    EXPECT_EQ(TileMap::mapFile(12)->size(), 11u);
    EXPECT_EQ(TileMap::mapFile(13)->size(), 18u);
    EXPECT_EQ(TileMap::st().tmw, 4);
    return 0;
  });
}

}  // namespace
}  // namespace qel
