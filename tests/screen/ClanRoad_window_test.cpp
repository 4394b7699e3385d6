// The clan window through the real client in a real window (run under xvfb-run) against the
// scripted server: the main menu's clan row opens it on the info tab, and Right steps through
// the members, warehouse, statistic and beasts tabs and back round, Left back again; the server
// answers the window's requests for the clan's information, members, items with beasts and log,
// and each tab, painted with no failure line, is kept in the gallery as road_clan_<tab>.png.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "handlers/WorldWindowTest.h"
#include "peer/PeerBytes.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Clan.h"

namespace qel {
namespace {

constexpr int kClanLog = -114, kClanInfo = -113, kClanMembers = -112, kClanStore = -111;

peer::Buf infoPayload() {
  peer::PeerWriter w;
  w.i8(kClanInfo).utf("Rồng Lửa").utf("Kiếm").utf("").i16(14).i8(2).i8(12);
  w.i32(5'000).i32(12'000).i32(2'500'000).i32(120'000).i32(900'000);
  w.utf("01/02/2024").utf("Tối nay đi lãnh địa.").i32(1).i8(3);
  return w.take();
}

peer::Buf membersPayload() {
  const char* names[] = {"Kiếm", "Lan",  "Minh",  "Hà",  "Tú",    "Long", "Vy",
                         "Nam",  "Bình", "Phong", "Hải", "Trang", "Quân", "Mai"};
  peer::PeerWriter w;
  w.i8(kClanMembers).i16(14);
  for (int i = 0; i < 14; ++i)
    w.i8(i % 6).i8(40 - i).i8(i < 4 ? 4 - i : 0).utf(names[i]).i32(1000 * (14 - i)).u8(i % 3 != 2);
  for (int i = 0; i < 14; ++i) w.i32(10 * i);
  return w.take();
}

// No items; a hatched beast of two lines and an egg of an hour.
peer::Buf storePayload() {
  peer::PeerWriter w;
  w.i8(kClanStore).i8(0).i8(2);
  w.utf("Thần thú").i16(2001).i16(2001).i32(-1).i8(2).utf("Tấn công +10").utf("Phòng thủ +5");
  w.i32(50).i32(200).i8(3);
  w.utf("Trứng").i16(2002).i16(2002).i32(3'600'000).i8(0).utf("Nở sau").i8(0);
  return w.take();
}

peer::Buf logPayload() {
  peer::PeerWriter w;
  w.i8(kClanLog).utf("Kiếm,0,500000,10/02\nLan,1,20,11/02\nMinh,2,3,12/02");
  return w.take();
}

class ClanRoadTest : public test::WorldWindowTest {
 protected:
  void SetUp() override {
    oneCharacterRoad(entryAt("Làng", 120));
    road.onRequest = [](peer::PeerConn& c, const peer::RoadRequest& r) {
      if (r.command != -28) return;
      if (r.sub == kClanInfo) c.send(-28, infoPayload());
      if (r.sub == kClanMembers) c.send(-28, membersPayload());
      if (r.sub == kClanStore) c.send(-28, storePayload());
      if (r.sub == kClanLog) c.send(-28, logPayload());
    };
    ClientWindowTest::SetUp();
    storeWorldRecords(1);
  }
  int tab() {
    return slot1([](GameCanvasState&) { return GameScr::st().indexMenu; });
  }
  // Frames until the tab's answer arrived (read on the slot), then its picture.
  void picture(const std::string& name, const std::function<bool()>& answered) {
    EXPECT_TRUE(frameUntil([&](GameCanvasState&) { return answered(); })) << name;
    for (int i = 0; i < 5; ++i) app->frame();
    shot("road_clan_" + name);
  }
};

TEST_F(ClanRoadTest, TheMenuRowOpensTheWindowAndTheArrowsStepItsTabs) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  testing::internal::CaptureStderr();
  // The main menu's "Thông tin" row of the clan sub-menu.
  slot1([](GameCanvasState&) {
    GameScr::gI().actionPerform(11000661, {});
    GameScr::st().indexTitle = 0;
    return 0;
  });
  picture("info", [] {
    const auto clan = Char::st().clan;
    return clan && clan->name == "Rồng Lửa";
  });
  EXPECT_TRUE(slot1([](GameCanvasState&) { return GameScr::st().isPaintClan; }));
  EXPECT_EQ(slot1([](GameCanvasState&) { return GameScr::st().indexRowMax; }), 12);

  struct Step {
    int tab;
    const char* name;
    std::function<bool()> answered;
  };
  const Step steps[] = {
      {1, "members", [] { return GameScr::st().vClan.size() == 14; }},
      {2, "warehouse", [] { return GameScr::st().vClanThanThu.size() == 2; }},
      {3, "statistic", [] { return Char::st().clan && !Char::st().clan->log.empty(); }},
      {4, "beasts", [] { return GameScr::st().vClanThanThu.size() == 2; }},
  };
  for (const Step& s : steps) {
    key(GLFW_KEY_RIGHT);
    ASSERT_EQ(tab(), s.tab);
    picture(s.name, s.answered);
  }
  EXPECT_EQ(slot1([](GameCanvasState&) { return GameScr::st().indexRowMax; }), 1);
  key(GLFW_KEY_RIGHT);
  EXPECT_EQ(tab(), 0);
  key(GLFW_KEY_LEFT);
  EXPECT_EQ(tab(), 4);

  const std::string failures = testing::internal::GetCapturedStderr();
  EXPECT_EQ(failures.find("paintWindows"), std::string::npos) << failures;
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
