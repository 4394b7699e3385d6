// A hostile crowd in the real client in a real window (run under xvfb-run): the scripted server
// spreads 3,000 characters, 3,000 ground items and 2,000 training dummies over a large map, a
// few dozen of them in view, and then asks for the client's position again and again; every
// query is answered while the window goes on drawing the crowded map.
#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "handlers/WorldWindowTest.h"
#include "peer/Blobs.h"
#include "peer/DataRoad.h"
#include "peer/PeerBytes.h"

namespace qel {
namespace {

namespace kit = peer::kit;

constexpr int kW = 200, kH = 40;  // cells; a floor every tenth row
constexpr int kChars = 3000, kItems = 3000, kDummies = 2000;

class CrowdWindowTest : public test::WorldWindowTest {
 protected:
  void SetUp() override {
    kit::PeerMapEntry e = entryAt("Chợ", 300);
    oneCharacterRoad(e);
    kit::PeerOwnChar own;
    own.head = 27;
    oneFightSkill(own);  // with the class table the characters' records name
    std::vector<int> tiles(static_cast<size_t>(kW * kH), 0);
    for (int row = 9; row < kH; row += 10)
      for (int c = 0; c < kW; ++c) tiles[static_cast<size_t>(row * kW + c)] = 1;
    road.mapFiles[kMap] = kit::mapFile(kW, kH, tiles);
    // The stand-in body parts, and item templates 0 to 19, whose icons the server draws when
    // asked.
    peer::StandInData data = peer::standInData(20);
    const peer::Buf& table = data.data.ranges[3].bytes;
    parts.assign(table.begin(), table.end());
    data.item.version = 1;
    road.blobReplies[-119] = peer::blobPayload(-119, data.item.build());
    road.onRequest = [](peer::PeerConn& c, const peer::RoadRequest& r) {
      if (r.kind == "requestIcon")
        c.send(-28, peer::iconPayload(r.id, peer::pngPicture(24, 24, 0xC08040FF)));
    };
    ClientWindowTest::SetUp();
  }
  Bytes parts;  // the body-part table

  // Frames until the slot holds the whole crowd (up to a generous bound of real time).
  bool crowdArrived() {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (std::chrono::steady_clock::now() < end) {
      const bool all = slot1([](GameCanvasState&) {
        const auto& s = GameScr::st();
        return s.vCharInMap.size() == kChars && s.vItemMap.size() == kItems &&
               s.vBuNhin.size() == kDummies;
      });
      if (all) return true;
      app->frame();
    }
    slot1([](GameCanvasState&) {
      const auto& s = GameScr::st();
      std::printf("arrived: %d characters, %d items, %d dummies\n", s.vCharInMap.size(),
                  s.vItemMap.size(), s.vBuNhin.size());
      return 0;
    });
    return false;
  }
};

TEST_F(CrowdWindowTest, PositionQueriesAreAnsweredUnderACrowdSpreadOverTheMap) {
  storeWorldRecords();
  beforeStart([this] { RMS::saveRMS("xq_part", parts); });
  ASSERT_TRUE(enterGame()) << peer->dump();
  const int conn = road.requests().back().conn;
  std::mt19937 seeded(20240601);
  auto spot = [&](int& x, int& y) {
    x = 24 + static_cast<int>(seeded() % (kW * 24 - 48));
    y = (10 * static_cast<int>(seeded() % (kH / 10)) + 9) * 24;
  };
  for (int i = 0; i < kChars; ++i) {
    kit::PeerCharInfo c;
    c.name = "Khách " + std::to_string(i);
    c.head = 27;  // a head set of the stand-in table
    spot(c.x, c.y);
    road.push(3, kit::charArrives(10'000 + i, c), conn);
    int x, y;
    spot(x, y);
    road.push(6, peer::PeerWriter().i16(i).i16(i % 20).i16(x).i16(y).take(), conn);
    if (i < kDummies) {
      spot(x, y);
      road.push(75, peer::PeerWriter().utf("Bù nhìn").i16(x).i16(y).take(), conn);
    }
  }
  ASSERT_TRUE(crowdArrived()) << peer->dump();
  // The queries, one after the other, each answered while frames go on.
  double slowest = 0;
  for (size_t k = 1; k <= 5; ++k) {
    const auto t0 = std::chrono::steady_clock::now();
    road.push(-28, peer::PeerWriter().i8(-59).take(), conn);
    ASSERT_TRUE(serverGot("position", k)) << "query " << k << " unanswered";
    slowest = std::max(
        slowest,
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::printf("slowest answer to a position query: %.0f ms\n", slowest);
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
