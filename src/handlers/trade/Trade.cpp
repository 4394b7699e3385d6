// Bag, box and money, item moves, upgrade results, window item lists, stands and trade.
// Reader thread, slot lock held.
#include "handlers/Cases.h"

namespace qel::cases {

void trade(Controller& c, Message& m) {
  switch (m.command) {
    default:
      break;
  }
}

}  // namespace qel::cases
