// Attacks, hits, monsters, falls and experience, duels, ground items and pick-ups.
// Reader thread, slot lock held.
#include "handlers/Cases.h"

namespace qel::cases {

void combat(Controller& c, Message& m) {
  switch (m.command) {
    default:
      break;
  }
}

}  // namespace qel::cases
