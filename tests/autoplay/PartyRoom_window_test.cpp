// Two slots of the real client in a real window (run under xvfb-run) logged in to one scripted
// world: the group's leader makes the party and invites the member once, the party reaches both,
// and no party request follows in 20 s of game time; a listed bag item is sold once per 2,001 ms
// of game time while no bag update comes.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "autoplay/Code.h"
#include "autoplay/CodePhu.h"
#include "autoplay/tasks/Auto_TuDanh.h"
#include "handlers/WorldWindowTest.h"
#include "peer/RoomRoad.h"
#include "support/GameTime.h"
#include "world/ItemTemplates.h"

namespace qel {
namespace {

bool isPartyRequest(const peer::ClientFrame& f) {
  return (f.command == -30 && !f.payload.empty() && static_cast<int8_t>(f.payload[0]) == -88) ||
         f.command == 79 || f.command == 80 || f.command == 23 || f.command == 24 ||
         f.command == 83;
}

class PartyRoomWindowTest : public test::WorldWindowTest {
 protected:
  void SetUp() override {
    roomRoad(room, {{"An", 1001}, {"Binh", 1002}});
    WorldWindowTest::SetUp();
    for (int k : {1, 2}) {
      storeWorldRecords(k);
      beforeStart([] { RMS::saveRMS("W3Group", groupRecord("An", {"An", "Binh"})); }, k);
    }
  }
  // The task a typed "ak" starts.
  void startTask(int k) {
    inHub(k, [](CodeState& c) {
      c.auto_ = c.tuDanh;
      return 0;
    });
  }
  int count(int conn, const std::function<bool(const peer::ClientFrame&)>& is) {
    int n = 0;
    for (const peer::ClientFrame& f : peer->frames(conn)) n += is(f) ? 1 : 0;
    return n;
  }
  void TearDown() override {
    WorldWindowTest::TearDown();  // the slots' threads end while game time still moves
    gameTime.stop();
  }
  // Frames for ms of game time (at most a minute of real time).
  void framesFor(int64_t ms) {
    const int64_t end = Clock::now() + ms;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (Clock::now() < end && std::chrono::steady_clock::now() < limit) app->frame();
  }
  static bool invites(const peer::ClientFrame& f, const std::string& name) {
    if (f.command != 79) return false;
    peer::PeerReader r(f.payload);
    return r.utf() == name;
  }

  peer::RoomRoad room{road};
  test::GameTime gameTime;
};

TEST_F(PartyRoomWindowTest, TheLeaderMakesThePartyOnceAndAListedItemIsSoldOnce) {
  ASSERT_TRUE(enterTwoSlots()) << peer->dump();
  const std::map<int, int> conn = connections();
  ASSERT_EQ(conn.size(), 2u);
  ASSERT_EQ(room.on(conn.at(1))->name, "An");
  EXPECT_EQ(inHub(2, [](CodeState& c) { return c.cNameLeader.value_or(""); }), "An");

  // The leader's task: one create, then one invitation of the member, who accepts at once.
  startTask(1);
  auto partyOf = [this](int k) {
    watched = k;
    return frameUntil([](GameCanvasState&) { return GameScr::st().vParty.size() == 2; });
  };
  ASSERT_TRUE(partyOf(1)) << peer->dump();
  ASSERT_TRUE(partyOf(2)) << peer->dump();
  EXPECT_EQ(room.party("An"), (std::vector<std::string>{"An", "Binh"}));
  const int c1 = conn.at(1), c2 = conn.at(2);
  auto creates = [](const peer::ClientFrame& f) {
    return f.command == -30 && !f.payload.empty() && static_cast<int8_t>(f.payload[0]) == -88;
  };
  EXPECT_EQ(count(c1, creates), 1);
  EXPECT_EQ(count(c1, [](const peer::ClientFrame& f) { return invites(f, "Binh"); }), 1);

  // The member's task too: the party is whole, nothing more is asked for 20 s of game time.
  gameTime.start();
  startTask(2);
  const int before = count(0, isPartyRequest);
  framesFor(20'000);
  EXPECT_EQ(count(0, isPartyRequest), before) << peer->dump();

  // A listed bag item with the filter on goes out as one sale while the bag update is late.
  inHub(1, [](CodeState&) {
    auto t = std::make_shared<ItemTemplate>(950, 3, 2, "Giáp", "", 0, 0, 0, false);
    ItemTemplates::add(t);
    auto item = std::make_shared<Item>();
    item->template_ = t;
    item->indexUI = 0;
    item->typeUI = 3;
    Char::gI().arrItemBag.assign(10, nullptr);
    Char::gI().arrItemBag[0] = item;
    Code::addDelItem(950);
    CodePhu::st().isLocDo = true;
    return 0;
  });
  // Game time at the real rate on its 10 ms grid: the worker's passes, and so its sales, fall on
  // its steps. The item's stamp of each sale, seen every frame.
  gameTime.setPeriod(10);
  auto sales = [](const peer::ClientFrame& f) { return f.command == 14; };
  std::vector<int64_t> stamps;
  auto sawSales = [&](size_t n) {
    return frameUntil(
        [&](GameCanvasState&) {
          const auto& item = Char::gI().arrItemBag.at(0);
          if (item && item->saleAskedAt && (stamps.empty() || stamps.back() != *item->saleAskedAt))
            stamps.push_back(*item->saleAskedAt);
          return stamps.size() >= n && count(c1, sales) >= static_cast<int>(n);
        },
        1500);
  };
  watched = 1;
  ASSERT_TRUE(sawSales(1)) << peer->dump();
  // No bag update comes: the same object is asked again at the first pass 2,001 ms on.
  ASSERT_TRUE(sawSales(2)) << peer->dump();
  ASSERT_EQ(stamps.size(), 2u);
  EXPECT_EQ(count(c1, sales), 2) << peer->dump();
  EXPECT_GE(stamps[1] - stamps[0], Code::kBagAskGapMs);
  EXPECT_LE(stamps[1] - stamps[0], Code::kBagAskGapMs + 1'000);
  EXPECT_EQ(count(c2, sales), 0);
}

}  // namespace
}  // namespace qel
