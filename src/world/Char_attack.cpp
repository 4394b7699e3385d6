// Attack permission, the start of a skill animation and the bookkeeping after it, the attack
// animation's timing, and the hit: target gathering, the attack request, the hit paints and the
// lightning chain.
#include <cstdint>

#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "screen/GameScr.h"
#include "world/Arrow.h"
#include "world/Char.h"
#include "world/EPosition.h"
#include "world/EffectPaint.h"
#include "world/Lightning.h"
#include "world/Mob.h"
#include "world/Skill.h"
#include "world/SkillPaint.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"

namespace qel {

namespace {

// startDying sets status 5, and dyingStep sets 14 once the rest spot is reached.
bool dyingOrDead(const Char& c) {
  return c.statusMe == 5 || c.statusMe == 14;
}

bool faction(int pk) {
  return pk >= 4 && pk <= 7;
}

int typeOf(const std::shared_ptr<Skill>& s) {
  auto t = Skill::templateOf(s);
  return t ? t->type : -1;
}

// A skill for the dying and the dead never passes the permission test: every rule that allows
// an attack asks for a living target. Kept on purpose; the revival and other callers rely on it.
bool reviveAllowsOnlyTheDying(const Char& c) {
  return dyingOrDead(c);
}

// The PK rule of the targets gathered around a focused monster. It ignores the party, the safe
// maps and declared kills on the own character, unlike the full test; kept on purpose.
bool shortPkRule(const Char& m, const Char& c) {
  const int mp = m.cTypePk, cp = c.cTypePk;
  const bool factions = mp >= 4 && mp <= 6 && cp >= 4 && cp <= 6 && mp != cp;
  return factions || cp == 3 || mp == 3 || (mp == 1 && cp == 1) ||
         (m.testCharId >= 0 && m.testCharId == c.charID) ||
         (m.killCharId >= 0 && m.killCharId == c.charID);
}

// Whether x lies on the side the own character faces (-1 left, 1 right; any other facing takes
// nobody).
bool onFacedSide(const Char& m, int x) {
  if (m.cdir == -1) return x <= m.cx;
  if (m.cdir == 1) return x >= m.cx;
  return false;
}

// Both bounds are inclusive, and 64-bit sums keep a large reach from overflowing.
bool within(int64_t v, int64_t centre, int64_t reach) {
  return v >= centre - reach && v <= centre + reach;
}

// Needs skillPaint to be set, which stepAttack checks first.
int64_t frames(const Char& c) {
  const auto& sp = *c.skillPaint;
  return static_cast<int64_t>(c.sType != 0 ? sp.skillfly.size() : sp.skillStand.size());
}

}  // namespace

// Judges the target for the own character, gI(), whichever object it is called on. The rules are
// tried in order and the first match decides, in each case asking for a living target. A safe map
// or party membership blocks the four cTypePk rules; the testCharId rule ignores both, and the two
// killCharId rules ignore the party but not the safe map.
bool Char::canAttack(const std::shared_ptr<Char>& target) const {
  if (!target || target->untargetable) return false;
  const Char& m = gI();
  const Char& c = *target;
  auto t = Skill::templateOf(m.myskill);
  if (!t) return false;
  if (t->type == SkillTemplate::kSelfBuff || t->type == SkillTemplate::kMobAttack) return false;
  if (t->type == SkillTemplate::kRevive && !reviveAllowsOnlyTheDying(c)) return false;
  const bool alive = !dyingOrDead(c);
  const bool safeMap = isNoFightMap();
  const bool prot = safeMap || c.Party();
  const int mp = m.cTypePk, cp = c.cTypePk;
  if (faction(mp) && faction(cp) && mp != cp && !prot) return alive;
  if (cp == 3 && !prot) return alive;
  if (mp == 3 && !prot) return alive;
  if (mp == 1 && cp == 1 && !prot) return alive;
  if (m.testCharId >= 0 && m.testCharId == c.charID) return alive;
  if (m.killCharId >= 0 && m.killCharId == c.charID && !safeMap) return alive;
  if (c.killCharId >= 0 && c.killCharId == m.charID) return !safeMap && alive;
  return false;
}

void Char::castSkill(const std::shared_ptr<SkillPaint>& sp, int sTypeArg) {
  if (me) {
    if (!myskill) return;
    Skill& s = *myskill;
    const int64_t now = Clock::now();
    // With a coolDown of 500 and the last use 300 ms ago, 500 > 300 refuses the cast and just
    // raises the flag. Mana is no condition: its cost is taken off below and the result held at 0.
    if (s.coolDown > now - s.lastTimeUseThisSkill) {
      s.paintCanNotUseSkill = true;
      return;
    }
    s.lastTimeUseThisSkill = now;
    cMP = static_cast<int>(std::max<int64_t>(0, static_cast<int64_t>(cMP) - s.manaUse));
  }
  startSkillAnimation(sp, sTypeArg, false);
}

// Replaces whatever animation was under way. The counters return to 0 because stepAttack compares
// indexSkill with the hit frame for equality and would miss it from a later start.
void Char::startSkillAnimation(const std::shared_ptr<SkillPaint>& sp, int sTypeArg, bool byTask) {
  skillPaint = sp;
  skillPaintByTask = byTask;
  sType = sTypeArg;
  indexSkill = indexEffSkill0 = indexEffSkill1 = indexEffSkill2 = dx0 = dx1 = dx2 = dy0 = dy1 =
      dy2 = 0;
  effSkill0.reset();
  effSkill1.reset();
  effSkill2.reset();
}

void Char::saveLoadPreviousSkill() {
  const int64_t now = Clock::now();
  // Limits how often the selection is changed and sent to the server.
  if (now - lastSkillSwapTime < 501) return;
  auto restore = [this] {
    myskill = lastNormalSkill;
    Service::gI().selectSkill(lastNormalSkill->getTemplate().id);
  };
  // A skill of another type gives way to the remembered one, if there is one yet.
  if (typeOf(myskill) != SkillTemplate::kAttack && lastNormalSkill) restore();
  if (revertSkillAfterUse) {
    if (lastNormalSkill) restore();
  } else if (GameScr::st().auto_ != 1) {
    // The skill now in hand becomes the one to return to after a later use.
    lastNormalSkill = myskill;
  }
  lastSkillSwapTime = now;
}

bool Char::attacksTwice() const {
  auto t = Skill::templateOf(myskill);
  return t && (t->id == 73 || t->id == 77);
}

// Clearing skillPaint is what stops stepAttack; the effects, their counters and arr go with it, so
// nothing of this attack carries over. Another character also gets a new statusMe here, while the
// own one keeps its status.
void Char::endAttack() {
  if (!me) {
    if (TileMap::cellHasFlags(cx, cy, 0x2)) {
      timeBocdau = 0;
      statusMe = 1;
      timeSummon = Clock::now();
    } else {
      statusMe = 6;
    }
  }
  indexSkill = 0;
  skillPaint.reset();
  skillPaintByTask = false;
  effSkill2.reset();
  effSkill1.reset();
  effSkill0.reset();
  indexEffSkill2 = indexEffSkill1 = indexEffSkill0 = 0;
  arr.reset();
}

// Ends the animation or fires its hit according to indexSkill, which it reads but does not
// advance. While arr is set, both the regular end and the targeted hit wait.
void Char::stepAttack() {
  if (dyingOrDead(*this)) return;
  // A focused monster in status 0 ends the attack early and takes its paints away, before a hit
  // could be fired at it.
  if (skillPaint && mobFocus && mobFocus->status == 0) {
    endAttack();
    mobFocus.reset();
    hitPaints.clear();
    return;
  }
  if (!skillPaint) return;
  const int64_t n = frames(*this);
  // Comes before the target checks, so the animation still ends when the target is gone.
  if (!arr && indexSkill >= n) {
    endAttack();
    return;
  }
  // The hit falls about two thirds in: 10 frames give 10 - 3 = 7.
  const int64_t k = n - n / 3;
  // The own self buff needs no target, so it is sent from here and leaves before the target
  // checks.
  if (me && typeOf(myskill) == SkillTemplate::kSelfBuff) {
    if (indexSkill == k) {
      Service::gI().sendUseSkillMyBuff();
      saveLoadPreviousSkill();
    }
    return;
  }
  if (!mobFocus) {
    if (!charFocus) return;
    // Permission is asked again on each call; a refusal lets the animation run on without a hit.
    if (me && !canAttack(charFocus)) return;
  }
  if (!arr && indexSkill == k) {
    setAttack();
    if (me) saveLoadPreviousSkill();
  }
}

// The own character gathers its targets itself, while another one takes them from attMobs and
// attChars. Those lists are cleared after use, so a later hit does not show the same targets
// again.
void Char::setAttack() {
  guard("Char.setAttack", [this] {
    if (me) {
      ownAttack();
      return;
    }
    if (!skillPaint || (!mobFocus && !charFocus)) return;
    if (attMobs || attChars) {
      buildPaints(attMobs ? *attMobs : std::vector<std::shared_ptr<Mob>>{},
                  attChars ? *attChars : std::vector<std::shared_ptr<Char>>{});
      attMobs.reset();
      attChars.reset();
    }
    lightningChain();
  });
}

// Gathers targets around the focus, builds their paints and then sends the attack. Self buffs
// leave at once, as stepAttack sends them with a request of their own.
void Char::ownAttack() {
  const Skill& skill = need(myskill, "no current skill");
  const SkillTemplate& t = skill.getTemplate();
  if (t.type == SkillTemplate::kSelfBuff) return;
  // The dash: its use passed the cool-down when it was cast (castSkill stamped the use then), so
  // its attack always holds the character until the server places it.
  if (t.id == 42) {
    attackRecent = true;
    attackRecentTime = Clock::now();
  }
  if (!skillPaint) return;
  if (!mobFocus && !(charFocus && canAttack(charFocus))) return;
  const auto& code = Code::st();
  // Autoplay and task-driven animations are handed over here, so the gathering and the request
  // below are skipped.
  if (code.auto_ || skillPaintByTask) {
    Auto::applySkillPaint(skillPaint);
    return;
  }
  const int64_t dx = code.isAFakeWidth ? code.aWidthValue : skill.dx;
  const int64_t dy = code.isAFakeHeight ? code.aHeightValue : skill.dy;
  const int limit = code.isAFakeWave ? code.aWaveValue : skill.maxFight;

  MyVector<std::shared_ptr<Mob>> mobs;
  MyVector<std::shared_ptr<Char>> chars;
  // The limit covers both lists together. The focus is added before the limit is tested, so it is
  // taken even with a limit of 1; with 3, two more characters leave no room for monsters.
  auto full = [&] { return mobs.size() + chars.size() >= limit; };
  auto& world = GameScr::st();
  auto& map = world.vCharInMap;
  auto& monsters = world.vMob;
  if (charFocus) {
    const auto c0 = charFocus;
    chars.addElement(c0);
    for (int i = 0; i < map.size() && !full(); ++i) {
      auto c = map.elementAt(i);
      const Char& cc = need(c, "empty character entry");
      if (cc.statusMe == 14 || cc.statusMe == 5 || cc.statusMe == 15 || cc.isInvisible) continue;
      if (c == c0 || !canAttack(c)) continue;
      // The box is centred on the focused character, but the side is judged from the own one. With
      // the focus at 300 and dx 60, x from 240 to 360 passes.
      if (!within(cc.cx, c0->cx, dx) || !within(cc.cy, c0->cy, dy) || !onFacedSide(*this, cc.cx))
        continue;
      chars.addElement(c);
    }
    for (int i = 0; i < monsters.size() && !full(); ++i) {
      auto m = monsters.elementAt(i);
      const Mob& mm = need(m, "empty monster entry");
      if (mm.status == 1 || mm.status == 0) continue;
      if (!within(mm.x, c0->cx, dx) || !within(mm.y, c0->cy, dy) || !onFacedSide(*this, mm.x))
        continue;
      mobs.addElement(m);
    }
  } else if (const auto m0 = mobFocus; m0->status != 1 && m0->status != 0) {
    mobs.addElement(m0);
    for (int i = 0; i < monsters.size() && !full(); ++i) {
      auto m = monsters.elementAt(i);
      const Mob& mm = need(m, "empty monster entry");
      if (mm.status == 0 || mm.status == 1 || m == m0) continue;
      // Monsters near a focused monster are taken from a fixed box, 100 pixels to either side and
      // 50 up and down, with no facing test; dx and dy apply to the characters gathered next.
      if (!within(mm.x, m0->x, 100) || !within(mm.y, m0->y, 50)) continue;
      mobs.addElement(m);
    }
    for (int i = 0; i < map.size() && !full(); ++i) {
      auto c = map.elementAt(i);
      const Char& cc = need(c, "empty character entry");
      if (cc.statusMe == 5 || cc.statusMe == 14 || cc.statusMe == 15 || cc.isInvisible) continue;
      if (!shortPkRule(*this, cc)) continue;
      if (!within(cc.cx, m0->x, dx) || !within(cc.cy, m0->y, dy) || !onFacedSide(*this, cc.cx))
        continue;
      chars.addElement(c);
    }
  }
  buildPaints(mobs.snapshot(), chars.snapshot());
  lightningChain();
  const int kind = mobFocus    ? Service::kMobTarget
                   : charFocus ? Service::kCharTarget
                               : Service::kNoTarget;
  Service::gI().sendPlayerAttack(mobs, chars, kind);
}

void Char::buildPaints(const std::vector<std::shared_ptr<Mob>>& mobs,
                       const std::vector<std::shared_ptr<Char>>& chars) {
  const auto& sp = need(skillPaint, "no skill paint");
  // Paint ids count from 1, so id 1 takes entry 0 of efs.
  const auto effect = at(GameScr::st().efs, static_cast<int64_t>(sp.id) - 1);
  // Filled aside and moved in whole, so a failure on the way leaves the former hitPaints as they
  // were.
  std::vector<std::shared_ptr<EffectPaint>> paints;
  paints.reserve(mobs.size() + chars.size());
  // Monsters come before characters, and the paints share one effect while each holds its own
  // target.
  for (const auto& m : mobs) {
    auto& e = *paints.emplace_back(std::make_shared<EffectPaint>());
    e.effCharPaint = effect;
    e.eMob = m;
  }
  for (const auto& c : chars) {
    auto& e = *paints.emplace_back(std::make_shared<EffectPaint>());
    e.effCharPaint = effect;
    e.eChar = c;
  }
  hitPaints = std::move(paints);
}

// Works from hitPaints, so new targets show in the chain only if buildPaints ran first.
void Char::lightningChain() {
  Lightning::fromHits(hitPaints, classColor());
}

}  // namespace qel
