// Chat against the scripted server over loopback: a line typed into the chat line from the
// window's keyboard (capitals and Vietnamese letters) reaches the server's transcript as -23
// with exactly that text; the server's answers show as a bubble over the speaker, a ticker line
// and an unread private partner, whose tab opened in the message window sends the reply as -22.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fixture/WorldFixture.h"
#include "handlers/RoadTestSupport.h"
#include "host/GameCanvas.h"
#include "host/HostTestSupport.h"
#include "host/MotherCanvas.h"
#include "net/Session_ME.h"
#include "peer/ChatRoad.h"
#include "peer/LoginRoad.h"
#include "peer/Peer.h"
#include "peer/WorldKit.h"
#include "screen/GameScr.h"
#include "ui/ChatManager.h"
#include "ui/ChatPopup.h"
#include "ui/ChatTextField.h"
#include "ui/Info.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/TileMap.h"
#include "world/WorldTestSupport.h"

namespace qel {
namespace {

namespace kit = peer::kit;
using peer::ChatLine;

constexpr int kMap = 2;

class ChatRoadTest : public test::RoadTest {
 protected:
  peer::ChatRoad chat{road};

  void SetUp() override {
    RoadTest::SetUp();
    test::locked(w.slot, [] { return GameCanvas::st().isTouch = true; });
    road.mapFiles[kMap] = kit::mapFile(50, 20, std::vector<int>(1000, 1));
  }
  // Connects and enters map 2 through the server.
  void start() {
    connect();
    kit::PeerMapEntry e;
    e.mapId = kMap;
    e.tileSet = 1;
    e.name = e.displayName = "Bản đồ 2";
    e.zone = 1;
    e.x = e.y = 100;
    road.push(-18, kit::mapEntry(e));
    ASSERT_TRUE(inGameOn(kMap)) << peer->dump();
  }
  // Types the text into the open chat line as the window's keyboard does, one keystroke a
  // frame: the key's game code, then the character it typed.
  static void type(const std::string& text) {
    size_t at = 0;
    while (at < text.size()) {
      const char32_t c = nextCodePoint(text, at);
      ChatTextField::gI().tfChat->update();
      MotherCanvas::gI().keyPressed(c < 128 ? static_cast<int>(toLower(fromCodePoint(c))[0]) : 97);
      MotherCanvas::gI().charTyped(c);
      ChatTextField::gI().keyPressed(GameCanvas::st().keyAsciiPress);
      MotherCanvas::gI().keyReleased(97);
    }
  }
};

TEST_F(ChatRoadTest, ALineTypedGoesOutAndTheAnswersShow) {
  start();
  // The first keystroke on the world opens the public line holding its character.
  test::locked(w.slot, [] {
    MotherCanvas::gI().keyPressed(120);
    MotherCanvas::gI().charTyped('X');
    ChatTextField::gI().startChat(GameCanvas::st().keyAsciiPress, GameScr::st().instance,
                                  textAt(mResources::t().publicChatTexts, 0));
    type("in chào Ệ Đà Nẵng");
    EXPECT_EQ(ChatTextField::gI().tfChat->text, "Xin chào Ệ Đà Nẵng");
    ChatTextField::gI().left->performAction();  // "Chat"
    return 0;
  });
  ASSERT_TRUE(chat.waitLines(1)) << peer->dump();
  EXPECT_EQ(chat.lines()[0], (ChatLine{-23, "", "Xin chào Ệ Đà Nẵng"}));

  // The server's answers: the own line over the own character, a world line, a private one.
  chat.say(test::world::kOwnId, "Xin chào Ệ Đà Nẵng");
  chat.world("Bình", "bán kiếm");
  chat.whisper("An", "chào bạn");
  ASSERT_TRUE(until([] { return ChatManager::gI().isOnWaitList("An"); })) << peer->dump();
  test::locked(w.slot, [] {
    std::shared_ptr<ChatPopup> bubble = Char::gI().chatPopup;
    EXPECT_TRUE(bubble && bubble->says == std::vector<std::string>{"Xin chào Ệ Đà Nẵng"});
    Info::tick();
    InfoState& ticker = Info::st();
    EXPECT_TRUE(ticker.info && ticker.info->s == "Bình: bán kiếm");
    EXPECT_EQ(ticker.hI, 20);
    // The private partner's tab opened in the message window; "Chat" starts the line there.
    ChatManager& tabs = ChatManager::gI();
    std::shared_ptr<ChatTab> an = tabs.findPrivate("An");
    EXPECT_TRUE(an);
    tabs.currentTabIndex = tabs.chatTabs.indexOf(an);
    GameScr& scr = GameScr::gI();
    scr.openMessage();
    EXPECT_FALSE(tabs.isOnWaitList("An"));
    EXPECT_EQ(scr.textsTitle, "An");
    scr.left->performAction();
    EXPECT_TRUE(ChatTextField::gI().isShow);
    type("Ừ, hẹn gặp");
    return 0;
  });
  clock->advance(1000);
  test::locked(w.slot, [] {
    ChatTextField::gI().left->performAction();
    return 0;
  });
  ASSERT_TRUE(chat.waitLines(2)) << peer->dump();
  EXPECT_EQ(chat.lines()[1], (ChatLine{-22, "An", "Ừ, hẹn gặp"}));
  test::locked(w.slot, [] {
    std::vector<std::string> an = ChatManager::gI().findPrivate("An")->contents.snapshot();
    EXPECT_EQ(an, (std::vector<std::string>{"c3@An", "c0chào bạn", "c3@Kiếm", "c0Ừ, hẹn gặp"}));
    return 0;
  });
}

}  // namespace
}  // namespace qel
