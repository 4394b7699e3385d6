#include "screen/GameScr.h"

#include "host/GameCanvas.h"
#include "host/QEL.h"
#include "net/service/Service.h"
#include "platform/Slot.h"

namespace qel {

GameScrState& GameScr::st() {
  return Slot::current().state<GameScrState>();
}

GameScr& GameScr::gI() {
  auto& s = st();
  if (!s.instance) s.instance = std::make_shared<GameScr>();
  return *s.instance;
}

bool GameScr::isCurrent() {
  auto& s = st();
  return s.instance && GameCanvas::st().currentScreen == s.instance;
}

void GameScr::resetButton() {
  auto& s = st();
  if (s.isPaintTrade) Service::gI().cancelTrade();
  s.isPaintTrade = false;
}

void GameScr::actionPerform(int idAction, const std::any& p) {
  if (idAction == 11000899) QEL::doitab(std::any_cast<int>(p));
}

void GameScr::resetAllvector() {
  auto& s = st();
  s.vParty.removeAllElements();
  s.vNpc.removeAllElements();
  s.vMob.removeAllElements();
  s.vMobSoul.removeAllElements();
  s.vBuNhin.removeAllElements();
}

void GameScr::loadCamera(bool fullScreen) {
  // The view over the canvas; placing the camera over a map waits for the tile map.
  const auto& c = GameCanvas::st();
  auto& s = st();
  s.gW = c.w;
  if (fullScreen) {
    s.gH = c.h;
    s.gH2 = c.h / 2;
  }
}

void GameScr::resetTranslate() {}

}  // namespace qel
