#pragma once
// The item windows' roads in a real window: the own character "Kiếm" with the fixture's money
// and an empty bag, the road's item templates and their icons at the window's zoom, the entry
// that waits for the bag, whether a window's painter drew, and the closer of every item window.
#include <GLFW/glfw3.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "handlers/WorldWindowTest.h"
#include "peer/Blobs.h"
#include "peer/DataRoad.h"
#include "peer/ItemPayloads.h"
#include "peer/PeerBytes.h"
#include "peer/TradeRoom.h"
#include "peer/WorldKit.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "ui/Dialog.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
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
  // The private lines the client sent to the name, trade tags ("@NN: ") removed.
  std::vector<std::string> linesTo(const std::string& name) {
    std::vector<std::string> out;
    for (const peer::RoadRequest& r : road.requests()) {
      if (r.command != -22) continue;
      peer::PeerReader in(r.payload);
      if (in.utf() != name) continue;
      std::string text = in.utf();
      if (text.size() > 5 && text[0] == '@' && text.compare(3, 2, ": ") == 0) text = text.substr(5);
      out.push_back(text);
    }
    return out;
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
  // The details panel that a focused item shows takes Up and Down: it is put away before such
  // a key.
  void upDown(int k) {
    slot1([](GameCanvasState&) { return GameScr::st().isPaintItemInfo = false; });
    key(k);
  }
  void toTitle() {
    for (int i = 0; i < 8 && slot1([](GameCanvasState&) { return GameScr::st().indexTitle; }); ++i)
      upDown(GLFW_KEY_UP);
  }
  // From the window's title row to its bag tab's grid, or back up and over to the row `rows`
  // below the window's title.
  void toBag() {
    key(GLFW_KEY_RIGHT);
    upDown(GLFW_KEY_DOWN);
  }
  void toWindow(int rows = 1) {
    toTitle();
    key(GLFW_KEY_LEFT);
    for (int i = 0; i < rows; ++i) upDown(GLFW_KEY_DOWN);
  }
  // Steps left or right along the focused row or grid to slot `to` (at most `steps` keys).
  void stepTo(int to, int steps = 30) {
    for (int i = 0; i < steps; ++i) {
      const int at = slot1([](GameCanvasState&) { return GameScr::st().indexSelect; });
      if (at == to) return;
      key(at < to ? GLFW_KEY_RIGHT : GLFW_KEY_LEFT);
    }
  }
  // The server opens the window of that type; its painter draws.
  void openWindow(int typeUI, const char* painter) {
    road.push(30, peer::kit::titledWindow(typeUI, "", ""), conn);
    ASSERT_TRUE(shown(painter)) << peer->dump();
  }
  // From the window's title row into the bag, "Chọn" (the left key, `select`) on each bag slot
  // in turn, each leaving the bag; `steps` bounds each walk.
  void chooseFromBag(int select, int steps, std::initializer_list<int> slots) {
    toTitle();
    toBag();
    for (const int s : slots) {
      stepTo(s, steps);
      ASSERT_TRUE(leftIs(select)) << where();
      key(GLFW_KEY_F1);
      ASSERT_TRUE(frameUntil([s](GameCanvasState&) { return !Char::gI().arrItemBag[s]; }))
          << where();
    }
  }
  // Frames until a question (the message dialog with a left command) is shown.
  bool questionShown() {
    return frameUntil([](GameCanvasState& c) {
      return c.currentDialog && c.currentDialog.get() == static_cast<Dialog*>(c.msgdlg.get()) &&
             c.msgdlg->left;
    });
  }
  // The focus and the left soft key, for a failure's message.
  std::string where() {
    return slot1([](GameCanvasState&) {
      const auto& s = GameScr::st();
      const auto& l = GameScr::gI().left;
      return "menu " + std::to_string(s.indexMenu) + " title " + std::to_string(s.indexTitle) +
             " select " + std::to_string(s.indexSelect) + " left " +
             (l ? l->caption + " " + std::to_string(l->idAction) : std::string("-"));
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
  // Frames until the trade room's transcript holds the line (bounded).
  bool noted(const peer::TradeRoom& trade, const std::string& line) {
    return frameUntil([&](GameCanvasState&) {
      const std::vector<std::string> t = trade.transcript();
      return std::find(t.begin(), t.end(), line) != t.end();
    });
  }

  std::atomic<int> zoom{2};  // of the icons answered
  int conn = 0;              // slot 1's connection
};

}  // namespace qel::test
