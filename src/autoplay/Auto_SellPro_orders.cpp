// The shop bot's private lines: orders, the suppliers' phrases, the price list and the advert.
#include <algorithm>
#include <cstdio>
#include <exception>

#include "autoplay/Auto_SellPro.h"
#include "autoplay/Code.h"
#include "autoplay/bots/Auto_Chat_SellPro.h"
#include "platform/Clock.h"
#include "platform/Slot.h"
#include "platform/Text.h"
#include "world/Char.h"
#include "world/ItemTemplate.h"
#include "world/TileMap.h"

namespace qel {

namespace {

// Moves the last call 55,000 ms into the past, so of the 60,001 ms gap between supplier calls only
// 5,001 ms remain and the next supplier is tried soon.
constexpr int64_t kSupplierAnswerShiftMs = 55000;
// Goes with the 35 in the refusal text below: the last refused moment, 34,000 ms, still shows 1
// second and never 0.
constexpr int64_t kInviteQuietMs = 34001;

}  // namespace

std::string Auto_SellPro::callLine(int room) {
  // For map 5, zone 2, room 4 and stock ids 12 and 30 the line reads "@cmdcall $5:2:4 12:30# 47",
  // the last number being random.
  const TileMapState& map = TileMap::st();
  return "@cmdcall $" + std::to_string(map.mapID) + ":" + std::to_string(map.zoneID) + ":" +
         std::to_string(room) + " " + joinStockIds() + "# " + std::to_string(Code::randomz(10, 99));
}

void Auto_SellPro::takePrivateLine(const std::string& sender, const std::string& line) {
  // Runs on the reader thread, so the slot lock is taken before the trade fields are touched. The
  // method only records an order; the worker's next pass serves it.
  SlotScope scope;
  Auto_SellProState& s = st();
  if (s.stockTable.size() == 0) return;
  const int64_t now = Clock::now();
  const bool supplier = isSupplier(sender);
  // Returns for every sender, so this line never gets a price list as its answer.
  if (line == "Hiện tại không online.") {
    if (supplier) lastSupplierCall = now - kSupplierAnswerShiftMs;
    return;
  }
  if (supplier && contains(line, "em an com chua")) {
    const int room = countFreeBagSlots();
    // Two free slots are held back from the number told to the supplier: 3 free slots offer room
    // for 1 item.
    if (room >= 3)
      Code::sendPrivateChat(sender, callLine(room - 2));
    else
      Code::sendTradeMsg(sender, "em an com roi");
    return;
  }
  if (supplier && contains(line, "chua co hang goi cc")) {
    lastSupplierCall = now - kSupplierAnswerShiftMs;
    return;
  }
  if (!startsWith(line, "buy") && !startsWith(line, "mua")) return sendPriceList(sender);
  // buyerChar is set while a trade is being served. A repeated order from the same buyer is
  // dropped without a word; other players are asked to wait.
  if (buyerChar) {
    if (buyerChar->cName != sender)
      Code::sendTradeMsg(sender, "Mình đang giao dịch với người khác bạn chờ chút nhé!");
    return;
  }
  const int64_t sinceInvite = now - inviteTime;
  if (sinceInvite < kInviteQuietMs) {
    // Whole seconds: 10,500 ms after the invitation gives 35 - 10 = 25.
    Code::sendTradeMsg(sender, "Mình chỉ có thể giao dịch sau " +
                                   std::to_string(35 - sinceInvite / 1000) + " giây nữa.");
    return;
  }
  // "mua 5 hp" gives the quantity in piece 1 and the code in piece 2. Empty pieces are kept, so a
  // second blank after "mua" shifts both, and "5" is looked up as the code. Pieces after the third
  // are ignored.
  const std::vector<std::string> pieces = splitKeepEmpty(line, " ");
  if (pieces.size() < 3 || !s.stockTable.containsKey(pieces[2])) return sendPriceList(sender);
  int32_t quantity = 0;
  try {
    quantity = parseInt(pieces[1]);
  } catch (const std::exception&) {
    return sendPriceList(sender);
  }
  if (quantity < 1) return sendPriceList(sender);
  std::shared_ptr<Item_SellPro> entry = s.stockTable.get(pieces[2]);
  if (!entry || !entry->template_) {
    currentOrder.reset();
    s.stockTable.remove(pieces[2]);
    saveStock();
    std::puts("Lỗi get data");
    return;
  }
  currentOrder = entry;
  // Stacked goods are not capped, since one stack fills one trade slot. For other goods an order
  // of 20 becomes 12.
  orderQuantity = entry->template_->isUpToUp ? quantity : std::min(quantity, kMaxUnstacked);
  // The name takes the next pass out of the idle branch and lets findBuyerChar look for the buyer;
  // state 1 then leads to serveOrder.
  buyerName = sender;
  tradeState = 1;
}

void Auto_SellPro::sendPriceList(const std::string& name) {
  SlotScope scope;
  // One list is sent at a time. A request that comes while another list is going out is dropped,
  // not queued.
  if (st().stockTable.size() == 0 || Auto_Chat_SellPro::st().isAChatting) return;
  Auto_Chat_SellPro(name).startChat();
}

void Auto_SellPro::postAdvert() {
  Auto_SellProState& s = st();
  const int64_t now = Clock::now();
  if (!s.advertEnabled || !s.advertLines || s.advertLines->empty()) return;
  if (now - s.lastAdvertTime <= s.advertPeriodMs) return;
  // Starts over after the last line, and also when the index no longer fits the current lines.
  if (advertIndex < 0 || advertIndex >= static_cast<int>(s.advertLines->size())) advertIndex = 0;
  Code::sendPublicChat((*s.advertLines)[static_cast<size_t>(advertIndex)]);
  ++advertIndex;
  s.lastAdvertTime = now;
}

}  // namespace qel
