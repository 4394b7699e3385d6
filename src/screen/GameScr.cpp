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
  st().vParty.removeAllElements();
}

void GameScr::loadCamera(bool) {}

void GameScr::resetTranslate() {}

}  // namespace qel
