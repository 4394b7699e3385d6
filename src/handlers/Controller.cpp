#include "handlers/Controller.h"

namespace qel {

void Controller::gameAA(const MessagePtr&) {}

}  // namespace qel
