// The personal panel's tabs on the recording batch: the equipment pages with the preview, the
// mount, the tailed beast, Menh Cach, the skills and the potential; another player's short
// arrays and a missing viewed character paint every tab.
#include <gtest/gtest.h>

#include <climits>

#include "host/GameCanvas.h"
#include "screen/ItemWindowsTestSupport.h"
#include "ui/Command.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/CharPartInfo.h"
#include "world/EffectCharPaint.h"
#include "world/EffectInfoPaint.h"
#include "world/Mob.h"
#include "world/NClass.h"
#include "world/Part.h"
#include "world/PartImage.h"
#include "world/Skill.h"
#include "world/SkillOption.h"
#include "world/SkillOptionTemplate.h"
#include "world/SkillTemplate.h"
#include "world/SmallImage.h"

namespace qel {
namespace {

namespace windows = test::windows;

// Fixture for one panel tab at a time. It views a character of its own (id 7) rather than the one
// me() returns, so equipment, mount, beast and destiny data go on viewed, while the skills and
// potential tests fill me(). A test fills the character, calls openTab, may change the state
// further, then paints and reads the recorded batch.
class PanelTest : public test::ItemWindowsTest {
 protected:
  // One flat colour for each kind of picture: drawnIn(colour) then tells from the batch which
  // picture was drawn, where and how often, so the colours have to stay distinct.
  static constexpr uint32_t kMaskRgb = 0x30C060, kDefaultHeadRgb = 0xC03060, kStarRgb = 0xF0F0A0;
  // Indices into s().parts. 27 is the entry the preview falls back to when the character's own
  // head cannot be drawn; 30 is free for a mask, so both must stay below the 40 entries SetUp
  // gives the table.
  static constexpr int kMaskPart = 30, kDefaultHead = 27;

  // The base SetUp runs first because this one builds on its state. The half sizes gW2 and gH2 are
  // set here since the preview is placed from the screen centre.
  void SetUp() override {
    ItemWindowsTest::SetUp();
    s().gW2 = kViewW / 2;
    s().gH2 = kViewH / 2;
    viewed = std::make_shared<Char>();
    viewed->charID = 7;
    s().currentCharViewInfo = viewed;
    s().parts.assign(40, nullptr);
    s().parts[kDefaultHead] = head(3300, kDefaultHeadRgb, 8);
    picture(628, 8, 8, kStarRgb);
  }
  // The panel opened on a tab by its opener, the focus on the slots.
  void openTab(int tab, int title = 1, int select = 0) {
    // The tab is chosen before the opener runs, as the opener works on indexMenu. The focus is
    // written after it, so the title and slot asked for are the ones the paint sees, whatever the
    // opener left there.
    s().indexMenu = tab;
    screen->doMiniMenuInforMe();
    s().indexTitle = title;
    s().indexSelect = select;
  }
  // A head set of n images of one colour, its pictures fetched unless asked for fresh.
  std::shared_ptr<Part> head(int firstId, uint32_t rgb, int n, bool fresh = false) {
    // The images get consecutive ids: head(3300, rgb, 8) registers the pictures 3300 to 3307. Two
    // sets need id ranges that do not meet, or they would share pictures.
    auto p = std::make_shared<Part>(0);
    p->pi.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      p->pi[static_cast<size_t>(i)] = std::make_shared<PartImage>();
      p->pi[static_cast<size_t>(i)]->id = static_cast<int16_t>(firstId + i);
      picture(firstId + i, 10, 10, rgb);
      // Asking for the picture here starts its fetch before the paint. With fresh set, the first
      // request comes from the painter itself, which then meets a picture that is not there yet.
      if (!fresh) SmallImage::isExitsImage(firstId + i);
    }
    return p;
  }
  // Paints the block twice: the first frame fetches the pictures asked for.
  void paintTwice() {
    paintBlock();
    paintBlock();
  }
  int X() { return s().popupX; }
  int Y() { return s().popupY; }

  std::shared_ptr<Char> viewed;
};

// --- Equipment ---

TEST_F(PanelTest, EquipmentPagesCellsLabelsAndItems) {
  // Both items sit on slots 0 and 10, which belong to the first page (0 to 15). So page 0 draws
  // two icons with the slot labels, page 16 draws neither, and 5, which is no page start, still
  // paints the 16 background cells but nothing in them.
  struct Case {
    const char* name;
    int page;
    bool labels;
    int icons;
  } cases[] = {
      {"first page", 0, true, 2},
      {"second page of empty slots", 16, false, 0},
      {"no page", 5, false, 0},
  };
  iconOf(100);
  for (const Case& c : cases) {
    viewed->arrItemBody.assign(32, nullptr);
    for (int i : {0, 10}) {
      auto it = windows::item(100, i, 3);
      // The slot an item is drawn in comes from indexUI, not from its place in the array, so the
      // two are kept equal here.
      it->indexUI = i;
      viewed->arrItemBody[static_cast<size_t>(i)] = it;
    }
    openTab(4);
    s().indextabTrangbi = c.page;
    paintTwice();
    EXPECT_EQ(quadsSized(25, 25).size(), 16u) << c.name;  // the black background cells
    EXPECT_EQ(hasText("nón") && hasText("vũ"), c.labels) << c.name;
    EXPECT_EQ(drawnIn(kIconRgb).size(), static_cast<size_t>(c.icons)) << c.name;
  }
  // Before the server sent the worn items: the waiting mark alone.
  viewed->arrItemBody.clear();
  // An empty array is a different case from 32 null entries: the latter paints 16 empty cells, the
  // former paints no cell at all.
  paintBlock();
  EXPECT_TRUE(hasText("Xin chờ"));
  EXPECT_EQ(quadsSized(25, 25).size(), 0u);
}

// The page command (2003) three times from the first page: 16, 0, 16, its caption naming the
// other page; back on the first page "Chọn" returns as the left key, but in touch mode.
TEST_F(PanelTest, ThePageCommandSwitchesPagesAndItsCaption) {
  for (const bool touch : {false, true}) {
    SCOPED_TRACE(touch ? "touch" : "keys");
    GameCanvas::st().isTouch = touch;
    openTab(4);
    s().indextabTrangbi = 0;
    // With no left key at the start, the first step can show that going to page 16 does not set
    // one.
    screen->left.reset();
    const struct {
      int page;
      const char* caption;
      bool select;
    } steps[] = {{16, "T.Bị 1", false}, {0, "T.Bị 2", !touch}, {16, "T.Bị 1", !touch}};
    for (const auto& step : steps) {
      screen->actionPerform(2003, {});
      EXPECT_EQ(s().indextabTrangbi, step.page);
      ASSERT_NE(screen->cmdTrangbi2, nullptr);
      EXPECT_EQ(screen->cmdTrangbi2->caption, step.caption);
      // The left key is set on the return to page 0 and is not taken away by the next switch.
      // Without touch the three steps therefore give no key, 11082, 11082; with touch the command
      // never appears.
      EXPECT_EQ(screen->left && screen->left->idAction == 11082, step.select) << step.page;
    }
  }
}

// The item's effect state is advanced by the paint even when its icon is not drawn, so an item is
// already in step when its page is shown.
TEST_F(PanelTest, EquipmentItemOffItsPageStillStepsItsEffect) {
  auto eff = std::make_shared<EffectCharPaint>();
  // Three frames, so the valid values of indexEff are 0 to 2.
  eff->arrEfInfo.resize(3);
  s().efs.assign(60, nullptr);
  s().efs[56] = eff;
  iconOf(100);
  viewed->arrItemBody.assign(32, nullptr);
  auto stray = windows::item(100, 0, 0);
  // Slot 20 is on the second page, so the first page draws no icon for this item although it
  // stands at array index 3.
  stray->indexUI = 20;
  viewed->arrItemBody[3] = stray;
  openTab(4);
  // Three paints leave the index at 2, so one of them did not move it: the effect does not advance
  // on each paint. The paint at tick 12 then leaves the last frame, 2, and wraps to 0.
  for (int t : {4, 5, 8}) {
    tick(t);
    paintBlock();
    EXPECT_EQ(drawnIn(kIconRgb).size(), 0u);
  }
  EXPECT_EQ(stray->eff, eff);
  EXPECT_EQ(stray->indexEff, 2);
  tick(12);
  paintBlock();
  EXPECT_EQ(stray->indexEff, 0);  // back to the first frame after the last
  // An effect table without entry 56 leaves the state still.
  s().efs.assign(10, nullptr);
  auto other = windows::item(100, 0, 0);
  viewed->arrItemBody[0] = other;
  tick(16);
  paintBlock();
  EXPECT_EQ(other->eff, nullptr);
  EXPECT_EQ(other->indexEff, 0);
}

// Slots lie in two columns, even ones on the left and odd ones on the right, with rows 26 pixels
// apart. Slot 10 is row 10 / 2 = 5 on the left, at y 35 + 130 = 165; slot 1 is row 0 on the right,
// at x 175 - 28 - 3 = 144. The marker needs both the focus on the slots and a slot of the page
// shown, so title 0 or slot 16 gives none.
TEST_F(PanelTest, EquipmentFocusAndLevelLabels) {
  struct Focus {
    int title, select;
    bool shown;
    int x, y;  // offsets from the window corner
  } focus[] = {
      {1, 10, true, 4, 35 + 5 * 26},
      {1, 1, true, 175 - 28 - 3, 35},
      {0, 10, false, 0, 0},
      {1, 16, false, 0, 0},
  };
  viewed->arrItemBody.assign(32, nullptr);
  for (const Focus& f : focus) {
    openTab(4, f.title, f.select);
    paintTwice();
    const auto marker = drawnIn(kSelectRgb);
    ASSERT_EQ(marker.size(), f.shown ? 1u : 0u) << f.select;
    if (!f.shown) continue;
    EXPECT_TRUE(outlined(0xFFFFFF, X() + f.x, Y() + f.y, 26)) << f.select;
    EXPECT_EQ(marker[0].x, X() + f.x - 6) << f.select;
  }
  struct Label {
    // The presence of the refine option decides the suffix, not its value: 0 still gives "TL0",
    // and only a missing option leaves it out. Slot 10 shows the bare "+5" even though it has a
    // refine level of 2.
    int slot, upgrade, refine;  // refine -1: no refine option
    const char* text;
    int x, y;
  } labels[] = {
      {0, 12, 3, "+12,TL3", 19, 44},
      {2, 5, 0, "+5,TL0", 19, 44 + 26},
      {1, 5, -1, "+5", 175 - 28 - 18, 45},
      {10, 5, 2, "+5", 8, 60 + 5 * 26},
  };
  iconOf(100);
  for (const Label& l : labels) {
    viewed->arrItemBody.assign(32, nullptr);
    auto it = windows::item(100, l.slot, l.upgrade);
    it->indexUI = l.slot;
    // Option 85 holds the refine level: upgrade 12 with the value 3 reads "+12,TL3".
    if (l.refine >= 0) windows::addOption(*it, 85, l.refine);
    viewed->arrItemBody[static_cast<size_t>(l.slot)] = it;
    openTab(4);
    paintBlock();
    EXPECT_EQ(mark(l.text).x, X() + l.x) << l.text;
    EXPECT_EQ(mark(l.text).y, Y() + l.y) << l.text;
    EXPECT_EQ(fontOf(l.text), &mFont::tahoma_7b_white());
    s().isPaintItemInfo = true;
    // The batch still holds the label from the paint above, so it is emptied before the tab's
    // painter is called directly. Otherwise the check for a hidden label would find the old one.
    batch.clear();
    screen->paintTrangbi(g);
    EXPECT_FALSE(hasText(l.text)) << "hidden under the details";
    s().isPaintItemInfo = false;
  }
}

// The mask replaces the head only if its set has all eight images and their pictures are loaded.
// With seven images, or in the frame that first asks for them, the default head is drawn instead,
// so the preview is not left headless.
TEST_F(PanelTest, PreviewFrameAndHeadByScreenAndMask) {
  struct Case {
    const char* name;
    bool large;
    int maskImages;  // 0: no mask
    bool freshMask;  // the mask's pictures asked for the first time this frame
    uint32_t headRgb;
  } cases[] = {
      {"own head missing: the default head", false, 0, false, kDefaultHeadRgb},
      {"a whole mask", false, 8, false, kMaskRgb},
      {"a whole mask, large screen", true, 8, false, kMaskRgb},
      {"a mask of seven images", false, 7, false, kDefaultHeadRgb},
      {"a mask not loaded yet", false, 8, true, kDefaultHeadRgb},
  };
  // Each mask takes ten new ids (3400, 3410, 3420, 3430). The last case depends on this: its
  // pictures must not have been fetched by an earlier case.
  int nextId = 3400;
  for (const Case& c : cases) {
    GameCanvas::st().isTouchControlLargeScreen = c.large;
    viewed->arrItemBody.assign(32, nullptr);
    // Entry 5 of the parts table is null, so the character's own head is missing in each case and
    // only the mask or the default head can show.
    viewed->head = 5;  // no such set
    if (c.maskImages) {
      s().parts[kMaskPart] = head(nextId, kMaskRgb, c.maskImages, c.freshMask);
      nextId += 10;
      auto mask = windows::item(100, 11, 0);
      mask->indexUI = 11;
      mask->template_->part = kMaskPart;
      viewed->arrItemBody[11] = mask;
    }
    openTab(4);
    // One paint only. A second one could find the fresh mask's pictures fetched, and the not
    // loaded case would no longer be tested.
    paintBlock();
    // The frame: 128 high at +34, or 76 high at +87 on a large screen.
    const int top = Y() + (c.large ? 87 : 34), h = c.large ? 76 : 128;
    EXPECT_TRUE(outlined(0xCF9F38, X() + 33, top, 175 - 67)) << c.name;
    bool side = false;
    for (const RectF& r : fills(0xCF9F38))
      side = side || (r.x == X() + 33 && r.y == top && r.w == 1 && r.h >= h && r.h <= h + 1);
    EXPECT_TRUE(side) << c.name << ": the frame's left side " << h << " high";
    // Row 0 of the head at the screen centre: CharInfo[0][0] = {0, -10, 32}.
    const auto heads = drawnIn(c.headRgb);
    ASSERT_EQ(heads.size(), 1u) << c.name;
    EXPECT_EQ(heads[0].x, s().gW2 - 10) << c.name;
    // The head is 16 - 32 = 16 pixels above the screen centre, or 25 + 32 = 57 above it on a large
    // screen.
    EXPECT_EQ(heads[0].y, s().gH2 + (c.large ? -25 : 16) - 32) << c.name;
    // The other head's colour must be absent: the mask is drawn in place of the default head, not
    // over it.
    EXPECT_EQ(drawnIn(c.headRgb == kMaskRgb ? kDefaultHeadRgb : kMaskRgb).size(), 0u) << c.name;
  }
  GameCanvas::st().isTouchControlLargeScreen = false;
}

// The four ids each miss in another way: -1 is below the table, 1 is a part with no images, 2 is a
// null entry and 32767 is past the end. Entry 27 does not exist in a table of three, so there is
// no fallback either. The cells must still be painted and nothing written to stderr.
TEST_F(PanelTest, PreviewSkipsPartsAndSetsItCannotRead) {
  // Part ids outside the table, a table with no default head, a set of no images.
  s().parts.assign(3, nullptr);
  s().parts[1] = std::make_shared<Part>(1);
  viewed->arrItemBody.assign(20, nullptr);
  for (int16_t id : {int16_t{-1}, int16_t{1}, int16_t{2}, int16_t{32767}}) {
    viewed->head = viewed->body = viewed->leg = viewed->wp = id;
    viewed->cp1 = INT_MIN;
    openTab(4);
    testing::internal::CaptureStderr();
    paintTwice();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << id;
    EXPECT_EQ(quadsSized(25, 25).size(), 16u) << id;
  }
}

// --- Mount ---

TEST_F(PanelTest, MountHeaderStarsPartsAndBars) {
  struct Case {
    const char* name;
    int templateId;  // -1: no mount
    int sys, exp, vitality;
    const char* level;
    int stars;
  } cases[] = {
      {"no mount", -1, 0, 0, 0, "0", 0},
      {"one star", 300, 0, 1200, 500, "5", 1},
      {"five stars", 300, 4, INT_MAX, 0, "5", 5},
  };
  for (const Case& c : cases) {
    viewed->arrItemMounts.assign(5, nullptr);
    if (c.templateId >= 0) {
      auto m = windows::item(c.templateId, 33, 4);
      m->sys = c.sys;
      windows::addOption(*m, 65, 1);
      // Option 65 is on the item twice, first with 1 and then with the experience. The panel must
      // show the later value.
      windows::addOption(*m, 65, c.exp);
      windows::addOption(*m, 66, c.vitality);
      viewed->arrItemMounts[4] = m;
    }
    openTab(5);
    paintTwice();
    const std::string name = c.templateId < 0 ? "Tên thú cưỡi" : "Vật phẩm 300";
    EXPECT_EQ(mark(name).x + mFont::tahoma_7b_white().getWidth(name) / 2, X() + 90) << c.name;
    const auto stars = drawnIn(kStarRgb);
    ASSERT_EQ(stars.size(), static_cast<size_t>(c.stars)) << c.name;
    if (c.stars) {
      // The row stays centred on popupX + 84 for each count. Five stars have their centres at 60,
      // 72, 84, 96 and 108, a single one at 84. The 8 is a star's width, added to reach the right
      // edge of the last one.
      const float mid = (stars.front().x + stars.back().x + 8) / 2;
      EXPECT_EQ(mid, X() + 84) << c.name;  // star k at popupX + 90 - 6n + 12k
    }
    EXPECT_TRUE(hasText(c.level)) << c.name;
    EXPECT_TRUE(hasText(std::to_string(c.exp) + "/1000")) << c.name;
    // The experience bar: exp x 85 / 1000 pixels, not clamped but cut at the window's edge.
    const int barX = s().xstart + 75;
    // 1200 experience gives 102 pixels before the cut, more than the 85 of a full bar. INT_MAX
    // times 85 does not fit in 32 bits, so the product is taken in 64. Zero experience draws no
    // bar at all, not one of width 0.
    const int64_t want = std::min<int64_t>(int64_t{c.exp} * 85 / 1000, X() + 175 - barX);
    const auto green = fills(0x05AD0D);
    ASSERT_EQ(green.size(), want > 0 ? 1u : 0u) << c.name;
    if (want > 0) {
      EXPECT_EQ(green[0].w, want) << c.name;
    }
  }
}

// The mount's template changes both the words of the empty part slots and the mount's picture.
// Slot 1 is left empty on purpose so that its label shows, while slots 0 and 2 hold an item with
// and without a refine level.
TEST_F(PanelTest, MountPartLabelsLevelsAndFocus) {
  struct Case {
    int templateId;
    const char* emptyLabel;  // slot 1's first word
    int picture;
  } cases[] = {
      {300, "áo", -1},
      {485, "động", 1800},
      {524, "động", 2067},
  };
  // Each picture's colour is a base plus its id, so the colour found in the batch tells which
  // picture was drawn.
  for (int id : {1800, 2063, 2067, 2071}) picture(id, 12, 12, 0x101080 + id);
  for (const Case& c : cases) {
    viewed->arrItemMounts.assign(5, nullptr);
    viewed->arrItemMounts[4] = windows::item(c.templateId, 33, 0);
    auto refined = windows::item(100, 29, 5);
    windows::addOption(*refined, 85, 2);
    viewed->arrItemMounts[0] = refined;
    viewed->arrItemMounts[2] = windows::item(100, 31, 5);
    openTab(5, 1, 4);
    paintTwice();
    const int fx = X() + 10, fy = Y() + 70;
    EXPECT_EQ(mark("+5,TL2").y, fy - 11) << c.templateId;
    EXPECT_EQ(mark("+5").y, fy - 11) << c.templateId;
    EXPECT_TRUE(hasText(c.emptyLabel)) << c.templateId;
    // The mount area is white on indexSelect 4; the slots' outlines stay orange.
    EXPECT_TRUE(outlined(0xFFFFFF, fx + 28 + 7, fy - 5, 84)) << c.templateId;
    EXPECT_FALSE(outlined(0xFFFFFF, fx, fy, 28)) << c.templateId;
    if (c.picture >= 0) {
      EXPECT_EQ(drawnIn(0x101080 + c.picture).size(), 1u) << c.templateId;
    }
  }
  // The slot outline whitens only with the focus on the slots.
  openTab(5, 0, 1);
  paintBlock();
  EXPECT_FALSE(outlined(0xFFFFFF, X() + 28 + 17, Y() + 65, 84));
  EXPECT_FALSE(outlined(0xFFFFFF, X() + 10, Y() + 105, 28));
  // Only the focus changes between the two paints, so the white outline of slot 1 (35 pixels below
  // slot 0, at Y + 105) can come from nothing else.
  s().indexTitle = 1;
  paintBlock();
  EXPECT_TRUE(outlined(0xFFFFFF, X() + 10, Y() + 105, 28));
}

// The picture depends on template, sys and tick together. Template 443 takes 2080 or 2081 with sys
// 2, but 1801 or 1802 with sys 0 and 1; template 523 takes 2061 or 2062 with both sys values
// tried. The tick picks one of the two.
TEST_F(PanelTest, WolfFramesFollowTheTick) {
  struct Case {
    int templateId, sys, tick, picture;
  } cases[] = {
      {443, 2, 16, 2080}, {443, 2, 15, 2081}, {443, 0, 36, 1801},
      {443, 1, 3, 1802},  {523, 0, 19, 2062}, {523, 5, 0, 2061},
  };
  for (int id : {1801, 1802, 2061, 2062, 2080, 2081}) picture(id, 12, 12, 0x200000 + id);
  for (const Case& c : cases) {
    viewed->arrItemMounts.assign(5, nullptr);
    auto wolf = windows::item(c.templateId, 33, 0);
    wolf->sys = c.sys;
    viewed->arrItemMounts[4] = wolf;
    openTab(5);
    // The tick is set before both paints, so the frame fetched by the first paint is the same one
    // the second draws.
    tick(c.tick);
    paintTwice();
    EXPECT_EQ(drawnIn(0x200000 + c.picture).size(), 1u) << c.templateId << " " << c.tick;
  }
}

// --- Tailed beast ---

TEST_F(PanelTest, BeastHeaderStarsValuesAndMonster) {
  // Stars follow sys + 1 as on the mount tab: sys 2 gives three, with centres at 72, 84 and 96.
  // The level, however, is the upgrade itself, 5 here, with nothing added.
  struct Case {
    const char* name;
    bool beast;
    int sys;
    std::vector<float> starCentres;  // offsets from popupX
    const char* level;
    const char* constitution;
  } cases[] = {
      {"no beast", false, 0, {}, "0", "0"},
      {"one star", true, 0, {84}, "5", "70"},
      {"three stars", true, 2, {72, 84, 96}, "5", "70"},
  };
  for (const Case& c : cases) {
    viewed->arrItemViThu.assign(5, nullptr);
    if (c.beast) {
      auto b = windows::item(200, 36, 5);
      b->sys = c.sys;
      windows::addOption(*b, 150, 40);
      windows::addOption(*b, 151, 900);
      // A second option 150 after the first: the constitution shown must be the later value, 70,
      // not 40 and not the sum.
      windows::addOption(*b, 150, 70);
      viewed->arrItemViThu[4] = b;
    }
    openTab(6, 0, 4);
    paintTwice();
    EXPECT_EQ(hasText("Vật phẩm 200"), c.beast) << c.name;
    const auto stars = drawnIn(kStarRgb);
    ASSERT_EQ(stars.size(), c.starCentres.size()) << c.name;
    for (size_t k = 0; k < stars.size(); ++k)
      EXPECT_EQ(stars[k].x + 4, X() + c.starCentres[k]) << c.name;
    EXPECT_EQ(mark(c.level).x, s().xstart + 75) << c.name;
    EXPECT_EQ(mark(c.level).y, s().ystart + 112) << c.name;
    if (c.beast) {
      EXPECT_EQ(mark(c.constitution).y, s().ystart + 127) << c.name;
    }
    EXPECT_TRUE(hasText("Thể lực: ")) << c.name;
    // The empty slots' labels; the beast box white on indexSelect 4 with the title focused.
    for (const char* word : {"móng", "chuyền", "thú", "xích"}) EXPECT_TRUE(hasText(word)) << word;
    EXPECT_TRUE(outlined(0xFFFFFF, X() + 10 + 28 + 7, Y() + 65, 84)) << c.name;
  }
}

// --- Menh Cach ---

// A text of 10,000 characters in short words.
std::string longText() {
  // The loop ends at 3334 groups of three, 10,002 characters, and the cut brings it to exactly
  // 10,000. The blanks give the line breaker places to wrap.
  std::string t;
  while (t.size() < 10'000) t += "ab ";
  return t.substr(0, 10'000);
}

TEST_F(PanelTest, MenhCachCellsOutlineAndText) {
  struct Case {
    int title, select;
    bool white;
    std::string text;
    // A value of 0 skips the count. The long text is judged by where its last line ends instead.
    size_t lines;  // lines drawn (after the label)
  } cases[] = {
      {1, 2, true, "", 0},
      {0, 2, false, "Tăng 10% tấn công", 1},
      {1, 4, false, longText(), 0},
  };
  for (const Case& c : cases) {
    viewed->arrItemMenhCach.assign(4, nullptr);
    viewed->textMenhCach = c.text;
    openTab(7, c.title, c.select);
    paintBlock();
    for (const char* n : {"1", "2", "3", "4"}) EXPECT_TRUE(hasText(n)) << n;
    const int sx = X() + 126 - 28, sy = Y() + 50;  // slot 2
    EXPECT_EQ(outlined(0xFFFFFF, sx, sy, 28), c.white) << c.select;
    const Recorded& label = mark("Kỹ năng: ");
    EXPECT_EQ(label.x, s().xstart + 5);
    EXPECT_EQ(label.y, s().ystart + 98);
    const auto all = texts();
    size_t after = 0;
    bool seen = false;
    int lastY = 0;
    // Counts the texts recorded after the label and keeps the y of the last one. This relies on
    // the panel drawing the label first and nothing but the text's lines after it.
    for (const Recorded& r : all) {
      if (seen) {
        ++after;
        lastY = static_cast<int>(r.y);
      }
      seen = seen || r.text == "Kỹ năng: ";
    }
    if (c.lines) {
      EXPECT_EQ(after, c.lines) << c.select;
    }
    if (c.text.size() > 1000) {
      // A long text runs on below the backdrop down to the screen's bottom, no further.
      EXPECT_GT(lastY, Y() + 200);
      EXPECT_LT(lastY, s().gH);
      // Lines are 15 pixels apart: the last one starts above the screen's bottom, and one more
      // would start at or below it. So the text is neither cut early nor drawn on past the screen.
      EXPECT_GE(lastY + 15, s().gH);
    }
  }
}

// --- Skills and potential ---

class SkillsTabTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    // These tests look for English texts, while the other tabs' tests look for Vietnamese ones.
    // The language is shared by the whole program, so TearDown sets it back to 0.
    mResources::setLanguage(1);
    cls = std::make_shared<NClass>();
    cls->classId = 1;
    me().nClass = cls;
    me().clevel = 20;
    me().sPoint = 3;
  }
  void TearDown() override {
    mResources::setLanguage(0);
    PanelTest::TearDown();
  }
  // A template with levels 1 to n: level k requires character level 10 k.
  std::shared_ptr<SkillTemplate> skill(int type, int levels, int coolDown = 1500) {
    auto t = std::make_shared<SkillTemplate>();
    // The name counts the templates already in the class, so after clearing the list the next one
    // is "Skill 0" again. The case loops below rely on that.
    t->name = "Skill " + std::to_string(cls->skillTemplates.size());
    t->type = type;
    t->maxPoint = levels;
    t->iconId = 3000;
    t->description = {"First line", "Second line"};
    for (int k = 1; k <= levels; ++k) {
      auto l = std::make_shared<Skill>();
      l->template_ = t;
      l->point = k;
      l->level = 10 * k;
      l->coolDown = coolDown;
      // Level k lands at index k - 1, hence the learnt - 1 when a test picks a learnt level.
      t->skills.push_back(l);
    }
    cls->skillTemplates.push_back(t);
    return t;
  }
  std::shared_ptr<NClass> cls;
};

TEST_F(SkillsTabTest, DetailsByLearntLevel) {
  // The row counts show the layout. Each case has 2 + 4 rows, then a block for a level: one row
  // for type 0, five for the others, which also show a cool down. Between the first and the
  // highest level both the current and the next block appear with one more row: 2 + 4 + 5 + 5 + 1
  // = 17 for an active skill, 9 for a passive one.
  struct Case {
    const char* name;
    int levels, learnt;  // learnt 0: not learnt
    int type;
    std::vector<std::string> shown, hidden;
    int rows;
  } cases[] = {
      {"not learnt, one level",
       1,
       0,
       0,
       {"Next level: level 1", "Require: level 10"},
       {"Current level: level 1"},
       2 + 4 + 1},
      {"not learnt: the second level",
       3,
       0,
       1,
       {"Next level: level 2", "Require: level 20"},
       {"Next level: level 1"},
       2 + 4 + 5},
      {"highest level",
       3,
       3,
       1,
       {"Reached maximum level", "Require: level 30"},
       {"Next level: level 4"},
       2 + 4 + 5},
      {"a lower level, passive",
       3,
       1,
       0,
       {"Current level: level 1", "Next level: level 2", "Require: level 20"},
       {},
       2 + 4 + 1 + 1 + 1},
      {"a lower level, active",
       3,
       2,
       2,
       {"Current level: level 2", "Next level: level 3"},
       {},
       2 + 4 + 5 + 5 + 1},
  };
  for (const Case& c : cases) {
    cls->skillTemplates.clear();
    auto t = skill(c.type, c.levels);
    me().vSkill.removeAllElements();
    // A skill counts as learnt when the own character's vSkill holds one of the template's levels.
    // An empty vSkill is the not learnt case.
    if (c.learnt) me().vSkill.addElement(t->skills[static_cast<size_t>(c.learnt - 1)]);
    openTab(1, 1, 0);
    paintBlock();
    EXPECT_TRUE(hasText("Skill 0")) << c.name;
    EXPECT_EQ(fontOf("Skill 0"), c.learnt ? &mFont::tahoma_7b_white() : nullptr) << c.name;
    for (const auto& text : c.shown) EXPECT_TRUE(hasText(text)) << c.name << ": " << text;
    for (const auto& text : c.hidden) EXPECT_FALSE(hasText(text)) << c.name << ": " << text;
    EXPECT_EQ(s().indexRowMax, c.rows) << c.name;
    EXPECT_EQ(hasText("Cool down time: 1.5 second"), c.type != 0) << c.name;
  }
}

// The details list starts at its clip's top: the marks over its first row, the skill's name, are
// drawn inside the clip all the same.
TEST_F(SkillsTabTest, TheMarksOverTheSkillsNameAreInsideTheClip) {
  auto t = skill(1, 2);
  t->name = "NGUYỄN ẪN";
  me().vSkill.addElement(t->skills[0]);
  for (int size : {28, 20}) {
    s().indexSize = size;
    openTab(1, 1, 0);
    paintBlock();
    const Glyphs glyphs = glyphsOf(t->name);
    // The name must really have marks above its row; without this check, finding nothing cut would
    // prove nothing.
    EXPECT_GT(glyphs.above, 0) << size;
    EXPECT_EQ(glyphs.cut, 0) << size;
  }
}

TEST_F(SkillsTabTest, NoDetailsWithoutATemplateOrALevel) {
  struct Case {
    const char* name;
    int title, select;
    int levels;
    bool learntWithoutNext;
  } cases[] = {
      {"the title focused", 0, 0, 2, false},
      {"beyond the templates", 1, 5, 2, false},
      {"no level entry", 1, 0, 0, false},
      {"a learnt level the list does not hold", 1, 0, 2, true},
  };
  for (const Case& c : cases) {
    cls->skillTemplates.clear();
    auto t = skill(1, c.levels);
    // A maximum of 5 keeps the learnt point 1 below the top, so the last case is not taken for a
    // skill at its highest level, which needs no next one.
    t->maxPoint = 5;
    me().vSkill.removeAllElements();
    if (c.learntWithoutNext) {
      auto stray = std::make_shared<Skill>();
      stray->template_ = t;
      // The stray has the same point as the template's first level but is an object of its own,
      // not an entry of t->skills. No details may be drawn for it.
      stray->point = 1;
      me().vSkill.addElement(stray);
    }
    openTab(1, c.title, c.select);
    testing::internal::CaptureStderr();
    paintBlock();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
    EXPECT_FALSE(hasText("Skill 0")) << c.name;
    // The header and the outline are still painted when the details are left out: the outline's
    // colour follows the focus alone, whether or not there is a skill to show.
    EXPECT_TRUE(hasText("Skill point")) << c.name;
    EXPECT_EQ(outlined(0xE84F00, X() + 5, Y() + 28 + 48, 175 - 10), c.title >= 1) << c.name;
  }
  // A class with no templates: the frame, the header and the empty strip.
  cls->skillTemplates.clear();
  openTab(1, 1, 0);
  paintBlock();
  // The 3 is the sPoint given in SetUp, so the header needs no template.
  EXPECT_TRUE(hasText("3"));
  EXPECT_TRUE(outlined(0xBB6611, X() + 5, Y() + 45, 175 - 10));
}

TEST_F(SkillsTabTest, CoolDownsAndWrappedOptions) {
  // Milliseconds become seconds with no trailing zeros and no rounding to whole seconds: 2000
  // gives "2", 1250 gives "1.25". A negative value keeps its sign.
  struct Cool {
    int ms;
    const char* text;
  } cools[] = {{2000, "2"}, {1500, "1.5"}, {1250, "1.25"}, {0, "0"}, {-1500, "-1.5"}};
  for (const Cool& c : cools) EXPECT_EQ(GameScr::coolDownSeconds(c.ms), c.text) << c.ms;

  const mFont& white = mFont::tahoma_7_white();
  // narrow grows to the longest text still under 146 pixels, wide to the first one that reaches
  // it, so the two stand on either side of the wrapping limit of 145. Different letters keep them
  // from being mistaken for each other.
  std::string narrow = "a", wide = "a";
  while (white.getWidth(narrow + " b") < 146) narrow += " b";
  while (white.getWidth(wide) < 146) wide += " c";
  auto t = skill(0, 1);
  for (const std::string& text : {narrow, wide}) {
    auto o = std::make_shared<SkillOption>();
    o->optionTemplate = std::make_shared<SkillOptionTemplate>();
    o->optionTemplate->name = text;
    t->skills[0]->options.push_back(o);
  }
  openTab(1, 1, 0);
  paintBlock();
  EXPECT_TRUE(hasText(narrow));
  EXPECT_FALSE(hasText(wide));
  const auto wrapped = white.splitByBreakRule(wide, 145);
  ASSERT_GE(wrapped.size(), 2);
  for (int i = 0; i < wrapped.size(); ++i) EXPECT_TRUE(hasText(wrapped.elementAt(i)));
  // The passive skill's 2 + 4 + 1 rows, one for the narrow option and one for each piece of the
  // wide one. The scroll range has to count wrapped lines, not options.
  EXPECT_EQ(s().indexRowMax, 2 + 4 + 1 + 1 + wrapped.size());
}

TEST_F(SkillsTabTest, StripDrawsTheIconsInItsView) {
  picture(3000, 12, 12, 0x3070F0);
  // Forty icons at 30 pixels each need 1200 pixels, far more than the strip shows, so drawing them
  // all would be noticed. They share picture 3000, which is why the draws are counted.
  for (int i = 0; i < 40; ++i) skill(1, 1);
  openTab(1, 0, 0);
  paintTwice();
  // The strip's 163 pixels show the icons 0 to 5 (the sixth partly).
  EXPECT_EQ(drawnIn(0x3070F0).size(), static_cast<size_t>((175 - 12) / 30 + 1));
}

// On this tab the title index picks the row: title 3 fills row 2, title 0 none. The hint depends
// on the class as well, and a class without one, 9 here, still gets its row filled.
TEST_F(SkillsTabTest, PotentialRowsAndHints) {
  me().potential = {10, 20, 30, 40};
  me().pPoint = 7;
  struct Case {
    int classId, title;
    int filledRow;  // -1 none
    const char* hint;
  } cases[] = {
      {1, 0, -1, nullptr},
      {1, 3, 2, "Strength = HP"},
      {4, 1, 0, "No need to upgrade strength"},
      {0, 2, 1, "Go to school to upgrade your marks."},
      {9, 2, 1, nullptr},
  };
  // The row height is 24 and the step 28, so the rows start at Y + 52, 80, 108 and 136. The hint
  // stands below them at 112 + 7 + 52 = 171.
  const int h = (200 - 80) / 5, d = h + 4;
  for (const Case& c : cases) {
    cls->classId = c.classId;
    openTab(2, c.title, 0);
    paintBlock();
    // The points are right-aligned: the text's x plus its width must end 10 pixels before the
    // panel's right edge.
    EXPECT_EQ(mark("7").x + mFont::tahoma_8b().getWidth("7"), X() + 175 - 10);
    EXPECT_EQ(fills(0x3C1400).size(), c.filledRow >= 0 ? 1u : 0u) << c.title;
    for (int i = 0; i < 4; ++i) {
      const bool white = i == c.filledRow;
      EXPECT_EQ(outlined(white ? 0xFFFFFF : 0xE84F00, X() + 5, Y() + i * d + 52, 165), true) << i;
    }
    for (const char* hint :
         {"Strength = HP", "No need to upgrade strength", "Go to school to upgrade your marks."})
      EXPECT_EQ(hasText(hint), c.hint && std::string(hint) == c.hint) << c.classId;
    if (c.hint) {
      EXPECT_EQ(mark(c.hint).y, Y() + 4 * d + (h - 10) / 2 + 52);
    }
  }
}

// --- Another player and no player ---

TEST_F(PanelTest, EveryTabPaintsShortArraysAndNoViewedCharacter) {
  iconOf(100);
  struct Case {
    const char* name;
    bool viewedShown;
  } cases[] = {{"another player's short arrays", true}, {"no viewed character", false}};
  for (const Case& c : cases) {
    auto other = std::make_shared<Char>();
    other->charID = 9;
    other->arrItemBody.assign(20, nullptr);
    for (int i = 0; i < 20; ++i) {
      auto it = windows::item(100, i % 16, i);
      it->indexUI = i;
      other->arrItemBody[static_cast<size_t>(i)] = it;
    }
    other->arrItemViThu.clear();
    other->arrItemMounts.resize(2);
    other->arrItemMenhCach.clear();
    other->textMenhCach = "x";
    s().currentCharViewInfo = c.viewedShown ? other : nullptr;
    for (int tab = 1; tab <= 7; ++tab) {
      // Slot 4 is focused on each tab, which is past the end of the mount array of two and of the
      // empty beast and destiny arrays.
      openTab(tab, 1, 4);
      // The second equipment page covers slots 16 to 31 while the array ends at 19, so the page
      // runs over the array's end halfway.
      s().indextabTrangbi = tab == 4 ? 16 : 0;
      // Shortened after the opener, so that the paint is what meets three corner positions. This
      // is why the destiny tab below shows the number 3 but no 4.
      screen->infoSlotX.resize(std::min<size_t>(screen->infoSlotX.size(), 3));
      testing::internal::CaptureStderr();
      paintTwice();
      EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name << " tab " << tab;
      static const char* const kPainters[] = {"",           "paintSkill",   "paintTiemNang",
                                              "",           "paintTrangbi", "paintThuCuoi",
                                              "paintBiJuu", "paintMenhCach"};
      const auto& painted = s().windowsPainted;
      // A count of 1 after two paints means the list covers the last paint only. Tab 3 has no
      // painter name in the table, so its empty name must not be found.
      EXPECT_EQ(std::count(painted.begin(), painted.end(), kPainters[tab]), tab == 3 ? 0 : 1)
          << c.name << " tab " << tab;
      EXPECT_TRUE(hasText(textAt(mResources::t().MENUME, tab))) << c.name << " tab " << tab;
      if (tab == 7 && c.viewedShown) {
        // No destiny entries: empty numbered slots at the three corners left.
        EXPECT_TRUE(hasText("3"));
        EXPECT_FALSE(hasText("4"));
      }
    }
  }
}

}  // namespace
}  // namespace qel
