// Random private lines to the shop bot on a seeded slot with a stock of three entries and a
// supplier, on a manual clock. The first byte picks the sender (a stranger, the supplier by its
// tagged name, the character in the map); the rest is lines separated by line feeds. Nothing may
// escape; an order taken names a stocked entry with a quantity of at least 1 (at most 12 of a
// template that does not stack) and the sender as the buyer.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "autoplay/Auto_SellPro.h"
#include "autoplay/bots/Auto_Chat_SellPro.h"
#include "driver/AutoplayInput.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Slot.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qel;
  fuzz::setUpDispatch("qel_shoporders_fuzz");
  LogCapture quiet;
  ManualClockScope clock;
  auto slot = std::make_unique<Slot>(0);
  SlotScope scope(*slot);
  fuzz::seedGameSlot();
  Auto_SellProState& s = Auto_SellPro::st();
  auto stock = [&s](const std::string& code, int id, bool stacks, int price) {
    auto t =
        std::make_shared<ItemTemplate>(static_cast<int16_t>(id), 3, 2, code, "", 0, 0, 0, stacks);
    ItemTemplates::add(t);
    s.stockTable.put(code, std::make_shared<Item_SellPro>(Item_SellPro{t, code, price}));
  };
  stock("a1", 215, false, 5000);
  stock("s1", 7, true, 100);
  stock("Zz", 9, false, 2147483647);
  s.supplierNames.addElement("Nong");
  // No price-list thread: the list counts as running.
  Auto_Chat_SellPro::st().isAChatting = true;
  static const char* const kSenders[] = {"Lạ", "[X]Nong", "Bình"};
  const std::string sender = kSenders[(size > 0 ? data[0] : 0) % 3];
  Auto_SellPro& bot = Auto_SellPro::gI();
  fuzz::forEachLine(data, size, size > 0 ? 1 : 0, [&](const std::string& line) {
    try {
      bot.takePrivateLine(sender, line);
    } catch (...) {
      std::abort();
    }
    if (bot.tradeState == 1) {
      const std::shared_ptr<Item_SellPro>& order = bot.currentOrder;
      if (!order || !s.stockTable.containsKey(order->name) || bot.buyerName != sender ||
          bot.orderQuantity < 1 || (!order->template_->isUpToUp && bot.orderQuantity > 12))
        std::abort();
      bot.tradeState = 0;
      bot.buyerName.reset();
    }
  });
  return 0;
}
