#pragma once
// The massacre task: hunts every monster of one map and zone, or one template, with the attack
// flags of the auto menu. It hands over to the cave task at the cave time and after a token
// entry, uses the cave token at its time, answers players who turned PK or vendetta on, leaves
// the map when stone refining needs bag room, and hands back to the reputation task when that
// task's quest count is reached.
#include <cstdint>
#include <memory>
#include <string>

#include "autoplay/Auto.h"

namespace qel {

// The massacre task.
class Auto_TanSat : public Auto {
 public:
  static constexpr int kToken = 280;
  static constexpr int64_t kTokenPauseMs = 200;
  static constexpr int kMinFreeSlots = 5;

  int mobTemplateId = -1;  // the monsters to hunt; -1 every monster
  bool isAutoDV = false;   // started by the reputation task, handed back to it
  // The minute (ms since the epoch / 60,000) the token was last used in.
  int64_t tokenMinute = -1;

  std::string toString() const override;
  // The base reset, then home at the map and zone (any zone on the special maps), aimed at the
  // template.
  void armTask(int mob, int map, int zone);
  void update() override;
  // The first other character, clones aside, in PK type 3 or 1 or with a vendetta on the own
  // one; none when there is none.
  static std::shared_ptr<Char> findHostileChar();

 private:
  // The cave task of the bracket (the level-9x party cave task when the chest is taken at 157).
  void handOverToCave(int caveMap);
  // Whether the cave or token times handed over this pass.
  bool caveTime();
  bool caveToken();
};

}  // namespace qel
