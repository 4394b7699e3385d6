#pragma once
// Fixtures of the mounted-picture tests: a mount in a character's slot 4, a part table, and
// part-info payloads handed to the reader.
#include <memory>

#include "net/Message.h"
#include "peer/PartInfoKit.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/CharPartInfo.h"
#include "world/Item.h"
#include "world/Part.h"

namespace qel::test {

// Puts an item of that template id into the character's mount slot 4.
inline void mountOn(Char& c, int templateId) {
  auto t = std::make_shared<ItemTemplate>();
  t->id = static_cast<int16_t>(templateId);
  t->type = 33;
  auto mount = std::make_shared<Item>();
  mount->template_ = t;
  c.arrItemMounts.at(4) = mount;
}

// A part of that type whose picture k has the small-image id firstImage + k.
inline std::shared_ptr<Part> partOf(int type, int firstImage) {
  auto p = std::make_shared<Part>(type);
  for (size_t k = 0; k < p->pi.size(); ++k) {
    p->pi[k] = std::make_shared<PartImage>();
    p->pi[k]->id = static_cast<int16_t>(firstImage + static_cast<int>(k));
  }
  return p;
}

// The part-info reader over these bytes.
inline void readPartInfo(const peer::Buf& b) {
  Message m(-28, Bytes(b.begin(), b.end()));
  CharPartInfo::readPartInfo(m);
}

}  // namespace qel::test
