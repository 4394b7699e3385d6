// The screen's command actions through the real client in a real window (run under xvfb-run)
// against the scripted server: "Bản thân", "Trang bị" opens the worn items the server sent; the
// page command shows page two and back; on page two's third slot "Chọn", "Cất vào hành trang"
// sends 15 0x12. In the bag a stack of 7 in slot 0: "Bán", "Bán hết" sends 14 00 00000007. Both
// pages and the sale menu are kept as road_cmd_*.png.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "peer/DataRoad.h"
#include "peer/ItemPayloads.h"
#include "peer/WorldKit.h"
#include "screen/GameScr.h"
#include "screen/ItemRoadTestSupport.h"
#include "ui/Command.h"
#include "world/Char.h"
#include "world/Item.h"

namespace qel {
namespace {

namespace kit = peer::kit;

constexpr int kSecondPage = 16;

class CommandRoadTest : public test::ItemRoadTest {
 protected:
  void SetUp() override {
    oneCharacterRoad(entryAt("Làng", 120));
    kit::PeerOwnChar own;
    own.set1[0] = {0, 3, 1};
    own.set1[1] = {1, 5, 1};
    // Page two: its first and third slots.
    own.set2[0] = {2, 4, 2};
    own.set2[2] = {3, 1, 2};
    own.bag = {{16, false, std::nullopt, false, 7}};
    oneFightSkill(own);
    serveItems(templates(20, [](int i, peer::PeerItemTemplate& t) {
      t.type = i;
      t.name = "Đồ " + std::to_string(i);
    }));
    road.onRequest = [this](peer::PeerConn& c, const peer::RoadRequest& r) { answerIcon(c, r); };
    ClientWindowTest::SetUp();
    storeWorldRecords(1);
  }
  int page() {
    return slot1([](GameCanvasState&) { return GameScr::st().indextabTrangbi; });
  }
  void clickPageCommand() {
    const auto [px, py] = slot1([](GameCanvasState&) {
      const Command& c = *GameScr::gI().cmdTrangbi2;
      return std::make_pair(c.x + c.w / 2, c.y + c.h / 2);
    });
    click(px, py);
  }
  void settle() {
    for (int i = 0; i < 10; ++i) app->frame();
  }
};

TEST_F(CommandRoadTest, TheEquipmentPagesAndTheBagSale) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  zoom = QEL::zoomLevel();
  ASSERT_TRUE(frameUntil([](GameCanvasState&) {
    const auto& body = Char::gI().arrItemBody;
    return body.size() >= 32 && body[kSecondPage + 2] && body[kSecondPage + 2]->template_;
  })) << peer->dump();

  openMainMenu();
  choose("Bản thân");
  ASSERT_TRUE(menuShown("Trang bị"));
  choose("Trang bị");
  ASSERT_TRUE(frameUntil([](GameCanvasState&) {
    const auto& s = GameScr::st();
    return s.isPaintInfoMe && s.indexMenu == 4;
  }));
  settle();
  shot("road_cmd_equipment");
  clickPageCommand();
  ASSERT_EQ(page(), kSecondPage);
  settle();
  shot("road_cmd_equipment_page2");
  clickPageCommand();
  ASSERT_EQ(page(), 0);
  clickPageCommand();
  ASSERT_EQ(page(), kSecondPage);

  // Page two's third slot: its "Chọn" offers putting it away.
  key(GLFW_KEY_DOWN);
  for (int i = 0; i < 4 && slot1([](GameCanvasState&) { return GameScr::st().indexSelect; }) != 2;
       ++i)
    key(GLFW_KEY_RIGHT);
  ASSERT_EQ(slot1([](GameCanvasState&) { return GameScr::st().indexSelect; }), 2);
  ASSERT_EQ(slot1([](GameCanvasState&) {
              const auto& left = GameScr::gI().left;
              return left ? left->idAction : 0;
            }),
            11082);
  key(GLFW_KEY_F1);
  ASSERT_TRUE(menuShown("Cất vào hành trang"));
  size_t before = road.requests().size();
  choose("Cất vào hành trang");
  EXPECT_EQ(sentAfter(before, 15), (peer::Buf{0x12})) << peer->dump();
  slot1([](GameCanvasState&) {
    GameScr::gI().resetButton();
    return 0;
  });
  app->frame();

  // The bag's stack of 7: "Bán", "Bán hết".
  openMainMenu();
  choose("Bản thân");
  ASSERT_TRUE(menuShown("Hành trang"));
  choose("Hành trang");
  ASSERT_TRUE(frameUntil([](GameCanvasState&) {
    const auto& s = GameScr::st();
    return s.isPaintInfoMe && s.indexMenu == 0;
  }));
  key(GLFW_KEY_DOWN);
  ASSERT_EQ(slot1([](GameCanvasState&) { return GameScr::st().indexSelect; }), 0);
  key(GLFW_KEY_F1);
  ASSERT_TRUE(menuShown("Bán"));
  choose("Bán");
  ASSERT_TRUE(menuShown("Bán hết"));
  settle();
  shot("road_cmd_sale_menu");
  before = road.requests().size();
  choose("Bán hết");
  EXPECT_EQ(sentAfter(before, 14), (peer::Buf{0, 0, 0, 0, 7})) << peer->dump();
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
