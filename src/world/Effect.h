#pragma once
// A timed status effect of a character (its vEff): a template, the second it started, its
// length in seconds and a parameter. Plain data, filled on the reader thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "world/EffectTemplate.h"

namespace qel {

// The effect templates of the slot (Effect::st()).
struct EffectState {
  // Every effect template by id, filled from the downloaded game data.
  std::vector<std::shared_ptr<EffectTemplate>> effTemplates;
};

// A timed status effect of a character.
class Effect {
 public:
  static EffectState& st();

  // GameError for an id outside effTemplates or an empty entry; the length is given in ms.
  Effect(int id, int32_t timeStart, int32_t lengthMs, int16_t param);

  std::shared_ptr<EffectTemplate> template_;  // "template" in the game
  int32_t timeStart = 0;                      // wall-clock seconds
  int32_t timeLenght = 0;                     // seconds
  int16_t param = 0;
};

}  // namespace qel
