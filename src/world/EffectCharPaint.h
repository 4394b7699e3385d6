#pragma once
// An effect template of the slot's effect table (GameScr efs): the frames a server effect plays.
//
// Minimal form for the character record: the template's id.
namespace qel {

class EffectCharPaint {
 public:
  int idEf = 0;
};

}  // namespace qel
