// The clan member menu through the real client in a real window (run under xvfb-run) against the
// scripted server: the own character leads a clan of three; "Tổng hợp", "Gia tộc", "Thành
// viên" opens the member tab with the server's list in the client's order; a member chosen, the
// left key shows the clan master's member menu, whose "Trục xuất" asks and whose "Có" sends -28
// 0xA3 with that member's name. The window, the menu and the question are kept as
// road_clanmenu_*.png.
#include <GLFW/glfw3.h>

#include <optional>
#include <string>
#include <vector>

#include "handlers/WorldWindowTest.h"
#include "peer/PeerBytes.h"
#include "peer/WorldKit.h"
#include "screen/GameScr.h"
#include "ui/MsgDlg.h"
#include "world/Char.h"
#include "world/Clan.h"
#include "world/Member.h"

namespace qel {
namespace {

constexpr int kClanInfo = -113, kClanMembers = -112;

// The clan's information: its name, master, level and funds; the member keys need it.
peer::Buf infoPayload() {
  peer::PeerWriter w;
  w.i8(kClanInfo).utf("Rồng Lửa").utf("Kiếm").utf("").i16(3).i8(0).i8(1);
  w.i32(0).i32(1'000).i32(50'000).i32(0).i32(0).utf("01/02/2024").utf("").i32(0).i8(0);
  return w.take();
}

// The own "Kiếm" (the master), an elite and a member, sent in an order the client changes.
peer::Buf membersPayload() {
  peer::PeerWriter w;
  w.i8(kClanMembers).i16(3);
  w.i8(0).i8(30).i8(0).utf("Minh").i32(100).u8(1);
  w.i8(0).i8(40).i8(4).utf("Kiếm").i32(900).u8(1);
  w.i8(0).i8(35).i8(1).utf("Lan").i32(500).u8(0);
  for (int week : {1, 9, 5}) w.i32(week);
  return w.take();
}

class ClanMenuRoadTest : public test::WorldWindowTest {
 protected:
  void SetUp() override {
    oneCharacterRoad(entryAt("Làng", 120));
    peer::kit::PeerOwnChar own;
    own.clanName = "Rồng Lửa";
    own.clanRank = 4;
    road.ownChar = peer::kit::ownChar(own);
    road.onRequest = [](peer::PeerConn& c, const peer::RoadRequest& r) {
      if (r.command != -28) return;
      if (r.sub == kClanInfo) c.send(-28, infoPayload());
      if (r.sub == kClanMembers) c.send(-28, membersPayload());
    };
    ClientWindowTest::SetUp();
    storeWorldRecords(1);
  }
  static std::vector<std::string> members() {
    std::vector<std::string> out;
    for (const auto& m : GameScr::st().vClan.snapshot()) out.push_back(m->name);
    return out;
  }
  void settle() {
    for (int i = 0; i < 5; ++i) app->frame();
  }
};

TEST_F(ClanMenuRoadTest, TheMasterExpelsTheMemberHeChose) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  ASSERT_EQ(slot1([](GameCanvasState&) { return static_cast<int>(Char::gI().ctypeClan); }), 4);

  openMainMenu();
  choose("Tổng hợp");
  ASSERT_TRUE(menuShown("Gia tộc"));
  choose("Gia tộc");
  ASSERT_TRUE(menuShown("Thành viên"));
  choose("Thành viên");
  ASSERT_TRUE(frameUntil([](GameCanvasState&) {
    return GameScr::st().vClan.size() == 3 && Char::st().clan;
  })) << peer->dump();
  EXPECT_EQ(slot1([](GameCanvasState&) { return members(); }),
            (std::vector<std::string>{"Kiếm", "Lan", "Minh"}));
  settle();
  shot("road_clanmenu_window");

  // "Lan" chosen: the master's key offers his member menu.
  for (int i = 0; i < 4 && slot1([](GameCanvasState&) { return GameScr::st().indexRow; }) != 1; ++i)
    key(GLFW_KEY_DOWN);
  ASSERT_EQ(slot1([](GameCanvasState&) { return GameScr::st().indexRow; }), 1);
  ASSERT_EQ(slot1([](GameCanvasState&) {
              const auto& left = GameScr::gI().left;
              return left ? left->idAction : 0;
            }),
            14005);
  key(GLFW_KEY_F1);
  ASSERT_TRUE(menuShown("Trục xuất"));
  EXPECT_EQ(menu(),
            (std::vector<std::string>{"Bổ nhiệm", "Mời vào lãnh địa", "Trục xuất", "Cấu hình"}));
  shot("road_clanmenu_menu");

  choose("Trục xuất");
  ASSERT_TRUE(frameUntil([](GameCanvasState& c) {
    return c.msgdlg && c.currentDialog == c.msgdlg && c.msgdlg->left &&
           c.msgdlg->left->idAction == 1400941;
  }));
  settle();
  shot("road_clanmenu_question");
  const size_t before = road.requests().size();
  key(GLFW_KEY_F1);
  peer::PeerWriter expel;
  expel.i8(-93).utf("Lan");
  EXPECT_EQ(sentAfter(before, -28, -93), expel.take()) << peer->dump();
  EXPECT_TRUE(frameUntil([](GameCanvasState& c) { return c.currentDialog == nullptr; }));
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
