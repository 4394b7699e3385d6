// The portrait layout (screenConfig.txt 1: a 600 x 700 window of 300 x 350 game pixels) through
// the real client in a real window (run under xvfb-run) against the scripted server, as a touch
// player tries it: a bag item of "Bản thân", "Hành trang" and a store item show the centre key
// "Xem", whose tap asks for the details; the store's "Mua nhiều" prompt keeps its three keys in
// the window; and an English server's screen shows the English contact line. Pictures go to
// build/<preset>/gallery/portrait_*.png.
#include <GLFW/glfw3.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "peer/ShopRoad.h"
#include "screen/ItemRoadTestSupport.h"
#include "ui/Dialog.h"
#include "ui/InputDlg.h"
#include "ui/PreGameSettings.h"
#include "ui/mResources.h"

namespace qel {
namespace {

namespace kit = peer::kit;

class PortraitRoadTest : public test::ItemRoadTest {
 protected:
  void SetUp() override {
    std::ofstream(home.path() / "screenConfig.txt") << "1\n";
    oneCharacterRoad(entryAt("Chợ", 120));
    kit::PeerOwnChar own = richOwn(12);
    own.bag[0] = {0, false, std::nullopt, false, 1};
    oneFightSkill(own);
    serveItems(templates(10, [](int, peer::PeerItemTemplate&) {}));
    road.onRequest = [this](peer::PeerConn& c, const peer::RoadRequest& r) { answerIcon(c, r); };
    shop = std::make_unique<peer::ShopRoad>(road);
    shop->lists[14] = {{0, 6}, {1, 7}};
    ClientWindowTest::SetUp();
    storeWorldRecords(1);
  }
  void shot(const std::string& name) { ClientWindowTest::shot("portrait_" + name); }
  // The screen's centre soft key as caption and action id ("-" when none).
  std::pair<std::string, int> centre() {
    return slot1([](GameCanvasState&) {
      const auto& k = GameScr::gI().center;
      return k ? std::make_pair(k->caption, k->idAction) : std::make_pair(std::string("-"), 0);
    });
  }
  // A tap on the soft-key band's centre key.
  void tapCentre() {
    const auto [x, y] = slot1(
        [](GameCanvasState& c) { return std::make_pair(c.hw, c.h - mScreen::st().cmdH / 2); });
    click(x, y);
  }

  std::unique_ptr<peer::ShopRoad> shop;
};

TEST_F(PortraitRoadTest, TheBagAndTheStoreOfferXemAndThePromptKeepsItsKeysInside) {
  ASSERT_TRUE(enterWithBag(12)) << peer->dump();
  ASSERT_EQ(app->window().width(), 600);
  ASSERT_EQ(app->window().height(), 700);
  ASSERT_EQ(slot1([](GameCanvasState& c) { return c.w; }), 300);

  // "Bản thân", "Hành trang", down onto the first bag slot: "Chọn", "Xem" and "Đóng".
  key(GLFW_KEY_F1);
  ASSERT_TRUE(menuShown("Bản thân"));
  choose("Bản thân");
  ASSERT_TRUE(menuShown("Hành trang"));
  choose("Hành trang");
  ASSERT_TRUE(shown("paintBag:Hành trang"));
  key(GLFW_KEY_DOWN);
  ASSERT_TRUE(leftIs(11022)) << where();
  EXPECT_EQ(centre(), (std::pair<std::string, int>{"Xem", 11023}));
  shot("bag");
  tapCentre();
  EXPECT_TRUE(requested(42, peer::Buf{3, 0})) << peer->dump();
  shot("bag_details");
  closeAll();

  // The store, down onto its first item: "Mua", "Xem".
  road.push(30, kit::titledWindow(14, "", ""), conn);
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().arrItemStore.size() == 2; }));
  key(GLFW_KEY_DOWN);
  ASSERT_TRUE(leftIs(11020)) << where();
  EXPECT_EQ(centre(), (std::pair<std::string, int>{"Xem", 11019}));
  shot("store");

  // "Mua", "Mua nhiều": the prompt's three keys lie inside the 300 game pixels.
  key(GLFW_KEY_F1);
  ASSERT_TRUE(menuShown("Mua nhiều"));
  choose("Mua nhiều");
  ASSERT_TRUE(frameUntil([](GameCanvasState& c) {
    return c.currentDialog && c.currentDialog == std::static_pointer_cast<Dialog>(c.inputDlg);
  }));
  app->frame();
  shot("quantity");
  slot1([](GameCanvasState& c) {
    const Dialog& d = *c.currentDialog;
    for (const auto* k : {&d.left, &d.center, &d.right}) {
      EXPECT_TRUE(*k);
      if (!*k) continue;
      EXPECT_GE((*k)->x, 1) << (*k)->caption;
      EXPECT_LE((*k)->x + (*k)->w, c.w) << (*k)->caption;
    }
    return 0;
  });
  // Its "Đóng" closes it; the store's "Xem" tapped asks for the item's details.
  key(GLFW_KEY_F1);
  ASSERT_TRUE(frameUntil([](GameCanvasState& c) { return c.currentDialog == nullptr; }, 300));
  EXPECT_EQ(centre(), (std::pair<std::string, int>{"Xem", 11019}));
  tapCentre();
  EXPECT_TRUE(requested(42, peer::Buf{14, 0})) << peer->dump();
  shot("store_details");
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

TEST_F(PortraitRoadTest, AnEnglishServersScreenShowsTheEnglishContactLine) {
  test::EnvScope english(GameMidlet::kDefaultVariable,
                         "Test:127.0.0.1:" + std::to_string(peer->port()) + ":3:1");
  app->create();
  ASSERT_TRUE(frameUntilScreen<SelectServerScr>(240));
  for (int i = 0; i < 5; ++i) app->frame();
  EXPECT_TRUE(slot1([](GameCanvasState&) { return &mResources::t() == &mResources::english(); }));
  shot("server_english");
  // The texts of the shown frame: the English contact line over the English rows.
  RecordingBatch rec(app->view().windowW, app->view().windowH);
  recordFrame(rec);
  std::vector<std::string> texts;
  for (const Recorded& r : rec.items)
    if (r.kind == Recorded::Kind::text) texts.push_back(r.text);
  auto has = [&](const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  EXPECT_TRUE(has(PreGameSettings::kDefaultContactLineEnglish));
  EXPECT_FALSE(has(PreGameSettings::kDefaultContactLine));
  EXPECT_TRUE(has(mResources::english().playNewCaption));
}

}  // namespace
}  // namespace qel
