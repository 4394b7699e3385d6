// The console through the real client in a real window (run under xvfb-run) against the
// scripted server, typed with xdotool into the public chat line: lines that are not commands
// (and "tnx" outside a school) go out as -23; commands do not, their requests do, and their
// feedback shows as a bubble over the own character; the switches reach their records and come
// back in a second run, and a plain background colour paints the game area; on a school map
// "tnx" runs the NPC runner. Two slots in one party: the group leader's "tsan" and "e" reach the
// member by party chat.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "autoplay/Code.h"
#include "autoplay/CodePhu.h"
#include "autoplay/tasks/Auto_TanSat.h"
#include "autoplay/tasks/Auto_TuDanh.h"
#include "handlers/WorldWindowTest.h"
#include "host/QEL.h"
#include "peer/ChatRoad.h"
#include "peer/QuestRoad.h"
#include "peer/RoomRoad.h"
#include "platform/ByteStream.h"
#include "platform/RMS.h"
#include "ui/ChatPopup.h"
#include "ui/ChatTextField.h"
#include "ui/InputDlg.h"
#include "ui/TField.h"
#include "world/Char.h"
#include "world/Npc.h"
#include "world/NpcTemplate.h"
#include "world/TileMap.h"

namespace qel {
namespace {

// Typing into the shown slot's public chat line.
class ChatLineRoad : public test::KeyboardWindowTest {
 protected:
  // The requests of one command the server got so far.
  int requestsOf(int8_t command) {
    const auto all = road.requests();
    return static_cast<int>(std::count_if(
        all.begin(), all.end(), [&](const peer::RoadRequest& r) { return r.command == command; }));
  }
};

class ConsoleRoadWindowTest : public ChatLineRoad {
 protected:
  static constexpr int kSchool = 27;
  peer::ChatRoad chat{road};
  peer::QuestRoad quests{road, 2};  // NPC 25 gives two daily quests

  void SetUp() override {
    peer::kit::PeerMapEntry e = entryAt("Làng Kojin", 120);
    e.mapId = 10;  // a village: the revival point can be saved there
    oneCharacterRoad(e, 20, 6);
    road.mapFiles[kSchool] = peer::kit::mapFile(20, 6, std::vector<int>(120, 1));
    oneFightSkill();
    KeyboardWindowTest::SetUp();
    storeWorldRecords();
  }
  // The watched slot's character in a school, with the daily-quest giver (NPC 25) beside it and
  // room in the bag for the rewards.
  void inSchool() {
    slot1([](GameCanvasState&) {
      TileMap::st().mapID = 1;
      auto& table = Npc::st().arrNpcTemplate;
      if (table.size() < 26) table.resize(26);
      table[25] = std::make_shared<NpcTemplate>();
      table[25]->npcTemplateId = 25;
      table[25]->name = "Thầy";
      Char& me = Char::gI();
      GameScr::st().vNpc.addElement(std::make_shared<Npc>(0, 1, me.cx + 20, me.cy, 25));
      me.arrItemBag.resize(me.arrItemBag.size() + 2);
      return 0;
    });
  }
};

TEST_F(ConsoleRoadWindowTest, CommandsStayAndOtherLinesGoOut) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  for (int i = 0; i < 30; ++i) app->frame();  // the character lands
  ASSERT_TRUE(focusWindow());
  // The revival keeper and the zone keeper stand on the map; the fairy keeper is known.
  slot1([](GameCanvasState&) {
    auto& table = Npc::st().arrNpcTemplate;
    if (table.size() < 34) table.resize(34);
    for (int t : {5, 13, 33}) {
      table[t] = std::make_shared<NpcTemplate>();
      table[t]->npcTemplateId = t;
      table[t]->name = t == 5 ? "Thủ kho" : t == 13 ? "Giữ khu" : "Tiên nữ";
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

  // A school map with the fairy keeper: "tnx" opens its menu and repeats the choice.
  peer::kit::PeerMapEntry school = entryAt("Trường", 120);
  school.mapId = kSchool;
  school.npcs = {{2, 200, 72, 33}};
  road.push(-18, peer::kit::mapEntry(school));
  ASSERT_TRUE(frameUntil(
      [](GameCanvasState& c) {
        return TileMap::st().mapID == kSchool && !c.isLoading && GameScr::st().vNpc.size() == 1;
      },
      600))
      << peer->dump();
  const int choices = requestsOf(29);
  say("tnx 2 1 2");
  EXPECT_EQ(ownBubble(), "Auto làm 2 tiên nữ");
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return requestsOf(29) == choices + 2; }, 600))
      << peer->dump();
  EXPECT_EQ(requestsOf(40), 2);
  const auto all = road.requests();
  const auto last = std::find_if(all.rbegin(), all.rend(),
                                 [](const peer::RoadRequest& r) { return r.command == 29; });
  EXPECT_EQ(last->payload, (peer::Buf{0, 33, 1, 2}));

  // None of the commands went out as public chat ("e" is forwarded to the party).
  for (int i = 0; i < 30; ++i) app->frame();
  const auto lines = chat.lines();
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(), [](const auto& l) { return l.command == -23; }), 3);
}

// Two slots of one run in one scripted party led by "Kiem", each with the group record of
// leader "Kiem" and member "Em": the leader's group commands reach the member by party chat.
class GroupRoadWindowTest : public ChatLineRoad {
 protected:
  void SetUp() override {
    roomRoad(room, {{"Kiem", 1001}, {"Em", 1002}});
    oneFightSkill();
    road.ownChar.reset();
    room.own.skills = {5};
    KeyboardWindowTest::SetUp();
    for (int k : {1, 2}) {
      storeWorldRecords(k);
      beforeStart(
          [] {
            RMS::saveRMS("W3Group", Bytes{0, 4, 'K', 'i', 'e', 'm', 1, 0, 2, 'E', 'm', 0, 0, 0, 0});
          },
          k);
    }
  }
  peer::RoomRoad room{road};
};

TEST_F(GroupRoadWindowTest, TheLeadersMassacreAndStopReachTheMember) {
  ASSERT_TRUE(enterPartyOfTwo()) << peer->dump();
  const std::map<int, int> conn = connections();
  ASSERT_EQ(conn.size(), 2u);
  ASSERT_EQ(room.on(conn.at(1))->name, "Kiem");
  ASSERT_EQ(room.party("Kiem"), (std::vector<std::string>{"Kiem", "Em"}));

  QEL::doitab(1);
  watched = 1;
  for (int i = 0; i < 5; ++i) app->frame();
  ASSERT_TRUE(focusWindow());
  say("tsan");
  EXPECT_EQ(ownBubble(), "Tàn sát nhóm all");
  shot("group_massacre_bubble");
  // Started anywhere on the map (the empty-map switch is on by default), the line says zone -1;
  // each hunt may settle on a zone of its own later, so the zone is read from the line alone.
  const int map = inHub(1, [](CodeState& c) { return c.tanSat->mapID; });
  const int zone = -1;
  watched = 2;
  ASSERT_TRUE(frameUntil(
      [](GameCanvasState&) {
        const CodeState& c = Code::st();
        return c.auto_ && c.auto_ == c.tanSat;
      },
      600))
      << peer->dump();
  EXPECT_EQ(
      inHub(2, [](CodeState& c) { return std::make_pair(c.tanSat->mapID, c.tanSat->isLeader); }),
      std::make_pair(map, true));

  watched = 1;
  say("e");
  watched = 2;
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return Code::st().auto_ == nullptr; }, 600))
      << peer->dump();

  // A "pe" from a third name changes nothing.
  inHub(2, [](CodeState& c) {
    c.auto_ = c.tuDanh;
    c.hookLog.clear();
    return 0;
  });
  road.push(-20, peer::kit::namedLine("Lạ", "pe"), conn.at(2));
  ASSERT_TRUE(frameUntil(
      [](GameCanvasState&) {
        const auto& log = Code::st().hookLog;
        return std::find(log.begin(), log.end(), "handlePartyChat:Lạ:pe") != log.end();
      },
      600))
      << peer->dump();
  EXPECT_TRUE(inHub(2, [](CodeState& c) { return c.auto_ == c.tuDanh; }));

  EXPECT_EQ(
      partyLines(conn.at(1)),
      (std::vector<std::string>{"tsa " + std::to_string(map) + " " + std::to_string(zone), "pe"}));
  EXPECT_TRUE(partyLines(conn.at(2)).empty());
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
  ASSERT_EQ(before.size(), 83u);  // empty lists, the top-skill switch last
  for (const char* line : {"locdo", "z", "locdo", "hsl"}) say(line);
  EXPECT_EQ(ownBubble(), "Bật hồi sinh bằng lượng");
  Bytes want = before;
  want[51] = 0;  // change map when no target: off, stored by the second save
  EXPECT_EQ(slot1([](GameCanvasState&) { return RMS::loadRMS("W9MaxSetting", RMS::Kind::data); }),
            want);
  EXPECT_EQ(slot1([](GameCanvasState&) { return RMS::loadRMS("vemoHsl", RMS::Kind::data); }),
            Bytes{1});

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
    BackgroundColorDialog::gI()->perform(3, {});
    c.inputDlg->tfInput->setText("16711680");
    BackgroundColorDialog::gI()->perform(4, {});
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

TEST_F(ConsoleRoadWindowTest, TheDailyQuestTakesAndHandsInUntilTheQuotaText) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  for (int i = 0; i < 30; ++i) app->frame();  // the character lands
  ASSERT_TRUE(focusWindow());
  inSchool();
  say("anv");
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) {
    return quests.handedIn() >= 2 && !Code::st().auto_;
  })) << ownBubble()
      << "\n"
      << peer->dump();
  EXPECT_EQ(ownBubble(), "Hoàn thành!");
  shot("daily_quest_done");
  // Take, hand in, twice, then the take the quota text answers; the menu index is the one
  // remembered for NPC 25 (1 before its menu was opened).
  const std::vector<peer::Buf> want = {
      {0, 25, 1, 0}, {0, 25, 1, 2}, {0, 25, 1, 0}, {0, 25, 1, 2}, {0, 25, 1, 0}};
  EXPECT_EQ(quests.menus(), want);
  EXPECT_EQ(chat.lines().size(), 0u);  // "anv" stays in the client
}

// Two slots on one day's quests: slot 1 may take two, slot 2 only one; each stops at its own
// quota text, its count its own.
TEST_F(ConsoleRoadWindowTest, TwoSlotsKeepTheirOwnDailyCounts) {
  ASSERT_TRUE(enterTwoSlots()) << peer->dump();
  const std::map<int, int> conn = connections();
  ASSERT_EQ(conn.size(), 2u);
  quests.quota(conn.at(2), 1);
  for (int k : {1, 2}) {
    watched = k;
    for (int i = 0; i < 30; ++i) app->frame();  // the character lands
    inSchool();
    slot1([](GameCanvasState&) { return Code::handleChat("anv"); });
  }
  for (int k : {1, 2}) {
    watched = k;
    EXPECT_TRUE(frameUntil([](GameCanvasState&) { return !Code::st().auto_; })) << k;
    EXPECT_EQ(ownBubble(), "Hoàn thành!") << k;
  }
  EXPECT_EQ(quests.handedIn(conn.at(1)), 2);
  EXPECT_EQ(quests.handedIn(conn.at(2)), 1);
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
