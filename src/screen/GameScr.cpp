#include "screen/GameScr.h"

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

void GameScr::resetButton() {
  auto& s = st();
  if (s.isPaintTrade) Service::gI().cancelTrade();
  s.isPaintTrade = false;
}

}  // namespace qel
