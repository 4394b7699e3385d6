// The personal information panel's tab openers and its close keys, the task window and the
// alert's download key.
#include "net/service/Service.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "ui/mResources.h"
#include "world/Char.h"

namespace qel {

namespace {

// The own character on that tab (and the tailed-beast page when given), then the panel.
void openTab(GameScr& scr, int tab, int page = -1) {
  auto& s = GameScr::st();
  s.currentCharViewInfo = Char::gIPtr();
  s.indexMenu = tab;
  if (page >= 0) s.biJuuPage = page;
  scr.doMiniMenuInforMe();
}

bool viewingOwn() {
  const std::shared_ptr<Char> viewed = GameScr::st().currentCharViewInfo;
  return viewed && viewed->charID == Char::gI().charID;
}

}  // namespace

void GameScr::doBag() {
  openTab(*this, 0);
}
void GameScr::doSkill() {
  openTab(*this, 1);
}
void GameScr::doTiemNangMe() {
  openTab(*this, 2);
}
void GameScr::doInfo() {
  openTab(*this, 3);
}
void GameScr::doTrangBi() {
  openTab(*this, 4);
}
void GameScr::doThuCuoi() {
  openTab(*this, 5);
}
void GameScr::doBiJuu() {
  openTab(*this, 6, 0);
}
void GameScr::doBiJuu_Point() {
  openTab(*this, 6, 1);
}
void GameScr::doBiJuu_Skill() {
  openTab(*this, 6, 2);
}
void GameScr::doMenhCach() {
  openTab(*this, 7);
}

void GameScr::closeInfoMe() {
  auto& s = st();
  s.indexMenu = 0;
  s.isPaintInfoMe = false;
  resetButton();
  if (viewingOwn()) myselfMenu();
}

void GameScr::closeInfoMeToMyself() {
  auto& s = st();
  s.indexMenu = 0;
  s.isPaintInfoMe = false;
  left = menu;
  right = cmdFocus;
  center.reset();
  resetButton();
  myselfMenu();
}

void GameScr::openTask() {
  auto& s = st();
  resetButton();
  s.isPaintTask = true;
  s.indexMenu = taskTab;
  windowKeyLock = true;
  setPopupSize(175, 200);
  const TextTable& t = mResources::t();
  right = cmdCloseAll;
  left = std::make_shared<Command>(textAt(t.mainMenuTexts, 2), 110002);
  center = std::make_shared<Command>(t.changeCaption, 110019);
}

// The download itself has nothing to do in this client.
void GameScr::closeDownload(const std::string&) {
  st().isPaintAlert = false;
  textsTitle.clear();
  texts.clear();
  center.reset();
  resetButton();
}

}  // namespace qel
