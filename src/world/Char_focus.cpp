// The focus by key (the candidates on screen in the order of kinds of the map, and the step to
// the next) and the own character's automatic target choice over ground items, monsters,
// non-player characters and characters.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "autoplay/Code.h"
#include "host/GameCanvas.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/ItemMap.h"
#include "world/ItemTemplate.h"
#include "world/Mob.h"
#include "world/NClass.h"
#include "world/Npc.h"
#include "world/Places.h"
#include "world/Skill.h"
#include "world/TileMap.h"

namespace qel {

namespace {

// A rectangle of map pixels, all four edges included.
struct Rect {
  int64_t left, right, top, bottom;
  bool contains(int64_t x, int64_t y) const {
    return x >= left && x <= right && y >= top && y <= bottom;
  }
};

// A contested map (type 3, or the map of four sides) has rules of its own.
bool contested() {
  const auto& t = TileMap::st();
  return t.typeMap == 3 || t.mapID == kFourSidesMap;
}

bool dyingOrDead(const Char& c) {
  return c.statusMe == 5 || c.statusMe == 14;
}

// The distance from the own character: the larger axis difference.
int64_t distance(const Char& me, int64_t x, int64_t y) {
  return std::max(std::llabs(me.cx - x), std::llabs(me.cy - y));
}

// The monster templates of one side that the own side leaves alone. Table B (the focus by key,
// contested maps, and ordinary maps without a previous monster target) and table A (ordinary
// maps right after a monster target was dropped) differ on purpose: they are the game's own.
bool sideTableB(int templateId, int ownPk) {
  switch (templateId) {
    case 97:
    case 98:
    case 167:
    case 200: return ownPk == 4;
    case 96:
    case 99:
    case 166:
    case 199: return ownPk == 5;
    case 198: return ownPk == 6;
    default: return false;
  }
}

bool sideTableA(int templateId, int ownPk) {
  switch (templateId) {
    case 97:
    case 98:
    case 167: return ownPk == 4;
    case 96:
    case 99:
    case 166: return ownPk == 5 || ownPk == 6;
    default: return false;
  }
}

// The visible rectangle of the focus by key.
Rect focusRect() {
  const auto& s = GameScr::st();
  const auto& c = GameCanvas::st();
  return {int64_t{s.cmx} + 10, int64_t{s.cmx} + c.w - 10, int64_t{s.cmy} + 10,
          int64_t{s.cmy} + s.gH};
}

// The screen rectangle of the automatic choice.
Rect screenRect() {
  const auto& s = GameScr::st();
  const auto& c = GameCanvas::st();
  return {int64_t{s.cmx} - 10, int64_t{s.cmx} + c.w + 10, int64_t{s.cmy},
          int64_t{s.cmy} + c.h - s.cmdBarHeight + 10};
}

// The rectangle around the own character in which an NPC is a candidate: narrow for template
// 13, wide for every other.
Rect npcRect(const Char& me, const Npc& npc) {
  const bool narrow = npc.template_ && npc.template_->npcTemplateId == 13;
  const int64_t ax = narrow ? 20 : 80, ay = narrow ? 10 : 30;
  return {int64_t{me.cx} - ax, int64_t{me.cx} + ax, int64_t{me.cy} - ay, int64_t{me.cy} + ay};
}

Rect wideRect(const Char& me) {
  return {int64_t{me.cx} - 80, int64_t{me.cx} + 80, int64_t{me.cy} - 30, int64_t{me.cy} + 30};
}

// What a step of the automatic choice hands over: the kept target ended the call, or the
// distance of its candidate (-1 none).
struct Step {
  bool kept = false;
  int64_t distance = -1;
};

// Whether the pick settings take a ground item of this type (-1: no template).
bool acceptable(int t) {
  const auto& cs = Char::st();
  if (GameScr::st().auto_ != 0 && GameScr::isBagFull()) return t == 19;
  if (!cs.isAPickYen && !cs.isAPickYHM && !cs.isAPickYHMS && !cs.isANoPick) return true;
  if (cs.isAPickYen && t == 19) return true;
  const bool potion = ItemTemplate::isPotion(t);
  if (cs.isAPickYHM && (potion || t == 19)) return true;
  if (cs.isAPickYHMS && (potion || t == 19 || t == 26)) return true;
  if (cs.isAPickYHMS && cs.isAPickTB && ItemTemplate::isEquipment(t)) return true;
  if (cs.isAPickYHMS && cs.isAPickVPNV && t >= 23 && t <= 25) return true;
  return false;
}

}  // namespace

void Char::npcRelease() {
  if (!me || !npcFocus) return;
  npcFocus->chatPopup.reset();
  npcFocus.reset();
}

int Char::buildFocus() {
  focus.removeAllElements();
  int place = 0;
  const Rect r = focusRect();
  auto& s = GameScr::st();
  const auto& tiles = TileMap::st();
  const Char& own = gI();
  const int ownPk = own.cTypePk;
  auto add = [&](FocusEntry e, bool current) {
    focus.addElement(std::move(e));
    if (current) place = focus.size();
  };

  auto items = [&] {
    for (int i = 0; i < s.vItemMap.size(); ++i) {
      auto it = s.vItemMap.elementAt(i);
      if (it && r.contains(it->x, it->y)) add(it, it == itemFocus);
    }
  };
  auto mobs = [&] {
    for (int i = 0; i < s.vMob.size(); ++i) {
      auto m = s.vMob.elementAt(i);
      if (!m || sideTableB(m->templateId, ownPk)) continue;
      if (m->templateId == 202 && m->status == 8 && !m->isDrawable()) continue;
      if (m->status == 0 || m->status == 1 || !r.contains(m->x, m->y)) continue;
      add(m, m == mobFocus);
    }
  };
  auto npcs = [&] {
    for (int i = 0; i < s.vNpc.size(); ++i) {
      auto n = s.vNpc.elementAt(i);
      if (n && n->statusMe != 15 && r.contains(n->cx, n->cy)) add(n, n == npcFocus);
    }
  };
  const bool sideRules = contested() && !isWarCamp(tiles.mapID);
  auto sidePasses = [&](const Char& c) {
    const int other = c.cTypePk;
    if (tiles.mapID != kFourSidesMap) return other != ownPk && !dyingOrDead(c);
    if (ownPk == 0) return true;
    if (own.nClass && own.nClass->classId == 6 && other == ownPk) return dyingOrDead(c);
    if (ownPk >= 4 && ownPk <= 7 && !(other >= 4 && other <= 7 && other != ownPk)) return false;
    return !dyingOrDead(c);
  };
  auto chars = [&] {
    for (int i = 0; i < s.vCharInMap.size(); ++i) {
      auto c = s.vCharInMap.elementAt(i);
      if (!c || c->untargetable || c->statusMe == 15 || c->isInvisible) continue;
      if (!r.contains(c->cx, c->cy) || (sideRules && !sidePasses(*c))) continue;
      if (auto npc = std::dynamic_pointer_cast<Npc>(c))
        add(npc, npc == npcFocus);
      else
        add(c, c == charFocus);
    }
  };

  if (contested()) {
    chars();
    items();
    mobs();
    npcs();
  } else {
    items();
    mobs();
    npcs();
    chars();
  }
  return place;
}

void Char::focusNext() {
  if (charFocus && charFocus->untargetable) charFocus.reset();
  if (skillPaint || arr) return;
  const int place = buildFocus();
  if (focus.isEmpty()) {
    mobFocus.reset();
    npcRelease();
    charFocus.reset();
    itemFocus.reset();
    st().isManualFocus = false;
    return;
  }
  const FocusEntry next = focus.elementAt(place < focus.size() ? place : 0);
  switch (next.index()) {
    case 0:
      mobFocus = std::get<0>(next);
      npcRelease();
      break;
    case 1:
      mobFocus.reset();
      npcRelease();
      npcFocus = std::get<1>(next);
      break;
    case 2:
      mobFocus.reset();
      npcRelease();
      charFocus = std::get<2>(next);
      break;
    default:
      mobFocus.reset();
      npcRelease();
      itemFocus = std::get<3>(next);
      break;
  }
  if (next.index() != 2) charFocus.reset();
  if (next.index() != 3) itemFocus.reset();
  st().isManualFocus = true;
}

void Char::autoFocus() {
  auto& cs = st();
  if (charFocus && charFocus->untargetable) charFocus.reset();
  if (cs.isManualFocus && charFocus && (charFocus->statusMe == 15 || charFocus->isInvisible))
    charFocus.reset();
  if (GameCanvas::st().gameTick % 2 == 0) return;
  if (canAttack(charFocus)) return;

  const Char& own = gI();
  auto& s = GameScr::st();
  const Rect screen = screenRect();
  if (cs.isManualFocus) {
    if (mobFocus && mobFocus->status != 0 && mobFocus->status != 1 && mobFocus->status != 8 &&
        screen.contains(mobFocus->x, mobFocus->y))
      return;
    if (npcFocus && screen.contains(npcFocus->cx, npcFocus->cy)) return;
    if (charFocus && screen.contains(charFocus->cx, charFocus->cy)) return;
    if (itemFocus && screen.contains(itemFocus->x, itemFocus->y)) return;
    cs.isManualFocus = false;
  }

  // Ground items.
  auto itemStep = [&]() -> Step {
    Step out;
    bool near = true;
    if (itemFocus) {
      if (screen.contains(itemFocus->x, itemFocus->y)) {
        keepFocusKind(3);
        return {true, 0};
      }
      itemFocus.reset();
      near = false;
    }
    // Those in reach first, in one operation.
    const auto inReach = s.vItemMap.snapshotIf([&](const std::shared_ptr<ItemMap>& it) {
      return it && (near ? std::llabs(int64_t{own.cx} - it->x) < 49 &&
                               std::llabs(int64_t{own.cy} - it->y) < 49
                         : screen.contains(it->x, it->y));
    });
    for (const auto& it : inReach) {
      const int64_t d = distance(own, it->x, it->y);
      if ((itemFocus && out.distance <= d) || !acceptable(it->template_ ? it->template_->type : -1))
        continue;
      itemFocus = s.isFullView ? nullptr : it;
      out.distance = d;
    }
    return out;
  };

  const bool isContested = contested();
  auto mobStep = [&]() -> Step {
    Step out;
    const auto& code = Code::st();
    const int64_t rx = !myskill ? 0 : code.isAFakeWidth ? code.aWidthValue : myskill->dx;
    const int64_t ry = !myskill ? 0 : code.isAFakeHeight ? code.aHeightValue : myskill->dy;
    // No upward reach without a class record.
    const int cls = own.nClass ? own.nClass->classId : -1;
    const int64_t up = (cls == 0 || cls == 1 || cls == 3 || cls == 5) && s.auto_ != 1 ? 40 : 0;
    const int64_t margin = isContested ? 0 : 10;
    const Rect r{own.cx - rx - margin, own.cx + rx + margin, own.cy - ry - up,
                 std::min(own.cy + ry, int64_t{own.cy} + 30)};
    bool lost = false;
    if (mobFocus) {
      if (mobFocus->status != 0 && mobFocus->status != 1 && r.contains(mobFocus->x, mobFocus->y)) {
        keepFocusKind(0);
        return {true, 0};
      }
      mobFocus.reset();
      lost = true;
    }
    const bool tableA = !isContested && lost;
    const int ownPk = own.cTypePk;
    for (int i = 0; i < s.vMob.size(); ++i) {
      auto m = s.vMob.elementAt(i);
      if (!m) continue;
      if (tableA ? sideTableA(m->templateId, ownPk) : sideTableB(m->templateId, ownPk)) continue;
      if (m->templateId == 202 && (!isContested || (m->status == 8 && !m->isDrawable()))) continue;
      if (s.isFullView && m->levelBoss == 3) continue;
      if (!r.contains(m->x, m->y) || m->status == 0 || m->status == 1) continue;
      const int64_t d = distance(own, m->x, m->y);
      if (mobFocus && out.distance <= d) continue;
      mobFocus = m;
      out.distance = d;
    }
    return out;
  };

  // The NPC rectangle the NPC step computed last, which the character step uses on ordinary
  // maps.
  Rect lastNpcRect = wideRect(own);
  auto npcStep = [&]() -> Step {
    Step out;
    if (npcFocus) {
      lastNpcRect = npcRect(own, *npcFocus);
      if (lastNpcRect.contains(npcFocus->cx, npcFocus->cy)) {
        keepFocusKind(1);
        return {true, 0};
      }
      npcRelease();
    }
    for (int i = 0; i < s.vNpc.size(); ++i) {
      auto n = s.vNpc.elementAt(i);
      if (!n || n->statusMe == 15 || (!isContested && TileMap::st().typeMap == 1)) continue;
      lastNpcRect = npcRect(own, *n);
      if (!lastNpcRect.contains(n->cx, n->cy)) continue;
      const int64_t d = distance(own, n->cx, n->cy);
      if (npcFocus && out.distance <= d) continue;
      if (s.isFullView && s.auto_ == 1) break;
      npcFocus = n;
      out.distance = d;
    }
    return out;
  };

  auto charStep = [&]() -> Step {
    Step out;
    const Rect r = isContested ? Rect{int64_t{own.cx} - 40, int64_t{own.cx} + 40,
                                      int64_t{own.cy} - 30, int64_t{own.cy} + 30}
                               : lastNpcRect;
    bool lost = false;
    if (charFocus) {
      const Char& c = *charFocus;
      const bool holds = r.contains(c.cx, c.cy) && c.statusMe != 15 && !c.isInvisible &&
                         (!isContested || !dyingOrDead(c));
      if (holds) {
        keepFocusKind(2);
        return {true, 0};
      }
      charFocus.reset();
      lost = true;
    }
    const bool pending = own.wdx != 0 || own.wdy != 0;
    if (pending) return out;
    const auto candidates = s.vCharInMap.snapshotIf([&](const std::shared_ptr<Char>& c) {
      if (!c || c->untargetable || c->statusMe == 15 || c->isInvisible) return false;
      // On ordinary maps only characters with a negative id, and -1 only after a loss.
      if (!isContested && c->charID >= (lost ? 0 : -1)) return false;
      if (isContested && c->cTypePk == own.cTypePk) return false;
      return !dyingOrDead(*c) && r.contains(c->cx, c->cy);
    });
    for (const auto& c : candidates) {
      const int64_t d = distance(own, c->cx, c->cy);
      if (charFocus && out.distance <= d) continue;
      charFocus = c;
      out.distance = d;
    }
    return out;
  };

  std::array<int64_t, 4> d{-1, -1, -1, -1};  // monster, NPC, character, ground item
  Step step = itemStep();
  if (step.kept) return;
  d[3] = step.distance;
  if ((step = mobStep()).kept) return;
  d[0] = step.distance;
  if ((step = npcStep()).kept) return;
  d[1] = step.distance;
  if ((step = charStep()).kept) return;
  d[2] = step.distance;

  int best = -1;
  for (int k = 0; k < 4; ++k)
    if (d[k] != -1 && (best == -1 || d[k] < d[best])) best = k;
  if (!isContested && s.isFullView && s.auto_ == 1 && !GameScr::gI().standFireToggle)
    GameScr::stepFastAttack();
  keepFocusKind(best);
}

}  // namespace qel
