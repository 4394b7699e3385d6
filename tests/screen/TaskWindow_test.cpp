// The task window on the recording batch: the main quest's steps in their colours, the hints
// where to go, the orders by kind and the hidden quest, and the rows they count.
#include <gtest/gtest.h>

#include <optional>

#include "screen/TextPaintTestSupport.h"
#include "ui/mResources.h"
#include "world/Mob.h"
#include "world/Npc.h"
#include "world/Task.h"
#include "world/TaskOrder.h"
#include "world/TileMap.h"

namespace qel {
namespace {

using test::TextPaintTest;
using Steps = std::vector<std::optional<std::string>>;

// The painter reads its input from the shared game state (screen, character and template tables),
// so SetUp puts in a small known world and each test changes only what its case needs.
class TaskWindowTest : public TextPaintTest {
 protected:
  void SetUp() override {
    TextPaintTest::SetUp();
    s().isPaintTask = true;
    s().indexTitle = 0;
    s().indexRow = -1;
    // The y positions expected in the tests are counted from popupY with the text unscrolled.
    s().scrMain->cmy = 0;
    me().taskMaint.reset();
    me().taskOrders.removeAllElements();
    me().ctaskId = 2;
    // Tests write classId through this pointer, so it must point at an object before the first
    // case.
    me().nClass = std::make_shared<NClass>();
    screen->hiddenQuest = 0;
    auto npc = std::make_shared<NpcTemplate>();
    npc->name = "Kakashi";
    // Only index 5 is filled, and the table ends there: character 7 in a test lies past its end,
    // as do map 60 after the 51 names and monster 7 after the single wolf.
    Npc::st().arrNpcTemplate.assign(6, nullptr);
    Npc::st().arrNpcTemplate[5] = npc;
    TileMap::st().mapNames.assign(51, "");
    TileMap::st().mapNames[50] = "Làng Lá";
    auto wolf = std::make_shared<MobTemplate>();
    wolf->name = "Sói";
    Mob::st().arrMobTemplate = {wolf};
  }
  // The quest and window state lives in shared objects and would reach the next test, so it is
  // emptied before the base fixture ends.
  void TearDown() override {
    s().isPaintTask = false;
    s().tasks.clear();
    s().mapTasks.clear();
    me().taskMaint.reset();
    me().taskOrders.removeAllElements();
    TextPaintTest::TearDown();
  }
  // Quest 2 leads to character `npc` on map `map`.
  void leads(int npc, int map) {
    // Both tables are indexed by quest number and hold ten entries, so ctaskId 9 is the last one
    // inside and 10 lies past the end.
    s().tasks.assign(10, test::bytes({-1}));
    s().mapTasks.assign(10, test::bytes({-1}));
    s().tasks[2] = test::bytes({npc});
    s().mapTasks[2] = test::bytes({map});
  }
  void paintTab(int tab) {
    s().indexMenu = tab;
    // Text and picture lookups search the whole batch, so the previous paint has to go first.
    batch.clear();
    screen->paintTask(g);
  }
  // Orders are painted in the order they are added; killId 0 is the wolf.
  static void order(int kind, int count, int goal, int killId = 0) {
    me().taskOrders.addElement(
        std::make_shared<TaskOrder>(kind, count, goal, "Lệnh", "Mô tả", killId, 1));
  }
};

TEST_F(TaskWindowTest, WithoutATaskTheHintOrItsAbsence) {
  const auto& t = mResources::t();
  struct Case {
    const char* name;
    int ctaskId, classId, npc, map;
    std::string first;  // the text's first words, "" for an empty body
  } cases[] = {
      {"every quest done", 10, 1, 5, 50, "Bạn đã hoàn thành"},
      {"quest 9 in class 0", 9, 0, 5, 50, "Sau khi gia nhập"},
      {"where to go", 2, 1, 5, 50, t.findQuestGiverTexts[0] + "Kakashi"},
      {"a character outside the table", 2, 1, 7, 50, ""},
      {"a map outside the table", 2, 1, 5, 60, ""},
  };
  for (const Case& c : cases) {
    leads(c.npc, c.map);
    me().ctaskId = c.ctaskId;
    me().nClass->classId = c.classId;
    paintTab(0);
    // substr counts bytes: "Bạn đã hoàn thành" is searched by "Bạ", as "ạ" takes three. The whole
    // opening is compared afterwards. The list runs on to the last text drawn, so its size is the
    // number of wrapped lines.
    const auto body = textsFrom(c.first.empty() ? "\x01" : c.first.substr(0, 4));
    if (c.first.empty()) {
      EXPECT_EQ(s().indexRowMax, 0) << c.name;
      EXPECT_EQ(s().scrMain->height, s().popupH - 40) << c.name;
      continue;
    }
    ASSERT_FALSE(body.empty()) << c.name;
    EXPECT_TRUE(body[0].starts_with(c.first)) << c.name << ": " << body[0];
    EXPECT_EQ(mark(body[0]).x, s().popupX + 15) << c.name;
    EXPECT_EQ(mark(body[0]).y, s().popupY + 32) << c.name;
    EXPECT_EQ(s().indexRowMax, static_cast<int>(body.size())) << c.name;
    EXPECT_EQ(s().scrMain->height, s().popupH - 44) << c.name;
  }
  // Nothing to show from the tables: an empty body.
  s().tasks.clear();
  // With both tables empty, even quest 2 has no entry to look up.
  s().mapTasks.clear();
  me().ctaskId = 2;
  paintTab(0);
  EXPECT_EQ(s().indexRowMax, 0);
}

TEST_F(TaskWindowTest, StepsInTheirColours) {
  using F = mFont& (*)();
  struct Line {
    std::string text;
    F font;
  };
  struct Case {
    const char* name;
    Steps steps;
    std::vector<int16_t> counts;
    // index is the current step and count its progress. Earlier steps show their full goal and
    // later ones 0: index 1 with count 2 gives 5/5, 2/5, 0/5. Once count reaches the goal, the
    // next step takes the current colour.
    int index, count;
    std::vector<Line> lines;
    // A missing step name adds no row: name, A, C and details make 4.
    int rows;  // name, steps and details
  } cases[] = {
      {"done, current, later",
       {"A", "B", "C"},
       {5, 5, 5},
       1,
       2,
       {{"- A 5/5", &mFont::tahoma_7_white},
        {"- B 2/5", &mFont::tahoma_7_yellow},
        {"- C 0/5", &mFont::tahoma_7_grey}},
       5},
      {"a reached current step",
       {"A", "B", "C"},
       {5, 5, 5},
       1,
       5,
       {{"- B 5/5", &mFont::tahoma_7_white}, {"- C 0/5", &mFont::tahoma_7_yellow}},
       5},
      {"a missing name repaints the last step",
       {"A", std::nullopt, "C"},
       {5, 5, 5},
       0,
       0,
       {{"- A 0/5", &mFont::tahoma_7_yellow},
        {"- A", &mFont::tahoma_7_grey},
        {"- C 0/5", &mFont::tahoma_7_grey}},
       4},
      {"steps past the counts have none",
       {"A", "B"},
       {3},
       0,
       1,
       {{"- A 1/3", &mFont::tahoma_7_yellow}, {"- B", &mFont::tahoma_7_grey}},
       4},
  };
  for (const Case& c : cases) {
    me().taskMaint = std::make_shared<Task>(2, c.index, "Tìm", "Chi tiết", c.counts, c.steps,
                                            static_cast<int16_t>(c.count));
    paintTab(0);
    EXPECT_EQ(pictureFont("Tìm"), &mFont::tahoma_7b_white()) << c.name;
    for (const Line& l : c.lines) {
      ASSERT_TRUE(hasText(l.text)) << c.name << ": " << l.text;
      EXPECT_EQ(pictureFont(l.text), &l.font()) << c.name << ": " << l.text;
    }
    EXPECT_EQ(s().indexRowMax, c.rows) << c.name;
    // The details start 5 pixels below the last step's row: 5 rows put them at popupY + 32 + 48 +
    // 5.
    EXPECT_EQ(mark("Chi tiết").y, s().popupY + 32 + 12 * (c.rows - 1) + 5) << c.name;
  }
  // The marker of row 1 with the text focused.
  s().indexTitle = 1;
  // Row 0 is the quest's name, so row 1 is the first step of the last case's task, which is still
  // set.
  s().indexRow = 1;
  paintTab(0);
  const auto marker = drawnIn(kMarkerRgb);
  ASSERT_EQ(marker.size(), 1u);
  EXPECT_EQ(marker[0].x, s().popupX + 2);
  EXPECT_EQ(marker[0].y, s().popupY + 32 + 12 + 2);
}

TEST_F(TaskWindowTest, OrdersByKindAndTheHiddenQuest) {
  const auto& t = mResources::t();
  // No orders, no hidden quest: one row.
  paintTab(1);
  EXPECT_EQ(s().indexRowMax, 1);
  order(0, 3, 5);
  order(6, 1, 1);
  order(9, 2, 4);
  // The goal is reached, 5 of 5, but no monster name can be found for id 7.
  order(4, 5, 5, 7);  // a monster outside the table
  paintTab(1);
  EXPECT_EQ(pictureFont(t.killTaskText + " Sói 3/5"), &mFont::tahoma_7_yellow());
  EXPECT_EQ(pictureFont(t.escortTaskText), &mFont::tahoma_7_white());
  EXPECT_FALSE(hasText(t.escortTaskText + " 1/1"));
  // This kind has no label before its count, so the drawn text begins with the space.
  EXPECT_EQ(pictureFont(" 2/4"), &mFont::tahoma_7_yellow());
  // The last description lies below the view.
  EXPECT_EQ(drawnTimes("Mô tả"), 3);
  // The empty tab's single row plus three for each of the four orders: 1 + 4 * 3.
  EXPECT_EQ(s().indexRowMax, 13);
  EXPECT_EQ(s().inforW, s().popupW - 25);
  // The first order's lines from popupY + 32 on, 12 apart, the next order 48 lower.
  EXPECT_EQ(mark(t.killTaskText + " Sói 3/5").y, s().popupY + 44);
  EXPECT_EQ(mark(t.escortTaskText).y, s().popupY + 44 + 48);
  me().taskOrders.removeAllElements();
  struct Case {
    int hidden;
    bool heading, text;
  } cases[] = {{0, false, false}, {1, true, true}, {8, true, true}, {9, true, false}};
  for (const Case& c : cases) {
    screen->hiddenQuest = c.hidden;
    paintTab(1);
    EXPECT_EQ(hasText(t.hiddenQuestTitle), c.heading) << c.hidden;
    // Either text passes, so this checks that a description is drawn, not which one.
    EXPECT_EQ(hasText(t.hiddenQuestPk) || hasText(t.hiddenQuestLuckyCard), c.text) << c.hidden;
    // The hidden quest's heading and text add nothing to the row count.
    EXPECT_EQ(s().indexRowMax, 1) << c.hidden;
  }
}

}  // namespace
}  // namespace qel
