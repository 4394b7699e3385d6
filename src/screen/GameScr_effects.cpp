// The in-game screen's effect tables, its match list choice and the scene paint.
#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/ByteStream.h"
#include "platform/GameError.h"
#include "platform/RMS.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "world/AnimationPetAttack.h"
#include "world/Arrowpaint.h"
#include "world/Char.h"
#include "world/DunItem.h"
#include "world/Effect2.h"
#include "world/EffectCharPaint.h"
#include "world/Mob.h"

namespace qel {

namespace {

ByteReader recordReader(const char* name) {
  auto data = RMS::loadRMS(name);
  if (!data) throw GameError(std::string("missing record ") + name);
  return ByteReader(std::move(*data));
}

// The count of a table record; a negative one leaves the table as it was.
int tableCount(ByteReader& in) {
  const int n = in.readShort();
  if (n < 0) throw GameError("negative table count");
  return n;
}

}  // namespace

std::shared_ptr<Char> GameScr::findCharInMap(int charId) {
  auto me = Char::gIPtr();
  return me->charID == charId ? me : gameAE(charId);
}

void GameScr::readEfect() {
  guard("GameScr.readEfect", [] {
    ByteReader in = recordReader("xq_effect");
    auto& efs = st().efs;
    efs.assign(static_cast<size_t>(tableCount(in)), nullptr);
    for (auto& slot : efs) {
      slot = std::make_shared<EffectCharPaint>();
      slot->idEf = in.readShort();
      const int frames = in.readByte();
      if (frames < 0) throw GameError("negative frame count");
      slot->arrEfInfo.assign(static_cast<size_t>(frames), nullptr);
      for (auto& frame : slot->arrEfInfo) {
        frame = std::make_shared<EffectInfoPaint>();
        frame->idImg = in.readShort();
        frame->dx = in.readByte();
        frame->dy = in.readByte();
      }
    }
  });
}

void GameScr::readArrow() {
  guard("GameScr.readArrow", [] {
    ByteReader in = recordReader("xq_arrow");
    auto& arrows = st().arrowPaints;
    arrows.assign(static_cast<size_t>(tableCount(in)), nullptr);
    for (auto& slot : arrows) {
      slot = std::make_shared<Arrowpaint>();
      in.readShort();
      for (int& id : slot->imgId) id = in.readShort();
    }
  });
}

void GameScr::gameFZ() {
  auto& s = st();
  if (auto row = elementOrNull(s.vList, s.indexSelect)) Service::gI().requestMatchInfo(row->id);
}

void GameScr::gameGZ() {
  st().animationPetAttacks.removeAllElements();
}

void GameScr::paint(mGraphics& g) {
  auto& s = st();
  GameCanvas::paintBGGameScr(g);
  g.translate(-s.cmx, -s.cmy);
  auto& pets = s.animationPetAttacks;
  for (int i = pets.size() - 1; i >= 0; --i) {
    auto a = elementOrNull(pets, i);
    if (a && !a->onTop && !a->paint(g)) pets.removeElement(a);
  }
  std::shared_ptr<Char> me = Char::gIPtr();
  me->paintEffAttack(g, 1);
  for (int i = 0; i < s.vMob.size(); ++i)
    if (auto m = elementOrNull(s.vMob, i)) m->gameAA(g);
  for (int i = 0; i < s.vCharInMap.size(); ++i) {
    if (auto other = elementOrNull(s.vCharInMap, i)) {
      other->gameAA(g);
      other->paintEffAttack(g, 0);
    }
  }
  me->gameAA(g);
  me->paintEffAttack(g, 0);
  Effect2::paintChatPopups(g);
  Effect2::paintAnimateEffects(g);
  g.translate(-g.getTranslateX(), -g.getTranslateY());
  Effect2::paintOutside(g);
  mScreen::paint(g);
}

}  // namespace qel
