// Monsters and what lives beside them, drawn by their own paint with the OpenGL backend in a
// hidden window (run under xvfb-run), at zoom level 2, one panel each, written as
// gallery/monsters.png in the build tree: ordinary, framed and two-layer monsters with their bars,
// rank titles and status icons, eggs, training dummies, souls and non-player characters. Every
// picture is made here, as template images and as the slot's icon records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>

#include "render/GlWindow.h"
#include "render/mFont.h"
#include "support/Gallery.h"
#include "world/BuNhin.h"
#include "world/EffectTestSupport.h"
#include "world/EggMonters.h"
#include "world/Mob.h"
#include "world/MobSoul.h"
#include "world/MobTemplate.h"
#include "world/Npc.h"
#include "world/Part.h"
#include "world/TileMap.h"
#include "world/WindowTestSupport.h"

namespace qel {
namespace {

constexpr int kZoom = 2, kPanelW = 160, kPanelH = 120, kColumns = 4;
constexpr int kPixW = kPanelW * kZoom, kPixH = kPanelH * kZoom;

GlWindow& window() {
  static GlWindow* w = new GlWindow(
      {.width = kPixW, .height = kPixH, .title = "monsters", .visible = false, .swapInterval = 0});
  return *w;
}

using test::picture;  // device pixels

// A filled ellipse inside the picture, in rgb, with a darker rim.
Bytes blob(int w, int h, uint32_t rgb) {
  return picture(w, h, [=](int x, int y) {
    const float u = (x + 0.5f - w / 2.0f) / (w / 2.0f), v = (y + 0.5f - h / 2.0f) / (h / 2.0f);
    const float d = u * u + v * v;
    if (d > 1) return 0u;
    const uint32_t c = d > 0.7f ? (rgb >> 1) & 0x7F7F7F : rgb;
    return (c << 8) | 0xFF;
  });
}

std::shared_ptr<Image> imageOf(const Bytes& png) {
  return Image::fromBytes(std::make_shared<const Bytes>(png));
}

class MonstersWindowTest : public test::WindowWorldTest {
 protected:
  MonstersWindowTest() : WindowWorldTest(window, kZoom, kPanelW, kPanelH) {}
  void TearDown() override {
    Char::gI().mobFocus.reset();
    Char::gI().npcFocus.reset();
    WindowWorldTest::TearDown();
  }
  std::vector<uint8_t> panel(const std::function<void(mGraphics&)>& paint) {
    return test::glPanel(window(), kPixW, kPixH, [&](mGraphics& g) {
      g.setColor(0x2E4A66);
      g.fillRect(0, 0, kPanelW, kPanelH * 3 / 4);
      g.setColor(0x3B5A30);
      g.fillRect(0, kPanelH * 3 / 4, kPanelW, kPanelH);
      paint(g);
    });
  }
  // Whether some pixel of the panel is close to the colour.
  static bool has(const std::vector<uint8_t>& px, uint32_t rgb, int tolerance = 30) {
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
      int d = 0;
      for (int c = 0; c < 3; ++c)
        d = std::max(d, std::abs(px[i + static_cast<size_t>(c)] -
                                 static_cast<int>((rgb >> (16 - 8 * c)) & 0xFF)));
      if (d <= tolerance) return true;
    }
    return false;
  }
  // Template id in the slot's table with the pictures given.
  static MobTemplate& tmpl(int id, std::vector<std::shared_ptr<Image>> imgs) {
    auto& table = Mob::st().arrMobTemplate;
    if (static_cast<int>(table.size()) <= id) table.resize(static_cast<size_t>(id) + 1);
    auto t = std::make_shared<MobTemplate>();
    t->mobTemplateId = static_cast<int16_t>(id);
    t->type = 1;
    t->name = "mob " + std::to_string(id);
    t->imgs = std::move(imgs);
    table[static_cast<size_t>(id)] = t;
    return *t;
  }
  // A monster of the template at (x, y), standing, with hp of 100.
  static std::shared_ptr<Mob> mob(int id, int x, int y, int hp = 100, bool isBoss = false) {
    auto m = std::make_shared<Mob>(0, false, false, false, false, false, id, 1, hp, 10, 100, x, y,
                                   2, 0, isBoss, false);
    return m;
  }
  static void record(int id, const Bytes& png) { RMS::saveRMS(std::to_string(id), png); }
};

TEST_F(MonstersWindowTest, GalleryOfMonstersAndTheirNeighbours) {
  std::vector<std::vector<uint8_t>> panels;
  Char& me = Char::gI();

  // Ordinary monsters facing right and left; the focused one shows its health bar, the ranked
  // ones their titles.
  auto green = imageOf(blob(40, 56, 0x5FCF5A));
  tmpl(100, {green, green, green});
  auto red = imageOf(blob(48, 40, 0xE0663C));
  tmpl(101, {red, red, red});
  panels.push_back(panel([&](mGraphics& g) {
    auto a = mob(100, 30, 85, 60);
    me.mobFocus = a;
    a->paint(g);
    me.mobFocus.reset();
    for (int rank = 1; rank <= 3; ++rank) {
      auto b = mob(rank % 2 ? 101 : 100, 30 + 38 * rank, 85);
      b->levelBoss = static_cast<int16_t>(rank);
      b->dir = rank == 2 ? -1 : 1;
      b->paint(g);
    }
  }));

  // A framed monster from a sheet of two parts, facing right and left, with its bar; a
  // two-layer monster and its preview.
  {
    auto sheet = imageOf(picture(64, 64, [](int x, int y) {
      if (x < 32 && y < 40) return 0x8E6BE8FFu;                               // body
      if (x >= 32 && y < 24) return (y / 4) % 2 ? 0xF2D24CFFu : 0xC9A62AFFu;  // striped head
      return 0u;
    }));
    for (int id : {150, 240}) {
      auto& t = tmpl(id, {sheet});
      t.imginfo = {ImageInfo{0, 0, 16, 20}, ImageInfo{16, 0, 16, 12}};
      Frame f;
      f.dx = {-8, -2};
      f.dy = {-20, -32};
      f.idImg = {0, 1};
      f.flip = {0, 1};
      f.onTop = {1, 0};
      t.frameBoss = {f};
      t.frameBossMove = Bytes{0};
    }
  }
  panels.push_back(panel([&](mGraphics& g) {
    auto framed = mob(150, 30, 90, 70, true);
    me.mobFocus = framed;
    framed->paint(g);
    me.mobFocus.reset();
    auto mirrored = mob(150, 70, 90, 100, true);
    mirrored->dir = -1;
    mirrored->paint(g);
    auto layered = mob(240, 110, 90, 100, true);
    layered->paint(g);
    layered->paintPreviewTop(g, 140, 50);
    layered->paintPreviewBottom(g, 140, 50);
  }));

  // The five status icons around a monster: held, frozen, wind, fire, stunned.
  const std::pair<int, uint32_t> statusIcons[] = {
      {1082, 0xB0B0B0}, {1084, 0x909090}, {290, 0x9EE6FF},  {998, 0xD8F5D0},
      {999, 0xC0EAB8},  {1000, 0xA8DFA0}, {1013, 0xFF8A1E}, {1014, 0xFF6A10},
      {1015, 0xFFA040}, {1016, 0xFF5000}, {494, 0xFFF05A}};
  for (auto [id, rgb] : statusIcons) record(id, blob(16, 16, rgb));
  panels.push_back(panel([&](mGraphics& g) {
    for (int k = 0; k < 3; ++k) {
      auto m = mob(100, 30 + 50 * k, 90);
      m->isDontMove = m->isIce = m->isWind = m->isFire = m->isDisable = true;
      tick(5 * k);
      m->paint(g);
    }
  }));

  // Eggs falling, landed and hatching, on the egg picture's frames.
  GameScr::st().imgEggMonters = imageOf(picture(64, 64 * 6, [](int x, int y) {
    const int frame = y / 64;
    const float u = (x - 31.5f) / 22, v = ((y % 64) - 36.0f) / 26;
    if (u * u + v * v > 1) return 0u;
    const bool crack = frame >= 4 && std::abs(x - 32 + ((y % 64) / 4) % 3 * 3) < 2;
    return crack ? 0x4A3A20FFu : 0xF4EAD0FFu - (frame * 0x0A0A0A00u);
  }));
  panels.push_back(panel([&](mGraphics& g) {
    for (int frame = 0; frame < 6; ++frame) {
      EggMonters egg(16 + 26 * frame, frame < 4 ? 50 + 10 * frame : 90);
      egg.frame = frame;
      egg.status = frame < 4 ? 0 : 1;
      ASSERT_TRUE(egg.isInView());
      egg.paint(g);
    }
  }));

  // Training dummies, one just hit.
  record(1180, picture(32, 56, [](int x, int y) {
           const bool post = std::abs(x - 16) < 3;
           const bool arms = y > 14 && y < 20;
           const bool head = std::hypot(x - 16.0f, y - 8.0f) < 7;
           const bool body = y >= 14 && y < 40 && std::abs(x - 16) < 8;
           return head || body ? 0xD8B070FFu : post || arms ? 0x8A5A2AFFu : 0u;
         }));
  record(288, blob(36, 36, 0xFFFFFF));
  panels.push_back(panel([&](mGraphics& g) {
    BuNhin calm("Bù nhìn", 50, 95);
    calm.paint(g);
    BuNhin hit("Bù nhìn", 110, 95);
    hit.isInjure = true;
    hit.paint(g);
    EXPECT_FALSE(hit.isInjure);
  }));

  // Souls: a burst around a character and single souls on their way.
  record(1433, blob(12, 12, 0x7FE8FF));
  record(1434, blob(12, 12, 0xC8F8FF));
  panels.push_back(panel([&](mGraphics& g) {
    Res::r().setSeed(3);
    auto c = character(2, 110, 95);
    MobSoul burst(40, 95);
    for (int i = 0; i < 6; ++i) burst.update();
    burst.paint(g);
    for (int k = 0; k < 3; ++k) {
      MobSoul single(90 + 20 * k, 90, c);
      for (int i = 0; i < 4 * k; ++i) single.update();
      tick(k);
      single.paint(g);
    }
  }));

  // Non-player characters: the three drawn from one picture (the zone keeper with the zone,
  // the focused gate with its arrow, the well) and one drawn from its head, body and legs.
  auto& npcs = Npc::st().arrNpcTemplate;
  npcs.assign(41, nullptr);
  for (int id : {13, 27, 31, 40}) {
    auto t = std::make_shared<NpcTemplate>();
    t->npcTemplateId = id;
    t->name = id == 40 ? "Bà Ba" : "npc";
    npcs[static_cast<size_t>(id)] = t;
  }
  npcs[40]->headId = 0;
  npcs[40]->legId = 1;
  npcs[40]->bodyId = 2;
  record(1060, blob(28, 44, 0x3C8CE0));
  record(1224, picture(36, 48, [](int x, int y) {
           return (x < 6 || x >= 30 || y < 6) ? 0x9A8A7AFFu
                                              : ((x / 6 + y / 6) % 2 ? 0x5A4A3AFFu : 0u);
         }));
  record(1291, blob(32, 28, 0x6A7A8A));
  record(988, picture(14, 10, [](int x, int y) {
           return std::abs(x - 7) <= 7 - y * 7 / 10 ? 0xFFE040FFu : 0u;
         }));
  auto& parts = GameScr::st().parts;
  parts.clear();
  struct Look {
    int type, w, h;
    uint32_t rgb;
  };
  // Part ids 0 to 2: the head, the legs, the body.
  for (const Look& look :
       {Look{0, 14, 14, 0xF0C8A0}, Look{2, 12, 12, 0x3050A0}, Look{1, 16, 14, 0xC04040}}) {
    auto p = std::make_shared<Part>(look.type);
    for (size_t i = 0; i < p->pi.size(); ++i) {
      p->pi[i] = std::make_shared<PartImage>();
      p->pi[i]->id = static_cast<int16_t>(2000 + 100 * look.type + static_cast<int>(i));
      record(p->pi[i]->id, blob(look.w * kZoom, look.h * kZoom, look.rgb));
    }
    parts.push_back(p);
  }
  TileMap::st().zoneID = 7;
  panels.push_back(panel([&](mGraphics& g) {
    auto zone = std::make_shared<Npc>(0, 1, 20, 95, 13);
    zone->paint(g);
    auto gate = std::make_shared<Npc>(0, 1, 58, 95, 27);
    me.npcFocus = gate;
    gate->paint(g);
    me.npcFocus.reset();
    auto well = std::make_shared<Npc>(0, 1, 96, 95, 31);
    well->paint(g);
    auto drawn = std::make_shared<Npc>(0, 1, 135, 95, 40);
    drawn->cdir = -1;
    drawn->paint(g);
  }));

  const std::string out = test::writeGallerySheet(panels, kPixW, kPixH, kColumns, "monsters.png");
  ASSERT_FALSE(out.empty());
  std::printf("%s\n", out.c_str());

  // What each painter must have put there.
  EXPECT_TRUE(has(panels[0], 0x5FCF5A) && has(panels[0], 0xE0663C));     // both bodies
  EXPECT_TRUE(has(panels[1], 0x8E6BE8) && has(panels[1], 0xF2D24C));     // framed parts
  EXPECT_TRUE(has(panels[2], 0x9EE6FF) && has(panels[2], 0xFFF05A));     // frozen, stunned
  EXPECT_TRUE(has(panels[3], 0xF4EAD0));                                 // eggs
  EXPECT_TRUE(has(panels[4], 0xD8B070) && has(panels[4], 0xFFFFFF, 4));  // dummy, its flash
  EXPECT_TRUE(has(panels[5], 0x7FE8FF) || has(panels[5], 0xC8F8FF));     // souls
  EXPECT_TRUE(has(panels[6], 0x3C8CE0) && has(panels[6], 0xC04040));     // picture, parts
}

}  // namespace
}  // namespace qel
