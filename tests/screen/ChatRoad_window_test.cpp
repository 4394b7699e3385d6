// Chat through the real client in a real window (run under xvfb-run) against the scripted
// server, typed and tapped with xdotool: the chat button opens the line, a line with capitals
// and Vietnamese letters goes out with the "Chat" key as -23 with exactly that text; the
// server's answers show as a bubble over the speaker, a ticker line and the "+1 tin nhắn riêng"
// notice, whose tap opens the partner's tab, where the reply goes out as -22 to that partner.
#include <string>
#include <vector>

#include "handlers/WorldWindowTest.h"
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
    EXPECT_EQ(GameScr::findCharById(kOther)->chatPopup->says, std::vector<std::string>{"Chào Kiếm!"});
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
  ASSERT_TRUE(frameUntil([](GameCanvasState&) {
    return Clock::now() - ChatTextField::gI().lastChatTime >= 1000;
  }));
  xdo("key --window " + id + " F1");
  ASSERT_TRUE(gotLines(2)) << peer->dump();
  EXPECT_EQ(chat.lines()[1], (ChatLine{-22, "An", "Ừ, hẹn 'mai' gặp"}));
  shot("chat_replied");
}

}  // namespace
}  // namespace qel
