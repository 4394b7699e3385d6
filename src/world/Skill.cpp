#include "world/Skill.h"

#include <algorithm>

#include "host/GameCanvas.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "render/mGraphics.h"
#include "world/SkillTemplate.h"
#include "world/SmallImage.h"

namespace qel {

namespace {

constexpr int kIcon = 18;  // edge of the icon and of its cover, game pixels

}  // namespace

std::shared_ptr<SkillTemplate> Skill::templateOf(const std::shared_ptr<Skill>& skill) {
  return skill ? skill->template_.lock() : nullptr;
}

SkillTemplate& Skill::getTemplate() const {
  auto t = template_.lock();
  if (!t) throw GameError("skill " + std::to_string(skillId) + " without template");
  // The template stays alive through its class table (or the caller's own holder).
  return *t;
}

void Skill::paintIcon(int x, int y, mGraphics& g) {
  SmallImage::drawSmallImage(g, getTemplate().iconId, x, y, 0, Graphics::kCentre);
  const int64_t elapsed = std::max<int64_t>(0, Clock::now() - lastTimeUseThisSkill);
  if (coolDown <= elapsed) {
    paintCanNotUseSkill = false;
    return;
  }
  int colour = 0x333333;
  if (paintCanNotUseSkill && GameCanvas::st().gameTick % 6 >= 3) colour = 0x444444;
  const int h = static_cast<int>(kIcon * elapsed / coolDown);
  g.setColor(colour);
  g.fillRect(x - kIcon / 2, y - kIcon / 2 + h, kIcon, kIcon - h);
}

}  // namespace qel
