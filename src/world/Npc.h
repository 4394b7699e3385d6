#pragma once
// A non-player character of the current map.
//
// Minimal form for the dialog answers, the task step, the screen's update, the map data reader
// and the map entry: a character with its template, the map entry's constructor over the slot's
// template table, the removal of the task marks, an update of its own that does nothing yet,
// and the slot's template table.
#include <memory>
#include <vector>

#include "world/Char.h"
#include "world/NpcTemplate.h"

namespace qel {

struct NpcState {
  // By template id; replaced whole by each map blob, empty before the first. A slot may be empty
  // while the table is filled.
  std::vector<std::shared_ptr<NpcTemplate>> arrNpcTemplate;
};

class Npc : public Char {
 public:
  static NpcState& st();

  Npc() = default;
  // State, position and template number (outside the table: GameError); the index is not kept.
  Npc(int index, int status, int x, int y, int templateId);

  std::shared_ptr<NpcTemplate> template_;  // "template" in the game

  // The non-player character's own per-frame update, in place of a character's.
  void pxw() override {}

  // Removes the task mark of every non-player character of the map.
  static void npcBE();
};

}  // namespace qel
