#pragma once
// A non-player character of the current map.
//
// Minimal form for the dialog answers, the task step and the screen's update: a character with
// its template, the removal of the task marks, and an update of its own that does nothing yet.
#include <memory>

#include "world/Char.h"
#include "world/NpcTemplate.h"

namespace qel {

class Npc : public Char {
 public:
  std::shared_ptr<NpcTemplate> template_;  // "template" in the game

  // The non-player character's own per-frame update, in place of a character's.
  void pxw() override {}

  // Removes the task mark of every non-player character of the map.
  static void npcBE();
};

}  // namespace qel
