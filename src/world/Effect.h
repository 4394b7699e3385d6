#pragma once
// A timed effect of a character, and the slot's table of effect templates.
//
// Minimal form for the character-information reader.
#include <cstdint>
#include <memory>
#include <vector>

#include "world/EffectTemplate.h"

namespace qel {

struct EffectState {
  std::vector<std::shared_ptr<EffectTemplate>> effTemplates;  // filled from the game data
};

class Effect {
 public:
  static EffectState& st();
  // The template at the number (outside the table: GameError); the length in whole seconds.
  Effect(int templateNumber, int timeStart, int lengthMs, int16_t param);

  std::shared_ptr<EffectTemplate> template_;
  int timeStart = 0;   // seconds
  int timeLenght = 0;  // seconds
  int16_t param = 0;
};

}  // namespace qel
