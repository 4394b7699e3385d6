// The answer of the chat line's question on the shop's stock.
#include "autoplay/Auto_SellPro.h"
#include "screen/GameScr.h"

namespace qel {

void GameScr::clearSalePrices() {
  Auto_SellPro::clearStock();
}

}  // namespace qel
