// Every kind of effect drawn by its own paint with the OpenGL backend in a hidden window (run
// under xvfb-run), at zoom level 2, one panel each, written as gallery/effects.png in the build
// tree. Effects that take their pictures from the server get small stand-in pictures here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>

#include "render/GlWindow.h"
#include "render/mFont.h"
#include "support/Gallery.h"
#include "ui/ChatPopup.h"
#include "world/AnimateEffect.h"
#include "world/AnimationPetAttack.h"
#include "world/Arrow.h"
#include "world/Arrowpaint.h"
#include "world/DataSkillEff.h"
#include "world/Domsang.h"
#include "world/EffectAuto.h"
#include "world/EffectBlob.h"
#include "world/EffectData.h"
#include "world/EffectTestSupport.h"
#include "world/GameData.h"
#include "world/Lightning.h"
#include "world/MonsterDart.h"
#include "world/ServerEffect.h"
#include "world/WindowTestSupport.h"

namespace qel {
namespace {

constexpr int kZoom = 2, kPanelW = 160, kPanelH = 120, kColumns = 4;
constexpr int kPixW = kPanelW * kZoom, kPixH = kPanelH * kZoom;

GlWindow& window() {
  static GlWindow* w = new GlWindow(
      {.width = kPixW, .height = kPixH, .title = "effects", .visible = false, .swapInterval = 0});
  return *w;
}

using test::picture;  // device pixels

// A glowing disc of radius r (device pixels) in the centre of a square picture.
Bytes disc(int size, uint32_t rgb, float r) {
  return picture(size, size, [=](int x, int y) {
    const float d = std::hypot(x + 0.5f - size / 2.0f, y + 0.5f - size / 2.0f);
    const float a = std::clamp(1.2f - d / r, 0.0f, 1.0f);
    return (rgb << 8) | static_cast<uint32_t>(a * 255);
  });
}

// An arrow pointing right, turned up by `degrees`.
Bytes arrowPicture(float degrees) {
  const float a = degrees * 3.14159265f / 180;
  return picture(24, 24, [=](int x, int y) {
    const float dx = x + 0.5f - 12, dy = y + 0.5f - 12;  // y down: "up" is -dy
    const float u = dx * std::cos(a) - dy * std::sin(a), v = dx * std::sin(a) + dy * std::cos(a);
    const bool shaft = std::abs(v) < 1.2f && u > -10 && u < 6;
    const bool head = u >= 4 && u < 11 && std::abs(v) < (11 - u) * 0.7f;
    return shaft || head ? 0xE8E0C8FFu : 0u;
  });
}

class EffectsWindowTest : public test::WindowWorldTest {
 protected:
  EffectsWindowTest() : WindowWorldTest(window, kZoom, kPanelW, kPanelH) {}
  std::vector<uint8_t> panel(const std::function<void(mGraphics&)>& paint) {
    return test::glPanel(window(), kPixW, kPixH, [&](mGraphics& g) {
      g.setColor(0x24405E);
      g.fillRect(0, 0, kPanelW, kPanelH * 3 / 4);
      g.setColor(0x35542D);
      g.fillRect(0, kPanelH * 3 / 4, kPanelW, kPanelH);
      paint(g);
    });
  }
  static uint32_t rgbAt(const std::vector<uint8_t>& px, int x, int y) {
    const size_t i = (static_cast<size_t>(y * kZoom) * kPixW + x * kZoom) * 4;
    return (uint32_t{px[i]} << 16) | (uint32_t{px[i + 1]} << 8) | px[i + 2];
  }
  // Whether some pixel of the panel is close to the colour.
  static bool has(const std::vector<uint8_t>& px, uint32_t rgb, int tolerance = 40) {
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
      int d = 0;
      for (int c = 0; c < 3; ++c)
        d = std::max(d, std::abs(px[i + static_cast<size_t>(c)] -
                                 static_cast<int>((rgb >> (16 - 8 * c)) & 0xFF)));
      if (d <= tolerance) return true;
    }
    return false;
  }
};

TEST_F(EffectsWindowTest, GalleryOfEveryEffect) {
  std::vector<std::vector<uint8_t>> panels;

  // Server effects: a four-frame template played at points, then over a character, mirrored.
  for (int k = 0; k < 4; ++k)
    RMS::saveRMS(std::to_string(950 + k), disc(28, 0xFFB23C - 0x200800 * k, 6.0f + 3 * k));
  efsTemplate(1, 4, 0, 950, 8, -4);
  panels.push_back(panel([&](mGraphics& g) {
    for (int k = 0; k < 4; ++k) {
      ServerEffect::playAt(1, 20 + 36 * k, 40, 1, k % 2 ? -1 : 1);
      auto e = std::dynamic_pointer_cast<ServerEffect>(effects().lastElement());
      e->i0 = k;
      e->paint(g);
    }
    auto c = character(3, 80, 95);
    ServerEffect::playOnForSeconds(1, c, 5);
    auto e = std::dynamic_pointer_cast<ServerEffect>(effects().lastElement());
    e->i0 = 3;
    e->paint(g);
  }));

  // Skill effect data: an attached record around a body, and part records plain and mirrored.
  RMS::saveRMS("effect 4", picture(64, 32, [](int x, int y) {
                 const bool ring = std::abs(std::hypot(x - 15.5f, y - 15.5f) - 12) < 2.5f;
                 const bool flame =
                     x >= 32 && std::abs(x - 48 - std::sin(y / 3.0f) * 4) < (32 - y) / 4.0f;
                 return ring ? 0x6FD3FFE0u : flame ? 0xFF7A2AE0u : 0u;
               }));
  test::EffectBlob blob;
  blob.rects = {{0, 0, 16, 16}, {16, 0, 16, 16}};
  blob.frames = {{{-8, -14, 0, 0, 1}, {4, -20, 1, 0, 0}}, {{-8, -16, 0, 0, 1}, {6, -20, 1, 1, 0}}};
  blob.sequence = {0, 1};
  {
    auto entry = std::make_shared<EffectData>();
    entry->data = std::make_shared<const Bytes>(blob.bytes());
    GameData::st().listbyteData.put("4", entry);
  }
  panels.push_back(panel([&](mGraphics& g) {
    DataSkillEff attached(4, -1, 0, false);
    attached.paintAttachedBack(g, 40, 80);
    g.setColor(0xC9A07A);
    g.fillRect(34, 52, 12, 28);
    attached.paintAttachedFront(g, 40, 80);
    DataSkillEff part(4, false);
    part.paintPartBack(g, 100, 80, 0, 1);
    part.paintPartFront(g, 100, 80, 0, 1);
    part.paintPartBack(g, 135, 80, 2, 1);
    part.paintPartFront(g, 135, 80, 2, 1);
  }));

  // An auto effect, facing right and left.
  RMS::saveRMS("effauto 2", picture(40, 20, [](int x, int y) {
                 const float d = std::hypot((x % 20) - 9.5f, y - 9.5f);
                 return d < 8 ? (x < 20 ? 0xB8F27AFFu : 0x7AD6F2FFu) : 0u;
               }));
  panels.push_back(panel([&](mGraphics& g) {
    for (int dir : {1, -1}) {
      EffectAuto::playAt(2, dir == 1 ? 40 : 120, 50, -1, 0, dir);
      auto e = std::dynamic_pointer_cast<EffectAuto>(effects().lastElement());
      e->update();
      EffectAuto::storeTemplate(2,
                                test::autoTemplate({{0, 0, 10, 10}, {10, 0, 10, 10}},
                                                   {{{0, 0, 0}, {12, 6, 1}}, {{2, 2, 1}}}, {0, 1}));
      e->update();
      e->f = 0;
      e->paint(g);
    }
  }));

  // Lightning from a source through three targets, fully revealed.
  panels.push_back(panel([&](mGraphics& g) {
    Res::r().setSeed(5);
    auto targets = std::make_shared<PointList>();
    for (auto [x, y] : std::vector<std::pair<int, int>>{{70, 45}, {105, 70}, {140, 55}})
      targets->addElement(std::make_shared<EPosition>(x, y));
    Lightning::create(targets, std::make_shared<EPosition>(60, 30), 1, 0x0080FF);
    auto l = std::dynamic_pointer_cast<Lightning>(effects().lastElement());
    for (int i = 0; i < 12; ++i) l->paint(g);
  }));

  // Monster darts of three tiers homing on a character, with their trails.
  panels.push_back(panel([&](mGraphics& g) {
    auto target = character(4, 140, 90);
    for (auto [y, level] : std::vector<std::pair<int, int>>{{20, 20}, {55, 60}, {90, 120}}) {
      MonsterDart::fire(10, y, false, level, 0, 0, 0, target);
      auto d = std::dynamic_pointer_cast<MonsterDart>(effects().lastElement());
      for (int i = 0; i < 9; ++i) d->update();
      d->paint(g);
      MonsterDart::st().vDomsang.removeAllElements();
    }
  }));

  // Trail sprites of every kind, frames 0 to 3 (kinds 0 and 1 to 5).
  panels.push_back(panel([&](mGraphics& g) {
    for (int type = 0; type < 6; ++type)
      for (int frame = 0; frame < 4; ++frame) {
        Domsang s(4 + 36 * frame - (type >= 2 ? 20 : 0), 10 + 18 * type - (type >= 2 ? 4 : 0),
                  type);
        if (type == 1) s.yS += 18;
        s.frame = frame;
        s.paint(g);
      }
  }));

  // Arrows in the sixteen directions.
  for (int k = 0; k < 3; ++k) RMS::saveRMS(std::to_string(960 + k), arrowPicture(22.5f * k));
  panels.push_back(panel([&](mGraphics& g) {
    auto owner = character(5, 0, 0, false);
    auto look = std::make_shared<Arrowpaint>();
    look->imgId = {960, 961, 962};
    for (int k = 0; k < 16; ++k) {
      Arrow a(owner, look);
      const float rad = (k * 22.5f + 5) * 3.14159265f / 180;
      a.ax = 20 + 40 * (k % 4);
      a.ay = 18 + 28 * (k / 4);
      a.axTo = a.ax + static_cast<int>(std::lround(100 * std::cos(rad)));
      a.ayTo = a.ay - static_cast<int>(std::lround(100 * std::sin(rad)));
      a.paint(g);
    }
  }));

  // Falling flags and snow over the map.
  Res::r().setSeed(11);
  panels.push_back(panel([&](mGraphics& g) {
    AnimateEffect flags(1, 1, 10);
    for (int i = 0; i < 30; ++i) flags.update();
    flags.paint(g);
  }));
  panels.push_back(panel([&](mGraphics& g) {
    AnimateEffect snow(3, 1, 90);
    for (int i = 0; i < 40; ++i) snow.update();
    snow.paint(g);
  }));

  // A pet attack on a character: its images over the target, facing the master.
  const uint32_t petColours[] = {0xE04FD0, 0xF07AE0, 0xFFB0F0};
  for (int k = 0; k < 3; ++k)
    RMS::saveRMS(std::to_string(970 + k), disc(32, petColours[k], 5.0f + 4 * k));
  panels.push_back(panel([&](mGraphics& g) {
    auto master = character(6, 20, 100);
    for (int k = 0; k < 3; ++k) {
      auto victim = character(7 + k, 40 + 45 * k, 90);
      AnimationPetAttack a(victim, master, 969, 972, 1, 0, 0, 0, false);
      for (int i = 0; i < k; ++i) a.nextImage();
      a.paint(g);
    }
  }));

  // A speech bubble over a character.
  panels.push_back(panel([&](mGraphics& g) {
    auto speaker = character(10, 80, 110);
    auto bubble = ChatPopup::addChatPopup("Xin chào, cùng đi săn quái nhé!", 100, speaker);
    for (int i = 0; i < 6; ++i) bubble->update();
    bubble->paint(g);
  }));

  const std::string out = test::writeGallerySheet(panels, kPixW, kPixH, kColumns, "effects.png");
  ASSERT_FALSE(out.empty());
  std::printf("%s\n", out.c_str());

  // What each painter must have put there.
  EXPECT_TRUE(has(panels[0], 0xFFB23C));                                    // server effect frames
  EXPECT_TRUE(has(panels[1], 0x6FD3FF));                                    // skill effect parts
  EXPECT_TRUE(has(panels[2], 0xB8F27A));                                    // auto effect
  EXPECT_TRUE(has(panels[3], 0xFCFCFD, 8) && has(panels[3], 0x0080FF, 8));  // bolt core, edges
  EXPECT_TRUE(has(panels[4], 0xE8452A));      // the large dart head's tip
  EXPECT_TRUE(has(panels[7], 0xD9302B));      // flags
  EXPECT_TRUE(has(panels[8], 0xFFFFFF, 10));  // snow
  EXPECT_TRUE(has(panels[10], 0xFFFFFF, 2));  // the bubble's box
}

}  // namespace
}  // namespace qel
