// Random private lines to the receiver on a seeded slot with a manual clock.
//
// Input: the first byte picks the sender (the group leader, a member, a party member, the
// controller, a stranger) and the current task (none, shop, delivery, massacre, fight in place,
// ring order, buyer, command wait, rented bot); the rest is lines separated by line feeds, each
// handed over as the dispatcher does, the clock moved 400 ms between lines. Nothing may escape,
// and every reply stays in the private queue.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "autoplay/Auto_Buy.h"
#include "autoplay/Auto_GiaoDo.h"
#include "autoplay/Auto_NTGT.h"
#include "autoplay/Auto_SellPro.h"
#include "autoplay/Code.h"
#include "autoplay/bots/Auto_Cho_LenhVXMM.h"
#include "autoplay/bots/Auto_ThueBot_VXMM.h"
#include "autoplay/tasks/Auto_TanSat.h"
#include "autoplay/tasks/Auto_TuDanh.h"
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
  fuzz::setUpDispatch("qel_privatechat_fuzz");
  LogCapture quiet;
  ManualClockScope clock;
  auto slot = std::make_unique<Slot>(0);
  {
    SlotScope scope(*slot);
    fuzz::seedGameSlot();
    CodeState& code = Code::st();
    Char::gI().cName = "Em";
    Char::gI().clevel = 3;
    GameScr::st().exps.assign(10, 1000);
    Char::st().isADanhNhom = true;
    code.cNameLeader = "Kiem";
    code.vMember.addElement("Ban");
    code.nameControl = "Chu";
    static const char* const kSenders[] = {"Kiem", "Ban", "Em", "Chu", "Lạ"};
    const uint8_t pick = size > 0 ? data[0] : 0;
    const std::string sender = kSenders[pick % 5];
    code.thueBotVxmm = std::make_shared<Auto_ThueBot_VXMM>();
    code.autobuy = std::make_shared<Auto_Buy>();
    switch (pick / 5 % 9) {
      case 1:
        Auto_SellPro::gI();
        code.auto_ = Auto_SellPro::st().instance;
        break;
      case 2:
        Auto_GiaoDo::gI().receiverChar = std::make_shared<Char>();
        Auto_GiaoDo::gI().receiverChar->cName = sender;
        code.auto_ = Auto_GiaoDo::st().instance;
        break;
      case 3: code.auto_ = std::make_shared<Auto_TanSat>(); break;
      case 4: code.auto_ = std::make_shared<Auto_TuDanh>(); break;
      case 5:
        Auto_NTGT::gI();
        code.auto_ = Auto_NTGT::st().instance;
        break;
      case 6: code.auto_ = code.autobuy; break;
      case 7: code.auto_ = std::make_shared<Auto_Cho_LenhVXMM>(); break;
      case 8:
        code.auto_ = code.thueBotVxmm;
        Auto_ThueBot_VXMM::st().botNames.addElement(sender);
        Auto_ThueBot_VXMM::st().isWaitingConfirmation = true;
        break;
      default: break;
    }
    const size_t before = SendQueue::gI().size();
    fuzz::forEachLine(data, size, size > 0 ? 1 : 0, [&](const std::string& line) {
      try {
        ChatManager::gI().addPrivateMessage(sender, sender, line);
        Code::handlePrivateChat(sender, line);
      } catch (...) {
        std::abort();
      }
      clock->advance(400);
    });
    // The reader never sends by itself: replies wait in the private queue.
    if (SendQueue::gI().size() != before) std::abort();
  }
  return 0;
}
