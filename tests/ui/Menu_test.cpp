// The popup menu on the shared strip: opening, keys, taps, long presses, drags, flings, the
// glide, the commit count-down, closing, and the chat-tab list.
#include "ui/Menu.h"

#include "screen/GameScr.h"
#include "ui/ChatManager.h"
#include "ui/ChatPopup.h"
#include "ui/InfoDlg.h"
#include "ui/WidgetTestSupport.h"

namespace qel {
namespace {

// Drives a real Menu on a simulated 240 by 320 canvas and checks its state, its scroll and what it
// paints. Input goes into the canvas as key flags or pointer events, and the menu reads it on its
// next updateKey or update. Chosen entries show up in the shared action log, so a test sees both
// which command ran and in which frame. Showing a list comes first in a test, since layout,
// selection and scroll limit are set there. The chat-tab fixture further down adds tabs and an
// unread name to the same setup.
class MenuTest : public test::WidgetTest {
 protected:
  std::shared_ptr<test::ActionLog> log = std::make_shared<test::ActionLog>();
  // Every command reports to the same log and its id is 100 plus its index, so an id of 102 in the
  // log means entry 2 was chosen.
  std::shared_ptr<CommandList> list(int n) {
    auto v = std::make_shared<CommandList>();
    for (int i = 0; i < n; ++i)
      v->addElement(std::make_shared<Command>("E" + std::to_string(i), log, 100 + i));
    return v;
  }
  // One frame as the canvas runs it.
  void frame() {
    // The order matters for frame counts: updateKey handles the pointer, the glide and the commit
    // count-down, while update reads the keys. Key tests call the halves separately to see the
    // state between them.
    menu->updateKey();
    menu->update();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // A press at the first x of the row, a drag through the others, one frame each, and the
  // release at the last.
  void swipe(std::initializer_list<int> xs) {
    // The row must hold at least one x, because the first is read without a check. The release
    // repeats the last x, so it adds no movement of its own.
    press(*xs.begin(), rowY());
    frame();
    for (auto it = xs.begin() + 1; it != xs.end(); ++it) {
      drag(*it, rowY());
      frame();
    }
    release(*(xs.end() - 1), rowY());
    frame();
  }
  // The centre of entry i on screen (touch mode, scroll offset 0).
  int entryX(int i) const { return menu->menuX + 60 * i + 30; }
  // Half of the 60-pixel entry height below the strip's top, so pointer events land in the middle
  // of the row.
  int rowY() const { return menu->menuY + 30; }
  MenuScroll& scroll() { return menu->scroll(); }

  // The menu is built after the base setup because its constructor reads the canvas's touch mode
  // to decide whether it gets a close key.
  void SetUp() override {
    WidgetTest::SetUp();
    menu = std::make_shared<Menu>();
  }
  std::shared_ptr<Menu> menu;
};

TEST_F(MenuTest, OpeningLaysTheStripOut) {
  auto& info = InfoDlg::st();
  // A busy notice and a chat popup are put up first, so the checks after show prove that opening
  // the menu removes both.
  info.isShow = true;
  info.title = "busy";
  ChatPopup::st().currentMultilineChatPopup = std::make_shared<ChatPopup>();
  menu->show(list(3));
  EXPECT_FALSE(info.isShow);
  EXPECT_FALSE(ChatPopup::st().currentMultilineChatPopup);
  EXPECT_TRUE(menu->showMenu);
  EXPECT_EQ(menu->menuSelectedItem, 0);
  // Three entries of 60 make 180, centred on 240: (240 - 180) / 2 = 30, and the width is one less
  // than 180. All fit, so there is nothing to scroll.
  EXPECT_EQ(menu->menuX, 30);
  EXPECT_EQ(menu->menuWidth, 179);
  EXPECT_EQ(scroll().limit, 0);
  EXPECT_EQ(menu->menuY, 320 - 60 - 24 - 1 - 3);
  menu->show(list(10));
  EXPECT_EQ(menu->menuX, 1);
  EXPECT_EQ(menu->menuWidth, 238);
  // Ten entries take 600 pixels; less the 240 of the screen, 360 remain to scroll.
  EXPECT_EQ(scroll().limit, 360);
  // An empty list opens nothing and keeps the menu as it was.
  menu->menuSelectedItem = 4;
  menu->show(std::make_shared<CommandList>());
  EXPECT_EQ(menu->menuSelectedItem, 4);
  EXPECT_EQ(menu->count(), 10);
}

TEST_F(MenuTest, CaptionsWiderThanTheButtonsRoomAreDrawnInLines) {
  const mFont& font = mFont::tahoma_7b_white();
  // Two captions 43 and 44 pixels wide, from narrow and wide letters: the room inside the
  // button's inner line, 2 pixels clear of it, is 43 wide.
  std::string at43, at44;
  // Widths depend on the font, so the captions are searched for instead of written down. The first
  // hit of each width is kept, and the asserts after the loop stop the test if the font yields
  // none.
  for (int wide = 1; wide < 12 && (at43.empty() || at44.empty()); ++wide)
    for (int narrow = 0; narrow < 40; ++narrow) {
      std::string s = std::string(static_cast<size_t>(wide), 'm') + " " +
                      std::string(static_cast<size_t>(narrow), 'i');
      if (font.getWidth(s) == 43 && at43.empty()) at43 = s;
      if (font.getWidth(s) == 44 && at44.empty()) at44 = s;
    }
  ASSERT_FALSE(at43.empty());
  ASSERT_FALSE(at44.empty());
  auto v = std::make_shared<CommandList>();
  v->addElement(std::make_shared<Command>(at43, 1));
  v->addElement(std::make_shared<Command>(at44, 2));
  menu->show(v);
  menu->paint(g);
  const std::vector<Recorded> marks = texts();
  // One mark for the caption that fits and at least two for the one a pixel too wide.
  ASSERT_GE(marks.size(), 3u);
  EXPECT_EQ(marks[0].text, at43);
  std::string joined;
  for (size_t i = 1; i < marks.size(); ++i) {
    // The space at a line break is not drawn, so it is put back here; the joined text then shows
    // that no word was lost or repeated.
    joined += (i > 1 ? " " : "") + marks[i].text;
    // Each line within the room of the second button: 1 + 7 pixels into its item.
    const int left = menu->menuX + 60 + 8;
    EXPECT_GE(marks[i].x, left) << marks[i].text;
    EXPECT_LE(marks[i].x + font.getWidth(marks[i].text), left + 43) << marks[i].text;
  }
  EXPECT_EQ(joined, at44);
}

TEST_F(MenuTest, ArrowsWrapAndJumpAtTheEnds) {
  menu->show(list(10));
  canvas().keyPressedz[2] = true;  // up on the first entry
  menu->update();
  EXPECT_EQ(menu->menuSelectedItem, 9);
  // Wrapping sets the offset together with the target, so the strip jumps to the far end without
  // gliding.
  EXPECT_EQ(scroll().target, 360);
  EXPECT_EQ(scroll().offset, 360);
  for (bool b : canvas().keyPressedz) EXPECT_FALSE(b);
  canvas().keyPressedz[6] = true;  // right on the last
  menu->update();
  EXPECT_EQ(menu->menuSelectedItem, 0);
  EXPECT_EQ(scroll().offset, 0);
  // In the middle the offset glides to the target, a quarter of the way per frame.
  canvas().keyPressedz[6] = true;
  menu->update();
  canvas().keyPressedz[6] = true;
  menu->update();
  canvas().keyPressedz[6] = true;
  menu->update();
  EXPECT_EQ(menu->menuSelectedItem, 3);
  EXPECT_EQ(scroll().target, 4 * 60 - 120);
  // Three key presses moved only the target, to 120; the offset waits for updateKey.
  EXPECT_EQ(scroll().offset, 0);
  std::vector<int> offsets;
  for (int i = 0; i < 4; ++i) {
    menu->updateKey();
    offsets.push_back(scroll().offset);
  }
  // The fraction of each quarter step is carried over. From 0 to 120: 30, then 22.5 gives 22, then
  // 17 + 0.5 gives 17, then 12.75 + 0.5 gives 13, which ends at 82 and not 81.
  EXPECT_EQ(offsets, (std::vector<int>{30, 52, 69, 82}));
}

TEST_F(MenuTest, FireAndTheLeftSoftKeyChooseAfterTwoFrames) {
  for (int key : {5, 12}) {
    // The log and the menu serve both keys, so the first round's entry has to go before the second
    // is checked.
    log->entries.clear();
    menu->show(list(3));
    canvas().keyPressedz[6] = true;
    menu->update();
    canvas().keyPressedz[static_cast<size_t>(key)] = true;
    menu->update();
    // The first of the two count-down frames: the menu is still open and nothing has run. The next
    // updateKey closes it and runs entry 1.
    menu->updateKey();
    EXPECT_TRUE(menu->showMenu);
    EXPECT_TRUE(log->entries.empty());
    menu->updateKey();
    EXPECT_FALSE(menu->showMenu);
    EXPECT_EQ(log->ids(), std::vector<int>{101}) << key;
  }
}

TEST_F(MenuTest, ATapChoosesTenFramesAfterTheRelease) {
  menu->show(list(3));
  press(entryX(2), rowY());
  // The press frame and two hold frames, short of the six that make a long press. The release 5
  // pixels off still counts as a tap.
  frames(3);
  release(entryX(2) + 5, rowY());
  frame();
  EXPECT_EQ(menu->menuSelectedItem, 2);
  EXPECT_EQ(menu->chooseCountDown, 10);
  // The menu consumes the release, so nothing handled later in the frame can react to it again.
  EXPECT_FALSE(canvas().isPointerJustRelease);
  // Nine frames take the count from 10 to 1 with the menu open; the tenth, after the loop, runs
  // the command.
  for (int i = 1; i < 10; ++i) {
    frame();
    ASSERT_TRUE(log->entries.empty()) << i;
    ASSERT_TRUE(menu->showMenu);
  }
  frame();
  EXPECT_EQ(log->ids(), std::vector<int>{102});
  EXPECT_FALSE(menu->showMenu);
}

TEST_F(MenuTest, ALongPressHighlightsAndChoosesOneFrameAfterTheRelease) {
  menu->show(list(3));
  press(entryX(1), rowY());
  frame();  // the press
  frames(5);
  EXPECT_EQ(menu->menuSelectedItem, 0);
  frame();  // the sixth hold frame
  EXPECT_EQ(menu->menuSelectedItem, 1);
  // Once the highlight has taken the press, its start moves far off the screen; the release then
  // counts down from 1 and not from 10.
  EXPECT_EQ(menu->pressX, -1000);
  frames(3);
  release(entryX(1), rowY());
  frame();
  EXPECT_EQ(menu->chooseCountDown, 1);
  EXPECT_TRUE(log->entries.empty());
  frame();
  EXPECT_EQ(log->ids(), std::vector<int>{101});
}

TEST_F(MenuTest, DragsFlingAndAPressDuringAFlingOnlyStopsIt) {
  menu->show(list(10));
  // 30 pixels left over three frames: a fling of 1000 that moves the target 81 pixels.
  swipe({150, 140, 130, 120});
  EXPECT_EQ(menu->flingVelocity, 1000);
  // A drag drops the selection, so no entry is highlighted while the strip slides.
  EXPECT_EQ(menu->menuSelectedItem, -1);
  const int start = scroll().target;
  EXPECT_EQ(start, 30);
  std::vector<int> steps;
  int before = start;
  // The limit of 25 ends the loop even if the fling never stops; the size check then fails instead
  // of the test hanging.
  for (int i = 0; i < 25 && menu->flingVelocity != 0; ++i) {
    frame();
    steps.push_back(scroll().target - before);
    before = scroll().target;
  }
  EXPECT_EQ(steps.size(), 22u);
  EXPECT_EQ(std::vector<int>(steps.begin(), steps.begin() + 8),
            (std::vector<int>{10, 9, 8, 7, 6, 5, 5, 4}));
  // The eight steps listed above add up to 54; the other 14 frames bring the remaining 27.
  EXPECT_EQ(scroll().target - start, 81);
  EXPECT_EQ(scroll().offset, scroll().target);

  // A drag of exactly 10 over its last three frames does not fling.
  swipe({150, 140, 130, 126, 123, 120});
  // Only the recent movement counts: 130 to 120 is 10 pixels, though the whole drag covered 30.
  EXPECT_EQ(menu->flingVelocity, 0);

  // Start a fling, touch while it runs, let go at once: it stops and nothing is chosen.
  swipe({150, 135, 120});
  ASSERT_NE(menu->flingVelocity, 0);
  press(100, rowY());
  frame();
  EXPECT_EQ(menu->flingVelocity, 0);
  release(100, rowY());
  frame();
  // Twelve frames outlast the ten of a tap's count-down, so an empty log proves that none was
  // started.
  frames(12);
  EXPECT_TRUE(log->entries.empty());
  EXPECT_TRUE(menu->showMenu);
}

TEST_F(MenuTest, PullingPastAnEndResistsAndGlidesBack) {
  menu->show(list(10));
  press(100, rowY());
  frame();
  for (int x : {110, 120, 130}) {
    drag(x, rowY());
    frame();
  }
  EXPECT_EQ(scroll().target, 0);
  // The first 10 pixels count in full; once the strip is past its end, each further 10 moves it
  // only 5. The target stays at 0 throughout.
  EXPECT_EQ(scroll().offset, -10 - 5 - 5);
  release(130, rowY());
  frame();
  EXPECT_EQ(scroll().target, 0);
  EXPECT_EQ(menu->flingVelocity, 0);
  std::vector<int> back;
  for (int i = 0; i < 4; ++i) {
    frame();
    back.push_back(scroll().offset);
  }
  // The glide from -20 back to 0 carries fractions too: 5, then 3.75 gives 3, then 3 + 0.75 gives
  // 3, then 2.25 + 0.75 gives 3.
  EXPECT_EQ(back, (std::vector<int>{-15, -12, -9, -6}));
}

TEST_F(MenuTest, AReleaseOutsideClosesUnlessGuardedOrBlocked) {
  menu->show(list(3));
  menu->pressGuard = MenuStrip::kOpeningPressGuard;
  // One click and one frame per round: the guard swallows all but the last of its count, and the
  // next click outside closes the menu.
  for (int i = 0; i < MenuStrip::kOpeningPressGuard - 1; ++i) {
    click(5, 5);
    frame();
    ASSERT_TRUE(menu->showMenu) << i;
  }
  click(5, 5);
  frame();
  EXPECT_FALSE(menu->showMenu);
  EXPECT_EQ(menu->menuSelectedItem, -1);
  EXPECT_FALSE(canvas().isPointerJustRelease);
  menu->show(list(3));
  menu->closingBlocked = true;
  click(5, 5);
  frame();
  EXPECT_TRUE(menu->showMenu);
  menu->show(list(3));  // opening again clears the block
  EXPECT_FALSE(menu->closingBlocked);
  EXPECT_TRUE(log->entries.empty());
}

TEST_F(MenuTest, OpenItSwallowsEveryKey) {
  auto screen = std::make_shared<test::KeyScreen>();
  canvas().currentScreen = screen;
  menu->show(list(3));
  canvas().keyPressedz.fill(true);
  canvas().keyHold.fill(true);
  // Fire and the left soft key stay up because they would start a choice; the test is about the
  // keys the menu has no such use for.
  canvas().keyPressedz[5] = false;
  canvas().keyPressedz[12] = false;
  menu->update();
  for (bool b : canvas().keyPressedz) EXPECT_FALSE(b);
  for (bool b : canvas().keyHold) EXPECT_FALSE(b);
}

TEST_F(MenuTest, KeyModeHasACloseSoftKey) {
  canvas().isTouch = false;
  // A second menu is needed: the fixture's one was built in touch mode and keeps its missing close
  // key after the switch.
  auto keyMenu = std::make_shared<Menu>();
  ASSERT_TRUE(keyMenu->right);
  EXPECT_EQ(keyMenu->right->caption, "Đóng");
  EXPECT_EQ(keyMenu->right->x, 240 - 71);
  EXPECT_EQ(keyMenu->right->y, 320 - 26 + 1);
  EXPECT_EQ(keyMenu->left->caption, "Chọn");
  EXPECT_FALSE(menu->right);  // made in touch mode
  keyMenu->show(list(3));
  // Three pixels lower than in touch mode, where the strip is raised by 3.
  EXPECT_EQ(keyMenu->menuY, 320 - 60 - 24 - 1);
  canvas().keyPressedz[13] = true;
  keyMenu->update();
  EXPECT_FALSE(keyMenu->showMenu);
  EXPECT_EQ(keyMenu->menuSelectedItem, -1);
}

TEST_F(MenuTest, PaintsButtonsAndCentredCaptions) {
  menu->show(list(3));
  menu->menuSelectedItem = 1;
  menu->paint(g);
  const MenuState& s = Menu::st();
  ASSERT_TRUE(s.imgNormal && s.imgChosen);
  auto normal = quadsOf(s.imgNormal), chosen = quadsOf(s.imgChosen);
  // Entries 0 and 2 use the normal picture, and the selected entry 1 the other.
  ASSERT_EQ(normal.size(), 2u);
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0].bounds().x, 30 + 60 + 1);
  EXPECT_EQ(chosen[0].bounds().y, menu->menuY + 1);
  const Recorded* e1 = textMark("E1");
  ASSERT_TRUE(e1);
  // Centred on the button picture, 1 pixel into the item and 57 wide.
  EXPECT_EQ(e1->x, 30 + 60 + 29 - mFont::tahoma_7b_white().getWidth("E1") / 2);
  EXPECT_EQ(e1->y, menu->menuY + (60 - 14) / 2 + 1);
  // Painting shifts the context for the strip and must undo it, or whatever is drawn next would be
  // displaced.
  EXPECT_EQ(context.translateX, 0);
}

class ChatTabMenuTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    auto& chat = ChatManager::gI();
    chat.chatTabs.removeAllElements();  // tabs of the menu's own choosing
    // One tab of type 0 and two of type 2; the tests below treat type 2 as private, the kind that
    // can be hidden.
    for (auto [name, type] : {std::pair{"Thế giới", 0}, std::pair{"An", 2}, std::pair{"Bình", 2}}) {
      auto t = std::make_shared<ChatTab>();
      t->ownerName = name;
      t->type = type;
      chat.chatTabs.addElement(t);
    }
    // Marks "An" as unread, which the blinking depends on and which hiding the tab has to undo.
    chat.waitList.addElement("An");
  }
  std::vector<std::string> captions() {
    std::vector<std::string> v;
    for (auto& c : menu->menuItems->snapshot()) v.push_back(c->caption);
    return v;
  }
};

TEST_F(ChatTabMenuTest, TheListHasTheTabsThenBlockAndReport) {
  auto v = MenuStrip::chatTabCommands();
  ASSERT_EQ(v->size(), 5);
  EXPECT_EQ(v->elementAt(1)->caption, "An");
  EXPECT_EQ(v->elementAt(1)->idAction, 12001);
  // The entry carries its tab's index as a plain int; any_cast throws if the stored type is
  // anything else.
  EXPECT_EQ(std::any_cast<int>(v->elementAt(1)->p), 1);
  EXPECT_FALSE(v->elementAt(1)->actionListener);
  EXPECT_EQ(v->elementAt(3)->caption, "Chặn tin nhắn");
  EXPECT_EQ(v->elementAt(3)->idAction, 12006);
  EXPECT_EQ(v->elementAt(4)->caption, "Báo lỗi với Admin");
  EXPECT_EQ(v->elementAt(4)->idAction, 12008);
}

TEST_F(ChatTabMenuTest, InKeyModeFireHidesAPrivateTab) {
  canvas().isTouch = false;
  menu->show(MenuStrip::chatTabCommands());
  GameScr::st().isChatTabMenu = true;
  menu->update();
  EXPECT_FALSE(menu->center);  // the world tab is not private
  canvas().keyPressedz[6] = true;
  // The centre command follows the selection: it appears only when update has moved to the private
  // tab.
  menu->update();
  ASSERT_TRUE(menu->center);
  EXPECT_EQ(menu->center->caption, "Ẩn");
  EXPECT_EQ(menu->center->idAction, 1000);
  canvas().keyPressedz[5] = true;
  menu->update();
  EXPECT_EQ(captions(),
            (std::vector<std::string>{"Thế giới", "Bình", "Chặn tin nhắn", "Báo lỗi với Admin"}));
  EXPECT_TRUE(menu->showMenu);
  EXPECT_FALSE(ChatManager::gI().isOnWaitList("An"));
  EXPECT_FALSE(ChatManager::gI().findTab("An"));
  // "Bình" was at index 2 and is now at 1: hiding a tab rebuilds the entries with new indices, so
  // a later choice does not point past the shorter list.
  EXPECT_EQ(std::any_cast<int>(menu->menuItems->elementAt(1)->p), 1);
}

TEST_F(ChatTabMenuTest, UnreadNamesBlinkRedFourFramesInTen) {
  ASSERT_TRUE(mFont::tahoma_7_red().imgFont);
  menu->show(MenuStrip::chatTabCommands());
  GameScr::st().isChatTabMenu = true;
  auto redQuads = [&](int tick) {
    canvas().gameTick = tick;
    batch.clear();
    menu->paint(g);
    return quadsOf(mFont::tahoma_7_red().imgFont).size();
  };
  EXPECT_EQ(redQuads(5), 0u);
  // Two letters, two quads: "Bình" has nothing unread and adds none. Ticks ending in 6 to 9 are
  // red, so 5 and 20 give nothing and 19 does.
  EXPECT_EQ(redQuads(6), 2u);  // "An"
  EXPECT_EQ(redQuads(19), 2u);
  EXPECT_EQ(redQuads(20), 0u);
  GameScr::st().isChatTabMenu = false;
  // Tick 6 would be red, so the zero comes from the flag alone.
  EXPECT_EQ(redQuads(6), 0u);
}

TEST_F(ChatTabMenuTest, TheChooseCountDownClearsTheChatTabFlag) {
  menu->show(MenuStrip::chatTabCommands());
  GameScr::st().isChatTabMenu = true;
  canvas().keyPressedz[5] = true;
  menu->update();
  // A single updateKey is enough: the flag falls on the first count-down frame, before the frame
  // in which the choice itself runs.
  menu->updateKey();
  EXPECT_FALSE(GameScr::st().isChatTabMenu);
}

}  // namespace
}  // namespace qel
