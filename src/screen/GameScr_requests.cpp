// The requests the in-game screen sends itself (box and bag sorts, party creation, the
// find-party list, the zone list asked for an item), the logout, and the window close key.
#include "host/GameCanvas.h"
#include "net/Session_ME.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "screen/GameScr.h"
#include "ui/ChatManager.h"
#include "ui/mResources.h"
#include "world/AnimationPetAttack.h"

namespace qel {

namespace {

constexpr int kToLogin = 9999;
constexpr int64_t kLogoutDelayMs = 1000;

}  // namespace

void GameScr::sortBox() {
  Service::gI().boxSort();
}

void GameScr::sortBag() {
  Service::gI().bagSort();
}

void GameScr::createParty() {
  Service::gI().createParty();
}

void GameScr::refreshFindParty() {
  Service::gI().openFindParty();
}

void GameScr::openItemZoneList() {
  const int slot = st().indexSelect;
  resetButton();
  zoneItemIndex = slot;
  Service::gI().openUIZone();
}

void GameScr::logout() {
  GameCanvas::startWaitDlg(mResources::t().PLEASEWAIT);
  ChatManager::st().instance.reset();
  Session_ME::gI().close();
  GameScrState& s = st();
  s.animationPetAttacks.removeAllElements();
  s.idDelayedAction = kToLogin;
  s.timeDelayedAction = Clock::now() + kLogoutDelayMs;
  s.isDelayedAction = true;
}

void GameScr::closeAll() {
  GameScrState& s = st();
  s.svTitle.clear();
  s.svAction.clear();
  resetButton();
}

}  // namespace qel
