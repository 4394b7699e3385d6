#pragma once
// The small rules of the attack step that the boss hunt shares: skill cool-down and use, the
// local cast, the characters a spread attack may hit, and the support-skill choice.
#include <cstdint>
#include <memory>
#include <string>

#include "autoplay/FightKit.h"

namespace qel {

class Char;
class Mob;
class Skill;
class SkillTemplate;

namespace attack {

// The skill and health rules shared with the other fighting tasks.
using fight::animate;
using fight::buffStillOn;
using fight::cooled;
using fight::lowHp;
using fight::markUsed;
using fight::startOwnAnimation;
using fight::templateIdOf;
using fight::typeOf;

int64_t dist(int64_t a, int64_t b);
void ownBubble(const std::string& text);
// The PK permission without the pairing of types 4 and 5.
bool shortPkRule(const Char& me, const Char& c);
// A character a spread attack may take: alive, standing, allowed by shortPkRule and neither the
// own one nor a party member.
bool hittable(const Char& me, const Char& c);
// Targets gathered in both lists.
int total();
// The first ready support skill for the target, or none.
std::shared_ptr<Skill> supportChoice(const Char& me, const std::shared_ptr<Mob>& t);
// The healer's party revive (class 6 with a revive skill cooled down, alive): the first dead
// member present is reached (51 px or more away), revived after 500 ms, then afterMs.
bool reviveFirstDead(Char& own, int64_t afterMs);

}  // namespace attack
}  // namespace qel
