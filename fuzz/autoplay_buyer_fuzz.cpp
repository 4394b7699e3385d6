// Random private lines and invitations to the buyer bot on a seeded slot with a manual clock.
//
// Input: the first byte picks the sender (a stranger, the deal's partner, the controller), the
// buy list (empty or two entries), a deal already pending and the trade window open; the rest is
// lines separated by line feeds. A line's first byte picks the way in (the receiver as the
// dispatcher calls it, the bot's own handler, an invitation from the sender) and the rest is the
// text. Nothing may escape; only trade answers (44, 56) go out at once, every private reply
// stays in the queue; with an empty list no buying deal is ever armed.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "autoplay/Auto_Buy.h"
#include "autoplay/Code.h"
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
  fuzz::setUpDispatch("qel_buyer_fuzz");
  LogCapture quiet;
  ManualClockScope clock;
  auto slot = std::make_unique<Slot>(0);
  {
    SlotScope scope(*slot);
    fuzz::seedGameSlot();
    CodeState& code = Code::st();
    Char::gI().cName = "Em";
    code.nameControl = "Chu";
    static const char* const kSenders[] = {"Lạ", "Ban", "Chu"};
    const uint8_t pick = size > 0 ? data[0] : 0;
    const std::string sender = kSenders[pick % 3];
    const bool listed = pick & 0x04;
    if (listed) {
      Auto_Chat_Buy::st().itemList.addElement(BuyEntry{16, 1500});
      Auto_Chat_Buy::st().itemList.addElement(BuyEntry{217, 1});
    }
    code.autobuy = Auto_Buy::st().instance = std::make_shared<Auto_Buy>();
    code.auto_ = code.autobuy;
    Auto_Buy& bot = *code.autobuy;
    bot.resetAuto();
    if (pick & 0x08) {
      bot.tradePartnerName = "Ban";
      bot.isTrading = true;
      bot.isSellMode = listed;
    }
    GameScr::st().isPaintTrade = pick & 0x10;
    fuzz::forEachLine(data, size, size > 0 ? 1 : 0, [&](const std::string& line) {
      const std::string text = line.empty() ? line : line.substr(1);
      const size_t before = SendQueue::gI().size();
      try {
        switch (line.empty() ? 0 : static_cast<uint8_t>(line[0]) % 3) {
          case 0:
            ChatManager::gI().addPrivateMessage(sender, sender, text);
            Code::handlePrivateChat(sender, text);
            break;
          case 1: bot.TradeCommand(sender, text); break;
          default: bot.InviteTrade(sender, 2001); break;
        }
      } catch (...) {
        std::abort();
      }
      // The reader sends only the answer to an invitation; replies wait in the private queue.
      const auto sent = SendQueue::gI().snapshot();
      for (size_t i = before; i < sent.size(); ++i)
        if (sent[i]->command != 44 && sent[i]->command != 56) std::abort();
      if (!listed && bot.isTrading && bot.isSellMode && !(pick & 0x08)) std::abort();
      if (bot.isTrading && bot.tradePartnerName.empty()) std::abort();
      clock->advance(400);
    });
  }
  return 0;
}
