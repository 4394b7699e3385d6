// The item details panel and the alert window through the real client in a real window (run
// under xvfb-run) against the scripted server: the user taps a bag item in the personal panel's
// bag tab; the client asks for its details (42), the server's answer with an expiry and options
// fills the panel beside the bag, kept in the gallery as road_details_bag.png; the server's alert
// (53) with a title and rows tagged "c4" and "c9" shows them red and green
// (road_details_alert.png), and the Close key closes it.
#include <GLFW/glfw3.h>

#include <algorithm>
#include <memory>

#include "peer/DataRoad.h"
#include "peer/DetailsRoad.h"
#include "peer/ItemPayloads.h"
#include "peer/WorldKit.h"
#include "screen/GameScr.h"
#include "screen/ItemRoadTestSupport.h"
#include "ui/Command.h"
#include "ui/Scroll.h"
#include "world/Char.h"
#include "world/Item.h"

namespace qel {
namespace {

namespace kit = peer::kit;

constexpr int kSwordSlot = 3, kSwordTemplate = 7;

class ItemDetailsPanelRoadTest : public test::ItemRoadTest {
 protected:
  void SetUp() override {
    oneCharacterRoad(entryAt("Làng", 120));
    kit::PeerOwnChar own;
    own.bag.assign(12, {});
    own.bag[0] = {1, false, 2, false, 1};
    own.bag[kSwordSlot] = {kSwordTemplate, false, 12, false, 1};
    oneFightSkill(own);
    peer::ItemBlob items = templates(20, [](int i, peer::PeerItemTemplate& t) {
      t.type = i % 10;
      if (i == kSwordTemplate) {
        t.name = "Kiếm Hỏa Long";
        t.description = "Rèn từ lửa của rồng.";
      }
    });
    items.options = {{"Tấn công +#", 0},
                     {"Chính xác +#", 1},
                     {"Kích ẩn +#", 2},
                     {"Chí mạng +#%", 3},
                     {"Tinh luyện +#", 8}};
    serveItems(items);
    peer::PeerItemDetails sword;
    sword.expires = 1'900'000'000'000;
    sword.prices = {1500};
    sword.sys = 1;
    sword.options = {{0, 120}, {1, 30}, {2, 50}, {3, 10}, {4, 3}};
    details.items[{3, kSwordSlot}] = sword;
    road.onRequest = [this](peer::PeerConn& c, const peer::RoadRequest& r) {
      if (!answerIcon(c, r)) details.answer(c, r);
    };
    ClientWindowTest::SetUp();
    storeWorldRecords(1);
  }
  // The details requests (42) for the sword's bag slot.
  size_t swordRequests() {
    size_t n = 0;
    for (const peer::RoadRequest& r : road.requests())
      if (r.command == 42 && r.payload == peer::Buf{3, kSwordSlot}) ++n;
    return n;
  }
  // The window's pixels, rows from the top, and whether a colour lies in a rectangle of game
  // pixels.
  bool colourIn(uint32_t rgb, int gx, int gy, int gw, int gh) {
    app->render();
    glFinish();
    GlWindow& w = app->window();
    const int fw = w.framebufferWidth(), fh = w.framebufferHeight(), z = QEL::zoomLevel();
    const std::vector<uint8_t> px = w.readPixels(0, 0, fw, fh);
    for (int y = std::max(0, gy * z); y < std::min(fh, (gy + gh) * z); ++y)
      for (int x = std::max(0, gx * z); x < std::min(fw, (gx + gw) * z); ++x) {
        const size_t i = (static_cast<size_t>(y) * fw + x) * 4;
        bool near = true;
        for (int k = 0; k < 3; ++k)
          near = near && std::abs(px[i + k] - static_cast<int>((rgb >> (16 - 8 * k)) & 0xFF)) <= 8;
        if (near) return true;
      }
    return false;
  }

  peer::DetailsRoad details;
};

TEST_F(ItemDetailsPanelRoadTest, ABagItemsDetailsFillThePanelAndTheServersAlertShowsInColour) {
  ASSERT_TRUE(enterWithBag(12)) << peer->dump();
  ASSERT_TRUE(frameUntil([](GameCanvasState&) {
    const auto& bag = Char::gI().arrItemBag;
    return bag.size() == 12 && bag[kSwordSlot] && bag[kSwordSlot]->template_;
  }));
  // The personal panel on its bag tab, as the Myself menu opens it, in the wide layout of a
  // large touch screen.
  slot1([](GameCanvasState&) {
    auto& s = GameScr::st();
    s.currentCharViewInfo = Char::gIPtr();
    s.indexMenu = 0;
    GameScr::gI().doMiniMenuInforMe();
    s.popupW = 310;
    s.popupX = s.gW / 2 - 155;
    s.indexTitle = 1;
    return 0;
  });
  for (int i = 0; i < 10; ++i) app->frame();
  EXPECT_EQ(swordRequests(), 0u);
  const auto [cx, cy] = slot1([](GameCanvasState&) {
    const auto& s = GameScr::st();
    return std::make_pair(s.xstart + kSwordSlot * 28 + 14, s.ystart + 14);
  });
  click(cx, cy);
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return swordRequests() >= 1; })) << peer->dump();
  ASSERT_TRUE(frameUntil([](GameCanvasState&) {
    const auto& shown = GameScr::gI().infoItem;
    return shown && shown->expires != 0 && shown->options && shown->options->size() == 5;
  })) << peer->dump();
  for (int i = 0; i < 10; ++i) app->frame();
  EXPECT_EQ(swordRequests(), 1u);
  const auto [x, y, w, h] = slot1([](GameCanvasState&) {
    const auto& s = GameScr::st();
    EXPECT_TRUE(s.isPaintItemInfo);
    EXPECT_EQ(GameScr::gI().infoItem, Char::gI().arrItemBag[kSwordSlot]);
    // Beside the bag: its name, its stars, its lines and its options counted for the scroll.
    EXPECT_EQ(s.inforX, s.popupX + 175);
    EXPECT_GE(s.indexRowMax, 4 + 5);
    EXPECT_NE(std::find(s.windowsPainted.begin(), s.windowsPainted.end(), "paintItemInfo"),
              s.windowsPainted.end());
    return std::make_tuple(s.inforX, s.inforY, s.inforW, s.inforH);
  });
  shot("road_details_bag");
  EXPECT_TRUE(colourIn(0xCF9F38, x - 1, y - 1, w + 2, 1)) << "the panel's border";
  EXPECT_TRUE(colourIn(0x642200, x + 2, y + h - 4, 4, 2)) << "the panel's fill";

  // The server's alert, in colour; "Đóng" closes it.
  road.push(53, kit::alertWindow("Thông báo", "c4Nguy hiểm\nc9An toàn\nc0Hết"));
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().isPaintAlert; }))
      << peer->dump();
  for (int i = 0; i < 5; ++i) app->frame();
  const auto [ax, ay] = slot1([](GameCanvasState&) {
    const auto& s = GameScr::st();
    EXPECT_FALSE(s.isPaintItemInfo);
    EXPECT_EQ(GameScr::gI().texts, (std::vector<std::string>{"c4Nguy hiểm", "c9An toàn", "c0Hết"}));
    EXPECT_EQ(GameScr::gI().right->idAction, GameScr::kCloseAlert);
    return std::make_pair(s.xstart + 5, s.ystart + 12);
  });
  shot("road_details_alert");
  EXPECT_TRUE(colourIn(0xFF0000, ax, ay, 80, 12)) << "the red row";
  EXPECT_TRUE(colourIn(0x66DF31, ax, ay + 12, 80, 12)) << "the green row";
  EXPECT_FALSE(colourIn(0x66DF31, ax, ay, 80, 12)) << "the red row is not green";
  key(GLFW_KEY_F2);
  EXPECT_TRUE(frameUntil([](GameCanvasState&) { return !GameScr::st().isPaintAlert; }, 10));
  EXPECT_TRUE(slot1([](GameCanvasState&) { return GameScr::gI().texts.empty(); }));
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
