#pragma once
// A monster of the current map.
//
// Minimal form for the request catalogue and the effects: the fields they read, the look-up by
// id, and the monster's update and paint as far as its attached effects go.
#include <cstdint>
#include <memory>

#include "world/MainObject.h"

namespace qel {

class mGraphics;

class Mob : public MainObject {
 public:
  // The monster of the current map with the id, or nullptr.
  static std::shared_ptr<Mob> gameAA(int mobId);

  using MainObject::gameAA;
  // The per-frame update: the attached effects (kind 1 with the status).
  void gameAA();
  // The paint: back layer of the attached effects, the body, front layer (head offset 0).
  void gameAA(mGraphics& g);

  int16_t mobId = 0;   // the id by which the server names the monster
  int templateId = 0;  // index into the monster template table
  int x = 0, y = 0;
  int w = 40, h = 40;
  int level = 0;
  int levelBoss = 0;
  int status = 0;
  int hp = 0;
};

}  // namespace qel
