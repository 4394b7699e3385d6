// The clan window's tabs on the recording batch: the info tab's cells, rows, notice and marker,
// the statistic tab's tags, the warehouse's empty slots, the member rows and their filter, the
// beasts tab's layout with the egg's requests through the send queue; the marks over the first row
// of the info and the log inside their clip.
#include <gtest/gtest.h>

#include <string>

#include "platform/Clock.h"
#include "screen/TextPaintTestSupport.h"
#include "ui/mResources.h"
#include "world/Clan.h"
#include "world/Clan_ThanThu.h"
#include "world/Member.h"

namespace qel {
namespace {

using test::Sent;
using test::TextPaintTest;

class ClanWindowTest : public TextPaintTest {
 protected:
  static constexpr uint32_t kCellRgb = 0x102030, kDarkRgb = 0x707070, kBadgeRgb = 0x20C0C0;
  static constexpr uint32_t kHeadRgb = 0xC02020, kBeastRgb = 0xA0A020, kStarRgb = 0xF0F020;

  void SetUp() override {
    TextPaintTest::SetUp();
    for (int k = 0; k < 5; ++k) picture(1692 + k, 6, 6, cellRgb(k));
    picture(1697, 6, 6, kDarkRgb);
    for (int id : {1214, 1215, 1216, 1217}) picture(id, 6, 6, kBadgeRgb + 0x10 * (id - 1214));
    picture(7, 7, 7, kHeadRgb);
    picture(300, 9, 9, kBeastRgb);
    picture(628, 4, 4, kStarRgb);
    s().isPaintClan = true;
    s().indexSize = 28;
    s().columns = 6;
    s().indexTitle = 0;
    s().indexRow = -1;
    s().inforW = 150;
    s().scrMain->cmy = 0;
    s().vClan.removeAllElements();
    s().vClanThanThu.removeAllElements();
    s().isViewClanMemOnline = false;
    screen->indexThanThu = 0;
    screen->timeRequestThanThu = 0;
    screen->arrClanInfo.clear();
    screen->arrClanDongGop.clear();
  }
  void TearDown() override {
    s().isPaintClan = false;
    Char::st().clan.reset();
    TextPaintTest::TearDown();
  }
  static uint32_t cellRgb(int k) { return kCellRgb + 0x200000 * static_cast<uint32_t>(k); }
  // The member row boxes of that fill colour.
  size_t rowBoxes(uint32_t rgb) const {
    size_t n = 0;
    for (const RectF& r : fills(rgb)) n += r.w == GameScr::st().popupW - 15 && r.h == 38;
    return n;
  }
  std::shared_ptr<Clan> clan() {
    auto c = std::make_shared<Clan>();
    c->name = "Rồng";
    c->main_name = "Ông";
    c->level = 3;
    c->total = 40;
    c->coin = 2'500'000;
    c->reg_date = "1/1/2020";
    Char::st().clan = c;
    return c;
  }
  void paintTab(int tab) {
    s().indexMenu = tab;
    batch.clear();
    screen->paintClanInfo(g);
  }
  int X() { return s().popupX; }
  int Y() { return s().popupY; }
  // Fills of a picture colour's quads, their centres.
  std::vector<std::pair<float, float>> centresIn(uint32_t rgb) const {
    std::vector<std::pair<float, float>> v;
    for (const RectF& r : fills(rgb)) v.emplace_back(r.x + r.w / 2, r.y + r.h / 2);
    return v;
  }
  static std::shared_ptr<Member> member(const std::string& name, int type, bool online) {
    auto m = std::make_shared<Member>(0, 30, type, name, 100, online);
    m->iconId = 7;
    m->pointClanWeek = 5;
    return m;
  }
  static std::shared_ptr<Clan_ThanThu> beast(const std::string& name, int hatchMs) {
    auto b = std::make_shared<Clan_ThanThu>();
    b->name = name;
    b->str_trungno = "Trứng nở sau";
    b->timeStartThanThu = Clock::now();
    b->time_aptrung = hatchMs;
    b->idThanThu = 300;
    b->idIconItem = 300;
    return b;
  }
  std::vector<Sent> clanItemAsks() {
    std::vector<Sent> v;
    for (const Sent& m : sent())
      if (m.command == -28 && !m.payload.empty() && m.payload[0] == -111) v.push_back(m);
    return v;
  }
};

TEST_F(ClanWindowTest, WithoutAClanNameTheTextTabsSayEmptyAndTheWarehouseShowsThirtySlots) {
  const std::string empty = mResources::t().EMPTY_INFO;
  struct Case {
    const char* name;
    bool record;
    std::string clanName;
  } cases[] = {{"no clan record", false, ""}, {"a clan without a name", true, ""}};
  for (const Case& c : cases) {
    Char::st().clan = c.record ? std::make_shared<Clan>() : nullptr;
    for (int tab : {0, 3}) {
      paintTab(tab);
      EXPECT_TRUE(hasText(empty)) << c.name << " tab " << tab;
      EXPECT_EQ(s().indexRowMax, 1) << c.name << " tab " << tab;
    }
    // 30 empty cells: five rows in view, each cell's frame.
    paintTab(2);
    EXPECT_EQ(s().rows, 5) << c.name;
    EXPECT_EQ(drawnIn(kFrameRgb).size(), 30u) << c.name;
  }
  // A record with a name and no log: the statistic tab is empty too.
  clan();
  paintTab(3);
  EXPECT_TRUE(hasText(empty));
}

TEST_F(ClanWindowTest, InfoTabCellsRowsNoticeAndMarker) {
  const auto& t = mResources::t();
  auto c = clan();
  struct Case {
    int itemLevel;
    int lit;
  } cases[] = {{0, 0}, {5, 5}, {2, 2}};
  for (const Case& k : cases) {
    c->itemLevel = k.itemLevel;
    paintTab(0);
    int lit = 0;
    for (int i = 0; i < 5; ++i) {
      const auto at = centresIn(cellRgb(i));
      lit += static_cast<int>(at.size());
      if (!at.empty()) {
        EXPECT_EQ(at[0].first, X() + 18 + i * 28 + 14) << k.itemLevel;
      }
    }
    EXPECT_EQ(lit, k.lit) << k.itemLevel;
    EXPECT_EQ(centresIn(kDarkRgb).size(), static_cast<size_t>(5 - k.lit)) << k.itemLevel;
  }
  EXPECT_TRUE(hasText(t.CLANINFO[2] + "40/60"));
  EXPECT_TRUE(hasText(t.CLANINFO[5] + "2.500.000 " + t.XU));
  EXPECT_EQ(pictureFont(t.CLANINFO[0] + "Rồng"), &mFont::tahoma_7b_yellow());
  EXPECT_EQ(mark(t.CLANINFO[0] + "Rồng").y, Y() + 62);
  EXPECT_EQ(mark(t.CLANINFO[6] + "1/1/2020").y, Y() + 62 + 10 * 12);
  // A notice of three lines: two rows more, in yellow under the last row.
  c->alert = "một\nhai\nba";
  ASSERT_EQ(mFont::tahoma_7_yellow().wrapText(c->alert, s().popupW - 20).size(), 3u);
  paintTab(0);
  EXPECT_EQ(s().indexRowMax, 14);
  EXPECT_EQ(mark("ba").y, Y() + 62 + 13 * 12);
  EXPECT_EQ(pictureFont("một"), &mFont::tahoma_7_yellow());
  EXPECT_TRUE(drawnIn(kMarkerRgb).empty());
  // The text panel focused on row 0: the marker beside the name row.
  s().indexTitle = 2;
  s().indexRow = 0;
  paintTab(0);
  const auto marker = drawnIn(kMarkerRgb);
  ASSERT_EQ(marker.size(), 1u);
  EXPECT_EQ(marker[0].x, X() + 17 - 8);
  EXPECT_EQ(marker[0].y, Y() + 64);
  // A notice changed while the window stays open shows at the next frame.
  c->alert = "mới";
  paintTab(0);
  EXPECT_TRUE(hasText("mới"));
  EXPECT_FALSE(hasText("một"));
  EXPECT_EQ(s().indexRowMax, 12);
}

TEST_F(ClanWindowTest, TheMarksOverTheFirstRowOfTheInfoAndTheLogAreInsideTheClip) {
  const auto& t = mResources::t();
  auto c = clan();
  c->name = "NGUYỄN ẪN";
  c->log = "NGUYỄN ẪN góp 5 xu";
  struct Case {
    int tab;
    std::string row;
  };
  for (const Case& k : {Case{0, t.CLANINFO[0] + c->name}, Case{3, c->log}}) {
    // The log clips to the list the frame before set up.
    paintTab(k.tab);
    paintTab(k.tab);
    const Glyphs glyphs = glyphsOf(k.row);
    EXPECT_GT(glyphs.above, 0) << k.row;
    EXPECT_EQ(glyphs.cut, 0) << k.row;
  }
}

TEST_F(ClanWindowTest, RowsEightAndNineWrapUnderTheRowsAfterThem) {
  const auto& t = mResources::t();
  auto c = clan();
  c->openDun = 2;
  c->use_card = 1;
  // Wide enough: one row each.
  paintTab(0);
  EXPECT_EQ(s().indexRowMax, 12);
  EXPECT_TRUE(hasText(t.CLANINFO[10] + "2 " + t.COUNT));
  // A narrow window: both rows wrap, each line after the first a row more, drawn over the rows
  // below.
  s().popupW = 100;
  s().inforW = 60;
  paintTab(0);
  const auto eight = mFont::tahoma_7_white().wrapText(t.CLANINFO[10] + "2 " + t.COUNT, 80);
  const auto nine = mFont::tahoma_7_white().wrapText(t.CLANINFO[12] + "1 " + t.COUNT, 80);
  ASSERT_GE(eight.size(), 2u);
  EXPECT_EQ(s().indexRowMax, static_cast<int>(12 + eight.size() - 1 + nine.size() - 1));
  EXPECT_EQ(mark(eight[0]).y, Y() + 62 + 8 * 12);
  EXPECT_EQ(mark(eight[1]).y, Y() + 62 + 9 * 12);
  EXPECT_EQ(mark(nine[0]).y, Y() + 62 + 9 * 12);
}

TEST_F(ClanWindowTest, StatisticLinesTakeTheirTagsAndStopAtTheView) {
  auto c = clan();
  c->log = "c0An góp\nc1Bình góp\nCường góp";
  // The view is the one the last frame set.
  paintTab(3);
  paintTab(3);
  EXPECT_EQ(s().inforW, s().popupW - 30);
  EXPECT_EQ(pictureFont("An góp"), &mFont::tahoma_7_white());
  EXPECT_EQ(pictureFont("Bình góp"), &mFont::tahoma_7_yellow());
  EXPECT_EQ(pictureFont("Cường góp"), &mFont::tahoma_7_yellow());
  EXPECT_EQ(mark("An góp").y, Y() + 34);
  EXPECT_EQ(s().indexRowMax, 3);
  // A thousand lines: all counted, those in view drawn.
  std::string log;
  for (int i = 0; i < 1000; ++i) log += "dòng " + std::to_string(i) + "\n";
  c->log = log;
  paintTab(3);
  paintTab(3);
  EXPECT_EQ(s().indexRowMax, 1000);
  EXPECT_LE(texts().size(), 30u);
  EXPECT_TRUE(hasText("dòng 0"));
}

TEST_F(ClanWindowTest, MemberRowsByRoleOnlineStateAndFilter) {
  const auto& t = mResources::t();
  clan();
  auto& v = s().vClan;
  for (int i = 0; i < 30; ++i) v.addElement(member("Vắng" + std::to_string(i), 0, false));
  v.addElement(member("Có", 0, true));
  v.insertElementAt(member("Chủ", 4, false), 0);
  const int h = 42, x0 = X() + 5, y0 = Y() + 32;
  paintTab(1);
  EXPECT_EQ(s().indexRowMax, 32);
  EXPECT_EQ(screen->clanRowsPainted, 32);
  // The offline clan master: badge 1216, "(TT) " and the name at + 45, in grey.
  const std::string mark0 = t.CLANS_STANDFOR[0] + " ";
  ASSERT_TRUE(hasText(mark0));
  EXPECT_EQ(mark(mark0).x, x0 + 22);
  EXPECT_EQ(pictureFont(mark0), &mFont::tahoma_7_grey());
  const std::string chief = "Chủ - " + t.level + ": 30";
  EXPECT_EQ(mark(chief).x, x0 + 45);
  EXPECT_EQ(pictureFont(chief), &mFont::tahoma_7_grey());
  const auto badge = centresIn(kBadgeRgb + 0x20);
  ASSERT_EQ(badge.size(), 1u);
  EXPECT_EQ(badge[0].second, y0 + 30);
  const std::string plain = "Vắng0 - " + t.level + ": 30";
  EXPECT_EQ(mark(plain).x, x0 + 22);
  EXPECT_EQ(mark(plain).y, y0 + h + 5);
  // Rows out of the view are counted, not drawn.
  EXPECT_FALSE(hasText("Vắng20 - " + t.level + ": 30"));
  // The online filter: the one online member in the first row, lit and selected.
  s().isViewClanMemOnline = true;
  s().indexRow = 0;
  paintTab(1);
  EXPECT_EQ(s().indexRowMax, 1);
  const std::string on = "Có - " + t.level + ": 30";
  EXPECT_EQ(mark(on).y, y0 + 5);
  EXPECT_EQ(pictureFont(on), &mFont::tahoma_7_white());
  EXPECT_EQ(pictureFont(t.CLANINFO[7] + "100"), &mFont::tahoma_7_green());
  EXPECT_EQ(pictureFont(t.CLANINFO[11] + "5"), &mFont::tahoma_7_blue1());
  EXPECT_EQ(rowBoxes(0x923200), 1u);
  EXPECT_TRUE(hasText("1/1"));
  // Nobody online: the background alone, no rows and no counter.
  v.removeElementAt(v.size() - 1);
  paintTab(1);
  EXPECT_EQ(s().indexRowMax, 0);
  EXPECT_EQ(rowBoxes(0x642200) + rowBoxes(0x923200), 0u);
  EXPECT_FALSE(hasText("0/0"));
  EXPECT_FALSE(fills(0x001919).empty());
}

TEST_F(ClanWindowTest, BeastsTabBoxBarStarsAndRow) {
  clan();
  picture(301, 10, 10, kHeadRgb);
  picture(300, 10, 10, kBeastRgb);
  const int hw = GameCanvas::st().hw;
  auto& v = s().vClanThanThu;
  // No beasts, or the choice past them: the empty box alone.
  for (int chosen : {0, 3}) {
    if (chosen == 3)
      for (int i = 0; i < 3; ++i) v.addElement(beast("Thú " + std::to_string(i), -1));
    screen->indexThanThu = static_cast<int8_t>(chosen);
    paintTab(4);
    EXPECT_EQ(s().indexRowMax, 1) << chosen;
    EXPECT_TRUE(texts().size() <= 1u) << chosen;  // the title
    EXPECT_TRUE(drawnIn(kBeastRgb).empty()) << chosen;
    EXPECT_TRUE(outlined(0xCF9F38, X() + 24, Y() + 59, s().popupW - 50 + 1)) << chosen;
  }
  // Three hatched beasts, the first with three stars and 50/200 over a bar of 150.
  GameScr::setPopupSize(199, 200);
  auto first = v.elementAt(0);
  first->idIconItem = 301;
  first->stars = 3;
  first->curExp = 50;
  first->maxExp = 200;
  first->vecInfo = {"Sức mạnh 5", "Phòng thủ 2"};
  screen->indexThanThu = 0;
  paintTab(4);
  std::vector<float> xs;
  for (const auto& c : centresIn(kBeastRgb)) xs.push_back(c.first);
  EXPECT_EQ(xs, (std::vector<float>{hw - 22.0f, hw + 1.0f, hw + 24.0f}));
  EXPECT_EQ(screen->xThanThu, hw - 22);
  EXPECT_EQ(screen->yThanThu, Y() + 200 - 14);
  std::vector<float> stars;
  for (const auto& c : centresIn(kStarRgb)) stars.push_back(c.first - X());
  EXPECT_EQ(stars, (std::vector<float>{77, 89, 101}));
  const auto bar = fills(0x05AD0D);
  ASSERT_EQ(bar.size(), 1u);
  EXPECT_EQ(bar[0].w, 37);
  EXPECT_TRUE(hasText("50/200"));
  EXPECT_EQ(mark("Phòng thủ 2").y, Y() + 120 + 15 + 10);
  EXPECT_TRUE(outlined(0xFFFFFF, hw - 22 - 9, Y() + 200 - 14 - 9, 18));
  // A bar past its maximum stays inside the box.
  first->curExp = 1'000'000'000;
  first->maxExp = 3;
  paintTab(4);
  ASSERT_EQ(fills(0x05AD0D).size(), 1u);
  EXPECT_EQ(fills(0x05AD0D)[0].w, 150);
  // A beast gone from the row: "e:" printed once, not at every frame.
  v.setElementAt(nullptr, 2);
  testing::internal::CaptureStdout();
  paintTab(4);
  paintTab(4);
  const std::string out = testing::internal::GetCapturedStdout();
  // Counted by line: another thread of the process (the server-list fetch) may print meanwhile.
  int lines = 0;
  for (size_t at = 0; at < out.size();) {
    size_t end = out.find('\n', at);
    if (end == std::string::npos) end = out.size();
    if (out.compare(at, 2, "e:") == 0) ++lines;
    at = end + 1;
  }
  EXPECT_EQ(lines, 1) << out;
}

TEST_F(ClanWindowTest, ADueEggAsksForTheClanItemsAtOnceThenEveryHundredUpdates) {
  ManualClockScope clock;
  clan();
  sent();
  auto& v = s().vClanThanThu;
  v.addElement(beast("Trứng", 90'000));
  s().indexMenu = 4;
  paintTab(4);
  EXPECT_TRUE(hasText("Trứng nở sau 1m30s"));
  screen->updateOpenWindows();
  EXPECT_TRUE(clanItemAsks().empty());
  // The time runs out: the text goes, and the upkeep asks whether the tab is painted or not.
  clock->advance(90'000);
  paintTab(4);
  EXPECT_FALSE(hasText("Trứng nở sau"));
  EXPECT_TRUE(clanItemAsks().empty());
  screen->updateOpenWindows();
  EXPECT_EQ(clanItemAsks().size(), 1u);
  for (int i = 0; i < 99; ++i) screen->updateOpenWindows();
  EXPECT_TRUE(clanItemAsks().empty());
  screen->updateOpenWindows();
  EXPECT_EQ(clanItemAsks().size(), 1u);
  // The beasts message refills the list with the hatched beast: no more asks.
  v.removeAllElements();
  v.addElement(beast("Thú", -1));
  for (int i = 0; i < 200; ++i) screen->updateOpenWindows();
  EXPECT_TRUE(clanItemAsks().empty());
  // Another tab: no asks for a due egg.
  v.removeAllElements();
  v.addElement(beast("Trứng", 0));
  s().indexMenu = 2;
  for (int i = 0; i < 200; ++i) screen->updateOpenWindows();
  EXPECT_TRUE(clanItemAsks().empty());
}

}  // namespace
}  // namespace qel
