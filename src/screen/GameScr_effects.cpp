// The in-game screen's match list choice and the scene paint.
#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "world/AnimationPetAttack.h"
#include "world/Char.h"
#include "world/DunItem.h"
#include "world/Effect2.h"
#include "world/ItemTree.h"
#include "world/Mob.h"
#include "world/Party.h"
#include "world/TileMap.h"

namespace qel {

void GameScr::gameFZ() {
  auto& s = st();
  if (auto row = std::dynamic_pointer_cast<DunItem>(elementOrNull(s.vList, s.indexSelect)))
    Service::gI().requestMatchInfo(row->id);
}

void GameScr::gameGZ() {
  st().animationPetAttacks.removeAllElements();
}

namespace {

void paintTrees(const MyVector<std::shared_ptr<ItemTree>>& list, mGraphics& g) {
  for (int i = 0;; ++i) {
    auto t = elementOrNull(list, i);
    if (!t) break;
    t->gameAA(g);
  }
}

}  // namespace

void GameScr::paint(mGraphics& g) {
  auto& s = st();
  GameCanvas::paintBGGameScr(g);
  g.translate(-s.cmx, -s.cmy);
  paintTrees(s.vItemTreeBehind, g);
  TileMap::gameAA(g);
  paintTrees(s.vItemTreeBetwen, g);
  auto& pets = s.animationPetAttacks;
  for (int i = pets.size() - 1; i >= 0; --i) {
    auto a = elementOrNull(pets, i);
    if (a && !a->onTop && !a->paint(g)) pets.removeElement(a);
  }
  std::shared_ptr<Char> me = Char::gIPtr();
  me->paintEffAttack(g, 1);
  paintMonsters(g);
  // On map 111 only the first 20 characters are painted whole, the rest by their head-top block.
  const bool crowded = TileMap::st().mapID == 111;
  for (int i = 0; i < s.vCharInMap.size(); ++i) {
    auto other = elementOrNull(s.vCharInMap, i);
    if (!other) continue;
    if (crowded && i >= 20) {
      other->gameAC(g);
      continue;
    }
    other->gameAA(g);
    other->paintEffAttack(g, 0);
  }
  me->gameAA(g);
  me->paintEffAttack(g, 0);
  for (int i = 0; i < s.vParty.size(); ++i)
    if (auto row = elementOrNull(s.vParty, i); row && row->c && row->c != me) row->c->gameAB(g);
  paintMobSouls(g);
  TileMap::gameAC(g);
  Effect2::paintChatPopups(g);
  paintTrees(s.vItemTreeFront, g);
  Effect2::paintAnimateEffects(g);
  g.translate(-g.getTranslateX(), -g.getTranslateY());
  TileMap::gameAB(g);
  Effect2::paintOutside(g);
  mScreen::paint(g);
}

}  // namespace qel
