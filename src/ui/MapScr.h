#pragma once
// The world map screen of a slot: the world view (the world picture with a marker per map, the
// current map, the quest map, the order tasks' maps and a cursor) or the current-map view (the
// mini-map picture with monsters, party members, non-player characters, exits and the own
// character). Arrow keys move the cursor, a drag scrolls the view, a tap places the cursor; the
// soft keys close the screen, switch the views and travel to the selected map.
//
//   MapScr::open();   // the in-game screen's map button (GameScr.openMap)
//
// One instance per slot, made at the first opening and kept. While the screen is current the
// slot's atlas sheets and its tile set's strip are dropped; leaving restores them. Everything
// runs on the window thread with the slot bound and locked, except the leave hook when a journey
// ends, which is posted to the window thread too.
#include <any>
#include <memory>

#include "host/mScreen.h"
#include "ui/IActionListener.h"

namespace qel {

class Image;
class MapScr;

// Class-level values of the screen, one set per slot.
struct MapScrState {
  std::shared_ptr<MapScr> instance;   // none until the first opening
  std::shared_ptr<Image> imgMap;      // the world picture, loaded at the first opening and kept
  std::shared_ptr<Image> imgX;        // the marker (16 x 16)
  std::shared_ptr<Image> imgPointer;  // the cursor (20 x 18)
  int mapW = 0, mapH = 0;             // extent of the world picture used for centring
  int dx = 0, dy = 0;                 // offset added to the marker table
  int mfx = 0, mfy = 0;               // cursor, view coordinates
  int mpoint = 0;                     // selected map id, -1 none
  int lastpoint = -1;                 // the selection before the last one, -1 none
  int mcmx = 0, mcmy = 0;             // view camera
  int mcmtoX = 0, mcmtoY = 0;         // its target
  int mcmdx = 0, mcmdy = 0;           // easing remainders, sixteenths
  int mcmxLim = 0, mcmyLim = 0;       // largest camera position, never below 0
  int taskmapId = -1;                 // map of the own quest step, -1 none
};

// The world map screen.
class MapScr : public mScreen {
 public:
  static constexpr int kClose = 1000;
  static constexpr int kChange = 1001;
  static constexpr int kTravel = 14004;
  static constexpr const char* kTravelCaption = "Chuyển đến";

  static MapScrState& st();

  // The map button: nothing on a map of kind 1; otherwise the slot's screen (made at the first
  // call) is opened.
  static void open();

  MapScr();

  int maxPX = 0, maxPY = 0;     // largest cursor position
  int xM = 0, yM = 0;           // top-left of the mini-map picture in the current-map view
  int lastX = 0, lastY = 0;     // pointer at the previous drag step
  bool modeCurrentMap = false;  // false: world view
  bool trans = false;           // a drag of the view is under way

  // Soft keys: 1000 closes (a dead own character is given 0 hit points first), 1001 switches
  // the views, 14004 travels to the selected map on a journey thread (the screen stays current
  // until it ends; nothing while another journey runs).
  void perform(int idAction, std::any p) override;
  // Leaving: the tile set's pictures and the atlas sheets again.
  void onLeave() override;
  void paint(mGraphics& g) override;
  // Opening: drops the big pictures, makes the soft keys, loads the world pictures the first
  // time, centres the marker table, lays the view out and selects the map under the cursor.
  void switchToMe() override;
  // Per frame: soft keys, camera easing, cursor keys, the quest map, pointer drag and tap.
  void updateKey() override;

  // Layout of the current view: soft keys, limits, cursor and camera target.
  void layOutView();
  // Selects the map whose marker lies within 10 pixels of the cursor (lowest id first). Only a
  // tap (byTap) on the map already selected sends the administrator's move to it, and then
  // nothing stays selected.
  void selectMapAtCursor(bool byTap = false);

 private:
  std::shared_ptr<Command> travelCommand();
  // The three soft keys, made anew.
  void makeCommands();
  void paintWorld(mGraphics& g, bool& legend);
  // Draws the current-map view; true when a non-player character was drawn.
  bool paintCurrentMap(mGraphics& g);
  void label(mGraphics& g, int id, int height, bool yellow);

  OwnListener self_{this};
};

}  // namespace qel
