#pragma once
// The item windows' roads in a real window: the own character "Kiếm" with the fixture's money
// and an empty bag, the road's item templates and their icons at the window's zoom, the entry
// that waits for the bag, whether a window's painter drew, and the closer of every item window.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "handlers/WorldWindowTest.h"
#include "peer/Blobs.h"
#include "peer/DataRoad.h"
#include "peer/WorldKit.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "ui/Menu.h"
#include "world/Char.h"

namespace qel::test {

class ItemRoadTest : public WorldWindowTest {
 protected:
  // The own character with 2,500,750 xu, 150,000 yen, 5,000 gold and that many empty bag slots.
  static peer::kit::PeerOwnChar richOwn(size_t bagSlots) {
    peer::kit::PeerOwnChar own;
    own.xu = 2'500'750;
    own.yen = 150'000;
    own.luong = 5'000;
    own.bag.assign(bagSlots, {});
    return own;
  }
  // Templates 0 to count - 1, each "Vật n" of level 10 with icon 2000 + n, then shaped.
  static peer::ItemBlob templates(int count,
                                  const std::function<void(int, peer::PeerItemTemplate&)>& shape) {
    peer::ItemBlob items;
    for (int i = 0; i < count; ++i) {
      peer::PeerItemTemplate t;
      t.name = "Vật " + std::to_string(i);
      t.level = 10;
      t.iconID = 2000 + i;
      shape(i, t);
      items.items.push_back(t);
    }
    return items;
  }
  void serveItems(const peer::ItemBlob& items) {
    road.blobReplies[-119] = peer::blobPayload(-119, items.build());
  }
  // Answers an icon request with its stand-in picture at the window's zoom.
  bool answerIcon(peer::PeerConn& c, const peer::RoadRequest& r) {
    if (r.kind != "requestIcon") return false;
    c.send(-28, peer::iconPayload(r.id, peer::standInIconPicture(r.id, zoom.load())));
    return true;
  }
  // Enters the world on slot 1 and waits for its bag of bagSize slots.
  bool enterWithBag(size_t bagSize) {
    if (!enterGame()) return false;
    zoom = QEL::zoomLevel();
    conn = road.requests().back().conn;
    return frameUntil(
        [bagSize](GameCanvasState&) { return Char::gI().arrItemBag.size() == bagSize; });
  }
  // The window the server opened is painted (the painters note their names).
  bool shown(const std::string& painter) {
    return frameUntil([&painter](GameCanvasState&) {
      const auto& p = GameScr::st().windowsPainted;
      return std::find(p.begin(), p.end(), painter) != p.end();
    });
  }
  // The captions of the menu shown, none while it is not.
  std::vector<std::string> menu() {
    return slot1([](GameCanvasState& c) {
      std::vector<std::string> out;
      if (c.menu && c.menu->showMenu && c.menu->menuItems)
        for (const auto& cmd : c.menu->menuItems->snapshot()) out.push_back(cmd->caption);
      return out;
    });
  }
  // Frames until the left soft key is the action's.
  bool leftIs(int idAction) {
    return frameUntil([idAction](GameCanvasState&) {
      const auto& l = GameScr::gI().left;
      return l && l->idAction == idAction;
    });
  }
  // Frames until the server has seen the request.
  bool requested(int command, const peer::Buf& payload) {
    return frameUntil([&](GameCanvasState&) {
      for (const peer::RoadRequest& r : road.requests())
        if (r.command == command && r.payload == payload) return true;
      return false;
    });
  }
  // The payloads of slot 1's frames of a command, in order.
  std::vector<peer::Buf> payloads(int command) {
    std::vector<peer::Buf> out;
    for (const peer::ClientFrame& f : peer->frames(conn))
      if (f.command == command) out.push_back(f.payload);
    return out;
  }
  void closeAll() {
    // The close key's action belongs to the action dispatcher; the test closes for it.
    slot1([](GameCanvasState&) {
      GameScr::gI().resetButton();
      return 0;
    });
    for (int i = 0; i < 3; ++i) app->frame();
  }

  std::atomic<int> zoom{2};  // of the icons answered
  int conn = 0;              // slot 1's connection
};

}  // namespace qel::test
