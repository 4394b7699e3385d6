// The personal panel's tabs through the real client in a real window (run under xvfb-run)
// against the scripted server, in touch mode as the client runs: a dressed character's panel
// opened on its equipment tab as the Myself menu's openers open it; the page command tapped
// shows the second page and back; Right steps through every tab and Left steps back; each tab,
// drawn the same with and without texture pages and with no failure line, is kept in the gallery
// as road_panel_<tab>.png.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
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

constexpr int kEquipmentTab = 4, kSecondPage = 16;

class PersonalPanelRoadTest : public test::ItemRoadTest {
 protected:
  void SetUp() override {
    oneCharacterRoad(entryAt("Làng", 120));
    kit::PeerOwnChar own;
    // Worn: the first page's hat, weapon, armour, gloves and boots, and a second-page item.
    for (const auto& [type, upgrade] :
         std::vector<std::pair<int, int>>{{0, 12}, {1, 5}, {2, 3}, {3, 0}, {4, 16}, {6, 8}})
      own.set1[static_cast<size_t>(type)] = {type, upgrade, 1};
    own.set2[0] = {0, 4, 2};
    oneFightSkill(own);
    // Templates 0 to 15, each of its own slot type, with a stand-in icon.
    serveItems(templates(16, [](int i, peer::PeerItemTemplate& t) {
      t.type = i;
      t.name = "Đồ " + std::to_string(i);
    }));
    road.onRequest = [this](peer::PeerConn& c, const peer::RoadRequest& r) { answerIcon(c, r); };
    ClientWindowTest::SetUp();
    storeWorldRecords(1);
  }
  // The tab shown, and the equipment page.
  std::pair<int, int> tabAndPage() {
    return slot1([](GameCanvasState&) {
      const auto& s = GameScr::st();
      return std::make_pair(s.indexMenu, s.indextabTrangbi);
    });
  }
  std::string pageCaption() {
    return slot1([](GameCanvasState&) { return GameScr::gI().cmdTrangbi2->caption; });
  }
  // A few frames (the icons asked for arrive), then the tab's picture, the same without pages.
  void picture(const std::string& name) {
    for (int i = 0; i < 20; ++i) app->frame();
    shot("road_panel_" + name);
    expectSameWithoutPages(name);
  }
};

TEST_F(PersonalPanelRoadTest, EveryTabOpensStepsAndShowsTheEquipmentPages) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  zoom = QEL::zoomLevel();
  ASSERT_TRUE(frameUntil([](GameCanvasState&) {
    const auto& body = Char::gI().arrItemBody;
    return body.size() >= 32 && body[0] && body[kSecondPage] && body[kSecondPage]->template_;
  })) << peer->dump();
  ASSERT_TRUE(slot1([](GameCanvasState& c) { return c.isTouch; }));
  testing::internal::CaptureStderr();

  // The equipment tab of the own character, the tab row focused.
  slot1([](GameCanvasState&) {
    auto& s = GameScr::st();
    s.currentCharViewInfo = Char::gIPtr();
    s.indexMenu = kEquipmentTab;
    s.indextabTrangbi = 0;
    GameScr::gI().doMiniMenuInforMe();
    s.indexTitle = 0;
    return 0;
  });
  picture("equipment");
  EXPECT_EQ(pageCaption(), "T.Bị 2");

  // The page command: the second page, then the first again.
  const auto [px, py] = slot1([](GameCanvasState&) {
    const Command& c = *GameScr::gI().cmdTrangbi2;
    return std::make_pair(c.x + c.w / 2, c.y + c.h / 2);
  });
  click(px, py);
  EXPECT_EQ(tabAndPage(), std::make_pair(kEquipmentTab, kSecondPage));
  EXPECT_EQ(pageCaption(), "T.Bị 1");
  picture("equipment_page2");
  click(px, py);
  EXPECT_EQ(tabAndPage(), std::make_pair(kEquipmentTab, 0));
  EXPECT_EQ(pageCaption(), "T.Bị 2");

  // Right through every tab, round to the equipment again.
  const std::pair<int, const char*> tabs[] = {{5, "mount"}, {6, "beast"},  {7, "menh_cach"},
                                              {0, "bag"},   {1, "skills"}, {2, "potential"},
                                              {3, "info"},  {4, nullptr}};
  for (const auto& [tab, name] : tabs) {
    key(GLFW_KEY_RIGHT);
    ASSERT_EQ(tabAndPage().first, tab);
    if (name) picture(name);
  }
  key(GLFW_KEY_LEFT);
  EXPECT_EQ(tabAndPage().first, 3);
  key(GLFW_KEY_LEFT);
  EXPECT_EQ(tabAndPage().first, 2);

  const std::string failures = testing::internal::GetCapturedStderr();
  EXPECT_EQ(failures.find("paintWindows"), std::string::npos) << failures;
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
