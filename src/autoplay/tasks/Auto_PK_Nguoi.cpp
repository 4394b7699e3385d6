/*
 * Hunts other players, one pass per update() call, with the victim kept in the own character's
 * charFocus between passes. A pass without a focus only looks for one, by mode, and ends. A later
 * pass chooses a skill, closes the distance, settles the PK state and sends the attack through the
 * shared AutoState lists. Time stamps in the task space out teleports and PK requests.
 */
#include "autoplay/tasks/Auto_PK_Nguoi.h"

#include <algorithm>
#include <cstdlib>

#include "autoplay/AutoThread.h"
#include "autoplay/Code.h"
#include "autoplay/forms/FormListKoPk.h"
#include "autoplay/forms/FormListPk.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Skill.h"
#include "world/SkillTemplate.h"
#include "world/TileMap.h"

namespace qel {

namespace {

// Takes 64-bit arguments, so int coordinates are widened before the subtraction and cannot
// overflow it.
int64_t dist(int64_t a, int64_t b) {
  return std::abs(a - b);
}

bool outOfFight(const Char& c) {
  return c.cHP < 1 || c.statusMe == 5 || c.statusMe == 14 || c.statusMe == 15;
}

bool ownOrBarred(const Char& c) {
  return Code::isMyCharOrPartyMember(c.cName) || FormListKoPk::isKoPK(c.cName);
}

// The last character of the map list that passes.
template <class Pass>
std::shared_ptr<Char> lastOf(Pass pass) {
  // The loop does not stop at a match, so later ones replace earlier ones: if the first and third
  // of three pass, the third is returned.
  const auto& chars = GameScr::st().vCharInMap;
  std::shared_ptr<Char> found;
  for (int i = 0; i < chars.size(); ++i) {
    const std::shared_ptr<Char> c = elementOrNull(chars, i);
    if (c && !outOfFight(*c) && !ownOrBarred(*c) && pass(*c)) found = c;
  }
  // The focus is the result attackPass() acts on in its next call. It is written even when nobody
  // passes, which clears it.
  Char::gI().charFocus = found;
  return found;
}

bool cooled(const Skill& s, int64_t now) {
  return now - s.lastTimeUseThisSkill >= s.coolDown;
}

// The rules for a buff of the skill bar.
bool buffChosen(const Char& me, const SkillTemplate& t) {
  const CharState& sw = Char::st();
  const int id = t.id;
  const bool toC = me.cloneChar == nullptr && sw.isADungPT;
  if (!toC && SkillTemplate::isClone(id)) return true;
  if (!sw.isAKhienMana && id == 31) return true;
  if (id == 15 && sw.isADotQuai) {
    const bool low = int64_t{me.cHP} < int64_t{me.cMaxHP} * sw.aHpValue / 100;
    if (!(low && me.isHuman)) return true;
  }
  if (id == 6 && !me.isHuman) return true;
  return !Auto::buffStillOn(me, t);
}

// The skill of the bar the rules choose, else the task's own; none when it is not ready.
std::shared_ptr<Skill> chooseSkill(const Char& me, int64_t now) {
  const auto& bar = GameScr::st().onScreenSkill;
  // The first sweep counts cooling skills too, so with preferTopSkill on a weaker attack does not
  // stand in while the strongest cools down: with levels 5 and 8, only 8 and up pass.
  int topLevel = -1;
  for (const std::shared_ptr<Skill>& s : bar) {
    const std::shared_ptr<SkillTemplate> t = Skill::templateOf(s);
    if (t && t->type == SkillTemplate::kAttack) topLevel = std::max(topLevel, s->level);
  }
  const bool preferTop = Char::st().preferTopSkill;
  // Bar order decides: the first ready skill that passes its rule wins, be it a buff or an attack.
  // Without preferTopSkill, ids 109 to 117 are passed over.
  for (const std::shared_ptr<Skill>& s : bar) {
    const std::shared_ptr<SkillTemplate> t = Skill::templateOf(s);
    if (!t || !cooled(*s, now)) continue;
    if (t->type == SkillTemplate::kSelfBuff) {
      if (buffChosen(me, *t)) return s;
    } else if (preferTop ? s->level >= topLevel : !(t->id >= 109 && t->id <= 117)) {
      return s;
    }
  }
  const std::shared_ptr<Skill> own = Auto::st().skill;
  // The task's own skill must have cooled down as well; a null result ends the pass in
  // attackPass().
  if (!Skill::templateOf(own) || !cooled(*own, now)) return nullptr;
  return own;
}

// Used for side targets only. Besides the PK types and the own kill and test ids, it accepts a
// character whose kill id names the own one.
bool mayHit(const Char& me, const Char& c) {
  return c.cTypePk == 3 || me.cTypePk == 3 || (c.cTypePk == 1 && me.cTypePk == 1) ||
         (me.killCharId >= 0 && me.killCharId == c.charID) ||
         (me.testCharId >= 0 && me.testCharId == c.charID) || c.killCharId == me.charID;
}

}  // namespace

std::string Auto_PK_Nguoi::toString() const {
  return std::string("Auto đánh người(") + (moveMode == 1 ? "Tele" : "Di chuyển") + ")";
}

// The place at the time of the call becomes the one update() returns to when isAReMap is on; with
// it off, the task fights wherever the character is.
void Auto_PK_Nguoi::armTask(int mode) {
  SlotScope scope;
  resetAuto();
  mapID = TileMap::st().mapID;
  zoneID = TileMap::st().zoneID;
  moveMode = mode;
}

void Auto_PK_Nguoi::update() {
  SlotScope scope;
  if (isMyCharDead()) {
    handleHoiSinh(true);
    return;
  }
  const TileMapState& map = TileMap::st();
  if (Char::st().isAReMap && (map.mapID != mapID || map.zoneID != zoneID)) {
    moveToMap(mapID, zoneID, -1, -1);
    return;
  }
  attackPass(moveMode);
}

std::shared_ptr<Char> Auto_PK_Nguoi::findNearestInReach() {
  SlotScope scope;
  return findCharTarget(Char::gI());
}

std::shared_ptr<Char> Auto_PK_Nguoi::findFightableChar() {
  SlotScope scope;
  const bool sideMap = isSideMap();
  const Char& me = Char::gI();
  // Only on a side map is canAttackChar() asked; elsewhere anyone who gets past the filter in
  // lastOf() will do.
  return lastOf([&](const Char& c) { return !sideMap || canAttackChar(me, c); });
}

std::shared_ptr<Char> Auto_PK_Nguoi::findPkListChar() {
  SlotScope scope;
  return lastOf([](const Char& c) { return FormListPk::isPK(c.cName); });
}

void Auto_PK_Nguoi::attackPass(int mode) {
  SlotScope scope;
  if (hasReviveEffect() || hasProtectEffect()) return;
  Char& me = Char::gI();
  Service& service = Service::gI();
  const std::shared_ptr<Char> t = me.charFocus;
  // Lowers the PK type once, and only if pkState() raised it; a type set in another way is left
  // alone.
  if (!t && pkFlagSet) {
    pkFlagSet = false;
    service.changePk(0);
  }
  if (t &&
      (t->cHP < 1 || t->statusMe == 14 || t->statusMe == 5 || FormListKoPk::isKoPK(t->cName))) {
    // Only the focus is dropped here; the search for another target waits for the next pass.
    me.charFocus.reset();
    return;
  }
  if (!t) {
    std::shared_ptr<Char> found;
    if (mode == 0)
      found = findNearestInReach();
    else if (mode == 1)
      found = findFightableChar();
    else if (mode == 2 || mode == 3)
      found = findPkListChar();
    // Mode 3 falls back on monsters while no listed player is present. The switches add up as
    // bits: the first and third on give 1 + 4 = 5, and in a cave the value is -1.
    if (mode == 3 && !found) {
      const CharState& sw = Char::st();
      const int flags =
          isInCave ? -1
                   : (sw.isADanhQuai ? 1 : 0) + (sw.isADanhTA ? 2 : 0) + (sw.isADanhTL ? 4 : 0);
      autoAttack(-1, flags);
    }
    return;
  }
  const int64_t now = Clock::now();
  const std::shared_ptr<Skill> s = chooseSkill(me, now);
  if (!s) return;
  const SkillTemplate& tmpl = s->getTemplate();
  if (tmpl.type == SkillTemplate::kSelfBuff) {
    service.selectSkill(tmpl.id);
    service.sendUseSkillMyBuff();
    s->lastTimeUseThisSkill = now;
    s->paintCanNotUseSkill = true;
    autoSleep(kBuffPauseMs);
    return;
  }
  if (SkillTemplate::isAttack(tmpl.type) &&
      (dist(me.cx, t->cx) > s->dx || dist(me.cy, t->cy) > s->dy)) {
    // Mode 0 never moves towards its target and gives up the pass. The other modes jump to it at
    // most once per kTeleportGapMs; in between, the attack goes out from where the character
    // stands.
    if (mode == 0) return;
    if (now - lastSkillTime >= kTeleportGapMs) {
      focusChar(t);
      lastSkillTime = now;
      return;
    }
  }
  pkState(mode, me, *t, now);
  AutoState& st = Auto::st();
  st.charTargets.removeAllElements();
  st.mobTargets.removeAllElements();
  st.charTargets.addElement(t);
  const auto& chars = GameScr::st().vCharInMap;
  // The main target already fills one place of maxFight. Others must be within the skill's reach
  // of that target, and the monster list stays empty.
  for (int i = 0; i < chars.size() && st.charTargets.size() < s->maxFight; ++i) {
    const std::shared_ptr<Char> c = elementOrNull(chars, i);
    if (!c || c == t || outOfFight(*c) || !mayHit(me, *c) || ownOrBarred(*c)) continue;
    if (dist(t->cx, c->cx) <= s->dx && dist(t->cy, c->cy) <= s->dy) st.charTargets.addElement(c);
  }
  service.selectSkill(tmpl.id);
  service.sendPlayerAttack(st.mobTargets, st.charTargets, Service::kCharTarget);
  if (cooled(*s, Clock::now())) {
    s->lastTimeUseThisSkill = Clock::now();
    s->paintCanNotUseSkill = true;
  }
}

void Auto_PK_Nguoi::pkState(int mode, const Char& me, const Char& t, int64_t now) {
  if ((mode == 2 || mode == 3 || mode == -1) && Code::st().isAUseDan) autoUseDan();
  // Requests go out only in modes 2 and 3 and only against a listed player.
  if ((mode != 2 && mode != 3) || !FormListPk::isPK(t.cName)) return;
  Service& service = Service::gI();
  if (Code::st().isACuuSat) {
    // Not again while the own vendetta names T already; else at most once a second.
    if (me.killCharId == t.charID || now - lastCuuSatTime < kPkRequestGapMs) return;
    lastCuuSatTime = now;
    service.addCuuSat(t.charID);
  } else if (me.cTypePk != 3 && t.cTypePk != 3 && now - lastChangePkTime >= kPkRequestGapMs) {
    // Asked for only while neither side has type 3, as one side having it is enough to fight.
    // pkFlagSet lets attackPass() take the type back once the focus is gone.
    lastChangePkTime = now;
    service.changePk(3);
    pkFlagSet = true;
  }
}

}  // namespace qel
