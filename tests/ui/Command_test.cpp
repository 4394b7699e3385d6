// Commands: performing, the pointer tests and painting.
#include "ui/Command.h"

#include "screen/GameScr.h"
#include "ui/WidgetTestSupport.h"

namespace qel {
namespace {

// Drives a command through its pointer tests and paint, and reads the result from a log that acts
// as its listener or from the recorded batch. A placed command sits at (100, 200) and carries the
// parameter 7, so a log entry shows both the id and the value handed over. The pointer flags live
// in the shared canvas and outlast a call, so tests clear the release flag by hand where a frame
// would have ended.
class CommandTest : public test::WidgetTest {
 protected:
  std::shared_ptr<test::ActionLog> log = std::make_shared<test::ActionLog>();
  std::shared_ptr<Command> placed(int id) {
    auto c = std::make_shared<Command>("OK", log, id, std::any(7));
    c->x = 100;
    c->y = 200;
    return c;
  }
};

TEST_F(CommandTest, ConstructorsTakeTheCommandSizeOfTheirMoment) {
  auto a = std::make_shared<Command>("a", 5);
  // The size is copied at construction: a, made before this change, keeps its height of 26, while
  // b takes 30.
  mScreen::st().cmdH = 30;
  auto b = std::make_shared<Command>("b", 6, std::any(1));
  auto c = std::make_shared<Command>("c", log, 7);
  EXPECT_EQ(a->w, 70);
  EXPECT_EQ(a->h, 26);
  EXPECT_EQ(b->h, 30);
  EXPECT_EQ(std::any_cast<int>(b->p), 1);
  EXPECT_FALSE(b->actionListener);
  EXPECT_EQ(c->actionListener, log);
  EXPECT_EQ(a->x, 0);
  EXPECT_FALSE(a->isFocus);
}

TEST_F(CommandTest, OnlyIdsOfOneOrMoreArePerformed) {
  for (int id : {-5, 0, 1, 8882}) placed(id)->performAction();
  ASSERT_EQ(log->ids(), (std::vector<int>{1, 8882}));
  EXPECT_EQ(std::any_cast<int>(log->entries[0].p), 7);
}

TEST_F(CommandTest, WithoutListenerTheInGameScreenIsMadeForTheDispatcher) {
  // The last check proves something only if no in-game screen exists beforehand. Id 0 must not
  // create one, since it is not performed at all.
  ASSERT_FALSE(GameScr::st().instance);
  Command("x", 0).performAction();
  EXPECT_FALSE(GameScr::st().instance);
  Command("x", 42).performAction();
  EXPECT_TRUE(GameScr::st().instance);
}

// Both edges count as hits: x runs from 100 - 3 to 100 + 70 + 3, y from 200 - 3 to 200 + 26 + 3.
// Each pair of cases tries the last pixel inside and the first outside.
TEST_F(CommandTest, HitBoxIsGrownByThreePixels) {
  // A command at (100, 200), 70 x 26: hit from 97 to 173 and from 197 to 229.
  struct Case {
    int x, y;
    bool hit;
  } cases[] = {{97, 210, true},  {96, 210, false},  {173, 210, true}, {174, 210, false},
               {130, 197, true}, {130, 196, false}, {130, 229, true}, {130, 230, false}};
  for (const Case& k : cases) {
    auto cmd = placed(3);
    click(k.x, k.y);
    cmd->updatePointer();
    EXPECT_EQ(log->entries.size(), k.hit ? 1u : 0u) << k.x << "," << k.y;
    EXPECT_FALSE(cmd->isFocus);
    log->entries.clear();
    // Ends the release by hand, so that a missed click does not carry over into the next case.
    canvas().isPointerJustRelease = false;
  }
}

TEST_F(CommandTest, FocusFollowsThePointerAndADragDoesNotPerform) {
  auto cmd = placed(3);
  press(110, 210);
  EXPECT_FALSE(cmd->input());
  EXPECT_TRUE(cmd->isFocus);
  drag(150, 210);  // 40 pixels: no longer a click
  release(150, 210);
  // The release of a drag keeps the focus for as long as the release flag is set; it goes at the
  // next input call after the flag is cleared.
  EXPECT_FALSE(cmd->input());
  EXPECT_TRUE(cmd->isFocus);
  cmd->updatePointer();
  EXPECT_TRUE(log->entries.empty());
  canvas().isPointerJustRelease = false;
  EXPECT_FALSE(cmd->input());
  EXPECT_FALSE(cmd->isFocus);
  // A click performs once, drops the focus and ends the press.
  click(110, 210);
  cmd->updatePointer();
  EXPECT_EQ(log->ids(), std::vector<int>{3});
  EXPECT_FALSE(cmd->isFocus);
  EXPECT_FALSE(canvas().isPointerDown);
}

TEST_F(CommandTest, AnUnplacedCommandIgnoresThePointerButInputTestsTheOrigin) {
  auto cmd = std::make_shared<Command>("", log, 3);
  // With x still 0 the command counts as unplaced even though y is set, so updatePointer leaves
  // the focus set below alone.
  cmd->y = 200;
  click(2, 2);
  cmd->isFocus = true;
  cmd->updatePointer();
  EXPECT_TRUE(cmd->isFocus);
  EXPECT_TRUE(log->entries.empty());
  // The box now spans -3 to 73 by -3 to 29, and the click at (2, 2) is still pending because
  // updatePointer did not use it up.
  cmd->y = 0;
  EXPECT_TRUE(cmd->input());  // the box at the origin, 3 pixels grown
  cmd->performAction();
  // A single entry also shows that input reported the click without performing the command.
  EXPECT_EQ(log->ids(), std::vector<int>{3});  // an empty caption can still be performed
}

TEST_F(CommandTest, PaintsPictureOrButtonAndCaptionOrNothing) {
  const GameScrState& scr = GameScr::st();
  // The checks below find quads by their picture, so both pictures have to be loaded.
  ASSERT_TRUE(scr.imgLbtn);
  ASSERT_TRUE(scr.imgLbtnFocus);
  auto cmd = placed(1);
  cmd->paint(g);
  ASSERT_EQ(quadsOf(scr.imgLbtn).size(), 1u);
  EXPECT_EQ(quadsOf(scr.imgLbtn)[0].bounds().x, 100);
  EXPECT_EQ(quadsOf(scr.imgLbtn)[0].bounds().y, 200);
  const Recorded* caption = textMark("OK");
  ASSERT_TRUE(caption);
  // Centred on the button picture (70 wide).
  EXPECT_EQ(caption->x, 135 - mFont::tahoma_7b_yellow().getWidth("OK") / 2);
  EXPECT_EQ(caption->y, 206);

  batch.clear();
  cmd->isFocus = true;
  cmd->paint(g);
  EXPECT_EQ(quadsOf(scr.imgLbtnFocus).size(), 1u);

  batch.clear();
  // A picture of its own takes the place of both the button and the caption, even with the focus
  // still set.
  cmd->img = Image::createRGBImage(std::vector<int>(20 * 10, 0x336699), 20, 10, false);
  cmd->paint(g);
  ASSERT_EQ(batch.items.size(), 1u);  // the picture alone, top-left at (x, y)
  EXPECT_EQ(batch.items[0].bounds().x, 100);
  EXPECT_EQ(batch.items[0].bounds().y, 200);

  batch.clear();
  cmd->img.reset();
  // With neither picture nor caption nothing is drawn, not even the focused button.
  cmd->caption.clear();
  cmd->paint(g);
  EXPECT_TRUE(batch.items.empty());
}

}  // namespace
}  // namespace qel
