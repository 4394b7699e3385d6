/*
 * Sizes a part's picture list by its type; an unknown type gets an empty list.
 */
#include "world/Part.h"

namespace qel {

namespace {
size_t imagesOfType(int type) {
  switch (type) {
    case 0: return 8;
    case 1: return 18;
    case 2: return 10;
    case 3: return 2;
    default: return 0;
  }
}
}  // namespace

Part::Part(int type) : pi(imagesOfType(type)) {}

}  // namespace qel
