// The zone choice, the ranking request, the skills tab's Plus menu, the map screen opener and
// the text-message action, the lucky draw's requests, its stake prompt and its close key.
#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "ui/InfoMe.h"
#include "ui/InputDlg.h"
#include "ui/MapScr.h"
#include "ui/Menu.h"
#include "ui/mResources.h"
#include "world/Ranked.h"
#include "world/TileMap.h"

namespace qel {

void GameScr::chooseZone() {
  const int zone = st().indexSelect;
  if (zone == TileMap::st().zoneID) {
    InfoMe::addNotice(mResources::t().alreadyInZoneNotice);
    return;
  }
  Service::gI().requestChangeZone(zone, zoneItemIndex);
}

void GameScr::requestRankedRow(int type) {
  auto& s = st();
  // An empty row or a row of another kind asks for nothing.
  auto row = std::dynamic_pointer_cast<Ranked>(elementOrNull(s.vList, s.indexRow));
  if (!row) return;
  Service::gI().requestRanked(type, row->name);
  resetButton();
}

void GameScr::skillPointMenu() {
  const TextTable& t = mResources::t();
  auto items = std::make_shared<CommandList>();
  items->addElement(std::make_shared<Command>(t.plusCaption, 140011));
  items->addElement(std::make_shared<Command>(t.plusManyCaption, 140012));
  if (auto menu = GameCanvas::st().menu) menu->show(items);
}

void GameScr::openMap() {
  MapScr::open();
}

// The text-message pair sends nothing from this client: the alert closes.
void GameScr::closeTextMessage(int, const std::string&) {
  closeAlert();
}

void GameScr::openLuckyDraw() {
  Service::gI().luckyDraw(102, "", st().typeVXMM);
}

void GameScr::refreshLuckyDraw() {
  isWaitVXMM = true;
  Service::gI().luckyDraw(101, "", st().typeVXMM);
}

// The stake prompt; the canvas checks and sends the stake on its 1700.
void GameScr::luckyDrawStakePrompt() {
  const TextTable& t = mResources::t();
  if (auto dlg = GameCanvas::st().inputDlg)
    dlg->show(t.luckyDrawTitle, GameCanvas::command(t.joinDrawCaption, 1700), 1);
}

void GameScr::closeLuckyDraw() {
  st().isPaintVXMM = false;
  textsTitle.clear();
  texts.clear();
  left.reset();
  center.reset();
  right.reset();
  resetButton();
}

}  // namespace qel
