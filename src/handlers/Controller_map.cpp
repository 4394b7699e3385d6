// Leaving a map (-16) and entering one (-18): the header, the tile map, the map-entry reader,
// and the map file asked of the server when the client lacks it (-28 / -109).
#include "autoplay/Auto.h"
#include "handlers/Cases.h"
#include "handlers/Guards.h"
#include "host/GameCanvas.h"
#include "net/Session_ME.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "screen/GameScr.h"
#include "ui/InfoDlg.h"
#include "ui/mResources.h"
#include "world/BuNhin.h"
#include "world/Char.h"
#include "world/ItemMap.h"
#include "world/Mob.h"
#include "world/Npc.h"
#include "world/Party.h"
#include "world/TileMap.h"
#include "world/Waypoint.h"

namespace qel {

namespace {

// The count serves as a stamp for a kept map entry: enterMap stores it, and readMapTemplate drops
// out if it has changed, because the session the entry came from has since been closed.
uint64_t sessionCloses() {
  return Session_ME::gI().closeCount.load();
}

// A map entry that could not be finished leaves the slot updating and its keys free; the map
// change itself stays under way until an entry succeeds.
void releaseFailedEntry() {
  GameCanvas::st().isLoading = false;
  Char::st().isLockKey = false;
}

// The same for an entry that ends before its reader, which signals the waiters itself.
void entryFailed() {
  releaseFailedEntry();
  TileMap::signalMapChange();
}

void readMonsters(ByteReader& r) {
  int n = r.readByte();
  for (int i = 0; i < n; ++i) {
    bool isDisable = r.readBoolean();
    bool isDontMove = r.readBoolean();
    bool isFire = r.readBoolean();
    bool isIce = r.readBoolean();
    bool isWind = r.readBoolean();
    int templateId = r.readShort();
    int sys = r.readByte();
    int hp = r.readInt();
    int level = r.readUnsignedByte();
    int maxHp = r.readInt();
    int x = r.readShort();
    int y = r.readShort();
    int status = r.readByte();
    int levelBoss = r.readByte();
    bool isBoss = r.readBoolean();
    // The message gives monsters no id: the position in the list becomes the monster's id and its
    // place in addMapMob. Skipping one would shift all those after it.
    auto mob = std::make_shared<Mob>(static_cast<int16_t>(i), isDisable, isDontMove, isFire, isIce,
                                     isWind, templateId, sys, hp, level, maxHp, x, y, status,
                                     levelBoss, isBoss, false);
    GameScr::addMapMob(mob, i);
  }
}

void readGroundItems(ByteReader& r) {
  auto& list = GameScr::st().vItemMap;
  int n = r.readByte();
  for (int i = 0; i < n; ++i) {
    int id = r.readShort();
    int templateId = r.readShort();
    int x = r.readShort();
    int y = r.readShort();
    auto item = std::make_shared<ItemMap>(id, static_cast<int16_t>(templateId), x, y);
    // An item whose id is already listed is not added again; the first one stays. Its fields have
    // been read in any case, so the next item starts at the right byte.
    bool listed = false;
    for (int k = 0; k < list.size() && !listed; ++k) {
      auto e = list.elementAt(k);
      listed = e && e->itemMapID == item->itemMapID;
    }
    if (!listed) list.addElement(item);
  }
}

// The name at the end of the entry and its standing cells.
void readNameAndCells(ByteReader& r) {
  TileMapState& map = TileMap::st();
  std::string name = r.readUTF();
  map.mapName1 = name;
  map.mapName = name;
  map.locationStand.clear();
  int n = r.readUnsignedByte();
  for (int i = 0; i < n; ++i) {
    // With column 5, row 3 and a map 40 cells wide the key is 5 + 3 * 40 = 125. The map's width
    // must therefore be loaded before this runs.
    int column = r.readUnsignedByte();
    int row = r.readUnsignedByte();
    // The key is the cell index in full, as the flag build matches it.
    map.locationStand.put(std::to_string(column + row * map.tmw), "location");
  }
}

// Reads the entry from the point after the header that enterMap has taken. The parts follow each
// other without lengths: position, exits, monsters, dummies, characters of the map, ground items,
// then name and cells. A part read wrongly spoils all that come after it.
void readEntry(Message& msg) {
  ByteReader& r = msg.reader();
  AutoState& autoState = Auto::st();
  autoState.vCharPK.removeAllElements();
  autoState.vMob.removeAllElements();
  autoState.isCheckMP = false;
  Char& me = Char::gI();
  me.escortChar.reset();
  // The last sent position is set to the new one as well, so the jump to this map does not look
  // like a move still to be reported.
  me.cx = me.cxSend = r.readShort();
  me.cy = me.cySend = r.readShort();

  TileMapState& map = TileMap::st();
  // The exits are added to vGo, which enterMap has emptied; this function does not empty it.
  int exits = r.readByte();
  for (int i = 0; i < exits; ++i) {
    int16_t minX = r.readShort(), minY = r.readShort(), maxX = r.readShort(), maxY = r.readShort();
    map.vGo.addElement(std::make_shared<Waypoint>(minX, minY, maxX, maxY));
  }
  readMonsters(r);
  GameScrState& scr = GameScr::st();
  int dummies = r.readByte();
  for (int i = 0; i < dummies; ++i) {
    std::string name = r.readUTF();
    int16_t x = r.readShort(), y = r.readShort();
    scr.vBuNhin.addElement(std::make_shared<BuNhin>(name, x, y));
  }
  int npcs = r.readByte();
  for (int i = 0; i < npcs; ++i) {
    int status = r.readByte();
    int x = r.readShort();
    int y = r.readShort();
    int templateId = r.readByte();
    scr.vNpc.addElement(std::make_shared<Npc>(i, status, x, y, templateId));
  }
  readGroundItems(r);
  GameScr::loadCamera(false);
  // The name is cleared first, so a failed read of the last part leaves mapName1 empty. That
  // failure does not fail the entry, and mapName then keeps the name from the header.
  map.mapName1.reset();
  ordinary("Controller.readMapEntry map name", [&] { readNameAndCells(r); });

  GameScr& game = GameScr::gI();
  game.loadGameScr();
  TileMap::buildMap(map.tileID);
  me.cvx = 0;
  me.statusMe = 4;
  GameCanvas::loadBG(map.bgID);
  CharState& cs = Char::st();
  // This lifts the lock that leaveMap set. The held keys are cleared right after it, so that a key
  // pressed during the change does not act on the new map.
  cs.isLockKey = false;
  cs.ischangingMap = false;
  GameCanvasState& canvas = GameCanvas::st();
  canvas.keyHold.fill(false);
  canvas.keyPressedz.fill(false);
  canvas.isPointerJustRelease = false;
  // On a map that is only passed through on a route, the banner, the relinking of the party and
  // the closing of the dialog are left out. They happen when the route's target is reached or when
  // no route runs.
  if (!map.isGoMap || map.routeTarget == map.mapID) {
    game.switchToMe();
    InfoDlg::hide();
    InfoDlgState& box = InfoDlg::st();
    box.isShow = true;
    box.title = map.mapName;
    box.subtitle = mResources::t().zoneLabel + " " + std::to_string(map.zoneID);
    box.delay = InfoDlg::kBannerDelay;
    Party::relinkMembers();
    GameCanvas::endDlg();
  }
  // A thread waiting for the re-login is woken only by an entry that was read to this point.
  Session_ME::gI().reLoginMonitor.notifyAll();
  canvas.isLoading = false;
  // The flag falls as the last step, so an entry that throws earlier stays marked as pending.
  map.entryPending = false;
}

}  // namespace

void Controller::readMapEntry(Message& msg) {
  if (!ordinary("Controller.readMapEntry", [&] { readEntry(msg); })) releaseFailedEntry();
  // The waiters are signalled after success and failure alike, so a failed entry does not leave
  // them asleep.
  TileMap::signalMapChange();
}

void Controller::readMapTemplate(Message& msg) {
  std::optional<int> asked = TileMap::storeMapFileReply(msg.reader());
  if (!asked) return;
  const int mapId = *asked;
  TileMapState& map = TileMap::st();
  PendingMapEntry& kept = st().messWait;
  // The kept entry is used only if there is one, its session has not been closed since, and the
  // map asked for is still the current one. Otherwise the file is stored and nothing is entered.
  if (!kept.message || kept.sessionClose != sessionCloses() || map.mapID != mapId) return;
  // The message is moved out and the slot emptied before the entry is read, so one kept entry
  // cannot be entered twice.
  MessagePtr entry = std::move(kept.message);
  kept = {};
  GameCanvas::st().isLoading = true;
  map.maps.reset();
  map.types.reset();
  try {
    // This is the second try, now with the file stored. A failure here is final and frees the slot
    // instead of asking for the file again.
    TileMap::loadMapGrid();
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& e) {
    printLine("Map " + std::to_string(mapId) + " cannot be entered: " + e.what());
    entryFailed();
    return;
  }
  // The kept message's reader still stands after the header, which is where readMapEntry has to
  // begin.
  readMapEntry(*entry);
}

namespace cases {

void leaveMap(Message& m) {
  CharState& cs = Char::st();
  // The keys stay locked from here until readEntry finishes or releaseFailedEntry frees them.
  cs.isLockKey = true;
  cs.ischangingMap = true;
  Mob::st().vEggMonter.removeAllElements();
  GameScr& game = GameScr::gI();
  game.timeStartMap = 0;
  game.timeLengthMap = 0;
  Char& me = Char::gI();
  // The targets belong to the map being left, so they are let go before its lists are emptied.
  me.mobFocus.reset();
  me.npcFocus.reset();
  me.charFocus.reset();
  me.itemFocus.reset();
  me.focus.removeAllElements();
  me.testCharId = -9999;
  me.killCharId = -9999;
  GameScr::resetAllvector();
  GameCanvasState& canvas = GameCanvas::st();
  // The pictures are dropped but the list keeps its length, so its indices stay valid.
  canvas.imgBG.assign(canvas.imgBG.size(), nullptr);
  auto& party = GameScr::st().vParty;
  // A party of one is no party and is emptied; a larger one is carried over to the next map.
  if (party.size() < 2) party.removeAllElements();
  game.resetButton();
  game.left.reset();
}

void enterMap(Message& m) {
  ControllerState& s = Controller::st();
  s.messWait = {};  // an entry still waiting for its file is superseded
  GameCanvas::st().isLoading = true;
  GameScr::resetAllvector();
  TileMapState& map = TileMap::st();
  map.vGo.removeAllElements();
  ByteReader& r = m.reader();
  // Until the entry is finished the map named below is not the one the slot stands on.
  map.entryPending = true;
  // A header that ends early still frees the slot and wakes the waiters, and the exception then
  // goes on to the caller.
  try {
    map.mapID = static_cast<int16_t>(r.readUnsignedByte());
    map.tileID = r.readByte();
    map.bgID = r.readUnsignedByte();
    map.typeMap = r.readUnsignedByte();
    map.mapName = r.readUTF();
    map.zoneID = r.readUnsignedByte();
    TileMap::selectTileSet();
  } catch (...) {
    entryFailed();
    throw;
  }
  try {
    TileMap::loadMapGrid();
  } catch (const GameError&) {
    // The client lacks this map: the server is asked for its file and the entry waits for it.
    if (!TileMap::mapFileAsked(map.mapID)) TileMap::requestMapFile(map.mapID);
    // The message is shared so that it outlives this call, with its reader standing after the
    // header. The loading flag stays on until the file arrives.
    s.messWait = {m.shared_from_this(), sessionCloses()};
    return;
  }
  Controller::readMapEntry(m);
  Char& me = Char::gI();
  // The character's position is known only after the entry has been read, so its monster is placed
  // afterwards, at the same x and with a y 40 smaller.
  if (me.mobMe) {
    me.mobMe->x = me.cx;
    me.mobMe->y = me.cy - 40;
  }
}

}  // namespace cases
}  // namespace qel
