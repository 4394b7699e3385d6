// Leaving a map (-16), entering one (-18) and the map file asked of the server (-28 / -109).
#include "autoplay/Auto.h"
#include "handlers/HandlerTestSupport.h"
#include "net/Session_ME.h"
#include "ui/InfoDlg.h"
#include "world/BuNhin.h"
#include "world/ItemMap.h"
#include "world/ItemTemplate.h"
#include "world/Mob.h"
#include "world/Npc.h"
#include "world/Party.h"
#include "world/TileMap.h"

namespace qel::test {
namespace {

using kit::PeerMapEntry;

// Cases start from the seeded world and send raw commands through the dispatcher, then look at the
// lists, the screen, the locks and the requests queued for the server.
class MapTest : public HandlerTest {
 protected:
  // Returns the shared map state by reference, so cases can both set it up and check it.
  static TileMapState& map() { return TileMap::st(); }
  // A small entry of the held map 11.
  static PeerMapEntry entry(int mapId = world::kOtherMapId) {
    // The values differ from one another so that swapped fields show up. The header name and the
    // display name differ too, which tells whether the tail of the entry was read.
    PeerMapEntry e;
    e.mapId = mapId;
    e.tileSet = 2;
    e.background = 3;
    e.kind = 1;
    e.name = "Rừng";
    e.zone = 4;
    e.x = 72;
    e.y = 96;
    e.exits = {{0, 0, 24, 120}, {216, 0, 240, 120}};
    e.mobs = {{}, {}, {}};
    // The third monster alone is a boss, which lets a case check what is done for bosses and not
    // for the others.
    e.mobs[2].templateId = 9;
    e.mobs[2].isBoss = true;
    e.dummies = {{"Bù nhìn", 30, 40}};
    e.npcs = {{1, 50, 96, 3}, {1, 90, 96, 5}};
    // The id 7 comes twice with different templates, 16 and 17, to show which of the two is kept.
    e.items = {{7, 16, 10, 20}, {7, 17, 11, 21}, {8, 19, 12, 22}};
    e.displayName = "Rừng Già";
    // Standing cells are column and row; they become the index column + row * width.
    e.cells = {{1, 0}, {3, 2}};
    return e;
  }
  // The order is characters, monsters, NPCs, ground items, dummies, exits. The expected vectors in
  // the cases below rely on it.
  static std::vector<int> listSizes() {
    GameScrState& s = scr();
    return {s.vCharInMap.size(), s.vMob.size(),    s.vNpc.size(),
            s.vItemMap.size(),   s.vBuNhin.size(), map().vGo.size()};
  }
  // Joins title, subtitle and delay, so one comparison covers the whole banner; a hidden banner
  // gives an empty string.
  static std::string banner() {
    const InfoDlgState& b = InfoDlg::st();
    return b.isShow ? b.title + " / " + b.subtitle + " / " + std::to_string(b.delay) : "";
  }
};

TEST_F(MapTest, LeavingTheMapForgetsItAndLocksTheKeys) {
  // A party of one is forgotten with the map, while a party of two survives it.
  for (int partySize : {1, 2}) {
    SCOPED_TRACE(partySize);
    // Leaving empties the lists, so the second pass needs the world filled again.
    world::seed();
    if (partySize == 1) scr().vParty.removeElementAt(1);
    me().mobFocus = scr().vMob.elementAt(0);
    me().itemFocus = scr().vItemMap.elementAt(0);
    me().focus.addElement(scr().vMob.elementAt(0));
    me().testCharId = me().killCharId = 5;
    GameScr::gI().timeStartMap = GameScr::gI().timeLengthMap = 9;
    GameScr::gI().left = std::make_shared<Command>("Menu", 1);
    // A null entry is enough here, since the check looks at the size alone.
    Mob::st().vEggMonter.addElement(nullptr);
    canvas().imgBG = {nullptr, GameCanvas::loadImage("/hd/tf.png")};
    dispatch(-16);
    EXPECT_TRUE(Char::st().isLockKey);
    EXPECT_TRUE(Char::st().ischangingMap);
    EXPECT_EQ(scr().vParty.size(), partySize == 1 ? 0 : 2);
    EXPECT_FALSE(me().mobFocus || me().itemFocus || me().charFocus || me().npcFocus);
    EXPECT_EQ(me().focus.size(), 0);
    EXPECT_EQ(me().testCharId, -9999);
    EXPECT_EQ(me().killCharId, -9999);
    EXPECT_EQ(GameScr::gI().timeStartMap, 0);
    EXPECT_EQ(GameScr::gI().timeLengthMap, 0);
    EXPECT_FALSE(GameScr::gI().left);
    EXPECT_EQ(Mob::st().vEggMonter.size(), 0);
    EXPECT_EQ(listSizes(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    // The background list keeps its length of two; the pictures in it are let go, but the slots
    // stay.
    EXPECT_EQ(canvas().imgBG, (std::vector<std::shared_ptr<Image>>{nullptr, nullptr}));
  }
}

TEST_F(MapTest, TheHeaderFieldsAreUnsignedButTheTileSet) {
  // The bytes are map, tile set, background and kind. As unsigned values 0xC8 is 200 and 0x81 is
  // 129; read as signed bytes they would be -56 and -127.
  Buf header = {0xC8, 0x01, 0xC8, 0x81};
  Buf name = peer::PeerWriter().utf("Đảo").take();
  header.insert(header.end(), name.begin(), name.end());
  // The zone follows the name: 0x85 is 133.
  header.push_back(0x85);
  dispatch(-18, header);  // map 200: asked of the server, nothing more read
  EXPECT_EQ(map().mapID, 200);
  EXPECT_EQ(map().tileID, 1);
  EXPECT_EQ(map().bgID, 200);
  EXPECT_EQ(map().typeMap, 129);
  EXPECT_EQ(map().zoneID, 133);
  EXPECT_EQ(map().mapName, "Đảo");
  // The request is the sub-command -109, which is 0x93 as a byte, and then the map id in a single
  // byte.
  EXPECT_EQ(sent(), (std::vector<Sent>{{-28, {0x93, 0xC8}}}));
}

TEST_F(MapTest, AnEntryFillsTheWorldAndMakesTheGameCurrent) {
  dispatch(-16);  // the map left: keys locked, the map change under way
  ASSERT_TRUE(Char::st().isLockKey && Char::st().ischangingMap);
  // A companion monster must be moved along with the character. It ends at the character's x and
  // 40 above its y: 96 - 40 = 56.
  me().mobMe = std::make_shared<Mob>();
  Session_ME& session = Session_ME::gI();
  // Input held from the old map must not act in the new one, so the entry has to clear these
  // three.
  canvas().keyHold[3] = canvas().keyPressedz[4] = canvas().isPointerJustRelease = true;
  // The sequence number keeps counting, so cases compare it with the value taken just before the
  // dispatch.
  uint64_t signals = TileMap::mapChangeSeq();
  // The waiter has to be in place before the dispatch, or there would be nobody for the
  // notification to wake.
  MonitorWaiter reLogin(slot, session.reLoginMonitor, clock);
  MessagePtr m = dispatch(-18, kit::mapEntry(entry()));
  EXPECT_TRUE(reLogin.end());
  // Nothing left unread means that the reader and the payload agree on the size of every block.
  EXPECT_EQ(m->reader().available(), 0u);
  EXPECT_EQ(map().mapID, world::kOtherMapId);
  EXPECT_EQ(map().tileID, 2);
  EXPECT_EQ(map().tmw, world::kMapWidth);
  EXPECT_EQ(map().pxw, 24 * world::kMapWidth);
  // Three ground items were sent and two are kept, because of the repeated id; the character list
  // is empty.
  EXPECT_EQ(listSizes(), (std::vector<int>{0, 3, 2, 2, 1, 2}));
  EXPECT_EQ(scr().vMob.elementAt(2)->mobId, 2);
  EXPECT_EQ(scr().vMob.elementAt(2)->templateId, 9);
  // Of the three monsters just the boss goes to the autoplay list, and it is the same object as in
  // the map's list.
  EXPECT_EQ(Auto::st().vMob.snapshot(), std::vector<std::shared_ptr<Mob>>{scr().vMob.elementAt(2)});
  EXPECT_EQ(scr().vItemMap.elementAt(0)->template_->id, 16);  // the second 7 was dropped
  EXPECT_EQ(scr().vNpc.elementAt(1)->template_->npcTemplateId, 5);
  EXPECT_EQ(map().vGo.elementAt(1)->minX, 216);
  EXPECT_EQ(me().cx, 72);
  EXPECT_EQ(me().cySend, 96);
  EXPECT_EQ(me().statusMe, 4);
  EXPECT_EQ(me().mobMe->x, 72);
  EXPECT_EQ(me().mobMe->y, 56);
  // The display name from the tail replaces the header's "Rừng".
  EXPECT_EQ(map().mapName, "Rừng Già");
  EXPECT_EQ(map().mapName1, "Rừng Già");
  EXPECT_TRUE(map().locationStand.containsKey("1"));
  EXPECT_TRUE(map().locationStand.containsKey(std::to_string(3 + 2 * world::kMapWidth)));
  EXPECT_EQ(map().types->at(1) & 0x2, 0x2);
  // On a grid ten cells wide, index 23 is the cell (3, 2): 3 + 2 * 10. Standing cells get the
  // ground bit 0x2, and the untouched cell 2 stays 0.
  EXPECT_EQ(map().types->at(23) & 0x2, 0x2);
  EXPECT_EQ(map().types->at(2), 0);
  EXPECT_TRUE(map().imgMiniMap);
  EXPECT_TRUE(GameScr::isCurrent());
  EXPECT_EQ(banner(), "Rừng Già / Khu vực 4 / 30");
  EXPECT_FALSE(canvas().isLoading);
  EXPECT_FALSE(Char::st().isLockKey || Char::st().ischangingMap);
  EXPECT_FALSE(canvas().keyHold[3] || canvas().keyPressedz[4] || canvas().isPointerJustRelease);
  EXPECT_EQ(canvas().typeBg, 3);
  // One signal for a whole entry; waiters count on the number moving by exactly one.
  EXPECT_EQ(TileMap::mapChangeSeq(), signals + 1);
  EXPECT_TRUE(sent().empty());
}

TEST_F(MapTest, CountsOf128AndMoreAreNone) {
  PeerMapEntry e = entry();
  // Taken as signed bytes these counts are negative, for example 0x80 is -128 and 0xFF is -1, and
  // a negative count reads no entries.
  e.exitCount = 0x80;
  e.mobCount = 0xFF;
  e.dummyCount = 0x90;
  e.npcCount = 0x81;
  e.itemCount = 0xC0;
  // No entries are written, so the next block follows its count at once. A reader that took 0x80
  // for 128 would eat into the tail and miss the display name.
  e.exits = {};
  e.mobs = {};
  e.dummies = {};
  e.npcs = {};
  e.items = {};
  MessagePtr m = dispatch(-18, kit::mapEntry(e));
  EXPECT_EQ(m->reader().available(), 0u);
  EXPECT_EQ(listSizes(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(map().mapName, "Rừng Già");
  EXPECT_TRUE(GameScr::isCurrent());
}

TEST_F(MapTest, AnEntryEndingAfterTheGroundItemsIsComplete) {
  // A cell remembered from before. The entry without a tail must leave it, since the remembered
  // cells are replaced when new ones are read.
  map().locationStand.put("5", "location");
  PeerMapEntry e = entry();
  e.tail = false;
  LogCapture log;
  dispatch(-18, kit::mapEntry(e));
  EXPECT_EQ(map().mapName, "Rừng");
  // Without a tail the second name stays absent, which is different from an empty one.
  EXPECT_FALSE(map().mapName1);
  EXPECT_TRUE(map().locationStand.containsKey("5"));
  EXPECT_TRUE(GameScr::isCurrent());
  EXPECT_EQ(banner(), "Rừng / Khu vực 4 / 30");
  EXPECT_TRUE(log.errHas("map name"));
  // The missing tail gets a log line of its own and does not count as a failed command.
  EXPECT_EQ(log.out().find("ERROR"), std::string::npos);
}

TEST_F(MapTest, AStandingCellPast32767KeepsItsFullIndexAndBecomesGround) {
  Bytes big{static_cast<int8_t>(255), static_cast<int8_t>(200)};
  // Two size bytes and 255 * 200 = 51,000 cells, more than a signed 16-bit index can reach. Both
  // sizes also need reading as unsigned bytes.
  big.resize(2 + 255 * 200, 0);
  ByteReader in(big);
  // With the file stored beforehand the entry can go through at once, without a request to the
  // server.
  TileMap::storeMapFile(50, in);
  PeerMapEntry e = entry(50);
  e.cells = {{0, 199}, {254, 199}};
  dispatch(-18, kit::mapEntry(e));
  // The cell (0, 199) is 199 * 255 = 50745, and (254, 199) is 50745 + 254 = 50999. Cut to 16 bits
  // the first would turn into -14791.
  EXPECT_TRUE(map().locationStand.containsKey("50745"));
  EXPECT_TRUE(map().locationStand.containsKey("50999"));
  EXPECT_EQ(map().locationStand.size(), 2);
  ASSERT_TRUE(map().types);
  EXPECT_TRUE(map().types->at(50745) & 0x2);
  EXPECT_TRUE(map().types->at(50999) & 0x2);
}

TEST_F(MapTest, AnEmptyTailNameShowsAnEmptyTitle) {
  PeerMapEntry e = entry();
  e.displayName = "";
  dispatch(-18, kit::mapEntry(e));
  ASSERT_TRUE(map().mapName1);
  EXPECT_EQ(*map().mapName1, "");
  // An empty display name is still a name: the title does not fall back to the header's "Rừng".
  EXPECT_EQ(banner(), " / Khu vực 4 / 30");
}

TEST_F(MapTest, AFailedEntryLeavesTheSlotUpdatingAndSignalsTheWaiters) {
  struct Row {
    const char* what;
    Buf payload;
    bool frameLine;     // "ERROR COMAND: -18"
    size_t npcs, mobs;  // what was read before the failure stays
  };
  // Monsters are read before NPCs, and two good NPCs come before the bad one, hence the expected 2
  // NPCs and 3 monsters.
  PeerMapEntry badNpc = entry();
  badNpc.npcs.push_back({1, 0, 0, 77});  // no template 77
  PeerMapEntry badTiles = entry();
  // This failure comes before any list is filled and reaches the general error line; the two
  // others are dealt with inside the entry.
  badTiles.tileSet = -1;
  Buf cut = kit::mapEntry(entry());
  // Six bytes past the header end the payload before any monster or NPC can be read.
  cut.resize(kit::mapHeader(entry()).size() + 6);
  for (const Row& r : {Row{"an NPC template outside the table", kit::mapEntry(badNpc), false, 2, 3},
                       Row{"tile set FF", kit::mapEntry(badTiles), true, 0, 0},
                       Row{"an entry block cut short", cut, false, 0, 0}}) {
    SCOPED_TRACE(r.what);
    world::seed();
    dispatch(-16);  // the map left: keys locked, the map change under way
    ASSERT_TRUE(Char::st().isLockKey && Char::st().ischangingMap);
    // Another screen is made current, so that a switch to the game would be noticed.
    canvas().currentScreen = canvas().selectsvScr;
    uint64_t signals = TileMap::mapChangeSeq();
    LogCapture log;
    dispatch(-18, r.payload);
    EXPECT_EQ(log.outHas("ERROR COMAND: -18"), r.frameLine);
    EXPECT_FALSE(canvas().isLoading);
    EXPECT_FALSE(Char::st().isLockKey);
    // A failed entry gives the keys back but leaves the map change marked as under way: the player
    // has not arrived anywhere.
    EXPECT_TRUE(Char::st().ischangingMap);
    EXPECT_FALSE(GameScr::isCurrent());
    // Those waiting for the map change are signalled on failure as well; otherwise they would go
    // on waiting for an entry that has already ended.
    EXPECT_EQ(TileMap::mapChangeSeq(), signals + 1);
    EXPECT_EQ(static_cast<size_t>(scr().vNpc.size()), r.npcs);
    EXPECT_EQ(static_cast<size_t>(scr().vMob.size()), r.mobs);
  }
}

TEST_F(MapTest, AnIntermediateMapOfATravelKeepsTheScreen) {
  canvas().currentScreen = canvas().selectsvScr;
  map().isGoMap = true;
  // The target differs from the map entered below, which makes that map a stop on the way.
  map().routeTarget = 40;
  InfoDlg::hide();
  GameCanvas::startOKDlg("chờ");
  uint64_t signals = TileMap::mapChangeSeq();
  MonitorWaiter reLogin(slot, Session_ME::gI().reLoginMonitor, clock);
  dispatch(-18, kit::mapEntry(entry()));
  // The screen, the banner and the dialog are left alone at a stop, but the waiters are served as
  // for any entry.
  EXPECT_TRUE(reLogin.end());
  EXPECT_FALSE(GameScr::isCurrent());
  EXPECT_EQ(banner(), "");
  EXPECT_TRUE(canvas().currentDialog);
  EXPECT_TRUE(map().isGoMap);
  EXPECT_FALSE(canvas().isLoading);
  EXPECT_EQ(TileMap::mapChangeSeq(), signals + 1);
  // The travel's destination is entered like any map.
  map().routeTarget = world::kOtherMapId;
  dispatch(-18, kit::mapEntry(entry()));
  EXPECT_TRUE(GameScr::isCurrent());
  EXPECT_FALSE(map().isGoMap);
}

// These cases enter maps whose file is not held, so the entry has to wait for the server's answer.
class MapFileTest : public MapTest {};

TEST_F(MapFileTest, AMissingMapIsAskedOnceAndEnteredWhenItsFileComes) {
  dispatch(-18, kit::mapEntry(entry(world::kMissingMapId)));
  EXPECT_EQ(sent(), (std::vector<Sent>{{-28, {0x93, world::kMissingMapId}}}));
  EXPECT_TRUE(canvas().isLoading);
  EXPECT_FALSE(GameScr::isCurrent());
  // The entry is put aside as a whole: the lists stay empty until the file is there, and then the
  // kept message is read.
  EXPECT_EQ(listSizes(), (std::vector<int>{0, 0, 0, 0, 0, 0}));

  dispatch(-28, kit::mapFileReply(kit::mapFile(6, 4, {1, 2, 3})));
  EXPECT_EQ(map().tmw, 6);
  EXPECT_EQ(map().maps->at(1), 2);
  EXPECT_TRUE(GameScr::isCurrent());
  EXPECT_EQ(listSizes(), (std::vector<int>{0, 3, 2, 2, 1, 2}));
  EXPECT_EQ(map().mapName, "Rừng Già");
  EXPECT_FALSE(canvas().isLoading);
  // The waiting message is let go once it was used, so a later file cannot start the same entry
  // again.
  EXPECT_FALSE(Controller::st().messWait.message);

  // Leaving and entering it again asks nothing.
  SendQueue::gI().clear();
  dispatch(-16);
  dispatch(-18, kit::mapEntry(entry(world::kMissingMapId)));
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(listSizes(), (std::vector<int>{0, 3, 2, 2, 1, 2}));
}

TEST_F(MapFileTest, AShortFileIsPaddedAndAnUnusableOneEndsTheEntry) {
  struct Row {
    const char* what;
    Buf file;
    bool entered;
  };
  for (const Row& r : {Row{"short of its grid", kit::mapFile(6, 4, {1, 2}, true), true},
                       Row{"one byte", {0x06}, false}, Row{"empty", {}, false}}) {
    SCOPED_TRACE(r.what);
    // Map 12 must be missing again in each pass, or the file stored by the first row would let the
    // later entries through without a request.
    world::seed();
    canvas().currentScreen = canvas().selectsvScr;
    dispatch(-18, kit::mapEntry(entry(world::kMissingMapId)));
    ASSERT_TRUE(canvas().isLoading);
    uint64_t signals = TileMap::mapChangeSeq();
    LogCapture log;
    dispatch(-28, kit::mapFileReply(r.file));
    EXPECT_EQ(GameScr::isCurrent(), r.entered);
    EXPECT_EQ(map().entryPending, !r.entered);  // a journey does not take it for an arrival
    EXPECT_FALSE(canvas().isLoading);
    EXPECT_FALSE(Controller::st().messWait.message);
    EXPECT_EQ(TileMap::mapChangeSeq(), signals + 1);
    if (r.entered) {
      EXPECT_EQ(map().maps->size(), 24u);
      // Two of the 6 * 4 = 24 cells were sent, so the third is the first one filled in with 0.
      EXPECT_EQ(map().maps->at(2), 0);
      EXPECT_TRUE(log.outHas("padded with empty cells"));
    } else {
      EXPECT_TRUE(log.outHas("Map 12 cannot be entered"));
    }
  }
}

TEST_F(MapFileTest, EachFileGoesUnderTheMapItWasAskedFor) {
  dispatch(-18, kit::mapEntry(entry(world::kMissingMapId)));
  dispatch(-18, kit::mapEntry(entry(13)));
  // The answers carry no map id, so they are matched to the requests in the order of asking.
  EXPECT_EQ(sent(), (std::vector<Sent>{{-28, {0x93, 12}}, {-28, {0x93, 13}}}));
  dispatch(-28, kit::mapFileReply(kit::mapFile(3, 3)));
  EXPECT_FALSE(GameScr::isCurrent());  // map 13 is the one being entered
  // The two size bytes and 3 * 3 cells make 11; the file for map 13 has 2 + 4 * 4 = 18. The file
  // for map 12 is kept although that entry was given up.
  EXPECT_EQ(map().mapFiles.at(12)->size(), 11u);
  dispatch(-28, kit::mapFileReply(kit::mapFile(4, 4)));
  EXPECT_EQ(map().mapFiles.at(13)->size(), 18u);
  EXPECT_TRUE(GameScr::isCurrent());
  EXPECT_EQ(map().mapID, 13);
  EXPECT_EQ(map().tmw, 4);
}

TEST_F(MapFileTest, AFileNobodyAskedForIsDroppedWithALine) {
  LogCapture log;
  dispatch(-28, kit::mapFileReply(kit::mapFile(3, 3)));
  EXPECT_EQ(log.out(), "map file reply with no request outstanding: dropped\n");
  // Nor does an answer count once the session closed after the request.
  dispatch(-18, kit::mapEntry(entry(world::kMissingMapId)));
  // Closing the session forgets the outstanding requests, so an answer of the old session is not
  // filed under a map.
  Session_ME::gI().cleanNetwork();
  dispatch(-28, kit::mapFileReply(kit::mapFile(3, 3)));
  EXPECT_EQ(log.out(),
            "map file reply with no request outstanding: dropped\n"
            "map file reply with no request outstanding: dropped\n");
  EXPECT_FALSE(map().mapFiles.at(12));
}

TEST_F(MapFileTest, ALaterEntryReplacesTheOneWaiting) {
  dispatch(-18, kit::mapEntry(entry(world::kMissingMapId)));
  // This map's file is held, so the entry goes through at once and drops the waiting one. The
  // request for map 12 stays outstanding, and its answer is still stored.
  dispatch(-18, kit::mapEntry(entry(world::kOtherMapId)));
  EXPECT_TRUE(GameScr::isCurrent());
  EXPECT_FALSE(Controller::st().messWait.message);
  dispatch(-28, kit::mapFileReply(kit::mapFile(3, 3)));
  EXPECT_EQ(map().mapID, world::kOtherMapId);  // stored, nothing entered
  EXPECT_TRUE(map().mapFiles.at(12));
}

}  // namespace
}  // namespace qel::test
