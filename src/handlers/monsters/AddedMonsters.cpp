// Monsters added to the map by the server (122, sub-command 0). Reader thread, slot lock held.
#include "handlers/Controller.h"

namespace qel {

void Controller::gameAI(Message& msg) {}

}  // namespace qel
