#pragma once
// Fixtures of the combat and targeting tests: a small world of monsters, characters,
// non-player characters and ground items around the own character, skills with their templates
// kept alive by the fixture, skill paints and effect templates, and the camera.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "host/GameCanvas.h"
#include "support/TestSupport.h"
#include "world/CharTestSupport.h"
#include "world/EffectCharPaint.h"
#include "world/ItemMap.h"
#include "world/Mob.h"
#include "world/NClass.h"
#include "world/Npc.h"
#include "world/Skill.h"
#include "world/SkillPaint.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"

namespace qel::test {

struct SkillSpec {
  int templateId = 1;
  int type = 1;
  int dx = 60, dy = 40;
  int maxFight = 5;
  int coolDown = 0;
  int manaUse = 0;
  int iconId = 7;
};

class CombatTest : public CharModelTest {
 protected:
  void SetUp() override {
    auto& m = me();
    m.cx = 500;
    m.cy = 300;
    m.cdir = 1;
    m.cHP = m.cMaxHP = 1000;
    m.cMP = m.cMaxMP = 1000;
    m.statusMe = 1;
    m.charID = 1;
    setCanvasSize(400, 300);
    auto& s = screen();
    s.cmx = 300;
    s.cmy = 150;
    s.gW = 400;
    s.gH = 250;
    s.cmdBarHeight = 36;
    // Effect templates 0 to 9; a skill paint's id k takes entry k - 1.
    for (int i = static_cast<int>(s.efs.size()); i < 10; ++i) {
      auto e = std::make_shared<EffectCharPaint>();
      e->idEf = i;
      s.efs.push_back(e);
    }
    GameCanvas::st().gameTick = 1;
  }

  // A skill of a template of its own (kept alive by the fixture).
  std::shared_ptr<Skill> skill(const SkillSpec& k) {
    auto t = std::make_shared<SkillTemplate>();
    t->id = static_cast<int8_t>(k.templateId);
    t->type = k.type;
    t->iconId = k.iconId;
    auto s = std::make_shared<Skill>();
    s->template_ = t;
    s->dx = k.dx;
    s->dy = k.dy;
    s->maxFight = k.maxFight;
    s->coolDown = k.coolDown;
    s->manaUse = k.manaUse;
    s->skillId = static_cast<int16_t>(k.templateId * 10);
    t->skills.push_back(s);
    templates.push_back(t);
    return s;
  }
  // The own character's class record.
  void ownClass(int classId) {
    auto c = std::make_shared<NClass>();
    c->classId = classId;
    me().nClass = c;
  }
  // A skill paint of id with n standing frames (and n flying ones).
  static std::shared_ptr<SkillPaint> paint(int id, int n) {
    auto p = std::make_shared<SkillPaint>();
    p->id = id;
    p->skillStand.resize(static_cast<size_t>(n));
    p->skillfly.resize(static_cast<size_t>(n));
    return p;
  }

  // World objects, appended to their map list.
  static std::shared_ptr<Mob> mob(int x, int y, int status = 3, int templateId = 0) {
    auto m = std::make_shared<Mob>();
    m->x = x;
    m->y = y;
    m->status = status;
    m->templateId = templateId;
    m->mobId = static_cast<int16_t>(screen().vMob.size() + 1);
    screen().vMob.addElement(m);
    return m;
  }
  static std::shared_ptr<Char> other(int x, int y, int charID = 100) {
    auto c = std::make_shared<Char>();
    c->cx = x;
    c->cy = y;
    c->charID = charID;
    c->statusMe = 1;
    c->cHP = 100;
    screen().vCharInMap.addElement(c);
    return c;
  }
  static std::shared_ptr<Npc> npc(int x, int y, int templateId = 1) {
    auto n = std::make_shared<Npc>();
    n->cx = x;
    n->cy = y;
    n->statusMe = 1;
    n->template_ = std::make_shared<NpcTemplate>();
    n->template_->npcTemplateId = templateId;
    screen().vNpc.addElement(n);
    return n;
  }
  static std::shared_ptr<ItemMap> ground(int x, int y, int type) {
    auto t = tmpl(1000 + type, type);
    auto it = std::make_shared<ItemMap>(static_cast<int>(screen().vItemMap.size()),
                                        static_cast<int16_t>(1000 + type), x, y);
    screen().vItemMap.addElement(it);
    return it;
  }
  static void map(int mapID, int typeMap) {
    TileMap::st().mapID = static_cast<int16_t>(mapID);
    TileMap::st().typeMap = typeMap;
  }

  std::vector<std::shared_ptr<SkillTemplate>> templates;
};

}  // namespace qel::test
