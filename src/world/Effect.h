#pragma once
// A timed effect of a character.
//
// Minimal form for the data blob reader: the slot's effect template table.
#include <memory>
#include <vector>

#include "world/EffectTemplate.h"

namespace qel {

struct EffectState {
  // By template number; replaced whole by each data blob. A slot may be empty while it is filled.
  std::vector<std::shared_ptr<EffectTemplate>> effTemplates;
};

class Effect {
 public:
  static EffectState& st();
};

}  // namespace qel
