#pragma once
// A non-player character of the current map.
//
// Minimal form for the dialog answers: a character with its template.
#include <memory>

#include "world/Char.h"
#include "world/NpcTemplate.h"

namespace qel {

class Npc : public Char {
 public:
  std::shared_ptr<NpcTemplate> template_;  // "template" in the game
};

}  // namespace qel
