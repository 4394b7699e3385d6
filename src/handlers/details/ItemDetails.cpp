// Item details for a window (42), another player's worn items (94), the stand's item (104) and
// the gem inlay result (124). Reader thread, slot lock held.
#include "handlers/Controller.h"

namespace qel {

void Controller::gameAH(Message& msg) {}
void Controller::gameAB(Message& msg) {}
void Controller::gameAC(Message& msg) {}
void Controller::gameAM(Message& msg) {}

}  // namespace qel
