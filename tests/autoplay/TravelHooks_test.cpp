// The in-game screen's hooks of the auto-play layer: the nearest non-player character, going to
// it and its menu, the zone-change runner, the feedback bubbles and the map entry's monsters.
#include <string>
#include <vector>

#include "autoplay/AutoRunner.h"
#include "autoplay/EngineTestSupport.h"
#include "host/GameCanvas.h"
#include "net/SendQueue.h"
#include "screen/GameScr.h"
#include "support/TestSupport.h"
#include "ui/ChatPopup.h"
#include "world/Effect2.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Npc.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

// Each test lays out NPCs, monsters or bag items around one own character at (500, 300), calls a
// static hook of GameScr, and reads the outcome from the send queue, the character's fields or the
// screen's lists. Most hooks finish within the call, but the zone change starts a runner that
// lives on until a map entry, so that test signals the entry and then winds the manual clock until
// no runner is left. The screen, map and queue are shared state, so tables of cases clear what the
// previous row left before building the next.
class TravelHooksTest : public EngineTest {
 protected:
  // The map is made large enough that the offsets used below stay inside it. The NPC list is
  // emptied because the lookups search by template through whatever is listed.
  void SetUp() override {
    EngineTest::SetUp();
    scr().vNpc.removeAllElements();
    TileMap::st().pxw = 2000;
    TileMap::st().pxh = 1000;
    me().cx = 500;
    me().cy = 300;
  }
  // An NPC of template t at (dx, dy) from the own character, listed last.
  std::shared_ptr<Npc> npcAt(int t, int dx, int dy, int status = 1) {
    auto n = std::make_shared<Npc>();
    n->template_ = std::make_shared<NpcTemplate>();
    n->template_->npcTemplateId = t;
    n->cx = me().cx + dx;
    n->cy = me().cy + dy;
    n->statusMe = status;
    scr().vNpc.addElement(n);
    return n;
  }
  // Moves go through the same queue, so a test compares one command's messages rather than the
  // whole queue.
  static std::vector<Sent> sentOf(int command) {
    std::vector<Sent> out;
    for (const Sent& s : sent()) {
      if (s.command == command) out.push_back(s);
    }
    return out;
  }
  // Ends the runners of the slot: map changes are waited for on the slot clock.
  bool runnersEnd() {
    // The slot is given up only for the length of the poll. Each poll moves the clock 50 ms, which
    // lets a runner's timed waits run out without real time passing.
    SlotUnlock unlock;
    return eventually(
        [&] {
          clock->advanceWaiting(50);
          return liveAutoRunners() == 0;
        },
        20'000);
  }
};

TEST_F(TravelHooksTest, TheNearestNpcByRoundedDistanceKeepsTheEarlierOnTies) {
  struct Place {
    int t, dx, dy;
  };
  // The row (6, 3) against (6, 0) fixes how distances are rounded: 6.7 and 6 must both count as 6
  // for the earlier entry to win. Rounding to the nearest would give 7 and 6 and pick the second.
  struct Row {
    const char* what;
    std::vector<Place> npcs;
    int want;  // index in the list, -1 none
  } rows[] = {
      {"none of the template", {{5, 0, 0}}, -1},
      {"the nearer one", {{13, 100, 0}, {13, 0, 40}}, 1},
      {"equal distances: the earlier", {{13, 3, 4}, {13, 4, 3}}, 0},
      {"equal once rounded: the earlier", {{13, 6, 3}, {13, 6, 0}}, 0},
      {"equal once rounded, other order", {{13, 6, 0}, {13, 6, 3}}, 0},
      {"another template nearer is skipped", {{12, 0, 0}, {13, 50, 50}}, 1},
      {"standing on it", {{13, 30, 0}, {13, 0, 0}}, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    scr().vNpc.removeAllElements();
    std::vector<std::shared_ptr<Npc>> made;
    for (const Place& p : r.npcs) made.push_back(npcAt(p.t, p.dx, p.dy));
    std::shared_ptr<Npc> want = r.want < 0 ? nullptr : made[static_cast<size_t>(r.want)];
    // The pointers are compared, so among several NPCs of template 13 the exact one is required.
    EXPECT_EQ(GameScr::npcNear(13), want);
  }
}

TEST_F(TravelHooksTest, AnNpcIsNearWithinTwentyPixelsOnBothAxes) {
  // The limit is a box and not a radius: (20, 20) is about 28 px away in a straight line and still
  // near, while (21, 0) is not.
  struct Row {
    int t, dx, dy;
    bool near;
  } rows[] = {
      {13, 20, 20, true},  {13, -20, -20, true}, {13, 21, 0, false},
      {13, 0, -21, false}, {12, 0, 0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.t) + " at " + std::to_string(r.dx) + "," + std::to_string(r.dy));
    scr().vNpc.removeAllElements();
    npcAt(r.t, r.dx, r.dy);
    EXPECT_EQ(GameScr::isNearNpc(13), r.near);
  }
  // Any listed one counts, not only the nearest.
  scr().vNpc.removeAllElements();
  // The far one is listed first, so a search that stopped at the first NPC of the template would
  // answer false.
  npcAt(13, 300, 0);
  npcAt(13, 5, 5);
  EXPECT_TRUE(GameScr::isNearNpc(13));
}

TEST_F(TravelHooksTest, GoingToAnNpcAndItsMenuMoveAndSendOnlyWhenItIsThere) {
  // None on the map: nothing moves, nothing is sent.
  npcAt(12, 40, 0);
  GameScr::doMenuNpc(33, 1, 2);
  GameScr::moveToNPC(33);
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(me().cx, 500);
  EXPECT_EQ(me().npcFocus, nullptr);

  // 500 + 48 puts the character exactly on the NPC. Moving there sets the focus but sends no menu
  // choice.
  auto npc = npcAt(33, 48, 0);
  GameScr::moveToNPC(33);
  EXPECT_EQ(me().cx, 548);
  EXPECT_EQ(me().npcFocus, npc);
  EXPECT_TRUE(sentOf(29).empty());
  // The menu choice teleports even when standing there already.
  SendQueue::gI().clear();
  GameScr::doMenuNpc(33, 1, 2);
  // The payload is a 0, the NPC's template, then the two menu arguments in the order given.
  EXPECT_EQ(sentOf(29), (std::vector<Sent>{{29, {0, 33, 1, 2}}}));
  EXPECT_EQ(me().npcFocus, npc);
}

TEST_F(TravelHooksTest, TheZoneChangeRunnerAsksTheNpcOrAZoneItemAndWaitsForTheMap) {
  auto item = [](int templateId) {
    auto it = std::make_shared<Item>();
    it->template_ = std::make_shared<ItemTemplate>();
    it->template_->id = static_cast<int16_t>(templateId);
    return it;
  };
  // A request carries the zone and then one byte for its means: 0xFF when the NPC is asked,
  // otherwise the bag index of the item. With items 35 and 37 at indexes 0 and 1 on map 99, the
  // expected byte is 1, so item 37 wins although it comes later in the bag.
  struct Row {
    const char* what;
    int zone, map;
    bool npc;
    int npcStatus;
    std::vector<int> bag;  // item templates from bag index 0
    std::vector<Sent> want;
    int x;  // the own character's x afterwards
  } rows[] = {
      {"the NPC 300 px away", 3, 1, true, 1, {}, {{28, {3, 0xFF}}}, 800},
      {"the NPC 22 px away: no teleport", 4, 1, true, 1, {}, {{28, {4, 0xFF}}}, 500},
      {"zone -1 is never asked", -1, 1, true, 1, {}, {}, 500},
      {"the NPC away, no item", 3, 1, true, 15, {37}, {}, 500},
      {"map 99, item 35 then 37: 37 first", 2, 99, false, 1, {35, 37}, {{28, {2, 1}}}, 500},
      {"map 136, item 35", 2, 136, false, 1, {0, 35}, {{28, {2, 1}}}, 500},
      {"map 100: items do not count", 2, 100, false, 1, {37}, {}, 500},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    scr().vNpc.removeAllElements();
    SendQueue::gI().clear();
    TileMap::st().mapID = static_cast<int16_t>(r.map);
    me().cx = 500;
    me().arrItemBag.assign(10, nullptr);
    for (size_t i = 0; i < r.bag.size(); ++i) {
      // A 0 in the row leaves the slot empty, which moves item 35 of the map 136 row to index 1.
      if (r.bag[i]) me().arrItemBag[i] = item(r.bag[i]);
    }
    // The expected x also picks the distance: a row that ends at 800 gets its NPC 300 px to the
    // right, the others get it 22 px off on both axes.
    if (r.npc) npcAt(13, r.x == 800 ? 300 : 22, r.x == 800 ? 0 : 22, r.npcStatus);
    GameScr::changeZone(r.zone);
    if (!r.want.empty()) {
      SlotUnlock unlock;
      ASSERT_TRUE(eventually([] { return !sentOf(28).empty(); }, 20'000));
      // It waits for the map: the entry ends the wait, then 100 ms.
      EXPECT_EQ(liveAutoRunners(), 1);
      // Without this signal the runner would go on waiting for the new map.
      TileMap::signalMapChange();
    }
    // Rows that want no request are checked only after the runner has ended, so a late request
    // would be caught too.
    ASSERT_TRUE(runnersEnd());
    EXPECT_EQ(sentOf(28), r.want);
    EXPECT_EQ(me().cx, r.x);
  }
}

TEST_F(TravelHooksTest, TheOwnBubbleIsSizedByItsTextAndTheCanvas) {
  struct Row {
    const char* text;
    int canvasW, width;
  } rows[] = {
      {"123456789", 640, 64},
      {"1234567890", 640, 100},
      {"Chuyển Khu", 640, 100},  // ten characters, more bytes
      {"ngắn", 128, 128},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    setCanvasSize(r.canvasW, 480);
    // Counted after the canvas is resized, so the difference below comes from the bubble call
    // alone.
    const int before = Effect2::st().vEffect2.size();
    GameScr::showOwnBubble(r.text);
    ASSERT_TRUE(me().chatPopup);
    EXPECT_EQ(me().chatPopup->sayWidth, r.width);
    EXPECT_EQ(me().chatPopup->delay, 1000);
    EXPECT_EQ(me().chatPopup->cx, me().cx);
    EXPECT_EQ(ownBubble(), r.text);
    EXPECT_EQ(Effect2::st().vEffect2.size(), before + 1);
    // The effect list and the character must share one popup object, since the list draws it and
    // the character refers to it.
    EXPECT_EQ(Effect2::st().vEffect2.lastElement(), me().chatPopup);
  }
  // The screen's notice: ten blanks before the text.
  setCanvasSize(640, 480);
  GameScr::chatMod("Xong");
  ASSERT_TRUE(me().chatPopup);
  EXPECT_EQ(me().chatPopup->delay, 1000);
  EXPECT_EQ(ownBubble(), "          Xong");
}

TEST_F(TravelHooksTest, MapEntryMonstersTurnByIndexAndListTheirTemplatesOnce) {
  mobTemplatesUpTo(210);
  auto& table = Mob::st().arrMobTemplate;
  table[5]->type = 1;  // a walker
  table[6]->type = 0;  // standing still
  auto& list = scr().mobTemplateList;
  list.removeAllElements();
  scr().vMob.removeAllElements();

  // All start at x 100 facing 1. Indexes 0 and 3 turn to -1, while 1, 2 and 23 keep their
  // direction. The shift falls from 10 to 7 over indexes 0 to 3, and 23 gets 7 again, so it wraps
  // instead of growing negative.
  struct Row {
    int index, dir, x;
  } walkers[] = {{0, -1, 110}, {1, 1, 109}, {2, 1, 108}, {3, -1, 107}, {23, 1, 107}};
  for (const Row& r : walkers) {
    auto m = mobAt(100, 96, 5);
    m->dir = 1;
    GameScr::addMapMob(m, r.index);
    EXPECT_EQ(m->dir, r.dir) << r.index;
    EXPECT_EQ(m->x, r.x) << r.index;
    EXPECT_EQ(scr().vMob.lastElement(), m);
  }
  for (int i = 0; i < 4; ++i) {
    auto m = mobAt(100, 96, 6);
    m->dir = 1;
    GameScr::addMapMob(m, i);
    EXPECT_EQ(m->dir, 1);
    EXPECT_EQ(m->x, 100);
  }
  // Nine monsters were added but only two templates, 5 and 6.
  EXPECT_EQ(list.size(), 2);

  // The order of the rows matters: a template is listed once, so the cases that must not list it
  // come before the one that does, as with 7 and 179. State 8 keeps 175, 179 and 202 off the list,
  // but not template 8.
  struct Kept {
    const char* what;
    int templateId, status;
    bool isBoss, listed;
  } kept[] = {
      {"a boss does not list its template", 7, 5, true, false},
      {"an ordinary one of it does", 7, 5, false, true},
      {"202 in state 8", 202, 8, false, false},
      {"175 in state 8", 175, 8, false, false},
      {"179 in state 8", 179, 8, false, false},
      {"179 in another state", 179, 5, false, true},
      {"8 in state 8", 8, 8, false, true},
  };
  for (const Kept& k : kept) {
    SCOPED_TRACE(k.what);
    auto m = mobAt(100, 96, k.templateId, 0, k.isBoss);
    m->status = k.status;
    const int before = list.size();
    GameScr::addMapMob(m, 0);
    EXPECT_EQ(list.size(), before + (k.listed ? 1 : 0));
    // Being left off the template list does not keep a monster off the map.
    EXPECT_EQ(scr().vMob.lastElement(), m);
  }

  // The same map entered again, its table made anew: nothing listed twice.
  const int listed = list.size();
  // New objects with the same ids take the place of the listed ones, so duplicates have to be
  // recognised by id; comparing pointers would list all four again.
  for (int id : {5, 6, 7, 179})
    table[static_cast<size_t>(id)] = std::make_shared<MobTemplate>(*table[static_cast<size_t>(id)]);
  for (int id : {5, 6, 7, 179}) GameScr::addMapMob(mobAt(100, 96, id), 0);
  EXPECT_EQ(list.size(), listed);

  // A template not loaded yet: the monster is placed as it is.
  auto lost = mobAt(100, 96, 1);
  // The monster is made with a known template first and then given an id beyond the table, which
  // was filled only up to about 210.
  lost->templateId = 500;
  lost->dir = 1;
  GameScr::addMapMob(lost, 0);
  EXPECT_EQ(lost->x, 100);
  EXPECT_EQ(lost->dir, 1);
  EXPECT_EQ(scr().vMob.lastElement(), lost);
  EXPECT_EQ(list.size(), listed);
}

}  // namespace
}  // namespace qel::test
