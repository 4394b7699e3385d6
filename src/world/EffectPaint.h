#pragma once
// One hit effect of a skill on one target, filled by the attack set-up.
#include <memory>

namespace qel {

class Mob;
class Char;
class EffectCharPaint;

// One hit effect of a skill on one target.
class EffectPaint {
 public:
  std::shared_ptr<Mob> eMob;
  std::shared_ptr<Char> eChar;
  std::shared_ptr<EffectCharPaint> effCharPaint;
  int index = 0;  // the template frame shown now
  bool isFly = false;
};

}  // namespace qel
