// The lookups over the map's lists, the lantern, splash and flying-text starts, and the clearing
// of the map's lists on a map change.
#include "autoplay/Auto.h"
#include "screen/GameScr.h"
#include "world/BuNhin.h"
#include "world/Char.h"
#include "world/Effect2.h"
#include "world/EffectPaint.h"
#include "world/Mob.h"

namespace qel {

namespace {

// The first character of the map list that matches; the size is read anew before each step, so
// a list that shrinks meanwhile ends the scan.
template <class F>
std::shared_ptr<Char> firstChar(F&& match) {
  auto& list = GameScr::st().vCharInMap;
  for (int i = 0; i < list.size(); ++i) {
    auto c = elementOrNull(list, i);
    if (c && match(*c)) return c;
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<Char> GameScr::findCharByName(const std::string& name) {
  return firstChar([&](const Char& c) { return c.cName == name; });
}

std::shared_ptr<Char> GameScr::findCharById(int charId) {
  return firstChar([&](const Char& c) { return c.charID == charId; });
}

std::shared_ptr<Char> GameScr::findCharInMap(int charId) {
  std::shared_ptr<Char> me = Char::gIPtr();
  if (me->charID == charId) return me;
  return findCharById(charId);
}

std::shared_ptr<BuNhin> GameScr::buNhinAt(int index) {
  auto& list = st().vBuNhin;
  auto lk = list.lock();
  if (list.isEmpty()) return nullptr;
  return list.elementAt(index);
}

void GameScr::addLantern(int x, int y) {
  auto lantern = std::make_shared<Lanterns>();
  lantern->x = x;
  lantern->y = lantern->yStart = y;
  st().vLanterns.addElement(std::move(lantern));
}

bool GameScr::startSplash(int x, int y, int dir) {
  auto& s = st();
  // The slot tables exist once the in-game loader has run.
  if (s.splashState.size() < 2 || s.splashX.size() < 2 || s.splashY.size() < 2 ||
      s.splashDir.size() < 2)
    return false;
  const size_t k = s.splashState[0] == -1 ? 0 : 1;
  if (s.splashState[k] != -1) return false;
  s.splashState[k] = 0;
  s.splashDir[k] = dir;
  s.splashX[k] = x;
  s.splashY[k] = y;
  return true;
}

void GameScr::startFlyText(const std::string& text, int x, int y, int style) {
  startFlyText(text, x, y, 0, -2, style);
}

void GameScr::startFlyText(const std::string& text, int x, int y, int dx, int dy, int style) {
  auto& s = st();
  for (size_t k = 0; k < GameScrState::kFlySlots; ++k) {
    if (s.flyTextAge[k] != -1) continue;
    s.flyTextStyle[k] = style;
    s.flyText[k] = text;
    s.flyTextX[k] = x;
    s.flyTextY[k] = y;
    s.flyTextDx[k] = dx;
    s.flyTextDy[k] = dy;
    s.flyTextAge[k] = 0;
    return;
  }
}

namespace {

void unlink(Mob& m) {
  m.cFocus.reset();
  m.injureBy.reset();
  m.mobToAttack.reset();
  m.charToAttack.reset();
}

void unlink(Char& c) {
  c.mobFocus.reset();
  c.charFocus.reset();
  c.npcFocus.reset();
  c.itemFocus.reset();
  c.focus.removeAllElements();
  c.attMobs.reset();
  c.attChars.reset();
  c.hitPaints.clear();
  for (const auto& pet : {c.mobMe, c.mobVithu})
    if (pet) unlink(*pet);
}

// The links of the map's other characters and of its monsters.
void unlinkLists(GameScrState& s, const std::shared_ptr<Char>& me) {
  for (int i = 0; i < s.vCharInMap.size(); ++i) {
    std::shared_ptr<Char> c = elementOrNull(s.vCharInMap, i);
    if (c && c != me) unlink(*c);
  }
  for (int i = 0; i < s.vMob.size(); ++i)
    if (std::shared_ptr<Mob> m = elementOrNull(s.vMob, i)) unlink(*m);
}

// The characters and monsters of the map hold one another (targets, the one hurting a monster,
// hits on their way); those links are dropped with the lists, or the pairs would outlive the map.
void unlinkMap(GameScrState& s) {
  const std::shared_ptr<Char> me = Char::st().myChar;
  unlinkLists(s, me);
  if (Mob::st().interestChar != me) Mob::st().interestChar.reset();
}

}  // namespace

// The same at the slot's end, which may come before any map change: a monster the own character
// hurts holds it, and the character holds the monster, so the pair would outlive the slot. The
// other states may be gone already: only the lists' own links are dropped.
GameScrState::~GameScrState() {
  unlinkLists(*this, nullptr);
}

void GameScr::resetAllvector() {
  auto& s = st();
  unlinkMap(s);
  s.vCharInMap.removeAllElements();
  Auto::st().vCharPK.removeAllElements();  // they left the map's list
  s.vItemMap.removeAllElements();
  s.vMobSoul.removeAllElements();
  Effect2::resetLists();
  s.vMob.removeAllElements();
  s.lastFastMobIndex = -1;  // an index into the last map's monsters
  s.vNpc.removeAllElements();
  s.vBuNhin.removeAllElements();
  // The reset to the login screen may have dropped the own character already.
  if (const auto& me = Char::st().myChar) me->vMovePoints.removeAllElements();
}

}  // namespace qel
