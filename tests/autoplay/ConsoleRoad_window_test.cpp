// The console through the real client in a real window (run under xvfb-run) against the
// scripted server, typed with xdotool into the public chat line: lines that are not commands
// (and "tnx" outside a school) go out as -23; commands do not, their requests do, and their
// feedback shows as a bubble over the own character.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/Code.h"
#include "handlers/WorldWindowTest.h"
#include "peer/ChatRoad.h"
#include "peer/QuestRoad.h"
#include "ui/ChatPopup.h"
#include "ui/ChatTextField.h"
#include "ui/TField.h"
#include "world/TileMap.h"
#include "world/Char.h"
#include "world/Npc.h"
#include "world/NpcTemplate.h"

namespace qel {
namespace {

class ConsoleRoadWindowTest : public test::KeyboardWindowTest {
 protected:
  peer::ChatRoad chat{road};
  peer::QuestRoad quests{road, 2};  // NPC 25 gives two daily quests

  void SetUp() override {
    peer::kit::PeerMapEntry e = entryAt("Làng Kojin", 120);
    e.mapId = 10;  // a village: the revival point can be saved there
    oneCharacterRoad(e, 20, 6);
    oneFightSkill();
    KeyboardWindowTest::SetUp();
    storeWorldRecords();
  }
  // The requests of one command the server got so far.
  int requestsOf(int8_t command) {
    const auto all = road.requests();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const peer::RoadRequest& r) {
      return r.command == command;
    }));
  }
  // Opens the public line, types the text and sends it with the "Chat" key.
  void say(const std::string& text) {
    const auto button = slot1([](GameCanvasState&) {
      const auto& s = GameScr::st();
      return std::make_pair(s.xC + 17, s.yC + 17);
    });
    tap(button);
    ASSERT_TRUE(lineShown());
    type(text);
    ASSERT_EQ(lineText(text), text);
    xdo("key --window " + id + " F1");
    ASSERT_TRUE(frameUntil([](GameCanvasState&) { return !ChatTextField::gI().isShow; }, 500));
    // A second send within a second of the first is not made.
    ASSERT_TRUE(frameUntil([](GameCanvasState&) {
      return Clock::now() - ChatTextField::gI().lastChatTime >= 1000;
    }));
  }
  std::string ownBubble() {
    return slot1([](GameCanvasState&) {
      const auto& p = Char::gI().chatPopup;
      std::string text;
      if (p)
        for (const std::string& s : p->says) text += (text.empty() ? "" : " ") + s;
      return text;
    });
  }
};

TEST_F(ConsoleRoadWindowTest, CommandsStayAndOtherLinesGoOut) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  for (int i = 0; i < 30; ++i) app->frame();  // the character lands
  ASSERT_TRUE(focusWindow());
  // The revival keeper and the zone keeper stand on the map.
  slot1([](GameCanvasState&) {
    auto& table = Npc::st().arrNpcTemplate;
    if (table.size() < 14) table.resize(14);
    for (int t : {5, 13}) {
      table[t] = std::make_shared<NpcTemplate>();
      table[t]->npcTemplateId = t;
      table[t]->name = t == 5 ? "Thủ kho" : "Giữ khu";
    }
    const Char& me = Char::gI();
    GameScr::st().vNpc.addElement(std::make_shared<Npc>(0, 1, me.cx + 40, me.cy, 5));
    GameScr::st().vNpc.addElement(std::make_shared<Npc>(1, 1, me.cx + 10, me.cy, 13));
    return 0;
  });

  for (const char* line : {"hello", "hd9x ", "tnx 3"}) say(line);
  ASSERT_TRUE(chat.waitLines(3)) << peer->dump();
  EXPECT_EQ(chat.lines()[0].text, "hello");
  EXPECT_EQ(chat.lines()[1].text, "hd9x ");
  EXPECT_EQ(chat.lines()[2].text, "tnx 3");
  EXPECT_EQ(ownBubble(), "Hãy đứng Trường để auto làm tiên nữ");

  say("k3");
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return requestsOf(28) >= 1; })) << peer->dump();
  EXPECT_EQ(ownBubble(), "Chuyển Khu: 3");
  shot("console_zone_bubble");
  say("ltd");
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return requestsOf(29) >= 1; })) << peer->dump();
  EXPECT_EQ(requestsOf(40), 1);
  for (const char* line : {"s50", "e"}) say(line);
  EXPECT_EQ(ownBubble(), "End Auto");
  shot("console_end_bubble");
  // None of the commands went out as chat.
  for (int i = 0; i < 30; ++i) app->frame();
  EXPECT_EQ(chat.lines().size(), 3u);
}

TEST_F(ConsoleRoadWindowTest, TheDailyQuestTakesAndHandsInUntilTheQuotaText) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  for (int i = 0; i < 30; ++i) app->frame();  // the character lands
  ASSERT_TRUE(focusWindow());
  // A school, with NPC 25 beside the own character.
  slot1([](GameCanvasState&) {
    TileMap::st().mapID = 1;
    auto& table = Npc::st().arrNpcTemplate;
    if (table.size() < 26) table.resize(26);
    table[25] = std::make_shared<NpcTemplate>();
    table[25]->npcTemplateId = 25;
    table[25]->name = "Thầy";
    Char& me = Char::gI();
    GameScr::st().vNpc.addElement(std::make_shared<Npc>(0, 1, me.cx + 20, me.cy, 25));
    me.arrItemBag.resize(me.arrItemBag.size() + 2);  // room for the rewards
    return 0;
  });
  say("anv");
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) {
    return quests.handedIn() >= 2 && !Code::st().auto_;
  })) << ownBubble() << "\n" << peer->dump();
  EXPECT_EQ(ownBubble(), "Hoàn thành!");
  shot("daily_quest_done");
  // Take, hand in, twice, then the take the quota text answers; the menu index is the one
  // remembered for NPC 25 (1 before its menu was opened).
  const std::vector<peer::Buf> want = {
      {0, 25, 1, 0}, {0, 25, 1, 2}, {0, 25, 1, 0}, {0, 25, 1, 2}, {0, 25, 1, 0}};
  EXPECT_EQ(quests.menus(), want);
  EXPECT_EQ(chat.lines().size(), 0u);  // "anv" stays in the client
}

}  // namespace
}  // namespace qel
