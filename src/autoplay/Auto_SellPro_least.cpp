// Least form until the shop bot's price list lands: no stock, no line.
#include <string>

#include "autoplay/Auto_SellPro.h"

namespace qel {

MyVector<std::string> Auto_SellPro::sellerAP() {
  return {};
}

}  // namespace qel
