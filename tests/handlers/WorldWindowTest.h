#pragma once
// A client in a real window on its way into the world against the scripted server: the road of
// one character into a map, the records a slot needs before it starts (the client variant, an
// empty body-part table, a stored map blob with one monster template) and the quick play with
// the choice of the first character.
#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "autoplay/Code.h"
#include "autoplay/tasks/Auto_TuDanh.h"
#include "peer/Blobs.h"
#include "peer/DataRoad.h"
#include "peer/LoginRoad.h"
#include "peer/RoomRoad.h"
#include "peer/WorldKit.h"
#include "platform/Clock.h"
#include "platform/RMS.h"
#include "platform/Text.h"
#include "screen/GameScr.h"
#include "ui/ChatPopup.h"
#include "ui/ChatTextField.h"
#include "ui/ClientWindowTest.h"
#include "ui/Menu.h"
#include "ui/SelectCharScr.h"
#include "ui/TField.h"
#include "world/Char.h"
#include "world/EffectCharPaint.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/Skill.h"
#include "world/SkillInfoPaint.h"
#include "world/SkillPaint.h"

namespace qel::test {

class WorldWindowTest : public ClientWindowTest {
 protected:
  static constexpr int kMap = 21;

  // The entry of map kMap (tile set 1) with the own character at (x, 72).
  static peer::kit::PeerMapEntry entryAt(const std::string& name, int x) {
    peer::kit::PeerMapEntry e;
    e.mapId = kMap;
    e.tileSet = 1;
    e.name = name;
    e.x = x;
    e.y = 72;
    return e;
  }
  // The server's road for one character: the list of the Ninja "Kiếm", the version check, a bare
  // own character, the entry e and a flat map file of w x h tiles for e's map.
  void oneCharacterRoad(const peer::kit::PeerMapEntry& e, int w = 8, int h = 6) {
    road.characters = {peer::PeerChar{0, "Kiếm", "Ninja", 12, 27, 15, 10, 9}};
    road.versionCheck = peer::kit::versionCheck(1, 1, 1, 1);
    road.ownChar = peer::kit::ownChar({});
    road.mapEntry = peer::kit::mapEntry(e);
    road.mapFiles[e.mapId] = peer::kit::mapFile(w, h, std::vector<int>(w * h, 1));
  }
  // A world of the room's characters on map kMap (a ground row, each at x 120): the room
  // answers the own character and the entry in place of the road.
  void roomRoad(peer::RoomRoad& room, std::vector<peer::RoomChar> characters) {
    oneCharacterRoad(entryAt("Đồng", 120));
    road.ownChar.reset();
    road.mapEntry.reset();
    road.mapFiles[kMap] = groundRowMap();
    room.characters = std::move(characters);
    room.mapEntry = peer::kit::mapEntry(entryAt("Đồng", 120));
  }
  // The entry of map `mapId` with the own character at (120, 96) and two monsters standing still
  // side by side within reach, at x 150 and 160.
  static peer::kit::PeerMapEntry twoMonstersEntry(const std::string& name, int mapId) {
    peer::kit::PeerMapEntry e = entryAt(name, 120);
    e.mapId = mapId;
    e.y = 96;
    for (int x : {150, 160}) {
      peer::kit::PeerMob m;
      m.isDontMove = true;
      m.x = x;
      m.y = 96;
      e.mobs.push_back(m);
    }
    return e;
  }
  // A group record: the leader, the members, no second names.
  static Bytes groupRecord(const std::string& leader, const std::vector<std::string>& members) {
    peer::PeerWriter w;
    w.utf(leader).u8(static_cast<int>(members.size()));
    for (const auto& m : members) w.utf(m);
    w.i32(0);
    const peer::Buf b = w.take();
    return Bytes(b.begin(), b.end());
  }
  // A boss monster standing still at (x, y) with hp hit points.
  static peer::kit::PeerMob standingBoss(int x, int y, int hp) {
    peer::kit::PeerMob boss;
    boss.isBoss = true;
    boss.isDontMove = true;
    boss.x = x;
    boss.y = y;
    boss.hp = boss.maxHp = hp;
    return boss;
  }
  // The file of map kMap, 20 x 6 tiles with ground on row 4 only.
  static peer::Buf groundRowMap() {
    std::vector<int> tiles(120, 0);
    for (int c = 0; c < 20; ++c) tiles[static_cast<size_t>(4 * 20 + c)] = 1;
    return peer::kit::mapFile(20, 6, tiles);
  }
  // The records of slot k, written before it starts; the stored map blob holds the non-player
  // character templates given.
  void storeWorldRecords(int k = 1, std::vector<peer::PeerNpcTemplate> npcs = {}) {
    beforeStart(
        [npcs] {
          RMS::saveRMS("typeClient", Bytes{0});
          RMS::saveRMS("xq_part", Bytes{0, 0});
          // A stored map blob of the announced version, with the entry's monster template.
          peer::MapBlob map;
          map.npcs = npcs;
          map.mobs = {{0, "Quái", 100, 30, 0}};
          const peer::Buf blob = map.build();
          RMS::saveRMS("map", Bytes(blob.begin(), blob.end()));
          RMS::saveRMS("mapVersion", Bytes{static_cast<int8_t>(map.version)});
        },
        k);
  }
  // Stored item templates of the announced version, written before slot k starts: template n
  // (0 to 19) is of kind n.
  void storeItemTemplates(int k = 1) {
    beforeStart(
        [] {
          peer::ItemBlob items;
          for (int i = 0; i < 20; ++i)
            items.items.push_back({i, 0, "Vật " + std::to_string(i), "", 1});
          const peer::Buf blob = items.build();
          RMS::saveRMS("item", Bytes(blob.begin(), blob.end()));
          RMS::saveRMS("itemVersion", Bytes{static_cast<int8_t>(items.version)});
        },
        k);
  }
  // The skill data the server sends: one class with fight skill 5, which the own character (own,
  // given the skill) has.
  void oneFightSkill(peer::kit::PeerOwnChar own = {}) {
    peer::SkillBlob skills;
    peer::PeerSkillLevel level;
    level.skillId = 5;
    level.point = 1;
    skills.classes = {{"Ninja", {{0, "Chém", 0, 1, 0, "", {level}, {}}}, {}}};
    road.blobReplies[-120] = peer::blobPayload(-120, skills.build());
    own.skills = {5};
    road.ownChar = peer::kit::ownChar(own);
  }
  // What the own character of the current slot needs to strike and the road's data does not
  // carry: a worn weapon, the skill's reach, its drawing entry and hit effect.
  static void fightGear() {
    Char& me = Char::gI();
    auto weapon = std::make_shared<Item>();
    weapon->template_ = std::make_shared<ItemTemplate>(901, 1, 0, "Kiếm", "", 0, 0, 0, false);
    if (me.arrItemBody.size() < 2) me.arrItemBody.assign(16, nullptr);
    me.arrItemBody[1] = weapon;
    auto paint = std::make_shared<SkillPaint>();
    paint->id = 1;  // its hit effect: entry 0 of the effect table
    if (GameScr::st().efs.empty()) GameScr::st().efs.push_back(std::make_shared<EffectCharPaint>());
    for (int i = 0; i < 6; ++i) {
      paint->skillStand.push_back(std::make_shared<SkillInfoPaint>());
      paint->skillfly.push_back(std::make_shared<SkillInfoPaint>());
    }
    GameScr::st().sks.assign(60, paint);
    me.myskill->dx = 60;  // the road's skill has no reach
    me.myskill->dy = 40;
  }
  // Logs the shown slot in by quick play and chooses its character (the nth login and choice).
  void playAndChoose(size_t nth = 1) {
    ASSERT_TRUE(frameUntilScreen<SelectServerScr>(120));
    auto [qx, qy] = row(0);
    click(qx, qy);
    ASSERT_TRUE(serverGot("login", nth)) << peer->dump();
    ASSERT_TRUE(frameUntilScreen<SelectCharScr>());
    for (int i = 0; i < 10; ++i) app->frame();  // past the selection delay
    auto [cx, cy] = slot1([](GameCanvasState&) {
      SelectCharScr& s = SelectCharScr::gI();
      return std::make_pair(s.x + s.w1char / 2, s.y + s.h1char / 2);
    });
    click(cx, cy);
    ASSERT_TRUE(serverGot("select", nth)) << peer->dump();
  }
  // One press and release of a key of the window, a frame each.
  void key(int glfwKey) {
    app->input().keyDown(glfwKey, false);
    app->frame();
    app->input().keyUp(glfwKey);
    app->frame();
  }
  // Digits as the window gives them: the key, then the character it types.
  void typeDigits(const std::string& digits) {
    app->frame();  // the field takes characters once its dialog has been updated
    for (char ch : digits) {
      app->input().keyDown(GLFW_KEY_0 + (ch - '0'), false);
      app->input().charTyped(static_cast<unsigned>(ch));
      app->input().keyUp(GLFW_KEY_0 + (ch - '0'));
      app->frame();
    }
  }
  // The shown popup menu's captions (empty: none shown).
  std::vector<std::string> menu() {
    return slot1([](GameCanvasState& c) {
      std::vector<std::string> out;
      if (c.menu->showMenu && c.menu->menuItems)
        for (const auto& cmd : c.menu->menuItems->snapshot()) out.push_back(cmd->caption);
      return out;
    });
  }
  bool menuShown(const std::string& caption) {
    return frameUntil(
        [&](GameCanvasState&) {
          const std::vector<std::string> items = menu();
          return std::find(items.begin(), items.end(), caption) != items.end();
        },
        300);
  }
  // Chooses the item of the shown menu with that caption: from the first item the shorter way
  // round (Right forward, Left from the end), then Return.
  void choose(const std::string& caption) {
    const std::vector<std::string> items = menu();
    const auto at = std::find(items.begin(), items.end(), caption);
    ASSERT_NE(at, items.end()) << caption;
    const int i = static_cast<int>(at - items.begin());
    const int n = static_cast<int>(items.size());
    const bool forward = i <= n - i;
    for (int step = 0; step < (forward ? i : n - i); ++step)
      key(forward ? GLFW_KEY_RIGHT : GLFW_KEY_LEFT);
    ASSERT_EQ(slot1([](GameCanvasState& c) { return c.menu->menuSelectedItem; }), i);
    key(GLFW_KEY_ENTER);
  }
  // The payload of the first request of that command (and sub-command, when given) after
  // `from` requests, waited for over frames; none when it does not come.
  std::optional<peer::Buf> sentAfter(size_t from, int command, std::optional<int> sub = {}) {
    std::optional<peer::Buf> out;
    frameUntil([&](GameCanvasState&) {
      const auto all = road.requests();
      for (size_t i = from; i < all.size(); ++i)
        if (all[i].command == command && (!sub || all[i].sub == *sub)) {
          out = all[i].payload;
          return true;
        }
      return false;
    });
    return out;
  }
  // The left soft key ("Menu"): the main menu.
  void openMainMenu() {
    key(GLFW_KEY_F1);
    ASSERT_TRUE(menuShown("Thoát"));
  }
  // Frames until the watched slot is in the game, its map loaded.
  bool inGame() {
    return frameUntil([](GameCanvasState& c) { return GameScr::isCurrent() && !c.isLoading; });
  }
  // The connection each slot chose its character on, by slot (in the order of the choices).
  std::map<int, int> connections() {
    std::map<int, int> out;
    int k = 0;
    for (const peer::RoadRequest& r : road.requests())
      if (r.kind == "select") out[++k] = r.conn;
    return out;
  }
  // Starts the client and takes slot 1 into the game by quick play and its first character;
  // false when it does not get there.
  bool enterGame() {
    app->create();
    playAndChoose(1);
    return !HasFatalFailure() && inGame();
  }
  // Runs f on the auto-play hub of slot k (watched from then on).
  template <class F>
  auto inHub(int k, F&& f) {
    watched = k;
    return slot1([&](GameCanvasState&) { return f(Code::st()); });
  }
  // The same, then slot 2 shown and taken into the game too (left watched); false when either
  // does not get there.
  bool enterTwoSlots() {
    if (!enterGame()) return false;
    QEL::doitab(2);
    watched = 2;
    for (int i = 0; i < 3; ++i) app->frame();
    playAndChoose(2);
    return !HasFatalFailure() && inGame();
  }
  // Both slots in the game with the fight-in-place task current on each, so that the group
  // leader's upkeep makes the party, until both see a party of two; false when they do not.
  bool enterPartyOfTwo() {
    if (!enterTwoSlots()) return false;
    for (int k : {1, 2})
      inHub(k, [](CodeState& c) {
        c.auto_ = c.tuDanh;
        return 0;
      });
    for (int k : {1, 2}) {
      watched = k;
      if (!frameUntil([](GameCanvasState&) { return GameScr::st().vParty.size() == 2; }, 1500))
        return false;
    }
    return true;
  }
  // The party lines a connection sent.
  std::vector<std::string> partyLines(int conn) {
    std::vector<std::string> out;
    for (const peer::ClientFrame& f : peer->frames(conn)) {
      if (f.command != -20) continue;
      peer::PeerReader r(f.payload);
      out.push_back(r.utf());
    }
    return out;
  }
};

// The same, driven by xdotool through the display: keys, typed text and the pointer.
class KeyboardWindowTest : public WorldWindowTest {
 protected:
  // Finds the client's window and gives it the keyboard; false when there is none.
  bool focusWindow() {
    id = windowId();
    if (id.empty()) return false;
    xdo("windowfocus " + id + " 2>/dev/null");
    return true;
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
    std::string quoted;  // in single quotes for the shell, a quote as '\''
    for (char ch : text) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    xdo("type --delay 30 '" + quoted + "'");
  }
  bool lineShown() {
    return frameUntil([](GameCanvasState&) { return ChatTextField::gI().isShow; }, 500);
  }
  // The chat line's text once it reads `expected` (or after a bounded wait for it).
  std::string lineText(const std::string& expected) {
    frameUntil([&](GameCanvasState&) { return ChatTextField::gI().tfChat->text == expected; }, 500);
    return slot1([](GameCanvasState&) { return ChatTextField::gI().tfChat->text; });
  }

  // Opens the public line, types the text and sends it with the "Chat" key; returns once a
  // second line could be sent (a second send within a second of the first is not made).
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
    ASSERT_TRUE(frameUntil(
        [](GameCanvasState&) { return Clock::now() - ChatTextField::gI().lastChatTime >= 1000; }));
  }
  // The lines of the bubble over the own character, joined by blanks (empty: none).
  std::string ownBubble() {
    return slot1([](GameCanvasState&) {
      const auto& p = Char::gI().chatPopup;
      std::string text;
      if (p)
        for (const std::string& s : p->says) text += (text.empty() ? "" : " ") + s;
      return text;
    });
  }

  std::string id;  // the window, once focusWindow() found it

 private:
  std::set<char32_t> letters_;
  std::vector<int> bound_;
};

}  // namespace qel::test
