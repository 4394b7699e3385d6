#pragma once
// The small rules of the attack step that the boss hunt shares: skill cool-down and use, the
// local cast, the characters a spread attack may hit, and the support-skill choice.
#include <cstdint>
#include <memory>
#include <string>

namespace qel {

class Char;
class Mob;
class Skill;
class SkillTemplate;

namespace attack {

int64_t dist(int64_t a, int64_t b);
bool cooled(const Skill& s);
void markUsed(Skill& s);
int templateIdOf(const Skill& s);
int typeOf(const Skill& s);
// The own character's cast of a skill already marked used.
void startOwnAnimation(const Skill& s);
void ownBubble(const std::string& text);
// The PK permission without the pairing of types 4 and 5.
bool shortPkRule(const Char& me, const Char& c);
// A character a spread attack may take: alive, standing, allowed by shortPkRule and neither the
// own one nor a party member.
bool hittable(const Char& me, const Char& c);
bool lowHp(const Char& me);
// Targets gathered in both lists.
int total();
bool buffStillOn(const Char& me, const SkillTemplate& t);
// The first ready support skill for the target, or none.
std::shared_ptr<Skill> supportChoice(const Char& me, const std::shared_ptr<Mob>& t);
// The healer's party revive (class 6 with a revive skill cooled down, alive): the first dead
// member present is reached (51 px or more away), revived after 500 ms, then afterMs.
bool reviveFirstDead(Char& own, int64_t afterMs);

}  // namespace attack
}  // namespace qel
