#pragma once
// What the bag operations share: the bag item an answer was asked for, while its slot still
// holds it.
#include <memory>

namespace qel {

class Item;

// The item now at bag slot `asked->indexUI` while it is the item asked about: the same object
// or, after the bag was rebuilt, an item of the same template; else none.
std::shared_ptr<Item> bagItemFor(const std::shared_ptr<Item>& asked);

}  // namespace qel
