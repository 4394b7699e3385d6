// Random party lines to the remote control, and random texts to the "$...#" value and the split,
// on a seeded slot with a manual clock.
//
// Input: the first byte picks the sender (the stored leader, the leader in other case, a
// stranger) and the current task (none, buff, massacre, boss kill, evil beast); the rest is
// lines separated by line feeds. A line that begins with "$" goes to the value and the split,
// any other to the remote control. Only GameError may leave them (the dispatcher catches it).
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "autoplay/Code.h"
#include "autoplay/tasks/Auto_Buff.h"
#include "autoplay/tasks/Auto_PK_Boss.h"
#include "autoplay/tasks/Auto_TaThu.h"
#include "autoplay/tasks/Auto_TanSat.h"
#include "driver/AutoplayInput.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "platform/Slot.h"
#include "world/Char.h"
#include "world/TileMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qel;
  fuzz::setUpDispatch("qel_partychat_fuzz");
  LogCapture quiet;
  ManualClockScope clock;
  auto slot = std::make_unique<Slot>(0);
  {
    SlotScope scope(*slot);
    fuzz::seedGameSlot();
    CodeState& code = Code::st();
    Char::gI().cName = "Em";
    Char::st().isADanhNhom = true;
    code.cNameLeader = "Kiem";
    static const char* const kSenders[] = {"Kiem", "kiem", "Lạ"};
    const uint8_t pick = size > 0 ? data[0] : 0;
    const std::string sender = kSenders[pick % 3];
    switch (pick / 3 % 5) {
      case 1: code.auto_ = code.buff; break;
      case 2: code.auto_ = code.tanSat; break;
      case 3: code.auto_ = std::make_shared<Auto_PK_Boss>(22); break;
      case 4: code.auto_ = code.taThu; break;
      default: break;
    }
    fuzz::forEachLine(data, size, size > 0 ? 1 : 0, [&sender](const std::string& line) {
      try {
        if (!line.empty() && line[0] == '$') {
          Code::splitTextToArray(line, " ");
          Code::extractPayload(line);
        } else {
          Code::handlePartyChat(sender, line);
        }
      } catch (const GameError&) {
        // The dispatcher's boundary prints it.
      } catch (...) {
        std::abort();
      }
    });
  }
  return 0;
}
