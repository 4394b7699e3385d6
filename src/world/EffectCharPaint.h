#pragma once
// One animation of the in-game screen's effect table (GameScr efs).
//
// Minimal form for the dispatcher: an entry is only handed on (task marks, revive effects).
namespace qel {

class EffectCharPaint {
 public:
  int idEf = 0;
};

}  // namespace qel
