#pragma once
// The cases of the sub-command family (-30) kept outside its frame, by topic, and the rules
// they share.
#include <memory>

#include "net/Message.h"

namespace qel {

class Char;
class Skill;

// A fight skill: of an active kind (template type 1 to 4) that takes no points or has one.
bool isFightSkill(const Skill& skill);
// Appends a fight skill to c's vSkillFight (template 0 first selects skill 0 on the server);
// false for any other skill.
bool addIfFightSkill(Char& c, const std::shared_ptr<Skill>& skill);

namespace sub {

// Controller_own.cpp
void ownInfo(Message& m);        // -127
void ownInfoUpdate(Message& m);  // 115

}  // namespace sub
}  // namespace qel
