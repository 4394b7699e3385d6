// The task steps of the worker's pass that belong to the hub itself: the task's update, the
// skill restore and the out-of-mana step; and the hand-over of the kept skills to a new table.
#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "autoplay/CodePhu.h"
#include "autoplay/VelkScr.h"
#include "autoplay/tasks/Auto_PK_Boss.h"
#include "autoplay/tasks/Auto_TaThu.h"
#include "platform/Slot.h"
#include "world/Char.h"
#include "world/Skill.h"
#include "world/SkillTableSwap.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"

namespace qel {

void Code::taskUpdate() {
  // Held for the step: a task that replaces itself as current still finishes its update.
  std::shared_ptr<Auto> task = st().auto_;
  if (task) task->update();
}

void Code::skillRestore() {
  Char& me = Char::gI();
  AutoState& base = Auto::st();
  if (me.isHuman != base.isHuman) return;
  // A skill without its template is never selected; one selected is replaced.
  std::shared_ptr<SkillTemplate> want = Skill::templateOf(base.skill);
  if (!want) return;
  std::shared_ptr<SkillTemplate> now = Skill::templateOf(me.myskill);
  if (!now || now->id != want->id) me.myskill = base.skill;
}

void Code::takeOverSkills(const SkillTableSwap& swap) {
  // States not made yet keep nothing (and are not made here).
  Slot& slot = Slot::current();
  if (AutoState* base = slot.stateIfMade<AutoState>()) swap.rebind(base->skill);
  if (slot.stateIfMade<CodePhuState>()) VelkScr::takeOverFastCoolDowns(swap);
}

void Code::outOfMana() {
  AutoState& base = Auto::st();
  if (!Char::st().isANoMP || !base.isCheckMP) return;
  base.isCheckMP = false;
  const Auto* task = st().auto_.get();
  if (dynamic_cast<const Auto_PK_Boss*>(task) || dynamic_cast<const Auto_TaThu*>(task)) return;
  const int map = TileMap::st().mapID;
  if (map >= 134 && map <= 138) return;
  const ItemArray& body = Char::gI().arrItemBody;
  if (body.size() > 15 && body[15]) return;
  Auto::handleTuSat();
}

}  // namespace qel
