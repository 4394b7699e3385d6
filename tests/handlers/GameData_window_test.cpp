// The game data on the road into the game, in a real window (run under xvfb-run) against the
// scripted game server: the version check after the login, the blob requests and replies, the
// records they leave for the next run, the ready report before the character list, the icons
// the selection screen asks for, and the server's data reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "peer/DataRoad.h"
#include "platform/RMS.h"
#include "screen/GameScr.h"
#include "ui/ClientWindowTest.h"
#include "ui/SelectCharScr.h"
#include "world/SmallImage.h"

namespace qel {
namespace {

using peer::DataRoad;
using peer::PeerChar;
using Kinds = std::vector<std::string>;

Bytes bytesOf(const peer::Buf& b) {
  return Bytes(b.begin(), b.end());
}

class GameDataWindowTest : public test::ClientWindowTest {
 protected:
  void SetUp() override {
    road.characters = {{0, "Hoa Mai", "Kiếm", 17, 11, 15, 10, 9},
                       {1, "Thiết", "Tiêu", 9, 23, -1, -1, -1}};
    road.data = data;
    ClientWindowTest::SetUp();
    beforeStart([] { RMS::saveRMS("typeClient", Bytes{0}); });
  }

  // Starts the client, plays quickly and waits for the character list after the n-th ready
  // report of the server's connections.
  void logIn(size_t n) {
    app->create();
    ASSERT_TRUE(frameUntilScreen<SelectServerScr>(60));
    auto [qx, qy] = row(0);  // "Chơi mới"
    click(qx, qy);
    ASSERT_TRUE(serverGot("login", n)) << peer->dump();
    ASSERT_TRUE(serverGot("clientOk", n)) << peer->dump();
    ASSERT_TRUE(frameUntilScreen<SelectCharScr>());
  }
  // The game-data requests the server got after the n-th login, in order.
  Kinds dataRequests(size_t n) const {
    Kinds out;
    size_t logins = 0;
    for (const auto& r : road.requests()) {
      if (r.kind == "login") ++logins;
      if (logins == n && (r.kind.starts_with("update") || r.kind == "clientOk"))
        out.push_back(r.kind);
    }
    return out;
  }
  // A record's bytes (empty when missing), of any kind (read with the larger bound).
  Bytes record(const char* name) {
    return slot1(
        [&](GameCanvasState&) { return RMS::loadRMS(name, RMS::Kind::data).value_or(Bytes{}); });
  }

  std::shared_ptr<DataRoad> data = std::make_shared<DataRoad>();
};

const Kinds kFirstRun = {"updateData", "updateMap", "updateSkill", "updateItem", "clientOk"};

TEST_F(GameDataWindowTest, AFirstLoginAsksForTheFourBlobsAndIsReadyBeforeTheList) {
  ASSERT_GT(data->blobReply(-119).size(), 65'535u);  // sent as a large frame
  logIn(1);
  EXPECT_EQ(dataRequests(1), kFirstRun);
  EXPECT_EQ(record("data"), bytesOf(data->data.data.build()));
  EXPECT_EQ(record("map"), bytesOf(data->data.map.build()));
  EXPECT_EQ(record("item"), bytesOf(data->data.item.build()));
  EXPECT_EQ(record("skillVersion"), Bytes{static_cast<int8_t>(data->data.skill.version)});
  EXPECT_TRUE(record("skill").empty());
  auto names = slot1([](GameCanvasState&) { return SelectCharScr::gI().name; });
  EXPECT_EQ(names[0], "Hoa Mai");
  EXPECT_EQ(names[1], "Thiết");

  // The selection screen draws the characters from the body parts of the data blob, whose
  // pictures are asked for one by one and answered with the server's icons.
  ASSERT_TRUE(serverGot("requestIcon")) << peer->dump();
  ASSERT_TRUE(frameUntil([](GameCanvasState&) {
    auto icon = SmallImage::st().imgNew.get(1000 + 11 * 20);
    return icon && icon->img;
  }));
  EXPECT_FALSE(record("1220").empty());
  for (int i = 0; i < 5; ++i) app->frame();
  shot("gamedata_selectchar");
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

TEST_F(GameDataWindowTest, ASecondRunWithTheRecordsAsksOnlyForTheSkillBlob) {
  logIn(1);
  restart();
  logIn(2);
  EXPECT_EQ(dataRequests(2), (Kinds{"updateSkill", "clientOk"}));
  EXPECT_EQ(slot1([](GameCanvasState&) { return GameScr::st().vcItem; }),
            static_cast<int8_t>(data->data.item.version));
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

TEST_F(GameDataWindowTest, TheServersDataResetThenAVersionCheckAsksForAllFourAgain) {
  data->afterClientOk[1] = {{-29, peer::notLoginPayload(2)}, {-28, data->versionCheck()}};
  logIn(1);
  ASSERT_TRUE(serverGot("clientOk", 2)) << peer->dump();
  Kinds twice = kFirstRun;
  twice.insert(twice.end(), kFirstRun.begin(), kFirstRun.end());
  EXPECT_EQ(dataRequests(1), twice);
  EXPECT_EQ(record("item"), bytesOf(data->data.item.build()));  // written again
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
