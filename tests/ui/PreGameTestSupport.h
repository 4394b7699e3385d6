#pragma once
// A slot ready for the pre-game screens: a 512 x 300 canvas (a 1024 x 600 window at zoom 2) in
// the touch layout, its canvas object, a two-language server list, the client variant chosen,
// the Vietnamese texts and the pre-game screens made; frames, taps and keys driven by hand; the
// requests the slot queued, decoded by the scripted server's own reader.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/GameCanvas.h"
#include "host/GameMidlet.h"
#include "host/HostTestSupport.h"
#include "host/mScreen.h"
#include "net/SendQueue.h"
#include "peer/LoginRoad.h"
#include "platform/RMS.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/SelectServerScr.h"
#include "ui/mResources.h"

namespace qel::test {

// Vietnamese servers first, then English ones.
inline const char* kPreGameList =
    "Alpha:10.0.0.1:14441:1:0,Beta:10.0.0.2:14442:2:0,Gamma:10.0.0.3:14443:3:1,"
    "Delta:10.0.0.4:14444:4:1";

class PreGameTest : public SlotTest {
 protected:
  void SetUp() override {
    SlotTest::SetUp();
    auto& c = canvas();
    c.instance = std::make_shared<GameCanvas>();
    c.bRun = true;
    c.isTouch = true;
    RMS::saveRMS("typeClient", Bytes{0});
    useList(kPreGameList);
    mResources::setLanguage(0);
    SelectServerScr::setPasswordTest();  // as loading the list at the slot's start does
    GameCanvas::initGameCanvas();
    c.languageScr = nullptr;
  }

  // The server list of a list text; an empty text is an empty list.
  static void useList(const std::string& text) {
    if (text.empty()) {
      GameMidlet::setCurrent(ServerList{});
      return;
    }
    auto list = GameMidlet::parse(text);
    ASSERT_TRUE(list.has_value()) << text;
    GameMidlet::setCurrent(*list);
  }

  // One frame of the slot (dialog, menu, screen update and keys).
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) canvas().instance->update();
  }
  // A click released at (x, y), game pixels; its frame is run.
  void tap(int x, int y, bool click = true) {
    auto& c = canvas();
    c.px = x;
    c.py = y;
    c.isPointerDown = false;
    c.isPointerClick = click;
    c.isPointerJustRelease = true;
    frame();
  }
  // A key index pressed (2 up, 4 left, 5 fire, 6 right, 8 down, 12 / 13 soft keys); its frame
  // is run.
  void press(int index) {
    canvas().keyPressedz[static_cast<size_t>(index)] = true;
    frame();
  }

  // Waits until the scripted server has n requests of the kind, with the slot lock released
  // so that the session's threads run.
  static bool serverGot(const peer::LoginRoad& road, const std::string& kind, size_t n = 1) {
    SlotUnlock unlock;
    return road.waitFor(kind, n);
  }

  // The queued requests, decoded.
  static std::vector<peer::RoadRequest> sent() {
    std::vector<peer::RoadRequest> out;
    for (const auto& m : SendQueue::gI().snapshot()) {
      peer::ClientFrame f;
      f.command = m->command;
      Bytes data = m->getData();
      f.payload.assign(data.begin(), data.end());
      out.push_back(peer::decodeRequest(f));
    }
    return out;
  }
  static std::vector<std::string> sentKinds() {
    std::vector<std::string> kinds;
    for (const auto& r : sent()) kinds.push_back(r.kind);
    return kinds;
  }
};

}  // namespace qel::test
