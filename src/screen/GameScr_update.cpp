// The per-frame update, the character step, the visible tile window, the skill-animation lookup
// and the flying texts.
#include <algorithm>

#include "autoplay/Auto.h"
#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "host/QEL.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/Char.h"
#include "world/Effect2.h"
#include "world/EffectAuto.h"
#include "world/EggMonters.h"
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

void GameScr::updateTileWindow() {
  auto& s = st();
  const int size = TileMap::st().size > 0 ? TileMap::st().size : 24;
  const int across = s.gW / size + 2 + (s.gW % 24 != 0 ? 1 : 0), down = s.gH / size + 2;
  s.gssx = std::max(s.cmx / size - 1, 0);
  s.gssy = s.cmy / size;
  s.gssxe = s.gssx + across;
  s.gssye = s.gssy + down;
  s.gssy = std::max(s.gssy, 0);
  s.gssye = std::min(s.gssye, TileMap::st().tmh - 1);
}

void GameScr::update() {
  auto& map = TileMap::st();
  TileMap::gameAB();
  TileMap::fieldAE();
  if (map.tmw * map.sizeMiniMap >= map.wMiniMap || map.tmh * map.sizeMiniMap >= map.hMiniMap)
    TileMap::gameAA();
  updateTileWindow();
  updateCountDowns();
  updateChars();
  // A dead own character lets the threads waiting for a map change run on.
  if (Char::gI().cHP < 1 && TileMap::st().fieldBF && !Auto::st().isReviving) TileMap::fieldAG();
  updateMonsters();
  updateItemMaps();
  updateMobSouls();
  Effect2::updateLists();
  EggMonters::updateAll();
  EffectAuto::gameAB();
  EffectAuto::gameAC();
  Char::updatePartEffectCache();
  auto& canvas = GameCanvas::st();
  if (canvas.isBallEffect && --canvas.timeBallEffect < 0) canvas.isBallEffect = false;
  // Only the shown slot paints: while another one is shown these characters are off camera, so
  // their poses end here and their pet attacks, which only a paint plays, are dropped.
  if (const int shown = QEL::shownSlot(); shown != 0 && shown != Slot::current().number()) {
    Char::gI().hiddenFrame();
    auto& chars = st().vCharInMap;
    for (int i = 0; i < chars.size(); ++i)
      if (auto c = elementOrNull(chars, i)) c->hiddenFrame();
  }
}

}  // namespace qel
