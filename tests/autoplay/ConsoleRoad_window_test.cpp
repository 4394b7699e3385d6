// The console through the real client in a real window (run under xvfb-run) against the
// scripted server, typed with xdotool into the public chat line: lines that are not commands
// (and "tnx" outside a school) go out as -23; commands do not, their requests do, and their
// feedback shows as a bubble over the own character; the switches reach their records and come
// back in a second run, and a plain background colour paints the game area.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/CodePhu.h"
#include "handlers/WorldWindowTest.h"
#include "platform/ByteStream.h"
#include "platform/RMS.h"
#include "ui/InputDlg.h"
#include "peer/ChatRoad.h"
#include "ui/ChatPopup.h"
#include "ui/ChatTextField.h"
#include "ui/TField.h"
#include "world/Char.h"
#include "world/Npc.h"
#include "world/NpcTemplate.h"

namespace qel {
namespace {

class ConsoleRoadWindowTest : public test::KeyboardWindowTest {
 protected:
  peer::ChatRoad chat{road};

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

TEST_F(ConsoleRoadWindowTest, SwitchesAreStoredAndComeBackInTheNextRun) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  for (int i = 0; i < 30; ++i) app->frame();
  ASSERT_TRUE(focusWindow());
  const Bytes before = slot1([](GameCanvasState&) {
    ByteWriter w;
    Char::st().writeAutoSettings(w);
    return w.take();
  });
  ASSERT_EQ(before.size(), 82u);
  for (const char* line : {"locdo", "z", "locdo", "hsl"}) say(line);
  EXPECT_EQ(ownBubble(), "Bật hồi sinh bằng lượng");
  Bytes want = before;
  want[51] = 0;  // change map when no target: off, stored by the second save
  EXPECT_EQ(slot1([](GameCanvasState&) { return RMS::loadRMS("W9MaxSetting"); }), want);
  EXPECT_EQ(slot1([](GameCanvasState&) { return RMS::loadRMS("vemoHsl"); }), Bytes{1});

  // A plain background colour through its dialog: the game area takes it.
  auto redPixels = [&] {
    app->render();
    glFinish();
    GlWindow& w = app->window();
    const std::vector<uint8_t> px = w.readPixels(0, 0, w.framebufferWidth(), w.framebufferHeight());
    size_t red = 0;
    for (size_t i = 0; i + 3 < px.size(); i += 4)
      red += px[i] >= 250 && px[i + 1] <= 4 && px[i + 2] <= 4;  // the drawing rounds by one
    return std::make_pair(red, px.size() / 4);
  };
  EXPECT_LT(redPixels().first * 20, redPixels().second);
  slot1([](GameCanvasState& c) {
    nameDD::gI()->perform(3, {});
    c.inputDlg->tfInput->setText("16711680");
    nameDD::gI()->perform(4, {});
    return 0;
  });
  for (int i = 0; i < 10; ++i) app->frame();
  const auto [red, all] = redPixels();
  EXPECT_GT(red * 4, all) << red << " of " << all;
  shot("console_background_red");

  // The next run over the same home reads revive with gold back as on.
  restart();
  app->create();
  playAndChoose(2);
  ASSERT_TRUE(inGame()) << peer->dump();
  for (int i = 0; i < 30; ++i) app->frame();
  ASSERT_TRUE(focusWindow());
  EXPECT_TRUE(slot1([](GameCanvasState&) { return CodePhu::st().isAHSLuong; }));
  EXPECT_EQ(slot1([](GameCanvasState&) { return CodePhu::st().aBackgroundColor; }), 16711680);
  say("hsl");
  EXPECT_EQ(ownBubble(), "Tắt hồi sinh bằng lượng");
  for (int i = 0; i < 30; ++i) app->frame();
  EXPECT_TRUE(chat.lines().empty());  // no line went out as chat
}

}  // namespace
}  // namespace qel
