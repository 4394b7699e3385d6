// Chat through the real client in a real window (run under xvfb-run) against the scripted
// server, typed and tapped with xdotool: the chat button opens the line, a line with capitals
// and Vietnamese letters goes out with the "Chat" key as -23 with exactly that text; the
// server's answers show as a bubble over the speaker, a ticker line and the "+1 tin nhắn riêng"
// notice, whose tap opens the partner's tab, where the reply goes out as -22 to that partner.
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "handlers/WorldWindowTest.h"
#include "peer/ChatRoad.h"
#include "platform/Text.h"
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

class ChatRoadWindowTest : public test::WorldWindowTest {
 protected:
  peer::ChatRoad chat{road};

  void SetUp() override {
    oneCharacterRoad(entryAt("Đồng", 120), 20, 6);
    oneFightSkill();  // the class table that another character's class is read from
    WorldWindowTest::SetUp();
    storeWorldRecords();
  }
  void TearDown() override {
    for (int k : bound_) shell("xmodmap -e 'keycode " + std::to_string(k) + " =' 2>&1");
    WorldWindowTest::TearDown();
  }
  // Gives each letter of text beyond ASCII a key of the display's keyboard map. Without one,
  // xdotool maps a spare key to the letter for one keystroke only, and the window, which reads
  // its events after xdotool returns, finds that key mapped to nothing.
  void bindLetters(const std::string& text) {
    std::vector<int> spare;
    std::istringstream table(shell("xmodmap -pke"));
    for (std::string line; std::getline(table, line);) {
      int k = 0;
      char rest[8] = {};
      if (std::sscanf(line.c_str(), "keycode %d = %7s", &k, rest) == 1 && k > 8) spare.push_back(k);
    }
    size_t at = 0;
    while (at < text.size()) {
      const char32_t c = nextCodePoint(text, at);
      if (c < 128 || !letters_.insert(c).second) continue;
      ASSERT_FALSE(spare.empty()) << "no spare key for U+" << std::hex << static_cast<int>(c);
      const int k = spare.back();
      spare.pop_back();
      char sym[16];
      std::snprintf(sym, sizeof sym, "U%04X", static_cast<unsigned>(c));
      const std::string err =
          shell("xmodmap -e 'keycode " + std::to_string(k) + " = " + sym + "' 2>&1");
      ASSERT_TRUE(err.empty()) << err;
      bound_.push_back(k);
    }
  }
  // An xdotool command on the window, then a few frames for its events.
  void xdo(const std::string& what, int frames = 6) {
    shell("xdotool " + what);
    for (int i = 0; i < frames; ++i) app->frame();
  }
  // A tap of the window's pointer at a game point of the shown slot: the press and the release
  // each seen by a frame of their own.
  void tap(const std::pair<int, int>& at) {
    const int z = QEL::zoomLevel();
    xdo("mousemove --window " + id + " " + std::to_string(at.first * z) + " " +
            std::to_string(at.second * z) + " mousedown 1",
        0);
    EXPECT_TRUE(frameUntil([](GameCanvasState& c) { return c.isPointerDown; }, 500));
    xdo("mouseup 1", 0);
    EXPECT_TRUE(frameUntil([](GameCanvasState& c) { return !c.isPointerDown; }, 500));
    for (int i = 0; i < 3; ++i) app->frame();
  }
  // Types text into the focused window, one character at a time as a keyboard would.
  void type(const std::string& text) {
    bindLetters(text);
    xdo("type --delay 30 '" + text + "'");
  }
  bool lineShown() {
    return frameUntil([](GameCanvasState&) { return ChatTextField::gI().isShow; }, 500);
  }
  // The chat line's text once it reads `expected` (or after a bounded wait for it).
  std::string lineText(const std::string& expected) {
    frameUntil([&](GameCanvasState&) { return ChatTextField::gI().tfChat->text == expected; }, 500);
    return slot1([](GameCanvasState&) { return ChatTextField::gI().tfChat->text; });
  }
  bool gotLines(size_t n) {
    return frameUntil([&](GameCanvasState&) { return chat.lines().size() >= n; });
  }

  std::string id;
  std::set<char32_t> letters_;
  std::vector<int> bound_;
};

TEST_F(ChatRoadWindowTest, ALineTypedGoesOutAndTheAnswersLeadToTheReply) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  for (int i = 0; i < 30; ++i) app->frame();  // the character lands
  id = windowId();
  ASSERT_FALSE(id.empty());
  xdo("windowfocus " + id + " 2>/dev/null");
  const int conn = road.requests().back().conn;
  kit::PeerCharInfo other;
  other.name = "Bình";
  other.x = 160;
  other.y = 72;
  road.push(3, kit::charArrives(kOther, other), conn);
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::gameAE(kOther) != nullptr; }))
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
    std::shared_ptr<Char> b = GameScr::gameAE(kOther);
    return b && b->chatPopup && Info::st().info && ChatManager::gI().gameAD("An") &&
           GameScr::gI().gameNU[0] >= 0;
  })) << peer->dump();
  slot1([](GameCanvasState&) {
    EXPECT_EQ(GameScr::gameAE(kOther)->chatPopup->says, std::vector<std::string>{"Chào Kiếm!"});
    EXPECT_EQ(Info::st().info->s, "Bình: bán kiếm");
    return 0;
  });
  shot("chat_answers");

  // The notice's tap opens An's tab in the message window; its "Chat" key starts the line there.
  const auto notice = slot1([](GameCanvasState&) {
    const GameScr& scr = GameScr::gI();
    return std::make_pair(scr.gameNU[0] + 50, scr.gameNV[0] + 6);
  });
  tap(notice);
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().isPaintMessage; }, 500));
  EXPECT_EQ(slot1([](GameCanvasState&) { return GameScr::gI().textsTitle; }), "An");
  EXPECT_FALSE(slot1([](GameCanvasState&) { return ChatManager::gI().gameAD("An"); }));
  shot("chat_private_tab");
  const auto softLeft = slot1([](GameCanvasState& c) {
    const auto& m = mScreen::st();
    return std::make_pair(m.cmdW / 2, c.h - m.cmdH / 2);
  });
  tap(softLeft);
  ASSERT_TRUE(lineShown());
  type("Ừ, hẹn gặp");
  EXPECT_EQ(lineText("Ừ, hẹn gặp"), "Ừ, hẹn gặp");
  shot("chat_reply_typed");
  // A second send within a second of the first is not made.
  ASSERT_TRUE(frameUntil([](GameCanvasState&) {
    return Clock::now() - ChatTextField::gI().lastChatTime >= 1000;
  }));
  xdo("key --window " + id + " F1");
  ASSERT_TRUE(gotLines(2)) << peer->dump();
  EXPECT_EQ(chat.lines()[1], (ChatLine{-22, "An", "Ừ, hẹn gặp"}));
  shot("chat_replied");
}

}  // namespace
}  // namespace qel
