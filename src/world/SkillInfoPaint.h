#pragma once
// One drawing step of a skill: the body frame, up to three effects and an arrow, each with its
// offset. An effect or arrow id k above 0 names table position k - 1; 0 is none.
namespace qel {

// One drawing step of a skill.
class SkillInfoPaint {
 public:
  int status = 0;
  int effS0Id = 0, e0dx = 0, e0dy = 0;
  int effS1Id = 0, e1dx = 0, e1dy = 0;
  int effS2Id = 0, e2dx = 0, e2dy = 0;
  int arrowId = 0, adx = 0, ady = 0;
};

}  // namespace qel
