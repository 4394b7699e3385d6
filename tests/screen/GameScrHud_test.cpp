// The heads-up display: the character lines and auto-play status column, the skill bar, the
// touch controls, the count-downs and the status column down the right edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "autoplay/forms/FormHD.h"
#include "autoplay/tasks/AutoLuyenNgoc.h"
#include "autoplay/tasks/Auto_TuDanh.h"
#include "host/MotherCanvas.h"
#include "host/QEL.h"
#include "net/SendQueue.h"
#include "platform/TarnuUtil.h"
#include "render/Image.h"
#include "render/Raster.h"
#include "render/mFont.h"
#include "screen/GameScrPaintTestSupport.h"
#include "screen/HudText.h"
#include "ui/ChatManager.h"
#include "ui/ChatPopup.h"
#include "ui/ChatTextField.h"
#include "ui/Command.h"
#include "ui/Info.h"
#include "ui/InfoDlg.h"
#include "ui/mResources.h"
#include "world/CharCountDown.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Mob.h"
#include "world/MobTemplate.h"
#include "world/Party.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"

namespace qel {
namespace {

class HudTest : public test::PaintTest {
 protected:
  void SetUp() override {
    PaintTest::SetUp();
    auto& c = GameCanvas::st();
    c.isTouch = c.isTouchControl = true;
    c.isTouchControlSmallScreen = c.isTouchControlLargeScreen = false;
    Info::st().hI = 0;
    GameScr::loadCamera(false);
    GameScr::loadInforBar();
  }
  void TearDown() override {
    templates.clear();
    PaintTest::TearDown();
  }
  static int statusTop() { return QEL::HEIGHT() / std::max(MotherCanvas::gI().zoomLevel, 1) / 3; }
  static void effectAt(int slot, int iconId, int start, int seconds) {
    auto& tpl = Effect::st().effTemplates;
    if (static_cast<int>(tpl.size()) <= slot) tpl.resize(static_cast<size_t>(slot) + 1);
    tpl[static_cast<size_t>(slot)] = std::make_shared<EffectTemplate>();
    tpl[static_cast<size_t>(slot)]->iconId = iconId;
    me().vEff.addElement(std::make_shared<Effect>(slot, start, seconds * 1000, 0));
  }
  static std::shared_ptr<Skill> skill(int iconId, int coolDown = 0) {
    auto t = std::make_shared<SkillTemplate>();
    t->iconId = iconId;
    templates.push_back(t);
    auto k = std::make_shared<Skill>();
    k->template_ = t;
    k->coolDown = coolDown;
    return k;
  }
  static int nowSec() { return static_cast<int>(Clock::now() / 1000); }
  static inline std::vector<std::shared_ptr<SkillTemplate>> templates;
};

TEST_F(HudTest, StatusColumnRates) {
  clock->advance(5'000'000);
  // The rates and the status line come from the current task.
  auto task = std::make_shared<Auto_TuDanh>();
  auto& a = *task;
  Code::st().auto_ = task;
  auto& hd = FormHD::st();
  hd.isAAutoHangDong = true, hd.gioHD = 9, hd.phutHD = 5;
  s().exps = {100'000'000};
  me().clevel = 0;
  const int B = statusTop();
  struct Case {
    int64_t ms, yen, exp;
    std::string yenLine, expLine;
  } cases[] = {
      {500, 100, 100, "", ""},  // under a second: no rates
      {1'000'000, 100, 0, "Yên/h: 0/h", "Exp/h: 0.0%/h"},
      {1'000'000, 1000, 0, "Yên/h: 3600/h", "Exp/h: 0.0%/h"},
      {3'600'000, 0, 1'000'000, "Yên/h: 0/h", "Exp/h: 1.0%/h"},
  };
  for (const Case& c : cases) {
    batch.clear();
    a.autoStartTime = Clock::now() - c.ms;
    a.yen = 500, a.cExp = 7;
    me().yen = 500 + c.yen;
    me().cEXP = 7 + c.exp;
    screen->paintAutoStatus(g);
    EXPECT_TRUE(hasText("HS bằng lượng: Tắt"));
    ASSERT_TRUE(hasText("Hang động: 9h5p/Tắt"));
    EXPECT_EQ(textMark("Lọc đồ: Tắt")->y, B + 46);
    ASSERT_TRUE(hasText("Tự đánh"));
    EXPECT_EQ(textMark("Tự đánh")->y, B + 10);
    if (c.yenLine.empty()) {
      EXPECT_EQ(texts().size(), 4u);
      continue;
    }
    ASSERT_TRUE(hasText(c.yenLine)) << c.yenLine;
    EXPECT_EQ(textMark(c.yenLine)->y, B + 58);
    ASSERT_TRUE(hasText(c.expLine)) << c.expLine;
    EXPECT_EQ(textMark(c.expLine)->y, B + 70);
  }
  // Without a level entry the experience line goes.
  batch.clear();
  s().exps.clear();
  screen->paintAutoStatus(g);
  for (const std::string& t : textList()) EXPECT_FALSE(t.starts_with("Exp/h")) << t;
  Code::st().auto_.reset();
}

// `paint` names only the screen's painter: the speech bubble has a name of its own
// (showOwnBubble), so that the painter's address is not an overload set.
static_assert(std::is_same_v<decltype(&GameScr::paint), void (GameScr::*)(mGraphics&)>);

// The console's answer over the own character stays readable over the status column, and the
// column over it: the column keeps its place while they do not meet, and steps aside (right of
// the bubble, else left, above or below it) on the screen when they would.
TEST_F(HudTest, TheStatusColumnStepsAsideForTheOwnBubble) {
  const int B = statusTop();
  struct Case {
    const char* what;
    int canvasW, x, y;  // the own character's place on the screen (camera at the origin)
    bool moves;
  } cases[] = {
      {"far from the column", 400, 300, B + 150, false},
      {"over the column, room to its right", 400, 40, B + 90, true},
      {"over the column, no room to its right", 200, 90, B + 90, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    test::setCanvasSize(k.canvasW, kViewH);
    camera(0, 0);
    me().cx = k.x;
    me().cy = k.y;
    screen->showOwnBubble("Đã bật tự đánh quái ở bản đồ này");
    const std::shared_ptr<ChatPopup> bubble = me().chatPopup;
    ASSERT_TRUE(bubble);
    bubble->update();  // the first frame takes the speaker's height
    const std::array<int, 4> a = bubble->area();
    batch.clear();
    screen->paintAutoStatus(g);
    const mFont& font = mFont::tahoma_7_yellow();
    std::vector<std::pair<int, int>> places;
    for (const char* text : {"HS bằng lượng: Tắt", "Hang động: Tắt/Tắt", "Lọc đồ: Tắt"}) {
      const Recorded* m = textMark(text);
      ASSERT_TRUE(m) << text;
      const int x = static_cast<int>(m->x), y = static_cast<int>(m->y), w = font.getWidth(text);
      places.emplace_back(x, y);
      EXPECT_FALSE(x < a[0] + a[2] && a[0] < x + w && y < a[1] + a[3] && a[1] < y + font.fontHeight)
          << text << " under the bubble";
      EXPECT_GE(x, 0);
      EXPECT_LE(x + w, k.canvasW);
      // Its translucent backing goes with it.
      const bool backed =
          std::any_of(batch.items.begin(), batch.items.end(), [&](const Recorded& q) {
            const RectF b = q.bounds();
            return q.kind == Recorded::Kind::quad && q.texture &&
                   (q.texture->pixel(0, 0) & 0xFF) < 0xFF && b.x <= x - 1 &&
                   b.x + b.w >= x + w + 1 && b.y <= y && b.y + b.h >= y + font.fontHeight;
          });
      EXPECT_TRUE(backed) << text;
    }
    // One column, its lines 12 apart.
    EXPECT_EQ(places[1].first, places[0].first);
    EXPECT_EQ(places[2].second - places[0].second, 24);
    EXPECT_EQ(places[0] != std::make_pair(10, B + 22), k.moves);
    me().chatPopup.reset();
  }
}

// The own bubble over the column ends while its speaker still holds it: its time runs out (while
// another character's bubble may stay up), or the map is left. The column is back at its own
// place, not beside where the bubble stood.
TEST_F(HudTest, TheStatusColumnIsBackOnceTheOwnBubbleHasEnded) {
  const int B = statusTop();
  struct Case {
    const char* what;
    void (*end)();
  } cases[] = {
      {"its time ran out",
       [] {
         for (int i = 0; i < 1000; ++i) Effect2::updateLists();
       }},
      {"the map was left", [] { Effect2::resetLists(); }},
      {"its time ran out, another's bubble still up",
       [] {
         const std::shared_ptr<ChatPopup> theirs =
             ChatPopup::addChatPopup("Chào bạn", 5000, character(7, 300, 200));
         for (int i = 0; i < 1000; ++i) Effect2::updateLists();
         EXPECT_TRUE(theirs->shown());
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    camera(0, 0);
    me().cx = 40;
    me().cy = B + 90;
    screen->showOwnBubble("Đã bật tự đánh quái ở bản đồ này");
    const std::shared_ptr<ChatPopup> bubble = me().chatPopup;
    ASSERT_TRUE(bubble);
    Effect2::updateLists();  // the first frame takes the speaker's height
    batch.clear();
    screen->paintAutoStatus(g);
    const Recorded* aside = textMark("HS bằng lượng: Tắt");
    ASSERT_TRUE(aside);
    ASSERT_NE(std::make_pair(aside->x, aside->y), std::make_pair(10.f, B + 22.f))
        << "the column did not step aside";
    k.end();
    ASSERT_FALSE(bubble->shown());
    ASSERT_EQ(me().chatPopup, bubble);
    batch.clear();
    screen->paintAutoStatus(g);
    const std::pair<const char*, int> lines[] = {
        {"HS bằng lượng: Tắt", 22}, {"Hang động: Tắt/Tắt", 34}, {"Lọc đồ: Tắt", 46}};
    for (const auto& [text, dy] : lines) {
      const Recorded* m = textMark(text);
      ASSERT_TRUE(m) << text;
      EXPECT_EQ(m->x, 10) << text;
      EXPECT_EQ(m->y, B + dy) << text;
    }
    me().chatPopup.reset();
  }
}

// Another player stands in the status column's place, greeting: the whole frame draws the
// column's backings first, then the player's name and the bubble (its box and every line) over
// them, so that neither is dimmed or covered by the column.
TEST_F(HudTest, OtherPlayersNamesAndBubblesReadOverTheStatusColumn) {
  const int B = statusTop();
  camera(0, 0);
  auto other = character(7, 55, B + 120);
  other->cName = "Lan";
  const std::string greeting = "Chào bạn mới, đi săn quái không?";
  const std::shared_ptr<ChatPopup> bubble = ChatPopup::addChatPopup(greeting, 100, other);
  bubble->update();  // the first frame takes the speaker's height
  // The bubble's top onto the column's first line.
  other->cy += B + 20 - bubble->area()[1];
  bubble->update();
  const std::array<int, 4> a = bubble->area();
  ASSERT_LT(a[0], 10 + 20);
  ASSERT_LE(a[1], B + 22);
  ASSERT_GE(a[1] + a[3], B + 46);

  screen->paint(g);
  const auto& items = batch.items;
  auto index = [&](const std::string& text) {
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].kind == Recorded::Kind::text && items[i].text == text)
        return static_cast<int>(i);
    return -1;
  };
  // The column's backings: the translucent dark fills at its left edge.
  int lastBacking = -1;
  for (size_t i = 0; i < items.size(); ++i) {
    const Recorded& q = items[i];
    if (q.kind != Recorded::Kind::quad || !q.texture || q.texture->width() != 1) continue;
    const uint32_t px = q.texture->pixel(0, 0);
    if ((px & 0xFF) < 0xFF && (px >> 8) == 0 && q.bounds().x == 8 && q.bounds().y >= B)
      lastBacking = static_cast<int>(i);
  }
  ASSERT_GE(lastBacking, 0) << "no backing of the column";
  ASSERT_GE(index("HS bằng lượng: Tắt"), 0);
  EXPECT_GT(index("Lan"), lastBacking) << "the name under the column";
  ASSERT_FALSE(bubble->says.empty());
  for (const std::string& line : bubble->says) {
    ASSERT_GE(index(line), 0) << line;
    EXPECT_GT(index(line), lastBacking) << line << " under the column";
  }
  // The bubble's white box, too.
  int box = -1;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].kind == Recorded::Kind::quad && near(rgbOf(items[i]), 0xFFFFFF) &&
        items[i].bounds().x == static_cast<float>(a[0]) &&
        items[i].bounds().w == static_cast<float>(a[2]))
      box = static_cast<int>(i);
  EXPECT_GT(box, lastBacking);
}

TEST_F(HudTest, TheGemRefiningLineWhileItsSwitchIsOn) {
  auto& code = Code::st();
  code.auto_ = std::make_shared<Auto_TuDanh>();
  code.auto_->autoStartTime = Clock::now() - 10'000;
  auto gem = std::make_shared<Item>();
  gem->template_ =
      std::make_shared<ItemTemplate>(652, ItemTemplate::kGem, 2, "Ngọc", "", 0, 0, 0, false);
  gem->upgrade = 3;
  gem->typeUI = 3;
  me().arrItemBag.assign(10, nullptr);
  me().arrItemBag[0] = gem;
  code.aLuyenNgoc->typeLuyen = 0;
  code.aLuyenNgoc->levelLuyen = 5;
  const int B = statusTop();
  const std::string line = "Auto Luyện Ngọc (Lên +5 | Hiện Tại: +3)";
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    code.isALuyenNgoc = on;
    batch.clear();
    SendQueue::gI().clear();
    screen->paintAutoStatus(g);
    EXPECT_EQ(hasText(line), on);
    if (on) {
      EXPECT_EQ(textMark(line)->y, B + 58);
    }
    // The rates move down below it.
    ASSERT_TRUE(hasText("Yên/h: 0/h"));
    EXPECT_EQ(textMark("Yên/h: 0/h")->y, (on ? B + 58 : B + 46) + 12);
    EXPECT_TRUE(SendQueue::gI().empty()) << "the paint asks nothing";
  }
  code.auto_.reset();
}

TEST_F(HudTest, RemindersNoticesAndTheirBoxes) {
  me().pPoint = 3, me().sPoint = 1;
  me().clevel = 20;
  ChatManager::gI().waitList.addElement("An");
  ChatManager::gI().waitList.addElement("Binh");
  ChatManager::st().isMessagePt = true;
  screen->paintCharInfo(g);
  // Large-screen effects are off: the lines start at hI + 38 + 12.
  ASSERT_TRUE(hasText("+3 điểm tiềm năng"));
  EXPECT_EQ(textMark("+3 điểm tiềm năng")->y, 50);
  EXPECT_EQ(textMark("+1 điểm kỹ năng")->y, 62);
  ASSERT_TRUE(hasText("+2 tin nhắn riêng"));
  EXPECT_EQ(textMark("+2 tin nhắn riêng")->y, 74);
  EXPECT_EQ(screen->noticeX, (std::array<int, 2>{3, 3}));
  EXPECT_EQ(screen->noticeY, (std::array<int, 2>{74, 86}));
  EXPECT_TRUE(hasText("Tin nhắn nhóm"));
  // From level 21 no reminders; a notice no longer drawn leaves no box.
  batch.clear();
  me().clevel = 21;
  ChatManager::st().isMessagePt = false;
  screen->paintCharInfo(g);
  EXPECT_FALSE(hasText("+3 điểm tiềm năng"));
  EXPECT_EQ(textMark("+2 tin nhắn riêng")->y, 50);
  EXPECT_EQ(screen->noticeX, (std::array<int, 2>{3, -1}));
  EXPECT_EQ(screen->noticeY, (std::array<int, 2>{50, -1}));
  // A popup window hides the display: no box at all.
  s().isPaintParty = true;
  screen->paintCharInfo(g);
  EXPECT_EQ(screen->noticeX, (std::array<int, 2>{-1, -1}));
}

// At zoom 1 the marks over ắ, ề and ố rise above the line's top: every pixel a text draws, its
// glyphs and their shadow, lies on a backing, at the top of a column as under another line, and
// the backings grown into the line above dim no pixel twice.
TEST_F(HudTest, TallMarksStayOnTheirBacking) {
  struct Case {
    const char* name;
    bool column;  // the auto-play status column, else the character lines
    int level;    // the own level: below 21 the points are reminded above the notices
    std::string text;
  } cases[] = {
      {"status column's top line", true, 21, "HS bằng lượng: Tắt"},
      {"notice on top", false, 21, "+1 tin nhắn riêng"},
      {"reminder on top", false, 20, "+3 điểm tiềm năng"},
      {"notice under the reminders", false, 20, "+1 tin nhắn riêng"},
  };
  ASSERT_GT(mFont::tahoma_7_yellow().markRise, 0);
  me().pPoint = 3, me().sPoint = 1;
  ChatManager::gI().waitList.addElement("An");
  auto isBacking = [](const Recorded& q) {
    if (q.kind != Recorded::Kind::quad || !q.texture || q.texture->width() != 1) return false;
    const uint32_t px = q.texture->pixel(0, 0);
    return px >> 8 == static_cast<uint32_t>(hud::kBackingColor) &&
           std::abs((px & 0xFF) / 255.0f - hud::kBackingAlpha) < 0.02f;
  };
  for (const Case& c : cases) {
    me().clevel = c.level;
    batch.clear();
    if (c.column)
      screen->paintAutoStatus(g);
    else
      screen->paintCharInfo(g);
    std::vector<int> under(static_cast<size_t>(kViewW) * kViewH, 0);
    RecordingBatch glyphs(kViewW, kViewH);
    const auto& items = batch.items;
    for (size_t i = 0; i < items.size(); ++i) {
      if (isBacking(items[i])) {
        const RectF b = items[i].bounds();
        for (int y = std::max(0, static_cast<int>(b.y)); y < std::min<int>(kViewH, b.y + b.h); ++y)
          for (int x = std::max(0, static_cast<int>(b.x)); x < std::min<int>(kViewW, b.x + b.w);
               ++x)
            ++under[static_cast<size_t>(y) * kViewW + x];
      }
      if (items[i].kind != Recorded::Kind::text || items[i].text != c.text) continue;
      for (size_t j = i + 1; j < items.size() && items[j].kind == Recorded::Kind::quad &&
                             items[j].texture && items[j].texture->width() > 1;
           ++j)
        glyphs.items.push_back(items[j]);
    }
    ASSERT_FALSE(glyphs.items.empty()) << c.name;
    const test::Raster drawn(glyphs, kViewW, kViewH);
    int off = 0, twice = 0;
    for (int y = 0; y < kViewH; ++y)
      for (int x = 0; x < kViewW; ++x) {
        const int n = under[static_cast<size_t>(y) * kViewW + x];
        off += drawn.covered(x, y) && n == 0;
        twice += n > 1;
      }
    EXPECT_GT(drawn.coveredCount(), 0) << c.name;
    EXPECT_EQ(off, 0) << c.name << ": pixels of \"" << c.text << "\" off their backing";
    EXPECT_EQ(twice, 0) << c.name << ": pixels under two backings";
  }
}

TEST_F(HudTest, FocusAndSideLines) {
  auto& mobs = Mob::st().arrMobTemplate;
  mobs.assign(200, nullptr);
  for (int id : {50, 96, 142}) {
    mobs[static_cast<size_t>(id)] = std::make_shared<MobTemplate>();
    mobs[static_cast<size_t>(id)]->name = "Quai" + std::to_string(id);
  }
  auto mob = std::make_shared<Mob>();
  mob->level = 5, mob->hp = 10, mob->maxHp = 20;
  me().mobFocus = mob;
  struct Case {
    int templateId;
    int typeMap;
    std::string focus, side;
  } cases[] = {
      {50, 0, "Quai50 lv5: 10/20", ""},
      {142, 0, "Quai142 lv5", ""},
      {50, 3, "Quai50 lv5: 10/20", "Trung lập"},
      {96, 3, "Quai96 lv5: 10/20", "Hắc giả"},
  };
  for (const Case& c : cases) {
    batch.clear();
    mob->templateId = c.templateId;
    TileMap::st().typeMap = c.typeMap;
    screen->paintCharInfo(g);
    ASSERT_TRUE(hasText(c.focus)) << c.focus;
    EXPECT_EQ(textMark(c.focus)->x, 15);
    EXPECT_EQ(hasText(c.side), !c.side.empty()) << c.side;
  }
  // A monster without a template ends the display quietly.
  mob->templateId = 199;
  EXPECT_NO_THROW(screen->paintCharInfo(g));
}

TEST_F(HudTest, LargeScreenEffectsCountDownAndRanks) {
  auto& c = GameCanvas::st();
  c.isTouchControlLargeScreen = true;
  clock->advance(1'000'000);
  icon(300, 8, 8);
  effectAt(0, 300, nowSec(), 75);
  screen->timeLengthMap = 120;
  screen->timeStartMap = nowSec() - 30;
  TileMap::st().typeMap = 3;
  Char::st().pointChienTruong = 1499;
  screen->paintCharInfo(g);
  EXPECT_TRUE(hasText(TarnuUtil::formatDuration(75)));
  EXPECT_TRUE(hasText("Thời gian: " + TarnuUtil::formatDuration(90)));
  EXPECT_TRUE(hasText("Tích lũy: 1499"));
  EXPECT_TRUE(hasText("Trung Nhẫn"));
  // A small screen draws none of them.
  batch.clear();
  c.isTouchControlLargeScreen = false;
  c.isTouchControlSmallScreen = true;
  screen->paintCharInfo(g);
  EXPECT_FALSE(hasText("Tích lũy: 1499"));
  EXPECT_FALSE(hasText(TarnuUtil::formatDuration(75)));
}

TEST_F(HudTest, StatusColumnDownTheRightEdge) {
  const int W = GameCanvas::st().w;
  clock->advance(1'000'000);
  icon(300, 8, 8);
  icon(301, 6, 6);
  effectAt(0, 300, nowSec(), 75);
  effectAt(1, 301, nowSec() - 10, 7);  // -3 s left
  screen->paintStatusColumn(g);
  auto a = quadsSized(8, 8), b = quadsSized(6, 6);
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(a[0].x + 4, W - 13);
  EXPECT_EQ(a[0].y + 8, 59);
  EXPECT_EQ(b[0].x + 3, W - 39);
  ASSERT_TRUE(hasText(TarnuUtil::formatDuration(75)));
  EXPECT_EQ(textMark(TarnuUtil::formatDuration(75))->y, 60);
  EXPECT_EQ(texts().size(), 1u);
  // No effects, a map count-down of 120 s started 30 s ago, then the party rows.
  me().vEff.removeAllElements();
  screen->timeLengthMap = 120;
  screen->timeStartMap = nowSec() - 30;
  auto near = std::make_shared<Char>();
  auto p1 = std::make_shared<Party>(1, 10, "Mai", 1);
  p1->c = near;
  auto p2 = std::make_shared<Party>(1, 11, "Lan", 1);
  auto p3 = std::make_shared<Party>(1, 12, "Hoa", 1);
  p3->c = near;
  for (auto& p : {p1, p2, p3}) s().vParty.addElement(p);
  batch.clear();
  screen->paintStatusColumn(g);
  const std::string timeLine = "Thời gian: " + TarnuUtil::formatDuration(90);
  ASSERT_TRUE(hasText(timeLine));
  EXPECT_EQ(textMark(timeLine)->y, 45);
  EXPECT_EQ(textMark(timeLine)->x + mFont::tahoma_7_white().getWidth(timeLine), W - 2);
  EXPECT_EQ(textMark("Mai(10)")->y, 57);
  EXPECT_EQ(textMark("Lan")->y, 57 + 21);
  EXPECT_EQ(textMark("Hoa(12)")->y, 57 + 16 + 18);
  // An item window open, or a narrow screen: no party rows.
  for (int variant = 0; variant < 2; ++variant) {
    batch.clear();
    s().isPaintNonNam = variant == 0;
    if (variant == 1) test::setCanvasSize(128, 300);
    screen->paintStatusColumn(g);
    EXPECT_FALSE(hasText("Lan"));
  }
}

TEST_F(HudTest, CountDownsListDownTheRight) {
  s().countDownTop = 60;
  for (int k = 0; k < 3; ++k)
    s().vCountDown.addElement(std::make_shared<CharCountDown>(k, -1, "cd" + std::to_string(k), 0));
  screen->paintCountDowns(g);
  auto t = texts();
  ASSERT_GE(t.size(), 3u);
  EXPECT_EQ(textMark("cd2")->y - textMark("cd0")->y, 36);
  batch.clear();
  s().vCountDown.removeAllElements();
  screen->paintCountDowns(g);
  EXPECT_TRUE(batch.items.empty());
}

TEST_F(HudTest, SkillBar) {
  icon(400, 10, 10);
  auto a = skill(400), b = skill(400);
  me().vSkill.addElement(a);
  s().onScreenSkill = {a, nullptr, a, nullptr, nullptr, nullptr};
  s().isSkillBarCursor = true;
  // One skill: no bar.
  screen->paintSkillBar(g);
  EXPECT_TRUE(batch.quads().empty());
  me().vSkill.addElement(b);
  me().myskill = a;
  screen->skillBarSlot = 1;
  for (int t : {5, 6, 9}) {
    batch.clear();
    tick(t);
    screen->paintSkillBar(g);
    EXPECT_EQ(quadsSized(10, 10).size(), 2u);                     // the icon in both slots
    EXPECT_EQ(quadsSized(22, 22).size(), t >= 6 ? 1u : 0u) << t;  // the lit slot
    size_t red = 0;
    for (const RectF& r : fills(0xFF0000)) red += r.w == 25 ? 1 : 0;
    EXPECT_EQ(red, 2u);  // the current skill framed in both of its slots
  }
  // An item window open: never lit; a popup or the death key: no bar.
  batch.clear();
  s().isPaintNonNam = true;
  screen->paintSkillBar(g);
  EXPECT_TRUE(quadsSized(22, 22).empty());
  s().isPaintNonNam = false;
  batch.clear();
  s().isPaintParty = true;
  screen->paintSkillBar(g);
  EXPECT_TRUE(batch.quads().empty());
  s().isPaintParty = false;
  screen->center = screen->cmdDead = std::make_shared<Command>("x", 1);
  screen->paintSkillBar(g);
  EXPECT_TRUE(batch.quads().empty());
}

TEST_F(HudTest, SkillShadeFollowsTheCoolDown) {
  icon(400, 10, 10);
  auto k = skill(400, 1000);
  clock->advance(100'000);
  struct Case {
    int elapsed, height;
  } cases[] = {{0, 18}, {500, 9}, {1000, 0}};
  for (const Case& c : cases) {
    batch.clear();
    k->lastTimeUseThisSkill = Clock::now() - c.elapsed;
    k->paintCanNotUseSkill = true;
    k->paintIcon(50, 50, g);
    auto shade = fills(0x333333);
    if (c.height == 0) {
      EXPECT_TRUE(shade.empty());
      EXPECT_FALSE(k->paintCanNotUseSkill);
      continue;
    }
    ASSERT_EQ(shade.size(), 1u) << c.elapsed;
    EXPECT_EQ(shade[0].h, c.height);
    EXPECT_EQ(shade[0].y, 50 - 9 + 18 - c.height);
  }
}

TEST_F(HudTest, SmallScreenSkillRowFollowsTheNotice) {
  auto& c = GameCanvas::st();
  c.isTouchControlSmallScreen = true;
  GameScr::loadCamera(false);
  for (int hI : {0, 20}) {
    Info::st().hI = hI;
    GameScr::loadInforBar();
    for (int y : s().skillSlotY) EXPECT_EQ(y, hI ? 75 : 55);
  }
}

TEST_F(HudTest, TouchControls) {
  auto pic = [](int w, int h) { return Image::_createImage(w, h); };
  auto& st = s();
  st.imgChat = pic(30, 31);
  st.imgButton = pic(32, 33);
  st.imgButton2 = pic(34, 35);
  st.imgArrow = pic(12, 13);
  st.imgArrow2 = pic(14, 15);
  st.imgRight = pic(40, 41);
  st.imgRight2 = pic(42, 43);
  st.imgHpp = pic(16, 17);
  st.imgMpp = pic(18, 19);
  st.imgFocus = pic(20, 21);
  st.imgAnalog1 = pic(50, 51);
  st.imgAnalog2 = pic(22, 23);
  st.hpPotion = 12;
  auto count = [&](int w, int h) {
    return quadsSized(static_cast<float>(w), static_cast<float>(h)).size();
  };
  // Quest index 1: no potion buttons; the chat, three buttons and fire.
  me().ctaskId = 1;
  screen->paintTouchControls(g);
  EXPECT_EQ(count(30, 31), 1u);
  EXPECT_EQ(count(32, 33), 3u);
  EXPECT_EQ(count(12, 13) + count(13, 12), 3u);  // the up arrow turned
  EXPECT_EQ(count(40, 41), 1u);
  EXPECT_EQ(count(16, 17), 0u);
  // From index 2 the potions and the change-target button, with the count ending at x + 22.
  batch.clear();
  me().ctaskId = 2;
  screen->paintTouchControls(g);
  EXPECT_EQ(count(32, 33), 6u);
  ASSERT_TRUE(hasText("12"));
  EXPECT_EQ(textMark("12")->x + mFont::number_white().getWidth("12"), st.hpBtnX + 22);
  EXPECT_EQ(textMark("12")->y, st.hpBtnY + 20);
  // Pressed left: the face, the arrow, the pressed face, the pressed arrow.
  batch.clear();
  mScreen::st().keyTouch = 4;
  screen->paintTouchControls(g);
  std::vector<std::pair<float, float>> order;
  for (const Recorded& q : batch.quads()) {
    const RectF r = q.bounds();
    if (r.x >= st.leftBtnX - 20 && r.x < st.leftBtnX + 40 && r.y >= st.leftBtnY - 20 &&
        r.y < st.leftBtnY + 40)
      order.emplace_back(r.w, r.h);
  }
  const std::vector<std::pair<float, float>> pressed{{32, 33}, {12, 13}, {34, 35}, {12, 13}};
  EXPECT_EQ(order, pressed);
  EXPECT_EQ(count(34, 35), 1u);
  mScreen::st().keyTouch = 5;
  batch.clear();
  screen->paintTouchControls(g);
  EXPECT_EQ(count(42, 43), 1u);
  mScreen::st().keyTouch = -1;
  // The analog pad at rest.
  batch.clear();
  GameCanvas::st().isAnalog = true;
  screen->paintTouchControls(g);
  for (auto [w, h] : {std::pair{50, 51}, std::pair{22, 23}}) {
    auto at = centres(static_cast<float>(w), static_cast<float>(h));
    ASSERT_EQ(at.size(), 1u);
    EXPECT_NEAR(at[0].first, 50, 1);
    EXPECT_NEAR(at[0].second, GameCanvas::st().h - 50, 1);
  }
  EXPECT_EQ(count(32, 33), 3u);  // only the three potion and target buttons
  GameCanvas::st().isAnalog = false;
  // Dead on a large screen: only the chat button.
  batch.clear();
  screen->center = screen->cmdDead = std::make_shared<Command>("x", 1);
  GameCanvas::st().isTouchControlLargeScreen = true;
  screen->paintTouchControls(g);
  EXPECT_EQ(batch.quads().size(), 1u);
  EXPECT_EQ(count(30, 31), 1u);
  EXPECT_TRUE(screen->isNotPaintTouchControl());
  // On a smaller screen the controls stay.
  GameCanvas::st().isTouchControlLargeScreen = false;
  EXPECT_FALSE(screen->isNotPaintTouchControl());
  // The chat line open: nothing at all.
  batch.clear();
  ChatTextField::gI().isShow = true;
  screen->paintTouchControls(g);
  EXPECT_TRUE(batch.quads().empty());
  EXPECT_TRUE(screen->isNotPaintTouchControl());
}

}  // namespace
}  // namespace qel
