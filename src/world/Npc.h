#pragma once
// A non-player character of the current map.
//
// Minimal form for the dialog answers and the task step: a character with its template, and
// the removal of the task marks.
#include <memory>

#include "world/Char.h"
#include "world/NpcTemplate.h"

namespace qel {

class Npc : public Char {
 public:
  std::shared_ptr<NpcTemplate> template_;  // "template" in the game

  // Removes the task mark of every non-player character of the map.
  static void npcBE();
};

}  // namespace qel
