#pragma once
// The cases of the sub-command family (-30) kept beside the frame, by topic, and the rules they
// share; the family's table (Controller_subcommands.cpp) names them with those of details/ and
// monsters/.
#include <memory>

#include "net/Message.h"

namespace qel {

class Char;
class Skill;
class SkillTemplate;

// The four potential values as the messages send them: two 16-bit, then two 32-bit.
void readPotential(Char& me, ByteReader& r);
// The base stats (speed, maximum HP and MP); HP and MP then full unless dying or dead.
void readStatsAndHeal(Char& me, Message& m);
// A skill the own character has: the auto tasks' skill of its template follows it, it joins
// vSkill, and vSkillFight when it is a fight skill.
void addLearntSkill(Char& me, const std::shared_ptr<Skill>& skill, const SkillTemplate& t);
// A fight skill: of an active kind (template type 1 to 4) that takes no points or has one.
bool isFightSkill(const Skill& skill);
// Appends a fight skill to c's vSkillFight (template 0 first selects skill 0 on the server);
// false for any other skill.
bool addIfFightSkill(Char& c, const std::shared_ptr<Skill>& skill);

namespace sub {

// Controller_own.cpp
void ownInfo(Message& m);        // -127
void ownInfoUpdate(Message& m);  // 115
void ownPoints(Message& m);      // -124
void ownClassReset(Message& m);  // -126

// Controller_chars.cpp
void charRefreshedAll(Message& m);  // -120: a character of the map refreshed by its record

// Controller_skills.cpp
void skillList(Message& m);       // -125 (releases LockGame.releaseSkills on every path)
void skillLearnt(Message& m);     // -102
void shortcutRecord(Message& m);  // -65 (a length beyond the payload is refused)

// Controller_ownValues.cpp
void ownMoneyAndHealth(Message& m);  // -123 (releases LockGame.releaseCaptcha on every path)
void ownHp(Message& m);              // -122
void ownMp(Message& m);              // -121
void ownStats(Message& m);           // -109 (releases LockGame.releasePotential on every path)
void ownPk(Message& m);              // -81
void ownGold(Message& m);            // -72
void ownGoldReceived(Message& m);    // -71
void ownEffectRefresh(Message& m);   // -100
void waitBox(Message& m);            // -74
void waitBoxDone(Message& m);        // -89
void sceneFlash(Message& m);         // -57

// Controller_effects.cpp
void ownEffectStarts(Message& m);      // -101
void charEffectStarts(Message& m);     // -98
void ownEffectEnds(Message& m);        // -99
void charEffectEnds(Message& m);       // -96
void firstEffectReplaced(Message& m);  // -97
void revive(Message& m);               // -110
void animationAtOwn(Message& m);       // -78
void animationAtMob(Message& m);       // -73
void flashWithAnimation(Message& m);   // -58 (windows closed, the flash, animation 119)
void petAttack(Message& m);            // -50

}  // namespace sub
}  // namespace qel
