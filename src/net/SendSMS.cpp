/*
 * Leaves all four parameters unnamed because the empty body uses none.
 */
#include "net/SendSMS.h"

namespace qel {

void SendSMS::send(const std::string&, const std::string&, const std::shared_ptr<Command>&,
                   const std::shared_ptr<Command>&) {}

}  // namespace qel
