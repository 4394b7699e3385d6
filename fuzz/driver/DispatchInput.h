#pragma once
// The dispatcher targets' common ground: the process's set-up (a home and work folder of its own,
// the server list asked of this machine, a 1024 x 600 display at zoom 2, this thread as the
// window thread), the slot's running canvas of 512 x 300 game pixels, and an input read as
// messages handed to the controller one by one.
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "../FuzzHome.h"
#include "handlers/Controller.h"
#include "host/GameCanvas.h"
#include "host/GameMidlet.h"
#include "net/Message.h"
#include "net/Session_ME.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/RecordWriter.h"
#include "platform/Slot.h"
#include "render/Display.h"

namespace qel::fuzz {

// Once per process; `name` names the folder (see FuzzHome.h).
inline void setUpDispatch(const std::string& name) {
  static bool done = [&] {
    setWorkDir(useOwnHome(name));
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

// Ends an input's slot: its session shut down when one was made, the slot closed, the records
// it handed over written and its failure-line counts ended (call it with the input's log capture
// still alive). So none of the input's work runs on into the next one, nor does the next one
// free what this one made: an input ends with more allocations than frees only when the
// process's caches keep something new (a picture, a colour), and only then does libFuzzer run it
// again and look for leaks.
inline void closeSlot(std::unique_ptr<Slot> slot) {
  if (slot->stateIfMade<Session_ME>()) {
    SlotBinding bind(*slot);
    Session_ME::gI().shutdown();
  }
  slot.reset();
  RecordWriter::flushAll();
  flushFailureLines(true);
}

}  // namespace qel::fuzz
