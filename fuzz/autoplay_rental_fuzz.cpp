// Random private lines and rental steps on a seeded slot with a manual clock, the lucky-draw
// rental or the command wait current.
//
// Input: the first byte picks the sender (the served bot, the next listed bot, the controller, a
// stranger), the current task (the rental, the command wait) and whether the served bot's answer
// is awaited; the rest is lines separated by line feeds. A line of one byte 0x01 is one step of
// the rental (the clock moved 700 ms), any other line is handed to the receiver as the dispatcher
// does. Nothing may escape; the receiver sends nothing itself; the two bot lists stay aligned;
// the stake is -1 or a coin amount; the rental is never its own return task.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "autoplay/Code.h"
#include "autoplay/bots/Auto_Cho_LenhVXMM.h"
#include "autoplay/bots/Auto_ThueBot_VXMM.h"
#include "driver/AutoplayInput.h"
#include "net/SendQueue.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "ui/ChatManager.h"
#include "world/Char.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qel;
  fuzz::setUpDispatch("qel_rental_fuzz");
  LogCapture quiet;
  ManualClockScope clock;
  auto slot = std::make_unique<Slot>(0);
  {
    SlotScope scope(*slot);
    fuzz::seedGameSlot();
    CodeState& code = Code::st();
    code.nameControl = "Chu";
    code.xuMinVX = 100;
    code.xuMaxVX = 900;
    for (const char* bot : {"Bình", "Chi", "Vắng"}) {
      code.vBotVXMMs.addElement(bot);
      code.vGiayDatVX.addElement(30);
    }
    // Where both bots stand within reach: no jump.
    Char& me = Char::gI();
    if (const std::shared_ptr<Char> bin = GameScr::findCharByName("Bình")) {
      me.cx = bin->cx;
      me.cy = bin->cy;
    }
    static const char* const kSenders[] = {"Bình", "Chi", "Chu", "Lạ"};
    const uint8_t pick = size > 0 ? data[0] : 0;
    const std::string sender = kSenders[pick % 4];
    code.thueBotVxmm = std::make_shared<Auto_ThueBot_VXMM>();
    auto wait = std::make_shared<Auto_Cho_LenhVXMM>();
    wait->mapID = TileMap::st().mapID;
    wait->zoneID = TileMap::st().zoneID;
    if (pick / 4 % 2 == 0) {
      code.auto_ = wait;
      Code::handlePrivateChat("Chu", "vxmm");
    } else {
      code.auto_ = wait;
    }
    Auto_ThueBot_VXMM::st().isWaitingConfirmation = pick / 8 % 2 == 1;
    fuzz::forEachLine(data, size, size > 0 ? 1 : 0, [&](const std::string& line) {
      try {
        if (line == "\x01") {
          if (code.auto_ == code.thueBotVxmm) code.thueBotVxmm->update();
          clock->advance(700);
        } else {
          const size_t before = SendQueue::gI().size();
          ChatManager::gI().addPrivateMessage(sender, sender, line);
          Code::handlePrivateChat(sender, line);
          if (SendQueue::gI().size() != before) std::abort();
        }
      } catch (...) {
        std::abort();
      }
      const Auto_ThueBot_VXMMState& s = Auto_ThueBot_VXMM::st();
      if (s.botNames.size() != s.botDelays.size()) std::abort();
      if (s.xuToTrade < -1) std::abort();
      if (code.thueBotVxmm->auto_ == code.thueBotVxmm) std::abort();
    });
  }
  return 0;
}
