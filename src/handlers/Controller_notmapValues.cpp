// Small cases of the not-map family: the own aggressive points, the dropped main quest, an
// upgrade moved between two bag items, notices, accumulation points, the account protection
// state, the map's background and the position report.
#include "handlers/NotMapCases.h"
#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "render/mFont.h"
#include "screen/GameScr.h"
#include "ui/Info.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/TileMap.h"

namespace qel::notmap {

namespace {

constexpr int kTaskEffect = 21;

// The bag item at the index read, or none when the index names no item with a template.
std::shared_ptr<Item> bagItem(int index) {
  const ItemArray& bag = Char::gI().arrItemBag;
  if (index < 0 || index >= static_cast<int>(bag.size())) return nullptr;
  std::shared_ptr<Item> item = bag[static_cast<size_t>(index)];
  return item && item->template_ ? item : nullptr;
}

}  // namespace

void ownPk(Message& m) {
  Char& me = Char::gI();
  me.cPk = static_cast<int8_t>(m.reader().readUnsignedByte());
  Info::addInfo(mResources::t().pkPointsPrefix + " " + std::to_string(me.cPk), 15,
                mFont::tahoma_7_yellow());
  // Without that entry of the effect table only the effect is left out.
  if (auto effect = GameScr::efsAt(kTaskEffect)) {
    me.indexEffTask = 0;
    me.effTask = effect;
  }
}

void questDropped(Message&) {
  Char::finishTaskStep();
}

void upgradeMoved(Message& m) {
  GameScr::gI().resetButton();
  ByteReader& r = m.reader();
  for (int k = 0; k < 2; ++k) {
    std::shared_ptr<Item> item = bagItem(r.readByte());
    if (!item) return;
    int type = item->template_->type;
    if (!ItemTemplate::isMountItem(type)) item->expires = 0;
    item->isLock = true;
    item->upgrade = r.readByte();
  }
  Info::addInfo(mResources::t().convertDoneNotice, 20, mFont::tahoma_7b_yellow());
}

void notice(Message& m) {
  GameCanvas::endDlg();
  GameScr::gI().resetButton();
  InfoMe::addInfo(m.reader().readUTF(), 20, mFont::tahoma_7_yellow());
}

void cavePoints(Message& m) {
  Char::st().pointPB = m.reader().readShort();
}

void battlePoints(Message& m) {
  Char::st().pointChienTruong = m.reader().readShort();
}

void protection(Message& m) {
  GameScr::st().typeActive = static_cast<int8_t>(m.reader().readUnsignedByte());
}

void background(Message& m) {
  TileMapState& map = TileMap::st();
  map.bgID = m.reader().readByte();
  GameCanvas::loadBG(map.bgID);
}

void positionAsked(Message&) {
  Service::gI().sendGPS();
}

}  // namespace qel::notmap
