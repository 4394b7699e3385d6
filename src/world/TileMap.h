#pragma once
// The tile map of a slot: the current map (identity, grid, cell flags, exits), the table of every
// map file, the map-changed monitor, and travel between maps.
//
// Every field lives once per slot (TileMap::st()) and is read and written under the slot lock.
// `maps` and `types` are replaced whole on a map entry, never resized in place.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/MyVector.h"
#include "platform/Slot.h"
#include "platform/Text.h"
#include "platform/mHashtable.h"
#include "world/Waypoint.h"

namespace qel {

class Image;
class Message;
class mGraphics;
struct Pixmap;
class ByteReader;

using ImageList = std::vector<std::shared_ptr<Image>>;

// The slot's tile map: the current map, the map table and the journey (TileMap::st()).
struct TileMapState {
  // The class set-up: the tables and the map files map/0 to map/159 of the resources.
  TileMapState();
  // Joins a journey thread still left (tests join it first).
  ~TileMapState();

  // The current map. Background, kind and zone are sent unsigned: 0 to 255.
  int16_t mapID = 0;  // 0 to 255 from the map entry
  int zoneID = 0;
  int bgID = 0;
  int typeMap = 0;
  int tileID = 0;
  std::string mapName;                  // empty before the first map entry
  std::optional<std::string> mapName1;  // the name the map-info reader wrote last; none at start
  int8_t size = 24;                     // edge of a cell in map pixels
  int tmw = 0, tmh = 0;                 // size in cells
  int pxw = 0, pxh = 0;                 // size in map pixels (the flag build)
  std::shared_ptr<const std::vector<uint16_t>> maps;  // tile numbers, row by row; none: no map
  std::shared_ptr<std::vector<int32_t>> types;        // cell flags, indexed as maps

  // v / size, truncated toward zero; the usual edge of 24 divides by a multiply.
  int divideByEdge(int v) const { return size == 24 ? v / 24 : v / size; }
  // The index of the cell under (x, y), row by row, or -1 outside the map (TileMap::cellIndex;
  // inline for the steps that run for every character).
  int cellAt(int x, int y) const {
    const int col = divideByEdge(x), row = divideByEdge(y);
    if (col < 0 || row < 0 || col >= tmw || row >= tmh) return -1;
    return row * tmw + col;
  }

  // The map file of every map id (an empty entry: none). Built-in files at set-up; files from
  // the server replace entries for the life of the process (never written to disk).
  std::vector<std::shared_ptr<const Bytes>> mapFiles;
  // Map ids asked of the server with -28/-109, oldest first, each with the session's close
  // count when it was asked; each reply takes the oldest asked on the connection still open.
  std::vector<std::pair<int, uint64_t>> mapFileRequests;

  mHashtable1<std::string, std::string> locationStand;  // extra standable cells, key: decimal index
  MyVector<std::shared_ptr<Waypoint>> vGo;              // the current map's exits, in message order
  mHashtable1<std::string, std::shared_ptr<Image>> itemMap;  // decorations of the current map

  std::array<int, 2> colorMini{0x503A0A, 0x866318};
  int sizeMiniMap = 2;
  std::shared_ptr<Image> imgMiniMap;
  int defaultSolidTile = 0;  // never reset between maps
  // tileStrips: tile strip of each tile set, /t/<set>.png; miniStrips: mini-map strip of each tile
  // set, /t/mini_<set>.png.
  std::array<std::shared_ptr<Image>, 5> tileStrips{}, miniStrips{};
  std::array<std::shared_ptr<const ImageList>, 5> arrayImgBg{};
  std::array<bool, 5> tileSetLoaded{};  // its pictures were looked for
  // currentTileStrip: the tile strip of the current tile set (selectTileSet); currentMiniStrip: the
  // mini-map strip of the current tile set (selectTileSet).
  std::shared_ptr<Image> currentTileStrip, currentMiniStrip;
  std::shared_ptr<const ImageList> imgTileMap;  // tiles of the current tile set
  std::shared_ptr<Image> imgWaterfall, imgTopWaterfall, imgWaterflow, imgLeaf, imgflowRiver;
  int cmtoXMini = 0, cmxMini = 0, cmdxMini = 0, cmvxMini = 0;
  int cmtoYmini = 0, cmyMini = 0, cmdyMini = 0, cmvyMini = 0;
  int wMiniMap = 0, hMiniMap = 0, posMiniMapX = 0, posMiniMapY = 0;
  std::vector<std::string> mapNames;  // display name per map id; empty until the game data

  // Travel.
  int routeTarget = -1;             // target of the last route travel
  bool isGoMap = false;             // a route travel is under way
  bool isWaitingMapChange = false;  // a thread waits for a map change
  uint64_t mapChanges = 0;          // counts the map-changed signals
  bool entryPending = false;  // the entry of mapID has not finished: it waits for a file or failed
  SlotMonitor mapChangeMonitor;  // the map-changed monitor
  bool routing = false;          // travelTo runs (one route travel per slot)
  bool journeyBusy = false;      // a goToMap / nextMap thread has not ended yet
  std::thread journey;           // the last journey thread; joined outside the slot lock
};

// The tile map's operations: map entry, cell queries and travel.
class TileMap {
 public:
  static constexpr int kMapFiles = 160;  // built-in map files, and the maps of the travel graph
  static constexpr int kMapChangeWaitMs = 10'000;

  static TileMapState& st();

  // --- Map files and map entry ---

  // Stores the message's unread payload as the map file of map id m (the table grows to m + 10
  // entries when it is too short). Failures are swallowed, leaving the table as it was.
  static void storeMapFile(int m, Message& msg);
  static void storeMapFile(int m, ByteReader& in);
  // The stored map file of a map id; none when there is none or the id is outside the table.
  static std::shared_ptr<const Bytes> mapFile(int m);
  // Whether the map file of m is usable: at least 2 bytes, width and height not 0.
  static bool hasUsableMapFile(int m);
  // Asks the server for the map file of m (-28/-109) and remembers the request.
  static void requestMapFile(int m);
  // Whether the map file of m was asked for on the connection still open and not answered yet.
  static bool mapFileAsked(int m);
  // Takes the oldest outstanding map-file request of the connection still open (those of closed
  // connections are dropped); none when nothing was asked (the reply is then dropped with one
  // printed line by the caller).
  static std::optional<int> takeMapFileRequest();
  // A map-file reply (-28/-109, which names no map): stored under the oldest outstanding request
  // and that id returned; with no request outstanding it is dropped with one printed line.
  static std::optional<int> storeMapFileReply(ByteReader& in);

  // Selects the images of tile set tileID, loading them when no one has yet; a tileID outside 0
  // to 4 throws GameError.
  static void selectTileSet();
  // Loads tmw, tmh and maps from the map file of mapID and a zeroed types. A missing file, one
  // under 2 bytes or with width or height 0 throws GameError (the caller asks the server). A
  // grid cut short is padded with empty cells and a line printed. maps and types change together.
  static void loadMapGrid();

  // The flag build for tile set T: pxw, pxh, every cell's flags, defaultSolidTile, then the
  // mini-map picture made on the window thread (the caller waits, slot lock released). The wait
  // ends with GameError when the slot's session closes meanwhile (the entry cannot go on); any
  // other failure prints its trace and halts the slot, and it returns normally.
  static void buildMap(int T);
  // The flags of every cell for tile set T (step 2 of the flag build), on the current grid.
  static void buildFlags(int T);

  // --- Pictures ---

  // Loads the tile strips, mini strips and (zoom 2 and up) single tiles of every tile set not
  // loaded yet (pictures given by a test count as loaded).
  static void loadAllTileSets();
  // The same for tile set i (1 to 4) alone.
  static void loadTileSet(size_t i);
  // Loads the water pictures still missing.
  static void loadWaterImages();
  // Window thread: the mini-map picture of the current map (one mini-strip block per non-empty
  // cell, transparent elsewhere), appending the map's weather to the animated effects.
  static std::shared_ptr<Image> draw();
  // The map's weather (none in low graphics).
  static void addWeather(int mapId);
  // The decoded pixels of a picture; throws GameError when there are none to read.
  static Pixmap pixelsOf(const Image& img);

  // --- Painting (window thread, map pixels, the context already moved by the camera) ---

  // The back layer of the camera's tile window (strip regions at zoom 1, else paintNew).
  static void paintBackLayer(mGraphics& g);
  static void paintNew(mGraphics& g);
  // The front layer, the water surface and the fill below the map.
  static void paintFrontLayer(mGraphics& g);
  // The per-frame hook of the in-game update: nothing.
  static void update() {}

  // --- Mini-map (panel coordinates: one cell is sizeMiniMap pixels, a map pixel p is p / 12) ---

  // Aims the camera at the own character, kept inside the picture.
  static void aimMiniMap();
  // Eases the camera a quarter of the way to its target (only when the picture is at least as
  // wide or as high as the panel).
  static void easeMiniMap();
  // Paints the panel, its dots and frame (nothing on a canvas under 177 pixels wide).
  static void paintMiniMap(mGraphics& g);

  // --- Cell queries ---

  // The cell index of (x, y), -1 when the column or row lies outside the map.
  static int cellIndex(int x, int y);
  // Whether the cell at (x, y) has every bit of mask; false outside the map.
  static bool cellHasFlags(int x, int y, int mask);
  // Sets / clears the pressed marker 0x200 on the cell at (x, y); nothing outside the map.
  static void setPressed(int x, int y);
  static void clearPressed(int x, int y);
  // The top of a ground cell near (x, y); y's cell top when none qualifies.
  static int groundTopNear(int x, int y);
  // The y at which a character placed at (x, y) stands clear of solid cells.
  static int clearStandY(int x, int y);

  // --- Level chains ---
  static bool isHang(int mapId);
  static int nextLevelMap(int mapId);      // next level, -1 for none
  static int previousLevelMap(int mapId);  // previous level, -1 for none

  // --- Map-changed monitor ---

  // The current map-change sequence (take it, under the slot lock, before asking for a change).
  static uint64_t mapChangeSeq();
  // Waits, slot lock released, until a map change after `since` or 10,000 ms; true when one came.
  static bool waitMapChange(uint64_t since);
  // The same, taking the sequence at entry.
  static bool waitMapChange();
  // Signals a map change: advances the sequence, clears isWaitingMapChange and wakes every waiter.
  static void signalMapChange();
  // Walks into exit `index` of vGo and asks the server to pass it (-17); does not wait. An index
  // outside vGo throws GameError and sends nothing.
  static void walkIntoExit(int index);
  // The standing point walkIntoExit chooses for an exit on a map of pxw x pxh pixels.
  static std::pair<int, int> exitPoint(const Waypoint& w, int pxw, int pxh);

  // --- Route travel ---

  // The map graph: row m lists the maps one step leads to from m (exit steps in exit order).
  static const std::array<std::vector<int16_t>, kMapFiles>& mapGraph();
  // One step of a route: taken on `map`, through an exit or a first-NPC talk, or a choice in a
  // travel menu (npc, menuIndex, option). The last element of a route is the target (plain).
  struct RouteStep {
    int map = 0;
    bool menu = false;
    int npc = 0, menuIndex = 0, option = 0;
    bool operator==(const RouteStep&) const = default;
  };
  using Route = std::vector<RouteStep>;
  // What the route search depends on besides the graph.
  struct RouteQuery {
    int from = 0;
    int target = 0;
    int ctaskId = 0;
    bool isNhanban = false;
    bool isUseCL = false;
    bool pkSide = true;  // GameScr.isFirstPkSide
    int orderMap = -1;   // the quest order's map, -1 for none
    int npc25Menu = 1;   // GameScr.dailyQuestMenuOffset
  };
  // The shortest route from `from` to `target` (steps then the target); empty when the target
  // cannot be reached or either map lies outside the graph.
  static Route planRoute(const RouteQuery& q);
  // The step of the link p -> c.
  static RouteStep stepCode(int p, int c, int orderMap, int npc25Menu);
  // Travels to `target`; true when the slot has entered the target at the end (mapID alone
  // names a map whose entry may still wait for its file). Blocks for the journey. While
  // another route travel of the slot runs it returns false at once, sending nothing.
  static bool travelTo(int target);
  // Carries a planned route out (the body of travelTo after planning).
  static bool runRoute(const Route& route);

  // --- Travel threads ---

  // Shows the wait dialog and travels to mapId on a thread of its own; nothing while a journey
  // of the slot runs.
  static void goToMap(int mapId);
  // Shows the wait dialog and leaves through exit `index` on a thread of its own; nothing while a
  // journey of the slot runs.
  static void nextMap(int index);
  // Joins the slot's last journey thread; call without holding the slot lock.
  static void joinJourney(Slot& slot);
  // The ending of a journey thread, posted to the window thread: the in-game screen when
  // connected, the dialog closed, loading cleared.
  static void endJourney();
};

}  // namespace qel
