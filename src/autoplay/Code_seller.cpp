// The seller-account call of the worker's pass.
#include "autoplay/Code.h"

namespace qel {

void Code::sellerCall() {}

}  // namespace qel
