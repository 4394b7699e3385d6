// Characters drawn by their own paint with the OpenGL backend in a hidden window (run under
// xvfb-run), one panel each, written as gallery/characters.png (zoom 2) and
// gallery/characters_zoom1.png in the build tree: standing, running, jumping, dead and invisible,
// with a coat and a clan glove, on each motorbike, wolf and horse grade and on a new mount, and
// focused with its bar and clan line. Every picture is made here as the slot's icon records:
// coloured rectangles at the part sizes.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>

#include "render/GlWindow.h"
#include "render/mFont.h"
#include "support/Gallery.h"
#include "world/EffectTestSupport.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/NClass.h"
#include "world/Part.h"
#include "world/SmallImage.h"

namespace qel {
namespace {

constexpr int kPanelW = 160, kPanelH = 100, kColumns = 4, kMaxZoom = 2;

GlWindow& window() {
  static GlWindow* w = new GlWindow({.width = kPanelW * kMaxZoom,
                                     .height = kPanelH * kMaxZoom,
                                     .title = "characters",
                                     .visible = false,
                                     .swapInterval = 0});
  return *w;
}

// A w x h rectangle in rgb with a darker rim and a lighter stripe whose place tells the id.
Bytes tile(int w, int h, uint32_t rgb, int id) {
  std::vector<uint32_t> px;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool rim = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      const bool mark = h > 4 && y == 1 + id % (h - 2);
      const uint32_t c = rim ? (rgb >> 1) & 0x7F7F7F : mark ? (rgb | 0x404040) : rgb;
      px.push_back((c << 8) | 0xFF);
    }
  return test::pngBytes(w, h, px);
}

std::shared_ptr<Item> itemOf(int templateId, int sys) {
  auto t = std::make_shared<ItemTemplate>();
  t->id = static_cast<int16_t>(templateId);
  auto item = std::make_shared<Item>();
  item->template_ = t;
  item->sys = sys;
  return item;
}

class CharactersWindowTest : public test::WorldTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    window().makeCurrent();
    z = GetParam();
    zoomScope = std::make_unique<test::ZoomScope>(z);
    WorldTest::SetUp();
    test::setCanvasSize(kPanelW, kPanelH);
    camera(0, 0);
    GameScr::st().gW = kPanelW;
    GameScr::st().gH = kPanelH;
    mFont::reload();
    // Heights of every picture for the riders' leg pictures.
    auto atlas = std::make_shared<AtlasTable>(4000, std::array<int, 5>{0, 0, 0, 8, 10});
    SmallImage::st().smallImg = atlas;
    // Part 0 head (8 images), 1 leg (10), 2 body (18), 3 weapon (2), 27 the default head.
    struct Look {
      int id, type, w, h, first;
      uint32_t rgb;
    };
    auto& parts = GameScr::st().parts;
    parts.assign(28, nullptr);
    for (const Look& l : {Look{0, 0, 12, 12, 2000, 0xF0C8A0}, Look{1, 2, 10, 8, 2100, 0x3050A0},
                          Look{2, 1, 14, 12, 2200, 0xC04040}, Look{3, 3, 6, 16, 2300, 0xB0B0C0},
                          Look{27, 0, 12, 12, 2400, 0xE0B890}}) {
      auto p = std::make_shared<Part>(l.type);
      for (size_t i = 0; i < p->pi.size(); ++i) {
        p->pi[i] = std::make_shared<PartImage>();
        p->pi[i]->id = static_cast<int16_t>(l.first + static_cast<int>(i));
        icon(p->pi[i]->id, l.w, l.h, l.rgb);
      }
      parts[static_cast<size_t>(l.id)] = p;
    }
    // Coats, clan effects, mounts, exhaust and flames, dead, invisible and status pictures.
    for (int id = 1635; id <= 1657; ++id) icon(id, 12, 10, 0x7040A0);
    for (int id = 2029; id <= 2037; ++id) icon(id, 12, 10, 0x7040A0);
    for (int id = 1677; id <= 1691; ++id) icon(id, 6, 8, 0xFFD040);
    for (int id : {1709, 1710, 1711, 1800, 2055, 2056, 2057, 2063}) icon(id, 30, 14, 0x404040);
    for (int id = 2064; id <= 2071; ++id) icon(id, 32, 14, 0x206060);
    for (int id = 2047; id <= 2053; ++id) icon(id, 30, 18, 0x808080);
    for (int id : {1712, 1713, 1714, 1715, 1716, 1717, 1737, 1738}) icon(id, 30, 20, 0x8A5A2A);
    for (int id = 2072; id <= 2079; ++id) icon(id, 30, 20, 0xE8E8E8);
    for (int id = 2082; id <= 2096; ++id) icon(id, 6, 6, 0xFF6010);
    icon(1040, 24, 8, 0x907060);
    icon(1195, 10, 10, 0x60A0FF);
    icon(1196, 10, 10, 0xA0D0FF);
    icon(290, 8, 8, 0x9EE6FF);
    icon(1215, 6, 6, 0xFF4040);
    icon(3000, 34, 18, 0x40C080);  // the new mount
  }
  void TearDown() override {
    Char::gI().charFocus.reset();
    WorldTest::TearDown();
    Graphics::clearCache();
    SmallImage::st().smallImg.reset();
    zoomScope.reset();
  }
  void icon(int id, int w, int h, uint32_t rgb) {
    RMS::saveRMS(std::to_string(id), tile(w * z, h * z, rgb, id));
    made.insert(id);
  }
  // The riding head and body pictures the character will ask for.
  void ridingPictures(Char& c) {
    for (int id : {c.mountedHeadImage(), c.mountedBodyImage()})
      if (!made.count(id)) icon(id, 12, 12, id == c.mountedHeadImage() ? 0xF0C8A0 : 0xC04040);
  }
  std::shared_ptr<Char> dressed(int x, int y, int status = 1) {
    auto c = character(1, x, y, false);
    c->head = 0;
    c->leg = 1;
    c->body = 2;
    c->wp = 3;
    c->statusMe = status;
    c->cName = "Nam";
    return c;
  }
  // Paints twice: the first asks for the pictures, which the records then give.
  std::vector<uint8_t> panel(const std::function<void(mGraphics&)>& paint) {
    const int w = kPanelW * z, h = kPanelH * z;
    auto draw = [&](mGraphics& g) {
      g.setColor(0x2E4A66);
      g.fillRect(0, 0, kPanelW, kPanelH);
      paint(g);
    };
    test::glPanel(window(), w, h, draw);
    return test::glPanel(window(), w, h, draw);
  }

  int z = 1;
  std::set<int> made;
  std::unique_ptr<test::ZoomScope> zoomScope;
};

TEST_P(CharactersWindowTest, GalleryOfCharacters) {
  std::vector<std::vector<uint8_t>> panels;
  // Standing, running, jumping, facing both ways; dead; invisible own character.
  panels.push_back(panel([&](mGraphics& g) {
    int x = 20;
    for (int status : {1, 2, 3}) {
      for (int dir : {1, -1}) {
        auto c = dressed(x, 80, status);
        c->cdir = dir;
        c->cf = status == 2 ? 2 : status == 3 ? 7 : 0;
        c->paintName = false;
        c->paint(g);
        x += 24;
      }
    }
  }));
  panels.push_back(panel([&](mGraphics& g) {
    auto dead = dressed(40, 80, 14);
    dead->paint(g);
    Char& me = Char::gI();
    me.head = 0;
    me.leg = 1;
    me.body = 2;
    me.wp = 3;
    me.cx = 110;
    me.cy = 80;
    me.isInvisible = true;
    me.tryPaintBody(g);
    me.isInvisible = false;
  }));
  // A coat and a clan glove, standing and running; focused with bar and clan line.
  panels.push_back(panel([&](mGraphics& g) {
    auto coat = dressed(30, 80);
    coat->coat = 421;
    coat->paintName = false;
    coat->paint(g);
    auto glove = dressed(80, 80, 2);
    glove->glove = 426;
    glove->cf = 2;
    glove->paintName = false;
    glove->paint(g);
    auto focused = dressed(130, 80);
    focused->cClanName = "Rồng";
    focused->ctypeClan = 3;
    focused->cHP = 60;
    focused->cMaxHP = 100;
    focused->nClass = std::make_shared<NClass>();
    focused->nClass->classId = 1;
    Char::gI().charFocus = focused;
    focused->paint(g);
    Char::gI().charFocus.reset();
  }));
  // Motorbikes 485 and 524 by grade.
  panels.push_back(panel([&](mGraphics& g) {
    int x = 25;
    for (auto [tmpl, grade] : {std::pair{485, 1}, {485, 3}, {524, 1}, {524, 4}}) {
      auto c = dressed(x, 80, grade == 3 ? 2 : 1);
      c->isMoto = true;
      c->arrItemMounts[4] = itemOf(tmpl, grade);
      c->paintName = false;
      ridingPictures(*c);
      c->paint(g);
      x += 37;
    }
  }));
  // Wolf 523, horse 443 below and from grade 3, and a new-type mount.
  panels.push_back(panel([&](mGraphics& g) {
    int x = 25;
    for (auto [tmpl, grade] : {std::pair{523, 1}, {443, 1}, {443, 3}}) {
      auto c = dressed(x, 80);
      c->isWolf = true;
      c->arrItemMounts[4] = itemOf(tmpl, grade);
      c->paintName = false;
      ridingPictures(*c);
      c->paint(g);
      x += 37;
    }
    auto c = dressed(x + 5, 80);
    c->isNewMount = true;
    c->arrItemMounts[4] = itemOf(700, 0);
    c->frameMount = std::make_shared<MountFrames>(MountFrames{{3000}});
    c->paintName = false;
    ridingPictures(*c);
    c->paint(g);
  }));

  const std::string name = z == 2 ? "characters.png" : "characters_zoom1.png";
  const std::string out = test::writeGallerySheet(panels, kPanelW * z, kPanelH * z, kColumns, name);
  ASSERT_FALSE(out.empty());
  std::printf("%s\n", out.c_str());
  auto has = [](const std::vector<uint8_t>& px, uint32_t rgb) {
    for (size_t i = 0; i + 3 < px.size(); i += 4)
      if (std::abs(px[i] - static_cast<int>(rgb >> 16 & 0xFF)) < 8 &&
          std::abs(px[i + 1] - static_cast<int>(rgb >> 8 & 0xFF)) < 8 &&
          std::abs(px[i + 2] - static_cast<int>(rgb & 0xFF)) < 8)
        return true;
    return false;
  };
  EXPECT_TRUE(has(panels[0], 0xF0C8A0) && has(panels[0], 0xC04040));  // heads and bodies
  EXPECT_TRUE(has(panels[1], 0x907060) && has(panels[1], 0x60A0FF));  // dead, invisible sign
  EXPECT_TRUE(has(panels[2], 0x7040A0) && has(panels[2], 0xFFD040));  // coat, clan effect
  EXPECT_TRUE(has(panels[3], 0x404040) && has(panels[3], 0x206060));  // both motorbikes
  EXPECT_TRUE(has(panels[4], 0x808080) && has(panels[4], 0x8A5A2A) && has(panels[4], 0x40C080));
}

INSTANTIATE_TEST_SUITE_P(Zoom, CharactersWindowTest, ::testing::Values(1, 2));

}  // namespace
}  // namespace qel
