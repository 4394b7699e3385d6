#pragma once
// A monster of the current map.
//
// Minimal form for the request catalogue and targeting: the fields the attack requests and the
// target rules read, and the drawability test.
#include <cstdint>

namespace qel {

class Mob {
 public:
  // Whether the monster can be drawn now. Minimal form: false outside the view (x from cmx to
  // cmx + gW, y from cmy to cmy + gH + 30) and for templates 175, 179 and 202 in status 8, else
  // whether status is not 0.
  bool gameAD() const;

  int16_t mobId = 0;   // the id by which the server names the monster
  int templateId = 0;  // index into the monster template table
  int x = 0, y = 0;    // map pixels
  int status = 0;      // 0 gone, 1 dying, 3 hit, 8 not drawn (some templates)
  int levelBoss = 0;   // boss grade 0 to 3
};

}  // namespace qel
