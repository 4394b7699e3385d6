#pragma once
// A non-player character of the current map.
//
// Minimal form for the dialog answers, the task step and the map entry: a character with its
// template, the map entry's constructor over the slot's template table, and the removal of the
// task marks.
#include <memory>
#include <vector>

#include "world/Char.h"
#include "world/NpcTemplate.h"

namespace qel {

struct NpcState {
  // The templates by number; filled from the map data.
  std::vector<std::shared_ptr<NpcTemplate>> arrNpcTemplate;
};

class Npc : public Char {
 public:
  static NpcState& st();

  Npc() = default;
  // State, position and template number (outside the table: GameError); the index is not kept.
  Npc(int index, int status, int x, int y, int templateId);

  std::shared_ptr<NpcTemplate> template_;  // "template" in the game

  // Removes the task mark of every non-player character of the map.
  static void npcBE();
};

}  // namespace qel
