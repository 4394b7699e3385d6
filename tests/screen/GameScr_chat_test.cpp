// The chat tabs and the in-game screen's side of the chat: where a sent line goes (the queued
// requests' bytes checked), the hints, the message window on a tab with its soft keys and its
// stand-in painter, the follow of new lines, private tabs and their cap, and the names and
// titles that must not mix.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "handlers/HandlerTestSupport.h"
#include "host/MotherCanvas.h"
#include "host/mScreen.h"
#include "render/Graphics.h"
#include "render/RecordingBatch.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "ui/ChatManager.h"
#include "ui/ChatTextField.h"
#include "ui/TField.h"
#include "world/Party.h"

namespace qel::test {
namespace {

Buf utf(std::initializer_list<std::string> texts) {
  peer::PeerWriter w;
  for (const std::string& t : texts) w.utf(t);
  return w.take();
}

class ChatScreenTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    canvas().isTouch = true;
    me().cName = "Tôi";
    me().cClanName.clear();
    batch.begin();
  }
  void TearDown() override {
    batch.end();
    mResources::setLanguage(0);
    HandlerTest::TearDown();
  }
  static ChatManager& chat() { return ChatManager::gI(); }
  static GameScr& screen() { return GameScr::gI(); }
  static ChatTextField& line() { return ChatTextField::gI(); }
  static std::shared_ptr<ChatTab> tab(int i) { return chat().chatTabs.elementAt(i); }
  static std::vector<std::string> lines(const std::shared_ptr<ChatTab>& t) {
    return t ? t->contents.snapshot() : std::vector<std::string>{};
  }
  static int tagged(const std::shared_ptr<ChatTab>& t, const std::string& tag) {
    int n = 0;
    for (const std::string& l : lines(t)) n += l.starts_with(tag);
    return n;
  }
  // Types the text into the line started for the current tab and sends it with "Chat".
  void sendOnCurrentTab(const std::string& text) {
    screen().startTabChat();
    line().parentScreen = GameScr::st().instance;
    line().tfChat->setText(text);
    clock->advance(1000);
    line().left->performAction();
  }
  // The in-game screen current and the chat line's parent, as entering a map leaves them.
  static void showGame() {
    screen();
    GameCanvas::st().currentScreen = GameScr::st().instance;
    line().parentScreen = GameScr::st().instance;
  }
  // One frame of the slot's update.
  static void frame() { GameCanvas::st().instance->update(); }
  // A press and a release of the pointer at a game point, each seen by a frame.
  static void tap(int x, int y) {
    MotherCanvas& adapter = MotherCanvas::gI();
    const int z = adapter.zoomLevel;
    adapter.pointerPressed(x * z, y * z);
    frame();
    adapter.pointerReleased(x * z, y * z);
    frame();
  }
  // A tap in the middle of the left (0) or right (2) soft key.
  static void tapSoftKey(int key) {
    const GameCanvasState& c = GameCanvas::st();
    const mScreenState& m = mScreen::st();
    tap(key == 0 ? m.cmdW / 2 : c.w - m.cmdW / 2, c.h - m.cmdH / 2);
  }
  // Characters typed on the keypad, a frame each; the line's text afterwards.
  static std::string typeKeys(const std::string& keys) {
    for (char k : keys) {
      GameCanvas::st().keyAsciiPress = k;
      frame();
    }
    return line().tfChat->text;
  }
  RecordingBatch batch{1024, 600};
  Graphics context{&batch};
  mGraphics g{&context};
};

TEST_F(ChatScreenTest, TheFourStandardTabsOpenWithTheirDescriptions) {
  struct Case {
    int lang;
    std::vector<std::string> titles;
  };
  for (const Case& c : {Case{0, {"Công cộng", "Chung nhóm", "Kênh thế giới", "Gia tộc"}},
                        Case{1, {"Public chat", "Same party", "Global chat", "Clan"}}}) {
    SCOPED_TRACE(c.lang);
    mResources::setLanguage(c.lang);
    ChatManager::st().instance.reset();
    ASSERT_EQ(chat().chatTabs.size(), 4);
    EXPECT_EQ(chat().currentTabIndex, 0);
    EXPECT_TRUE(chat().waitList.isEmpty());
    const int kinds[] = {0, 1, 3, 4};
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(tab(i)->ownerName, c.titles[static_cast<size_t>(i)]);
      EXPECT_EQ(tab(i)->type, kinds[i]);
      ASSERT_FALSE(lines(tab(i)).empty());
      EXPECT_TRUE(lines(tab(i))[0].starts_with("c8"));
      // One "c8" per description line; the wrapped rest of a line is untagged.
      EXPECT_EQ(tagged(tab(i), "c8"), i == 2 ? 3 : 1);
    }
    EXPECT_GT(lines(tab(2)).size(), 3u);  // the long world lines wrap
  }
}

TEST_F(ChatScreenTest, MessagesWrapUnderTheirHeaderAndTrimKeepingTheFirstLine) {
  const std::string longText =
      "một tin nhắn rất dài để gói thành nhiều dòng trong cửa sổ trò chuyện của trò chơi";
  chat().addPrivateMessage("An", "An", longText);
  std::shared_ptr<ChatTab> an = chat().findPrivate("An");
  ASSERT_TRUE(an);
  std::vector<std::string> l = lines(an);
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ(l[0], "c3@An");
  for (size_t i = 1; i < l.size(); ++i) EXPECT_TRUE(l[i].starts_with("c0")) << l[i];
  for (size_t i = 1; i < l.size(); ++i)
    EXPECT_LE(mFont::tahoma_7_white().getWidth(l[i].substr(2)), ChatTab::kWrapWidth);
  // A full history loses its second-oldest line; the first stays.
  for (int i = 0; i < 30; ++i) an->addMessage("An", "dòng " + std::to_string(i));
  ASSERT_EQ(an->contents.size(), ChatTab::kMaxLines);
  std::vector<std::string> before = lines(an);
  an->addLine("dòng một");
  std::vector<std::string> after = lines(an);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after[0], "c3@An");
  EXPECT_EQ(after[1], before[2]);
  EXPECT_EQ(after.back(), "dòng một");
  // A one-line add keeps only its first piece's tag.
  an->addLine("c1" + longText);
  after = lines(an);
  size_t firstPiece = after.size();
  while (firstPiece > 0 && !after[firstPiece - 1].starts_with("c1")) --firstPiece;
  ASSERT_GT(firstPiece, 0u);
  EXPECT_LT(firstPiece, after.size());  // more pieces follow, untagged
  // (a tag is "c" and a digit: a piece may well begin with a word such as "của")
  for (size_t i = firstPiece; i < after.size(); ++i)
    EXPECT_FALSE(after[i].size() >= 2 && after[i][0] == 'c' && after[i][1] >= '0' &&
                 after[i][1] <= '9')
        << after[i];
}

TEST_F(ChatScreenTest, TheOpenWindowFollowsOnlyFromItsLastLine) {
  chat().currentTabIndex = 0;
  screen().openMessage();
  GameScrState& s = scr();
  ASSERT_EQ(s.indexRow, static_cast<int>(screen().texts.size()) - 1);
  dispatch(-23, kit::publicChat(me().charID, "xin chào"));
  EXPECT_EQ(screen().texts, lines(tab(0)));
  EXPECT_EQ(s.indexRow, static_cast<int>(screen().texts.size()) - 1);
  EXPECT_EQ(s.indexRowMax, static_cast<int>(screen().texts.size()));
  // Once full the last line stays selected.
  for (int i = 0; i < 30; ++i)
    dispatch(-23, kit::publicChat(me().charID, "lần " + std::to_string(i)));
  EXPECT_EQ(s.indexRow, ChatTab::kMaxLines - 1);
  // An older line selected: the selection stays, the lines still follow.
  s.indexRow = 3;
  dispatch(-23, kit::publicChat(me().charID, "thêm"));
  EXPECT_EQ(s.indexRow, 3);
  EXPECT_EQ(screen().texts.back(), "c0thêm");
  // Another tab's line moves nothing.
  s.indexRow = ChatTab::kMaxLines - 1;
  dispatch(-21, kit::namedLine("Bình", "thế giới"));
  EXPECT_EQ(screen().texts.back(), "c0thêm");
}

TEST_F(ChatScreenTest, PrivateTabsTheWaitListAndTheCurrentTabAfterCloses) {
  dispatch(-22, kit::namedLine("An", "chào"));
  ASSERT_EQ(chat().chatTabs.size(), 5);
  EXPECT_EQ(tab(4)->ownerName, "An");
  EXPECT_EQ(tab(4)->type, 2);
  EXPECT_EQ(lines(tab(4))[0], "c3@An");
  EXPECT_EQ(chat().currentTabIndex, 0);
  chat().addToWaitList("An");
  EXPECT_EQ(chat().waitList.snapshot(), std::vector<std::string>{"An"});
  chat().removeFromWaitList("Không có");
  EXPECT_EQ(chat().waitList.size(), 1);
  // Opening the window on the tab reads it; closing the last tab while current goes one back.
  dispatch(-22, kit::namedLine("Bình", "ê"));
  chat().currentTabIndex = 5;
  screen().openMessage();
  EXPECT_EQ(chat().waitList.snapshot(), std::vector<std::string>{"An"});
  ASSERT_TRUE(screen().center);
  EXPECT_EQ(screen().center->caption, "Ẩn");
  screen().actionPerform(screen().center->idAction, screen().center->p);
  EXPECT_EQ(chat().chatTabs.size(), 5);
  EXPECT_EQ(chat().currentTabIndex, 4);
  EXPECT_EQ(screen().textsTitle, "An");  // the window reopened on it
  EXPECT_TRUE(chat().waitList.isEmpty());
}

TEST_F(ChatScreenTest, AtMostTwentyPrivateTabs) {
  for (int i = 0; i < 20; ++i) dispatch(-22, kit::namedLine("P" + std::to_string(i), "chào"));
  ASSERT_EQ(chat().chatTabs.size(), 24);
  chat().currentTabIndex = 4;  // P0, the oldest, is current
  chat().addToWaitList("P1");
  dispatch(-22, kit::namedLine("Mới", "chào"));
  EXPECT_EQ(chat().chatTabs.size(), 24);
  EXPECT_EQ(tab(4)->ownerName, "P0");  // current: kept
  EXPECT_EQ(tab(5)->ownerName, "P2");  // P1 closed
  EXPECT_EQ(tab(23)->ownerName, "Mới");
  EXPECT_EQ(chat().currentTabIndex, 4);
  EXPECT_FALSE(chat().isOnWaitList("P1"));
  EXPECT_TRUE(chat().isOnWaitList("Mới"));
  // The current tab keeps its place when a tab before it is closed.
  chat().currentTabIndex = 10;
  const std::string current = tab(10)->ownerName;
  dispatch(-22, kit::namedLine("Mới 2", "chào"));
  EXPECT_EQ(chat().currentTab()->ownerName, current);
  // Each tab keeps its own 50 lines.
  for (int i = 0; i < 60; ++i) dispatch(-22, kit::namedLine("P5", std::to_string(i)));
  EXPECT_EQ(chat().findPrivate("P5")->contents.size(), ChatTab::kMaxLines);
}

TEST_F(ChatScreenTest, ChannelLinesAfterALanguageSwitchKeepTheirTabs) {
  chat();  // built in Vietnamese
  mResources::setLanguage(1);
  dispatch(-21, kit::namedLine("Bình", "hello world"));
  dispatch(-20, kit::namedLine("Bình", "party"));
  dispatch(-19, kit::namedLine("Bình", "clan"));
  dispatch(-25, kit::text("Bảo trì lúc 12 giờ"));
  EXPECT_EQ(chat().chatTabs.size(), 4);
  EXPECT_EQ(lines(tab(2)).back(), "c0Bảo trì lúc 12 giờ");
  EXPECT_EQ(tagged(tab(2), "c3@Announcement"), 1);
  EXPECT_EQ(tagged(tab(1), "c3@Bình"), 1);
  EXPECT_EQ(tagged(tab(3), "c3@Bình"), 1);
}

TEST_F(ChatScreenTest, APartnerNamedLikeATitleHasATabOfHisOwn) {
  mResources::setLanguage(1);
  ChatManager::st().instance.reset();
  me().cClanName = "Rồng";
  // Both ways: his line comes to his tab, the clan's to the clan tab.
  dispatch(-22, kit::namedLine("Clan", "hi"));
  dispatch(-19, kit::namedLine("Bình", "clan line"));
  ASSERT_EQ(chat().chatTabs.size(), 5);
  EXPECT_EQ(tab(4)->type, 2);
  EXPECT_EQ(lines(tab(4)), (std::vector<std::string>{"c3@Clan", "c0hi"}));
  EXPECT_EQ(tagged(tab(3), "c3@"), 1);
  // A reply typed in his tab goes to him, not to the clan.
  chat().currentTabIndex = 4;
  SendQueue::gI().clear();
  sendOnCurrentTab("hello");
  EXPECT_EQ(sent(), (std::vector<Sent>{{-22, utf({"Clan", "hello"})}}));
  EXPECT_EQ(lines(tab(4)).back(), "c0hello");
  EXPECT_EQ(tagged(tab(4), "c3@Tôi"), 1);
  // The clan tab still sends clan chat.
  chat().currentTabIndex = 3;
  SendQueue::gI().clear();
  sendOnCurrentTab("to the clan");
  EXPECT_EQ(sent(), (std::vector<Sent>{{-19, utf({"to the clan"})}}));
}

TEST_F(ChatScreenTest, SentLinesGoToTheirChannel) {
  struct Case {
    const char* what;
    int tabIndex;  // the tab the line is started for; -1: the public opener of the world keys
    std::string text;
    bool party, clan;
    std::vector<Sent> sent;
    std::string hint;  // the line added to the current tab instead
  };
  const std::vector<Case> cases = {
      {"public", -1, "Xin chào Ệ", false, false, {{-23, utf({"Xin chào Ệ"})}}, ""},
      {"party without a party", 1, "đi nào", false, false, {}, "Hiện tại bạn không vào nhóm nào"},
      {"party", 1, "đi nào", true, false, {{-20, utf({"đi nào"})}}, ""},
      {"world", 2, "bán đồ", false, false, {{-21, utf({"bán đồ"})}}, ""},
      {"clan without a clan", 3, "họp", false, false, {}, "Hiện tại bạn chưa gia nhập gia tộc"},
      {"clan", 3, "họp", false, true, {{-19, utf({"họp"})}}, ""},
      {"private", 4, "chào An", false, false, {{-22, utf({"An", "chào An"})}}, ""},
      {"empty", 2, "", false, false, {}, ""},
      // Only the public line reaches the console: a command there is not sent.
      {"a command on the public line", -1, "e", false, false, {}, ""},
      {"a command on the world tab", 2, "e", false, false, {{-21, utf({"e"})}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChatManager::st().instance.reset();
    chat().openPrivateTab("An");
    scr().vParty.removeAllElements();
    if (c.party)
      scr().vParty.addElement(std::make_shared<Party>(me().charID, 0, me().cName, false));
    me().cClanName = c.clan ? "Rồng" : "";
    SendQueue::gI().clear();
    scr().timeChatHold = -1;
    if (c.tabIndex < 0) {
      screen();
      line().startChat("Công cộng");
      line().parentScreen = GameScr::st().instance;
      line().tfChat->setText(c.text);
      clock->advance(1000);
      line().left->performAction();
    } else {
      chat().currentTabIndex = c.tabIndex;
      sendOnCurrentTab(c.text);
    }
    EXPECT_EQ(sent(), c.sent);
    EXPECT_FALSE(line().isShow);
    EXPECT_EQ(scr().timeChatHold, 5);
    if (!c.hint.empty()) {
      // The hint, wrapped and untagged, ends the current tab.
      const std::vector<std::string> hint =
          mFont::tahoma_7_white().splitByBreakRule(c.hint, 160).snapshot();
      const std::vector<std::string> all = lines(chat().currentTab());
      ASSERT_GE(all.size(), hint.size());
      EXPECT_EQ(std::vector<std::string>(all.end() - static_cast<long>(hint.size()), all.end()),
                hint);
      EXPECT_TRUE(hint[0].starts_with("Hiện tại"));
    }
    if (c.tabIndex == 4) {
      EXPECT_EQ(lines(tab(4)), (std::vector<std::string>{"c3@Tôi", "c0chào An"}));
    }
  }
}

TEST_F(ChatScreenTest, TheMessageWindowOnATabAndItsKeys) {
  dispatch(-20, kit::namedLine("Bình", "nhóm"));
  EXPECT_TRUE(ChatManager::st().isMessagePt);
  chat().currentTabIndex = 1;
  screen().openMessage();
  GameScrState& s = scr();
  EXPECT_TRUE(s.isPaintAlert);
  EXPECT_TRUE(s.isPaintMessage);
  EXPECT_TRUE(screen().windowKeyLock);
  EXPECT_FALSE(ChatManager::st().isMessagePt);
  EXPECT_EQ(screen().textsTitle, "Chung nhóm");
  EXPECT_EQ(screen().texts, lines(tab(1)));
  ASSERT_TRUE(screen().right && screen().left);
  EXPECT_EQ(screen().right->caption, "Đóng");
  EXPECT_EQ(screen().right->idAction, 11066);
  EXPECT_EQ(screen().left->caption, "Chat");
  EXPECT_EQ(screen().left->idAction, 12005);
  EXPECT_FALSE(screen().center);
  EXPECT_FALSE(line().isShow);  // touch mode: the line waits for "Chat"
  screen().left->performAction();
  EXPECT_TRUE(line().isShow);
  EXPECT_EQ(line().to, "Chung nhóm");
  EXPECT_EQ(line().kind, 1);
  // The stand-in painter: frame, title, the lines without their tags, the marker.
  screen().paintAlert(g);
  bool title = false, header = false, body = false;
  for (const Recorded& r : batch.items) {
    if (r.kind != Recorded::Kind::text) continue;
    title |= r.text == "Chung nhóm";
    header |= r.text == "@Bình";
    body |= r.text == "nhóm";
  }
  EXPECT_TRUE(title && header && body);
  // "Close" closes the window; closing the line then changes nothing more.
  screen().right->performAction();
  EXPECT_FALSE(s.isPaintMessage);
  EXPECT_FALSE(s.isPaintAlert);
  EXPECT_TRUE(screen().texts.empty());
  EXPECT_EQ(line().to, "");
}

// The world tab's description, as the message window paints it, ends inside the window's frame
// (the lines are wrapped and drawn in one font: what holds here holds at every zoom level).
TEST_F(ChatScreenTest, TheWorldTabsDescriptionEndsInsideTheWindow) {
  chat().currentTabIndex = 2;
  ASSERT_EQ(tab(2)->type, 3);
  screen().openMessage();
  batch.clear();
  screen().paintAlert(g);
  const GameScrState& s = scr();
  const int z = mGraphics::zoomLevel();
  int shown = 0;
  for (const Recorded& r : batch.items) {
    if (r.kind != Recorded::Kind::text || r.text == screen().textsTitle) continue;
    const int right = static_cast<int>(r.x) + mFont::tahoma_7_white().getWidth(r.text) * z;
    EXPECT_LE(right, (s.popupX + s.popupW - 5) * z) << r.text;
    ++shown;
  }
  EXPECT_GT(shown, 3);
}

TEST_F(ChatScreenTest, ClosingTheLineClosesTheOpenWindow) {
  screen().onCancelChat();  // no window: nothing
  EXPECT_FALSE(scr().isPaintMessage);
  chat().currentTabIndex = 2;
  screen().openMessage();
  line().startChat("Kênh thế giới", 3);
  line().center = std::make_shared<Command>("Ẩn", 1);
  line().parentScreen = GameScr::st().instance;
  line().right->performAction();
  EXPECT_FALSE(scr().isPaintMessage);
  EXPECT_FALSE(scr().isPaintAlert);
  EXPECT_TRUE(screen().textsTitle.empty());
  EXPECT_TRUE(screen().texts.empty());
  EXPECT_FALSE(screen().center);
  EXPECT_FALSE(line().center);
}

// The shown line's "Chat" and "Đóng" answer a tap of their soft keys as F1 and F2 do, and the
// line opened again afterwards takes typing, also when a tap away from the field had taken its
// focus.
TEST_F(ChatScreenTest, TheLinesSoftKeysAnswerATapAndTheLineOpenedAgainTakesTyping) {
  struct Case {
    const char* what;
    bool tapAway;  // a tap on the world first takes the field's focus
    int key;       // the soft key tapped; -1: F2 pressed
    std::vector<Sent> sent;
  };
  const Case cases[] = {
      {"Chat", false, 0, {{-23, utf({"xin chao"})}}},
      {"Đóng", false, 2, {}},
      {"F2 after a tap away", true, -1, {}},
  };
  showGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int opener = 0; opener < 2; ++opener) {
      SCOPED_TRACE(opener == 0 ? "the chat button" : "a typed letter");
      line().startChat("Công cộng");
      line().tfChat->setText("xin chao");
      frame();
      if (c.tapAway) {
        tap(GameCanvas::st().hw, 20);
        ASSERT_TRUE(line().isShow);
        ASSERT_FALSE(line().tfChat->isFocus);
      }
      clock->advance(1000);
      SendQueue::gI().clear();
      if (c.key < 0) {
        GameCanvas::st().keyPressedz[13] = true;
        frame();
      } else {
        tapSoftKey(c.key);
      }
      EXPECT_EQ(sent(), c.sent);
      EXPECT_FALSE(line().isShow);
      EXPECT_EQ(line().tfChat->text, "");
      for (int i = 0; i < 6; ++i) frame();  // past the menu guard of a send
      if (opener == 0) {
        line().startChat("Công cộng");
        EXPECT_EQ(typeKeys("ab"), "ab");
      } else {
        line().startChat('a', GameScr::st().instance, "Công cộng");
        EXPECT_TRUE(line().isShow);
        EXPECT_EQ(typeKeys("b"), "ab");
      }
      GameCanvas::st().keyPressedz[13] = true;
      frame();
      ASSERT_FALSE(line().isShow);
    }
  }
}

// A tap on "Chat" within a second of the last send sends nothing; the line stays shown with its
// text, and its field keeps the focus.
TEST_F(ChatScreenTest, ATapOnTheLinesKeyLeavesTheFieldsFocus) {
  showGame();
  line().startChat("Công cộng");
  line().tfChat->setText("xin chao");
  frame();
  line().lastChatTime = Clock::now() - 999;
  tapSoftKey(0);
  EXPECT_TRUE(sent().empty());
  EXPECT_TRUE(line().isShow);
  EXPECT_TRUE(line().tfChat->isFocus);
  EXPECT_EQ(typeKeys("x"), "xin chaox");
}

// Over a partner's tab the line's "Chat" tap sends to him and leaves the window open; its "Đóng"
// tap hides the line and closes the window, whose own "Đóng" the line's stands in for.
TEST_F(ChatScreenTest, OverAPrivateTabTheLinesKeysSendToThePartnerAndCloseTheWindow) {
  showGame();
  chat().openPrivateTab("An");
  chat().currentTabIndex = 4;
  screen().openMessage();
  frame();
  tapSoftKey(0);  // the window's "Chat"
  ASSERT_TRUE(line().isShow);
  line().tfChat->setText("xin chao");
  clock->advance(1000);
  SendQueue::gI().clear();
  tapSoftKey(0);
  EXPECT_EQ(sent(), (std::vector<Sent>{{-22, utf({"An", "xin chao"})}}));
  EXPECT_FALSE(line().isShow);
  EXPECT_TRUE(scr().isPaintMessage);
  tapSoftKey(0);
  ASSERT_TRUE(line().isShow);
  EXPECT_EQ(typeKeys("ok"), "ok");
  SendQueue::gI().clear();
  tapSoftKey(2);
  EXPECT_TRUE(sent().empty());
  EXPECT_FALSE(line().isShow);
  EXPECT_FALSE(scr().isPaintMessage);
  EXPECT_FALSE(screen().windowKeyLock);
}

TEST_F(ChatScreenTest, ATagTypedByAnotherPlayerStaysText) {
  dispatch(-22, kit::namedLine("An", "c5đỏ c8xanh"));
  EXPECT_EQ(lines(chat().findPrivate("An")).back(), "c0c5đỏ c8xanh");
  chat().currentTabIndex = 4;
  screen().openMessage();
  screen().paintAlert(g);
  EXPECT_TRUE(std::any_of(batch.items.begin(), batch.items.end(),
                          [](const Recorded& r) { return r.text == "c5đỏ c8xanh"; }));
}

TEST_F(ChatScreenTest, GameBIPointsAtTheLastLine) {
  struct Case {
    int lines;
    int limit, target;
  };
  // popupH 200 with a title: a list 148 high.
  for (Case c : {Case{3, 0, 0}, Case{40, 40 * 12 - 148, 40 * 12 - 148}}) {
    SCOPED_TRACE(c.lines);
    GameScr::setPopupSize(175, 200);
    scr().ystart = scr().popupY + 25;
    screen().textsTitle = "An";
    screen().texts.assign(static_cast<size_t>(c.lines), "c0x");
    screen().scrollTextsToEnd();
    Scroll& scroll = *scr().scrMain;
    EXPECT_EQ(scr().indexRowMax, c.lines);
    EXPECT_EQ(scr().indexRow, c.lines - 1);
    EXPECT_EQ(scroll.height, 148);
    EXPECT_EQ(scroll.yPos, scr().ystart + 12);
    EXPECT_EQ(scroll.cmyLim, c.limit);
    EXPECT_EQ(scroll.cmtoY, c.target);
  }
}

TEST_F(ChatScreenTest, ReaderLinesAndTheOpenWindowNeverInterleave) {
  // The reader files private lines of new and known partners while the window thread opens,
  // paints and closes the message window; every post and take holds the slot lock.
  screen();
  std::atomic<bool> done{false};
  std::thread reader([&] {
    for (int i = 0; i < 150; ++i) {
      SlotLock lock(slot);
      dispatch(-22, kit::namedLine("P" + std::to_string(i % 25), "dòng " + std::to_string(i)));
      dispatch(-21, kit::namedLine("Bình", "thế giới " + std::to_string(i)));
    }
    done = true;
  });
  for (int i = 0; i < 3000 && !done; ++i) {
    chat().currentTabIndex = chat().chatTabs.size() - 1;
    screen().openMessage();
    screen().paintAlert(g);
    screen().onCancelChat();
    SlotUnlock unlock;
    std::this_thread::yield();
  }
  {
    SlotUnlock unlock;
    reader.join();
  }
  int privateTabs = 0;
  for (const auto& t : chat().chatTabs.snapshot()) {
    privateTabs += t->type == 2;
    EXPECT_LE(t->contents.size(), ChatTab::kMaxLines);
  }
  EXPECT_EQ(privateTabs, ChatManager::kMaxPrivateTabs);
  EXPECT_EQ(chat().chatTabs.size(), 4 + ChatManager::kMaxPrivateTabs);
}

}  // namespace
}  // namespace qel::test
