// Captions stay inside their keys, through the real client in a real window (run under
// xvfb-run) against the scripted server, at both layouts (1024 x 600 and 600 x 700) at zoom 2 and
// in the two client variants of zoom 1 (1024 x 600 and 700 x 900), in both languages: the login
// screen's soft keys ("Quên mật khẩu" / "Forgot password"), the menu strip's buttons ("Hành trang",
// "Xem thông tin", "Mời vào tộc", "Bảo vệ tài khoản", "Cộng nhiều", "Mở số lượng" and their English
// texts), the empty slots of the personal panel's "Vĩ Thú" tab and the values of the "Tự động"
// panel. The glyphs of each caption, as drawn, lie inside the inner edge of what they are drawn on:
// a key's rim, a button's inner line, a slot's or a value box's outline; a value is centred in its
// box, and the panel's labels end before the value boxes of their rows. Pictures go to
// build/<preset>/gallery/captions_<layout>_<language>_*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "render/TextBreak.h"
#include "screen/GameScr_paint_kit.h"
#include "screen/ItemRoadTestSupport.h"
#include "ui/Menu.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Char_switches.h"

namespace qel {
namespace {

// Window pixels: left, top, right and bottom edges (right and bottom outside).
struct Edges {
  float l = 0, t = 0, r = 0, b = 0;
};

std::ostream& operator<<(std::ostream& o, const Edges& e) {
  return o << "[" << e.l << ", " << e.r << ") x [" << e.t << ", " << e.b << ")";
}

// One caption as drawn: the index of its first text mark, the bounds of its glyphs, where each
// of its lines was drawn from (a centred line's middle; the left end of a pixel font's line) and
// the middle of each line's glyphs.
struct Drawn {
  size_t at = 0;
  Edges ink;
  std::vector<float> xs, middles;
};

// The caption drawn as text marks one after the other (nothing but their glyphs between them)
// whose texts, joined by spaces, read `caption`; the first such from item `from` on.
std::optional<Drawn> drawnCaption(const std::vector<Recorded>& items, const std::string& caption,
                                  size_t from = 0) {
  for (size_t i = from; i < items.size(); ++i) {
    if (items[i].kind != Recorded::Kind::text) continue;
    std::string read;
    Edges ink{1e9f, 1e9f, -1e9f, -1e9f};
    std::vector<float> xs, middles;
    size_t j = i;
    while (j < items.size() && items[j].kind == Recorded::Kind::text) {
      read += (read.empty() ? "" : " ") + items[j].text;
      xs.push_back(items[j].x);
      if (!caption.starts_with(read)) break;
      // The mark's glyphs: the quads after it from its first quad's texture.
      size_t k = j + 1;
      float left = 1e9f, right = -1e9f;
      for (; k < items.size() && items[k].kind == Recorded::Kind::quad &&
             items[k].texture == items[j + 1].texture;
           ++k) {
        const RectF q = items[k].bounds();
        ink = {std::min(ink.l, q.x), std::min(ink.t, q.y), std::max(ink.r, q.x + q.w),
               std::max(ink.b, q.y + q.h)};
        left = std::min(left, q.x);
        right = std::max(right, q.x + q.w);
      }
      middles.push_back((left + right) / 2);
      if (read == caption) return Drawn{i, ink, xs, middles};
      j = k;
    }
  }
  return std::nullopt;
}

struct Layout {
  bool portrait;
  bool english;
  const char* name;
  int clientType = 0;  // 1 and 2, the two Java variants, draw at zoom 1
};

void PrintTo(const Layout& layout, std::ostream* out) {
  *out << layout.name;
}

class CaptionsWindowTest : public test::ItemRoadTest, public ::testing::WithParamInterface<Layout> {
 protected:
  void SetUp() override {
    if (GetParam().portrait) std::ofstream(home.path() / "screenConfig.txt") << "1\n";
    oneCharacterRoad(entryAt("Làng", 120));
    oneFightSkill(richOwn(12));
    ClientWindowTest::SetUp();
    storeWorldRecords(1);
    const auto type = static_cast<int8_t>(GetParam().clientType);
    beforeStart([type] { RMS::saveRMS("typeClient", Bytes{type}); });
    if (GetParam().english)
      english.emplace(GameMidlet::kDefaultVariable,
                      "Test:127.0.0.1:" + std::to_string(peer->port()) + ":3:1");
  }
  void shot(const std::string& name) {
    ClientWindowTest::shot(std::string("captions_") + GetParam().name + "_" + name);
  }
  // The shown frame as recorded.
  std::vector<Recorded> frameItems() {
    RecordingBatch rec(app->view().windowW, app->view().windowH);
    recordFrame(rec);
    return rec.items;
  }
  // The last quad before item `before` that `is` takes, as window pixels; none when there is
  // none.
  static std::optional<Edges> boxBefore(const std::vector<Recorded>& items, size_t before,
                                        const std::function<bool(const Recorded&)>& is) {
    for (size_t i = before; i-- > 0;)
      if (items[i].kind == Recorded::Kind::quad && is(items[i])) {
        const RectF q = items[i].bounds();
        return Edges{q.x, q.y, q.x + q.w, q.y + q.h};
      }
    return std::nullopt;
  }
  // A quad of the picture, or of the fill colour 0xRRGGBB.
  static std::function<bool(const Recorded&)> pictureQuad(std::vector<std::shared_ptr<Image>> of) {
    return [of](const Recorded& r) {
      return std::any_of(of.begin(), of.end(), [&](const auto& img) {
        return img && img->texture && r.texture == img->texture;
      });
    };
  }
  static std::function<bool(const Recorded&)> fillQuad(int rgb) {
    Graphics probe(nullptr);
    probe.setColor(rgb);
    const std::shared_ptr<Texture> colour = Graphics::cachedTexture(probe.colorKey());
    return [colour](const Recorded& r) { return colour && r.texture == colour; };
  }
  // Each caption drawn in the frame, after the one before it, on a thing that `is` takes (its
  // quad grown by `grow` game pixels on each side: left, top, right, bottom): its glyphs lie
  // within the thing less `inset` on each side, and each of its lines is centred on the thing,
  // within half a pixel. At zoom 1 the pixel fonts draw each glyph's whole cell, its advance,
  // from the line's left end: there the cells lie inside and their middle is the line's.
  void expectInside(const std::vector<Recorded>& items, const std::vector<std::string>& captions,
                    const std::function<bool(const Recorded&)>& is, const Edges& grow,
                    const Edges& inset, const std::string& what) {
    const float z = static_cast<float>(QEL::zoomLevel());
    size_t from = 0;
    for (const std::string& caption : captions) {
      const std::optional<Drawn> drawn = drawnCaption(items, caption, from);
      EXPECT_TRUE(drawn) << what << ": \"" << caption << "\" not drawn";
      if (!drawn) continue;
      from = drawn->at + 1;
      const std::optional<Edges> quad = boxBefore(items, drawn->at, is);
      EXPECT_TRUE(quad) << what << ": nothing under \"" << caption << "\"";
      if (!quad) continue;
      const Edges thing{quad->l - grow.l * z, quad->t - grow.t * z, quad->r + grow.r * z,
                        quad->b + grow.b * z};
      const Edges inside{thing.l + inset.l * z, thing.t + inset.t * z, thing.r - inset.r * z,
                         thing.b - inset.b * z};
      const Edges& ink = drawn->ink;
      EXPECT_TRUE(ink.l >= inside.l && ink.r <= inside.r && ink.t >= inside.t && ink.b <= inside.b)
          << what << " \"" << caption << "\": glyphs " << ink << ", inside " << inside;
      for (const float x : QEL::zoomLevel() == 1 ? drawn->middles : drawn->xs)
        EXPECT_LE(std::abs(x - (thing.l + thing.r) / 2), z / 2)
            << what << " \"" << caption << "\": centred on " << x << ", the middle of " << thing;
    }
  }

  // The labels of the panel's rows.
  std::vector<std::string> rowLabels(const std::vector<int>& rows) {
    return slot1([&](GameCanvasState&) {
      std::vector<std::string> labels;
      for (const int row : rows) labels.emplace_back(paintkit::line(switches::caption(row)));
      return labels;
    });
  }
  // Each label drawn in the frame ends before the value box painted after it: no glyph of it
  // reaches the box (at zoom 1 each character draws its glyph's cell, and the spaces after the
  // label draw nothing; the system fonts draw no quad for a space).
  static void expectLabelsBeforeBoxes(const std::vector<Recorded>& items,
                                      const std::vector<std::string>& labels) {
    const auto box = fillQuad(0x923200);
    for (const std::string& label : labels) {
      const auto mark = std::find_if(items.begin(), items.end(), [&](const Recorded& r) {
        return r.kind == Recorded::Kind::text && r.text == label;
      });
      EXPECT_NE(mark, items.end()) << "\"" << label << "\" not drawn";
      if (mark == items.end() || mark + 1 == items.end()) continue;
      std::vector<RectF> glyphs;
      for (auto q = mark + 1;
           q != items.end() && q->kind == Recorded::Kind::quad && q->texture == (mark + 1)->texture;
           ++q)
        glyphs.push_back(q->bounds());
      EXPECT_FALSE(glyphs.empty()) << "no glyphs drawn for \"" << label << "\"";
      const std::u32string chars = toCodePoints(label);
      const bool cells = QEL::zoomLevel() == 1 && glyphs.size() == chars.size();
      float right = -1e9f;
      for (size_t k = 0; k < glyphs.size(); ++k)
        if (!cells || chars[k] != U' ') right = std::max(right, glyphs[k].x + glyphs[k].w);
      const auto boxAt = std::find_if(mark, items.end(), [&](const Recorded& r) {
        return r.kind == Recorded::Kind::quad && box(r);
      });
      EXPECT_NE(boxAt, items.end()) << "no box after \"" << label << "\"";
      if (boxAt == items.end()) continue;
      EXPECT_LE(right, boxAt->bounds().x) << "\"" << label << "\" reaches into its box: glyphs to "
                                          << right << ", the box from " << boxAt->bounds().x;
    }
  }

  std::optional<test::EnvScope> english;
};

TEST_P(CaptionsWindowTest, EveryCaptionStaysInsideItsKey) {
  const bool en = GetParam().english;
  app->create();
  ASSERT_TRUE(frameUntilScreen<SelectServerScr>(240));
  for (int i = 0; i < 5; ++i) app->frame();
  const int type = GetParam().clientType;
  ASSERT_EQ(app->window().width(), type == 2 ? 700 : GetParam().portrait ? 600 : 1024);
  ASSERT_EQ(QEL::zoomLevel(), type == 0 ? 2 : 1);
  ASSERT_EQ(slot1([](GameCanvasState&) { return &mResources::t() == &mResources::english(); }), en);
  ASSERT_TRUE(slot1([](GameCanvasState& c) { return c.isTouch; }));
  const TextTable& t = en ? mResources::english() : mResources::vietnamese();

  // The login screen's soft keys: "Quên mật khẩu" / "Forgot password" and "OK", inside the
  // button's rim (1 pixel all round) and a pixel clear of it at the sides.
  {
    auto [x, y] = row(1);
    click(x, y);
    ASSERT_TRUE(current<LoginScr>());
    for (int i = 0; i < 3; ++i) app->frame();
    shot("login");
    EXPECT_EQ(t.forgotPasswordCaption, en ? "Forgot password" : "Quên mật khẩu");
    const auto keys = slot1([](GameCanvasState&) {
      return pictureQuad({GameScr::st().imgLbtn, GameScr::st().imgLbtnFocus});
    });
    expectInside(frameItems(), {t.forgotPasswordCaption, t.OK}, keys, {}, {2, 1, 2, 1},
                 "login key");
    slot1([](GameCanvasState& c) {
      std::dynamic_pointer_cast<LoginScr>(c.loginScr)->cmdLogin->performAction();
      return 0;
    });
    ASSERT_TRUE(current<SelectServerScr>());
  }

  playAndChoose(1);
  ASSERT_TRUE(inGame()) << peer->dump();
  for (int i = 0; i < 10; ++i) app->frame();

  // The menu strip: the buttons' inner line lies 4 pixels inside the picture (57 pixels wide),
  // so its inside is the picture less 5 on every side; the captions keep a pixel clear of it.
  {
    const std::vector<std::string> captions = {t.MENUME.at(0),        t.charMenuTexts.at(6),
                                               t.charMenuTexts.at(8), t.featureMenuTexts.at(6),
                                               t.plusManyCaption,     "Mở số lượng"};
    slot1([&](GameCanvasState& c) {
      auto list = std::make_shared<CommandList>();
      for (const std::string& caption : captions)
        list->addElement(std::make_shared<Command>(caption, 1));
      c.menu->show(list);
      return 0;
    });
    for (int i = 0; i < 3; ++i) app->frame();
    shot("strip");
    const auto buttons = slot1([](GameCanvasState&) {
      return pictureQuad({Menu::st().imgNormal, Menu::st().imgChosen});
    });
    expectInside(frameItems(), captions, buttons, {}, {6, 6, 6, 6}, "strip button");
    slot1([](GameCanvasState& c) { return c.menu->showMenu = false; });
  }

  // The "Vĩ Thú" tab of the own character, its slots empty: each label inside the slot's
  // outline (the slot's dark cell reaches 1 pixel past it all round), a pixel clear of it at the
  // sides.
  {
    slot1([](GameCanvasState&) {
      auto& s = GameScr::st();
      s.currentCharViewInfo = Char::gIPtr();
      s.indexMenu = 6;
      GameScr::gI().doMiniMenuInforMe();
      s.indexTitle = 0;
      return 0;
    });
    for (int i = 0; i < 5; ++i) app->frame();
    ASSERT_TRUE(shown("paintBiJuu"));
    shot("beast");
    std::vector<std::string> labels;
    for (int entry = 24; entry <= 27; ++entry) {
      const std::vector<std::string>& words = t.ITEMNAME.at(static_cast<size_t>(entry));
      labels.push_back(words.at(0) + (words.size() > 1 && !words[1].empty() ? " " + words[1] : ""));
    }
    EXPECT_EQ(labels.at(1), "dây chuyền");
    const std::vector<Recorded> items = frameItems();
    expectInside(items, labels, fillQuad(paintkit::kBackdrop), {-1, -1, -1, -1}, {2, 1, 2, 1},
                 "beast slot");
    closeAll();
  }

  // The "Tự động" panel, scrolled down to the level rows: each value inside its box's outline
  // (the box's fill is 30 x 20 and its outline one pixel longer each way), a pixel clear of it at
  // the sides, and centred on the box.
  {
    slot1([](GameCanvasState&) {
      CharState& c = Char::st();
      c.aHpValue = 30;
      c.aMpValue = 20;
      c.aFoodValue = 70;
      c.aHpMpValue = 30;
      c.aDaValue = 10;
      c.aLuyenDaValue = 100;
      c.aTBValue = 100;
      c.isAPickYHM = true;  // a white value, and one off: grey
      c.isAPickYHMS = false;
      c.isALuyenDa = false;
      c.isAPickTB = true;
      GameScr::gI().actionPerform(1100068, {});
      return 0;
    });
    ASSERT_TRUE(shown("paintAuto"));
    // The labels of the percentage and food rows at the top, those of the level rows once
    // scrolled down to them.
    for (int i = 0; i < 3; ++i) app->frame();
    shot("auto_top");
    expectLabelsBeforeBoxes(frameItems(), rowLabels({0, 1, 2}));
    slot1([](GameCanvasState&) {
      Scroll& scr = *GameScr::st().scrMain;
      scr.cmy = scr.cmtoY = 30 * 7;
      return 0;
    });
    for (int i = 0; i < 3; ++i) app->frame();
    shot("auto");
    const std::vector<std::string> values = {"30%",    "20%",     "70",     "LV: 30",
                                             "LV: 10", "LV: 100", "LV: 100"};
    const std::vector<Recorded> items = frameItems();
    expectInside(items, values, fillQuad(0x923200), {0, 0, 1, 1}, {2, 1, 2, 1}, "value box");
    expectLabelsBeforeBoxes(items, rowLabels({8, 9, 10, 11}));
    closeAll();
  }
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

INSTANTIATE_TEST_SUITE_P(Layouts, CaptionsWindowTest,
                         ::testing::Values(Layout{false, false, "landscape_vi"},
                                           Layout{false, true, "landscape_en"},
                                           Layout{true, false, "portrait_vi"},
                                           Layout{true, true, "portrait_en"},
                                           Layout{false, false, "java_landscape_vi", 1},
                                           Layout{false, true, "java_landscape_en", 1},
                                           Layout{true, false, "java_portrait_vi", 2},
                                           Layout{true, true, "java_portrait_en", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qel
