// The friends and the actions on another player through the real client in a real window (run
// under xvfb-run) against the scripted server: the friend window opened from the main menu
// shows the server's list; a waiting request accepted from its row menu sends 59 with the name;
// "Chat" on a friend opens his tab, where a typed line goes out as -22 to him. Another player
// tapped twice shows the player menu, whose invitation sends 79 with his name and whose trade
// sends 43 with his id. The friend window, its row menu and the player menu are kept as
// road_social_*.png.
#include <GLFW/glfw3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "handlers/WorldWindowTest.h"
#include "peer/PeerBytes.h"
#include "peer/WorldKit.h"
#include "screen/GameScr.h"
#include "ui/ChatTextField.h"
#include "ui/Menu.h"
#include "ui/TField.h"
#include "world/Char.h"
#include "world/Friend.h"

namespace qel {
namespace {

namespace kit = peer::kit;

constexpr int kOther = 3001;

class SocialRoadTest : public test::WorldWindowTest {
 protected:
  void SetUp() override {
    oneCharacterRoad(entryAt("Làng", 120), 20, 6);
    oneFightSkill();  // the classes the other's record names
    road.onRequest = [](peer::PeerConn& c, const peer::RoadRequest& r) {
      // The friend list: "Anh" a friend, "Bình" a request waiting.
      if (r.command == -30 && !r.payload.empty() && static_cast<int8_t>(r.payload[0]) == -85) {
        peer::PeerWriter w;
        w.i8(-85).utf("Anh").i8(1).utf("Bình").i8(4);
        c.send(-30, w.take());
      }
    };
    WorldWindowTest::SetUp();
    storeWorldRecords(1);
  }
  static peer::Buf texts(std::initializer_list<std::string> list) {
    peer::PeerWriter w;
    for (const std::string& t : list) w.utf(t);
    return w.take();
  }
  static int row() { return GameScr::st().indexRow; }
  // Down then Up, so that the row's keys are set, ending on `target`.
  void selectRow(int target) {
    for (int i = 0; i < 3 && slot1([](GameCanvasState&) { return row(); }) != target; ++i)
      key(slot1([](GameCanvasState&) { return row(); }) < target ? GLFW_KEY_DOWN : GLFW_KEY_UP);
    ASSERT_EQ(slot1([](GameCanvasState&) { return row(); }), target);
  }
  // A press and release of the pointer on the other player, each seen by frames of its own.
  void tapOther() {
    const auto [x, y] = slot1([](GameCanvasState&) {
      const auto& s = GameScr::st();
      const std::shared_ptr<Char> c = GameScr::findCharById(kOther);
      return c ? std::make_pair(c->cx - s.cmx, c->cy - c->ch / 2 - s.cmy) : std::make_pair(0, 0);
    });
    const int z = QEL::zoomLevel();
    app->input().touchDown(x * z, y * z, 0, 0);
    app->frame();
    app->frame();
    app->input().touchUp(x * z, y * z, 0, 0);
    for (int i = 0; i < 3; ++i) app->frame();
  }
  // The other player tapped (the focus), then the fire key (the act on him): his menu.
  bool playerMenu() {
    tapOther();
    if (!slot1([](GameCanvasState&) {
          const auto& f = Char::gI().charFocus;
          return f && f->charID == kOther;
        }))
      return false;
    key(GLFW_KEY_ENTER);
    return menuShown("Mời vào nhóm");
  }
};

TEST_F(SocialRoadTest, FriendsAndAnotherPlayerThroughTheirMenus) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  const int conn = road.requests().back().conn;

  // "Tính năng", "Bạn bè": the friend window and the server's list, the request first.
  openMainMenu();
  choose("Tính năng");
  ASSERT_TRUE(menuShown("Bạn bè"));
  choose("Bạn bè");
  ASSERT_TRUE(frameUntil([](GameCanvasState&) {
    const auto& s = GameScr::st();
    return s.isPaintFriend && s.vFriend.size() == 2;
  })) << peer->dump();
  EXPECT_EQ(slot1([](GameCanvasState&) { return GameScr::st().vFriend.elementAt(0)->friendName; }),
            "Bình");
  for (int i = 0; i < 3; ++i) app->frame();
  shot("road_social_friends");

  // "Bình", "Chọn", "Đồng ý".
  selectRow(1);
  selectRow(0);
  ASSERT_TRUE(slot1([](GameCanvasState&) {
    const auto& c = GameScr::gI().center;
    return c && c->idAction == 11079;
  }));
  key(GLFW_KEY_ENTER);
  ASSERT_TRUE(menuShown("Đồng ý"));
  shot("road_social_friend_menu");
  size_t before = road.requests().size();
  choose("Đồng ý");
  EXPECT_EQ(sentAfter(before, 59), texts({"Bình"})) << peer->dump();

  // "Anh", "Chọn", "Chat", a typed "hi".
  selectRow(1);
  key(GLFW_KEY_ENTER);
  ASSERT_TRUE(menuShown("Chat"));
  choose("Chat");
  ASSERT_TRUE(frameUntil([](GameCanvasState&) {
    return GameScr::st().isPaintMessage && GameScr::gI().textsTitle == "Anh";
  }));
  if (!slot1([](GameCanvasState&) { return ChatTextField::gI().isShow; }))
    key(GLFW_KEY_F1);  // touch mode: the "Chat" key starts the line
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return ChatTextField::gI().isShow; }, 300));
  for (char ch : std::string("hi")) {
    app->input().charTyped(static_cast<unsigned>(ch));
    app->frame();
  }
  ASSERT_TRUE(
      frameUntil([](GameCanvasState&) { return ChatTextField::gI().tfChat->text == "hi"; }, 300));
  before = road.requests().size();
  key(GLFW_KEY_F1);
  EXPECT_EQ(sentAfter(before, -22), texts({"Anh", "hi"})) << peer->dump();
  slot1([](GameCanvasState&) {
    GameScr::gI().resetButton();
    return 0;
  });

  // Another player next to the own character: tapped, then the fire key, his menu.
  const auto [mx, my] =
      slot1([](GameCanvasState&) { return std::make_pair(Char::gI().cx, Char::gI().cy); });
  kit::PeerCharInfo other;
  other.name = "Cường";
  other.level = 30;
  other.head = 27;
  other.x = mx + 30;
  other.y = my;
  road.push(3, kit::charArrives(kOther, other), conn);
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::findCharById(kOther) != nullptr; }))
      << peer->dump();
  for (int i = 0; i < 10; ++i) app->frame();
  ASSERT_TRUE(playerMenu()) << peer->dump();
  shot("road_social_player_menu");
  before = road.requests().size();
  choose("Mời vào nhóm");
  EXPECT_EQ(sentAfter(before, 79), texts({"Cường"})) << peer->dump();
  ASSERT_TRUE(playerMenu());
  before = road.requests().size();
  choose("Giao dịch");
  peer::PeerWriter id;
  id.i32(kOther);
  EXPECT_EQ(sentAfter(before, 43), id.take()) << peer->dump();
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
