// Speech bubbles: width by text length, rise and end frame by frame, replacement, the pages of a
// multi-line text with their "Next" command, and the bubble's box.
#include "ui/ChatPopup.h"

#include <gtest/gtest.h>

#include "ui/Menu.h"
#include "ui/WidgetTestSupport.h"
#include "world/Char.h"
#include "world/Effect2.h"

namespace qel {
namespace {

// Checks that a speech bubble stays in the shared effect list until its delay runs out or its
// speaker stops pointing at it, which is how replacing a bubble, paging through a text and closing
// the last page take the old one off the screen. Time passes through update calls, made on one
// bubble or by walking the whole list, so delays count updates. The fixture gives each test a
// fresh speaker at (120, 200), and the expected box position follows from that point.
class ChatPopupTest : public test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    speaker = std::make_shared<Char>();
    speaker->cx = 120;
    speaker->cy = 200;
  }
  // Looks at the main list alone; a bubble held in vEffect2Outside does not count as shown here.
  static bool shown(const std::shared_ptr<ChatPopup>& b) {
    return Effect2::st().vEffect2.contains(b);
  }
  std::shared_ptr<Char> speaker;
};

TEST_F(ChatPopupTest, WidthFollowsTheTextLengthAndTheScreen) {
  struct Case {
    const char* text;
    int screenW, width;
  };
  // The step from 64 to 100 comes at ten characters, not ten bytes: the accented case has ten
  // letters in more than ten bytes and gets 100 like the plain one. On a 128-pixel screen both
  // lengths give 128.
  for (Case c :
       {Case{"123456789", 240, 64}, Case{"1234567890", 240, 100}, Case{"ạăâđêôơưởẽ", 240, 100},
        Case{"", 240, 64}, Case{"123456789", 128, 128}, Case{"1234567890", 128, 128}}) {
    test::setCanvasSize(c.screenW, 320);
    auto b = ChatPopup::addChatPopup(c.text, 10, speaker);
    EXPECT_EQ(b->sayWidth, c.width) << c.text << " on " << c.screenW;
    // The text wraps at the width less 10, so a 64-wide bubble wraps at 54.
    EXPECT_EQ(b->says, mFont::tahoma_7_red().wrapText(c.text, c.width - 10));
  }
  // The canvas is still 128 wide here, left so by the last case.
  auto b = ChatPopup::addChatPopup("một câu nói khá dài để gói thành nhiều dòng trong bong bóng",
                                   10, speaker);
  EXPECT_GT(b->says.size(), 2u);
}

TEST_F(ChatPopupTest, RisesThenEndsAtItsLastFrame) {
  auto b = ChatPopup::addChatPopup("hello", 100, speaker);
  EXPECT_EQ(speaker->chatPopup, b);
  std::vector<int> rise;
  int n = 0;
  // The cap of 200 turns a bubble that does not end into a failed count instead of an endless
  // loop.
  while (shown(b) && n < 200) {
    Effect2::updateWalk(Effect2::st().vEffect2);
    ++n;
    // Taken after the update, so the first value is what one update leaves; it then drops by one a
    // frame and rests at 1.
    if (rise.size() < 8) rise.push_back(b->sayRun);
  }
  EXPECT_EQ(n, 100);
  EXPECT_EQ(rise, (std::vector<int>{6, 5, 4, 3, 2, 1, 1, 1}));
  // Delays of 0 and 1 end at the first update.
  for (int delay : {0, 1}) {
    auto quick = ChatPopup::addChatPopup("x", delay, speaker);
    quick->update();
    EXPECT_FALSE(shown(quick)) << delay;
  }
}

TEST_F(ChatPopupTest, NewBubbleReplacesTheSpeakersOldOne) {
  auto first = ChatPopup::addChatPopup("one", 100, speaker);
  auto second = ChatPopup::addChatPopup("two", 100, speaker);
  Effect2::updateWalk(Effect2::st().vEffect2);
  EXPECT_FALSE(shown(first));
  EXPECT_TRUE(shown(second));
  // A bubble also ends when it is held outside the main list.
  Effect2::st().vEffect2Outside.addElement(second);
  // Nearly all of its 100 frames are left, so the end below comes from the speaker letting go of
  // the bubble. The local pointer keeps it alive for the update.
  speaker->chatPopup.reset();
  second->update();
  EXPECT_FALSE(shown(second));
  EXPECT_FALSE(Effect2::st().vEffect2Outside.contains(second));
}

TEST_F(ChatPopupTest, PagesOfAMultiLineTextWithNext) {
  ChatPopup::showSpeech("A\nB\nC", 1000, speaker);
  auto& s = ChatPopup::st();
  auto a = s.currentMultilineChatPopup;
  ASSERT_TRUE(a);
  EXPECT_EQ(a->says, (std::vector<std::string>{"A"}));
  ASSERT_TRUE(a->cmdNextLine);
  EXPECT_EQ(a->cmdNextLine->caption, "Tiếp");
  EXPECT_EQ(a->cmdNextLine->w, mScreen::st().cmdW);
  // Uses up one of the 1000 frames, which is why the next page starts with 999.
  a->update();
  a->cmdNextLine->performAction();
  auto b = s.currentMultilineChatPopup;
  EXPECT_EQ(b->says, (std::vector<std::string>{"B"}));
  EXPECT_EQ(b->delay, 999);  // the frames the page before had left
  EXPECT_EQ(b->cmdNextLine, a->cmdNextLine);
  // Page A ends in this walk because the speaker now holds page B, not because its time ran out.
  Effect2::updateWalk(Effect2::st().vEffect2);
  EXPECT_FALSE(shown(a));
  b->perform(ChatPopup::kNextLine, {});
  auto c = s.currentMultilineChatPopup;
  EXPECT_EQ(c->says, (std::vector<std::string>{"C"}));
  // Next on the last page clears both the current page and the speaker's bubble; C itself leaves
  // the list at its following update.
  c->perform(ChatPopup::kNextLine, {});
  EXPECT_FALSE(s.currentMultilineChatPopup);
  EXPECT_FALSE(speaker->chatPopup);
  c->update();
  EXPECT_FALSE(shown(c));
  // "Next" with no multi-page bubble does nothing; a single line makes no pages.
  ChatPopup::nextLine();
  ChatPopup::showSpeech("one line", 1000, speaker);
  EXPECT_FALSE(s.currentMultilineChatPopup);
}

TEST_F(ChatPopupTest, NextAfterThePageRanOutShowsAPageWithNoTimeLeft) {
  ChatPopup::showSpeech("A\nB", 2, speaker);
  auto a = ChatPopup::st().currentMultilineChatPopup;
  a->update();
  a->update();
  EXPECT_FALSE(shown(a));
  // A page that has ended is still the current one, so Next goes on from it and hands over the 0
  // frames left.
  ChatPopup::nextLine();
  auto b = ChatPopup::st().currentMultilineChatPopup;
  EXPECT_EQ(b->delay, 0);
  b->update();
  EXPECT_FALSE(shown(b));
}

TEST_F(ChatPopupTest, BoxTailAndLinesOverTheSpeaker) {
  auto b = ChatPopup::addChatPopup("hello", 100, speaker);
  b->update();  // cx, cy and ch (32 + 10) from the speaker; sayRun 6
  b->paint(g);
  auto quads = batch.quads();
  ASSERT_FALSE(quads.empty());
  // For one line of text top is 164, so the box starts at y = 164 - 12 - 25 = 127 and is 25 high.
  const int n = static_cast<int>(b->says.size()), top = 200 - 42 + 6;
  RectF box = quads[0].bounds();
  EXPECT_EQ(box.x, 120 - 64 / 2 - 1);
  EXPECT_EQ(box.y, top - 12 * n - 25);
  EXPECT_EQ(box.w, 64 + 2);
  EXPECT_EQ(box.h, 12 * (n + 1) + 1);
  ASSERT_TRUE(textMark("hello"));
}

TEST_F(ChatPopupTest, LinesStackTwelvePixelsApartUnderTheBoxTop) {
  auto b = ChatPopup::addChatPopup("một câu nói khá dài để gói thành nhiều dòng", 100, speaker);
  b->update();
  ASSERT_GE(b->says.size(), 2u);
  b->paint(g);
  std::vector<float> ys;
  for (const std::string& line : b->says) {
    const Recorded* r = textMark(line);
    ASSERT_TRUE(r) << line;
    ys.push_back(r->y);
  }
  for (size_t i = 1; i < ys.size(); ++i) EXPECT_EQ(ys[i] - ys[i - 1], 12);
  // The rise moves the whole bubble one pixel a frame.
  const float first = ys[0];
  b->update();
  // Without this the first paint's marks would still be in the batch, and the lookup could find
  // the old position.
  batch.clear();
  b->paint(g);
  EXPECT_EQ(textMark(b->says[0])->y, first - 1);
}

TEST_F(ChatPopupTest, AMenuTakesTheNextCommandAway) {
  ChatPopup::showSpeech("A\nB", 1000, speaker);
  auto a = ChatPopup::st().currentMultilineChatPopup;
  ASSERT_TRUE(a);
  auto items = std::make_shared<CommandList>();
  items->addElement(std::make_shared<Command>("Một", 1));
  // Opening a menu clears the current page, so a later Next has nothing to go on from.
  GameCanvas::st().menu->show(items);
  EXPECT_FALSE(ChatPopup::st().currentMultilineChatPopup);
  // The page on screen stays until its time runs out.
  a->update();
  EXPECT_TRUE(shown(a));
}

}  // namespace
}  // namespace qel
