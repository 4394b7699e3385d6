#pragma once
// Fighting helpers the tasks share: skill readiness, the own skill animation, live monsters, the
// grouping of extra targets around the target's spawn point, and the support pass of the cave
// tasks that picks a ready skill while the attack skill cools.
#include <memory>

#include "platform/MyVector.h"

namespace qel {

class Char;
class Mob;
class Skill;
class SkillTemplate;

namespace fight {

// The cool-down of the skill has run out.
bool cooled(const Skill& s);
void markUsed(Skill& s);
int templateIdOf(const Skill& s);
int typeOf(const Skill& s);
// The own character's cast of a skill already marked used (no cool-down test).
void startOwnAnimation(const Skill& s);
// The same, unless skill freeze is on.
void animate(const Skill& s);
// Status neither 0 nor 1.
bool standing(const Mob& m);
// Standing with hp of 1 or more.
bool live(const Mob& m);
// The first monster of the map that `pick` accepts, or none.
template <class Pick>
std::shared_ptr<Mob> firstMob(Pick pick);
// Whether a live monster is on the map.
bool anyLive();
// An effect of the skill's icon (template 58: of type 7) with 2 s or more left on the own one.
bool buffStillOn(const Char& me, const SkillTemplate& t);
// Spawn points within 100 px across and 50 px down of each other.
bool nearSpawn(const Mob& a, const Mob& b);
// The own cHP below aHpValue percent of cMaxHP.
bool lowHp(const Char& me);
// The spawn point of m out of the reach of s from the own character.
bool outOfReach(const Char& me, const Skill& s, const Mob& m);
// Empties `into`, adds the target, then every other monster of the map that `allowed` accepts
// and whose spawn point is near the target's, until maxFight are listed.
template <class Allowed>
void gatherTargets(MyVector<std::shared_ptr<Mob>>& into, const std::shared_ptr<Mob>& target,
                   int maxFight, Allowed allowed);

// The next stage of the level-9x cave: 199 on 157, 200 on 158, 198 on 159, then 199 again
// with a boss level of 0 raised to 4.
void advanceStage(int& stageTemplateId, int& mapId, int& bossLevel);

// The own-buff rules of the support pass differ between the tasks.
enum class BuffRules {
  party,  // 15 with the burn switch only when low and human; 6 only when human
  normal  // 67 to 72 only without a clone and with the clone switch; 15 only when low
};
// The first skill of vSkill nearly ready (300 ms early) that suits the target; none when none.
std::shared_ptr<Skill> supportPick(const Char& me, const std::shared_ptr<Mob>& target,
                                   BuffRules rules);

}  // namespace fight
}  // namespace qel

#include "autoplay/FightKit_inl.h"
