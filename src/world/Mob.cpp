// The monster record: construction, the lookups by id and level, the distance, the drawable
// test, and the operations that start an attack, a death and a hit effect.
#include "world/Mob.h"

#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Res.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/EggMonters.h"
#include "world/MobFrameTables.h"
#include "world/ServerEffect.h"

namespace qel {

namespace {

// Templates whose constructor overrides the status passed in with 8.
bool startsHidden(int templateId) {
  return templateId == 168 || templateId == 175 || templateId == 177 || templateId == 179 ||
         templateId == 202;
}

// Entry tick mod n of row templateId - 168 of a picker table; 0 without a row.
int pick(const std::vector<std::vector<int8_t>>& table, int templateId, int tick) {
  // The subtraction is done in 64 bits so that an extreme templateId cannot overflow before the
  // range test rejects it.
  const long long k = static_cast<long long>(templateId) - 168;
  if (k < 0 || k >= static_cast<long long>(table.size())) return 0;
  const auto& row = table[static_cast<size_t>(k)];
  if (row.empty()) return 0;
  const int n = static_cast<int>(row.size());
  // The second modulo keeps the index in range for a negative tick: with n 4, tick -1 gives -1,
  // then 3, then entry 3.
  return row[static_cast<size_t>(((tick % n) + n) % n)];
}

// The monster of vMob whose key matches, searched from the end.
template <class Key>
std::shared_ptr<Mob> findFromEnd(Key key) {
  // When two monsters share a key, the one nearer the end of the list is returned; empty slots are
  // passed over.
  auto& list = GameScr::st().vMob;
  for (int i = list.size() - 1; i >= 0; --i)
    if (auto m = elementOrNull(list, i); m && key(*m)) return m;
  return nullptr;
}

}  // namespace

MobState& Mob::st() {
  return Slot::current().state<MobState>();
}

Mob::Mob() = default;

Mob::Mob(int16_t mobId, bool isDisable, bool isDontMove, bool isFire, bool isIce, bool isWind,
         int templateId, int sys, int hp, int level, int maxHp, int x, int y, int status,
         int levelBoss, bool isBoss, bool removeWhenDie)
    : hp(hp),
      maxHp(maxHp),
      x(x),
      y(y),
      status(startsHidden(templateId) ? 8 : status),
      xFirst(x),
      yFirst(y),
      templateId(templateId),
      sys(sys),
      mobId(mobId),
      levelBoss(static_cast<int16_t>(levelBoss)),
      level(static_cast<int16_t>(level)),
      isDisable(isDisable),
      isDontMove(isDontMove),
      isFire(isFire),
      isIce(isIce),
      isWind(isWind),
      isBoss(isBoss),
      removeWhenDie(removeWhenDie) {
  auto& s = st();
  if (templateId == 202) {
    auto egg = std::make_shared<EggMonters>(x, y - 100);
    s.egg = egg;
    s.vEggMonter.addElement(egg);
    // The cell holds a raw pointer to this monster. If the template lookup below throws, the
    // destructor of the already built eggOwner_ still empties the cell, so the eggs are not left
    // pointing at a monster that was never finished.
    eggOwner_.cell = std::make_shared<Mob*>(this);
    EggMonters::st().ownerEgg = eggOwner_.cell;
  }
  MobTemplate& t = need(at(s.arrMobTemplate, templateId), "missing monster template");
  // The empty array is set before the request goes out and marks the template as asked for; the
  // next monster of this template finds it and sends nothing.
  if (!t.imgs) {
    t.imgs.emplace();
    Service::gI().requestModTemplate(templateId);
  }
  s.timewait = 2000 + Res::r().nextInt(1500);
}

std::shared_ptr<Mob> Mob::findById(int id) {
  return findFromEnd([id](const Mob& m) { return m.mobId == id; });
}

std::shared_ptr<Mob> Mob::findByLevel(int level) {
  return findFromEnd([level](const Mob& m) { return m.level == level && !m.isBoss; });
}

int Mob::distance(int x1, int y1, int x2, int y2) {
  // 128 bits are needed: coordinates at opposite ends of the int range differ by almost 2^32, and
  // the sum of two such squares exceeds 64 bits.
  const __int128 dx = static_cast<int64_t>(x1) - x2, dy = static_cast<int64_t>(y1) - y2;
  const __int128 s = dx * dx + dy * dy;
  if (s < 1) return 0;
  // For the offset (3, 4), s is 25 and r starts at 13; the steps give 6, then 5, and the loop
  // stops because 6 and 5 differ by less than 2.
  __int128 r = (s + 1) / 2, next = r;
  for (;;) {
    next = r / 2 + s / (2 * r);
    const __int128 d = r - next;
    if (d > -2 && d < 2) break;
    r = next;
  }
  return next > INT32_MAX ? INT32_MAX : static_cast<int>(next);
}

std::shared_ptr<MobTemplate> Mob::mobTemplate() const {
  const auto& t = st().arrMobTemplate;
  return templateId >= 0 && templateId < static_cast<int>(t.size())
             ? t[static_cast<size_t>(templateId)]
             : nullptr;
}

bool Mob::isDrawable() const {
  const auto& s = GameScr::st();
  // The view's edges count as inside, and the lower one is extended by 30 pixels.
  if (x < s.cmx || x > s.cmx + s.gW || y < s.cmy || y > s.cmy + s.gH + 30) return false;
  auto t = mobTemplate();
  if (!t) return false;
  // A boss is judged by its status alone; the tests of imgs and frame below apply to ordinary
  // monsters, whose frame indexes that array directly.
  if (isBoss) return status != 0;
  if (!t->imgs || frame < 0 || frame >= static_cast<int>(t->imgs->size()) ||
      !(*t->imgs)[static_cast<size_t>(frame)])
    return false;
  if (status == 0) return false;
  if (status == 8 && (templateId == 175 || templateId == 179 || templateId == 202)) return false;
  if (templateId == 176 && (frame == 0 || frame == 1)) return false;
  return true;
}

// Resets the attack to its first phase: p1 0 lets attack() approach, p2 0 restarts the frame count
// of the approach, and targetKind 0 aims at cFocus. The previous bossStep is replaced in every
// case of the switch.
void Mob::startAttack(const std::shared_ptr<Char>& c) {
  isBusyAttackSomeOne = true;
  cFocus = c;
  p1 = p2 = 0;
  status = 3;
  targetKind = 0;
  switch (templateId) {
    case 181:
    case 185:
    case 188:
    case 192:
    case 194: bossStep = 3; break;
    case 168:
    case 176:
    case 177:
    case 179: bossStep = 6; break;
    case 169:
    case 171:
    case 172:
    case 182: bossStep = 2; break;
    case 170:
    case 183:
    case 193: bossStep = 4; break;
    case 174:
    case 187: bossStep = attackFrame(GameCanvas::st().gameTick); break;
    case 175: bossStep = 7; break;
    default: bossStep = 0;
  }
}

void Mob::startDying() {
  hp = 0;
  timeStartDie = Clock::now();
  injureThenDie = true;
  // While injureBy is set the status is left alone, and injureThenDie records that the death is
  // still due. Otherwise the fall starts now, with p2 opposite in sign to dir: facing right gives
  // -4.
  if (injureBy) return;
  status = 1;
  p1 = -5;
  p2 = -4 * dir;
  p3 = 0;
}

// Looks up effect, receiver and loop count by template; a template without a case returns before
// anything is played.
void Mob::playHitEffect() {
  struct HitEffect {
    int effect;
    bool onOwn;
    int16_t loops;
  };
  HitEffect e{};
  switch (templateId) {
    case 140:
    case 161: e = {110, true, 2}; break;
    case 141:
    case 162:
    case 144:
    case 163: e = {121, true, 1}; break;
    case 164:
    case 165: e = {126, false, 1}; break;
    case 166: e = {103, false, 1}; break;
    case 115: e = {81, true, 1}; break;
    case 116: e = {84, true, 1}; break;
    case 138: e = {90, true, 1}; break;
    case 139: e = {91, true, 1}; break;
    case 160: e = {124, true, 1}; break;
    default: return;
  }
  ServerEffect::playOn(e.effect, e.onOwn ? Char::gIPtr() : cFocus, e.loops);
}

int Mob::walkingFrame(int tick) const {
  // These templates stand on frame 0 whatever their rows in kWalk hold.
  if ((templateId >= 198 && templateId <= 201) || templateId == 203 || templateId == 204) return 0;
  return pick(mobframes::kWalk, templateId, tick);
}

int Mob::resetFrame(int tick) const {
  return pick(mobframes::kReset, templateId, tick);
}

int Mob::animationFrame(int tick) const {
  return pick(mobframes::kAnimation, templateId, tick);
}

// Cycles through five frames by tick: template 174 at tick 7 takes entry 2 of its row, frame 7. A
// template without a row gets 0.
int Mob::attackFrame(int tick) const {
  static constexpr int kFrames[][5] = {
      {1, 2, 3, 4, 5}, {5, 6, 7, 8, 9}, {0, 2, 3, 4, 5}, {2, 3, 4, 5, 6}, {5, 6, 7, 8, 0}};
  int row = -1;
  switch (templateId) {
    case 168:
    case 177: row = 0; break;
    case 174: row = 1; break;
    case 175:
    case 179: row = 2; break;
    case 176: row = 3; break;
    case 178: row = 4; break;
    default: return 0;
  }
  return kFrames[row][((tick % 5) + 5) % 5];
}

}  // namespace qel
