// The per-frame update, the skill-animation lookup and the flying texts.
#include "autoplay/Auto.h"
#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Effect2.h"
#include "world/EffectAuto.h"
#include "world/Mob.h"
#include "world/SkillPaint.h"
#include "world/TileMap.h"

namespace qel {

std::shared_ptr<SkillPaint> GameScr::sksAt(int id) {
  const auto& sks = st().sks;
  return id >= 0 && id < static_cast<int>(sks.size()) ? sks[static_cast<size_t>(id)] : nullptr;
}

void GameScr::gameAA(const std::string& text, int x, int y, int dx, int dy, int style) {
  auto& texts = st().flyTexts;
  if (texts.size() >= GameScrState::kFlyTexts) texts.erase(texts.begin());
  texts.push_back(GameScrState::FlyText{text, x, y, dx, dy, style});
}

void GameScr::updateChars() {
  auto& list = st().vCharInMap;
  // One broken character does not stop the others.
  for (int i = 0; i < list.size(); ++i) {
    auto c = list.elementAt(i);
    if (c) guard("Char.pxw", [&] { c->pxw(); });
  }
  auto me = Char::gIPtr();
  guard("Char.pxw", [&] { me->pxw(); });
}

void GameScr::update() {
  auto& map = TileMap::st();
  TileMap::gameAB();
  TileMap::fieldAE();
  if (map.tmw * map.sizeMiniMap >= map.wMiniMap || map.tmh * map.sizeMiniMap >= map.hMiniMap)
    TileMap::gameAA();
  updateCountDowns();
  updateChars();
  // A dead own character lets the threads waiting for a map change run on.
  if (Char::gI().cHP < 1 && TileMap::st().fieldBF && !Auto::st().isReviving) TileMap::fieldAG();
  auto& mobs = st().vMob;
  for (int i = 0; i < mobs.size(); ++i)
    if (auto m = elementOrNull(mobs, i)) m->gameAA();
  Effect2::updateLists();
  updateItemMaps();
  EffectAuto::gameAB();
  EffectAuto::gameAC();
  Char::updatePartEffectCache();
  auto& canvas = GameCanvas::st();
  if (canvas.isBallEffect && --canvas.timeBallEffect < 0) canvas.isBallEffect = false;
}

}  // namespace qel
