// The in-game frame in the real client in a real window (run under xvfb-run) against the
// scripted game server, at zoom 1 (1024 x 600) and zoom 2 (600 x 700): the scene with other
// characters, monsters, an egg, a dummy, ground items and exit arrows, the display with its bars,
// effects, count-down and status lines, the skill bar, the touch controls released and pressed, a
// speech bubble, the ticker and the strip; the loading screen and the key-entry row. Pictures go
// to build/<preset>/gallery/ingame_*.png. The scene, and the scene under the personal panel, read
// back the same drawn with texture pages and with every picture from a texture of its own.
#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "handlers/WorldWindowTest.h"
#include "peer/Blobs.h"
#include "peer/DataRoad.h"
#include "peer/MonsterPayloads.h"
#include "peer/WorldKit.h"
#include "render/MyImage.h"
#include "render/RenderTestSupport.h"
#include "render/mFont.h"
#include "screen/GameScr.h"
#include "ui/ChatPopup.h"
#include "ui/ChatTextField.h"
#include "world/Char.h"
#include "world/EggMonters.h"
#include "world/ItemMap.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/SmallImage.h"
#include "world/TileMap.h"

namespace qel {
namespace {

namespace kit = peer::kit;

class InGamePaintWindowTest : public test::WorldWindowTest {
 protected:
  void SetUp() override {
    kit::PeerMapEntry e = entryAt("Rừng", 300);
    e.zone = 3;
    e.y = 216;
    e.exits = {{120, 112, 144, 208}, {444, 96, 468, 192}};  // arrows beside them, in view
    e.mobs = {{.x = 360, .y = 216}, {.x = 410, .y = 216}};
    e.dummies = {{"Bù nhìn", 170, 216}};
    e.items = {{1, 16, 270, 216}, {2, 17, 335, 216}};
    oneCharacterRoad(e);
    road.mapFiles[kMap] = kit::mapFile(40, 14, floor());
    kit::PeerOwnChar own;
    own.head = 27;  // a head set of the stand-in table
    oneFightSkill(own);
    // The stand-in body parts and item templates; their pictures, the monster's and the scene's
    // icons are asked of the server, which draws them at the window's zoom.
    peer::StandInData data = peer::standInData(20);
    const peer::Buf& table = data.data.ranges[3].bytes;
    parts.assign(table.begin(), table.end());
    data.item.version = 1;
    road.blobReplies[-119] = peer::blobPayload(-119, data.item.build());
    road.onRequest = [this](peer::PeerConn& c, const peer::RoadRequest& r) {
      if (r.kind == "mobTemplate")
        c.send(-28, monsterTemplate(r.id));
      else if (r.kind == "requestIcon")
        c.send(-28, peer::iconPayload(r.id, icon(r.id)));
    };
    ClientWindowTest::SetUp();
  }
  // A walkable floor from row 9 down, deep enough that the camera keeps it above the strip.
  static std::vector<int> floor() {
    std::vector<int> tiles(40 * 14, 0);
    for (size_t i = 40 * 9; i < tiles.size(); ++i) tiles[i] = 1;
    return tiles;
  }
  // The picture the server sends for an icon id, at the window's zoom: the exit arrow, the
  // focus marker, and otherwise the stand-in icon (body parts by kind, a square for the rest).
  peer::Buf icon(int id) const {
    const int z = zoom.load();
    Bytes png;
    if (id == 1213) {  // an arrow pointing right
      png = test::picture(8 * z, 8 * z, [z](int x, int y) {
        return std::abs(y - 4 * z) <= 4 * z - x / 2 ? 0xFFD040FFu : 0u;
      });
    } else if (id == 988) {  // a marker pointing down
      png = test::picture(7 * z, 5 * z, [z](int x, int y) {
        return std::abs(2 * x - 7 * z) <= 7 * z - y * 7 / 5 ? 0xFFE040FFu : 0u;
      });
    } else {
      const peer::IconLook look = peer::standInIcon(id);
      return peer::pngPicture(std::max(1, look.w * z / 2), std::max(1, look.h * z / 2),
                              id >= 2000 && id < 2100 ? 0x40C0A0FF : look.rgba);
    }
    return peer::Buf(png.begin(), png.end());
  }
  // A monster template of one green picture, 20 x 24 game pixels at the window's zoom.
  peer::Buf monsterTemplate(int id) const {
    const int z = zoom.load(), w = 20 * z, h = 24 * z;
    kit::PeerMobTemplate t;
    t.id = id;
    t.pictures = {{peer::pngPicture(w, h, 0x5FCF5AFF), std::nullopt}};
    t.data = kit::classicTemplateData({{0, 0, 0, w, h}}, {{{{-10, -24, 0, 0, 1}}, std::nullopt}});
    return kit::mobTemplate(t);
  }
  // Reopens the window at w x h as client type `type` (1: zoom 1, 0: by the window's area) and
  // enters the world again (the nth login).
  void enter(int w, int h, int type, size_t nth) {
    app.reset();
    QEL::resetForTests();
    Graphics::clearCache();
    Image::clearCachesForTests();
    QEL::WindowConfig c = config();
    c.width = w;
    c.height = h;
    app = std::make_unique<QEL>(c);
    storeWorldRecords(1);
    zoom = type == 1 ? 1 : 2;
    beforeStart([type, table = parts] {
      RMS::saveRMS("typeClient", Bytes{static_cast<int8_t>(type)});
      RMS::saveRMS("xq_part", table);
      RMS::deleteAllResInQel();  // the icons kept at the last window's zoom
    });
    app->create();
    mFont::reload();  // fonts of this window's zoom, their pictures in its context
    login(nth, w);
    ASSERT_TRUE(inGame()) << peer->dump();
    const int conn = road.requests().back().conn;
    kit::PeerCharInfo other;
    other.name = "Bình";
    other.head = 27;
    other.x = 225;
    other.y = 216;
    road.push(3, kit::charArrives(2001, other), conn);
    // A few more, for a crowd with names and bars.
    for (int k = 1; k <= 4; ++k) {
      kit::PeerCharInfo more = other;
      more.name = "Bạn " + std::to_string(k);
      more.x = 225 + 40 * k;
      more.hp = 100 - 15 * k;
      road.push(3, kit::charArrives(2001 + k, more), conn);
    }
    road.push(-25, kit::text("Máy chủ bảo trì lúc 23h"), conn);
    road.push(-24, kit::text("Bạn nhận được 100 yên"), conn);
    ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::findCharById(2005) != nullptr; }))
        << peer->dump();
    // Rest on the floor until the monster's, the items' and the exit arrow's pictures came,
    // then dress the display.
    for (int i = 0; i < 40; ++i) app->frame();
    ASSERT_TRUE(frameUntil([](GameCanvasState&) {
      const auto t = Mob::st().arrMobTemplate.at(0);
      auto got = [](int id) {
        const auto e = SmallImage::st().imgNew.get(id);
        return e && e->img;
      };
      return t->imgs && !t->imgs->empty() && t->imgs->front() && got(2016) && got(1213);
    })) << peer->dump();
    slot1([](GameCanvasState&) {
      auto& s = GameScr::st();
      Char& me = Char::gI();
      GameScr::startFlyText("-125", me.cx + 30, me.cy - 40, 0);
      GameScr::startFlyText("+40", me.cx - 30, me.cy - 50, 2);
      Mob::st().vEggMonter.addElement(std::make_shared<EggMonters>(385, 216));
      if (auto it = elementOrNull(s.vItemMap, 0)) me.itemFocus = it;
      GameScr::gI().timeLengthMap = 600;
      GameScr::gI().timeStartMap = static_cast<int>(Clock::now() / 1000);
      if (auto other = GameScr::findCharById(2001))
        ChatPopup::addChatPopup("Chào bạn!", 1000, other);
      me.pPoint = 5;
      s.hpPotion = 12;
      s.mpPotion = 7;
      me.ctaskId = 3;
      // A second skill, so that the skill bar shows.
      if (me.vSkill.size() == 1) me.vSkill.addElement(me.vSkill.elementAt(0));
      return 0;
    });
    for (int i = 0; i < 3; ++i) app->frame();
  }
  // A click at a game point of a window whose pixels per game pixel are `scale`.
  void clickScaled(int gx, int gy, int scale) {
    app->input().touchDown(gx * scale, gy * scale, 0, 0);
    app->frame();
    app->input().touchUp(gx * scale, gy * scale, 0, 0);
    app->frame();
  }
  // Quick play and the choice of the character, clicked in a window w pixels wide.
  void login(size_t nth, int w) {
    ASSERT_TRUE(frameUntilScreen<SelectServerScr>(120));
    const int scale = w / slot1([](GameCanvasState& c) { return c.w; });
    auto [qx, qy] = row(0);
    clickScaled(qx, qy, scale);
    ASSERT_TRUE(serverGot("login", nth)) << peer->dump();
    ASSERT_TRUE(frameUntilScreen<SelectCharScr>());
    for (int i = 0; i < 10; ++i) app->frame();  // past the selection delay
    auto [cx, cy] = slot1([](GameCanvasState&) {
      SelectCharScr& s = SelectCharScr::gI();
      return std::make_pair(s.x + s.w1char / 2, s.y + s.h1char / 2);
    });
    clickScaled(cx, cy, scale);
    ASSERT_TRUE(serverGot("select", nth)) << peer->dump();
  }
  void shots(const std::string& zoom) {
    shot("ingame_scene_" + zoom);
    expectSameWithoutPages("the scene at " + zoom);
    slot1([](GameCanvasState&) {
      GameScr::st().isPaintInfoMe = true;
      return 0;
    });
    expectSameWithoutPages("the personal panel at " + zoom);
    slot1([](GameCanvasState&) {
      GameScr::st().isPaintInfoMe = false;
      return 0;
    });
    slot1([](GameCanvasState&) {
      mScreen::st().keyTouch = 4;
      return 0;
    });
    shot("ingame_pressed_" + zoom);
    slot1([](GameCanvasState&) {
      mScreen::st().keyTouch = -1;
      Char::gI().isCaptcha = true;
      GameScr::gI().captchaKeys = {-1, -1, -1, 0, 1, 2};
      return 0;
    });
    shot("ingame_captcha_" + zoom);
    slot1([](GameCanvasState&) {
      Char::gI().isCaptcha = false;
      Char::st().ischangingMap = true;
      return 0;
    });
    shot("ingame_loading_" + zoom);
    slot1([](GameCanvasState&) {
      Char::st().ischangingMap = false;
      return 0;
    });
  }

  Bytes parts;               // the body-part table
  std::atomic<int> zoom{2};  // the window's zoom, read by the server's thread
};

TEST_F(InGamePaintWindowTest, GalleryAtBothZooms) {
  enter(1024, 600, 1, 1);
  EXPECT_EQ(QEL::zoomLevel(), 1);
  shots("z1");
  enter(600, 700, 0, 2);
  EXPECT_EQ(QEL::zoomLevel(), 2);
  shots("z2");
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
