// Least form until the buyer bot lands: no buy entry, no line.
#include <string>

#include "autoplay/Auto_Buy.h"

namespace qel {

MyVector<std::string> Auto_Chat_Buy::getItemDisplayList() {
  return {};
}

}  // namespace qel
