#pragma once
// The animation record of a skill.
//
// Minimal form for the character update: the record's id; the frames come with the skill data.
namespace qel {

class SkillPaint {
 public:
  int id = 0;
};

}  // namespace qel
