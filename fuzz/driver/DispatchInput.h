#pragma once
// The dispatcher targets' common ground: the process's set-up (a temporary home and work folder,
// the server list asked of this machine, a 1024 x 600 display at zoom 2, this thread as the
// window thread), the slot's running canvas of 512 x 300 game pixels, and an input read as
// messages handed to the controller one by one.
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "handlers/Controller.h"
#include "host/GameCanvas.h"
#include "host/GameMidlet.h"
#include "net/Message.h"
#include "platform/Paths.h"
#include "platform/Slot.h"
#include "render/Display.h"

namespace qel::fuzz {

// Once per process; `name` names the temporary folder.
inline void setUpDispatch(const std::string& name) {
  static bool done = [&] {
    std::string dir = "/tmp/" + name + "_XXXXXX";
    if (!::mkdtemp(dir.data())) std::abort();
    setHomeDir(dir);
    setWorkDir(dir);
    // A canvas made without a server list record asks for one: of this machine only, where
    // port 1 refuses at once. No input makes a target look up or reach another host, nor wait
    // for one when its slot closes.
    ::setenv(GameMidlet::kUrlVariable, "http://127.0.0.1:1/none", 1);
    Display::setZoomLevel(2);
    Display::setSize(1024, 600);
    Slot::setWindowThread();
    return true;
  }();
  (void)done;
}

// The current slot's canvas, 512 x 300 and running.
inline GameCanvasState& runningCanvas() {
  GameCanvasState& c = GameCanvas::st();
  c.w = 512;
  c.h = 300;
  c.hw = 256;
  c.hh = 150;
  c.bRun = true;
  return c;
}

// The input's messages, each a command byte, a 16-bit big-endian length and that many payload
// bytes (fewer when the input ends first), handed to the controller in order.
inline void dispatchAll(const uint8_t* data, size_t size) {
  auto controller = Controller::me();
  size_t at = 0;
  while (at + 3 <= size) {
    const int command = static_cast<int8_t>(data[at]);
    size_t length = (static_cast<size_t>(data[at + 1]) << 8) | data[at + 2];
    at += 3;
    length = std::min(length, size - at);
    Bytes payload(reinterpret_cast<const int8_t*>(data + at),
                  reinterpret_cast<const int8_t*>(data + at + length));
    at += length;
    controller->onMessage(std::make_shared<Message>(command, std::move(payload)));
  }
}

}  // namespace qel::fuzz
