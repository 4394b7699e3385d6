#pragma once
// The template of a timed character effect, from the downloaded game data.
namespace qel {

class EffectTemplate {
 public:
  int id = 0;
  int type = 0;  // how character code reacts to the effect
  int iconId = 0;
};

}  // namespace qel
