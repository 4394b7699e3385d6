// The road into the game in a real window (run under xvfb-run): the application started with the
// default server list naming the scripted game server, driven by pointer events of the window,
// against the server's transcript; and a picture of every pre-game screen at zoom level 2 (the
// variant chooser with a row marked, the login fields with text typed too), written as
// build/<preset>/gallery/pregame_<screen>.png.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "peer/LoginRoad.h"
#include "platform/RMS.h"
#include "ui/ClientWindowTest.h"
#include "ui/CreateCharScr.h"
#include "ui/LanguageScr.h"
#include "ui/LoginScr.h"
#include "ui/Paint.h"
#include "ui/SelectCharScr.h"
#include "ui/SelectServerScr.h"
#include "ui/StandInParts.h"
#include "ui/TField.h"
#include "ui/TypeClientScr.h"

namespace qel {
namespace {

using peer::LoginRoad;
using peer::Peer;
using peer::PeerChar;
using peer::PeerWriter;

class PreGameWindowTest : public test::ClientWindowTest {
 protected:
  void shot(const std::string& name) { ClientWindowTest::shot("pregame_" + name); }
};

TEST_F(PreGameWindowTest, FirstRunAsksForTheClientVariantOnSlotOne) {
  app->create();
  ASSERT_TRUE(frameUntilScreen<TypeClientScr>(60));
  EXPECT_EQ(QEL::shownSlot(), 1);
  shot("typeclient");
  // A marked row, as the keys leave it.
  slot1([](GameCanvasState& c) {
    std::dynamic_pointer_cast<TypeClientScr>(c.currentScreen)->indexRow = 1;
    return 0;
  });
  shot("typeclient_marked");

  // The language screen as the splash shows it without a stored language.
  slot1([](GameCanvasState& c) {
    c.isTouch = false;
    c.languageScr->switchToMe();
    return 0;
  });
  app->frame();
  shot("language");

  // Choosing a variant stores it and ends the process.
  slot1([](GameCanvasState& c) {
    c.isTouch = true;
    std::make_shared<TypeClientScr>()->switchToMe();
    return 0;
  });
  app->frame();
  auto [x, y] = slot1([](GameCanvasState& c) {
    auto scr = std::dynamic_pointer_cast<TypeClientScr>(c.currentScreen);
    return std::make_pair(scr->popupX + 40, scr->popupY + 50 + 35 + 10);
  });
  click(x, y);
  EXPECT_EQ(exits, std::vector<int>{-1});
  EXPECT_EQ(slot1([](GameCanvasState&) { return RMS::loadRMSByte("typeClient"); }), 1);
}

TEST_F(PreGameWindowTest, QuickPlayLogsInAndAChosenCharacterIsAskedFor) {
  PeerChar a{0, "Hoa Mai", "Kiếm", 17, 11, 15, 10, 9};
  PeerChar b{1, "Thiết", "Tiêu", 9, 23, -1, -1, -1};
  road.characters = {a, b};
  beforeStart([] {
    RMS::saveRMS("typeClient", Bytes{0});
    test::seedParts();
  });
  app->create();
  ASSERT_TRUE(frameUntilScreen<SelectServerScr>(60));
  for (int i = 0; i < 3; ++i) app->frame();
  shot("selectserver");

  // The login screen, and back with nothing typed.
  ASSERT_NO_FATAL_FAILURE(loginScreenAndBack("pregame_login"));

  auto [qx, qy] = row(0);  // "Chơi mới"
  click(qx, qy);
  ASSERT_TRUE(serverGot("login")) << peer->dump();
  std::vector<peer::RoadRequest> got = road.requests();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].kind, "clientType");
  EXPECT_EQ(got[0].command, -29);
  EXPECT_EQ(got[0].sub, -125);
  EXPECT_EQ(got[1].command, -29);
  EXPECT_EQ(got[1].sub, -127);
  ASSERT_EQ(got[1].texts.size(), 6u);
  EXPECT_EQ(got[1].texts[0], "-1");
  EXPECT_EQ(got[1].texts[1], "80726");
  EXPECT_EQ(got[1].texts[2], "2.0.2.5");
  EXPECT_EQ(got[1].loginByte, 3);

  ASSERT_TRUE(frameUntilScreen<SelectCharScr>());
  auto names = slot1([](GameCanvasState&) { return SelectCharScr::gI().name; });
  EXPECT_EQ(names[0], "Hoa Mai");
  EXPECT_EQ(names[1], "Thiết");
  EXPECT_FALSE(names[2].has_value());
  for (int i = 0; i < 20; ++i) app->frame();  // the part pictures load
  slot1([](GameCanvasState&) {
    SelectCharScr::gI().indexSelect = 1;
    return 0;
  });
  shot("selectchar");

  auto [cx, cy] = slot1([](GameCanvasState&) {
    SelectCharScr& s = SelectCharScr::gI();
    return std::make_pair(s.x + s.w1char / 2, s.y + s.h1char / 2);
  });
  click(cx, cy);
  ASSERT_TRUE(serverGot("select")) << peer->dump();
  got = road.requests();
  EXPECT_EQ(got.back().command, -28);
  EXPECT_EQ(got.back().sub, -126);
  EXPECT_EQ(got.back().texts, std::vector<std::string>{"Hoa Mai"});
  EXPECT_TRUE(slot1([](GameCanvasState& c) { return c.isLoading; }));
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

TEST_F(PreGameWindowTest, AnEmptyListLeadsToCreationWhichAsksTheServer) {
  beforeStart([] {
    RMS::saveRMS("typeClient", Bytes{0});
    test::seedParts();
  });
  app->create();
  ASSERT_TRUE(frameUntilScreen<SelectServerScr>(60));
  auto [qx, qy] = row(0);
  click(qx, qy);
  ASSERT_TRUE(serverGot("login")) << peer->dump();
  ASSERT_TRUE(frameUntilScreen<CreateCharScr>());
  slot1([](GameCanvasState& c) {
    CreateCharScr::st().tAddName->setText("Tanthu");
    CreateCharScr::st().indexGender = 1;
    CreateCharScr::st().indexHair = 2;
    return 0;
  });
  for (int i = 0; i < 20; ++i) app->frame();
  slot1([](GameCanvasState&) {
    CreateCharScr::st().indexGender = 1;
    CreateCharScr::st().indexHair = 2;
    return 0;
  });
  shot("createchar");

  // The centre soft key: "Tạo mới".
  auto [sx, sy] = slot1([](GameCanvasState& c) { return std::make_pair(c.w / 2, c.h - 10); });
  click(sx, sy);
  ASSERT_TRUE(serverGot("create")) << peer->dump();
  peer::RoadRequest made = road.requests().back();
  EXPECT_EQ(made.command, -28);
  EXPECT_EQ(made.sub, -125);
  EXPECT_EQ(made.texts, std::vector<std::string>{"Tanthu"});
  EXPECT_EQ(made.gender, 1);
  EXPECT_EQ(made.hair, 24);
  // The server's new list brings character selection with the new character.
  ASSERT_TRUE(frameUntilScreen<SelectCharScr>());
  EXPECT_EQ(slot1([](GameCanvasState&) { return SelectCharScr::gI().name[0]; }), "Tanthu");

  // The verification form, as the in-game screen opens it.
  slot1([](GameCanvasState& c) {
    c.regScr->switchToMe();
    return 0;
  });
  app->frame();
  shot("register");
}

// Typed text in the login screen's two fields, in the real window: kept as
// pregame_login_typed.png; in the account field the rows of the text's colour are centred in
// the box as it is drawn.
TEST_F(PreGameWindowTest, TheLoginFieldsShowTheTypedTextInTheirMiddle) {
  beforeStart([] { RMS::saveRMS("typeClient", Bytes{0}); });
  app->create();
  ASSERT_TRUE(frameUntilScreen<SelectServerScr>(60));
  auto [x, y] = row(1);
  click(x, y);
  ASSERT_TRUE(current<LoginScr>());
  const auto box = slot1([](GameCanvasState& c) {
    auto login = std::dynamic_pointer_cast<LoginScr>(c.loginScr);
    login->tfUser->setText("Kiếm Sĩ gÝ");
    login->tfPass->setText("bimat99");
    const TField& f = *login->tfUser;
    return std::array<int, 3>{f.x, f.y, f.width};
  });
  app->frame();
  shot("login_typed");
  const int z = QEL::zoomLevel();
  GlWindow& w = app->window();
  const int fw = w.framebufferWidth();
  const std::vector<uint8_t> px = w.readPixels(0, 0, fw, w.framebufferHeight());
  // Rows inside the box's rim holding a pixel near the typed text's cream.
  int first = -1, last = -1;
  for (int gy = (box[1] + 3) * z; gy < (box[1] + Paint::kTileH - 3) * z; ++gy)
    for (int gx = (box[0] + 6) * z; gx < (box[0] + box[2] - 6) * z; ++gx) {
      const uint8_t* p = &px[(static_cast<size_t>(gy) * fw + gx) * 4];
      if (std::abs(p[0] - 0xF5) > 40 || std::abs(p[1] - 0xDE) > 40 || std::abs(p[2] - 0xB3) > 40)
        continue;
      if (first < 0) first = gy;
      last = gy;
      break;
    }
  ASSERT_GE(first, 0);
  EXPECT_NEAR((first + last + 1) / 2.0, (box[1] + Paint::kTileH / 2.0) * z, 2.0 * z)
      << "text rows " << first << " to " << last;
}

}  // namespace
}  // namespace qel
