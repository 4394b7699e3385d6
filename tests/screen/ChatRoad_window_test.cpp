// Chat through the real client in a real window (run under xvfb-run) against the scripted
// server, typed and tapped with xdotool: the chat button opens the line, a line with capitals
// and Vietnamese letters goes out with the "Chat" key as -23 with exactly that text; the
// server's answers show as a bubble over the speaker, a ticker line and the "+1 tin nhắn riêng"
// notice, whose tap opens the partner's tab, where the reply goes out as -22 to that partner.
// The shown line's own "Chat" and "Đóng" answer taps of their soft keys, there and in the world.
#include <string>
#include <utility>
#include <vector>

#include "handlers/WorldWindowTest.h"
#include "host/mScreen.h"
#include "peer/ChatRoad.h"
#include "ui/ChatManager.h"
#include "ui/ChatPopup.h"
#include "ui/ChatTextField.h"
#include "ui/Info.h"
#include "ui/TField.h"
#include "world/Char.h"

namespace qel {
namespace {

namespace kit = peer::kit;
using peer::ChatLine;

constexpr int kOther = 2001;

class ChatRoadWindowTest : public test::KeyboardWindowTest {
 protected:
  peer::ChatRoad chat{road};

  void SetUp() override {
    oneCharacterRoad(entryAt("Đồng", 120), 20, 6);
    oneFightSkill();  // the class table that another character's class is read from
    KeyboardWindowTest::SetUp();
    storeWorldRecords();
  }
  bool gotLines(size_t n) {
    return frameUntil([&](GameCanvasState&) { return chat.lines().size() >= n; });
  }
  // The middle of the left (0) or right (2) soft key, in game pixels.
  std::pair<int, int> softKey(int key) {
    return slot1([key](GameCanvasState& c) {
      const auto& m = mScreen::st();
      return std::make_pair(key == 0 ? m.cmdW / 2 : c.w - m.cmdW / 2, c.h - m.cmdH / 2);
    });
  }
  // Taps `at`, which opens the line, and types text there; false when the line does not open
  // or its field does not take the text.
  bool openAndType(const std::pair<int, int>& at, const std::string& text) {
    tap(at);
    if (!lineShown()) return false;
    type(text);
    const std::string got = lineText(text);
    EXPECT_EQ(got, text);
    return got == text;
  }
  // Frames until a second line could be sent (a send within a second of the last is not made).
  bool pastSendGap() {
    return frameUntil(
        [](GameCanvasState&) { return Clock::now() - ChatTextField::gI().lastChatTime >= 1000; });
  }
};

TEST_F(ChatRoadWindowTest, ALineTypedGoesOutAndTheAnswersLeadToTheReply) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  for (int i = 0; i < 30; ++i) app->frame();  // the character lands
  ASSERT_TRUE(focusWindow());
  const int conn = road.requests().back().conn;
  kit::PeerCharInfo other;
  other.name = "Bình";
  other.x = 160;
  other.y = 72;
  road.push(3, kit::charArrives(kOther, other), conn);
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::findCharById(kOther) != nullptr; }))
      << peer->dump();

  // The chat button opens the public line; the typed line goes out with the "Chat" key.
  const auto button = slot1([](GameCanvasState&) {
    const auto& s = GameScr::st();
    return std::make_pair(s.xC + 17, s.yC + 17);
  });
  tap(button);
  ASSERT_TRUE(lineShown());
  const std::string said = "Xin chào Ệ Đà Nẵng";
  type(said);
  EXPECT_EQ(lineText(said), said);
  shot("chat_typed");
  xdo("key --window " + id + " F1");
  ASSERT_TRUE(gotLines(1)) << peer->dump();
  EXPECT_EQ(chat.lines()[0], (ChatLine{-23, "", said}));
  EXPECT_FALSE(slot1([](GameCanvasState&) { return ChatTextField::gI().isShow; }));

  // The answers: a line of Bình in the map, a world line, a private line from An.
  chat.say(kOther, "Chào Kiếm!");
  chat.world("Bình", "bán kiếm");
  chat.whisper("An", "chào bạn");
  ASSERT_TRUE(frameUntil([](GameCanvasState&) {
    std::shared_ptr<Char> b = GameScr::findCharById(kOther);
    return b && b->chatPopup && Info::st().info && ChatManager::gI().isOnWaitList("An") &&
           GameScr::gI().noticeX[0] >= 0;
  })) << peer->dump();
  slot1([](GameCanvasState&) {
    EXPECT_EQ(GameScr::findCharById(kOther)->chatPopup->says,
              std::vector<std::string>{"Chào Kiếm!"});
    EXPECT_EQ(Info::st().info->s, "Bình: bán kiếm");
    return 0;
  });
  shot("chat_answers");

  // The notice's tap opens An's tab in the message window; its "Chat" key starts the line there.
  const auto notice = slot1([](GameCanvasState&) {
    const GameScr& scr = GameScr::gI();
    return std::make_pair(scr.noticeX[0] + 50, scr.noticeY[0] + 6);
  });
  tap(notice);
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().isPaintMessage; }, 500));
  EXPECT_EQ(slot1([](GameCanvasState&) { return GameScr::gI().textsTitle; }), "An");
  EXPECT_FALSE(slot1([](GameCanvasState&) { return ChatManager::gI().isOnWaitList("An"); }));
  shot("chat_private_tab");
  const auto softLeft = slot1([](GameCanvasState& c) {
    const auto& m = mScreen::st();
    return std::make_pair(m.cmdW / 2, c.h - m.cmdH / 2);
  });
  tap(softLeft);
  ASSERT_TRUE(lineShown());
  type("Ừ, hẹn 'mai' gặp");
  EXPECT_EQ(lineText("Ừ, hẹn 'mai' gặp"), "Ừ, hẹn 'mai' gặp");
  shot("chat_reply_typed");
  // A second send within a second of the first is not made.
  ASSERT_TRUE(frameUntil(
      [](GameCanvasState&) { return Clock::now() - ChatTextField::gI().lastChatTime >= 1000; }));
  xdo("key --window " + id + " F1");
  ASSERT_TRUE(gotLines(2)) << peer->dump();
  EXPECT_EQ(chat.lines()[1], (ChatLine{-22, "An", "Ừ, hẹn 'mai' gặp"}));
  shot("chat_replied");
}

// The shown line's keys answer taps of the window's pointer: "Chat" sends the public line once
// and hides the line, "Đóng" hides it and sends nothing, and a line opened again takes typing.
// Over a partner's tab "Chat" sends to him and "Đóng" closes the window.
TEST_F(ChatRoadWindowTest, TheLinesKeysAnswerTapsAndTheLineOpenedAgainTakesTyping) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  for (int i = 0; i < 30; ++i) app->frame();  // the character lands
  ASSERT_TRUE(focusWindow());
  const auto button = slot1([](GameCanvasState&) {
    const auto& s = GameScr::st();
    return std::make_pair(s.xC + 17, s.yC + 17);
  });
  auto hidden = [&] {
    return frameUntil([](GameCanvasState&) { return !ChatTextField::gI().isShow; }, 500);
  };

  ASSERT_TRUE(openAndType(button, "xin chao"));
  tap(softKey(0));
  ASSERT_TRUE(gotLines(1)) << peer->dump();
  EXPECT_EQ(chat.lines()[0], (ChatLine{-23, "", "xin chao"}));
  EXPECT_TRUE(hidden());

  ASSERT_TRUE(openAndType(button, "xin chao"));
  shot("chat_keys_line");
  tap(softKey(2));
  EXPECT_TRUE(hidden());

  ASSERT_TRUE(pastSendGap());
  ASSERT_TRUE(openAndType(button, "lan nua"));
  tap(softKey(0));
  ASSERT_TRUE(gotLines(2)) << peer->dump();
  EXPECT_EQ(chat.lines()[1], (ChatLine{-23, "", "lan nua"}));  // "Đóng" sent nothing

  // A partner's tab, opened by the tap on his line's notice.
  chat.whisper("An", "chào bạn");
  ASSERT_TRUE(frameUntil([](GameCanvasState&) {
    return ChatManager::gI().isOnWaitList("An") && GameScr::gI().noticeX[0] >= 0;
  })) << peer->dump();
  const auto notice = slot1([](GameCanvasState&) {
    const GameScr& scr = GameScr::gI();
    return std::make_pair(scr.noticeX[0] + 50, scr.noticeY[0] + 6);
  });
  tap(notice);
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().isPaintMessage; }, 500));
  ASSERT_TRUE(pastSendGap());
  ASSERT_TRUE(openAndType(softKey(0), "xin chao"));  // the window's "Chat" opens the line
  tap(softKey(0));
  ASSERT_TRUE(gotLines(3)) << peer->dump();
  EXPECT_EQ(chat.lines()[2], (ChatLine{-22, "An", "xin chao"}));
  EXPECT_TRUE(hidden());
  EXPECT_TRUE(slot1([](GameCanvasState&) { return GameScr::st().isPaintMessage; }));

  ASSERT_TRUE(openAndType(softKey(0), "ok"));
  shot("chat_keys_private_line");
  tap(softKey(2));
  EXPECT_TRUE(hidden());
  EXPECT_TRUE(frameUntil([](GameCanvasState&) { return !GameScr::st().isPaintMessage; }, 500));
  requestsSoFar();
  EXPECT_EQ(chat.lines().size(), 3u);
}

}  // namespace
}  // namespace qel
