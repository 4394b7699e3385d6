#pragma once
// A non-player character of the current map: a character with a template, drawn from the
// template's head, leg and body parts (three templates as one picture), its name in yellow and
// a focus arrow, and the quest guide's looping effect while the guide points at it.
//
// The map entry makes them on the reader thread; the update and the paint run on the window
// thread; all with the slot lock held. Class-level fields live in NpcState, one set per slot.
#include <memory>
#include <vector>

#include "world/Char.h"
#include "world/NpcTemplate.h"

namespace qel {

// The non-player character templates of the slot (Npc::st()).
struct NpcState {
  // By template id; replaced whole by each map blob, empty before the first. A slot may be empty
  // while the table is filled.
  std::vector<std::shared_ptr<NpcTemplate>> arrNpcTemplate;
};

// A non-player character of the current map.
class Npc : public Char {
 public:
  static NpcState& st();

  // The character defaults.
  Npc() = default;
  // State, position and template number (GameError when the table has no such template); the
  // index is not kept.
  Npc(int index, int status, int x, int y, int templateId);

  std::shared_ptr<NpcTemplate> template_;  // "template" in the game
  int focusMark = 0;  // the focus mark; 0 once a tap on the world released the focus

  // The paint: nothing off camera or in state 15; as a character while cTypePk is not 0; else
  // the picture or the parts, the guide effect, the name and the focus arrow.
  void paint(mGraphics& g) override;
  // The update: starts the guide effect when the quest guide points here, then the character
  // update.
  void frameStep(const FrameStates& at) override;

  // Stops the guide effect of every non-player character of the map.
  static void stopGuideEffects();

 private:
  // The guide effect template chosen for this one now: 57, 62, or -1 for none.
  int guideEffect() const;
  // The three parts by frame cf: false, drawing nothing, when a part id, the frame or a picture
  // index lies outside its table.
  bool paintParts(mGraphics& g) const;
};

}  // namespace qel
